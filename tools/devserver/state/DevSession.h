// Who a session token belongs to: the account that signed in at the account centre. The HTTP side
// and the socket side of the local server both resolve tokens to this.
#pragma once

#include <cstdint>
#include <string>

namespace devserver {

struct DevSession {
    std::uint32_t AccountId = 0;  // the account centre's account id
    std::string Passport;  // account key: channel name + channel user id, or "Kelmar" + passport
    std::string Channel;   // channel name of the sign-in ("Kelmar" for static accounts)
};

}  // namespace devserver
