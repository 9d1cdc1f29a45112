// Leaving a battle for the town, ending and destroying it, the logout reset, and the two
// end-of-battle routines (a finite battle's finish, the hint story after a lost boss fight).
#include <stdexcept>

#include "app/AppManager.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/flow/BattleFieldTargets.h"
#include "battle/flow/BattleGuideTargets.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleEncounterTargets.h"
#include "battle/flow/BattleEffectTargets.h"
#include "battle/flow/BattleHubTargets.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/flow/BattleTowerTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/modes/IGameModePro.h"
#include "battle/modes/IMonsterManager.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "data/modes/BossFightConfigTable.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/WaitWhile.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Subject.h"
#include "state/local/GlobalSettings.h"
#include "state/model/UserDataIncludes.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MaskMenu.h"
#include "ui/menu/UIManager.h"

namespace Orvex::Data {
namespace {

// Takes a battle down to three depths. Leaving for the town only switches the view and keeps
// heroes and monsters; ending the battle destroys them and completes a progress stream; the logout
// reset also runs the registered resets, lets go of the mode objects and stops the coroutines.
// Quit is the first step of leaving and of ending, while the two teardowns share the clearing of
// flags, heroes and boss box. Of the two coroutines, one ends a battle and waits for its stream,
// the other picks a hint story by the boss that was fought.
void HideHeadBar(Player& player, MessageParamShowPersonHpUpHead::HpType type) {
    MessageParamShowPersonHpUpHead hide;
    hide.isShow = false;
    hide.target = player.person();
    hide.hpType = type;
    platform::rx::MessageBroker::Default().Publish(hide);
}

// Statuses come off while the person still exists. The caller's pointer is left as it was, so the
// caller has to clear it.
void TakeDown(Player& player) {
    if (auto* person = player.person())
        person->RemoveAllStatus();
    player.SafeDestroy();
}

// isGameStart and the flags of the special flows, as both teardowns clear them.
void ClearBattleFlags(GameManager& manager) {
    manager.isGameStart_ = false;
    manager._isRespawning = false;
    manager._isInNextFloor = false;
    manager._isInEncounter = false;
    manager._isInHunter = false;
}

}  // namespace

// With no controlled hero nothing happens, and onQuit is not called either.
void GameManager::QuitGame(std::function<void()> onQuit) {
    if (ControllPlayer_ == nullptr)
        return;
    // Owns the callback, because with a mask it runs only after QuitGame has returned.
    auto leave = [this, onQuit = std::move(onQuit)] {
        MaskQuit();
        if (onQuit)
            onQuit();
    };
    UI::MaskMenu* mask = nullptr;
    if (auto* global = UI::GlobalMenuUIGroupManager::Instance())
        mask = global->popMenuImmediate<UI::MaskMenu>("MaskMenu", true);
    // Changes at once, while the view itself switches later when the mask calls back.
    isRunBackGround_.SetValue(true);
    BattleEventLog::Add("quit", {"town"});
    // Without the mask nothing covers the switch, and nothing waits for it.
    if (mask != nullptr)
        mask->Tween(0.8f, std::move(leave));
    else
        leave();
}

void GameManager::MaskQuit() {
    Quit();
    if (auto* ui = UI::UIManager::BaseInstance())
        ui->BackToMainMenu();
}

// Destroys nothing, so the battle can be shown again. Without a controlled hero it returns at
// once, which lets RealQuitGame call it in any state.
void GameManager::Quit() {
    if (ControllPlayer_ == nullptr)
        return;
    BattleHubTargets::Current().ShowAsMainOrBattle(true);
    if (auto* camera = LiveCamera())
        camera->SetIsEnablePlayCamera(false);
    BattleFieldTargets::Current().SetFog(false);
}

// Works with any mix of heroes present and leaves no pointer to a destroyed one in the fields it
// handles, so a second call finds nothing to take down.
void GameManager::DestroyHeroes() {
    if (ControllPlayer_ != nullptr) {
        TakeDown(*ControllPlayer_);
        SetControllPlayer(nullptr);
    }
    if (VSPlayer != nullptr) {
        // The message carries the person, so it has to go out before TakeDown destroys the player.
        HideHeadBar(*VSPlayer, MessageParamShowPersonHpUpHead::HpType::Monster);
        TakeDown(*VSPlayer);
        VSPlayer = nullptr;
        VsPlayerData = nullptr;
    }
    for (auto* friendPlayer : FriendPlayers) {
        if (friendPlayer == nullptr)
            continue;
        HideHeadBar(*friendPlayer, MessageParamShowPersonHpUpHead::HpType::Friend);
        TakeDown(*friendPlayer);
    }
    // Emptied after the loop, as the entries now point to destroyed players.
    FriendPlayers.clear();
    FriendPlayersData.clear();
    ClearEncounterRoster();
}

// The pointer is dropped even when there is no pool to take the box back, and a repeated call does
// nothing.
void GameManager::ReturnBossBox() {
    if (_bossBox != nullptr) {
        if (auto* pool = Flint::OXPoolManager::Instance())
            pool->Unload(_bossBox);
    }
    _bossBox = nullptr;
}

// Does its work within the call, so a given stream is completed before the function returns;
// progressSub may be null when nobody waits.
void GameManager::RealQuitGame(const ProgressSubject* progressSub) {
    Quit();
    auto* monsters = MonsterManager::Instance();
    // Before login finished there is nothing to end; the stream stays open.
    if (monsters == nullptr)
        return;
    // A standard exception in one step skips the steps after it and is logged, not passed on to
    // the caller.
    try {
        monsters->KillAllMonster();
        BattleEffectTargets::Current().DestroyAllEffect();
        ClearBattleFlags(*this);
        DestroyHeroes();
        AllPlayers.clear();
        isRunBackGround_.SetValue(false);
        _currentMode(GameMode::None);
        monsters->DestroyInterface();
        // Disposed of but still pointed to; ClearAndReset is the one that also drops the pointer.
        if (_iGameModeProcess != nullptr)
            _iGameModeProcess->Dispose();
        _allCharacters.clear();
        platform::Time::SetTimeScale(1);
        ReturnBossBox();
        BattleHubTargets::Current().ClearTownLeftovers();
        BattleHudTargets::Current().HideEnemyHP();
        BattleTowerTargets::Current().ClearBoxAwardMenu();
        if (auto* battleGroup = UI::BattleMenuUIGroupManager::Instance())
            battleGroup->unpopAllExcept({"BattleMenu"});
        if (auto* audio = Flint::AudioManager::Instance())
            audio->StopAllLoopSound();
        BattleEncounterTargets::Current().Clear();
        BattleEventLog::Add("quit", {"end"});
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("Realquit Game Err:") + e.what());
    }
    // Completed after an error too, so that a finish waiting on it goes on.
    if (progressSub != nullptr)
        progressSub->OnCompleted();
}

