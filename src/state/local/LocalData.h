// The per-player local data file ("<player id>Data.db"): red-point and guide states, story flags,
// counters and times that last across sessions on this device.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "state/local/LocalSingleton.h"
#include "state/local/StoreSettings.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

// Instance loads this store on first use and keeps it until Unload, which discards whatever was
// not saved.
class LocalData final : public LocalSingleton<LocalData> {
public:
    static constexpr const char* FileName = "Data.db";
    static constexpr std::string_view Password = StoreSettings::LocalDataPassword;
    // Makes GetId put the player id before FileName, so player 42 uses "42Data.db".
    static constexpr bool PerPlayer = true;
    using TextFlags = std::map<std::string, bool>;
    using UintToInt = std::map<std::uint32_t, std::int32_t>;
    using IntFlags = std::map<std::int32_t, bool>;

// Each row's name is also its tag in the file, so a renamed row no longer finds its stored value.
// The maps have aliases because a comma inside a template argument list would split the macro's
// arguments. An empty last column starts the map empty.
#define ORVEX_LOCAL_DATA_MEMBERS(X)            \
    X(K, TextFlags, Announcement, )            \
    X(V, std::int32_t, MonsterKillCount, 0)    \
    X(V, std::int32_t, LastRaidDifficulty, 0)  \
    X(K, UintToInt, FailTipsCount, )           \
    X(K, TextFlags, SubLineStory, )            \
    X(V, std::int32_t, FastBattleTipCount, 0)  \
    X(V, std::int32_t, SmartBattleTipCount, 0) \
    X(V, std::int32_t, LastLoginTime, 0)       \
    X(V, std::int64_t, SystemUnlockLocal, 0)   \
    X(V, std::int32_t, TimeScale, 0)           \
    X(V, std::int32_t, DailyEncounterCount, 0) \
    X(V, std::int32_t, LastEncounterTime, 0)   \
    X(V, bool, IsHaveSkipedGuide, false)       \
    X(V, std::uint32_t, LastGuildID, 0)        \
    X(V, std::int32_t, SingleDrawCount, 0)     \
    X(K, IntFlags, RedPointState, )            \
    X(K, TextFlags, ActivityStory, )           \
    X(K, UintToInt, GuideState, )

    // Sets defaults only; Instance calls Load afterwards, and Load itself constructs a fresh
    // object to fall back on.
    LocalData();
    ORVEX_RECORD_MEMBERS(ORVEX_LOCAL_DATA_MEMBERS)
    // These two write their entry at once.
    void WriteMonsterKillCount(std::int32_t value);
    // The generated SetLastRaidDifficulty changes memory only, until Save.
    void WriteLastRaidDifficulty(std::int32_t value);
};

}  // namespace Orvex::Data
