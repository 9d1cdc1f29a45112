/*
 * Builds the exception text and keeps the path and error number beside it, so callers need not
 * parse the message.
 */
#include "platform/io/IoError.h"

#include <cstring>

namespace platform {

namespace {

// A free function because the text goes to the base class, which is constructed before path_ and
// errorNumber_.
std::string Describe(const std::string& operation, const std::filesystem::path& path,
                     int errorNumber) {
    std::string text = operation + " failed for '" + path.string() + "'";
    if (errorNumber != 0) {
        text += ": ";
        text += std::strerror(errorNumber);
    }
    return text;
}

}  // namespace

IoError::IoError(const std::string& operation, const std::filesystem::path& path, int errorNumber)
    : std::runtime_error(Describe(operation, path, errorNumber)),
      path_(path),
      errorNumber_(errorNumber) {}

IoError::IoError(const std::string& message) : std::runtime_error(message), errorNumber_(0) {}

}  // namespace platform
