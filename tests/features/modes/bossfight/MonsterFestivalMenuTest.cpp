// The boss-fight menu against the local server: the boss chosen at opening, paging, the difficulty
// tabs by progress, the chance counter, the sweep's settlement, the challenge through the loadout
// chooser (the entry names loadout 0, the battle the chosen one), buying chances, and the level row.
#include <gtest/gtest.h>

#include <string>

#include "features/progression/hub/HubFixture.h"
#include "battle/flow/GameManager.h"
#include "battle/results/ResultScreens.h"
#include "battle/results/SettlementMenuLogic.h"
#include "data/core/ConfigsExtensions.h"
#include "data/hero/SkillTable.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/BossFightConfigTable.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/VipTable.h"
#include "features/hero/ConfigSelectMenu.h"
#include "features/hero/HeroLayouts.h"
#include "features/modes/bossfight/MonsterFestivalMenu.h"
#include "features/progression/hub/PlayMethodMenu.h"
#include "platform/ui/UiCollider.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/model/BossFightData.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"

namespace Orvex::BossFight::Test {
namespace {

using Data::UserData;
using Hub::PlayMethodList;
using Hub::PlayMethodMenuLogic;
using Hub::Test::HubFixture;
using platform::GameObject;
using UI::TranslationManager;

// Answers the purchase dialog with `answer` and remembers what it was asked.
class FestivalBuyDialog final : public UI::MenuBase, public UI::IBuyTicketMenu {
public:
    FestivalBuyDialog() = default;
    // Passes on only the menu base. The dialog has no state of its own to copy, since answer and
    // asked are static and shared by every copy.
    FestivalBuyDialog(const FestivalBuyDialog& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(FestivalBuyDialog)
    void InitMenu() override {}
    // Writes the request down before it answers, so a dialog that is refused is counted in asked
    // just like one that is accepted.
    platform::Task<bool> InitAsync(std::int32_t type, std::int32_t currentTime) override {
        asked.push_back({type, currentTime});
        co_return answer;
    }
    // Static, so a test can choose the answer before the menu creates its dialog and read the
    // questions without holding the instance. Both values outlive a test, which is why SetUp
    // resets them.
    static inline bool answer = true;
    static inline std::vector<std::pair<std::int32_t, std::int32_t>> asked;
};

// Boss n (1 to 12) names monster 100 + n at each difficulty of level 1 and 201 or 202 at level 2;
// boss 2 needs floor 500, boss 3 rank 99; boss 4 has rewards of which 999999 has no item row;
// without its rows boss 5 has one difficulty only.
std::string FestivalTable(bool withRows = true) {
    // Builds the table as JSON text, one entry per boss keyed by its number. The tests compute
    // their expected names, ranks and progress numbers from the formulas used here, so a change to
    // one of them has to be followed there.
    std::string json = R"({"Contents": {)";
    for (int n = 1; n <= 12; ++n) {
        // a is the monster for level 1 and b the one for level 2. Boss 4 gets 104 and 200 + 0 + 1
        // = 201, boss 5 gets 105 and 200 + 1 + 1 = 202.
        const std::string a = std::to_string(100 + n), b = std::to_string(200 + n % 2 + 1);
        std::string unlock = "[]";
        // Two conditions, in this order: the lock text is expected to name the second one, so the
        // first has to be one the test player already meets.
        if (n == 2)
            unlock =
                R"([{"UnlockId": 1000, "UnlockData": 1}, {"UnlockId": 1160, "UnlockData": 500}])";
        if (n == 3)
            unlock = R"([{"UnlockId": 1000, "UnlockData": 99}])";
        const std::string rewards = n == 4 ? R"([{"ItemId": 100001}, {"ItemId": 999999}])" : "[]";
        // Level 1 carries the ranks as n * 10 + d: boss 1 has 10, 11 and 12, boss 5 starts at 50.
        // The rank therefore tells a test both which boss and which difficulty is on screen.
        std::string group = "[";
        // Without its rows, boss 5 has one difficulty only.
        for (int d = 0; d < (n == 5 && !withRows ? 1 : 3); ++d)
            group += std::string(d ? "," : "") + R"({"BossId": )" + a + R"(, "BossRank": )" +
                     std::to_string(n * 10 + d) + R"(, "Reward": )" + rewards + "}";
        group += "]";
        // The comma goes before each entry but the first, which keeps the JSON valid. The level 2
        // group has neither rank nor reward, so tests of those two need a player who reads the
        // level 1 row.
        json += std::string(n > 1 ? "," : "") + "\"" + std::to_string(n) +
                R"(": {"BossDescription": "desc)" + std::to_string(n) + R"(", "Unlock": )" +
                unlock + R"(, "Boss": [{"Lv": 1, "BossGroup": )" + group + R"(}, {"Lv": 2,
                "BossGroup": [{"BossId": )" +
                b + "},{\"BossId\": " + b + "},{\"BossId\": " + b + "}]}]}";
    }
    return json + "}}";
}

// Runs the menu on the hub's fixture with a table made for these tests. A test calls Player first,
// adjusts the signed-in store, then opens the menu; the choice of boss and difficulty is made at
// opening, so later changes to the flags do not move it.
class MonsterFestivalMenuTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        // Replaces real boss rows with the generated ones, so that boss numbers, ranks and locks
        // in the expectations are known. The other tables are samples.
        tables.Load<Config::BossFightConfigTable>(FestivalTable());
        tables.LoadSample<Config::MonsterPropertyTable>();
        tables.LoadSample<Config::SkillTable>();
        tables.LoadSample<Config::VipTable>();
        tables.LoadSample<Config::TicketConfigTable>();
        MonsterFestivalMenuLogic::Register();
        Data::ResultScreens::Install();  // the sweep's result screen
        ORVEX_MENU("BuyTicketMenu", FestivalBuyDialog);
        ORVEX_MENU("LoadingMenu2", UI::test::TestMenu);
        // Accepting is the default; a test that wants a refusal sets it to false before it presses
        // the button.
        FestivalBuyDialog::answer = true;
        FestivalBuyDialog::asked.clear();
        // The first-opening flag is kept in the preferences and would otherwise carry over from
        // one test to the next.
        platform::PlayerPrefs::DeleteAll();
        game = GameObject::Create("GameManager")->AddComponent<Data::GameManager>();
    }
    void TearDown() override {
        // The manager goes before the base fixture takes down what it was built on, the reverse of
        // the order in SetUp.
        Data::GameManager::Clear();
        HubFixture::TearDown();
    }

