#include "battle/modes/SampleUlmarchMode.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle/actors/BattleServices.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameModeRegistry.h"
#include "battle/maps/MapManager.h"
#include "battle/maps/Room.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/StageTable.h"
#include "framework/FlintExtensions.h"
#include "platform/base/SystemRandom.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {
namespace {

using Level = Config::OneStage::OneLevelStage;

const Level& StageAt(int floor) {
    return Config::StageTable::GetStageConfigByLevel(
        Config::StageTable::Instance()->GetStageByFloor(floor),
        UserData::Instance().Level()->Value());
}

const Config::OneMonsterProperty& Row(std::uint32_t id) {
    return Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(id);
}

template <class List>
int Draw(const List& list, platform::SystemRandom& random) {
    const auto i = static_cast<int>(list.size() * random.NextDouble());
    return list.Get(i);
}

}  // namespace

bool SampleUlmarchMonsters::GenerateMonster(Room* room, platform::Transform* spawnTrans,
                                            int currentFloor) {
    if (spawnTrans == nullptr)
        return false;
    const Level& stage = StageAt(currentFloor);
    const auto& pools = stage.monsters();
    auto& random = BattleServices::GameRandomStream();
    const int melee = Draw(pools.monstergroup(), random);
    const int ranged = Draw(pools.rangedmonsterai(), random);
    std::vector<std::pair<int, platform::Transform*>> places;
    for (auto* place : spawnTrans->Children())
        places.emplace_back(random.Next(), place);
    std::stable_sort(places.begin(), places.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const int n = std::min<int>(pools.monsternum(), static_cast<int>(places.size()));
    for (int i = 0; i < n; ++i) {
        const auto& pool = i < melee ? pools.meleemonsterpool() : pools.rangedmonsterpool();
        const auto id = static_cast<std::uint32_t>(Draw(pool, random));
        Place(Row(id), *places[static_cast<std::size_t>(i)].second, i,
              i < melee ? static_cast<int>(Monster::MoveRule::near) : ranged, false, stage);
    }
    MonsterManager::Instance()->GeneratePostProc(room, spawnTrans);
    ++group;
    ++generations;
    return true;
}

bool SampleUlmarchMonsters::GenerateBoss(Room* room, platform::Transform* spawnTrans,
                                         int currentFloor) {
    if (spawnTrans == nullptr || spawnTrans->ChildCount() == 0)
        return false;
    const Level& stage = StageAt(currentFloor);
    const auto children = spawnTrans->Children();
    auto* place = Flint::FlintExtensions::PickRandom(children, BattleServices::GameRandomStream());
    auto* boss = Place(Row(stage.boss().bossid()), *place, 0,
                       static_cast<int>(Monster::MoveRule::near), true, stage);
    MonsterManager::Instance()->GeneratePostProc(room, spawnTrans);
    ++group;
    MonsterManager::Instance()->SetBoss(boss);
    return boss != nullptr;
}

void SampleUlmarchMonsters::KillMonster(Monster&) {
    ++kills;
}

Monster* SampleUlmarchMonsters::Place(const Config::OneMonsterProperty& row,
                                      platform::Transform& place, int i, int moveRule, bool boss,
                                      const Level& stage) {
    auto* manager = MonsterManager::Instance();
    auto* monster = manager->TakeMonster(row);
    if (monster == nullptr)
        return nullptr;
    monster->GetTransform()->SetPosition(place.Position() + platform::Vector3{0, 0.1f, 0});
    monster->GetGameObject()->SetName(std::to_string(group) + "-" + std::to_string(i));
    monster->SetGroupId(group);
    monster->type = boss ? Monster::MonsterType::boss : Monster::MonsterType::normal;
    monster->moveRule = static_cast<Monster::MoveRule>(moveRule);
    const std::vector<std::uint32_t> extra(stage.monsters().monsterextraskill().begin(),
                                           stage.monsters().monsterextraskill().end());
    if (!manager->MonsterInitData(*monster, row, &extra, stage.levelrequirement(),
                                  stage.rankrequirement(), nullptr, stage.ratio().hp(),
                                  stage.ratio().attack(), stage.ratio().skillpower()))
        return nullptr;
    return monster;
}

platform::Routine SampleUlmarchMode::preLoad(Progress onProgress) {
    // The monsters come from the manager's pool as they are placed; nothing to load ahead here.
    if (onProgress)
        onProgress(1);
    co_return;
}

platform::Routine SampleUlmarchMode::postProc(Progress onProgress, int currentFloor) {
    auto* game = GameManager::Instance();
    if (game != nullptr && game->ControllPlayer() != nullptr)
        game->ControllPlayer()->Init();
    if (auto* monsters = MonsterManager::Instance()) {
        monsters->Init();
        monsters->GenerateMonsterForStartRoom(BattleServices::MapManager().StartRoom(),
                                              currentFloor > 0 ? currentFloor : 1);
    }
    if (onProgress)
        onProgress(1);
    co_return;
}

platform::Routine SampleUlmarchMode::lastProc(Progress onProgress) {
    if (onProgress)
        onProgress(1);
    co_return;
}

platform::Routine SampleUlmarchMode::BeforeRunProc(Progress) {
    co_await platform::WaitForSeconds{RUN_DELAY};
    if (auto* game = GameManager::Instance())
        game->AllPlayerRun();
}

void SampleUlmarchMode::onPlayerDie(Player& player) {
    if (auto* game = GameManager::Instance())
        game->ReSpawn(&player);
}

void SampleUlmarchMode::onMonsterDie(Monster& monster) {
    if (monster.type != Monster::MonsterType::boss)
        return;
    if (auto* game = GameManager::Instance())
        game->NextFloor(monster.GetTransform()->Position());
}

void SampleUlmarchMode::Register() {
    GameModeRegistry::Process<SampleUlmarchMode>("IGameModeProUlmarch");
    GameModeRegistry::Generator<SampleUlmarchMonsters>("IMonsterUlmarch");
}

}  // namespace Orvex::Data
