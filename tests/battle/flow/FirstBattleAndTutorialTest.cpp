// A new character's first battle and the tutorial pairs on the forest map with the real processes:
// the book takes taps after 1 s and only one, the top bar opens before the books fly, the heroes
// run and the mode turns main at the third book, a finished intro guide opens the bar at once, the
// guides start a new intro guide and resume a started one, and the button lands on the UI plane;
// the tutorials' boss pool, their boss guard and its stand-in end, the second tutorial's own boss,
// and a hero death that only logs.
#include <memory>
#include <string>
#include <vector>

#include "BattleTargetFakes.h"
#include "Configs/MonsterProperty.pb.h"
#include "StartFixture.h"
#include "battle/actors/HitlessWhenHpLow.h"
#include "battle/actors/Person.h"
#include "battle/modes/IGameModeFirstInUlmarch.h"
#include "battle/modes/IGameModeProTutorial.h"
#include "battle/modes/IGameModeProUlmarch.h"
#include "battle/modes/IMonsterUlmarch.h"
#include "battle/monsters/Monster.h"
#include "battle/team/Player.h"
#include "data/modes/BossFightConfigTable.h"
#include "state/model/UserDataIncludes.h"
#include "ui/menu/MenuBase.h"
#include "ui/menu/MenuRoles.h"

namespace Orvex::Data::Test {
namespace {

class FirstBattleTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        IGameModeProUlmarch::Register();
        manager->_iMonsterUlmarch = std::make_shared<IMonsterUlmarch>();
        Hub().popUpBar = [this]() -> platform::Routine {
            calls.push_back("bar");
            co_return;
        };
        Guides().checkUnfinishedGuides = [this] { calls.push_back("guides"); };
        BattleGuideSeam::Current().TriggerGuide = [this](std::uint32_t id) {
            calls.push_back("trigger " + std::to_string(id));
        };
    }
    void TearDown() override {
        BattleGuideSeam::Current().TriggerGuide = {};
        StartFixture::TearDown();
    }
    IGameModeFirstInUlmarch* First() const {
        return dynamic_cast<IGameModeFirstInUlmarch*>(manager->_iGameModeProcess);
    }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

TEST_F(FirstBattleTest, OneTapAfterTheFirstSecondFliesThreeBooksAndTheMainModeRuns) {
    Start(GameMode::FirstInUlmarch);
    IGameModeFirstInUlmarch* first = First();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->BookButton(), nullptr);
    EXPECT_EQ(Count("bar"), 0);  // the intro guide is not finished: no bar yet
    first->OnMagicBookClicked(first->BookButton());
    EXPECT_EQ(first->PlotWaits(), 0);  // too early

    Steps(31);
    ASSERT_TRUE(first->ClickEnabled());
    first->OnMagicBookClicked(first->BookButton());
    first->OnMagicBookClicked(first->BookButton());
    EXPECT_EQ(first->PlotWaits(), 1);
    Steps(2);  // the story closes: the top bar is missing, so it opens before the books fly
    EXPECT_EQ(Count("bar"), 1);
    EXPECT_EQ(manager->CurrentMode(), GameMode::FirstInUlmarch);
    EXPECT_FALSE(manager->ControllPlayer()->IsStartRun());

    Steps(32);
    EXPECT_EQ(first->FlyCount(), IGameModeFirstInUlmarch::kBooks);
    EXPECT_EQ(manager->CurrentMode(), GameMode::Ulmarch);
    EXPECT_TRUE(manager->ControllPlayer()->IsStartRun());
    EXPECT_EQ(manager->_iGameModeProcess, first);
    EXPECT_EQ(first->BookButton(), nullptr);
}

// The plot book the bar's button opens over the battle: the story is read as long as the player
// keeps it open, and the books fly only once it is closed.
struct FakePlotBook final : UI::MenuBase {};

TEST_F(FirstBattleTest, TheBooksWaitUntilThePlayerClosesTheStoryTheButtonOpened) {
    UI::MenuRoles::Register<FakePlotBook>(UI::MenuRole::PlotMenu);
    platform::WeakRef<platform::GameObject> book;
    Hub().magicBookPressed = [&book] {
        book = platform::GameObject::Create("PlotMenu");
        book->AddComponent<FakePlotBook>();
    };
    Start(GameMode::FirstInUlmarch);
    IGameModeFirstInUlmarch* first = First();
    ASSERT_NE(first, nullptr);
    Steps(31);
    first->OnMagicBookClicked(first->BookButton());
    ASSERT_NE(book.Get(), nullptr);
    Steps(300);  // ten seconds of reading
    EXPECT_EQ(Count("bar"), 0);
    EXPECT_EQ(first->FlyCount(), 0);
    EXPECT_FALSE(manager->ControllPlayer()->IsStartRun());

    book->GetComponent<FakePlotBook>()->unpopMe(true);  // its close button
    Steps(34);
    EXPECT_EQ(Count("bar"), 1);
    EXPECT_EQ(first->FlyCount(), IGameModeFirstInUlmarch::kBooks);
    EXPECT_EQ(manager->CurrentMode(), GameMode::Ulmarch);
    EXPECT_TRUE(manager->ControllPlayer()->IsStartRun());
    UI::MenuRoles::Reset();
}

