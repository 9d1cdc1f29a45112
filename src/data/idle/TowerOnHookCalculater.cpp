/*
 * Turns time away from the tower into experience as minutes times a per-minute base times a bonus
 * factor. The base comes from the character's floor and magic cores spent, read from the loaded
 * stage and experience tables or from tables the caller passes in. Guild, month-card and passive
 * buffs are gathered into one dictionary, from which a single id is read. No state is kept between
 * calls, but a table that is not loaded makes the call throw.
 */
#include "data/idle/TowerOnHookCalculater.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "data/hero/BattlePointRules.h"
#include "data/idle/ITowerCharacterData.h"
#include "data/idle/OnHookCalculater.h"
#include "data/idle/TowerExpTable.h"
#include "data/idle/TowerLoadedTable.h"
#include "data/idle/TowerStageTable.h"
#include "framework/FlintLog.h"
#include "platform/base/NumberFormat.h"

namespace Orvex::Data {
namespace {

constexpr std::uint32_t kTowerExpBuffId = 300;  // the experience bonus, a fraction

void LogRewardError(float minutes) {
    Flint::FlintLog::LogError("reward error, coefficient: " +
                              platform::NumberFormat::Format(minutes));
}

}  // namespace

double TowerOnHookCalculater::GetBaseTowerExpReward(const ITowerCharacterData& cData) {
    using Config::TowerLoadedTable;
    return GetBaseTowerExpReward(cData, *TowerLoadedTable::Of<Config::TowerStageTable>(),
                                 *TowerLoadedTable::Of<Config::TowerExpTable>());
}

double TowerOnHookCalculater::GetBaseTowerExpReward(const ITowerCharacterData& cData,
                                                    const Config::TowerStageTable& stages,
                                                    const Config::TowerExpTable& multiples) {
    const std::uint32_t floor = cData.GetFloor();
    const Config::OneTowerStage* stage = stages.GetStageByFloor(floor);
    if (stage == nullptr)
        throw std::runtime_error("no tower stage for floor " + std::to_string(floor));
    return stage->expperfloor() * multiples.GetExpMultiple(cData.GetMagicCoreConsume());
}

OnHookReward TowerOnHookCalculater::GetTowerOnHookReward(const ITowerCharacterData& cData,
                                                         const ICharacterData& characterData,
                                                         platform::TimeSpan offlineTime) {
    Config::BattlePointRules::BuffDictionary buffs;
    Config::BattlePointRules::GetGoldExpBuffs(characterData, &buffs);
    Config::BattlePointRules::AddTowerPassiveBuffs(cData, buffs);

    // Only the upper end is limited here, so 2000 minutes become 1440 while a negative span passes
    // through to the check below.
    float m = std::min(static_cast<float>(offlineTime.TotalMinutes()),
                       static_cast<float>(OnHookCalculater::MAX_OFFLINE_MINUTE));
    // Time away that runs backwards (a clock set back) counts as none rather than as lost experience.
    if (m < 0) {
        LogRewardError(m);
        m = 0;
    }
    auto bonus = buffs.find(kTowerExpBuffId);
    // The buff is a fraction added to one: a value of 0.5 gives the factor 1.5, and an absent buff
    // gives exactly 1.
    const double f = bonus == buffs.end() ? 1.0 : static_cast<double>(1.0f + bonus->second);
    OnHookReward reward;
    // With 120 minutes, a base of 2 and a factor of 1.5 this gives 360. The base is looked up even
    // for zero minutes, so a missing stage row throws regardless of the time away.
    reward.exp = static_cast<double>(m) * GetBaseTowerExpReward(cData) * f;
    if (reward.exp < 0)
        LogRewardError(m);
    return reward;
}

}  // namespace Orvex::Data
