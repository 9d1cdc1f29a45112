// The mode progress panel on a test HUD root: which groups each mode shows, the main climb's kill
// bar, boss button, floor marks and pointer hint, the boss group's HP bar and texts, the difficulty
// label, the rage marker, the trial, countdown, keep-HP and tower parts, and the text formats.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/AutoFightWithBoss.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/flow/FlowFixture.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/HudLook.h"
#include "battle/hud/UIShowKillProgress.h"
#include "battle/hud/UIShowVSPanel.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/SystemLimitManager.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/idle/MonsterTable.h"
#include "data/modes/ModeLimitSources.h"
#include "data/modes/StageTable.h"
#include "platform/base/Random.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Subject.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Data::Test {
namespace {

using Panel = UIShowKillProgress;

// Counts boss shakes alone: a critical shake is swallowed, so it cannot raise the number a test
// compares, and there is no world camera to hand out. The manager holds this camera by plain
// pointer, so a test that installs a local one has to take it away again before the object goes
// out of scope.
class ShakeCountingCamera final : public IPlayerCamera {
public:
    void ShakeCritial() override {}
    platform::Camera* WorldCamera() const override { return nullptr; }
    void ShakeBossAppear() override { ++bossShakes; }
    int bossShakes = 0;
};

// Holds one freshly built panel under a HUD root, together with the managers it listens to. Tests
// drive it in three ways: by calling the panel, by changing a reactive value on a manager or
// person, or by publishing a battle message. The last two work because SetUp has already run the
// step in which the panel subscribes.
class KillProgressPanelTest : public FlowFixture {
protected:
    // The order matters. The tables are loaded before the mode limits are installed, the templates
    // are registered before the prefab is loaded by its name, and the mode, floor and level are
    // set before the panel takes its first step.
    void SetUp() override {
        FlowFixture::SetUp();
        tables.LoadSample<Config::StageTable>();
        tables.LoadSample<Config::MonsterPropertyTable>();
        tables.LoadSample<Config::MonsterTable>();
        Config::ModeLimitSources::Install();  // the top floor from the stage table
        BattleHud::RegisterTemplates();
        hud = platform::GameObject::Create("BattleMenu");
        HudLook::SetPlaneObject(hud);
        monsters = platform::GameObject::Create("MonsterManager")->AddComponent<MonsterManager>();
        manager->_currentMode(GameMode::Ulmarch);
        manager->_currentFloor = 1;
        UserData::Instance().Floor()->SetValue(1);
        UserData::Instance().Level()->SetValue(1);
        auto prefab = platform::Resources::Load<platform::Prefab>(BattleHud::KillProgressRes);
        panel = prefab->Instantiate(hud)->GetComponent<Panel>();
        // Without this step the panel would not have subscribed yet, and a test's kill counts and
        // messages would go by unheard.
        Step();  // its start subscribes
    }
    // The guide seam is shared by the whole process, so a GuideShown callback left by one test
    // would still answer in the next.
    void TearDown() override {
        BattleGuideSeam::Reset();
        FlowFixture::TearDown();
    }
    // Advances in whole steps until engine time reaches the end, so it can run over by part of a
    // step. Callers therefore leave a margin around the moment they check, such as 5.1 s for
    // something that lasts 5 s.
    void Wait(float seconds) {
        const float end = platform::Time::time() + seconds;
        while (platform::Time::time() < end)
            Step();
    }
    // Null counts as off, so EXPECT_FALSE(On(x)) also passes for an object that was not found. It
    // reads the object's own flag and not its parents': a child can read as on inside a group that
    // is switched off.
    static bool On(const platform::GameObject* go) { return go != nullptr && go->ActiveSelf(); }
    static bool On(const platform::Component* c) {
        return c != nullptr && c->GetGameObject()->ActiveSelf();
    }
    std::int32_t Requirement(std::int32_t floor) const {
        return Config::StageTable::Instance()->GetStageByFloor(floor).killingrequirement();
    }
    // A boss of 1000 HP named as its row would name it.
    Orvex::Data::Monster* Boss(const std::string& name = "Goblin King",
                               Config::ElementType element = Config::ElementType::Fire,
                               MonsterRacial racial = MonsterRacial::Dragon) {
        // Inside the fixture the plain name Monster finds the inherited helper that makes a
        // person, which is why the component type is written with its namespace here and in the
        // return type.
        Person* person = Monster({5, 0, 0});
        person->GetGameObject()->SetName(name);
        person->SetElement(element);
        person->Racial = racial;
        // The result is not yet the manager's boss. Tests that need a living boss pass it to
        // SetBoss themselves; the others only send it in a message.
        return person->GetGameObject()->AddComponent<Orvex::Data::Monster>();
    }