    // Signs in with `chances` and `tickets` and boss 1's progress when given.
    void Player(std::int32_t chances, std::int64_t tickets, std::optional<std::int32_t> progress,
                int loadouts = 0) {
        // The lambda edits the character record before the sign-in uses it, so the server's stored
        // record and the client's store start from the same values.
        SignIn([&](Data::CharacterDataProto& r) {
            r.set_bossfightchance(chances);
            r.set_diamond(1000);
            // With zero tickets no item entry is added at all, which is a different state from an
            // entry whose count is zero.
            if (tickets > 0) {
                auto* item = r.add_items();
                item->set_id(Config::ConfigsExtensions::MONSTER_TICKET_ID);
                item->set_count(tickets);
            }
            // An absent progress leaves boss 1 without an entry, while 0 writes an entry with the
            // value 0. The tests expect the menu to treat both alike.
            if (progress) {
                auto* entry = r.mutable_bossfightdata()->add_contents();
                entry->set_key(1);
                entry->set_value(*progress);
            }
            // Loadouts get the ids 1 to loadouts. Id 0 is never given out here, so a request that
            // carries 0 cannot be mistaken for one of them.
            for (int i = 1; i <= loadouts; ++i)
                r.add_battleconfig()->set_id(static_cast<std::uint32_t>(i));
            r.set_systemunlock(
                static_cast<std::int64_t>(Config::SystemUnlockType::MonsterFestival));
        });
        // No boss new unless a test flags one.
        UserData::Instance().MonsterFestivalNewMonsterObservable().clear();
        // Past the first opening unless a test asks for it.
        platform::PlayerPrefs::SetInt(FirstOpenKey(), 1);
    }
    // The key ends in the player's id, so the flag belongs to one player. It can be built only
    // after the sign-in, because the id is read from the store.
    std::string FirstOpenKey() const {
        return std::string(MonsterFestivalMenuLogic::MonsterFestivalFirstOpen) +
               std::to_string(UserData::Instance().ID()->Value());
    }
    MonsterFestivalMenuLogic* OpenFestival() {
        return Open<MonsterFestivalMenuLogic>(MonsterFestivalMenuLogic::MenuName);
    }
    // Hands the node straight to the menu's click handler rather than through a pointer hit, so
    // the press arrives even where the button's collider is off. A path that is not found ends
    // this helper only; the calling test goes on with a recorded failure.
    void Press(MonsterFestivalMenuLogic& menu, const std::string& path) {
        GameObject* go = menu.GetGameObject()->Find(path);
        ASSERT_NE(go, nullptr) << path;
        menu.OnBtnClick(go);
        Settle();
    }
    // One wait is not enough, since a reply can lead the menu to send another request. Each of the
    // four rounds runs five frames, in which such a request can go out, and then waits until no
    // call is open.
    void Settle() {
        for (int i = 0; i < 4; ++i) {
            platform::ui::UiDriver::Step(5);
            ASSERT_TRUE(Arrived([&] { return rest->NotReturnRpcCount() == 0; }));
        }
    }
    static std::string LabelText(const MonsterFestivalMenuLogic& menu, const char* path) {
        GameObject* go = menu.GetGameObject()->Find(path);
        auto* label = go ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
        return label ? label->Text() : "<none>";
    }
    // Reads the node's own flag, not whether its parents are active. A node that does not exist
    // counts as hidden too.
    static bool Shown(const MonsterFestivalMenuLogic& menu, const std::string& path) {
        GameObject* go = menu.GetGameObject()->Find(path);
        return go != nullptr && go->ActiveSelf();
    }
    // Tells by the collider whether the button would take a click; the button can be visible and
    // still not be clickable. No collider counts as not clickable.
    static bool Clickable(const MonsterFestivalMenuLogic& menu) {
        auto* box = menu.BtnChallenge->GetComponent<platform::ui::UiCollider>();
        return box != nullptr && box->Enabled();
    }
    // Collects the bodies of matching requests in the order the server lists them. Comparing only
    // the end of the path leaves the service prefix out of the tests. An empty result is how a
    // test proves that nothing was sent.
    std::vector<std::string> Bodies(const std::string& path) const {
        std::vector<std::string> bodies;
        for (const auto& r : server.Requests())
            if (r.Path.ends_with(path))
                bodies.push_back(r.Body);
        return bodies;
    }
    static std::string T(std::int32_t id) { return TranslationManager::GetTransResultById(id); }

