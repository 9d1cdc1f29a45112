// Test helper: publishes tables of this folder from the JSON form of their rows, or from the local
// server's sample rows, through the shared table loader; every table is unpublished when the test ends.
#pragma once

#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TableRows.h"

namespace Orvex::Config {

class HeroTables : public ::testing::Test {
protected:
    // Loads table T from rows given as JSON and answers the published table; an error of Prepare
    // propagates and leaves T unpublished (the table loaded before is dropped first).
    template <class T>
    std::shared_ptr<const T> Load(const std::string& json) {
        T::Dispose();
        return tables_.Load<T>(json);
    }

    // Loads table T from the local server's sample rows, which must hold at least one row.
    template <class T>
    std::shared_ptr<const T> Sample() {
        const auto file = TestSupport::TableRows::SampleFile(T::TableName());
        T::Dispose();
        auto table = tables_.LoadSample<T>();
        EXPECT_NE(table, nullptr) << file;
        if (table) {
            EXPECT_GT(table->Contents().size(), 0u) << file;
        }
        return table;
    }

private:
    TestSupport::TableRows tables_;
};

// Matches a call that throws an error whose message is exactly `message`.
inline auto Fails(const std::string& message) {
    return ::testing::ThrowsMessage<std::exception>(::testing::StrEq(message));
}

}  // namespace Orvex::Config