    platform::GameObject* hud = nullptr;
    MonsterManager* monsters = nullptr;
    Panel* panel = nullptr;
};

TEST_F(KillProgressPanelTest, EveryModeShowsItsGroups) {
    // Floor, kill bar, boss group, trial, countdown, keep-HP; the not-at-cap mark always shows.
    struct Row {
        GameMode mode;
        std::array<bool, 6> shown;
    };
    // The raid and tower rows are all zero because no boss lives while the loop runs; the block
    // after the loop covers them with one. To read a row: SubStoryKillMonsterInTime has ones in
    // the second and fifth places, the kill bar and the countdown.
    const Row rows[] = {
        {GameMode::Ulmarch, {1, 1, 0, 0, 0, 0}},
        {GameMode::FightWithPlayer, {0, 0, 0, 0, 0, 0}},
        {GameMode::FightWithBoss, {0, 0, 1, 0, 0, 0}},
        {GameMode::Mystery, {0, 0, 0, 1, 0, 0}},
        {GameMode::None, {0, 0, 0, 0, 0, 0}},
        {GameMode::Raid, {0, 0, 0, 0, 0, 0}},
        {GameMode::RaidSolo, {0, 0, 0, 0, 0, 0}},
        {GameMode::Tutorial2, {0, 0, 0, 0, 0, 0}},
        {GameMode::Tutorial, {0, 0, 1, 0, 0, 0}},
        {GameMode::FirstInUlmarch, {0, 0, 0, 0, 0, 0}},
        {GameMode::SubStoryKillMonster, {0, 1, 0, 0, 0, 0}},
        {GameMode::SubStoryKillBoss, {0, 0, 1, 0, 0, 0}},
        {GameMode::SubStoryKillMonsterInTime, {0, 1, 0, 0, 1, 0}},
        {GameMode::SubStoryKeepHp, {0, 0, 0, 0, 1, 1}},
        {GameMode::Encounter, {0, 0, 0, 0, 0, 0}},
        {GameMode::SubStoryCatchFruit, {0, 0, 0, 0, 0, 0}},
        {GameMode::SubStoryGetItem, {0, 1, 0, 0, 0, 0}},
        {GameMode::SubStoryTripleKill, {0, 1, 0, 0, 0, 0}},
        {GameMode::SubStoryQuadrupleKill, {0, 1, 0, 0, 0, 0}},
        {GameMode::SubStoryKillBossInTime, {0, 0, 0, 0, 0, 0}},
        {GameMode::SubStorySubmit, {0, 0, 0, 0, 0, 0}},
        {GameMode::Simulate, {0, 0, 0, 0, 0, 0}},
        {GameMode::Activity, {0, 0, 0, 0, 0, 0}},
        {GameMode::Hunter, {0, 0, 0, 0, 0, 0}},
        {GameMode::GuildBoss, {0, 0, 1, 0, 1, 0}},
        {GameMode::TowerUlmarch, {0, 0, 0, 0, 0, 0}},
        {GameMode::ResourceRaid, {0, 0, 0, 0, 0, 0}},
        {GameMode::WorldBoss, {0, 0, 1, 0, 1, 0}},
        {GameMode::WorldBossSingle, {0, 0, 1, 0, 1, 0}},
    };
    // Guards the table itself: a row dropped or added by accident fails here before any mode is
    // checked.
    ASSERT_EQ(std::size(rows), 29u);
    for (const Row& row : rows) {
        // The manager's mode is kept equal to the argument given below, so the panel sees the same
        // mode whichever of the two it asks.
        manager->_currentMode(row.mode);
        // Everything on first, so that a group the mode leaves alone would show up.
        for (auto* go : {panel->FloorGroup(), panel->Holder(), panel->BossHolder(),
                         panel->TrialHolder(), panel->CountDownTime()->GetGameObject(),
                         panel->PlayerHpHolder(), panel->FloorMax(), panel->TowerBossAppear()})
            go->SetActive(true);
        panel->ShowByGameMode(row.mode);
        // The order here has to match the columns of the table, since the two arrays are compared
        // as a whole.
        const std::array<bool, 6> seen{On(panel->FloorGroup()),    On(panel->Holder()),
                                       On(panel->BossHolder()),    On(panel->TrialHolder()),
                                       On(panel->CountDownTime()), On(panel->PlayerHpHolder())};
        EXPECT_EQ(seen, row.shown) << "mode " << static_cast<int>(row.mode);
        EXPECT_TRUE(On(panel->FloorNotMax())) << "mode " << static_cast<int>(row.mode);
        EXPECT_FALSE(On(panel->FloorMax())) << "mode " << static_cast<int>(row.mode);
        // The banner was switched on above, so each mode except the tower has to switch it off.
        EXPECT_EQ(On(panel->TowerBossAppear()), row.mode == GameMode::TowerUlmarch)
            << "mode " << static_cast<int>(row.mode);
    }

    // The raids and the tower show the boss group exactly while a boss lives.
    monsters->SetBoss(Boss());
    // Same modes as the zero rows above, and the only difference is the boss that was just set.
    for (GameMode mode :
         {GameMode::Raid, GameMode::RaidSolo, GameMode::TowerUlmarch, GameMode::ResourceRaid}) {
        manager->_currentMode(mode);
        panel->ShowByGameMode(mode);
        EXPECT_TRUE(On(panel->BossHolder())) << "mode " << static_cast<int>(mode);
    }
    // The main climb with its boss up: the boss bar instead of the floor, the kill bar and the button.
    manager->_currentMode(GameMode::Ulmarch);
    panel->ShowByGameMode(GameMode::Ulmarch);
    EXPECT_TRUE(On(panel->BossHolder()));
    EXPECT_TRUE(On(panel->BossHp()));
    EXPECT_FALSE(On(panel->Holder()));
    EXPECT_FALSE(On(panel->BtnBoss()));
    EXPECT_FALSE(On(panel->FloorGroup()));
}

// Walks the kill count through r - 1, r and r + 1. One short of the requirement only fills the
// bar, reaching it plays the bar out before the button comes, and being past it skips the
// animation.
TEST_F(KillProgressPanelTest, KillsFillTheBarThenTheBossButtonComesAfterTheBarDisappears) {
    const std::int32_t r = Requirement(1);
    // With a requirement of 1 the count r - 1 would be 0, and the partly filled bar could not be
    // told from an empty one.
    ASSERT_GT(r, 1);
    panel->ShowByGameMode(GameMode::Ulmarch);
    // Setting the property is enough, as the panel is subscribed to it. With a requirement of 10
    // this would be 9 kills and a bar at 0.9.
    monsters->KillMonsterCount.SetValue(r - 1);
    EXPECT_FLOAT_EQ(panel->Progress()->Value(), static_cast<float>(r - 1) / static_cast<float>(r));
    // The text takes the requirement first and the kills second.
    EXPECT_EQ(panel->TaskLabel()->Text(),
              UI::TranslationManager::FormatById(Panel::KillProgressText, r, r - 1));
    EXPECT_TRUE(On(panel->Holder()));
    EXPECT_FALSE(On(panel->BossHolder()));

    monsters->KillMonsterCount.SetValue(r);
    auto* animator = panel->Holder()->GetComponent<platform::Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Disappear"));
    EXPECT_TRUE(On(panel->Holder())) << "the bar plays its disappearance first";
    EXPECT_FALSE(On(panel->BtnBoss()));
    // The swap from bar to button has to fall between 0.4 s and 0.55 s after the last kill: still
    // absent after this wait, there after the next.
    Wait(0.4f);
    EXPECT_FALSE(On(panel->BtnBoss()));
    Wait(0.15f);
    EXPECT_FALSE(On(panel->Holder()));
    EXPECT_TRUE(On(panel->BossHolder()));
    EXPECT_TRUE(On(panel->BtnBoss()));
    EXPECT_FALSE(On(panel->BossHp()));
    EXPECT_EQ(panel->CurrentVal(), r);

    // Past the requirement (the HUD set up again): the button at once.
    panel->Holder()->SetActive(true);
    // Puts both groups back to how they stood before the swap, so the checks below can only pass
    // if ShowState switches them again.
    panel->BossHolder()->SetActive(false);
    panel->ShowState(r + 1);
    EXPECT_FALSE(On(panel->Holder()));
    EXPECT_TRUE(On(panel->BtnBoss()));

    // Other modes leave the kill count alone.
    manager->_currentMode(GameMode::Hunter);
    panel->ShowState(3);
    // The count from the last main climb call stays, and the 3 is not taken over.
    EXPECT_EQ(panel->CurrentVal(), r + 1);
}

// The panel is put by hand into the state of a boss fight, then told of one more kill. The kill
// bar must neither come back nor move, yet the count itself is still recorded.
TEST_F(KillProgressPanelTest, AKillWhileABossLivesOnlyMovesTheFloorMarks) {
    panel->ShowByGameMode(GameMode::Ulmarch);
    monsters->SetBoss(Boss());
    panel->Holder()->SetActive(false);
    panel->BossHolder()->SetActive(true);
    const float bar = panel->Progress()->Value();
    panel->OnMonsterKillCountChange(1);
    EXPECT_FALSE(On(panel->Holder()));
    EXPECT_TRUE(On(panel->BossHolder()));
    EXPECT_FLOAT_EQ(panel->Progress()->Value(), bar);
    EXPECT_EQ(panel->CurrentVal(), 1);
}

// Checks both sides of the edge: at the cap the capped mark and its hint show, and one floor below
// the marks swap back. The kill count stays 0, so only the floor decides.
TEST_F(KillProgressPanelTest, TheFloorCapShowsItsHintNamingTheTopRankPlusOne) {
    const auto cap = static_cast<std::int32_t>(Config::SystemLimitManager::GetMaxFloor());
    manager->_currentFloor = cap;
    panel->OnMonsterKillCountChange(0);
    EXPECT_TRUE(On(panel->FloorMax()));
    EXPECT_FALSE(On(panel->FloorNotMax()));
    EXPECT_EQ(panel->FloorMaxHint()->Text(),
              UI::TranslationManager::FormatById(
                  Panel::FloorCapText, Config::SystemLimitManager::GetMaxPlayerLevel() + 1));
    manager->_currentFloor = cap - 1;
    panel->OnMonsterKillCountChange(0);
    EXPECT_FALSE(On(panel->FloorMax()));
    EXPECT_TRUE(On(panel->FloorNotMax()));
}

TEST_F(KillProgressPanelTest, ThePointerHintShowsOncePerFloorBetweenTwoAndAHundred) {
    // The floors sit on both edges of the range: 1 and 101 are just outside it, 2 and 100 just
    // inside.
    struct Case {
        std::uint32_t floor;
        bool hint;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{100, true}, Case{101, false}}) {
        // The hint goes by the floor in the user data, not by the manager's current floor, which
        // this loop leaves at 1.
        UserData::Instance().Floor()->SetValue(c.floor);
        panel->ShowBossBtnEffect();
        EXPECT_TRUE(On(panel->BtnBossEffect())) << "floor " << c.floor;
        EXPECT_EQ(On(panel->BossBtnFinger()), c.hint) << "floor " << c.floor;
        // Waiting out the 5 s also means the next case starts with the hint off.
        Wait(5.1f);
        EXPECT_FALSE(On(panel->BossBtnFinger())) << "floor " << c.floor << ": gone after 5 s";
    }
    // Once per floor: floor 100 again shows nothing.
    panel->ShowBossBtnEffect();
    EXPECT_FALSE(On(panel->BossBtnFinger()));
    // Never over a guide being shown.
    BattleGuideSeam::Current().GuideShown = [] { return true; };
    UserData::Instance().Floor()->SetValue(50);
    panel->ShowBossBtnEffect();
    EXPECT_FALSE(On(panel->BossBtnFinger()));
    // A hint held back by a guide does not use up its floor: 50 is not recorded as shown, so the
    // same floor still gets its hint once the guide is gone.
    EXPECT_NE(panel->ShowedFingerFloor(), 50u);
    BattleGuideSeam::Current().GuideShown = {};
    panel->ShowBossBtnEffect();
    EXPECT_TRUE(On(panel->BossBtnFinger()));
    Wait(5.1f);