    // Not owned: the component belongs to the GameObject made in SetUp, and the pointer must not
    // be used after TearDown has cleared the manager.
    Data::GameManager* game = nullptr;
};

TEST_F(MonsterFestivalMenuTest, TheOpeningBossIsTheFirstOnceThenTheFirstNewElseTheHighestUnlocked) {
    Player(1, 0, std::nullopt);
    // Player has just marked the first opening as done, so the key is removed after it, not
    // before.
    platform::PlayerPrefs::DeleteKey(FirstOpenKey());
    UserData& user = UserData::Instance();
    // Boss 7 is flagged to show that the first opening wins over a new boss: stage 1 is expected
    // all the same.
    user.MonsterFestivalNewMonsterObservable()[7] = Data::MakeReactive<bool>(true);
    auto* menu = OpenFestival();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->CurrentStage(), 1u) << "the first opening shows the table's first boss";
    EXPECT_EQ(platform::PlayerPrefs::GetInt(FirstOpenKey()), 1);
    EXPECT_EQ(menu->BossCount(), 11) << "boss 12 lies past the limit";
    EXPECT_EQ(LabelText(*menu, "MonsterIndex"), "1/11");
    // The menu is closed and given a few frames to go away, so that the next opening makes its
    // choice afresh instead of finding this one still up.
    menu->unpopMe(false);
    platform::ui::UiDriver::Step(3);

