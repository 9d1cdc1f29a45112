/*
 * Fills two maps once at preparation, one from monster ID to row and one from row address to that
 * row's skills, and answers the look-ups from them. Both hold pointers to the table's own rows, so
 * they hold good only while those rows stay in place, and Prepare has to run before the look-ups
 * can find anything. The attack buffs are not cached: each call goes to the buff table that is
 * loaded at that moment.
 */
#include "data/idle/MonsterPropertyTable.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "data/hero/BuffsPropertyTable.h"
#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

void MonsterPropertyTable::Prepare() {
    for (const auto& e : Contents()) {
        const OneMonsterProperty& row = e.value();
        _cachedSkills[&row] = PrepareSkills(row);
        UniqueKey::Add(_cachedMonsterProperties, row.id(), &row);
    }
}

const OneMonsterProperty& MonsterPropertyTable::GetMonsterPropertyById(
    std::uint32_t monsterId) const {
    auto it = _cachedMonsterProperties.find(monsterId);
    if (it == _cachedMonsterProperties.end())
        ThrowMissing(monsterId, "没有id为", "的怪物信息");
    return *it->second;
}

const MonsterPropertyTable::SkillMap& MonsterPropertyTable::GetAllSkills(
    const OneMonsterProperty& row) const {
    auto it = _cachedSkills.find(&row);
    if (it == _cachedSkills.end())
        throw std::logic_error("the monster row is not one of the table's prepared rows");
    return it->second;
}

namespace {

// The member pointer id picks which buff id of AttackValue is read, so both getters share the same
// checks and errors.
std::shared_ptr<const OneBuff> BuffOf(const OneMonsterProperty& row,
                                      std::uint32_t (OneMonsterProperty::AttackInfo::*id)() const) {
    if (!row.has_attackvalue())
        throw std::runtime_error("monster " + std::to_string(row.id()) + " has no AttackValue");
    auto buffs = BuffsPropertyTable::Instance();
    if (!buffs)
        throw std::runtime_error("the buff table is not loaded");
    // The local table pointer ends on return, so the row leaves through Keep as a shared pointer,
    // not as a bare reference.
    return buffs->Keep(buffs->GetOneBuffConfigById((row.attackvalue().*id)()));
}

}  // namespace

std::shared_ptr<const OneBuff> MonsterPropertyTable::GetAttackPerSecondBuff(
    const OneMonsterProperty& row) {
    return BuffOf(row, &OneMonsterProperty::AttackInfo::attackpersecond);
}

std::shared_ptr<const OneBuff> MonsterPropertyTable::GetAttackRatioBuff(
    const OneMonsterProperty& row) {
    return BuffOf(row, &OneMonsterProperty::AttackInfo::attackratio);
}

MonsterPropertyTable::SkillMap MonsterPropertyTable::PrepareSkills(const OneMonsterProperty& row) {
    SkillMap skills;
    for (const auto* list : {&row.skill(), &row.specialskill()}) {
        for (const auto& skill : *list) {
            // Without this test, two empty entries in one row would both add key 0 and fail as
            // duplicates.
            if (skill.skillid() != 0)
                UniqueKey::Add(skills, skill.skillid(), skill.initialcd());
        }
    }
    return skills;
}

}  // namespace Orvex::Config