    // The automatic boss challenge: while it cannot click the glow and the hint stay; once it can,
    // neither shows.
    manager->_currentFloor = 3;  // a floor without a plot guide, below the top
    // The component goes on the manager's own object. It cannot click until its guide is finished,
    // which gives the test both states from one instance.
    auto* autoFight = manager->GetGameObject()->AddComponent<AutoFightWithBoss>();
    ASSERT_FALSE(autoFight->CanAutoClick());
    UserData::Instance().Floor()->SetValue(60);
    panel->ShowBossBtnEffect();
    EXPECT_TRUE(On(panel->BtnBossEffect()));
    EXPECT_TRUE(On(panel->BossBtnFinger()));
    Wait(5.1f);
    UserData::Instance().FinishGuide(AutoFightWithBoss::AUTO_CLICK_GUIDE);
    ASSERT_TRUE(autoFight->CanAutoClick());
    // A floor that has had no hint yet. On 60 the hint would stay away anyway under the once per
    // floor rule, and the check would prove nothing about the automatic click.
    UserData::Instance().Floor()->SetValue(61);
    panel->ShowBossBtnEffect();
    EXPECT_FALSE(On(panel->BtnBossEffect()));
    EXPECT_FALSE(On(panel->BossBtnFinger()));
}

TEST_F(KillProgressPanelTest, HpTextsUseTheStepsAndTimesTheirTwoDigits) {
    // The step is chosen before rounding: 999.6 is below 1000, so it gets no K and rounds to
    // "1000", while 1000 itself reads "1.0K". From there on one decimal is kept, so 2345678 /
    // 1000000 gives "2.3M".
    const std::pair<float, const char*> hp[] = {{999, "999"},      {999.6f, "1000"},
                                                {1000, "1.0K"},    {1500, "1.5K"},
                                                {2345678, "2.3M"}, {1000000000, "1.0B"}};
    for (const auto& [value, text] : hp)
        EXPECT_EQ(Panel::GetFormattedHP(value), text) << value;
    EXPECT_EQ(Panel::HpText(2345678, 1000000000, false), "2.3M/1.0B");
    // The last argument asks for a percentage with three decimals: 12345 / 100000 is 12.345%.
    EXPECT_EQ(Panel::HpText(12345, 100000, true), "12.345%");
    EXPECT_EQ(Panel::Second2MmSs(75), "01:15");
    // There is no hour part; minutes simply grow to a third digit, as 6000 / 60 = 100.
    EXPECT_EQ(Panel::Second2MmSs(6000), "100:00");
    // Steps of 7 share no factor with 60, so the loop meets each seconds value from 0 to 59 while
    // checking that the two formatters agree.
    for (std::int32_t t = 0; t <= 6000; t += 7)
        ASSERT_EQ(Panel::ConvertToTimeString(t), Panel::Second2MmSs(t)) << t;
}

