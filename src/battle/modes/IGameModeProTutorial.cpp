#include "battle/modes/IGameModeProTutorial.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "Configs/BossFightConfig.pb.h"
#include "Configs/MonsterProperty.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/HitlessWhenHpLow.h"
#include "battle/actors/Person.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleDriverTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/maps/IEffectManager.h"
#include "battle/maps/IMapManager.h"
#include "battle/maps/Room.h"
#include "battle/modes/IMonsterUlmarch.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/BossFightConfigTable.h"
#include "framework/FlintLog.h"
#include "framework/OXPoolManager.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {
namespace {

using Config::BossFightConfigTable;

constexpr const char* kMonsterDir = "Client/Monsters/";
constexpr const char* kSkillEffect1 = "Client/Characters/skilleffect_3000_1";
constexpr const char* kSkillEffect2 = "Client/Characters/skilleffect_3000_2";
// Parking place for the second tutorial's hero and supporters until something moves them into the
// scene.
const platform::Vector3 kAway{10000, 0, 0};
constexpr std::int32_t kPoolMin = 3;

GameManager* Game() {
    return GameManager::Instance();
}

// The hero's current level picks the row and the difficulty is fixed at 0. Both users call it
// inside a try block, so a lookup that throws is logged there.
const BossFightConfigTable::Difficulty& BossOf(std::uint32_t config) {
    const auto table = BossFightConfigTable::Instance();
    return table->GetBossConfigByDifficulty(table->GetBossConfigById(config),
                                            UserData::Instance().Level()->Value(), 0);
}

const Config::OneMonsterProperty& Row(std::uint32_t id) {
    return Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(id);
}

// Fills the effect pool first and the boss pool after it. The progress callback goes to the boss
// pool alone, so an empty boss list ends the routine without a call to it; the second tutorial
// gets there when both spawner configurations are 0.
platform::Routine LoadPools(std::vector<Flint::PoolRes> effects, std::vector<Flint::PoolRes> bosses,
                            IGameModePro::Progress onProgress) {
    if (auto* pools = Flint::OXPoolManager::Instance())
        co_await pools->CreatePool(Flint::OXPoolManager::EFFECT_POOL, std::move(effects));
    if (bosses.empty())
        co_return;
    co_await BattleServices::EffectManager().CreateInvisiablePool(std::move(bosses),
                                                                  std::move(onProgress));
}

// The stand-in's end of the first tutorial: once the hero fights a boss at or below its guard
// (which then takes no more hits).
platform::Routine WatchGuard(platform::WeakRef<Person> boss) {
    // Polls once a frame and looks up the manager, boss and hero again after each wait, since any
    // of them may be gone by then. A missing or dead boss ends the watch without reporting a
    // result.
    for (;;) {
        co_await platform::NextFrame{};
        auto* game = Game();
        Person* target = boss.Get();
        if (game == nullptr || target == nullptr || target->isDie())
            co_return;
        const Player* hero = game->ControllPlayer();
        // Both conditions must hold in the same frame: a boss at 200000 HP passes and one at
        // 200001 does not, and a hero who is not attacking keeps the watch going.
        if (hero == nullptr || hero->person() == nullptr ||
            hero->person()->state() != Person::PersonState::Attacking ||
            target->ReactiveHp.Value() > IGameModeProTutorial::kBossGuardHp)
            continue;
        BattleEventLog::Add("tutorial", {"guard"});
        BattleDriverTargets::Current().ModeFinished(GameMode::Tutorial, true);
        co_return;
    }
}

}  // namespace

// One set for the whole program, built on first use and returned by reference, so assigning to a
// member installs that callback.
TutorialSceneSeams& TutorialSceneSeams::Current() {
    static TutorialSceneSeams seams;
    return seams;
}

// Empties the callbacks in place, so references taken earlier see the cleared set too. The modes
// here treat an empty callback as a map without a scene.
void TutorialSceneSeams::Reset() {
    Current() = {};
}

void IGameModeProTutorial::RegisterResources() {
    for (const char* res : {kSkillEffect1, kSkillEffect2}) {
        // An existing registration is kept; otherwise the name gets a template to which nothing is
        // added, so that preLoad's pool entries have something to load.
        if (!platform::Resources::IsRegistered(res))
            platform::Resources::RegisterPrefab(res, [](platform::GameObject&) {});
    }
}

