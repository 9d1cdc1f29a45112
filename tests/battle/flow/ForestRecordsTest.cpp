// The battle manager's statistics and records over a real fight: the sample team on the forest map
// clears a room of floor 1 and kills the floor's boss; the boss's first hit starts the statistics
// afresh, and every hit the actors announce from then on is booked in the summary and the detailed
// record, and the records come out complete.
#include <map>
#include <utility>

#include "FlowFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttack.h"
#include "battle/effects/EffectManager.h"
#include "battle/maps/MapManager.h"
#include "battle/maps/MapScenes.h"
#include "battle/maps/Room.h"
#include "battle/monsters/FloorGenerator.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/monsters/SampleMonsters.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/idle/MonsterTable.h"
#include "data/modes/StageTable.h"

namespace Orvex::Data::Test {
namespace {

// What one fighter's own events announced, by detailed counter.
struct Announced {
    std::map<std::string, std::pair<std::uint32_t, float>> counters;
    void Add(const std::string& counter, float amount) {
        auto& c = counters[counter];
        ++c.first;
        c.second += amount;
    }
};

class ForestRecordsTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        tables.LoadSample<Config::MonsterPropertyTable>();
        tables.LoadSample<Config::MonsterTable>();
        tables.LoadSample<Config::StageTable>();
        SampleMonsters::Register();
        MapScenes::Register();
        maps = platform::GameObject::Create("MapManager")->AddComponent<MapManager>();
        BattleServices::InstallMapManager(maps);
        effects = EffectManager::AddTo(*manager->GetGameObject());
        monsters = platform::GameObject::Create("MonsterManager")->AddComponent<MonsterManager>();
        monsters->SetIMonster(&floor);
        Step();
    }

    static void Listen(Person& actor, PersonAttack& attack, Announced& into) {
        actor.OnNormalHurtResult.Subscribe(
            [&into](bool, float hurt, Person*) { into.Add("takennormal", hurt); });
        actor.OnSkillHurtResult.Subscribe(
            [&into](bool, float hurt, Person*) { into.Add("takenskill", hurt); });
        attack.OnHitEnemyNormal.Subscribe(
            [&into](Person*, float d) { into.Add("dealtnormal", d); });
        actor.OnHitEnemySkill.Subscribe([&into](Person*, float d) { into.Add("dealtskill", d); });
        actor.OnHpRestored.Subscribe([&into](Person*, float hp) { into.Add("healed", hp); });
    }

    static void ExpectBooked(const Announced& announced, const DataStructs::DetailBattleInfo& d,
                             const std::string& who) {
        const std::map<std::string, const DataStructs::BaseBattleInfo*> counters{
            {"takennormal", &d.takennormal()},
            {"takenskill", &d.takenskill()},
            {"dealtnormal", &d.dealtnormal()},
            {"dealtskill", &d.dealtskill()},
            {"healed", &d.healed()}};
        for (const auto& [name, counter] : counters) {
            const auto it = announced.counters.find(name);
            const auto expected =
                it == announced.counters.end() ? std::pair<std::uint32_t, float>{} : it->second;
            EXPECT_EQ(counter->count(), expected.first) << who << " " << name;
            EXPECT_NEAR(counter->totalvalue(), expected.second, 1e-2f * (1 + expected.second))
                << who << " " << name;
        }
    }

    MapManager* maps = nullptr;
    EffectManager* effects = nullptr;
    FloorGenerator floor;
    MonsterManager* monsters = nullptr;
};

