// Checks of file names and relative paths that come from outside (table names of a downloaded
// bundle, asset and image names, resource paths of config rows) before they reach the file system,
// so that no such name can point outside the folder it is meant for.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace platform {

class SafeName {
public:
    static constexpr std::size_t MaxNameLength = 255;   // bytes, one component
    static constexpr std::size_t MaxPathLength = 1024;  // bytes, a whole relative path

    // One component: not empty, at most MaxNameLength bytes, not "." or "..", no '/' or '\\', no NUL
    // or other control character.
    static bool IsPlainName(std::string_view name);
    // Plain names joined by '/': not absolute, no empty, "." or ".." component, no backslash.
    static bool IsSafeRelativePath(std::string_view path);

    // Throw UnsafeNameError (with the reason) when the check fails.
    static void CheckPlainName(std::string_view name);
    static void CheckSafeRelativePath(std::string_view path);

    // root / relative for a safe relative path; UnsafeNameError for anything else.
    static std::filesystem::path ResolveUnder(const std::filesystem::path& root,
                                              std::string_view relative);
};

}  // namespace platform
