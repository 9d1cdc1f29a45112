// Failure of a file or folder operation, carrying the path and the system's error text so a caller
// can log it and decide what to do.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace platform {

class IoError : public std::runtime_error {
public:
    // "<operation> failed for '<path>': <errno text>"; errorNumber 0 leaves the errno text out.
    IoError(const std::string& operation, const std::filesystem::path& path, int errorNumber);
    // A failure with no file behind it (a folder setting that is missing).
    explicit IoError(const std::string& message);

    const std::filesystem::path& Path() const { return path_; }
    int ErrorNumber() const { return errorNumber_; }  // errno value, 0 when none applies

private:
    std::filesystem::path path_;
    int errorNumber_;
};

}  // namespace platform
