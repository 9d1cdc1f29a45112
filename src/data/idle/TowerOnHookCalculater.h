// The tower's share of the idle-reward rules: the tower's experience per minute of idle play, and the
// offline reward that turns time away from the tower into tower experience (the game server grants
// the settlement; the rule states it over the same tables, read at each call).
#pragma once

#include "data/idle/OnHookReward.h"
#include "platform/base/TimeSpan.h"

namespace Orvex::Config {
class TowerExpTable;
class TowerStageTable;
}  // namespace Orvex::Config

namespace Orvex::Data {

class ICharacterData;
class ITowerCharacterData;

class TowerOnHookCalculater {
public:
    // ExpPerFloor of the character's floor times the experience multiple of its magic cores spent.
    // A floor without a tower stage row throws.
    static double GetBaseTowerExpReward(const ITowerCharacterData& cData);
    // The same over the given tables (the game server's own).
    static double GetBaseTowerExpReward(const ITowerCharacterData& cData,
                                        const Config::TowerStageTable& stages,
                                        const Config::TowerExpTable& multiples);
    // Tower experience for offlineTime, counted up to 1440 minutes, with the guild, month-card and
    // tower passive bonus of buff 300. Gold and supporter experience stay 0, equipment and items
    // absent. A negative duration counts as none and is logged.
    static OnHookReward GetTowerOnHookReward(const ITowerCharacterData& cData,
                                             const ICharacterData& characterData,
                                             platform::TimeSpan offlineTime);
};

}  // namespace Orvex::Data
