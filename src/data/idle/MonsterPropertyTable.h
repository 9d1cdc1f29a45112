// Every monster kind of every game mode, looked up by the row's ID (every reader but monster
// summoning) or by its key. Preparation indexes the rows by ID and gathers each row's skills.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "Configs/BuffsProperty.pb.h"
#include "Configs/MonsterProperty.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/gear/ElementType.h"
#include "data/idle/MonsterRacial.h"
#include "data/idle/MonsterType.h"
#include "platform/base/OrderedMap.h"

namespace Orvex::Config {

class MonsterPropertyTable final : public ConfigSingleton<MonsterPropertyTable, MonsterProperty> {
public:
    ORVEX_CONFIG_TABLE(MonsterPropertyTable)

    // Skill id to initial cooldown (seconds), in the order Skill then SpecialSkill give them.
    using SkillMap = platform::OrderedMap<std::uint32_t, float>;

    // Gathers every row's skills, then indexes the rows by ID, in file order; an ID or a skill id of
    // one row met twice fails.
    void Prepare() override;

    // The row whose ID is monsterId; throws "没有id为<id>的怪物信息".
    const OneMonsterProperty& GetMonsterPropertyById(std::uint32_t monsterId) const;
    // The row stored under monsterKey; throws "没有key为<key>的怪物信息".
    const OneMonsterProperty& GetMonsterPropertyByKey(std::uint32_t monsterKey) const {
        return RowOrThrow(monsterKey, "没有key为", "的怪物信息");
    }

    // The skills of one of this table's rows (CachedSkills). A row from elsewhere (a report, a copy)
    // has none: give it to PrepareSkills.
    const SkillMap& GetAllSkills(const OneMonsterProperty& row) const;
    // The skills of any row: Skill then SpecialSkill, empty entries (id 0) dropped; a skill id twice
    // throws the duplicate-key error.
    static SkillMap PrepareSkills(const OneMonsterProperty& row);

    // Name through the table's translation hook (unchanged without one).
    std::string GetName(const OneMonsterProperty& row) const { return GetTranslation(row.name()); }
    static MonsterType GetMonsterType(const OneMonsterProperty& row) {
        return static_cast<MonsterType>(row.monstertype());
    }
    static ElementType GetElementType(const OneMonsterProperty& row) {
        return static_cast<ElementType>(row.elementtype());
    }
    static MonsterRacial GetRacial(const OneMonsterProperty& row) {
        return static_cast<MonsterRacial>(row.racial());
    }
    // The buff rows of AttackValue that the monster receives at level 1, kept with their table; the
    // buff table's error for a missing id, and an error naming the monster when it has no AttackValue.
    static std::shared_ptr<const OneBuff> GetAttackPerSecondBuff(const OneMonsterProperty& row);
    static std::shared_ptr<const OneBuff> GetAttackRatioBuff(const OneMonsterProperty& row);

private:
    std::unordered_map<std::uint32_t, const OneMonsterProperty*> _cachedMonsterProperties;  // by ID
    std::unordered_map<const OneMonsterProperty*, SkillMap> _cachedSkills;  // by row
};

}  // namespace Orvex::Config