    // With 5 and 7 both flagged, the lower number is expected. Opening on 5 clears only that flag
    // in the store, which leaves 7 for the next opening.
    user.MonsterFestivalNewMonsterObservable()[5] = Data::MakeReactive<bool>(true);
    user.MonsterFestivalNewMonsterObservable()[7] = Data::MakeReactive<bool>(true);
    menu = OpenFestival();
    EXPECT_EQ(menu->CurrentStage(), 5u) << "the first boss flagged new";
    EXPECT_TRUE(Shown(*menu, "NewMonsterRedPoint"));
    EXPECT_FALSE(user.MonsterFestivalNewMonsterObservable()[5]->Value()) << "cleared in the store";
    // Going from 5 to 6 and back draws boss 5 again. Its store flag is false by now, so a red
    // point that is still shown must come from what the menu remembered at opening.
    Press(*menu, "btnNext");
    Press(*menu, "btnPre");
    EXPECT_TRUE(Shown(*menu, "NewMonsterRedPoint")) << "the menu keeps its own snapshot";
    menu->unpopMe(false);
    platform::ui::UiDriver::Step(3);

    // 7 is still new; once cleared, the highest unlocked boss (11; 2 and 3 are locked).
    menu = OpenFestival();
    EXPECT_EQ(menu->CurrentStage(), 7u);
    menu->unpopMe(false);
    platform::ui::UiDriver::Step(3);
    menu = OpenFestival();
    EXPECT_EQ(menu->CurrentStage(), 10u) << "11 at opening shows as 10";
    // Steps from 10 to 11, the last of the 11 counted bosses. The second press has to leave the
    // stage at 11 rather than wrap round to 1 or run on to boss 12.
    Press(*menu, "btnNext");
    EXPECT_EQ(menu->CurrentStage(), 11u);
    Press(*menu, "btnNext");
    EXPECT_EQ(menu->CurrentStage(), 11u) << "the last boss ignores btnNext";
    EXPECT_EQ(LabelText(*menu, "MonsterIndex"), "11/11");
}

TEST_F(MonsterFestivalMenuTest,
       TheFirstBossIgnoresBtnPreAndALockedBossNamesItsFirstUnmetCondition) {
    Player(1, 0, std::nullopt);
    platform::PlayerPrefs::DeleteKey(FirstOpenKey());
    auto* menu = OpenFestival();
    ASSERT_NE(menu, nullptr);
    Press(*menu, "btnPre");
    EXPECT_EQ(menu->CurrentStage(), 1u);
    EXPECT_FALSE(Shown(*menu, "LvLock"));
    Press(*menu, "btnNext");
    EXPECT_EQ(menu->CurrentStage(), 2u);
    EXPECT_TRUE(Shown(*menu, "LvLock"));
    const auto conditions = Config::UnlockConditionsTable::Instance();
    // Boss 2 lists condition 1000 with 1 before 1160 with 500. The label is expected to pass over
    // the first, which is met, and describe the second.
    EXPECT_EQ(LabelText(*menu, "LvLock"),
              TranslationManager::FormatById(10513, conditions->GetUnlockDescription(1160, 500)));
    EXPECT_FALSE(Shown(*menu, "BtnChallenge"));
    // On a locked boss every tab carries its lock, the first difficulty included, although that
    // one is open on an unlocked boss without any progress.
    for (const char* tab : {"Difficulties/d0", "Difficulties/d1", "Difficulties/d2"}) {
        EXPECT_TRUE(Shown(*menu, std::string(tab) + "/lock")) << tab;
        EXPECT_FALSE(Shown(*menu, std::string(tab) + "/bg1")) << tab;
    }
}

TEST_F(MonsterFestivalMenuTest, TheTabsFollowTheProgressAndTheButtonChallengesOrSweeps) {
    // One row per progress value p. Difficulties below p are swept ("s"), difficulty p is the next
    // challenge ("c"), and those above it are locked and not clickable. With p = 1, tab 0 sweeps,
    // tab 1 challenges and tab 2 is locked. The menu opens on p, but at most on 2, so p = 3 opens
    // on 2.
    struct Case {
        std::optional<std::int32_t> progress;
        std::uint32_t opensOn;
        const char* labels[3];  // per difficulty
        bool clickable[3];
    };
    const Case cases[] = {
        {std::nullopt, 0, {"c", "c", "c"}, {true, false, false}},
        {0, 0, {"c", "c", "c"}, {true, false, false}},
        {1, 1, {"s", "c", "c"}, {true, true, false}},
        {3, 2, {"s", "s", "s"}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress.value_or(-1));
        UserData& user = UserData::Instance();
        // Signs in for the first case only. The later cases rewrite the progress in the store,
        // which has to be cleared first so that the case without an entry really has none.
        if (!started)
            Player(1, 0, std::nullopt);
        user.BossFightData()->Contents()->Clear();
        if (c.progress)
            user.BossFightData()->Contents()->Set(1, Data::MakeReactive<std::int32_t>(*c.progress));
        // Opening clears the flag, so it is set again for each case; without it the menu would
        // open on the highest unlocked boss and not on boss 1.
        user.MonsterFestivalNewMonsterObservable()[1] = Data::MakeReactive<bool>(true);
        auto* menu = OpenFestival();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->CurrentDifficulty(), c.opensOn);
        EXPECT_TRUE(Shown(*menu, "Difficulties/d" + std::to_string(c.opensOn) + "/Select"));
        const std::int32_t p = c.progress.value_or(0);
        for (int d = 0; d < 3; ++d) {
            // A tab is locked when its number is above the progress. A locked tab can still be
            // selected, as the press below shows; only its challenge button is off.
            EXPECT_EQ(Shown(*menu, "Difficulties/d" + std::to_string(d) + "/lock"), p < d) << d;
            Press(*menu, "Difficulties/d" + std::to_string(d));
            EXPECT_EQ(menu->CurrentDifficulty(), static_cast<std::uint32_t>(d));
            EXPECT_EQ(LabelText(*menu, "BtnChallenge/txt"),
                      T(std::string(c.labels[d]) == "s" ? 10511 : 10512))
                << d;
            EXPECT_EQ(Clickable(*menu), c.clickable[d]) << d;
            EXPECT_EQ(LabelText(*menu, "Boss/MonsterLv"), std::to_string(10 + d))
                << "the rank of difficulty " << d;
        }
        menu->unpopMe(false);
        platform::ui::UiDriver::Step(3);
    }
}