// Unlike RealQuitGame it neither goes through Quit nor catches exceptions, and it completes no
// stream.
void GameManager::ClearAndReset() {
    _currentMode(GameMode::None);
    AllFriendData().clear();
    for (const auto& [name, reset] : LogoutResets())
        reset();
    // Goes before the floor values change below, so that handlers held here do not react to the
    // reset.
    _disposables.Clear();
    DestroyHeroes();
    ReuseCamera();
    _allCharacters.clear();
    ClearBattleFlags(*this);
    LockFightFloorBoss = false;
    // The plain field and the observable property hold the same floor and are reset together.
    _currentFloor = 1;
    ShowCurrentFloor.SetValue(1);
    ShowTowerFloor.SetValue(1);
    ShowTowerMonsterWave.SetValue(0);
    AllPlayers.clear();
    platform::Time::SetTimeScale(1);
    CurrentTimeScale.SetValue(1);
    isRunBackGround_.SetValue(false);
    if (auto* monsters = MonsterManager::Instance())
        monsters->DestroyInterface();
    if (_iGameModeProcess != nullptr)
        _iGameModeProcess->Dispose();
    _iGameModeProcess = nullptr;
    if (_iMonsterGenerator != nullptr)
        _iMonsterGenerator->Destroy();
    _iMonsterGenerator = nullptr;
    _freshProcess = nullptr;
    _freshGenerator = nullptr;
    _hunterGenerator = nullptr;
    ReturnBossBox();
    BattleHubTargets::Current().ClearTownLeftovers();
    BattleHudTargets::Current().HideEnemyHP();
    // The order matters little for the shared component: with both states on, this call keeps it
    // because the potion's flag is still up, and DrugTimeOver then removes it.
    RemoveSmartBattle();
    DrugTimeOver();
    // Comes after DrugTimeOver, which may just have started the result menu's routine; stopping it
    // here keeps that wait from outliving the logout. The tally it leaves behind is zeroed by the
    // next TakeDrug.
    StopAllCoroutines();
    BattleEncounterTargets::Current().Clear();
    BattleEventLog::Add("reset", {});
}

