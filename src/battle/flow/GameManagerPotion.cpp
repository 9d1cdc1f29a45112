// The battle potion and smart idle of the main battle. Both keep an AutoFightWithBoss on the
// manager's object; whichever ends last removes it. The potion's counters add up every floor boss's
// reward from TakeDrug until DrugTimeOver, whose result menu waits up to 10 s for its host menu.
#include <algorithm>

#include "Messages/OnHookMsg.pb.h"
#include "battle/flow/AutoFightWithBoss.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleHubTargets.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/flow/BattleResultTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/skills/AutoUseSkill.h"
#include "battle/team/Player.h"
#include "framework/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"

namespace Orvex::Data {
namespace {

// Switches two battle states on and off, the potion and the smart idle, each looking at the
// other's flag before it removes the component they share. While the potion runs, rewards are
// added to a five-slot tally; when it ends, a coroutine shows the tally and then clears it. That
// coroutine reads the tally after DrugTimeOver has returned, so the end itself must not reset it.
constexpr std::uint32_t kGemItem = 100008;
constexpr std::uint32_t kStoneItem = 100007;
constexpr float kDrugMenuWait = 10.0f;

}  // namespace

// In any mode but Ulmarch the call changes nothing.
void GameManager::TakeDrug() {
    if (_currentMode() != GameMode::Ulmarch)
        return;
    GetGameObject()->GetOrAddComponent<AutoFightWithBoss>();
    _isDrugAdded = true;
    BattleEventLog::Add("potion", {"on"}, {static_cast<double>(_currentFloor)});
    // Taking a potion while one is running replaces the subscription, so a floor change is not
    // handled twice.
    _drugSub.Dispose();
    // The property answers at once: the current floor's boss is challenged now.
    _drugSub =
        ShowCurrentFloor.Subscribe([this](std::int32_t floor) { OnCurrentFloorChange(floor); });
    rewardCount.fill(0);
}

// The slots are rewards, gold, rewards with equipment, gems and stones. A reward listing gems 3
// and 2 and stones 4 adds 1 to the first slot, 5 to the fourth and 4 to the fifth.
void GameManager::DrugAddReward(const Message::BossReward& reward) {
    if (!_isDrugAdded)
        return;
    // An item listed more than once counts with every entry.
    std::int64_t gems = 0, stones = 0;
    for (const auto& item : reward.items()) {
        if (item.id() == kGemItem)
            gems += item.count();
        else if (item.id() == kStoneItem)
            stones += item.count();
    }
    rewardCount[0] += 1;
    rewardCount[1] += reward.gold();
    rewardCount[2] += reward.has_equip() ? 1 : 0;
    rewardCount[3] += gems;
    rewardCount[4] += stones;
}

void GameManager::DrugTimeOver() {
    // Smart idle still needs the component if it is on, and RemoveSmartBattle then takes it away
    // later.
    if (auto* autoFight = GetComponent<AutoFightWithBoss>();
        autoFight != nullptr && !_isSmartBattleAdded) {
        autoFight->Dispose();
        platform::Component::Destroy(autoFight);
    }
    _drugSub.Dispose();
    if (!_isDrugAdded)
        return;
    // Lowered before the menu routine starts, so a second call returns above without another menu.
    _isDrugAdded = false;
    BattleEventLog::Add("potion", {"off"},
                        {static_cast<double>(rewardCount[0]), static_cast<double>(rewardCount[1])});
    StartCoroutine(PopDrugResultMenu());
    if (auto* audio = Flint::AudioManager::Instance()) {
        audio->PlayMusic(isRunBackGround() ? Flint::AudioManager::MusicType::MainUI
                                           : Flint::AudioManager::MusicType::Battle);
    }
}

platform::Routine GameManager::PopDrugResultMenu() {
    float waited = 0;
    while (waited < kDrugMenuWait) {
        // Read afresh each frame, because the player may switch between town and battle during the
        // wait and the host menu changes with it.
        const bool behind = isRunBackGround();
        if (behind ? BattleHubTargets::Current().MainMenuOnTop()
                   : BattleHudTargets::Current().OnTop()) {
            BattleResultTargets::Current().OpenDrugReward(!behind, rewardCount);
            break;
        }
        waited += platform::Time::deltaTime();
        co_await platform::NextFrame{};
    }
    // Reached after the menu opened and after the time ran out; in the second case the tally is
    // dropped unseen.
    rewardCount.fill(0);
}

void GameManager::OnSmartHookChange(bool isSmart) {
    if (ControllPlayer_ == nullptr)
        return;
    if (isSmart)
        AddSmartBattle();
    else
        RemoveSmartBattle();
}

void GameManager::AddSmartBattle() {
    if (ControllPlayer_ != nullptr) {
        auto* object = ControllPlayer_->GetGameObject();
        auto* skills = object->GetComponent<AutoUseSkill>();
        if (skills == nullptr)
            skills = object->AddComponent<AutoUseSkill>();
        // Runs for a component found on the hero as well as for a new one.
        skills->Init(1);
    }
    // The flag below is set in every mode, but the boss component is added only in Ulmarch.
    if (_currentMode() == GameMode::Ulmarch)
        GetGameObject()->GetOrAddComponent<AutoFightWithBoss>();
    _isSmartBattleAdded = true;
    BattleEventLog::Add("smartidle", {"on"});
}

void GameManager::RemoveSmartBattle() {
    if (ControllPlayer_ != nullptr) {
        if (auto* skills = ControllPlayer_->GetComponent<AutoUseSkill>())
            platform::Component::Destroy(skills);
    }
    if (auto* autoFight = GetComponent<AutoFightWithBoss>();
        autoFight != nullptr && !IsDrugAdded()) {
        autoFight->Dispose();
        platform::Component::Destroy(autoFight);
    }
    // Logged only if smart idle was on, since the logout reset calls this regardless.
    if (_isSmartBattleAdded)
        BattleEventLog::Add("smartidle", {"off"});
    _isSmartBattleAdded = false;
}

}  // namespace Orvex::Data