TEST_F(MonsterFestivalMenuTest, TheCounterShowsChancesOrTicketsAndASweepWithoutEitherAsksToBuy) {
    // Progress 3 means that every difficulty of boss 1 is beaten, so the button sweeps. With no
    // chance and no ticket the sweep has nothing to spend.
    Player(0, 0, 3);
    UserData& user = UserData::Instance();
    user.MonsterFestivalNewMonsterObservable()[1] = Data::MakeReactive<bool>(true);
    auto* menu = OpenFestival();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(LabelText(*menu, "Ticket/Name"), T(10509));
    EXPECT_EQ(LabelText(*menu, "Ticket/Count"), "0/3");
    EXPECT_TRUE(Shown(*menu, "btnAdd"));
    FestivalBuyDialog::answer = false;
    Press(*menu, "BtnChallenge");
    ASSERT_EQ(FestivalBuyDialog::asked.size(), 1u)
        << "a sweep without chance or ticket asks to buy";
    EXPECT_EQ(FestivalBuyDialog::asked[0].first, 20);
    EXPECT_TRUE(Bodies("/BossFight/EnterBossFight").empty());
    EXPECT_TRUE(Bodies("/BossFight/BuyBossFightTimes").empty()) << "a refused dialog: nothing";

    // Changing the observable is enough to redraw the counter; the menu is not reopened and no
    // frame is stepped in between.
    user.GetItemSafely(Config::ConfigsExtensions::MONSTER_TICKET_ID)->Count()->SetValue(5);
    EXPECT_EQ(LabelText(*menu, "Ticket/Name"), T(10510));
    EXPECT_EQ(LabelText(*menu, "Ticket/Count"), "5");
    EXPECT_FALSE(Shown(*menu, "btnAdd"));
    // Chances come before tickets: with 2 chances and 5 tickets the label goes back to the chances
    // and reads "2/3".
    user.BossFightChance()->SetValue(2);
    EXPECT_EQ(LabelText(*menu, "Ticket/Name"), T(10509));
    EXPECT_EQ(LabelText(*menu, "Ticket/Count"), "2/3");
}

