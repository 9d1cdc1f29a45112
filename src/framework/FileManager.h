// FileManager: the client's plain file store: whole files read and written by name under the persistent
// data folder (the config cache's table files and bundle among them). Names must be plain relative
// paths inside that folder; any other is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/io/Bytes.h"

namespace Flint {

class FileManager {
public:
    // The persistent data folder with one trailing "/"; IoError while no folder is set.
    static std::string basePath();

    // `basePath` replaces the root when given; the file is that root followed directly by the name.
    static bool FileExist(std::string_view filename,
                          std::optional<std::string> basePath = std::nullopt);
    // The whole file; no value when it cannot be read for any reason (a missing or refused name too).
    static std::optional<platform::Bytes> ReadFile(
        std::string_view filename, std::optional<std::string> basePath = std::nullopt);
    // Replaces the whole file at once; IoError, or UnsafeNameError for a refused name, to the caller.
    static void WriteFile(std::string_view filename, platform::ByteView contents,
                          std::optional<std::string> basePath = std::nullopt);

private:
    static std::string PathOf(std::string_view filename,
                              const std::optional<std::string>& basePath);
};

}  // namespace Flint