TEST_F(KillProgressPanelTest, BossHpFollowsTheBossDownToZero) {
    auto* boss = Boss();
    Person* person = boss->person();
    // Set before the message goes out, because the armour mark is expected as soon as the panel
    // has handled it. The plain boss further down leaves the ratio alone and gets no mark.
    boss->ArmorRatio = 1.5f;
    platform::rx::MessageBroker::Default().Publish(MessageParamBossHp{boss, false});
    EXPECT_FALSE(On(panel->FloorGroup()));
    EXPECT_TRUE(On(panel->BossHolder()));
    EXPECT_TRUE(On(panel->BossHp()));
    EXPECT_EQ(panel->BossNameLabel()->Text(), "Goblin King");
    EXPECT_EQ(panel->BossRacialLabel()->Text(),
              Config::ConfigsExtensions::ToSpecialString(MonsterRacial::Dragon));
    EXPECT_EQ(panel->BossElementSprite()->SpriteName(), "Fire");
    EXPECT_EQ(panel->BossRaceSprite()->SpriteName(), "Racial1");
    EXPECT_TRUE(On(panel->BossHPBuff()));
    EXPECT_EQ(panel->BossHPBuff()->SpriteName(), "btn_wuli");
    EXPECT_EQ(panel->BossHpTxt()->Text(), "1.0K/1.0K");

    // No second message is sent: after the first one the panel follows the person's HP by itself,
    // here 250 / 1000 = 0.25.
    person->SetHP(250);
    EXPECT_FLOAT_EQ(panel->BossHp()->Value(), 0.25f);
    EXPECT_EQ(panel->BossHpTxt()->Text(), "250/1.0K");
    // Writes the property directly with a value below zero. Both the bar and the text must stop at
    // 0 and not show -30.
    person->ReactiveHp.SetValue(-30);
    EXPECT_FLOAT_EQ(panel->BossHp()->Value(), 0);
    EXPECT_EQ(panel->BossHpTxt()->Text(), "0/1.0K");

    // A world boss reads as a percentage.
    person->SetHP(1000);
    platform::rx::MessageBroker::Default().Publish(MessageParamBossHp{boss, true});
    EXPECT_EQ(panel->BossHpTxt()->Text(), "100.000%");

    // A message without a boss switches the groups and nothing else.
    panel->FloorGroup()->SetActive(true);
    panel->BossHolder()->SetActive(false);
    // The default message carries a null boss, so the name from the earlier message has to stay on
    // the label.
    platform::rx::MessageBroker::Default().Publish(MessageParamBossHp{});
    EXPECT_FALSE(On(panel->FloorGroup()));
    EXPECT_TRUE(On(panel->BossHolder()));
    EXPECT_EQ(panel->BossNameLabel()->Text(), "Goblin King");

    // A race-less boss has no race text; the names come from rows as they are.
    auto* plain = Boss("<b>[ff0000]Slime", Config::ElementType::None, MonsterRacial::None);
    platform::rx::MessageBroker::Default().Publish(MessageParamBossHp{plain, false});
    EXPECT_EQ(panel->BossNameLabel()->Text(), "<b>[ff0000]Slime");
    EXPECT_EQ(panel->BossRacialLabel()->Text(), "");
    EXPECT_EQ(panel->BossElementSprite()->SpriteName(), "");
    EXPECT_FALSE(On(panel->BossHPBuff()));
}