// Destroys the camera object only if _cameraMade is set; any other camera is merely forgotten.
void GameManager::ReuseCamera() {
    if (_cameraMade) {
        // The object may already be gone, in which case only the fields are cleared.
        if (auto* object = _cameraObject.Get())
            platform::GameObject::Destroy(object);
        _cameraObject = nullptr;
        _cameraMade = false;
    }
    _playerCamera = nullptr;
}

platform::Routine GameManager::OnPlayLogicFinish() {
    // Shared between the subscription and the wait, so it lives as long as either of them needs
    // it.
    auto clearing = std::make_shared<bool>(true);
    ProgressSubject stream;
    // Must come before RealQuitGame, which completes the stream inside its own call; the wait
    // below then ends at its first check.
    _finishSubs.Add(stream.Subscribe([](float) {}, [](std::exception_ptr) {},
                                     [clearing] { *clearing = false; }));
    RealQuitGame(&stream);
    // Named, not a temporary of the co_await: g++ 12 destroys such a temporary twice, and the
    // second release of the captured pointer frees it under the finish stream's own copy.
    platform::WaitWhile whileClearing{[clearing] { return *clearing; }};
    co_await whileClearing;
    if (auto* app = App::AppManager::Instance())
        app->SetScreenResolution(GlobalSettings::Instance().HighLevelImg());
    BattleFieldTargets::Current().SetMainSenceFog();
}

platform::Routine GameManager::PlayFailStory() {
    // Each stage takes three steps of progress, and the table's ids start at 1: a progress of 7
    // gives stage 2, step 1 and row 3.
    const std::uint32_t stage = BossFightProgress / 3;
    const auto progress = static_cast<std::int32_t>(BossFightProgress % 3);
    std::uint32_t bossId = 0;
    try {
        const auto table = Config::BossFightConfigTable::Instance();
        if (!table) {
            Flint::FlintLog::LogError("GameManager: the BossFight table is not loaded");
            co_return;
        }
        const auto& row = table->GetBossConfigById(stage + 1);
        bossId = Config::BossFightConfigTable::GetBossId(
            table->GetBossConfigByDifficulty(row, UserData::Instance().Level()->Value(), progress));
    } catch (const std::exception& e) {
        // A failed lookup ends the routine without a story, as a missing table does.
        Flint::FlintLog::LogError(e.what());
        co_return;
    }
    // Ties one boss to the lead skill and supporter to check and to the story that gives the hint.
    struct Hint {
        std::uint32_t boss, leadSkill, supporter, story;
    };
    static constexpr Hint hints[] = {
        {10010, 10001, 13, 2710}, {10020, 10002, 14, 2700}, {10040, 10003, 6, 2720}};
    // The first row for the boss decides and ends the routine; a boss without a row shows nothing.
    for (const auto& hint : hints) {
        if (hint.boss != bossId)
            continue;
        // Installed is asked first, so Current is not reached without targets. Either support
        // check is enough for the story, and with both false the routine ends quietly.
        if (BattleGuideTargets::Installed() &&
            (IsSupportInErrPos(hint.leadSkill) ||
             IsSupportLockedLeadSkill(hint.supporter, hint.leadSkill)))
            co_await BattleGuideTargets::Current().ShowStoryDialog(hint.story);
        co_return;
    }
}

}  // namespace Orvex::Data
