/*
 * Prepares lookups over the loaded artifact rows and answers level questions from them. Prepare
 * walks the contents once and builds a PreparedRow for each row; the row methods then find that
 * entry by the row's address. The maps hold pointers into the table's contents, so they are valid
 * only as long as those rows stay in place. An artifact level is first translated into an
 * attribute row and a level within it, and the skill and buff lists are gathered from that pair.
 */
#include "data/gear/ArtifactTable.h"

#include <stdexcept>
#include <string>

#include "data/hero/IUnlockConditions.h"
#include "data/idle/UniqueKey.h"
#include "platform/base/ArgumentException.h"

namespace Orvex::Config {

ArtifactTable::PreparedRow ArtifactTable::PrepareRow(const OneArtifact& row) {
    PreparedRow p;
    p.allBuff.assign(row.attackvalue().begin(), row.attackvalue().end());
    p.allBuff.insert(p.allBuff.end(), row.features().begin(), row.features().end());
    // First artifact level covered by the current attribute row. The rows are laid end to end in
    // list order: with Levels 5 and 3, artifact levels 1 to 5 map to (row 1, 1 to 5) and 6 to 8
    // map to (row 2, 1 to 3).
    std::uint32_t first = 1;
    for (const auto& attribute : row.attributes()) {
        UniqueKey::Add(p.attributes, attribute.number(), &attribute);
        for (std::uint32_t i = 1; i <= attribute.level(); ++i) {
            p.byArtifactLevel.insert_or_assign(first + i - 1,
                                               NumberAndLevel{attribute.number(), i});
            // Leaves before ++i would wrap to 0, since i <= UINT32_MAX always holds and the loop
            // would not end.
            if (i == UINT32_MAX)
                break;
        }
        // A row of Level 0 adds no entry and leaves the start where it is, so no artifact level
        // ever lands in it.
        first += attribute.level();
    }
    for (const auto& cost : row.upgrade())
        UniqueKey::Add(p.upgradeCost, cost.count(), &cost);
    for (const auto& c : row.container())
        UniqueKey::Add(p.containers, c.artifactlevel(), c.containerskillid());
    return p;
}

void ArtifactTable::Prepare() {
    // Everything is rebuilt from empty, because entries of an earlier load would point at rows
    // that are gone and their IDs would clash with the new ones.
    rows_.clear();
    _cachedArtifacts.clear();
    _allArtifacts.clear();
    for (const auto& e : Contents()) {
        const OneArtifact& row = e.value();
        rows_.insert_or_assign(&row, PrepareRow(row));
        UniqueKey::Add(_cachedArtifacts, row.id(), &row);
        if (row.type() == static_cast<std::int32_t>(ArtifactType::Permanent))
            _allArtifacts.push_back(e.key());
    }
}

const OneArtifact& ArtifactTable::GetOneArtifactConfig(std::uint32_t id) const {
    auto it = _cachedArtifacts.find(id);
    if (it == _cachedArtifacts.end())
        ThrowMissing(id, "没有id为", "的神器");
    return *it->second;
}

// Matches by address, not by ID: pass the reference obtained from this table, as a copy of a row
// is not found even when its fields are equal.
const ArtifactTable::PreparedRow& ArtifactTable::Prepared(const OneArtifact& row) const {
    auto it = rows_.find(&row);
    if (it == rows_.end())
        throw std::logic_error("artifact row is not a prepared row of this table");
    return it->second;
}

const OneArtifact::OneLevelAttribute& ArtifactTable::GetAttributeByNumber(
    const OneArtifact& row, std::uint32_t number) const {
    const auto& attributes = Prepared(row).attributes;
    auto it = attributes.find(number);
    if (it == attributes.end())
        ThrowMissing(number, "没有第", "级属性");
    return *it->second;
}

const OneArtifact::UpgradeCfg& ArtifactTable::GetUpgradeCostByLevel(const OneArtifact& row,
                                                                    std::uint32_t level) const {
    const auto& costs = Prepared(row).upgradeCost;
    auto it = costs.find(level);
    if (it == costs.end())
        ThrowMissing(level, "没有等级为", "的神器升级信息");
    return *it->second;
}

ArtifactTable::NumberAndLevel ArtifactTable::GetAttributeNumberAndLevelByArtifactLevel(
    const OneArtifact& row, std::uint32_t artifactLevel) const {
    const auto& levels = Prepared(row).byArtifactLevel;
    auto it = levels.find(artifactLevel);
    if (it == levels.end())
        ThrowMissing(artifactLevel, "神器为", "级获得的特性无法找到");
    return it->second;
}

// Shared by the buff and skill queries. With rows of Level 5 and 3, artifact level 7 gives n = 2
// and l = 2, so the ids of row 1 are listed at 5 and those of row 2 at 2.
ArtifactTable::LevelsById ArtifactTable::AllByArtifactLevel(const OneArtifact& row,
                                                            std::uint32_t artifactLevel,
                                                            bool skills) const {
    LevelsById result;
    const auto [n, l] = GetAttributeNumberAndLevelByArtifactLevel(row, artifactLevel);
    // Goes by row number rather than list position, so the numbers 1 to n must all exist; a gap
    // throws from GetAttributeByNumber.
    for (std::uint32_t number = 1; number <= n; ++number) {
        const auto& attribute = GetAttributeByNumber(row, number);
        const std::uint32_t level = number == n ? l : attribute.level();
        for (std::uint32_t id : skills ? attribute.skill() : attribute.buff()) {
            // 0 marks an empty entry. It is dropped before the duplicate test, so several zeros do
            // not clash.
            if (id == 0)
                continue;
            // A linear search is enough for a short list and keeps the insertion order. It spans
            // all rows gathered so far, so an id repeated in a later row fails too, not just one
            // repeated within a row.
            for (const auto& held : result) {
                if (held.first == id) {
                    throw platform::ArgumentException(
                        "An item with the same key has already been added. Key: " +
                        std::to_string(id));
                }
            }
            result.emplace_back(id, level);
        }
        // The same guard against wrapping as in PrepareRow, for n at the largest value.
        if (number == UINT32_MAX)
            break;
    }
    return result;
}

ArtifactTable::LevelsById ArtifactTable::GetAllAttributesByArtifactLevel(
    const OneArtifact& row, std::uint32_t artifactLevel) const {
    return AllByArtifactLevel(row, artifactLevel, false);
}

ArtifactTable::LevelsById ArtifactTable::GetAllSkillsByArtifactLevel(
    const OneArtifact& row, std::uint32_t artifactLevel) const {
    return AllByArtifactLevel(row, artifactLevel, true);
}

std::uint32_t ArtifactTable::GetContainerSkillIdByLevel(const OneArtifact& row,
                                                        std::uint32_t level) const {
    const auto& containers = Prepared(row).containers;
    auto it = containers.find(level);
    if (it == containers.end()) {
        throw std::runtime_error("id为" + std::to_string(row.id()) + "的神器没有等级为" +
                                 std::to_string(level) + "时的skill container 配置");
    }
    return it->second;
}

// Reads the list's first attribute row, whatever its number, and returns the entry as it stands,
// so 0 is possible.
std::uint32_t ArtifactTable::GetShowSkill(const OneArtifact& row) {
    if (row.attributes_size() == 0)
        throw std::out_of_range("artifact " + std::to_string(row.id()) + " has no attribute row");
    const auto& first = row.attributes(0);
    if (first.skill_size() == 0)
        throw std::out_of_range("artifact " + std::to_string(row.id()) + " shows no skill");
    return first.skill(0);
}

// The row supplies only the condition's id and value; the decision is left to conditions. The
// value is widened to the signed 64-bit type first, so large unsigned values stay positive.
bool ArtifactTable::CanUnlock(const OneArtifact& row, const Data::ICharacterData& cData,
                              const Data::IUnlockConditions& conditions) {
    return conditions.CanUnlock(cData, row.unlock().unlockid(),
                                std::int64_t{row.unlock().unlockvalue()});
}

bool ArtifactTable::IsSkill(const OneArtifact::OneLevelAttribute& attribute) {
    if (attribute.skill_size() == 0)
        throw std::out_of_range("artifact attribute row " + std::to_string(attribute.number()) +
                                " has no skill entry");
    return attribute.skill(0) != 0;
}

}  // namespace Orvex::Config