TEST_F(ForestRecordsTest, EveryHitOfARoomAndTheBossIsBookedAndTheRecordsAreComplete) {
    UserData::Instance().CombatPoint()->SetValue(4321);
    // The base attack rate the buff manager's conversion gives the supporters.
    BattleServices::InstallConvertToSupportBuff([](const std::vector<BuffData>& buffs, bool) {
        auto converted = buffs;
        converted.emplace_back(103, 1.0f);
        return converted;
    });
    BattleServices::BeginBattle(7);
    auto routine = maps->GenerateAsync({}, "Map_Forest", {});
    auto loading = gameManager.StartCoroutine(std::move(routine));
    Steps(30);
    ASSERT_FALSE(loading.IsRunning());
    Room* start = maps->StartRoom();
    auto model = TeamModel({1001, 1002});
    *model->AllBuff() = {{105, 1e7f}, {100, 20}, {102, 1}, {103, 1}};
    auto* hero = TeamHero(model, false, start->SpawnPosPlayer()->Position());
    manager->ControllPlayer_ = hero;
    manager->_currentMode(GameMode::Ulmarch);
    manager->isGameStart_ = true;
    manager->ClearBattleInfo();

    Announced heroEvents;
    std::map<std::uint32_t, Announced> supportEvents;
    Listen(*hero->person(), *hero->person()->personAtk(), heroEvents);
    for (int slot = 0; slot < 2; ++slot) {
        auto* support = Slot(*hero, slot);
        ASSERT_NE(support, nullptr);
        Listen(*support->person(), *support->person()->personAtk(),
               supportEvents[support->CfgData()->ID()]);
    }
    int cleared = 0;
    subscriptions.Add(
        platform::rx::MessageBroker::Default().Receive<MessageParamKillAllMonster>().Subscribe(
            [&](const MessageParamKillAllMonster&) { ++cleared; }));

    monsters->Init();
    monsters->GenerateMonsterForStartRoom(start, 1);
    hero->StartRun();
    for (int frame = 0; frame < 30 * 90 && cleared < 1; ++frame)
        Step();
    ASSERT_EQ(cleared, 1);

    monsters->KillAllMonster();
    monsters->GenerateMonsterBoss();
    auto* boss = monsters->Boss();
    ASSERT_NE(boss, nullptr);
    Person* bossActor = boss->person();
    // The generator clears the statistics at the boss's first hit (its hook runs first): from
    // there on the record is the boss fight's, and so are the announced counts.
    bool firstHit = true;
    bossActor->OnHurt.Subscribe([&](float damage, Person*) {
        if (std::exchange(firstHit, false)) {
            heroEvents.counters.clear();
            for (auto& [id, events] : supportEvents)
                events.counters.clear();
        }
        return damage;
    });
    for (int frame = 0; frame < 30 * 60 && !bossActor->isDie(); ++frame)
        Step();
    ASSERT_TRUE(bossActor->isDie());

    manager->OnBattleEnd();
    manager->RecordVsTotalHurt(bossActor);
    const auto record = manager->MakeBattleRecord();

    // The summary and the detail agree with what the actors announced.
    ASSERT_TRUE(record->has_playerinfo());
    ExpectBooked(heroEvents, record->playerinfo(), "hero");
    EXPECT_GT(heroEvents.counters["dealtnormal"].first, 0u);
    const auto& totals = manager->AllBattleInfos().at(42);
    EXPECT_NEAR(totals.PlayerInfo.TakeHurtNormal, heroEvents.counters["dealtnormal"].second, 1);
    EXPECT_GT(heroEvents.counters["takennormal"].first, 0u);
    for (const auto& [id, events] : supportEvents) {
        if (events.counters.empty())
            continue;  // no part in the boss fight
        const auto* detail = SupportEntry(*record, id);
        ASSERT_NE(detail, nullptr) << id;
        ExpectBooked(events, *detail, "supporter " + std::to_string(id));
        EXPECT_NEAR(totals.SupportInfo->at(id).TakedHurt(),
                    detail->dealtnormal().totalvalue() + detail->dealtskill().totalvalue(), 1);
        EXPECT_GT(detail->maxhp(), 0);
    }
    // The boss's record: its total damage taken and how it died.
    const auto& vs = manager->DetailVsPlayerInfo()->playerinfo();
    EXPECT_FLOAT_EQ(vs.takennormal().totalvalue(), bossActor->TotalHurt);
    EXPECT_GT(vs.takennormal().totalvalue(), 0);
    EXPECT_NE(vs.deathreason(), 0u);
    // The own record: time, HP, maximum HP and combat point.
    EXPECT_GT(record->time(), 0);
    EXPECT_EQ(record->playerinfo().hp(), hero->person()->HP());
    EXPECT_EQ(record->playerinfo().maxhp(), hero->person()->PersonAttr()->MaxHp);
    EXPECT_EQ(record->combatpoint(), 4321u);
}

}  // namespace
}  // namespace Orvex::Data::Test
