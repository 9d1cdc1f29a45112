/*
 * Finds the floor band that applies to a promotion level and floor, and draws equipment from it.
 * Prepare reduces the bands to ascending limits and their drops to lists that the two random
 * functions share Pick to walk. Both caches are keyed by addresses of rows in Contents(), so a
 * band passed to a draw must be the one the look-up returned, not a copy.
 */
#include "data/gear/EquipDropConfigTable.h"

#include <algorithm>
#include <stdexcept>

namespace Orvex::Config {
namespace {

// Keeps list order, which Pick depends on. An entry of 0 could not win, and subtracting a negative
// one would raise the draw for the entries after it.
template <class Infos>
std::vector<const EquipDropInfo*> Positive(const Infos& infos) {
    std::vector<const EquipDropInfo*> kept;
    for (const EquipDropInfo& info : infos) {
        if (info.possibility() > 0)
            kept.push_back(&info);
    }
    return kept;
}

}  // namespace

void EquipDropConfigTable::Prepare() {
    for (const auto& e : Contents()) {
        // A band covers the floors above those already covered up to its own Floor: only bands that
        // raise the covered limit cover any. Kept as ascending limits rather than one entry per floor.
        CoverList& covers = CachedDropConfigs[&e.value()];
        for (const OneFloorEquipDrop& band : e.value().attribute()) {
            _bandDrops[&band] = {Positive(band.monsterequip()), Positive(band.bossequip())};
            // Bands with floors 10, 5 and 20 leave the limits 10 and 20, as 5 is already covered.
            // The ascending order this yields is what the binary search in GetDropConfig needs.
            if (band.floor() > (covers.empty() ? 0 : covers.back().first))
                covers.emplace_back(band.floor(), &band);
        }
    }
}

const OneFloorEquipDrop* EquipDropConfigTable::GetEquipDropConfigByLevelAndFloor(
    std::uint32_t level, std::uint32_t floor) const {
    const auto* entry = Contents().Find(level);
    if (entry == nullptr)
        ThrowMissing(level, "没有找到玩家阶段为", "的配置信息");
    if (floor == 0)
        throw std::runtime_error("楼层进度必须大于0");
    return GetDropConfig(entry->value(), floor);
}

const OneFloorEquipDrop* EquipDropConfigTable::GetDropConfig(const OneLevelEquipDrop& entry,
                                                             std::uint32_t floor) const {
    if (auto cached = CachedDropConfigs.find(&entry);
        cached != CachedDropConfigs.end() && floor != 0) {
        const CoverList& covers = cached->second;
        // With limits 10 and 20, floor 10 finds the first band and floor 11 the second; floor 21
        // finds none and falls through to the last band.
        auto it =
            std::lower_bound(covers.begin(), covers.end(), floor,
                             [](const auto& cover, std::uint32_t f) { return cover.first < f; });
        if (it != covers.end())
            return it->second;
    }
    // The last band in list order, which need not be one that covers floors.
    return entry.attribute().empty() ? nullptr : &*entry.attribute().rbegin();
}

const EquipDropInfo* EquipDropConfigTable::RandomMonsterEquip(const OneFloorEquipDrop& band,
                                                              Data::RandomSource& random) const {
    return Pick(DropsOf(band).monster, random);
}

const EquipDropInfo* EquipDropConfigTable::RandomBossEquip(const OneFloorEquipDrop& band,
                                                           Data::RandomSource& random) const {
    return Pick(DropsOf(band).boss, random);
}

const EquipDropConfigTable::BandDrops& EquipDropConfigTable::DropsOf(
    const OneFloorEquipDrop& band) const {
    auto it = _bandDrops.find(&band);
    if (it == _bandDrops.end())
        throw std::logic_error("the drop band is not one of the table's prepared bands");
    return it->second;
}

const EquipDropInfo* EquipDropConfigTable::Pick(const DropList& drops, Data::RandomSource& random) {
    // With weights 30 and 50, a draw of 45 misses the first, becomes 15 and wins the second; a
    // draw of 85 becomes 55, then 5, and gives null.
    std::int32_t r = random.Next(100);
    for (const EquipDropInfo* info : drops) {
        if (r < info->possibility())
            return info;
        r -= info->possibility();
    }
    return nullptr;
}

}  // namespace Orvex::Config
