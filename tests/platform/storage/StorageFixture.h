// Each test gets its own temporary persistent data folder; the test hook is cleared afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/io/Files.h"
#include "platform/io/Paths.h"
#include "platform/storage/StorageTestHooks.h"

class StorageFixture : public ::testing::Test {
protected:
    StorageFixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ulmarch-storage-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place, so it needs a mutable
        // string, which afterwards holds the real path.
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        dir = pattern;
        platform::Paths::SetPersistentDataPath(dir);
    }
    ~StorageFixture() override {
        // The hook and the data path are static state and would otherwise carry over into the next
        // test of this process.
        platform::StorageTestHooks::SetBeforeCommit({});
        platform::Paths::SetPersistentDataPath({});
        std::error_code ec;
        // With the error code, a failed removal is ignored; an exception leaving a destructor
        // would end the program.
        std::filesystem::remove_all(dir, ec);
    }

    std::vector<std::string> Listing() const { return platform::Files::List(dir); }
    std::filesystem::path File(const std::string& name) const { return dir / name; }

    std::filesystem::path dir;
};
