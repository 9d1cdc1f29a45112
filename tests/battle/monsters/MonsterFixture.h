// The fixture of the monster tests: the hero fixture (recording flow and statistics, sample hero)
// with the local server's monster tables, the sample monster templates, the map assets as the map
// loader, the effect manager with its
// hidden pool, a monster
// manager, and helpers that load a sample map, make the controlled hero and spawn monsters of the
// tables as a generator does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Configs/MonsterProperty.pb.h"
#include "battle/actors/PersonAttack.h"
#include "battle/team/AutoMoveHero.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MapAsset.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/Physics.h"
#include "platform/engine/RVOController.h"
#include "platform/engine/Time.h"
#include "battle/effects/EffectManager.h"
#include "battle/maps/Map.h"
#include "battle/maps/MapManager.h"
#include "battle/maps/MapScenes.h"
#include "battle/maps/Room.h"
#include "battle/modes/IMonsterManager.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/monsters/SampleMonsters.h"
#include "battle/team/HeroFixture.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/idle/MonsterTable.h"
#include "data/modes/StageTable.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {

// A generator that records what it is asked and answers as told; with `spawn` set it places one
// monster of that row at each child of the spawn point it is given.
class RecordingGenerator final : public IMonsterManager {
public:
    struct Call {
        Room* room;
        platform::Transform* point;
        int floor;
    };
    bool GenerateMonster(Room* room, platform::Transform* spawnTrans, int currentFloor) override {
        calls.push_back({room, spawnTrans, currentFloor});
        if (!answer || !spawn)
            return answer;
        for (auto* place : spawnTrans->Children()) {
            if (auto* monster = spawn(*place))
                (void)monster;
        }
        MonsterManager::Instance()->GeneratePostProc(room, spawnTrans);
        return true;
    }
    bool GenerateBoss(Room* room, platform::Transform* spawnTrans, int currentFloor) override {
        bossCalls.push_back({room, spawnTrans, currentFloor});
        return answer;
    }
    void KillMonster(Monster& monster) override { killed.push_back(&monster); }
    void Start() override { ++starts; }
    void Destroy() override { ++destroys; }

    bool answer = true;
    std::function<Monster*(platform::Transform& place)> spawn;
    std::vector<Call> calls, bossCalls;
    std::vector<Monster*> killed;
    int starts = 0, destroys = 0;
};

