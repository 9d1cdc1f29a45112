/*
 * Draws the offers of a tower box. A floor selects a row; weapons and skills are picked from that
 * row's groups, while supporters take two steps, a weighted roll for a quality and then a pick
 * among the supporters of that quality. The roll uses sums that Prepare stores by row address, so
 * a copied row has none.
 */
#include "data/idle/TowerChestDropTable.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "data/gear/SupportTable.h"
#include "data/idle/TowerFloorBand.h"
#include "data/idle/TowerLoadedTable.h"
#include "platform/base/IntMath.h"

namespace Orvex::Config {

void TowerChestDropTable::Prepare() {
    for (const auto& e : Contents()) {
        std::int32_t total = 0;
        for (const auto& prob : e.value().supportergroup())
            total = platform::IntMath::CheckedAdd(total, prob.possibility());
        _totalSupporterPossibility[&e.value()] = total;
    }
}

const OneLevelTowerChestDrop& TowerChestDropTable::GetConfigByFloor(std::uint32_t floor) const {
    return TowerFloorBand::Find(Contents(), floor);
}

namespace {

// At most three entries, each list position at most once: one key per entry in list order, a stable
// sort by key, the first three.
std::vector<std::uint32_t> PickThree(const std::vector<std::uint32_t>& group,
                                     Data::RandomSource& random) {
    std::vector<std::pair<std::int32_t, std::uint32_t>> keyed;
    keyed.reserve(group.size());
    // Takes one draw per entry even when the group has three or fewer, so a scripted source must
    // supply as many numbers as the group has entries.
    for (std::uint32_t id : group)
        keyed.emplace_back(random.Next(2147483647), id);
    // Stability keeps equal keys in list order, so the draws alone decide the result: ids 11, 12,
    // 13, 14 with keys 9, 4, 4, 7 give 12, 13, 14.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::uint32_t> picked;
    // Positions are distinct, values need not be: an id listed twice in the group can be picked
    // twice.
    for (std::size_t i = 0; i < keyed.size() && i < 3; ++i)
        picked.push_back(keyed[i].second);
    return picked;
}

}  // namespace

std::vector<std::uint32_t> TowerChestDropTable::PickThreeWeapon(const OneLevelTowerChestDrop& row,
                                                                Data::RandomSource& random) {
    return PickThree(std::vector<std::uint32_t>(row.weapongroup().begin(), row.weapongroup().end()),
                     random);
}

std::vector<std::uint32_t> TowerChestDropTable::PickThreeSkill(const OneLevelTowerChestDrop& row,
                                                               Data::RandomSource& random) {
    return PickThree(std::vector<std::uint32_t>(row.skillgroup().begin(), row.skillgroup().end()),
                     random);
}

std::vector<std::uint32_t> TowerChestDropTable::PickThreeSupporter(std::int32_t quality,
                                                                   Data::RandomSource& random) {
    const auto supporters = TowerLoadedTable::Of<SupportTable>();
    std::vector<std::uint32_t> ids;
    for (const OneSupporter* row : supporters->GetSupportersByQuality(quality))
        ids.push_back(supporters->GetId(*row));
    return PickThree(ids, random);
}

std::int32_t TowerChestDropTable::TotalSupporterPossibility(
    const OneLevelTowerChestDrop& row) const {
    auto it = _totalSupporterPossibility.find(&row);
    // With a sum of 0 the default source draws 0, so RandomSupporterQuality settles on the first
    // entry of positive weight instead of a weighted choice.
    return it == _totalSupporterPossibility.end() ? 0 : it->second;
}

std::int32_t TowerChestDropTable::RandomSupporterQuality(const OneLevelTowerChestDrop& row,
                                                         Data::RandomSource& random) const {
    std::int32_t r = random.Next(TotalSupporterPossibility(row));
    // Each miss takes the entry's weight off the draw. With weights 50, 30 and 20, a draw of 60
    // misses the first, becomes 10 and falls within the second.
    for (const auto& prob : row.supportergroup()) {
        if (r < prob.possibility())
            return prob.quality();
        r = platform::IntMath::WrapSub(r, prob.possibility());
    }
    // Tested before the fallback because entry 0 of an empty repeated field must not be read.
    if (row.supportergroup().empty())
        throw std::runtime_error("Sequence contains no elements");
    return row.supportergroup(0).quality();
}

}  // namespace Orvex::Config
