// The role report the channel SDK takes at role creation, game entry, level-up and payment: texts,
// in the order the SDK's record declares them.
#pragma once

#include <string>

namespace platform::sdk {

struct RoleInfo {
    std::string serverName;
    std::string serverId;
    std::string roleName;
    std::string roleId;
    std::string roleBalance;
    std::string vipLevel;
    std::string roleLevel;
    std::string partyName;       // guild name
    std::string roleCreateTime;  // Unix seconds
    std::string roleGender;
    std::string rolePower;
    std::string partyId;  // guild id
    std::string professionId;
    std::string profession;
    std::string partyRoleId;
    std::string partyRoleName;
    std::string friendList;
};

}  // namespace platform::sdk
