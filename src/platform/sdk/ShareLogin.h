// The sharing kit's login result: the user and the kit's token.
#pragma once

#include <string>

namespace platform::sdk {

struct ShareLogin {
    std::string userId;
    std::string userName;
    std::string token;  // a secret: never logged
};

}  // namespace platform::sdk
