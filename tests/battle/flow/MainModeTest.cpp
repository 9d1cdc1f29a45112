// The main mode's pair and the special boss on the forest map with the real loader, monster manager
// and pools: starts of the same mode reuse the pair and a double release is harmless; the skill
// lock below floor 5 unlocks once however often the floor was started; the rewards that fly from
// dead monsters into the hero (display counts, one box at a time, the equipment in as it lands,
// nothing but the queues behind the town); the generator's
// groups, bad rows and special bosses; and the artifact demand of the floor-29 boss.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Configs/MonsterProperty.pb.h"
#include "Configs/Stage.pb.h"
#include "StartFixture.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/modes/IGameModeProUlmarch.h"
#include "battle/modes/IMonsterUlmarch.h"
#include "battle/modes/BossArtifactDemand.h"
#include "battle/monsters/Monster.h"
#include "battle/team/Player.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/io/Files.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/ArtifactData.h"
#include "state/records/BlessChestData.h"
#include "state/records/EquipData.h"

namespace Orvex::Data::Test {
namespace {

class MainModeTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        IGameModeProUlmarch::Register();  // the flying rewards' templates among the rest
        process = std::make_shared<IGameModeProUlmarch>();
        generator = std::make_shared<IMonsterUlmarch>();
        manager->_iModeUlmarch = process;
        manager->_iMonsterUlmarch = generator;
        auto& broker = platform::rx::MessageBroker::Default();
        broker.Receive<MessageParamLockSkill>()
            .Subscribe([this](const MessageParamLockSkill& m) {
                (m.lockState ? locks : unlocks) += m.index == 2 ? 1 : 100;
            })
            .AddTo(subs);
        broker.Receive<MessageParamEquipGet>()
            .Subscribe([this](const MessageParamEquipGet&) { ++equipGets; })
            .AddTo(subs);
    }
    void TearDown() override {
        subs.Clear();
        StartFixture::TearDown();
    }

    // The sample stages with floor 4's row copied to the special floors, and `edit` applied to
    // every row at every level.
    void Stages(const std::function<void(Config::OneStage::OneLevelStage&)>& edit = {}) {
        auto rows = SchemaCodec::ParseJson<Config::Stage>(platform::Files::ReadAllText(
            TestSupport::TableRows::SampleFile(Config::StageTable::TableName())));
        Config::OneStage floor4;
        for (const auto& entry : rows.contents())
            if (entry.key() == 4)
                floor4 = entry.value();
        for (std::uint32_t floor : {29u, 85u}) {
            auto* entry = rows.add_contents();
            entry->set_key(floor);
            *entry->mutable_value() = floor4;
            entry->mutable_value()->set_floor(floor);
        }
        if (edit) {
            for (auto& entry : *rows.mutable_contents())
                for (auto& level : *entry.mutable_value()->mutable_levelevents())
                    edit(level);
        }
        tables.Load<Config::StageTable>(rows);
    }

    // A spawn point with `n` places in the start room.
    platform::Transform* SpawnPoint(int n) {
        auto* point = platform::GameObject::Create("TestPoint")->GetTransform();
        const auto at = maps->StartRoom()->SpawnPosPlayer()->Position();
        for (int i = 0; i < n; ++i) {
            auto* place = platform::GameObject::Create("p" + std::to_string(i))->GetTransform();
            place->SetParent(point, false);
            place->SetPosition(at + platform::Vector3{static_cast<float>(i), 0, 3});
        }
        return point;
    }

    std::vector<Data::Monster*> Group(int group) const {
        std::vector<Data::Monster*> found;
        for (auto* m : monsters->CurrentMonsters())
            if (m->GroupId() == group)
                found.push_back(m);
        return found;
    }

    std::shared_ptr<IGameModeProUlmarch> process;
    std::shared_ptr<IMonsterUlmarch> generator;
    platform::rx::CompositeDisposable subs;
    int locks = 0, unlocks = 0, equipGets = 0;
};

