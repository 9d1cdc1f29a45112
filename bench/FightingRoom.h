// Benchmarks' battle with animated sample fighters: a fresh engine and battle of the room's services
// (RoomFrame.h) where fighters are added with their buffs, and fighting rooms of sample heroes and
// goblins on the sample battle floor (the usual one: 1 hero, 3 supporters and 30 goblins) fighting
// to the goblins' deaths, the room filling up again in waves.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "RoomFrame.h"
#include "CountedWarnings.h"
#include "SampleTables.h"
#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/actors/SampleFighters.h"
#include "data/hero/BuffData.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MapAsset.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/io/Paths.h"
#include "platform/rx/ReactiveProperty.h"
#include "support/CheckoutPaths.h"

namespace BenchSupport {

inline constexpr float Frame = 1.0f / 30;

// A fresh engine and battle, the roster and the services installed.
struct Battle {
    // First, so the set-up's and the tear-down's warnings are counted too.
    CountedWarnings warnings;

    explicit Battle(std::int32_t seed) {
        LoadSampleTables();
        BeginRoomBattle(roster, host, seed);
    }
    ~Battle() {
        platform::Engine::Instance().Reset();
        Orvex::Data::BattleServices::Reset();
    }
    Orvex::Data::Person* Add(platform::GameObject* object,
                             const std::vector<Orvex::Data::BuffData>& buffs, bool monster) {
        using namespace Orvex::Data;
        auto* attr = object->GetOrAddComponent<PersonAttribute>();
        attr->Init(&buffs, level, 0, 0, 0, !monster, 0, true);
        auto* person = object->GetOrAddComponent<Person>();
        person->Init(attr, {}, false, false, false, 1, Orvex::Config::ElementType::None);
        if (monster) {
            roster.CurrentMonsters.push_back({person, RosterMonster::MonsterType::normal});
        } else {
            players.push_back(std::make_unique<RosterPlayer>());
            players.back()->person = person;
            roster.AllPlayers.push_back(players.back().get());
        }
        return person;
    }

    platform::rx::ReactiveProperty<std::uint32_t> level{1};
    Orvex::Data::BattleRoster roster;
    platform::RoutineRunner host;
    std::vector<std::unique_ptr<Orvex::Data::RosterPlayer>> players;
};

// A goblin that fights to its death: it dies of a few hero hits.
inline const std::vector<Orvex::Data::BuffData> WaveMonsterBuffs{
    {105, 600}, {100, 20}, {102, 1}, {103, 1}, {117, 50}};

// The waves of a fighting room, each frame after the fighters': a fallen goblin lies two seconds
// (60 frames), then goes, and once half the room has gone it fills up again. Counts the goblins
// gone.
class RoomWaves final : public platform::Behaviour {
public:
    void Update() override {
        auto& monsters = battle->roster.CurrentMonsters;
        for (auto it = monsters.begin(); it != monsters.end();) {
            Orvex::Data::Person* person = it->person;
            if (person->isDie() && ++fallen_[person] > 60) {
                fallen_.erase(person);
                platform::GameObject::Destroy(person->GetGameObject());
                it = monsters.erase(it);
                ++gone;
            } else {
                ++it;
            }
        }
        if (2 * static_cast<int>(monsters.size()) <= size)
            for (int i = static_cast<int>(monsters.size()); i < size; ++i)
                spawn();
    }

    Battle* battle = nullptr;
    int size = 0;
    std::function<void()> spawn;  // one more goblin in the room
    int gone = 0;

private:
    std::map<Orvex::Data::Person*, int> fallen_;  // frames since it fell
};

// A room of `allies` sample heroes (four a row, the first the player) and `monsters` sample
// goblins (every third an archer) fighting on the sample battle floor, warmed up for a second; the
// goblins die and come back in waves (RoomWaves). `fighting` false leaves the drivers, owners and
// waves off (the animators alone). Returns the waves, or null without them.
inline RoomWaves* FightingRoom(Battle& battle, bool fighting, int allies, int monsters) {
    using namespace Orvex::Data;
    platform::Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
    platform::MapAsset::Load("Maps/BattleFloor")->Instantiate();
    for (int i = 0; i < allies; ++i) {
        auto* o = SampleFighters::Create("Client/Characters/Player",
                                         {-3.0f + 2.0f * static_cast<float>(i % 4), 0,
                                          -9.0f - 0.8f * static_cast<float>(i / 4)});
        battle.Add(o, RoomHeroBuffs, false)->GetComponent<PersonAttack>()->Init();
        if (fighting)
            o->AddComponent<SampleFighterOwner>()->Wire(true);
        else
            o->GetComponent<PersonAttack>()->SetEnabled(false);
    }
    battle.roster.ControllPlayer = battle.players.front().get();
    auto next = std::make_shared<int>(0);
    const auto goblin = [&battle, fighting, next] {
        // The slots of the room in turn, so that a new wave stands where the last one did.
        const int slot = (*next)++ % 36;
        const bool archer = slot % 3 == 2;
        const float x = -4.0f + static_cast<float>(slot % 9);
        const float z = -7.5f + 0.8f * static_cast<float>(slot / 9);
        auto* o = SampleFighters::Create(
            archer ? "Client/Monsters/Goblin_Archer" : "Client/Monsters/Goblin_Melee", {x, 0, z});
        auto* attack = battle.Add(o, WaveMonsterBuffs, true)->GetComponent<PersonAttack>();
        attack->Init();
        if (fighting) {
            o->AddComponent<SampleFighterOwner>()->Wire(false);
        } else {
            attack->SetEnabled(false);
            attack->AttackAnim->SetBool("IsAttack", true);
        }
    };
    for (int i = 0; i < monsters; ++i)
        goblin();
    RoomWaves* waves = nullptr;
    if (fighting) {
        waves = platform::GameObject::Create("Waves")->AddComponent<RoomWaves>();
        waves->battle = &battle;
        waves->size = monsters;
        waves->spawn = goblin;
    }
    for (int i = 0; i < 30; ++i)
        platform::Engine::Instance().Step(Frame);
    return waves;
}

// The room of 34 fighters: 1 hero, 3 supporters and 30 goblins (20 melee, 10 archers).
inline RoomWaves* FightingRoom(Battle& battle, bool fighting) {
    return FightingRoom(battle, fighting, 4, 30);
}

}  // namespace BenchSupport
