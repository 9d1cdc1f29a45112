/*
 * Turns a learned hero skill into the entry its slot is built from, using the tower-loaded tables
 * to settle which config id the slot takes and whether it carries children.
 */
#include "battle/skills/PersonSkillData.h"

#include "data/core/ISkillData.h"
#include "data/hero/RuneUnlockTable.h"
#include "data/hero/SkillTable.h"
#include "data/idle/TowerLoadedTable.h"

namespace Orvex::Data {

namespace {

using Config::SkillTable;

PersonSkillData::ChildSkills ContainerAtLevel(std::uint32_t skillId, std::uint32_t level) {
    const auto skills = Config::TowerLoadedTable::Of<SkillTable>();
    // A row that lists no children still gives a map, just an empty one.
    PersonSkillData::ChildSkills children;
    for (std::uint32_t child : SkillTable::GetContainerIds(skills->GetSkillInfoById(skillId)))
        children[child] = level;
    return children;
}

}  // namespace

std::shared_ptr<PersonSkillData> PersonSkillData::MakeSkillData(const ISkillData& data) {
    auto entry = std::make_shared<PersonSkillData>();
    entry->ID = data.GetId();
    entry->level = static_cast<std::int32_t>(data.GetLevel());
    const auto runes = Config::TowerLoadedTable::Of<Config::RuneUnlockTable>();
    if (data.GetRune() != 0) {
        // The id is replaced before the children are looked up, so they come from the rune row's
        // skill; the level stays the learned skill's.
        entry->ID = Config::RuneUnlockTable::GetRuneID(runes->GetOneRuneUnlockById(data.GetRune()));
        entry->childSkills = ContainerAtLevel(entry->ID, data.GetLevel());
    } else if (runes->IsRuneId(data.GetId())) {
        entry->childSkills = ContainerAtLevel(data.GetId(), data.GetLevel());
    }
    return entry;
}

}  // namespace Orvex::Data