// The book's button is a 100-unit square of the battle menu, scaled with it: kept at world scale
// under the UI root's tiny scale it covered the screen and took the taps meant for the guide's
// dialog and the plot book's close button above it.
struct FakeBattleMenu final : UI::MenuBase {};

TEST_F(FirstBattleTest, TheBookButtonIsScaledWithTheBattleMenu) {
    UI::MenuRoles::Register<FakeBattleMenu>(UI::MenuRole::BattleMenu);
    platform::GameObject* menu = platform::GameObject::Create("BattleMenu");
    menu->AddComponent<FakeBattleMenu>();
    menu->GetTransform()->SetLocalScale({0.002f, 0.002f, 0.002f});
    Start(GameMode::FirstInUlmarch);
    IGameModeFirstInUlmarch* first = First();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->BookButton(), nullptr);
    const platform::Transform* button = first->BookButton()->GetTransform();
    EXPECT_EQ(button->Parent(), menu->GetTransform());
    EXPECT_FLOAT_EQ(button->LossyScale().x, 0.002f);
    UI::MenuRoles::Reset();
}

TEST_F(FirstBattleTest, AFinishedIntroGuideOpensTheBarAtOnceAndChecksTheGuides) {
    UserData::Instance().FinishGuide(IGameModeFirstInUlmarch::kIntroGuide);
    Start(GameMode::FirstInUlmarch);
    const auto bar = std::find(calls.begin(), calls.end(), "bar");
    ASSERT_NE(bar, calls.end());
    EXPECT_NE(std::find(bar, calls.end(), "fade in"), calls.end());
    EXPECT_NE(std::find(bar, calls.end(), "guides"), calls.end());
}

// With the guides in the battle, an intro guide a new character has not started yet is started
// here (its chain reveals the bars), and one started at an earlier login is resumed by the check.
TEST_F(FirstBattleTest, TheGuidesStartANewIntroAndResumeAStartedOne) {
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "started" : "new");
        calls.clear();
        if (started)
            UserData::Instance().AddGuide(IGameModeFirstInUlmarch::kIntroGuide);
        Start(GameMode::FirstInUlmarch);
        EXPECT_EQ(Count("trigger 1999"), started ? 0 : 1);
        EXPECT_EQ(Count("guides"), started ? 1 : 0);
        EXPECT_EQ(Count("bar"), 0);  // the guides' chain reveals it
    }
}

// With neither guide manager in the battle, its stand-in finishes the intro chain at once, and the
// bars that chain would reveal show with it (with the guides they wait: the first test).
TEST_F(FirstBattleTest, TheStandInsIntroShowsTheBarsAsAFinishedIntroDoes) {
    BattleGuideTargets::Install(nullptr);
    BattleGuideSeam::Current().TriggerGuide = {};
    Start(GameMode::FirstInUlmarch);
    Steps(2);
    EXPECT_EQ(Count("bar"), 1);
    EXPECT_TRUE(UserData::Instance().IsGuideFinished(IGameModeFirstInUlmarch::kIntroGuide));
}

TEST(FirstBattleButtonTest, TheButtonLiesWhereTheLineToTheUiCameraMeetsZero) {
    const auto at = IGameModeFirstInUlmarch::OnUiPlane({2, 4, 10}, {0, 0, -10});
    EXPECT_FLOAT_EQ(at.x, 1);
    EXPECT_FLOAT_EQ(at.y, 2);
    EXPECT_FLOAT_EQ(at.z, 0);
}

// ---- The tutorials ----

class TutorialTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        IGameModeProUlmarch::Register();
        TutorialSceneSeams::Reset();
        OnModeFinished([this](GameMode mode, bool won) {
            finishes.push_back(std::to_string(static_cast<int>(mode)) + (won ? " won" : " lost"));
        });
        const auto& stage = Config::StageTable::GetStageConfigByLevel(
            Config::StageTable::Instance()->GetStageByFloor(1), 1);
        melee = stage.monsters().meleemonsterpool(0);
        ranged = stage.monsters().rangedmonsterpool(0);
        Configs(melee, melee);
    }
    void TearDown() override {
        TutorialSceneSeams::Reset();
        StartFixture::TearDown();
    }
    // Configurations 1000 and 1001 with these bosses at every level.
    void Configs(std::uint32_t boss, std::uint32_t minion) {
        const auto row = [](std::uint32_t id) {
            return R"({"Boss":[{"Lv":1,"BossGroup":[{"BossId":)" + std::to_string(id) +
                   R"(,"BossLv":1,"BossRank":1}]}]})";
        };
        tables.Load<Config::BossFightConfigTable>(R"({"Contents":{"1000":)" + row(boss) +
                                                  R"(,"1001":)" + row(minion) + "}}");
    }
    std::uint32_t melee = 0, ranged = 0;
    std::vector<std::string> finishes;
};

TEST_F(TutorialTest, TheBossPoolHoldsEachResourceOnceAndSkipsEmptySpawners) {
    EXPECT_EQ(IGameModeProTutorial::BossPool({1000, 1001}).size(), 1u);
    EXPECT_TRUE(IGameModeProTutorial::BossPool({0, 0}).empty());
    const auto& rows = *Config::MonsterPropertyTable::Instance();
    if (rows.GetMonsterPropertyById(melee).animation() !=
        rows.GetMonsterPropertyById(ranged).animation()) {
        Configs(melee, ranged);
        EXPECT_EQ(IGameModeProTutorial::BossPool({1000, 1001}).size(), 2u);
    }
}

TEST_F(TutorialTest, TheBossIsGuardedTheStandInEndsAtTheGuardAndTheHeroOnlyLogsItsDeath) {
    Start(GameMode::Tutorial);
    Data::Monster* boss = monsters->Boss();
    ASSERT_NE(boss, nullptr);
    auto* guard = boss->GetComponent<HitlessWhenHpLow>();
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->HitlessHp, IGameModeProTutorial::kBossGuardHp);
    // The stand-in ends the tutorial once the hero fights the guarded boss.
    Player* hero = manager->ControllPlayer();
    hero->GotoLock(true);
    hero->person()->UnlockState(Person::PersonState::Idle);
    Steps(5);
    EXPECT_TRUE(finishes.empty());
    hero->person()->UnlockState(Person::PersonState::Attacking);
    Steps(2);
    EXPECT_EQ(finishes, std::vector<std::string>{"8 won"});

    errors.clear();
    manager->_iGameModeProcess->onPlayerDie(*manager->ControllPlayer());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("玩家不可能死"), std::string::npos) << errors[0];
    EXPECT_FALSE(manager->IsRespawning());
}

// The stand-in boss is a pooled monster: back in the pool it sheds its guard, so the monster the
// pool gives out next (a hunt's, a raid's) can die.
TEST_F(TutorialTest, TheBossGuardStaysOutOfThePool) {
    Start(GameMode::Tutorial);
    Data::Monster* boss = monsters->Boss();
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(boss->GetComponent<HitlessWhenHpLow>(), nullptr);
    monsters->Dismiss(*boss);
    Steps(1);
    EXPECT_EQ(boss->GetComponent<HitlessWhenHpLow>(), nullptr);
    boss->GetGameObject()->SetActive(true);
    Person* body = boss->person();
    body->SetHP(10);
    body->TakeDamage(1e6f, manager->ControllPlayer()->person(), false, false, true);
    EXPECT_TRUE(body->isDie());
}

TEST_F(TutorialTest, TheSecondTutorialParksTheHeroAndItsGeneratorTakesItsOwnBoss) {
    auto routine = manager->StartGameTutorial(GameMode::Tutorial2, "Map_Forest", nullptr, {});
    auto running = manager->StartCoroutine(std::move(routine));
    for (int frame = 0; frame < 300 && running.IsRunning(); ++frame)
        Step();
    ASSERT_FALSE(running.IsRunning());
    const auto at = manager->ControllPlayer()->GetTransform()->Position();
    EXPECT_FLOAT_EQ(at.x, 10000);
    EXPECT_TRUE(monsters->CurrentMonsters().empty());
    EXPECT_EQ(finishes, std::vector<std::string>{"7 won"});  // no scene: the stand-in ends it

    // The second scene's boss, not the first's.
    Data::Monster* first = monsters->TakeMonster(
        Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(melee));
    ASSERT_NE(first, nullptr);
    TutorialSceneSeams::Current().BossDragon = [] { return nullptr; };
    TutorialSceneSeams::Current().BossDragon2 = [first] { return first; };
    IMonsterTutorial2 generator;
    ASSERT_TRUE(
        generator.GenerateMonster(maps->StartRoom(), maps->StartRoom()->RandomMonsterPos(), 1));
    EXPECT_EQ(monsters->Boss(), first);
}

}  // namespace
}  // namespace Orvex::Data::Test