TEST_F(KillProgressPanelTest, TheBossAppearancePlaysTheVsPanelAndClearsTheRage) {
    auto* boss = Boss();
    // Switched on by hand, so that the appearance message is seen to clear it.
    panel->BossRage()->SetActive(true);
    platform::rx::MessageBroker::Default().Publish(MessageParamBossAppear{nullptr, boss});
    EXPECT_TRUE(On(panel->BossHolder()));
    EXPECT_FALSE(On(panel->BossHp()));
    EXPECT_FALSE(On(panel->BtnBoss()));
    EXPECT_FALSE(On(panel->BossRage()));
    ASSERT_NE(panel->VSPanel(), nullptr);
    EXPECT_TRUE(On(panel->VSPanel()));
    EXPECT_TRUE(panel->VSPanel()->IsShowing);
    EXPECT_EQ(panel->BossNameLabel()->Text(), "Goblin King");

    // The boss group's appearance clip shakes the camera at the tag and at the name.
    ShakeCountingCamera camera;
    // The clip moves on only as steps run, and none has run since the message, so a camera
    // installed now still receives both shakes.
    manager->_playerCamera = &camera;
    Wait(0.6f);
    EXPECT_EQ(camera.bossShakes, 2);
    // The camera is a local of this test, so the manager must not keep its address past the end.
    manager->_playerCamera = nullptr;

    // The HP message keeps the playing VS panel up.
    platform::rx::MessageBroker::Default().Publish(MessageParamBossHp{boss, false});
    EXPECT_TRUE(On(panel->VSPanel()));

    // Rage: only the living boss's, and DisableBossRage takes it away.
    monsters->SetBoss(boss);
    Person* other = Monster({3, 0, 0});
    platform::rx::MessageBroker::Default().Publish(MessageParamMonsterRage{other});
    EXPECT_FALSE(On(panel->BossRage()));
    platform::rx::MessageBroker::Default().Publish(MessageParamMonsterRage{boss->person()});
    EXPECT_TRUE(On(panel->BossRage()));
    panel->DisableBossRage();
    EXPECT_FALSE(On(panel->BossRage()));
}

