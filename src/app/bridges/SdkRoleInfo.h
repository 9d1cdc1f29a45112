// The role report the channel SDK takes at role creation, game entry, level-up and payment, built
// from the signed-in player's state and the server of the login.
#pragma once

#include <cstdint>

#include "platform/sdk/RoleInfo.h"

namespace Orvex::Data {
class UserData;
}

namespace Orvex::App {

class SdkRoleInfo {
public:
    // `UserData::ToSDKRoleInfo` with the server of the login: VIP "0" whatever the player's state,
    // empty guild fields without a guild.
    static platform::sdk::RoleInfo ToSDKRoleInfo(const Orvex::Data::UserData& user,
                                                 std::int32_t serverId);
};

}  // namespace Orvex::App