TEST_F(MainModeTest, StartsReuseThePairAndTheFloorFourLockUnlocksOnce) {
    Stages();
    UserData::Instance().Floor()->SetValue(4);
    for (int start = 0; start < 3; ++start) {
        Start(GameMode::Ulmarch);
        EXPECT_EQ(manager->_iGameModeProcess, process.get());
        EXPECT_EQ(manager->_iMonsterGenerator, generator.get());
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), 1.0f);
        const auto at95 = std::find(progress.begin(), progress.end(), 0.95f);
        EXPECT_NE(at95, progress.end());
    }
    EXPECT_FALSE(Logged("quit"));
    EXPECT_EQ(locks, 3);
    manager->ShowCurrentFloor.SetValue(5);
    EXPECT_EQ(unlocks, 1);

    // Released twice, as a quit and the next start do: nothing left watching, nothing broken.
    process->Dispose();
    generator->Destroy();
    process->Dispose();
    generator->Destroy();
    manager->ShowCurrentFloor.SetValue(4);
    manager->ShowCurrentFloor.SetValue(5);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(generator->monsterGroupIndex, 0);
}

TEST_F(MainModeTest, RewardsFlyByKindAndTheQueuesEmptyBehindTheTown) {
    Stages();
    Start(GameMode::Ulmarch);
    auto monstersNow = monsters->CurrentMonsters();
    ASSERT_FALSE(monstersNow.empty());
    Data::Monster& monster = *monstersNow.front();
    UserData& user = UserData::Instance();
    const auto flown = [this] { return process->Flights(); };

    // An ordinary death: 3 or 4 coins, 2 or 3 orbs and the waiting equipment's one box.
    user.EquipQueue().push_back(std::make_shared<EquipData>());
    auto before = flown();
    process->onMonsterDie(monster);
    EXPECT_GE(flown().coins - before.coins, 3);
    EXPECT_LE(flown().coins - before.coins, 4);
    EXPECT_GE(flown().orbs - before.orbs, 2);
    EXPECT_LE(flown().orbs - before.orbs, 3);
    EXPECT_EQ(flown().boxes - before.boxes, 1);
    EXPECT_EQ(flown().landed, before.landed);

    // The rewards jump out and fly into the hero: the equipment comes in as its box lands, and a
    // death while it flies sends no second box.
    process->onMonsterDie(monster);
    EXPECT_EQ(flown().boxes - before.boxes, 1);
    EXPECT_FALSE(user.EquipQueue().empty());
    const int tookOff =
        flown().coins + flown().orbs + flown().boxes - (before.coins + before.orbs + before.boxes);
    Steps(120, 1.0f / 30);
    EXPECT_TRUE(user.EquipQueue().empty());
    EXPECT_GE(flown().landed - before.landed, tookOff);
    // The box landed, the next one flies.
    user.EquipQueue().push_back(std::make_shared<EquipData>());
    process->onMonsterDie(monster);
    EXPECT_EQ(flown().boxes - before.boxes, 2);
    Steps(120, 1.0f / 30);
    EXPECT_TRUE(user.EquipQueue().empty());

    // A boss: five times the coins and orbs, never a box.
    user.EquipQueue().push_back(std::make_shared<EquipData>());
    const auto type = monster.type;
    monster.type = Data::Monster::MonsterType::boss;
    before = flown();
    process->onMonsterDie(monster);
    const int coins = flown().coins - before.coins, orbs = flown().orbs - before.orbs;
    EXPECT_TRUE(coins == 15 || coins == 20) << coins;
    EXPECT_TRUE(orbs == 10 || orbs == 15) << orbs;
    EXPECT_EQ(flown().boxes, before.boxes);
    monster.type = type;

    // The hero's multi-kill: 3 coins a kill from 2 on; a supporter's or a single kill shows none.
    auto& broker = platform::rx::MessageBroker::Default();
    Person* hero = manager->ControllPlayer()->person();
    before = flown();
    broker.Publish(MessageParamKillCount{hero, 1});
    broker.Publish(MessageParamKillCount{monster.person(), 4});
    EXPECT_EQ(flown().coins, before.coins);
    broker.Publish(MessageParamKillCount{hero, 4});
    EXPECT_EQ(flown().coins - before.coins, 12);

    // Behind the town: no flight, the waiting equipment announced once, both queues emptied.
    user.ChestQueue().push_back(std::make_shared<BlessChestData>());
    manager->isRunBackGround_.SetValue(true);
    before = flown();
    equipGets = 0;
    process->onMonsterDie(monster);
    EXPECT_EQ(flown().coins, before.coins);
    EXPECT_EQ(flown().orbs, before.orbs);
    EXPECT_EQ(equipGets, 1);
    EXPECT_TRUE(user.EquipQueue().empty());
    EXPECT_TRUE(user.ChestQueue().empty());
}

