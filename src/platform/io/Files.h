// Whole-file reads, atomic whole-file writes, appends and folder operations on the local file
// system. Every failure raises IoError (path and errno text); the Try forms never throw.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Bytes.h"

namespace platform {

class Files {
public:
    static Bytes ReadAllBytes(const std::filesystem::path& path);
    static std::string ReadAllText(const std::filesystem::path& path);
    // No value when the file is missing or unreadable.
    static std::optional<Bytes> TryReadAllBytes(const std::filesystem::path& path) noexcept;
    static std::optional<std::string> TryReadAllText(const std::filesystem::path& path) noexcept;

    // Replaces the whole file or creates it: the bytes go to a temporary file in the same folder,
    // which is flushed to disk and renamed over the target, so readers see the old or the new
    // content, never a mix; on failure the old file is left as it was and the temporary removed.
    static void WriteAllBytes(const std::filesystem::path& path, ByteView bytes);
    static void WriteAllText(const std::filesystem::path& path, std::string_view text);

    // Appends at the end, creating the file when missing; flushed to disk before returning.
    static void AppendAllBytes(const std::filesystem::path& path, ByteView bytes);
    static void AppendAllText(const std::filesystem::path& path, std::string_view text);

    static bool Exists(const std::filesystem::path& path);  // a regular file (symlinks followed)
    static bool DirectoryExists(const std::filesystem::path& path);
    // Removes a file; false when there was none.
    static bool Delete(const std::filesystem::path& path);
    // Renames a file, refusing to replace an existing target (IoError with EEXIST).
    static void MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
    // Keeps a damaged file for inspection: moves it, and each of its side files ("<file><suffix>")
    // that exists, to a fresh "<file>.bad-<UTC timestamp>[-n]" name, never replacing anything.
    // Answers the new path of the file.
    static std::filesystem::path MoveAside(const std::filesystem::path& path,
                                           const std::vector<std::string>& sideSuffixes = {});
    // Creates the folder and its missing parents; nothing when it exists.
    static void CreateDirectories(const std::filesystem::path& folder);
    // Names of the folder's entries (files and folders), sorted by byte order.
    static std::vector<std::string> List(const std::filesystem::path& folder);
};

}  // namespace platform
