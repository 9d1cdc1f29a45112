// The battle tests that read the running local server's tables: the server started in-process and
// the monster, critical and buff tables read from its bundle, and monster 101 made as the monster
// manager makes it at level and rank 1.
#pragma once

#include <filesystem>

#include "BattleFixture.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/SampleFighters.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/idle/MonsterTable.h"
#include "devserver/DevServer.h"
#include "platform/engine/MapAsset.h"
#include "platform/io/Paths.h"
#include "support/CheckoutPaths.h"
#include "support/LocalServerSession.h"

namespace Orvex::Data::Test {

using Config::BuffsPropertyTable;
using Config::MonsterPropertyTable;

class LocalServerBattle : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        server.Start();
        session.ReadTablesFromBundle();
        Config::CriticalTable::ReloadConfigStatic();
        MonsterPropertyTable::ReloadConfigStatic();
        BuffsPropertyTable::ReloadConfigStatic();
        Config::MonsterTable::ReloadConfigStatic();
    }
    void TearDown() override {
        BattleFixture::TearDown();
        server.Stop();
    }

    // The monster's list as the monster manager builds it at level and rank 1: its grade's buffs,
    // then its attack-per-second and attack-ratio buffs, each at level 1.
    static std::vector<BuffData> MonsterBuffs(const Config::OneMonsterProperty& row) {
        const auto buffs = BuffsPropertyTable::Instance();
        std::vector<BuffData> list;
        auto add = [&](const Config::OneBuff& buff) {
            list.emplace_back(BuffsPropertyTable::GetBuffId(buff),
                              buffs->GetBuffValueByBuffLevelSafely(buff, 1));
        };
        for (auto id : Config::MonsterTable::Instance()->GetMonsterBuffsId(
                 1, MonsterPropertyTable::GetMonsterType(row)))
            add(buffs->GetOneBuffConfigById(id));
        add(*MonsterPropertyTable::GetAttackPerSecondBuff(row));
        add(*MonsterPropertyTable::GetAttackRatioBuff(row));
        return list;
    }

    // Initialises `person` as monster `id` of the tables, with its armour and resistance ratios.
    static void InitMonster(Person& person, std::uint32_t id,
                            platform::rx::ReactiveProperty<std::uint32_t>& level) {
        const auto& row = MonsterPropertyTable::Instance()->GetMonsterPropertyById(id);
        const auto& ratio = row.ratio();
        const auto buffs = MonsterBuffs(row);
        person.Init(&buffs, {}, level, 1, ratio.hpratio() - 1, ratio.attackratio() - 1,
                    ratio.skillratio() - 1, row.controlledlevel(),
                    MonsterPropertyTable::GetElementType(row),
                    MonsterPropertyTable::GetRacial(row));
        person.PersonAttr()->AddBuffValue(137, ratio.armorratio() - 1);
        person.PersonAttr()->AddBuffValue(138, ratio.resistratio() - 1);
    }

    // The hero of these fights on `object`: Fire, 100 000 HP, attack 12, 1.3 attacks per second,
    // critical chance 0.2.
    Person* InitHero(platform::GameObject* object) {
        auto* attr = object->AddComponent<PersonAttribute>();
        const std::vector<BuffData> buffs{
            {105, 100000}, {100, 12}, {102, 1}, {103, 1.3f}, {113, 0.2f}};
        attr->Init(&buffs, Level(1), 0, 0, 0, true, 0, true);
        auto* hero = object->GetOrAddComponent<Person>();
        hero->Init(attr, {}, false, false, false, 1, Config::ElementType::Fire);
        hero->IsPlayer = true;
        return hero;
    }

    // A fresh engine, broker and roster on the sample floor, the battle begun with `seed`.
    void BeginSampleFloor(std::int32_t seed) {
        platform::Engine::Instance().Reset();
        platform::rx::MessageBroker::Default().Clear();
        platform::Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
        platform::MapAsset::Load("Maps/BattleFloor")->Instantiate();
        roster = BattleRoster{};
        roster.GameManager = &gameManager;
        BattleServices::BeginBattle(seed);
    }

    // A fresh engine and battle of `seed` on the sample floor: the sample hero at the hero spawn
    // and a sample monster of `monsterPath` (monster 101) before it, their drivers initialised and
    // owned, in the roster as the controlled player and the one monster.
    struct SampleDuelists {
        Person* hero = nullptr;
        Person* monster = nullptr;
    };
    SampleDuelists StartSampleDuel(const char* monsterPath, std::int32_t seed) {
        BeginSampleFloor(seed);

        auto* hero = InitHero(SampleFighters::Create("Client/Characters/Player", {3.5f, 0, -9}));
        hero->GetComponent<PersonAttack>()->Init();
        hero->GetGameObject()->AddComponent<SampleFighterOwner>()->Wire(true);
        auto* monsterObject = SampleFighters::Create(monsterPath, {3.5f, 0, -2});
        auto* monster = monsterObject->GetComponent<Person>();
        InitMonster(*monster, 101, Level(1));
        monster->GetComponent<PersonAttack>()->Init();
        monsterObject->AddComponent<SampleFighterOwner>()->Wire(false);

        duelPlayer = RosterPlayer{};
        duelPlayer.person = hero;
        roster.AllPlayers = {&duelPlayer};
        roster.ControllPlayer = &duelPlayer;
        roster.CurrentMonsters = {{monster, RosterMonster::MonsterType::normal}};
        return {hero, monster};
    }

    RosterPlayer duelPlayer;
    devserver::DevServer server;
    TestSupport::LocalServerSession session{server};
};

}  // namespace Orvex::Data::Test