TEST_F(MonsterFestivalMenuTest, ASweepShowsTheServersRewardsAndSpendsAChanceThenChancesAreBought) {
    Player(1, 0, 2);
    UserData& user = UserData::Instance();
    user.MonsterFestivalNewMonsterObservable()[1] = Data::MakeReactive<bool>(true);
    // A daily task in the store gives the sweep something to count on; its value is expected to
    // rise by exactly one.
    auto task = std::make_shared<Data::TaskData>();
    task->SetID(7);
    user.DailyTasks()->Add(task);
    // From the hub's play-method list.
    auto* list = Open<PlayMethodMenuLogic>(PlayMethodMenuLogic::MenuName);
    ASSERT_NE(list, nullptr);
    list->OnBtnClick(list->GetGameObject()->Find(std::string(PlayMethodList::Grid) + "/monster"));
    MonsterFestivalMenuLogic* menu = nullptr;
    ASSERT_TRUE(Arrived([&] { return (menu = Main->getMenu<MonsterFestivalMenuLogic>()); }));
    platform::ui::UiDriver::Step(3);
    // Progress 2 would open the menu on difficulty 2, a challenge. Difficulty 1 is below the
    // progress and therefore a sweep.
    Press(*menu, "Difficulties/d1");
    const std::int32_t tasks = task->Value()->Value();
    Press(*menu, "BtnChallenge");

    ASSERT_EQ(Bodies("/BossFight/EnterBossFight").size(), 1u);
    EXPECT_NE(Bodies("/BossFight/EnterBossFight")[0].find("progress=1"), std::string::npos);
    EXPECT_EQ(user.BossFightChance()->Value(), 0) << "a chance spent";
    // The spent chance is checked twice, in the client's store and in the server's record, so a
    // count lowered on one side only would be noticed.
    EXPECT_EQ(Stored().bossfightchance(), 0);
    Data::SettlementMenuLogic* settlement = nullptr;
    ASSERT_TRUE(
        Arrived([&] { return (settlement = Global->getMenu<Data::SettlementMenuLogic>()); }));
    EXPECT_EQ(settlement->MenuType(), Data::SettlementType::MonsterFestival);
    EXPECT_EQ(task->Value()->Value(), tasks + 1);
    settlement->unpopMe(false);
    platform::ui::UiDriver::Step(5);

    EXPECT_TRUE(Shown(*menu, "btnAdd"));
    FestivalBuyDialog::answer = true;
    Press(*menu, "btnAdd");
    ASSERT_EQ(FestivalBuyDialog::asked.size(), 1u);
    EXPECT_EQ(Bodies("/BossFight/BuyBossFightTimes").size(), 1u);
    // The number bought is not fixed here. The client must agree with the server's record and have
    // more than zero, which also makes the add button disappear.
    EXPECT_EQ(user.BossFightChance()->Value(), Stored().bossfightchance());
    EXPECT_GT(user.BossFightChance()->Value(), 0);
    EXPECT_EQ(LabelText(*menu, "Ticket/Count"),
              std::to_string(user.BossFightChance()->Value()) + "/3");
    EXPECT_FALSE(Shown(*menu, "btnAdd"));
}

TEST_F(MonsterFestivalMenuTest, AChallengeEntersWithLoadoutZeroAndStartsWithTheChosenOne) {
    // The chooser can only be created once the hero layouts are registered, so this comes before
    // the challenge that opens it.
    Hero::HeroLayouts::RegisterAll();
    Player(1, 0, 1, 3);
    UserData& user = UserData::Instance();
    user.MonsterFestivalNewMonsterObservable()[1] = Data::MakeReactive<bool>(true);
    // The remembered loadout is 2 of 3, neither the first nor the last, so preselecting it cannot
    // be a default that happens to fit.
    user.BattleCfgBossFight()->SetValue(2);
    auto* menu = OpenFestival();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->CurrentDifficulty(), 1u);
    Press(*menu, "BtnChallenge");
    Hero::ConfigSelectMenu* chooser = nullptr;
    ASSERT_TRUE(Arrived([&] { return (chooser = Global->getMenu<Hero::ConfigSelectMenu>()); }));
    platform::ui::UiDriver::Step(3);
    EXPECT_TRUE(Bodies("/BossFight/EnterBossFight").empty()) << "nothing before the choice";
    EXPECT_EQ(chooser->SelectId(), 2u) << "the remembered loadout";
    chooser->ClickConfirm();
    Settle();
    const auto bodies = Bodies("/BossFight/EnterBossFight");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_NE(bodies[0].find("progress=1"), std::string::npos) << bodies[0];
    // Loadout 2 was confirmed, yet the entry request carries 0.
    EXPECT_NE(bodies[0].find("battleCfgId=0"), std::string::npos) << bodies[0];
    EXPECT_EQ(game->BossFightProgress, 1u) << "the fight started for boss 1, difficulty 1";
}