TEST_F(MainModeTest, GroupsFollowTheStageRowAndShrinkToTheirPlaces) {
    Stages([](Config::OneStage::OneLevelStage& level) {
        level.mutable_monsters()->set_monsternum(5);
        level.mutable_monsters()->clear_monstergroup();
        level.mutable_monsters()->add_monstergroup(2);
        level.mutable_monsters()->clear_rangedmonsterai();
        level.mutable_monsters()->add_rangedmonsterai(3);
    });
    Start(GameMode::Ulmarch);
    Room* room = maps->StartRoom();
    const int g = generator->monsterGroupIndex;

    ASSERT_TRUE(generator->GenerateMonster(room, SpawnPoint(5), 1));
    auto group = Group(g);
    ASSERT_EQ(group.size(), 5u);
    std::vector<std::string> names;
    int near = 0, rule3 = 0;
    for (auto* m : group) {
        names.push_back(m->GetGameObject()->Name());
        near += m->moveRule == Data::Monster::MoveRule::near ? 1 : 0;
        rule3 += m->moveRule == Data::Monster::MoveRule::moveOften ? 1 : 0;
    }
    std::sort(names.begin(), names.end());
    const std::string p = std::to_string(g) + "-";
    EXPECT_EQ(names, (std::vector<std::string>{p + "0", p + "1", p + "2", p + "3", p + "4"}));
    EXPECT_EQ(near, 2);
    EXPECT_EQ(rule3, 3);

    // Three places for five: three placed, the shortage logged; no point: false, logged.
    ASSERT_TRUE(generator->GenerateMonster(room, SpawnPoint(3), 1));
    EXPECT_EQ(Group(g + 1).size(), 3u);
    EXPECT_EQ(ErrorsNaming("is less than 5, Current Floor is 1"), 1);
    const int failed = ErrorsNaming("GenerateMonster fail at room:");
    EXPECT_FALSE(generator->GenerateMonster(room, nullptr, 1));
    EXPECT_EQ(ErrorsNaming("GenerateMonster fail at room:"), failed + 1);
    // A floor without a stage row places nothing and says so.
    EXPECT_FALSE(generator->GenerateMonster(room, SpawnPoint(5), 999));
    EXPECT_TRUE(Group(g + 2).empty());
}

TEST_F(MainModeTest, BadRowsAreLoggedAndPlaceWhatTheyCan) {
    Stages([](Config::OneStage::OneLevelStage& level) {
        level.mutable_monsters()->set_monsternum(3);
        level.mutable_monsters()->clear_monstergroup();
        level.mutable_monsters()->add_monstergroup(-1);
        level.mutable_monsters()->clear_rangedmonsterai();
        level.mutable_monsters()->add_rangedmonsterai(3);
    });
    Start(GameMode::Ulmarch);
    const int g = generator->monsterGroupIndex;
    const int logged = ErrorsNaming("meleeCount less than zero:-1,_currentFloor=1");
    ASSERT_TRUE(generator->GenerateMonster(maps->StartRoom(), SpawnPoint(3), 1));
    EXPECT_EQ(ErrorsNaming("meleeCount less than zero:-1,_currentFloor=1"), logged + 1);
    EXPECT_EQ(Group(g).size(), 3u);
    for (auto* m : Group(g))
        EXPECT_NE(m->moveRule, Data::Monster::MoveRule::near) << m->GetGameObject()->Name();
}