TEST_F(KillProgressPanelTest, TheDifficultyLabelDrawsOneToEightAboveTheRecommendationEachTime) {
    // A fixed requirement for whatever floor is asked, so a draw of 1 to 8 has to land between
    // 5001 and 5008.
    manager->_getBattleRequirement = [](std::int32_t) { return 5000; };
    const std::string prefix = UI::TranslationManager::GetTransResultById(Panel::RecommendText);
    auto drawn = [&](float value) {
        // The label is redrawn while the value is being set, so its text can be read without a
        // step in between.
        manager->ReactiveMonsterBuffAdd.SetValue(value);
        const std::string text = panel->BossDiffculty()->Text();
        const auto at = text.find(prefix);
        EXPECT_NE(at, std::string::npos) << text;
        // The colour tag, such as "[00ff12]", is exactly the first 8 characters. The number starts
        // right after the recommendation text, and stoi stops at the first character that is not a
        // digit.
        return std::pair{text.substr(0, 8), std::stoi(text.substr(at + prefix.size()))};
    };
    // The pairs sit around the edges, and an edge value belongs to the upper band: -11 is still
    // white but -10 is yellow, 9.5 is yellow but 10 is orange, 19 is orange but 20 is red.
    const std::pair<float, const char*> colours[] = {
        {-30, "[00ff12]"},  {-25, "[00ff12]"}, {-11, "[ffffff]"}, {-10, "[ffe328]"},
        {9.5f, "[ffe328]"}, {10, "[ff7e1f]"},  {19, "[ff7e1f]"},  {20, "[ff0f0f]"}};
    platform::Random::InitState(7);
    std::vector<int> points;
    for (const auto& [value, colour] : colours) {
        const auto [seen, point] = drawn(value);
        EXPECT_EQ(seen, colour) << value;
        EXPECT_GE(point, 5001);
        EXPECT_LE(point, 5008);
        points.push_back(point);
    }
    // The engine's generator decides the draw: the same seed draws the same points.
    platform::Random::InitState(7);
    // The values have to be replayed in the same order and number, since each draw moves the
    // shared generator on. Another draw in between would shift the points that follow.
    for (std::size_t i = 0; i < std::size(colours); ++i)
        EXPECT_EQ(drawn(colours[i].first).second, points[i]);
}

