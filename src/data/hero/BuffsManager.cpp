/*
 * Flattens a summed attribute map into a buff list, replacing whatever the caller's list held and
 * reserving space once.
 */
#include "data/hero/BuffsManager.h"

#include "data/hero/BuffData.h"

namespace Orvex::Data {

void BuffsManager::Convert(const Config::BattlePointRules::BuffDictionary& buffs,
                           std::vector<BuffData>& list) {
    list.clear();
    list.reserve(buffs.size());
    for (const auto& [id, value] : buffs)
        list.emplace_back(id, value);
}

}  // namespace Orvex::Data