TEST_F(MainModeTest, ARowWhoseAnimationLeavesTheMonsterFolderPlacesNothing) {
    Stages([](Config::OneStage::OneLevelStage& level) {
        level.mutable_monsters()->set_monsternum(3);
    });
    Start(GameMode::Ulmarch);
    auto rows = SchemaCodec::ParseJson<Config::MonsterProperty>(platform::Files::ReadAllText(
        TestSupport::TableRows::SampleFile(Config::MonsterPropertyTable::TableName())));
    for (auto& entry : *rows.mutable_contents())
        entry.mutable_value()->set_animation("../" + entry.value().animation());
    tables.Load<Config::MonsterPropertyTable>(rows);
    const int g = generator->monsterGroupIndex;
    EXPECT_TRUE(generator->GenerateMonster(maps->StartRoom(), SpawnPoint(3), 1));
    EXPECT_TRUE(Group(g).empty());
    EXPECT_EQ(ErrorsNaming("is no plain resource name"), 3);
    EXPECT_EQ(ErrorsNaming("no monster template"), 0);
}

TEST_F(MainModeTest, SpecialFloorsGiveTheirBossTheArtifactDemand) {
    Stages();
    Start(GameMode::Ulmarch);
    struct Case {
        int floor;
        bool special;
        std::int32_t artifact;
        std::uint32_t guide;
    };
    for (const Case c : {Case{4, false, 0, 0}, Case{29, true, 1, 0}, Case{85, true, 2, 12301}}) {
        SCOPED_TRACE(c.floor);
        monsters->KillAllMonster();
        ASSERT_TRUE(generator->GenerateBoss(maps->StartRoom(), SpawnPoint(2), c.floor));
        Data::Monster* boss = monsters->Boss();
        ASSERT_NE(boss, nullptr);
        auto* special = boss->GetComponent<SpecailBossProcess>();
        ASSERT_EQ(special != nullptr, c.special);
        if (special != nullptr) {
            EXPECT_EQ(special->ArtifactIdMustUse, c.artifact);
            EXPECT_EQ(special->TrigGuideAfter15Seconds, c.guide);
            platform::GameObject::DestroyImmediate(boss->GetGameObject());
            Step();
        }
        monsters->SetBoss(nullptr);
    }
}

TEST_F(MainModeTest, TheFloor29BossWantsArtifactOne) {
    Stages();
    Start(GameMode::Ulmarch);
    PersonAttribute* heroAttr = manager->ControllPlayer()->person()->PersonAttr();
    heroAttr->SetGlobalAttackRationValue(0.5f);
    monsters->KillAllMonster();
    ASSERT_TRUE(generator->GenerateBoss(maps->StartRoom(), SpawnPoint(2), 29));
    Data::Monster* boss = monsters->Boss();
    ASSERT_NE(boss, nullptr);
    Step();  // the component starts
    auto* special = boss->GetComponent<SpecailBossProcess>();
    ASSERT_NE(special, nullptr);
    Person* person = boss->person();

    // No artifact: the cut is in force.
    EXPECT_TRUE(special->IsAdded());
    EXPECT_NEAR(heroAttr->GlobalAttackRation(), -0.85f, 1e-5f);
    const float hp = person->HP();
    EXPECT_EQ(special->OnPersonHurt(hp - 1, nullptr), hp - 1);
    EXPECT_EQ(special->OnPersonHurt(hp, nullptr), 0.0f);
    EXPECT_NE(person->HitLessMask & 8, 0);
    person->SetHP(person->PersonAttr()->MaxHp * 0.099f);  // at most a tenth of its HP left
    EXPECT_EQ(special->OnPersonHurt(5, nullptr), 1.0f);

    // Another artifact keeps it; artifact 1 lifts it in one step, taking it off cuts again.
    auto& equipped = *UserData::Instance().Artifact();
    auto other = std::make_shared<ArtifactData>();
    other->SetID(2);
    equipped.SetValue(other);
    EXPECT_TRUE(special->IsAdded());
    auto needed = std::make_shared<ArtifactData>();
    needed->SetID(1);
    equipped.SetValue(needed);
    EXPECT_FALSE(special->IsAdded());
    EXPECT_EQ(person->HitLessMask & 8, 0);
    EXPECT_NEAR(heroAttr->GlobalAttackRation(), 0.5f, 1e-5f);
    EXPECT_EQ(special->OnPersonHurt(person->HP(), nullptr), person->HP());
    equipped.SetValue(nullptr);
    EXPECT_TRUE(special->IsAdded());

    // The boss going back to the pool gives the strength back.
    monsters->KillAllMonster();
    Steps(3);
    EXPECT_NEAR(heroAttr->GlobalAttackRation(), 0.5f, 1e-5f);
}

