// The identity and loadout half of a boss fight's record, as the world-boss, single-boss and
// guild-boss reports send it: who fought (id, avatar, name), with what (artifact, the three skills
// with their runes, the three supporters with their levels and first artifacts) and which boss.
// Empty slots send 0; no artifact sends the default weapon.
#pragma once

#include <cstdint>

namespace Orvex::Data {

class GuildFightRecordProto;
class UserData;

class FightRecordFill {
public:
    static void Fill(GuildFightRecordProto& record, const UserData& user, std::uint32_t bossId);
};

}  // namespace Orvex::Data
