// The battle tests that read the running local server's tables: the server started in-process and
// the monster, critical and buff tables read from its bundle, and monster 101 made as the monster
// manager makes it at level and rank 1.
#pragma once

#include "BattleFixture.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/idle/MonsterTable.h"
#include "devserver/DevServer.h"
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

    devserver::DevServer server;
    TestSupport::LocalServerSession session{server};
};

}  // namespace Orvex::Data::Test
