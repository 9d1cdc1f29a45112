// A file name or relative path from outside (a bundle, a config row, a server list) that the name
// checks refused; the message shows the name with control characters escaped, for the log.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class UnsafeNameError : public std::invalid_argument {
public:
    UnsafeNameError(std::string_view name, const std::string& reason);

    const std::string& Name() const { return name_; }  // the refused name, as given

private:
    std::string name_;
};

}  // namespace platform
