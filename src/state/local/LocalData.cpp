/*
 * Builds the per-player store with its defaults and supplies the player id that names the
 * per-player files.
 */
#include "state/local/LocalData.h"

#include "state/model/UserData.h"

namespace Orvex::Data {

// Read anew on each call, so a store must be unloaded before the id changes, or its next save goes
// to the new player's file.
std::string LocalStorePlayerId() {
    return std::to_string(UserData::Instance().ID()->Value());
}

ORVEX_RECORD_MEMBERS_DEFINE(LocalData, ORVEX_LOCAL_DATA_MEMBERS)

LocalData::LocalData() {
    InitMembersOnce();
    CreateMembers();
}

void LocalData::WriteMonsterKillCount(std::int32_t value) {
    // Memory is changed first, then this one entry; other unsaved members still wait for Save.
    MonsterKillCount_ = value;
    SaveMember("MonsterKillCount", value);
}

void LocalData::WriteLastRaidDifficulty(std::int32_t value) {
    LastRaidDifficulty_ = value;
    SaveMember("LastRaidDifficulty", value);
}

}  // namespace Orvex::Data
