// The device-guest login of the local channel SDK, shared with the local account centre: the guest's
// uid is derived from the device id (so the account centre never sees the id itself) and its token is
// a keyed hash of the uid under a key both sides hold as a setting:
//
//   uid   = "guest_" + the first 24 hex digits of SHA-256("ulmarch-guest:" + device id)
//   token = lower-case hex of HMAC-SHA256(key, uid)
//
// Check compares in constant time, for the account centre's side.
#pragma once

#include <string>
#include <string_view>

namespace platform::sdk {

class GuestCredentials {
public:
    // The setting's default, for development builds and the local server alike.
    static constexpr const char* DefaultKey = "ulmarch-local-channel";

    static std::string Uid(std::string_view deviceId);
    static std::string Token(std::string_view key, std::string_view uid);
    static bool Check(std::string_view key, std::string_view uid, std::string_view token);
};

}  // namespace platform::sdk
