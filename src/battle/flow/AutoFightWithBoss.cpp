/*
 * Kill counts and death messages, both subscribed in Start, drive this component. A kill count
 * passes through OnFloorWithoutBoss, which checks the mode and that no boss is up, runs the given
 * step and then refreshes the guide part of the label; with enough kills that step starts a
 * delayed routine that asks the game manager for the fight. Deaths while a boss is up set or clear
 * the defeat flag, which blocks later automatic challenges and puts its own text before the
 * guide's. QuickStart passes the same gate but skips CanAutoClick and the wait.
 */
#include "battle/flow/AutoFightWithBoss.h"

#include <exception>

#include "Configs/Stage.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/GameManager.h"
#include "battle/monsters/KillCountPreset.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "data/modes/StageTable.h"
#include "framework/FlintLog.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Data {
namespace {

bool InMainMode() {
    auto* manager = GameManager::Instance();
    return manager != nullptr && manager->_currentMode() == GameMode::Ulmarch;
}

bool BossPresent() {
    auto* monsters = MonsterManager::Instance();
    return monsters != nullptr && monsters->Boss() != nullptr;
}

// Uses the game manager unchecked, so one must exist by now; OnFloorWithoutBoss makes sure of it
// through InMainMode.
const Config::OneStage& CurrentStage() {
    return Config::StageTable::Instance()->GetStageByFloor(GameManager::Instance()->CurrentFloor());
}

// The floor's plot guide: the first guide condition of the player's level stage with a type.
bool FloorHasGuide(const Config::OneStage& stage) {
    const auto& level =
        Config::StageTable::GetStageConfigByLevel(stage, UserData::Instance().Level()->Value());
    for (const auto& guide : level.guidecondition()) {
        // Type 0 counts as no condition: types 0, 0, 3 make a guide, 0, 0 do not.
        if (guide.type() != 0)
            return true;
    }
    return false;
}

}  // namespace

AutoFightWithBoss::~AutoFightWithBoss() {
    // Destroyed before its first frame it gets no OnDestroy: the watches end here.
    _sub.Dispose();
}

void AutoFightWithBoss::Start() {
    GUIDE_DES = UI::TranslationManager::GetTransResultById(GUIDE_DES_TEXT);
    KILL_DES = UI::TranslationManager::GetTransResultById(KILL_DES_TEXT);
    if (auto* monsters = MonsterManager::Instance()) {
        _sub.Add(monsters->KillMonsterCount.Subscribe([this](std::int32_t count) {
            if (KillCountPreset::Heard())
                OnMonsterKillCountChange(count);
        }));
    }
    _sub.Add(platform::rx::MessageBroker::Default().Receive<MessageParamDie>().Subscribe(
        [this](const MessageParamDie& e) { OnPersonDie(e); }));
}

bool AutoFightWithBoss::CanAutoClick() const {
    // A failed stage lookup is logged and answered with no, so the exception never reaches the
    // caller.
    try {
        if (FloorHasGuide(CurrentStage()))
            return false;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        return false;
    }
    if (_isPlayerKilledByBoss)
        return false;
    if (!UserData::Instance().IsGuideFinished(AUTO_CLICK_GUIDE))
        return false;
    const std::int64_t floor = GameManager::Instance()->CurrentFloor();
    // The comparison is strict: with a top floor of 100, floor 99 may be challenged and floor 100
    // may not.
    return floor < static_cast<std::int64_t>(Config::StageTable::GetMaxFloor());
}

void AutoFightWithBoss::OnMonsterKillCountChange(std::int32_t newVal) {
    OnFloorWithoutBoss([this, newVal](const Config::OneStage& stage) {
        // With a requirement of 10, a count of 9 does nothing and 10 starts the routine; an 11
        // during its wait finds _isClicking set and starts no second one.
        if (newVal >= stage.killingrequirement() && !_isClicking && CanAutoClick())
            StartCoroutine(DelayClickBtnBoss());
    });
}

void AutoFightWithBoss::OnFloorWithoutBoss(
    const std::function<void(const Config::OneStage&)>& act) {
    if (!InMainMode())
        return;
    try {
        const auto& stage = CurrentStage();
        if (BossPresent())
            return;
        // Read before the step runs, since the step may start the boss fight. If the step throws,
        // the label stays as it was.
        const bool guide = FloorHasGuide(stage);
        act(stage);
        SetFloorBossDesAll(guide);
    } catch (const std::exception& e) {
        // A floor or rank the tables lack starts no challenge.
        Flint::FlintLog::LogError(e.what());
    }
}

platform::Routine AutoFightWithBoss::DelayClickBtnBoss() {
    _isClicking = true;
    co_await platform::WaitForSeconds{2.0f};
    // Looked up again because the manager may have gone during the wait; the flag below is cleared
    // either way.
    if (auto* manager = GameManager::Instance()) {
        BattleEventLog::Add("autochallenge", {"kills"},
                            {static_cast<double>(manager->CurrentFloor())});
        manager->FightWithBoss(nullptr);
    }
    _isClicking = false;
}

void AutoFightWithBoss::QuickStart() {
    OnFloorWithoutBoss([](const Config::OneStage&) {
        auto* manager = GameManager::Instance();
        BattleEventLog::Add("autochallenge", {"quick"},
                            {static_cast<double>(manager->CurrentFloor())});
        manager->FightWithBoss(nullptr);
    });
}

void AutoFightWithBoss::OnPersonDie(const MessageParamDie& e) {
    auto* manager = GameManager::Instance();
    auto* monsters = MonsterManager::Instance();
    Monster* boss = monsters != nullptr ? monsters->Boss() : nullptr;
    if (manager == nullptr || boss == nullptr)
        return;
    // Any death of the controlled hero while a boss is up counts as a defeat by it. The boss's own
    // death clears the mark only when the message carries an owner.
    if (e.target != nullptr && manager->IsControllPlayer(e.target)) {
        _isPlayerKilledByBoss = true;
        SetFloorBossExDes();
    } else if (e.target != nullptr && e.target == boss->person() && e.owner != nullptr) {
        _isPlayerKilledByBoss = false;
        SetFloorBossExDes();
    }
}

std::string AutoFightWithBoss::GetFloorBossExDes() const {
    // The defeat text hides the guide text without erasing it, so the guide mark shows again once
    // the flag clears.
    return _isPlayerKilledByBoss ? KILL_DES : _guideDes;
}

void AutoFightWithBoss::SetFloorBossExDes() {
    MessageBattleMenuMarkLabel label;
    label.Text = GetFloorBossExDes();
    platform::rx::MessageBroker::Default().Publish(label);
}

// Publishes only on a change. _guideDesSet tells "not looked at yet" from "no guide": the first
// floor without a guide still publishes its empty text, the next one returns early.
void AutoFightWithBoss::SetFloorBossDesAll(bool hasGuide) {
    if (hasGuide) {
        if (_guideDesSet && _guideDes == GUIDE_DES)
            return;
        _guideDes = UI::TranslationManager::GetTransResultById(GUIDE_DES_TEXT);
    } else {
        if (_guideDesSet && _guideDes.empty())
            return;
        _guideDes.clear();
    }
    _guideDesSet = true;
    SetFloorBossExDes();
}

void AutoFightWithBoss::Dispose() {
    _sub.Dispose();
}

}  // namespace Orvex::Data