class MonsterFixture : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        tables.LoadSample<Config::MonsterPropertyTable>();
        tables.LoadSample<Config::BuffsPropertyTable>();
        tables.LoadSample<Config::MonsterTable>();
        tables.LoadSample<Config::StageTable>();
        SampleMonsters::Register();
        MapScenes::Register();
        maps = platform::GameObject::Create("MapManager")->AddComponent<MapManager>();
        BattleServices::InstallMapManager(maps);
        EffectManager::RegisterSampleTemplates();
        effects = EffectManager::AddTo(*platform::GameObject::Create("GameManager"));
        manager = platform::GameObject::Create("MonsterManager")->AddComponent<MonsterManager>();
        manager->SetIMonster(&generator);
        Step();  // the manager starts listening for doors
    }
    void TearDown() override {
        platform::Navigation::RemoveAllGraphs();
        HeroFixture::TearDown();
    }

    // The sample floor, fresh, for a fight on `seed`: the battle's streams, the map and its
    // navigation.
    static void SampleFloor(std::int32_t seed) {
        BattleServices::BeginBattle(seed);
        platform::Navigation::RemoveAllGraphs();
        const auto map = platform::MapAsset::Load("Maps/BattleFloor");
        map->Instantiate();
        platform::Navigation::AddGraph(map->Name(), map->navmesh());
        platform::Physics::SyncTransforms();
    }

    // Runs a routine to its end on the test's runner.
    void Run(platform::Routine routine, int frames = 30) {
        auto handle = gameManager.StartCoroutine(std::move(routine));
        for (int i = 0; i < frames && handle.IsRunning(); ++i)
            Step();
        ASSERT_FALSE(handle.IsRunning());
    }

    void LoadMap(const std::string& scene) { Run(maps->GenerateAsync({}, scene, {})); }

    // The sample monster rows with `patch` (rows by id, merged into the sample ones, or new).
    void PatchMonsters(const std::string& patch) {
        PatchRows<Config::MonsterPropertyTable>(patch, "101");
    }
    // The sample rows of table T with `patch` (rows by key merged into the sample ones; a new key
    // starts from the row of `baseKey`).
    template <class T>
    void PatchRows(const std::string& patch, const std::string& baseKey) {
        auto rows = nlohmann::json::parse(
            platform::Files::ReadAllText(TestSupport::TableRows::SampleFile(T::TableName())));
        const auto changes = nlohmann::json::parse(patch);
        for (const auto& [key, row] : changes.items()) {
            auto& target = rows["Contents"][key];
            target = target.is_null() ? rows["Contents"][baseKey] : target;
            target.merge_patch(row);
        }
        tables.Load<T>(rows.dump());
    }

    // Whether a monster went back to the pool with nothing of its battle left on it.
    static bool BackInPool(Monster& monster) {
        auto* object = monster.GetGameObject();
        auto* person = monster.person();
        const int hidden = platform::LayerMask::NameToLayer("Invisiable");
        bool layers = true;
        for (auto* part : object->GetComponentsInChildren<platform::Transform>(true))
            layers = layers && part->GetGameObject()->Layer() == hidden;
        auto* agent = object->GetComponent<platform::RVOController>();
        return !object->ActiveSelf() && layers && object->GetComponent<PersonAttack>() == nullptr &&
               object->GetComponent<AutoMoveHero>() == nullptr && person->isDie() &&
               person->OnNormalHurtResult.Empty() && person->OnSkillHurtResult.Empty() &&
               person->OnHitEnemySkill.Empty() && !person->ReactiveHp.HasObservers() &&
               agent->radius == 0.5f && agent->height == 1.6f;
    }

    // Errors that mention `text`.
    int ErrorsWith(const std::string& text) const {
        int n = 0;
        for (const auto& e : errors)
            n += e.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    Room* RoomNamed(const std::string& name) {
        for (auto* room : maps->CurrentMap()->AllRooms()) {
            if (room->Name() == name)
                return room;
        }
        return nullptr;
    }

    // The controlled hero (the model of the hero tests, made strong) at `at`.
    Player* ControlledHero(const platform::Vector3& at, float hp = 1e6f, float attack = 10) {
        auto model = Model();
        *model->AllBuff() = {{105, hp}, {100, attack}, {102, 1}, {103, 1}};
        auto* hero = Hero(model, at);
        flow.controlled = hero;
        heroEntry.person = hero->person();
        roster.AllPlayers = {&heroEntry};
        roster.ControllPlayer = &heroEntry;
        return hero;
    }

    static const Config::OneMonsterProperty& Row(std::uint32_t id) {
        return Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(id);
    }

    // A monster of row `id` out of the hidden pool at `at`, prepared at level and rank 1;
    // `prepare` sees it before it is prepared.
    Monster* Spawn(std::uint32_t id, const platform::Vector3& at,
                   Monster::MoveRule rule = Monster::MoveRule::near, int group = 0,
                   Monster::MonsterType type = Monster::MonsterType::normal,
                   const std::function<void(Monster&)>& prepare = {}) {
        auto* monster = manager->TakeMonster(Row(id));
        if (monster == nullptr)
            return nullptr;
        if (prepare)
            prepare(*monster);
        monster->GetTransform()->SetPosition(at);
        monster->SetGroupId(group);
        monster->type = type;
        monster->moveRule = rule;
        if (!manager->MonsterInitData(*monster, Row(id), nullptr, 1, 1, nullptr, 1, 1, 1))
            return nullptr;
        return monster;
    }

    MapManager* maps = nullptr;
    EffectManager* effects = nullptr;
    RecordingGenerator generator;
    MonsterManager* manager = nullptr;
    RosterPlayer heroEntry;
};

}  // namespace Orvex::Data::Test