TEST_F(MonsterFestivalMenuTest,
       WithoutLoadoutsAChallengeStartsAtOnceAndALevelWithoutItsRowReadsTheFirst) {
    Player(1, 0, std::nullopt);
    UserData& user = UserData::Instance();
    user.MonsterFestivalNewMonsterObservable()[4] = Data::MakeReactive<bool>(true);
    const auto monsters = Config::MonsterPropertyTable::Instance();
    const auto name = [&](std::uint32_t id) {
        return monsters->GetName(monsters->GetMonsterPropertyById(id));
    };
    // At level 2 boss 4 shows 200 + 0 + 1 = 201. Level 7 has no row in the table, so the first row
    // is read again and gives 104, as at level 1.
    for (const auto& [level, monster] : {std::pair{1u, 104u}, {2u, 201u}, {7u, 104u}}) {
        user.Level()->SetValue(level);
        user.MonsterFestivalNewMonsterObservable()[4] = Data::MakeReactive<bool>(true);
        auto* menu = OpenFestival();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(LabelText(*menu, "Boss/MonsterName"), name(monster)) << level;
        menu->unpopMe(false);
        platform::ui::UiDriver::Step(3);
    }
    // Back to level 1, whose row holds the rewards; the level 2 group has none, and the missing
    // item could not be tested there.
    user.Level()->SetValue(1);
    user.MonsterFestivalNewMonsterObservable()[4] = Data::MakeReactive<bool>(true);
    auto* menu = OpenFestival();
    // A reward without its item row stays with an empty icon, logged.
    GameObject* missing = menu->GetGameObject()->Find("Rewards/999999");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->ActiveSelf());
    EXPECT_EQ(missing->Find("icon")->GetComponent<platform::ui::UiSprite>()->SpriteName(), "");
    EXPECT_TRUE(Logged("没有配置ItemId = 999999 的物品，掉落图标不能显示"));
    Press(*menu, "BtnChallenge");
    EXPECT_EQ(Global->getMenu<Hero::ConfigSelectMenu>(), nullptr);
    const auto bodies = Bodies("/BossFight/EnterBossFight");
    ASSERT_EQ(bodies.size(), 1u);
    // The number joins boss and difficulty with three difficulties to a boss: boss 4 at difficulty
    // 0 is (4 - 1) * 3 + 0 = 9, and boss 1 at difficulty 1 is 1.
    EXPECT_NE(bodies[0].find("progress=9"), std::string::npos) << bodies[0];
    EXPECT_EQ(game->BossFightProgress, 9u);
}

TEST_F(MonsterFestivalMenuTest, ABossWithoutItsDifficultiesLogsTheTablesErrorAndTheMenuStays) {
    // Loaded over the table from SetUp before the menu is opened, so that boss 5 has difficulty 0
    // alone while the menu still offers three tabs.
    tables.Load<Config::BossFightConfigTable>(FestivalTable(false));
    Player(1, 0, std::nullopt);
    UserData& user = UserData::Instance();
    user.MonsterFestivalNewMonsterObservable()[5] = Data::MakeReactive<bool>(true);
    auto* menu = OpenFestival();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->CurrentStage(), 5u);
    Press(*menu, "Difficulties/d2");
    EXPECT_TRUE(Logged("没有难度为2 id为5的boss信息"));
    EXPECT_TRUE(menu->GetGameObject()->ActiveInHierarchy());
    // The selection moves to 2 even though no row was found for it, so the chosen difficulty is no
    // proof that its row exists.
    EXPECT_EQ(menu->CurrentDifficulty(), 2u);
    Press(*menu, "Difficulties/d0");
    EXPECT_EQ(LabelText(*menu, "Boss/MonsterLv"), "50") << "the menu goes on";
}

}  // namespace
}  // namespace Orvex::BossFight::Test
