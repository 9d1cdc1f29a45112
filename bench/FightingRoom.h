// Benchmarks' battle with animated sample fighters: a fresh engine and battle of the room's services
// (RoomFrame.h) where fighters are added with their buffs, and fighting rooms of sample heroes and
// goblins on the sample battle floor (the usual one: 1 hero, 3 supporters and 30 goblins).
#pragma once

#include <cstdint>
#include <filesystem>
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

// A room of `allies` sample heroes (four a row, the first the player) and `monsters` sample
// goblins (every third an archer) fighting on the sample battle floor, warmed up for a second;
// `fighting` false leaves the drivers and owners off (the animators alone).
inline void FightingRoom(Battle& battle, bool fighting, int allies, int monsters) {
    using namespace Orvex::Data;
    platform::Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
    platform::MapAsset::Load("Maps/BattleFloor")->Instantiate();
    std::vector<platform::GameObject*> fighters;
    for (int i = 0; i < allies; ++i) {
        auto* o = SampleFighters::Create("Client/Characters/Player",
                                         {-3.0f + 2.0f * static_cast<float>(i % 4), 0,
                                          -9.0f - 0.8f * static_cast<float>(i / 4)});
        battle.Add(o, RoomHeroBuffs, false)->GetComponent<PersonAttack>()->Init();
        fighters.push_back(o);
    }
    battle.roster.ControllPlayer = battle.players.front().get();
    for (int i = 0; i < monsters; ++i) {
        const bool archer = i % 3 == 2;
        const float x = -4.0f + static_cast<float>(i % 9);
        const float z = -7.5f + 0.8f * static_cast<float>(i / 9);
        auto* o = SampleFighters::Create(
            archer ? "Client/Monsters/Goblin_Archer" : "Client/Monsters/Goblin_Melee", {x, 0, z});
        battle.Add(o, RoomMonsterBuffs, true)->GetComponent<PersonAttack>()->Init();
        fighters.push_back(o);
    }
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        auto* attack = fighters[i]->GetComponent<PersonAttack>();
        if (fighting) {
            fighters[i]->AddComponent<SampleFighterOwner>()->Wire(i <
                                                                  static_cast<std::size_t>(allies));
        } else {
            attack->SetEnabled(false);
            attack->AttackAnim->SetBool("IsAttack", true);
        }
    }
    for (int i = 0; i < 30; ++i)
        platform::Engine::Instance().Step(Frame);
}

// The room of 34 fighters: 1 hero, 3 supporters and 30 goblins (20 melee, 10 archers).
inline void FightingRoom(Battle& battle, bool fighting) {
    FightingRoom(battle, fighting, 4, 30);
}

}  // namespace BenchSupport
