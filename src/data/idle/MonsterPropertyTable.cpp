#include "data/idle/MonsterPropertyTable.h"

#include <stdexcept>

#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

void MonsterPropertyTable::Prepare() {
  for (const auto& e : Contents()) {
    const OneMonsterProperty& row = e.value();
    _cachedSkills[&row] = PrepareSkills(row);
    UniqueKey::Add(_cachedMonsterProperties, row.id(), &row);
  }
}

const OneMonsterProperty& MonsterPropertyTable::GetMonsterPropertyById(std::uint32_t monsterId) const {
  auto it = _cachedMonsterProperties.find(monsterId);
  if (it == _cachedMonsterProperties.end()) ThrowMissing(monsterId, "没有id为", "的怪物信息");
  return *it->second;
}

const MonsterPropertyTable::SkillMap& MonsterPropertyTable::GetAllSkills(const OneMonsterProperty& row) const {
  auto it = _cachedSkills.find(&row);
  if (it == _cachedSkills.end()) throw std::logic_error("the monster row is not one of the table's prepared rows");
  return it->second;
}

MonsterPropertyTable::SkillMap MonsterPropertyTable::PrepareSkills(const OneMonsterProperty& row) {
  SkillMap skills;
  for (const auto* list : {&row.skill(), &row.specialskill()}) {
    for (const auto& skill : *list) {
      if (skill.skillid() != 0) UniqueKey::Add(skills, skill.skillid(), skill.initialcd());
    }
  }
  return skills;
}

}  // namespace Orvex::Config
