// Level suppression (whichever side's combat power is behind is strengthened) and the duel's
// battle speed.
#include <algorithm>

#include "battle/flow/GameManager.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "data/core/SystemLimitManager.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "platform/engine/Time.h"
#include "state/local/LocalData.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {

namespace {

// Points per percent of bonus, with the divisor's cap of each side.
constexpr float PointsPerPercent = 500.0f;
// Since the divisor is the recommendation over 500, this cap takes hold from 1,000,000 points, and
// the player's cap from 5,000,000.
constexpr float MonsterDivisorCap = 2000.0f;
constexpr float PlayerDivisorCap = 10000.0f;
constexpr float MonsterPercentCap = 90.0f;
constexpr float HurtReduceCap = 0.9f;
constexpr float MissFromHurtReduce = 0.3f;

// A recommendation of 10000 gives 20, so 20 points of difference are worth one percent. The
// division is done in float, so recommendations below 500 give a fraction rather than 0.
float Divisor(std::uint32_t recommendPoint, float cap) {
    return std::min(static_cast<float>(recommendPoint) / PointsPerPercent, cap);
}

}  // namespace

// Clears the stored values and the published percentage only. Buffs already placed on monsters or
// on the other hero are not removed here.
void GameManager::InitLevelSupress() {
    _monsterHurtReduce = 0;
    _monsterAttAdd = 0;
    ReactiveMonsterBuffAdd.SetValue(0);
}

// Equal points take the second branch, where the player's bonus works out as 0. The monster side
// is cleared before the player's bonus is added, because both publish to ReactiveMonsterBuffAdd
// and the later value must stand.
void GameManager::CheckLevelSuppress(std::uint32_t playerPoint, std::uint32_t recommendPoint) {
    if (playerPoint < recommendPoint) {
        AddLevelSuppressMonster(playerPoint, recommendPoint);
        RemoveLevelSuppressPlayer();
    } else {
        RemoveLevelSuppressMonster();
        AddLevelSuppressPlayer(playerPoint, recommendPoint);
    }
}

// With 9000 points against 10000 the divisor is 20, and 1000 / 20 gives 50 percent. With 8000 it
// would be 100 percent, which is cut to 90.
void GameManager::AddLevelSuppressMonster(std::uint32_t playerPoint, std::uint32_t recommendPoint) {
    // Reached only with recommendPoint above playerPoint, so the divisor is above 0.
    const float divisor = Divisor(recommendPoint, MonsterDivisorCap);
    const float percent =
        std::min(static_cast<float>(recommendPoint - playerPoint) / divisor, MonsterPercentCap);
    // The buffs take fractions, so 50 percent is stored as 0.5, while the reactive value keeps the
    // percent. Both fields are kept because OnSpawnNewMonster applies them again later.
    _monsterHurtReduce = _monsterAttAdd = percent * 0.01f;
    ReactiveMonsterBuffAdd.SetValue(percent);
    _monsterHurtReduce = std::min(_monsterHurtReduce, HurtReduceCap);
    AddToMonster(_monsterHurtReduce, _monsterAttAdd, MONSTER_MISS_BUFF);
}

void GameManager::RemoveLevelSuppressMonster() {
    _monsterHurtReduce = 0;
    _monsterAttAdd = 0;
    ReactiveMonsterBuffAdd.SetValue(0);
    RemoveFromMonster();
}

// The caller guarantees that playerPoint is not below recommendPoint; otherwise the unsigned
// subtraction would wrap to a huge bonus.
void GameManager::AddLevelSuppressPlayer(std::uint32_t playerPoint, std::uint32_t recommendPoint) {
    // A negative floor is raised to 0 before the cast, as -1 would turn into the largest unsigned
    // number and pass for a floor beyond the limit.
    if (_currentMode() == GameMode::Ulmarch &&
        static_cast<std::uint32_t>(std::max(_currentFloor, 0)) >=
            Config::SystemLimitManager::GetMaxOfflineFloor())
        return;
    const float divisor = Divisor(recommendPoint, PlayerDivisorCap);
    // No recommendation (a divisor of 0): no bonus, rather than an infinite or undefined one.
    const float percent =
        divisor > 0 ? static_cast<float>(playerPoint - recommendPoint) / divisor : 0.0f;
    // One value serves both sides: positive for the monsters' bonus, negative for the player's.
    // With 12000 points against 10000 it is -100, and the hero gets 1.0. This percentage has no
    // upper cap of its own.
    ReactiveMonsterBuffAdd.SetValue(-percent);
    if (ControllPlayer_ != nullptr)
        ControllPlayer_->SetLevelSuppressBuff(0, percent * 0.01f);
}

