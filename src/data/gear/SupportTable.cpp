/*
 * Indexes the supporter rows by address, quality and id, and answers skill unlock and stat
 * questions. Prepare fills the three indexes in one pass over Contents() and stores pointers to
 * its rows, not copies. Unlock checks and stat lookups use no index and work without Prepare,
 * while the id, and through it the maximum evolution level, needs a prepared row.
 */
#include "data/gear/SupportTable.h"

#include <stdexcept>
#include <string>

#include "data/gear/SupportEvolveTable.h"
#include "data/idle/TowerLoadedTable.h"

namespace Orvex::Config {
namespace {

bool Unlocked(const std::array<std::uint32_t, 2>& levels, const std::array<std::uint32_t, 2>& ranks,
              std::uint32_t level, std::uint32_t rank, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(ranks.size()))
        return false;
    const std::uint32_t l = levels[static_cast<std::size_t>(index)];
    if (level < l)
        return false;
    // Above the unlock level the rank no longer counts. Skill index 1 (level 3, rank 120) is
    // locked at level 3 with rank 119, but open at level 4 with rank 0.
    if (level > l)
        return true;
    return rank >= ranks[static_cast<std::size_t>(index)];
}

std::uint32_t BySkillLevel(const google::protobuf::RepeatedField<std::uint32_t>& list,
                           std::uint32_t skillLevel) {
    if (skillLevel == 0)
        throw std::runtime_error("Invaild argument: skillLevel should not be 0");
    const auto n = static_cast<std::uint32_t>(list.size());
    // Clamps to the list's length: with 3 entries, skill level 5 reads index 2. Skill level 0 was
    // rejected above, so a 0 after this line can only mean an empty list.
    const std::uint32_t level = skillLevel > n ? n : skillLevel;
    if (level == 0)
        throw std::out_of_range(
            "Index was out of range. Must be non-negative and less than the size of the "
            "collection.");
    return list.Get(static_cast<int>(level - 1));
}

}  // namespace

void SupportTable::Prepare() {
    // Cleared first because the quality lists are appended to; a second Prepare would otherwise
    // list rows twice and keep pointers from the earlier run.
    _cachedSupportersByQuality.clear();
    _cachedSupportersOrderById.clear();
    SupporterId.clear();
    for (const auto& e : Contents()) {
        const OneSupporter& row = e.value();
        SupporterId[&row] = e.key();
        _cachedSupportersByQuality[row.quality()].push_back(&row);
        _cachedSupportersOrderById.emplace(e.key(), &row);
    }
}

const SupportTable::Rows& SupportTable::GetSupportersByQuality(std::int32_t quality) const {
    auto it = _cachedSupportersByQuality.find(quality);
    // A quality without rows is an error here, not an empty list, so callers probing for qualities
    // must expect the throw.
    if (it == _cachedSupportersByQuality.end()) {
        throw std::runtime_error("没有品质为" + std::to_string(quality) + "+的支援者");
    }
    return it->second;
}

bool SupportTable::IsSkillUnlocked(std::uint32_t level, std::uint32_t rank, std::int32_t index) {
    return Unlocked(SkillUnlockLevel, SkillUnlock, level, rank, index);
}

bool SupportTable::IsCaptainSkillUnlocked(std::uint32_t level, std::uint32_t rank,
                                          std::int32_t index) {
    return Unlocked(CaptainSkillUnlockLevel, CaptainSkillUnlock, level, rank, index);
}

std::uint32_t SupportTable::GetId(const OneSupporter& row) const {
    auto it = SupporterId.find(&row);
    return it == SupporterId.end() ? 0 : it->second;
}

std::uint32_t SupportTable::GetMaxLevel(const OneSupporter& row,
                                        const Data::ICharacterData& cData) const {
    const auto evolve = TowerLoadedTable::Of<SupportEvolveTable>();
    // A row this table did not prepare has id 0, and that 0 is what the evolution table is asked
    // for.
    return SupportEvolveTable::GetMaxLevel(evolve->GetSupporterEvolveConfigByID(GetId(row)), cData);
}

std::uint32_t SupportTable::GetAttack(const OneSupporter& row, std::uint32_t skillLevel) {
    return BySkillLevel(row.property().attack(), skillLevel);
}
std::uint32_t SupportTable::GetSkillPower(const OneSupporter& row, std::uint32_t skillLevel) {
    return BySkillLevel(row.property().skillpower(), skillLevel);
}
std::uint32_t SupportTable::GetLife(const OneSupporter& row, std::uint32_t skillLevel) {
    return BySkillLevel(row.property().life(), skillLevel);
}
std::uint32_t SupportTable::GetCrit(const OneSupporter& row, std::uint32_t skillLevel) {
    return BySkillLevel(row.property().critic(), skillLevel);
}

}  // namespace Orvex::Config
