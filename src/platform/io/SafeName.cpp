/*
 * Decides whether an outside name may serve as a file name or relative path. Two helpers return a
 * reason or null: PathProblem splits at '/' and passes the parts to ComponentProblem. The Is
 * functions turn that into a bool, the Check functions into an UnsafeNameError, and ResolveUnder
 * checks before it joins. The error's message carries an escaped, shortened name while its field
 * keeps the name as given.
 */
#include "platform/io/SafeName.h"

#include <cstdio>
#include <string>

#include "platform/io/UnsafeNameError.h"

namespace platform {

namespace {

// Keeps the log line readable and bounded: a tab becomes \x09, and what follows the first 300
// bytes is replaced by dots.
std::string Escaped(std::string_view name) {
    std::string text;
    for (char c : name.substr(0, 300)) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '"' || c == '\\') {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", u);
            text += buffer;
        } else {
            text += c;
        }
    }
    if (name.size() > 300)
        text += "...";
    return text;
}

// Empty when the component is fine, else why not.
const char* ComponentProblem(std::string_view name) {
    if (name.empty())
        return "empty name";
    if (name.size() > SafeName::MaxNameLength)
        return "name too long";
    if (name == "." || name == "..")
        return "relative folder reference";
    for (char c : name) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up could be negative
        // and pass for control characters.
        auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\')
            return "folder separator";
        if (u < 0x20 || u == 0x7F)
            return "control character";
    }
    return nullptr;
}

const char* PathProblem(std::string_view path) {
    if (path.empty())
        return "empty path";
    if (path.size() > SafeName::MaxPathLength)
        return "path too long";
    if (path.front() == '/')
        return "absolute path";
    if (path.find('\\') != std::string_view::npos)
        return "backslash";
    std::size_t start = 0;
    for (;;) {
        std::size_t end = path.find('/', start);
        std::string_view part =
            path.substr(start, end == std::string_view::npos ? end : end - start);
        // "a//b" and "a/" both yield an empty part and are refused, as is "ui/../x" for its second
        // part.
        if (const char* problem = ComponentProblem(part))
            return problem;
        if (end == std::string_view::npos)
            return nullptr;
        start = end + 1;
    }
}

}  // namespace

UnsafeNameError::UnsafeNameError(std::string_view name, const std::string& reason)
    : std::invalid_argument("unsafe file name refused (" + reason + "): \"" + Escaped(name) + "\""),
      name_(name) {}

bool SafeName::IsPlainName(std::string_view name) {
    return ComponentProblem(name) == nullptr;
}

bool SafeName::IsSafeRelativePath(std::string_view path) {
    return PathProblem(path) == nullptr;
}

void SafeName::CheckPlainName(std::string_view name) {
    if (const char* problem = ComponentProblem(name))
        throw UnsafeNameError(name, problem);
}

void SafeName::CheckSafeRelativePath(std::string_view path) {
    if (const char* problem = PathProblem(path))
        throw UnsafeNameError(path, problem);
}

std::filesystem::path SafeName::ResolveUnder(const std::filesystem::path& root,
                                             std::string_view relative) {
    // Must come before the join: an absolute right-hand path would replace the root altogether.
    CheckSafeRelativePath(relative);
    return root / std::filesystem::path(std::string(relative));
}

}  // namespace platform