// At teardown the hero may go before the boss: the boss's end gives nothing back to a hero that
// is gone (it read the freed hero's attributes).
TEST_F(MainModeTest, TheFloor29BossOutlivingItsHeroLeavesItAlone) {
    Stages();
    Start(GameMode::Ulmarch);
    monsters->KillAllMonster();
    ASSERT_TRUE(generator->GenerateBoss(maps->StartRoom(), SpawnPoint(2), 29));
    Data::Monster* boss = monsters->Boss();
    ASSERT_NE(boss, nullptr);
    Step();
    auto* special = boss->GetComponent<SpecailBossProcess>();
    ASSERT_NE(special, nullptr);
    ASSERT_TRUE(special->IsAdded());
    platform::GameObject::DestroyImmediate(manager->ControllPlayer()->GetGameObject());
    platform::GameObject::DestroyImmediate(boss->GetGameObject());
    monsters->SetBoss(nullptr);
    Step();
}

TEST_F(MainModeTest, OnlyALivingHerosBossKillAdvancesAndAPotionHidesTheBossAppearance) {
    Stages();
    Start(GameMode::Ulmarch);
    int appeared = 0;
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamBossAppear>()
        .Subscribe([&](const MessageParamBossAppear&) { ++appeared; })
        .AddTo(subs);
    monsters->KillAllMonster();
    ASSERT_TRUE(generator->GenerateBoss(maps->StartRoom(), SpawnPoint(2), 1));
    EXPECT_EQ(appeared, 1);
    Data::Monster* boss = monsters->Boss();
    ASSERT_NE(boss, nullptr);
    Person* hero = manager->ControllPlayer()->person();
    hero->SetIsDie(true);
    generator->KillMonster(*boss);
    EXPECT_FALSE(manager->IsInNextFloor());
    hero->SetIsDie(false);

    monsters->KillAllMonster();
    monsters->SetBoss(nullptr);
    manager->_isDrugAdded = true;
    ASSERT_TRUE(generator->GenerateBoss(maps->StartRoom(), SpawnPoint(2), 1));
    EXPECT_EQ(appeared, 1);
    manager->_isDrugAdded = false;
    generator->KillMonster(*monsters->Boss());
    EXPECT_TRUE(manager->IsInNextFloor());
}

// A boss felled by the first blow it takes after it struck the hero: the blow clears the
// statistics and a normal hit is booked only after the kill is recorded, yet the record holds the
// hero.
TEST_F(MainModeTest, ABossKilledByItsFirstBlowLeavesARecordWithTheHero) {
    Stages();
    Start(GameMode::Ulmarch);
    monsters->KillAllMonster();
    ASSERT_TRUE(generator->GenerateBoss(maps->StartRoom(), SpawnPoint(2), 1));
    Person* boss = monsters->Boss()->person();
    Person* hero = manager->ControllPlayer()->person();
    hero->TakeRealHurt(10, boss);
    BattleEventLog::Begin();
    // A normal hit as the attack driver lands it: the damage first, the hit's report after.
    const float dealt = boss->TakeDamage(boss->HP() * 1e3f, hero, false, false, true);
    ASSERT_GT(dealt, 0);
    hero->personAtk()->OnHitEnemyNormal.Invoke(boss, dealt);
    ASSERT_TRUE(manager->IsInNextFloor());
    std::vector<std::string> records;
    for (const auto& line : BattleEventLog::Lines())
        if (line.find(" record ") != std::string::npos)
            records.push_back(line.substr(line.find(" record ")));
    BattleEventLog::End();
    const auto number = [](float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", v);
        return std::string(text);
    };
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], " record 0.000 " + number(hero->HP()) + " " +
                              number(hero->PersonAttr()->MaxHp) + " 0.000");
    EXPECT_GT(hero->HP(), 0);
}

