/*
 * Finds a hunt type's row by the number behind the enum and a difficulty by its position in that
 * row, with errors that name the type.
 */
#include "data/modes/BonusHunterTable.h"

#include <string>

#include "platform/base/ArgumentOutOfRangeException.h"

namespace Orvex::Config {

std::string ToString(BonusHunterType type) {
    switch (type) {
        case BonusHunterType::Rogue:
            return "Rogue";
        case BonusHunterType::Bandit:
            return "Bandit";
    }
    // Reached by a number cast to the enum without a name, so 7 gives "7" and error texts can
    // still show it.
    return std::to_string(static_cast<std::int32_t>(type));
}

const OneTypeBonusHunger& BonusHunterTable::GetBonusHunger(BonusHunterType type) const {
    const auto* entry = Contents().Find(static_cast<std::int32_t>(type));
    if (entry == nullptr)
        ThrowMissing(ToString(type), "没有类型为", "的赏金任务配置");
    return entry->value();
}

const HunterDifficultyConfig& BonusHunterTable::GetDifficulty(BonusHunterType type,
                                                              std::int32_t index) const {
    const OneTypeBonusHunger& row = GetBonusHunger(type);
    // Checked first because the protobuf accessor does not throw for a bad index; with 3
    // difficulties, 0 to 2 pass while -1 and 3 throw.
    if (index < 0 || index >= row.difficulty_size()) {
        throw platform::ArgumentOutOfRangeException(
            "Diffculty " + std::to_string(index) + " is outside the " +
            std::to_string(row.difficulty_size()) + " difficulties of " + ToString(type));
    }
    return row.difficulty(index);
}

}  // namespace Orvex::Config