TEST_F(KillProgressPanelTest, TrialCountdownAndKeepHpParts) {
    // A subject holds no value, so the trial clock is first checked after a value is sent. The
    // countdown further down uses a property and shows its starting 6000 at once.
    platform::rx::Subject<std::int32_t> left;
    panel->InitTrialMenu(left);
    auto* time = HudLook::At<platform::ui::UiLabel>(panel->TrialHolder(), "Time/Label");
    auto* effect = HudLook::At<platform::GameObject>(panel->TrialHolder(), "effect");
    left.OnNext(75);
    EXPECT_EQ(time->Text(), "01:15");
    EXPECT_FALSE(effect->ActiveSelf());
    // At 10 s the warning effect comes on, and a later 30 does not take it back. Only the end of
    // the stream does, which also sets the clock to 00:00.
    left.OnNext(10);
    EXPECT_TRUE(effect->ActiveSelf());
    left.OnNext(30);
    EXPECT_TRUE(effect->ActiveSelf()) << "stays once shown";
    left.OnCompleted();
    EXPECT_EQ(time->Text(), "00:00");
    EXPECT_FALSE(effect->ActiveSelf());

    manager->_currentMode(GameMode::Mystery);
    // The float argument is the trial's progress as a fraction: 0.456 is shown as a rounded 46%.
    panel->ShowState(0.456f);
    EXPECT_TRUE(On(panel->TrialHolder()));
    EXPECT_EQ(HudLook::At<platform::ui::UiLabel>(panel->TrialHolder(), "Precent")->Text(), "46%");

    platform::rx::ReactiveProperty<std::int32_t> seconds{6000};
    panel->InitCountDown(seconds);
    EXPECT_TRUE(On(panel->CountDownTime()));
    EXPECT_EQ(panel->CountDownTime()->Text(), "100:00");
    seconds.SetValue(75);
    EXPECT_EQ(panel->CountDownTime()->Text(), "01:15");

    Person* hero = Monster({0, 0, 0});
    hero->SetHP(400);
    // The target is given in percent, so 30 puts its bar at 0.3. The hero's own bar is HP over a
    // maximum of 1000: 400 gives 0.4, and it follows the later drop to 100 without another call.
    panel->InitPlayerTargetHp(30, hero);
    EXPECT_TRUE(On(panel->PlayerHpHolder()));
    EXPECT_EQ(panel->PlayerHpTxt()->Text(), "30%");
    EXPECT_FLOAT_EQ(panel->PlayerHpTargetBar()->Value(), 0.3f);
    EXPECT_FLOAT_EQ(panel->PlayerHpProgress()->Value(), 0.4f);
    hero->SetHP(100);
    EXPECT_FLOAT_EQ(panel->PlayerHpProgress()->Value(), 0.1f);

    // The sub-story's own progress and its text as the mode wrote it.
    platform::rx::MessageBroker::Default().Publish(MessageParamSubStoryKillMonster{3, 12, "3/12"});
    EXPECT_TRUE(On(panel->Holder()));
    EXPECT_FLOAT_EQ(panel->Progress()->Value(), 0.25f);
    EXPECT_EQ(panel->TaskLabel()->Text(), "3/12");

    // The tower banner names its boss for 2 s.
    auto* boss = Boss("Tower Lord");
    platform::rx::MessageBroker::Default().Publish(MessageParamTowerBossAppear{boss});
    EXPECT_TRUE(On(panel->TowerBossAppear()));
    EXPECT_EQ(panel->TowerBossName()->Text(), "Tower Lord");
    Wait(2.05f);
    EXPECT_FALSE(On(panel->TowerBossAppear()));
}

}  // namespace
}  // namespace Orvex::Data::Test