std::vector<Flint::PoolRes> IGameModeProTutorial::BossPool(
    const std::vector<std::uint32_t>& configs) {
    std::vector<Flint::PoolRes> pool;
    for (std::uint32_t config : configs) {
        if (config == 0)
            continue;
        // The try block sits inside the loop, so a configuration whose lookup throws is logged and
        // left out while the rest still get their entries.
        try {
            const std::string res = kMonsterDir + Row(BossOf(config).bossid()).animation();
            // Compares resource names, not ids: if configurations 1000 and 1001 lead to the same
            // animation, the second adds nothing.
            const bool known =
                std::any_of(pool.begin(), pool.end(),
                            [&res](const Flint::PoolRes& e) { return e.resName == res; });
            if (!known)
                pool.emplace_back(res, kPoolMin, IMonsterUlmarch::SPAWN_NUM);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("tutorial pool: ") + e.what());
        }
    }
    return pool;
}

platform::Routine IGameModeProTutorial::preLoad(Progress onProgress) {
    // The scene's script runs the story; a map without one is ended by the stand-in.
    if (const auto& build = TutorialSceneSeams::Current().BuildScene)
        build("TeachMap");
    auto effects = GameManager::GetPreLoadRes();
    effects.emplace_back(kSkillEffect1, 1, 3);
    effects.emplace_back(kSkillEffect2, 6, 7);
    std::vector<std::uint32_t> configs;
    // Both ids are fixed, so this pool does not depend on what the scene answered.
    configs.push_back(BOSS_FIGHT_ID);
    configs.push_back(SMALL_MONSTER_ID);
    auto bosses = BossPool(configs);
    co_await LoadPools(std::move(effects), std::move(bosses), std::move(onProgress));
}

platform::Routine IGameModeProTutorial2::preLoad(Progress onProgress) {
    const TutorialSceneSeams& seams = TutorialSceneSeams::Current();
    // BuildScene has to run before SpawnerConfigs is asked, because the spawners belong to the
    // built scene. If it is missing or returns false, both configurations stay 0 and the boss pool
    // ends up empty.
    const bool scripted = seams.BuildScene && seams.BuildScene("TeachPart");
    std::array<std::uint32_t, 2> configs{};
    if (scripted && seams.SpawnerConfigs)
        configs = seams.SpawnerConfigs();
    std::vector<std::uint32_t> ids;
    ids.push_back(configs[0]);
    // Equal ports give one id, so {1001, 1001} becomes {1001}. A 0 may still go in here, as
    // BossPool drops it.
    if (configs[1] != configs[0])
        ids.push_back(configs[1]);
    auto bosses = BossPool(ids);
    co_await LoadPools(GameManager::GetPreLoadRes(), std::move(bosses), std::move(onProgress));
}

platform::Routine IGameModeProTutorial::postProc(Progress onProgress, int currentFloor) {
    if (auto* monsters = MonsterManager::Instance()) {
        monsters->Init();
        monsters->GenerateMonsterForStartRoom(BattleServices::MapManager().StartRoom(),
                                              currentFloor);
    }
    auto* game = Game();
    if (game != nullptr && game->ControllPlayer() != nullptr)
        game->ControllPlayer()->Init();
    co_await platform::NextFrame{};
    if (onProgress)
        onProgress(1);
}

platform::Routine IGameModeProTutorial2::postProc(Progress onProgress, int) {
    auto* game = Game();
    if (Player* hero = game != nullptr ? game->ControllPlayer() : nullptr) {
        hero->Init();
        // Init comes first so that the parking place is the last position written here.
        hero->GetTransform()->SetPosition(kAway);
        for (const auto& slot : hero->Supports()) {
            // Supporter slots are weak and may be empty. A live supporter is switched off and
            // loses its collider as well as being moved, while the hero stays enabled.
            PlayerSupport* support = slot.Get();
            if (support == nullptr)
                continue;
            support->GetTransform()->SetPosition(kAway);
            support->SetEnabled(false);
            if (auto* person = support->GetComponent<Person>()) {
                if (auto* collider = person->characterController())
                    collider->SetEnabled(false);
            }
        }
    }
    co_await platform::NextFrame{};
    if (onProgress)
        onProgress(1);
}

platform::Routine IGameModeProTutorial::lastProc(Progress) {
    co_await platform::WaitForSeconds{1.0f};
    // The boss is read after the one-second wait, so the message carries whichever boss is set by
    // then, or null without a manager. The second tutorial inherits this step.
    auto* monsters = MonsterManager::Instance();
    platform::rx::MessageBroker::Default().Publish(
        MessageParamBossHp{monsters != nullptr ? monsters->Boss() : nullptr, false});
    BattleHudTargets::Current().ShowExpAndGoldLabel(false);
}

