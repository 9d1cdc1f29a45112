// The buff manager's conversions, which need no manager: a summed attribute map into a buff list,
// one value added by id, and the shares of a player's aggregate that its hero and its supporters
// fight with. The scene manager (battle/buffs) derives from this, so BuffsManager::Convert and the
// rest read the same everywhere, and the player state and the tower state reach them from below
// the battle layer.
#pragma once

#include <cstdint>
#include <vector>

#include "data/hero/BattlePointRules.h"

namespace Orvex::Data {

class BuffData;

class BuffsManagerBase {
public:
    // Adds newValue to the first entry of newId, in place, else appends (newId, newValue).
    static void AddToBuff(std::vector<BuffData>& buffs, std::uint32_t newId, float newValue);
    // Empties `all` and appends one buff per map entry, in the map's order.
    static void Convert(const Config::BattlePointRules::BuffDictionary& buffs,
                        std::vector<BuffData>& all);
    // The hero's share: ids below 350 as they are, team buffs 400-449 under their general id (418
    // at half in a duel), the rest dropped; summed through AddToBuff.
    static std::vector<BuffData> ConvertToPlayerBuff(const std::vector<BuffData>& oldBuff,
                                                     bool isPVPMode);
    // A supporter's share of its owner's aggregate: supporter buffs 350-399 and team buffs 400-449
    // under their general id (418 at half in a duel), everything else dropped.
    static std::vector<BuffData> ConvertToSupportBuff(const std::vector<BuffData>& oldBuff,
                                                      bool isPVP);

    // SUPPORTBUFF2CALC and TEAMBUFF2CALC: the general id a supporter or team buff counts as, 0 for
    // an id without a row.
    static std::uint32_t SupportBuff2Calc(std::uint32_t id);
    static std::uint32_t TeamBuff2Calc(std::uint32_t id);

protected:
    BuffsManagerBase() = default;
};

}  // namespace Orvex::Data
