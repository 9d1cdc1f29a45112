// The controlled hero's death, its respawn in a start room of the map, the hero's replacement by a
// fresh one and its appearance effect.
#include <stdexcept>

#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/flow/BattleFieldTargets.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleEffectTargets.h"
#include "battle/flow/BattleHubTargets.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/maps/IMapManager.h"
#include "battle/maps/Room.h"
#include "battle/modes/IGameModePro.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/StageTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {
namespace {

// Brings a fallen hero back into play. A death frees the camera and is passed to the game mode;
// the respawn coroutine then blurs the view, clears the monsters, moves the hero to a start room
// and fills that room anew once the view is clear. In the main mode it may first await
// ReplacePlayer, which swaps the hero for one built from the user's own data. Since heroes can
// vanish during the waits, the coroutine holds its hero weakly and looks again after them.
constexpr float kBlurTime = 1.0f;

// A missing player is logged as a dash, so the event keeps its field.
std::string NameOf(const Player* player) {
    return player != nullptr ? player->GetGameObject()->Name() : std::string("-");
}

// Without a room or a spawn point the player stays where it is.
void PlaceAt(Player& player, Room* room) {
    if (room == nullptr || room->SpawnPosPlayer() == nullptr)
        return;
    player.GetTransform()->SetPosition(room->SpawnPosPlayer()->Position());
}

}  // namespace

// The mode hears of any player's death, but only the controlled hero's death takes the target from
// the camera.
void GameManager::OnPlayerDie(Player& player) {
    if (&player == ControllPlayer_) {
        if (auto* camera = LiveCamera())
            camera->TweenTarget(nullptr);
    }
    BattleEventLog::Add("herodeath", {NameOf(&player)});
    if (_iGameModeProcess != nullptr)
        _iGameModeProcess->onPlayerDie(player);
}

void GameManager::ReSpawn(Player* player) {
    StartCoroutine(ReSpawnCor(player));
}

platform::Routine GameManager::ReSpawnCor(Player* player) {
    // A raw pointer could dangle after the waits below; the weak one turns null when the hero is
    // destroyed.
    platform::WeakRef<Player> hero = player;
    _isRespawning = true;
    BattleEventLog::Add("respawning", {NameOf(player)});
    BattleHudTargets::Current().HidePlayerHp(true);
    BattleHudTargets::Current().DisableBossRage();
    co_await platform::WaitForSeconds{1};
    // The blur is on the camera of the moment: one dropped meanwhile is skipped.
    const auto blur = [this](bool close) {
        auto* camera = LiveCamera();
        auto* world = camera != nullptr ? camera->WorldCamera() : nullptr;
        if (world == nullptr)
            return;
        auto& effects = BattleEffectTargets::Current();
        if (close)
            effects.ClearToFuzzy(*world, kBlurTime);
        else
            effects.FuzzyToClear(*world, kBlurTime);
    };
    blur(true);
    // As long as the transition itself, so monsters vanish and the hero jumps only when the view
    // is fully blurred.
    co_await platform::WaitForSeconds{kBlurTime};
    // The hero disappeared in the meantime: the blur is taken back and nothing is respawned.
    if (hero.Get() == nullptr) {
        blur(false);
        co_await platform::WaitForSeconds{kBlurTime};
        co_return;
    }
    auto* monsters = MonsterManager::Instance();
    auto& maps = BattleServices::MapManager();
    if (monsters != nullptr)
        monsters->KillAllMonster();
    // Kept for the second PlaceAt below, so that a replacement hero stands in the same room.
    Room* startRoom = maps.PickStartRoom();
    PlaceAt(*hero.Get(), startRoom);
    hero.Get()->ReSpawn();
    BattleEventLog::Add("respawn", {NameOf(hero.Get()), startRoom ? startRoom->Name() : "-"});
    if (_currentMode() == GameMode::Ulmarch) {
        // A missing stage or map style is only logged; the respawn goes on without the change of
        // environment.
        try {
            const auto& stage = Config::StageTable::Instance()->GetStageByFloor(_currentFloor);
            const auto* style = &Config::MapStyleConfigTable::Published()->GetScene(stage.map());
            StartCoroutine(BattleFieldTargets::Current().LerpToNewEnvironment(style));
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what());
        }
        const auto& record = ControllPlayer_ != nullptr ? ControllPlayer_->InitData : nullptr;
        // The hero on the field was built from another user's record, so the user's own hero takes
        // its place.
        if (record != nullptr && record->ID()->Value() != UserData::Instance().ID()->Value()) {
            co_await ReplacePlayer(UserData::SharedInstance(), "Player");
            // The old hero was destroyed by the call above, and without this the check after the
            // blur would find null and stop. ReplacePlayer places the new one in the monsters'
            // current room, so it is moved to the start room next.
            hero = ControllPlayer_;
            if (hero.Get() != nullptr)
                PlaceAt(*hero.Get(), startRoom);
        }
    }
    co_await platform::WaitForSeconds{0.5f};
    blur(false);
    co_await platform::WaitForSeconds{kBlurTime};
    // There is no further wait after this check, so the plain pointer can be used to the end.
    Player* alive = hero.Get();
    if (alive == nullptr)
        co_return;
    // Read once, so the log entry matches what was decided about the sound.
    const bool sound = !isRunBackGround();
    if (sound) {
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlaySound(Flint::AudioManager::SoundType::evolution);
    }
    BattleHudTargets::Current().HidePlayerHp(false);
    const bool mainMode = _currentMode() == GameMode::Ulmarch;
    if (mainMode)
        BattleHubTargets::Current().ShowMainMenuButton(
            Config::SystemUnlockConfigTable::IsSystemUnlocked(
                UserData::Instance().SystemUnlock()->Value(), Config::SystemUnlockType::MainMenu));
    alive->RestartWhenSpawned();
    if (monsters != nullptr) {
        // The reset goes first; after the generation it would hit the new monsters instead of the
        // old state.
        monsters->ResetAll();
        monsters->GenerateMonsterForStartRoom(maps.StartRoom(), _currentFloor);
    }
    BattleHudTargets::Current().ResetState();
    if (mainMode)
        BattleHubTargets::Current().ShowUlmarchButtons(true);
    // Lowered only after hero, monsters and HUD are all set up again.
    _isRespawning = false;
    BattleEventLog::Add("revive", {NameOf(alive)}, {sound ? 1.0 : 0.0});
}