platform::Routine IGameModeProTutorial::BeforeRunProc(Progress) {
    co_await platform::NextFrame{};
    if (auto* game = Game())
        game->AllPlayerRun();
}

platform::Routine IGameModeProTutorial2::BeforeRunProc(Progress) {
    co_await platform::NextFrame{};
    // The scene's controller runs the waves and the end; without it the tutorial ends here.
    const auto& running = TutorialSceneSeams::Current().ScriptRunning;
    // A missing callback and one that answers false are treated alike. The hero is not told to run
    // here, unlike in the first tutorial.
    if (!running || !running()) {
        BattleEventLog::Add("tutorial", {"no-scene"});
        BattleDriverTargets::Current().ModeFinished(GameMode::Tutorial2, true);
    }
}

void IGameModeProTutorial::onPlayerDie(Player& player) {
    auto* game = Game();
    // The controlled hero's death is logged as an error and has no other effect here: no respawn
    // and no reported loss. Other players' deaths are ignored.
    if (game != nullptr && game->IsControllPlayer(&player))
        Flint::FlintLog::LogError("玩家不可能死");
}

// ---- The generators ----

Monster* IMonsterTutorial::SceneBoss(platform::Transform*, const std::string&) {
    if (const auto& scene = TutorialSceneSeams::Current().BossDragon)
        return scene();
    return nullptr;
}

Monster* IMonsterTutorial2::SceneBoss(platform::Transform*, const std::string&) {
    if (const auto& scene = TutorialSceneSeams::Current().BossDragon2)
        return scene();
    return nullptr;
}

bool IMonsterTutorial::GenerateMonster(Room* room, platform::Transform* spawnTrans, int) {
    if (spawnTrans == nullptr) {
        Flint::FlintLog::LogError(platform::SafeFormat(
            "GenerateMonster fail at room:{0}", room != nullptr && room->GetGameObject() != nullptr
                                                    ? room->GetGameObject()->Name()
                                                    : std::string("null")));
        return false;
    }
    auto* monsters = MonsterManager::Instance();
    if (monsters == nullptr)
        return false;
    // Declared outside the try block because the rows are needed long after it; past the catch
    // both pointers are set.
    const BossFightConfigTable::Difficulty* boss = nullptr;
    const Config::OneMonsterProperty* row = nullptr;
    try {
        boss = &BossOf(IGameModeProTutorial::BOSS_FIGHT_ID);
        row = &Row(boss->bossid());
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("tutorial boss: ") + e.what());
        return false;
    }
    Monster* dragon = SceneBoss(spawnTrans, row->animation());
    const bool standIn = dragon == nullptr;
    if (standIn) {
        // No scene controller: the boss stands at the spawn point's first place.
        dragon = monsters->TakeMonster(*row);
        if (dragon == nullptr)
            return false;
        const auto children = spawnTrans->Children();
        // Without child places the spawn point itself is used. The boss is lifted by 0.1, so a
        // place at (2, 0, 5) gives (2, 0.1, 5). A scene boss keeps the position it has.
        const platform::Vector3 at =
            children.empty() ? spawnTrans->Position() : children.front()->Position();
        dragon->GetTransform()->SetPosition(at + platform::Vector3{0, 0.1f, 0});
    }
    // Rule and type are set before MonsterInitData so that they are in place while it runs. If it
    // fails, the monster is neither announced through SetBoss nor woken.
    dragon->moveRule = Monster::MoveRule::near;
    dragon->type = Monster::MonsterType::boss;
    dragon->GetGameObject()->SetName(row->name());
    const auto extra = BossFightConfigTable::GetBossExtraSkill(*boss);
    if (!monsters->MonsterInitData(*dragon, *row, &extra, boss->bosslv(), boss->bossrank(), nullptr,
                                   1, 1, 1))
        return false;
    monsters->GeneratePostProc(room, spawnTrans);
    // The boss is made known before it wakes; lastProc later reads it from the manager for the HP
    // bar.
    monsters->SetBoss(dragon);
    dragon->AwakeMonster();
    // WatchGuard compares against the same constant. With a guard set higher than the watch's
    // limit, the boss could stop losing HP before the watch ever passes.
    dragon->GetGameObject()->GetOrAddComponent<HitlessWhenHpLow>()->HitlessHp =
        IGameModeProTutorial::kBossGuardHp;
    // A scene boss gets no watch, because its script reports the end and a second report would
    // come from here.
    if (auto* game = Game(); standIn && game != nullptr)
        game->StartCoroutine(WatchGuard(dragon->person()));
    return true;
}

}  // namespace Orvex::Data
