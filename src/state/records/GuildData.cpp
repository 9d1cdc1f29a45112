#include "state/records/GuildData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(GuildData, ORVEX_GUILD_DATA_MEMBERS)

GuildData::GuildData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