// Data and name are taken by value because the routine suspends and the caller's copies might not
// last.
platform::Routine GameManager::ReplacePlayer(std::shared_ptr<UserData> data,
                                             std::string playerName) {
    if (ControllPlayer_ != nullptr) {
        if (auto* person = ControllPlayer_->person())
            person->RemoveAllStatus();
        ControllPlayer_->SafeDestroy();
        // Cleared before the wait, so code that runs during those 0.2 seconds sees no hero rather
        // than a destroyed one.
        SetControllPlayer(nullptr);
        co_await platform::WaitForSeconds{0.2f};
    }
    // Stays at the default position if there is no current room or it has no spawn point.
    platform::Vector3 at{};
    if (auto* monsters = MonsterManager::Instance()) {
        Room* room = monsters->currentRoom.Get();
        if (room != nullptr && room->SpawnPosPlayer() != nullptr)
            at = room->SpawnPosPlayer()->Position();
    }
    auto* hero = TakeHero(at, platform::Quaternion::Identity(), playerName, std::move(data));
    // Set before Init, so the value is already in place when Init runs.
    hero->IsUseSupport = true;
    hero->Init();
    hero->StartRun();
    if (auto* person = hero->person())
        person->SetPhysicalLayer("OnlyGround");
    // Made the controlled hero only after Init and StartRun, so others do not meet it half set up;
    // the camera and the HUD follow.
    SetControllPlayer(hero);
    if (auto* camera = LiveCamera())
        camera->ChangeTarget(hero->GetTransform());
    BattleHudTargets::Current().InitHero(*hero);
    BattleEventLog::Add("replace", {playerName});
}

// The hero is looked up after the wait, so one replaced in that half second gets the effect and a
// missing one is skipped.
platform::Routine GameManager::SpawnEffect() {
    co_await platform::WaitForSeconds{0.5f};
    if (ControllPlayer_ != nullptr)
        BattleServices::PlayEffectAtParent("Client/Characters/PlayerAppear",
                                           ControllPlayer_->GetTransform(), 2, {0, 0, 0}, 1);
}

}  // namespace Orvex::Data