void GameManager::RemoveLevelSuppressPlayer() {
    if (ControllPlayer_ != nullptr)
        ControllPlayer_->RemoveLevelSuppressBuff();
}

// In Ulmarch only bosses are strengthened. In FightWithPlayer the opposing hero gets the attack
// part alone, with 0 for hurt reduction. Other modes do nothing.
void GameManager::AddToMonster(float hurtReduce, float attAdd, float miss) {
    if (_currentMode() == GameMode::Ulmarch) {
        if (auto* monsters = MonsterManager::Instance()) {
            for (Monster* monster : monsters->CurrentMonsters()) {
                if (monster->type == Monster::MonsterType::boss)
                    monster->SetLevelSuppressBuff(hurtReduce, attAdd, miss);
            }
        }
    } else if (_currentMode() == GameMode::FightWithPlayer && VSPlayer != nullptr) {
        VSPlayer->SetLevelSuppressBuff(0, attAdd);
    }
}

void GameManager::RemoveFromMonster() {
    if (_currentMode() == GameMode::Ulmarch) {
        if (auto* monsters = MonsterManager::Instance()) {
            for (Monster* monster : monsters->CurrentMonsters()) {
                if (monster->type == Monster::MonsterType::boss)
                    monster->RemoveLevelSuppressBuff();
            }
        }
    } else if (_currentMode() == GameMode::FightWithPlayer && VSPlayer != nullptr) {
        VSPlayer->RemoveLevelSuppressBuff();
    }
}

// Applies the stored values again, since a boss that appears after CheckLevelSuppress has not
// received them. The call covers all current bosses, not just the new one.
void GameManager::OnSpawnNewMonster() {
    AddToMonster(_monsterHurtReduce, _monsterAttAdd, MONSTER_MISS_BUFF);
}

// ---- Battle speed ----

std::int32_t GameManager::GetMaxTimeScaleIndexByUser() const {
    // The result is the highest index into TIME_SCALER that the user may choose. The season card
    // is tested first, so it gives 2 even if SpeedUp is still locked.
    const UserData& user = UserData::Instance();
    if (user.HaveSeasonCard())
        return 2;
    if (Config::SystemUnlockConfigTable::IsSystemUnlocked(user.SystemUnlock()->Value(),
                                                          Config::SystemUnlockType::SpeedUp))
        return 1;
    return 0;
}

// The saved index is clamped to what the user may use now, so a saved 2 becomes 1 or 0 without the
// season card. The clamped value is not saved back.
void GameManager::LoadTimeScaleIndex() {
    _currentTimeIndex =
        std::clamp(LocalData::Instance().TimeScale(), 0, GetMaxTimeScaleIndexByUser());
    CurrentTimeScale.SetValue(TIME_SCALER[static_cast<std::size_t>(_currentTimeIndex)]);
}

// Updates the published speed only. The engine's time scale changes in InitTimeScaleForVsMode and
// AddTimeScale.
void GameManager::ShowTimeScaleForVsMode() {
    LoadTimeScaleIndex();
}

void GameManager::InitTimeScaleForVsMode() {
    if (_currentMode() != GameMode::FightWithPlayer)
        return;
    LoadTimeScaleIndex();
    platform::Time::SetTimeScale(static_cast<float>(CurrentTimeScale.Value()));
}

void GameManager::AddTimeScale() {
    if (_currentMode() != GameMode::FightWithPlayer)
        return;
    // Steps to the next speed and wraps at the user's limit: with a limit of 1 the index runs 0,
    // 1, 0.
    if (++_currentTimeIndex > GetMaxTimeScaleIndexByUser())
        _currentTimeIndex = 0;
    const std::int32_t speed = TIME_SCALER[static_cast<std::size_t>(_currentTimeIndex)];
    platform::Time::SetTimeScale(static_cast<float>(speed));
    CurrentTimeScale.SetValue(speed);
    LocalData& local = LocalData::Instance();
    local.SetTimeScale(_currentTimeIndex);
    local.Save();
}

}  // namespace Orvex::Data
