// The resource raid's manager: the entry fought, the festival and the loadout; the last boss wins the
// raid once (the hero untouchable 2 s and locked). A win sends the finish without waiting for it,
// plays the victory, then waits for the finish's end (reply, refusal or failure), logging a time-out
// every 5 s of game time meanwhile, and shows the gains on the victory screen (the reward pop-up
// behind the town). A loss tells the server nothing: the failure screen, or a bar behind the town.
#pragma once

#include <cstdint>
#include <memory>

#include "Configs/ResourceRaid.pb.h"
#include "data/modes/ResourceRaidTable.h"
#include "battle/flow/RaidManagers.h"

namespace Orvex::ActivityRaid {

class ResourceRaid final : public Data::ResourceRaidManager {
public:
    static constexpr std::int32_t ResourceRaidSettlement = 13;
    static constexpr std::int32_t VictoryTitleText = 10080, DefeatBehindText = 10086;

    // entryCfg is a row of table (the monster generator reads the table's own entry).
    ResourceRaid(std::shared_ptr<const Config::ResourceRaidTable> table,
                 const Config::ResourceRaidEntry& entryCfg, std::int32_t type,
                 std::uint32_t battleCfg)
        : _table(std::move(table)),
          _raidEntry(&entryCfg),
          _activityType(type),
          _battleCfg(battleCfg) {}

    // The entry of the map in the player's rank row (the type of the moment first); null (logged)
    // without one.
    static std::shared_ptr<Data::ResourceRaidManager> Make(std::uint32_t entryMapId,
                                                           std::int32_t type,
                                                           std::uint32_t battleCfg);
    static void Install();

    const Config::ResourceRaidEntry* RaidEntry() const override { return _raidEntry; }
    std::int32_t ActivityType() const override { return _activityType; }
    std::uint32_t MapStyleId() const override { return _raidEntry->mapid(); }
    std::uint32_t BattleCfg() const { return _battleCfg; }
    bool IsReported() const { return _isReported; }

    void KillBoss(bool isLastBoss) override;
    // Once only; a second call does nothing.
    void Win();
    platform::Routine OnRaidFinish(bool win) override;

private:
    std::shared_ptr<const Config::ResourceRaidTable> _table;  // keeps the entry alive
    const Config::ResourceRaidEntry* _raidEntry = nullptr;
    std::int32_t _activityType = 0;
    std::uint32_t _battleCfg = 0;
    bool _isReported = false;
};

}  // namespace Orvex::ActivityRaid
