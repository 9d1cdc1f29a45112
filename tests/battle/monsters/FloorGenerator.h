// A test generator of the main floors, placing what a floor's stage row describes as the main
// mode's generator would: per generation MonsterNum monsters at the spawn point's places (shuffled
// with the battle stream), the first of them (a drawn MonsterGroup count) melee from the melee pool
// with move rule near, the rest from the ranged pool with one drawn ranged rule; the floor's boss
// at a random place. It names them "<group>-<i>" and counts what it placed.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle/actors/BattleServices.h"
#include "battle/maps/Room.h"
#include "battle/modes/IMonsterManager.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/StageTable.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {

class FloorGenerator final : public IMonsterManager {
public:
    bool GenerateMonster(Room* room, platform::Transform* spawnTrans, int currentFloor) override {
        if (spawnTrans == nullptr)
            return false;
        const auto& stage = Stage(currentFloor);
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
                  i < melee ? Monster::MoveRule::near : static_cast<Monster::MoveRule>(ranged),
                  Monster::MonsterType::normal, stage);
        }
        MonsterManager::Instance()->GeneratePostProc(room, spawnTrans);
        ++group;
        ++generations;
        return true;
    }

    bool GenerateBoss(Room* room, platform::Transform* spawnTrans, int currentFloor) override {
        if (spawnTrans == nullptr || spawnTrans->ChildCount() == 0)
            return false;
        const auto& stage = Stage(currentFloor);
        const auto children = spawnTrans->Children();
        auto* place =
            Flint::FlintExtensions::PickRandom(children, BattleServices::GameRandomStream());
        auto* boss = Place(Row(stage.boss().bossid()), *place, 0, Monster::MoveRule::near,
                           Monster::MonsterType::boss, stage);
        MonsterManager::Instance()->GeneratePostProc(room, spawnTrans);
        ++group;
        MonsterManager::Instance()->SetBoss(boss);
        return boss != nullptr;
    }

    void KillMonster(Monster& monster) override { killed.push_back(&monster); }
    void Start() override { group = 0; }
    void Destroy() override { group = 0; }

    int group = 0;
    int generations = 0;
    std::vector<Monster*> killed;

private:
    using Level = Config::OneStage::OneLevelStage;

    static const Level& Stage(int floor) {
        return Config::StageTable::GetStageConfigByLevel(
            Config::StageTable::Instance()->GetStageByFloor(floor), 1);
    }
    static const Config::OneMonsterProperty& Row(std::uint32_t id) {
        return Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(id);
    }
    template <class List>
    static int Draw(const List& list, platform::SystemRandom& random) {
        const auto i = static_cast<int>(list.size() * random.NextDouble());
        return list.Get(i);
    }

    Monster* Place(const Config::OneMonsterProperty& row, platform::Transform& place, int i,
                   Monster::MoveRule rule, Monster::MonsterType type, const Level& stage) {
        auto* manager = MonsterManager::Instance();
        auto* monster = manager->TakeMonster(row);
        if (monster == nullptr)
            return nullptr;
        monster->GetTransform()->SetPosition(place.Position() + platform::Vector3{0, 0.1f, 0});
        monster->GetGameObject()->SetName(std::to_string(group) + "-" + std::to_string(i));
        monster->SetGroupId(group);
        monster->type = type;
        monster->moveRule = rule;
        const std::vector<std::uint32_t> extra(stage.monsters().monsterextraskill().begin(),
                                               stage.monsters().monsterextraskill().end());
        if (!manager->MonsterInitData(*monster, row, &extra, stage.levelrequirement(),
                                      stage.rankrequirement(), nullptr, stage.ratio().hp(),
                                      stage.ratio().attack(), stage.ratio().skillpower()))
            return nullptr;
        return monster;
    }
};

}  // namespace Orvex::Data::Test