TEST_F(MainModeTest, AHeroDeathAtTheFloor29BossStartsTheArtifactGuideAndAlwaysRespawns) {
    Stages();
    std::vector<std::uint32_t> guides;
    auto& seam = BattleGuideSeam::Current();
    seam.IsGuideFinished = [](std::uint32_t) { return false; };
    seam.TriggerGuide = [&guides](std::uint32_t id) { guides.push_back(id); };
    UserData::Instance().Floor()->SetValue(29);
    // The stop the hero's enemies get (a status this fixture does not build).
    BattleServices::InstallTryAddEffect(
        [](Person&, std::uint32_t, const std::vector<std::any>&) { return true; });
    auto other = std::make_shared<ArtifactData>();
    other->SetID(2);
    UserData::Instance().Artifact()->SetValue(other);
    Start(GameMode::Ulmarch);
    Player& hero = *manager->ControllPlayer();

    // No boss: no guide, no tips, a respawn all the same.
    process->onPlayerDie(hero);
    EXPECT_TRUE(guides.empty());
    EXPECT_TRUE(manager->IsRespawning());
    for (int frame = 0; frame < 300 && manager->IsRespawning(); ++frame)
        Step();

    monsters->KillAllMonster();
    ASSERT_TRUE(generator->GenerateBoss(maps->StartRoom(), SpawnPoint(2), 29));
    process->onPlayerDie(hero);
    EXPECT_EQ(guides, std::vector<std::uint32_t>{2120});
    EXPECT_TRUE(manager->IsRespawning());
    // Another player's death is not the hero's.
    guides.clear();
    process->onPlayerDie(*TeamHero(OtherModel(), false, {}));
    EXPECT_TRUE(guides.empty());
    BattleGuideSeam::Reset();
}

TEST_F(MainModeTest, TheFloor85GuideStartsAfter15SecondsUnlessItIsDone) {
    Stages();
    for (const bool done : {true, false}) {
        SCOPED_TRACE(done);
        std::vector<std::uint32_t> guides;
        auto& seam = BattleGuideSeam::Current();
        seam.IsGuideFinished = [done](std::uint32_t) { return done; };
        seam.TriggerGuide = [&guides](std::uint32_t id) { guides.push_back(id); };
        UserData::Instance().Artifact()->SetValue(nullptr);
        Start(GameMode::Ulmarch);
        monsters->KillAllMonster();
        ASSERT_TRUE(generator->GenerateBoss(maps->StartRoom(), SpawnPoint(2), 85));
        Data::Monster* boss = monsters->Boss();
        ASSERT_NE(boss, nullptr);
        // Unkillable while the cut holds: the fight outlasts the 15 s and the guide's 2 s.
        Steps(30 * 18);
        auto* special = boss->GetComponent<SpecailBossProcess>();
        ASSERT_NE(special, nullptr);
        EXPECT_EQ(guides, done ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{12301});
        // Equipping artifact 2 lifts the cut (and ends the guide's wait).
        auto needed = std::make_shared<ArtifactData>();
        needed->SetID(2);
        UserData::Instance().Artifact()->SetValue(needed);
        EXPECT_FALSE(special->IsAdded());
        Steps(3);
        monsters->KillAllMonster();
        monsters->SetBoss(nullptr);
        Steps(3);
    }
    BattleGuideSeam::Reset();
}

}  // namespace
}  // namespace Orvex::Data::Test
