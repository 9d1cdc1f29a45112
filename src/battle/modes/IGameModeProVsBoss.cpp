/*
 * Stages a fight against a single boss, from filling its pool to ending the battle when the
 * controlled hero falls. postProc stops the camera from following and puts it on the arena, where
 * it stays until BeforeRunProc has announced the boss, shown its health and played the camera's
 * animation; the heroes and then the boss are released after that. The recommended point is looked
 * up from the battle flow's progress code, and a subscription kept in _sub checks the suppression
 * against it until Dispose or destruction.
 */
#include "battle/modes/IGameModeProVsBoss.h"

#include <exception>
#include <string>
#include <vector>

#include "Configs/BossFightConfig.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/camera/PlayerCamera.h"
#include "battle/flow/GameManager.h"
#include "battle/maps/IMapManager.h"
#include "battle/modes/IMonsterUlmarch.h"
#include "battle/modes/ModeCommon.h"
#include "battle/modes/IMonsterVSBoss.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "data/modes/BossFightConfigTable.h"
#include "framework/FlintLog.h"
#include "framework/PoolRes.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {
namespace {

// The arena view of the boss-fight map while the boss is shown.
const platform::Vector3 kCameraPosition{37.4f, 5.4f, 6.3f};
const platform::Vector3 kCameraAngles{39.98f, -106.75f, 0.008f};

GameManager* Game() {
    return GameManager::Instance();
}

// Null when there is no battle, no live camera, or a live camera of another type, so each caller
// tests the result before posing or animating it.
PlayerCamera* Camera() {
    auto* game = Game();
    return game != nullptr ? dynamic_cast<PlayerCamera*>(game->LiveCamera()) : nullptr;
}

// Goes through the camera interface instead of Camera(), so it works for a live camera of any
// type. Both switches change together: with one left on, the camera could still drift from a fixed
// view.
void Follow(bool follow) {
    auto* game = Game();
    IPlayerCamera* camera = game != nullptr ? game->LiveCamera() : nullptr;
    if (camera == nullptr)
        return;
    camera->SetIsEnablePlayCamera(follow);
    camera->SetFollowY(follow);
}

}  // namespace

IGameModeProVsBoss::IGameModeProVsBoss()
    : _sub(std::make_unique<platform::rx::CompositeDisposable>()) {}

IGameModeProVsBoss::~IGameModeProVsBoss() {
    _sub->Dispose();
}

platform::Routine IGameModeProVsBoss::preLoad(Progress onProgress) {
    std::vector<Flint::PoolRes> boss;
    boss.emplace_back(IMonsterVSBoss::BossResource(), 3, IMonsterUlmarch::SPAWN_NUM);
    co_await ModeCommon::LoadPools(std::move(boss), std::move(onProgress));
}

platform::Routine IGameModeProVsBoss::postProc(Progress onProgress, int currentFloor) {
    ModeCommon::SpawnStartRoomAndHero(currentFloor);
    co_await platform::NextFrame{};
    // Following goes off before the pose is set, so that it can't pull the camera back to the
    // hero.
    Follow(false);
    if (auto* camera = Camera()) {
        camera->GetTransform()->SetLocalPosition(kCameraPosition);
        camera->GetTransform()->SetLocalEulerAngles(kCameraAngles);
    }
    if (onProgress)
        onProgress(1);
}

platform::Routine IGameModeProVsBoss::lastProc(Progress) {
    co_await platform::WaitForSeconds{1.0f};
    if (ModeCommon::SmartOnHookStored()) {
        if (auto* game = Game())
            game->OnSmartHookChange(true);
    }
    InitLevelSuppress();
}

// The progress code carries both the boss id and the difficulty; the player's level is the third
// key that picks the row. Returns 0 when the table or the battle is absent.
std::uint32_t IGameModeProVsBoss::GetBattleCommendPoint() {
    const auto table = Config::BossFightConfigTable::Instance();
    auto* game = Game();
    if (table == nullptr || game == nullptr)
        return 0;
    const std::uint32_t progress = game->BossFightProgress;
    const auto& boss =
        table->GetBossConfigById(Config::BossFightConfigTable::BossIdOfCode(progress));
    return table
        ->GetBossConfigByDifficulty(
            boss, UserData::Instance().Level()->Value(),
            static_cast<std::int32_t>(Config::BossFightConfigTable::DifficultyOfCode(progress)))
        .battlepoint();
}

void IGameModeProVsBoss::InitLevelSuppress() {
    auto* game = Game();
    if (game == nullptr)
        return;
    game->InitLevelSupress();
    UserData::Instance()
        .CombatPoint()
        ->Subscribe([](std::uint32_t point) {
            // The manager is looked up at each change, and nothing is captured, so the callback
            // holds no pointer that could outlive its object.
            auto* manager = GameManager::Instance();
            if (manager == nullptr)
                return;
            try {
                // A failed table lookup is logged here and doesn't spread into the code that
                // changed the combat point.
                manager->CheckLevelSuppress(point, GetBattleCommendPoint());
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(std::string("InitLevelSuppress: ") + e.what());
            }
        })
        .AddTo(*_sub);
}

// The entrance is timed: the appearance is announced after 0.5 s and the health bar follows 3.5 s
// later, 4 s into the phase. Nobody is set running before the camera's animation ends.
platform::Routine IGameModeProVsBoss::BeforeRunProc(Progress) {
    co_await platform::WaitForSeconds{0.5f};
    auto& broker = platform::rx::MessageBroker::Default();
    auto* game = Game();
    auto* monsters = MonsterManager::Instance();
    broker.Publish(MessageParamBossAppear{game != nullptr ? game->ControllPlayer() : nullptr,
                                          monsters != nullptr ? monsters->Boss() : nullptr});
    co_await platform::WaitForSeconds{3.5f};
    broker.Publish(MessageParamBossHp{monsters != nullptr ? monsters->Boss() : nullptr});
    if (auto* camera = Camera())
        co_await camera->PlayAnimBeforeBattle();
    // Looked up again because the animation spans frames, in which the battle may have gone away.
    game = Game();
    if (game != nullptr)
        game->AllPlayerRun();
    Follow(true);
    monsters = MonsterManager::Instance();
    if (Monster* boss = monsters != nullptr ? monsters->Boss() : nullptr)
        boss->AwakeMonster();
}

void IGameModeProVsBoss::onPlayerDie(Player& player) {
    auto* game = Game();
    // The death of any other player object doesn't end the fight.
    if (game == nullptr || !game->IsControllPlayer(&player))
        return;
    if (auto* attack = player.GetComponent<PersonAttack>())
        attack->StopAllEnemy();
    Flint::FlintLog::Log("挑战失败");
    auto* monsters = MonsterManager::Instance();
    if (Monster* boss = monsters != nullptr ? monsters->Boss() : nullptr) {
        if (boss->person() != nullptr)
            boss->person()->HitLessATime(2);
    }
    game->StartCoroutine(game->OnBossFightFinish(false));
}

void IGameModeProVsBoss::Dispose() {
    // Clear ends the subscriptions but leaves the container usable, so InitLevelSuppress can add
    // to it again; the destructor's Dispose is final.
    _sub->Clear();
}

}  // namespace Orvex::Data
