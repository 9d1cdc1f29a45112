#include "app/bridges/SdkRoleInfo.h"

#include <string>

#include "state/model/UserDataIncludes.h"

namespace Orvex::App {

platform::sdk::RoleInfo SdkRoleInfo::ToSDKRoleInfo(const Orvex::Data::UserData& user,
                                                   std::int32_t serverId) {
    // The player model builds the record; the login's server is the one it names.
    platform::sdk::RoleInfo role = user.ToSDKRoleInfo();
    role.serverId = std::to_string(serverId);
    role.serverName = role.serverId;
    return role;
}

}  // namespace Orvex::App
