// What the raid modes read and call of the raid managers that run beside a raid battle: the group
// raid's (members, difficulty, where a resumed raid starts), the solo raid's and the resource
// raid's. The battle manager holds the current one of each; the raid entries make them through
// RaidManagerSeams, which the raid areas install (a mode whose maker is unset refuses its start).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

namespace Orvex::Config {
class DifficultyConfig;
class ResourceRaidEntry;
}  // namespace Orvex::Config

namespace Orvex::Data {

class UserData;

// The raid's end as every raid manager has it: a boss died (the last one wins the raid), and the
// routine of the report and result screens.
class IRaidFinish {
public:
    virtual ~IRaidFinish() = default;
    virtual void KillBoss(bool isLastBoss) = 0;
    // The caller starts the routine.
    virtual platform::Routine OnRaidFinish(bool win) = 0;
    // The map style id of the raid's map.
    virtual std::uint32_t MapStyleId() const = 0;
};

class RaidManager : public IRaidFinish {
public:
    // The raid members' records; null when the room lists none.
    virtual const std::vector<std::shared_ptr<UserData>>* AllFriends() const = 0;
    virtual const Config::DifficultyConfig* DifficultyCfg() const = 0;
    // The entries a resumed raid has already passed; 0 for a fresh one.
    virtual std::int32_t MonsterStartIndex() const = 0;
};

class RaidManagerSolo : public IRaidFinish {
public:
    virtual const Config::DifficultyConfig* DifficultyCfg() const = 0;
};

class ResourceRaidManager : public IRaidFinish {
public:
    virtual const Config::ResourceRaidEntry* RaidEntry() const = 0;
    // The festival type the raid belongs to.
    virtual std::int32_t ActivityType() const = 0;
};

struct RaidManagerSeams {
    // The group raid of the room's map code with its members (captain first).
    std::function<std::shared_ptr<RaidManager>(std::shared_ptr<UserData> captain,
                                               std::vector<std::shared_ptr<UserData>> teammates)>
        MakeRaid;
    std::function<std::shared_ptr<RaidManagerSolo>(std::int32_t mapCode)> MakeSolo;
    std::function<std::shared_ptr<ResourceRaidManager>(std::uint32_t entryMapId, std::int32_t type,
                                                       std::uint32_t battleCfgId)>
        MakeResourceRaid;

    static RaidManagerSeams& Current();
    static void Reset();
};

}  // namespace Orvex::Data
