/*
 * Turns a monster's level and grade into buff ids: the level gives the row key, the grade picks
 * one of the row's four lists, and the caller gets its own copy. A missing row and an unlisted
 * grade end in the same error.
 */
#include "data/idle/MonsterTable.h"

#include <stdexcept>
#include <string>

namespace Orvex::Config {
namespace {

// The grade's enumeration name, or its number when it has none.
std::string GradeText(MonsterType grade) {
    switch (grade) {
        case MonsterType::Normal:
            return "Normal";
        case MonsterType::Elite:
            return "Elite";
        case MonsterType::Boss:
            return "Boss";
        case MonsterType::Lord:
            return "Lord";
    }
    return std::to_string(static_cast<std::int32_t>(grade));
}

}  // namespace

std::vector<std::uint32_t> MonsterTable::GetMonsterBuffsId(std::uint32_t monsterLevel,
                                                           MonsterType monsterType) const {
    const std::uint32_t key = monsterLevel - 1;  // wraps: level 0 is key 4294967295
    if (const auto* entry = Contents().Find(key)) {
        const OneMonster& row = entry->value();
        // A grade without a case leaves the switch and reaches the throw below; a listed grade
        // with no ids gives an empty list, not an error.
        switch (monsterType) {
            case MonsterType::Normal:
                return {row.normal().begin(), row.normal().end()};
            case MonsterType::Elite:
                return {row.elite().begin(), row.elite().end()};
            case MonsterType::Boss:
                return {row.boss().begin(), row.boss().end()};
            case MonsterType::Lord:
                return {row.lord().begin(), row.lord().end()};
        }
    }
    // The text shows the key, not the level: a missing level 30 is reported as 29.
    throw std::runtime_error("没有对应level(key)为" + std::to_string(key) + "类型为" +
                             GradeText(monsterType) + "的怪物信息。");
}

}  // namespace Orvex::Config
