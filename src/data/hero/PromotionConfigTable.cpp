/*
 * Answers which stage a character stands on, whether its promotion conditions hold and how much
 * experience the stage allows. Each promotion level owns a list of internal stages, counted from 1
 * in the interface and from 0 in storage. The experience cap joins two tables: the stage names its
 * best rank, and the hero level table gives the experience that rank needs.
 */
#include "data/hero/PromotionConfigTable.h"

#include <stdexcept>

#include "data/core/ICharacterData.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/IUnlockConditions.h"
#include "platform/base/StringFormat.h"

namespace Orvex::Config {
namespace {

double CapOf(const HeroUpgradeTable& ranks, std::uint32_t level, const InternalStage& stage) {
    return ranks.GetNeededExpByRank(level, stage.bestrank());
}

}  // namespace

void PromotionConfigTable::Prepare() {
    levels_.clear();
    internalLevels_.clear();
    for (const auto& entry : Contents()) {
        const PromotionStage& stage = entry.value();
        levels_[&stage] = entry.key();
        // Stores the position counted from 1, which leaves 0 free to mean a stage this table does
        // not know.
        for (int i = 0; i < stage.param_size(); ++i)
            internalLevels_[&stage.param(i)] = i + 1;
    }
}

const PromotionStage& PromotionConfigTable::GetPromotionConfigByLevel(std::uint32_t level) const {
    return RowOrThrow(level, "没有晋升等级为", "的配置");
}

bool PromotionConfigTable::CanPromotion(const Data::ICharacterData& cData,
                                        const Data::IUnlockConditions& conditions) const {
    // Element 0 of the character's level selects the promotion level and element 1 the internal
    // stage within it.
    const PromotionStage& stage = GetPromotionConfigByLevel(cData.GetLevel()[0]);
    const InternalStage& current =
        GetInternalStage(stage, static_cast<std::int32_t>(cData.GetLevel()[1]));
    // All conditions must hold and the first failing one ends the check; a stage without
    // conditions can be promoted at once.
    for (const auto& condition : current.taskcondition()) {
        if (!conditions.CanUnlock(cData, condition.taskid(), condition.taskdata()))
            return false;
    }
    return true;
}

const InternalStage& PromotionConfigTable::GetInternalStage(const PromotionStage& stage,
                                                            std::int32_t index) const {
    // With three stages, indexes 1 to 3 are valid and read params 0 to 2; 0 and 4 throw.
    if (index < 1 || index > stage.param_size()) {
        throw std::runtime_error(
            platform::Format("当前晋升等级{0}没有第{1}个小晋升阶段", LevelOf(stage), index));
    }
    return stage.param(index - 1);
}

double PromotionConfigTable::GetMaxExp(const PromotionStage& stage, std::int32_t index) const {
    auto heroLevels = HeroUpgradeTable::Instance();
    if (!heroLevels)
        throw std::runtime_error("hero level table is not loaded");
    // LevelOf gives 0 for a stage that is not one of this table's own rows, and the rank lookup
    // then runs with level 0.
    return MaxExpIn(*heroLevels, LevelOf(stage), stage, index);
}

double PromotionConfigTable::GetMaxExp(const HeroUpgradeTable& ranks, std::uint32_t level,
                                       std::int32_t index) const {
    return MaxExpIn(ranks, level, GetPromotionConfigByLevel(level), index);
}

double PromotionConfigTable::MaxExpIn(const HeroUpgradeTable& ranks, std::uint32_t level,
                                      const PromotionStage& stage, std::int32_t index) const {
    // An index outside the stages falls back to the last one: with three stages, index 4 throws
    // inside the try and the cap comes from param 2. A failed rank lookup takes the same path, but
    // the second lookup is outside the try, so a level missing from the hero table still reaches
    // the caller as an error.
    try {
        return CapOf(ranks, level, GetInternalStage(stage, index));
    } catch (const std::exception&) {
        if (stage.param_size() == 0)
            throw std::out_of_range("Index was out of range.");
        return CapOf(ranks, level, stage.param(stage.param_size() - 1));
    }
}

std::int32_t PromotionConfigTable::InternalLevel(const InternalStage& stage) const {
    auto it = internalLevels_.find(&stage);
    return it == internalLevels_.end() ? 0 : it->second;
}

std::uint32_t PromotionConfigTable::LevelOf(const PromotionStage& stage) const {
    auto it = levels_.find(&stage);
    return it == levels_.end() ? 0 : it->second;
}

}  // namespace Orvex::Config
