// The channel SDK's login result, in the SDK's own field names: the channel user id, the user name
// (empty for a guest), the login token, the account prefix and a status text ("success").
#pragma once

#include <string>

namespace platform::sdk {

struct LoginResult {
    std::string uid;
    std::string userName;
    std::string token;  // a secret: never logged
    std::string accountPrefix;
    std::string status;
};

}  // namespace platform::sdk
