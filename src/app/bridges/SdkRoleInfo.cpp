#include "app/bridges/SdkRoleInfo.h"

#include <string>

#include "app/AppText.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::App {

platform::sdk::RoleInfo SdkRoleInfo::ToSDKRoleInfo(const Orvex::Data::UserData& user,
                                                   std::int32_t serverId) {
    platform::sdk::RoleInfo role;
    role.serverName = std::to_string(serverId);
    role.serverId = std::to_string(serverId);
    if (const auto& name = user.Name()->Value())
        role.roleName = *name;
    role.roleId = std::to_string(user.ID()->Value());
    role.roleBalance = std::to_string(user.Diamond()->Value());
    role.vipLevel = std::to_string(0);  // always "0"
    role.roleLevel = std::to_string(user.Level()->Value());
    const auto& guild = user.GuildData()->Value();
    const bool inGuild = guild != nullptr && guild->ID()->Value() != 0;
    if (inGuild) {
        if (const auto& name = guild->Name()->Value())
            role.partyName = *name;
    }
    role.roleCreateTime = std::to_string(user.RegisterTime().ToUnixTimeSeconds());
    role.roleGender = user.Gender()->Value() == 0 ? AppText::Get(MaleTextId, "男")
                                                  : AppText::Get(FemaleTextId, "女");
    role.rolePower = std::to_string(user.CombatPoint()->Value());
    role.partyId = inGuild ? std::to_string(guild->ID()->Value()) : std::string();
    return role;
}

}  // namespace Orvex::App
