// The seven-day ranking menu against the local server: the day arithmetic around 21:00, the day tabs'
// marks, the ranking of the server's characters with the own row, the milestones the server counts,
// the petal track's claims and the ranking rows' forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "Messages/TopTwentyMsg.pb.h"
#include "app/AppManager.h"
#include "app/bridges/AppPlayerState.h"
#include "data/activities/FestivalRewardTable.h"
#include "data/activities/SignInRewardTables.h"
#include "devserver/state/ActivityClock.h"
#include "features/activities/ActivityFirstChargeLogic.h"
#include "features/activities/ActivitySevenDaysCarnivalLogic.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiButton.h"
#include "state/updates/RedPointCondition.h"
#include "data/activities/ActivitySources.h"
#include "data/activities/GameStartActivityTable.h"
#include "data/core/MapEntries.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/GemTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "devserver/activities/ActivityRecords.h"
#include "features/activities/ActivityBeginning7Days.h"
#include "features/activities/ActivityFeature.h"
#include "features/shop/charge/ChargeServerFixture.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "state/records/ActivityPointData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Activities::test {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::GameObject;

std::string TextOf(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

std::string LabelOf(GameObject* go) {
    auto* label = go ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
    return label ? label->Text() : "<none>";
}

// The cases share one month and UTC, so a test names just the day and the time, and the spans
// between two values are plain differences.
DateTime At(int day, int hour, int minute, int second = 0) {
    return DateTime(2026, 3, day, hour, minute, second, DateTimeKind::Utc);
}

// The index equals the number of 21:00 marks passed since the opening, counting the one on the
// opening date even if the server opened after it. Opened on the 10th at 9:00 and read on the 16th
// at 21:00:00, the marks of the 10th to the 16th make 7. The end is the next mark strictly after
// now, so at 21:00:00 exactly the span is a whole day, whose hours, minutes and seconds are all 0.
TEST(SevenDayRankingClock, DaysTurnAtNinePmAndTheCountdownShowsTheSpansComponents) {
    const struct {
        DateTime open, now;
        std::int32_t index;
        DateTime end;
        const char* countdown;
    } cases[] = {
        // Opened at 21:30: day 0 is over at once, day 1 runs to 21:00 of the next date.
        {At(10, 21, 30), At(10, 21, 45), 1, At(11, 21, 0), "23:15:00"},
        {At(10, 9, 0), At(10, 20, 59, 59), 0, At(10, 21, 0), "00:00:01"},
        // A full day's span: its hours component is 0.
        {At(10, 9, 0), At(10, 21, 0, 0), 1, At(11, 21, 0), "00:00:00"},
        {At(10, 9, 0), At(10, 21, 0, 1), 1, At(11, 21, 0), "23:59:59"},
        {At(10, 9, 0), At(16, 21, 0, 0), 7, At(17, 21, 0), "00:00:00"},
    };
    for (const auto& c : cases) {
        DateTime end;
        // OpenIndex hands back the end through the pointer, so this call has to come before the
        // comparison of the end below.
        EXPECT_EQ(ActivityBeginning7Days::OpenIndex(c.now, c.open, &end), c.index) << c.countdown;
        EXPECT_EQ(end, c.end) << c.countdown;
        // Uses the expected end of the case, not the one OpenIndex returned, so an error in the
        // end does not also show up as an error in the text.
        EXPECT_EQ(ActivityBeginning7Days::CountdownText(c.end - c.now), c.countdown);
    }
}

class SevenDayRanking : public Charge::test::ChargeServer {
protected:
    // The base fixture is set up first and torn down last, so the tables, the menu root and the
    // feature installed here live within its lifetime.
    void SetUp() override {
        ChargeServer::SetUp();
        Config::ActivitySources::Install();
        rows.LoadSample<Config::GameStartActivityTable>();
        rows.LoadSample<Config::GameStartActivityPointTable>();
        rows.LoadSample<Config::LoginRewardTable>();
        rows.LoadSample<Config::DailyLoginTable>();
        rows.LoadSample<Config::FestivalRewardTable>();
        // The measures and the player's summary read these.
        rows.LoadSample<Config::ArtifactTable>();
        rows.LoadSample<Config::GemTable>();
        rows.LoadSample<Config::HeroUpgradeTable>();
        main = MakeMenuRoot();
        ActivityFeature::Install();
    }
    // The seams and the login id are process-wide and would leak into the next test. The login
    // test points Menus at an object on its own stack, which is already gone when this runs, so
    // the pointer has to be dropped here.
    void TearDown() override {
        App::AppSeams& seams = App::AppSeams::Current();
        seams.Popups = nullptr;
        seams.Menus = nullptr;
        seams.Player = nullptr;
        App::AppManager::LoginCharacterId = 0;
        ChargeServer::TearDown();
    }
    // Signed in with the activity records of a new character; the server opened at `open`, the
    // server clock at `now`.
    template <class Edit>
    void SignInAt(const std::string& uid, DateTime open, DateTime now, Edit edit) {
        SignIn(uid, [&](Data::CharacterDataProto& r) {
            // The activity records go in before the edit, so a test's own values win over those of
            // the new character.
            devserver::AddActivityRecords(server, r);
            edit(r);
        });
        // Both times are set after signing in and before a test opens the menu, so they are the
        // ones in force when the menu works out the open day.
        Flint::ClientTime::ServerOpenTime = open;
        Flint::ClientTime::setTime(now);
    }
    // Another character of the server, a copy of the player's record changed by `edit`.
    template <class Edit>
    void AddRival(const std::string& name, Edit edit) {
        // Needs a signed-in character: the rival takes its account and server, and its record
        // starts as the one stored for the player.
        const auto self = server.State().FindCharacter(characterId);
        // A failed ASSERT leaves just this helper, not the calling test, which would go on without
        // the rival.
        ASSERT_TRUE(self);
        const std::uint32_t id = server.State().AddCharacter(self->AccountId, self->ServerId, name);
        Data::CharacterDataProto record = Stored();
        // The copy still carries the player's id and name, so both are replaced. Everything else
        // stays equal to the player's unless the edit changes it, which is why tests clear a list
        // before adding the rival's value.
        record.set_id(id);
        record.set_name(name);
        edit(record);
        server.State().SetCharacterData(id, record.SerializeAsString());
    }
    // Gives null if the menu has not been handed to the callback after the three frames, so
    // callers assert the result before using it.
    ActivityBeginning7Days* Open() {
        ActivityBeginning7Days* opened = nullptr;
        UI::UIManager::BaseInstance()->popMenu<ActivityBeginning7Days>(
            ActivityBeginning7Days::MenuName, [&](ActivityBeginning7Days* m) { opened = m; }, true);
        Step(3);
        return opened;
    }
    static void Step(int frames = 1) { platform::ui::UiDriver::Step(frames); }
    // Steps whole frames (game time moves, so the chain's waits run out) until `done` holds.
    template <class Done>
    static bool FramesUntil(Done done, int frames = 600) {
        // The condition is tested before every step and once more for the result, so on success it
        // runs twice in a row. It must stay true once it holds and bear being repeated, also when
        // it acts, as the one that closes the login pop-ups does.
        for (int i = 0; i < frames && !done(); ++i)
            Step();
        return done();
    }
    // The tabs are children named "0" to "6", so the index counts from zero like the menu's own
    // tab index.
    static GameObject* DayTab(ActivityBeginning7Days* menu, int i) {
        return menu->_tabGrid->GetGameObject()->Find(std::to_string(i));
    }
    // Per day tab: 'x' expired, 'o' open, 'n' not started, '?' otherwise.
    static std::string Marks(ActivityBeginning7Days* menu) {
        std::string out;
        for (int i = 0; i < 7; ++i) {
            GameObject* tab = DayTab(menu, i);
            const bool expired = tab->Find("expired")->ActiveSelf();
            const bool notStart = tab->Find("notStart")->ActiveSelf();
            // Both marks off means open, and both on has no meaning and gives '?'. The third test
            // is reached with a mark on, so a tab that is not expired there is one not started.
            // "xonnnnn" reads as tab 0 over, tab 1 running and five to come.
            out += expired && !notStart ? 'x' : !expired && !notStart ? 'o' : !expired ? 'n' : '?';
        }
        return out;
    }
    static void SelectDay(ActivityBeginning7Days* menu, int i) {
        // Switches through the toggle rather than by calling the menu, so the menu's reaction to
        // the toggle is part of the test. The two frames let it take effect.
        DayTab(menu, i)->GetComponent<platform::ui::UiToggle>()->SetValue(true);
        Step(2);
    }
    static void SelectView(ActivityBeginning7Days* menu, int view) {
        menu->_tabs[view]->GetComponent<platform::ui::UiToggle>()->SetValue(true);
        Step(2);
    }
    // True as soon as the reply for that day is held by the menu, which can be before the rows are
    // filled. Tests therefore step a few frames more before they read rows.
    bool Fetched(ActivityBeginning7Days* menu, int day) {
        return StepUntil([&] { return menu->_rankMsg[day] != nullptr; });
    }
    // The ranking rows shown, as "rank|name" with the rank label or the medal's number.
    static std::vector<std::string> RankRows(ActivityBeginning7Days* menu) {
        std::vector<std::string> out;
        for (const auto& item : menu->_rankItems) {
            // The menu keeps its row objects and hides those it does not need, so an empty ranking
            // is one with no active row, not one without items.
            if (!item->GetGameObject()->ActiveSelf())
                continue;
            std::string rank = item->_rank->Text();
            // A medal row has an empty rank label, and its sprite name takes the label's place:
            // rank 1 reads "ranking_1|name" and rank 4 reads "4|name".
            if (rank.empty())
                rank = item->_rankIcon->SpriteName();
            out.push_back(rank + "|" + item->_name->Text());
        }
        return out;
    }

    UI::MainMenuUIGroupManager* main = nullptr;
};

TEST_F(SevenDayRanking, TheOpenDaysRankingListsTheServersCharactersAndTheOwnRow) {
    // Opened at 21:30 yesterday's evening: tab 1 (the artifact list) is the open day.
    SignInAt("seven-rank-open", At(10, 21, 30), At(10, 21, 45), [](Data::CharacterDataProto& r) {
        // Clears what the new character came with, so that 15 is the one artifact level the server
        // can measure.
        r.clear_artifacts();
        r.add_artifacts()->set_level(15);
    });
    // Levels 40, 30 and 20 all beat the player's 15. That puts the player at rank 4, the first row
    // with a number instead of a medal.
    for (const auto& [name, level] :
         {std::pair{"rival-a", 40}, std::pair{"rival-b", 30}, std::pair{"rival-c", 20}})
        AddRival(name, [level = level](Data::CharacterDataProto& r) {
            // The rival is a copy of the player, so the copied level 15 artifact has to go before
            // its own is added.
            r.clear_artifacts();
            r.add_artifacts()->set_level(static_cast<std::uint32_t>(level));
        });
    ActivityBeginning7Days* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->_currentOpenTabIndex, 1);
    EXPECT_EQ(menu->_currentTabIndex, 1);
    EXPECT_EQ(menu->_currentSvIndex, ActivityBeginning7Days::TAB_RANK);
    // The 21:00 of the opening date had passed before the server opened, so tab 0 is expired from
    // the start and tab 1 is the open one.
    EXPECT_EQ(Marks(menu), "xonnnnn");
    EXPECT_TRUE(DayTab(menu, 1)->Find("selected")->ActiveSelf());
    EXPECT_FALSE(DayTab(menu, 1)->Find("normal")->ActiveSelf());
    EXPECT_EQ(menu->_endTime, At(11, 21, 0));
    // A frame or so after 21:45.
    EXPECT_EQ(menu->_remainningTime->Text().substr(0, 4), "23:1");
    EXPECT_TRUE(menu->_remainningTime->GetGameObject()->ActiveInHierarchy());

    ASSERT_TRUE(Fetched(menu, 1));
    Step(2);
    EXPECT_EQ(RankRows(menu), (std::vector<std::string>{
                                  "ranking_1|rival-a", "ranking_2|rival-b", "ranking_3|rival-c",
                                  "4|" + Data::UserData::Instance().Name()->Value().value_or("")}));
    EXPECT_EQ(menu->_rankItems[3]->_score->Text(), "我的数值：15");
    // The expected text is built from the same translation entries, so the test holds the rank, 4,
    // and not a certain wording.
    EXPECT_EQ(menu->_rankSelf->_rank->Text(),
              TextOf(10295) + ":" + UI::TranslationManager::FormatById(10882, 4));
    EXPECT_FALSE(menu->_tipNoOneInRank->ActiveSelf());
    EXPECT_FALSE(menu->_tipNotOpen->ActiveSelf());
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/activity-seven-day-ranking.png";
    platform::ui::UiSnapshot::WritePng(path, platform::ui::UiSnapshot::Render());
    // The picture is written for people to look at. The test checks that a file with content came
    // out and compares no pixels.
    EXPECT_GT(std::filesystem::file_size(path), 0u);

    // A day to come: only the tip, nothing fetched; its milestones fetch it.
    SelectDay(menu, 3);
    EXPECT_TRUE(menu->_tipNotOpen->ActiveSelf());
    EXPECT_TRUE(RankRows(menu).empty());
    EXPECT_FALSE(menu->_rankSelf->GetGameObject()->ActiveSelf());
    // Gives a request time to be sent and answered, so the null below says that the ranking view
    // of a day to come asks for nothing.
    Step(5);
    EXPECT_EQ(menu->_rankMsg[3], nullptr);
    SelectView(menu, ActivityBeginning7Days::TAB_MILESTONE);
    EXPECT_FALSE(menu->_tipNotOpen->ActiveSelf());
    EXPECT_TRUE(Fetched(menu, 3));

    // The open day's milestones 10, 20, 30 against the server's count of 15.
    SelectDay(menu, 1);
    Step(2);
    // The milestone view chosen for day 3 is still on after the change of day, so this grid now
    // shows day 1. Its children are named by index in the order of the targets: 15 reaches 10 but
    // neither 20 nor 30, which gives "F..".
    GameObject* grid = menu->_grids[0]->GetGameObject();
    std::string finished;
    for (int i = 0; i < 3; ++i)
        finished += grid->Find(std::to_string(i) + "/finish")->ActiveSelf() ? 'F' : '.';
    EXPECT_EQ(finished, "F..");
    EXPECT_EQ(LabelOf(grid->Find("0/reward/desc")), "x100");
    EXPECT_TRUE(menu->_rankSelf->GetGameObject()->ActiveSelf());
}

TEST_F(SevenDayRanking, AFarRankShowsTheTopTwentyAndTheOwnRankAndAnEmptyListShowsTheTip) {
    // Six dates after the opening: every day has opened, tab 6 (the floor list) is today's.
    SignInAt("seven-rank-far", At(10, 9, 0), At(16, 12, 0),
             [](Data::CharacterDataProto& r) { r.set_floor(4); });
    for (int i = 0; i < 59; ++i)
        AddRival("f" + std::to_string(i), [i](Data::CharacterDataProto& r) {
            // The first 56 rivals have floors 100 down to 45, all above the player's 4, and the
            // last three have 3. So 56 characters are ahead and three behind, and the player ranks
            // 57th of 60.
            r.set_floor(static_cast<std::uint32_t>(i < 56 ? 100 - i : 3));
            r.clear_supporterartifacts();
        });
    ActivityBeginning7Days* menu = Open();
    ASSERT_NE(menu, nullptr);
    // The 21:00 marks of the 10th to the 15th have passed by noon on the 16th, which makes six and
    // leaves tab 6 open.
    EXPECT_EQ(Marks(menu), "xxxxxxo");
    ASSERT_TRUE(Fetched(menu, 6));
    Step(2);
    const auto rows = RankRows(menu);
    // The list is cut at 20 rows although 60 characters are ranked, so the player has no row in it
    // and the rank shows just in the own row.
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows.front(), "ranking_1|f0");
    // The last row is the rival with floor 81, that is 100 - 19.
    EXPECT_EQ(rows.back(), "20|f19");
    EXPECT_EQ(menu->_rankSelf->_rank->Text(),
              TextOf(10295) + ":" + UI::TranslationManager::FormatById(10882, 57));

    // Nobody has a duel rank: the tip and the unranked own row.
    SelectDay(menu, 4);
    // An empty ranking still arrives as a message, so the wait ends here too. The menu can tell
    // "nobody ranked" from "not answered yet".
    ASSERT_TRUE(Fetched(menu, 4));
    Step(2);
    EXPECT_TRUE(RankRows(menu).empty());
    EXPECT_TRUE(menu->_tipNoOneInRank->ActiveSelf());
    EXPECT_TRUE(menu->_rankSelf->GetGameObject()->ActiveSelf());
    // Without a rank, entry 10296 stands where the formatted number would be.
    EXPECT_EQ(menu->_rankSelf->_rank->Text(), TextOf(10295) + ":" + TextOf(10296));

    // A past day's own text reads the server's score at the own rank.
    SelectDay(menu, 5);
    ASSERT_TRUE(Fetched(menu, 5));
    Step(3);
    const auto& msg = *menu->_rankMsg[5];
    // The lookup below uses the own rank as its key. Ranks start at 1, so with 0 there would be no
    // score to compare with.
    ASSERT_NE(msg.selfrank(), 0);
    const auto* score =
        Data::MapEntries::Find(msg.rankingscore(), static_cast<std::uint32_t>(msg.selfrank()));
    ASSERT_NE(score, nullptr);
    // The expected number comes from the reply itself, since this test sets no value of its own
    // for the day's measure.
    EXPECT_EQ(menu->_rankSelf->_score->Text(), "我的数值：" + std::to_string(score->value()));
}

TEST_F(SevenDayRanking, PastTheSeventhDayTheLastTabIsSelectedAndATickExpiresEveryTab) {
    SignInAt("seven-rank-over", At(10, 9, 0), At(16, 21, 30), [](Data::CharacterDataProto&) {});
    ActivityBeginning7Days* menu = Open();
    ASSERT_NE(menu, nullptr);
    // Seven marks have passed at 21:30 on the 16th, which gives index 7. There is no eighth tab,
    // so the selection stays on the last one, 6.
    EXPECT_EQ(menu->_currentTabIndex, 6);
    // Right after opening the last tab still has its open mark. It turns to expired on the menu's
    // timed update, which the frames below wait for.
    EXPECT_EQ(Marks(menu), "xxxxxxo");
    Step(40);  // past one second
    EXPECT_EQ(menu->_currentOpenTabIndex, 7);
    EXPECT_EQ(Marks(menu), "xxxxxxx");
}

TEST_F(SevenDayRanking, APetalRewardIsClaimableAtItsPointFirstAndClaimedThroughTheServer) {
    SignInAt("seven-petals", At(10, 9, 0), At(10, 12, 0), [](Data::CharacterDataProto& r) {
        auto* petals = r.add_items();
        petals->set_id(ActivityBeginning7Days::kPetalItem);
        petals->set_count(20);  // the first reward's point
    });
    ActivityBeginning7Days* menu = Open();
    ASSERT_NE(menu, nullptr);
    SelectView(menu, ActivityBeginning7Days::TAB_FLOWER);
    GameObject* grid = menu->_grids[2]->GetGameObject();
    // A reward's object name carries its state and index: "1000" is reward 0 while claimable,
    // "3001" is reward 1 not yet reached and "5000" is reward 0 once claimed. In the order of
    // names claimable rewards come first and claimed ones last.
    GameObject* first = grid->Find("1000");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(grid->Find("3001"), nullptr);
    EXPECT_TRUE(first->Find("redPoint")->ActiveSelf());
    EXPECT_EQ(LabelOf(first->Find("name")), UI::TranslationManager::FormatById(10293, 20));
    EXPECT_EQ(LabelOf(first->Find("desc")), "x500");
    EXPECT_EQ(menu->_flowerCount->Text(), "20");
    EXPECT_TRUE(menu->_flowerCount->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(menu->_sv[1]->ActiveSelf());

    // Taps at the button's place on the screen instead of calling its handler, so the button has
    // to be shown and reachable there.
    platform::ui::UiDriver::TapScreen(platform::ui::UiDriver::ScreenPointOf(first->Find("btnGet")));
    const auto claimed = [] {
        const auto claims = Data::UserData::Instance().ActivityBeginning7DaysData();
        if (!claims)
            return false;
        // Looks the flag up with find because before the reply there may be no entry for reward 0,
        // and checks the held pointer before reading it.
        const auto flag = claims->IsRewardGet().find(0);
        return flag != claims->IsRewardGet().end() && flag->second && flag->second->Value();
    };
    ASSERT_TRUE(StepUntil(claimed));
    // The same object is renamed and changed in place, so the pointer found before the claim is
    // still good for the checks after it.
    EXPECT_EQ(first->Name(), "5000");
    EXPECT_FALSE(first->Find("btnGet")->ActiveSelf());
    EXPECT_TRUE(first->Find("finish")->ActiveSelf());
    bool stored = false;
    // Read from the server's stored record, apart from the flag the client holds, so a claim
    // marked on the client alone would fail here.
    const auto record = Stored();
    for (const auto& flag : record.activitybeginning7daysdata().isrewardget())
        stored = stored || (flag.key() == 0 && flag.value());
    EXPECT_TRUE(stored);
}

TEST_F(SevenDayRanking, RankingRowsShowMedalsNumbersAndRewardsOnlyWhereTheDayHasThem) {
    SignInAt("seven-rows", At(10, 9, 0), At(16, 12, 0), [](Data::CharacterDataProto&) {});
    ActivityBeginning7Days* menu = Open();
    ASSERT_NE(menu, nullptr);
    // One row is filled again for every case, directly and without a server reply. This also shows
    // that a case leaves nothing behind for the next: rank 4 has to drop the medal that rank 3
    // set.
    ActivityBeginning7DaysRankItem* row = menu->_rankItems[0].Get();
    Data::SimpleUserData player;
    player.set_id(77);
    player.set_name("[b]someone");  // shown as written, never as markup
    player.set_avatar("head_3");
    const struct {
        std::int32_t day, rank;
        const char* number;
        const char* medal;
        const char* reward;
    } cases[] = {{1, 1, "", "ranking_1", "x100"},
                 {1, 3, "", "ranking_3", "x33"},
                 {1, 4, "4", "", "x25"},
                 // Day 7 pays 19 ranks: the 20th keeps the slot as it was.
                 {7, 20, "20", "", "untouched"}};
    for (const auto& c : cases) {
        // The text is reset before every Init. Otherwise the last case would still show "x25" from
        // the case before it, and a slot left alone could not be told from one written.
        menu->_rankItems[0]
            ->GetGameObject()
            ->Find("reward/desc")
            ->GetComponent<platform::ui::UiLabel>()
            ->SetText("untouched");
        row->Init(c.day, c.rank, player, 15, menu, false);
        EXPECT_EQ(row->_rank->Text(), c.number) << c.rank;
        EXPECT_EQ(row->_rankIcon->SpriteName(), c.medal) << c.rank;
        // The expected name goes through the same escaping, so the label has to hold the escaped
        // form for the brackets to be drawn as plain characters.
        EXPECT_EQ(row->_name->Text(), UI::NewUIText::EscapeMarkup("[b]someone"));
        EXPECT_EQ(row->_avatar->SpriteName(), "head_3");
        EXPECT_EQ(row->_score->Text(), "我的数值：15") << c.rank;
        EXPECT_EQ(LabelOf(row->GetGameObject()->Find("reward/desc")), c.reward) << c.rank;
    }
    // Kinds outside the four leave the slot alone.
    GameObject* slot = row->GetGameObject()->Find("reward");
    // The two kinds lie just outside the range 1 to 4 on either side. The slot still reads
    // "untouched" from the last case above, where the rank had no reward, so that case has to stay
    // last.
    for (std::int32_t kind : {0, 5}) {
        ActivityBeginning7DaysRankItem::Show4TypeReward(kind, 100003, 9, slot);
        EXPECT_EQ(LabelOf(slot->Find("desc")), "untouched") << kind;
    }
}

// The login chain's menus, opened on the main-menu group as the executable's host opens them.
class MainGroupMenus final : public App::IAppMenus {
public:
    Flint::IManager* BaseInstance() override { return UI::UIManager::BaseInstance(); }
    std::string PrefabPath() override { return "UI/"; }
    GameObject* GroupRoot(App::MenuGroup) override { return nullptr; }
    // The name is taken by value because the body is a coroutine: it can be suspended at the await
    // after the caller's string is gone.
    platform::Task<GameObject*> PopMenu(App::MenuGroup, std::string name, bool managed) override {
        platform::Task<UI::MenuBase*> open =
            UI::MainMenuUIGroupManager::Instance()->PopMenuAwaitable<UI::MenuBase>(name, managed);
        UI::MenuBase* menu = co_await open;
        // A menu that could not be opened is passed on as null rather than dereferenced.
        co_return menu ? menu->GetGameObject() : nullptr;
    }
    void CloseMenu(GameObject* menu) override { GameObject::Destroy(menu); }
    bool ClickBackButton(App::MenuGroup) override { return false; }
    void SetMenusShown(bool) override {}
    void SetCameraClearDepthOnly() override {}
    void ResetAutoDepth() override {}
    // A body with nothing but co_return finishes without waiting, so a caller that awaits it goes
    // straight on.
    platform::Routine PopAllButtonMenu() override { co_return; }
    platform::Routine PopTimelineDialogMenu() override { co_return; }
};

// Runs the login chain as a whole, then claims on three further pages. Unlike the tests above it
// uses the local server's own opening time and does not set the clock, so it has to hold at
// whatever hour it runs.
TEST_F(SevenDayRanking, AfterLoginTheRankingIsOfferedAndTheSevenDayClaimsReachTheStore) {
    // A character of a server opened a day earlier, with the activities unlocked; a rival ahead on
    // both lists the open day can be (artifacts before 21:00, upgrades after).
    const auto edit = [](Data::CharacterDataProto& r) {
        // The two bits are added to those already set. The cast is needed because shifting a
        // 32-bit int by 32 or more is undefined.
        r.set_systemunlock(r.systemunlock() | (std::int64_t{1} << 32) | (std::int64_t{1} << 37));
        r.set_firstchargerewardget(false);
        r.set_totalrecharge(0);
        r.clear_artifacts();
        r.add_artifacts()->set_level(15);
        r.set_upgrade1(3);
    };
    SignIn("seven-login-chain", [&](Data::CharacterDataProto& r) {
        devserver::AddActivityRecords(server, r);
        edit(r);
    });
    // Set after signing in and before the chain starts, so the ranking menu finds this opening
    // time when it works out the open day.
    Flint::ClientTime::ServerOpenTime = devserver::ActivityClock::ServerOpenTime();
    AddRival("rival", [](Data::CharacterDataProto& r) {
        r.clear_artifacts();
        // The rival leads on both measures, 40 to 15 and 9 to 3, so the order of the rows is the
        // same whichever day is open.
        r.add_artifacts()->set_level(40);
        r.set_upgrade1(9);
    });
    App::AppSeams& seams = App::AppSeams::Current();
    MainGroupMenus menus;
    seams.Menus = &menus;
    App::AppPlayerState::Install();
    App::AppManager::LoginCharacterId = characterId;
    auto* app = GameObject::Create("AppManager")->AddComponent<App::AppManager>();
    // The task is kept in a local for the whole chain. The test steps frames next to it and asks
    // it at the end whether it has completed.
    platform::Task<void> popups = app->LoginPopups();

    // The first-charge pop-up comes first; closed, the ranking follows.
    auto* main = UI::MainMenuUIGroupManager::Instance();
    ASSERT_TRUE(StepUntil([&] { return main->getMenu<ActivityFirstChargeLogic>() != nullptr; }));
    // The chain waits for this menu to close before it offers the next one.
    main->getMenu<ActivityFirstChargeLogic>()->unpopMe();
    ASSERT_TRUE(FramesUntil([&] { return main->getMenu<ActivityBeginning7Days>() != nullptr; }));
    ActivityBeginning7Days* menu = main->getMenu<ActivityBeginning7Days>();
    const std::int32_t open = menu->_currentOpenTabIndex;
    // A day after the opening, one 21:00 mark has passed before nine in the evening and two after
    // it. Any other index would lead to a list for which the rival was given no value.
    ASSERT_TRUE(open == 1 || open == 2) << open;
    EXPECT_EQ(menu->_currentTabIndex, open);
    ASSERT_TRUE(Fetched(menu, open));
    Step(3);
    const std::string self = Data::UserData::Instance().Name()->Value().value_or("");
    EXPECT_EQ(RankRows(menu), (std::vector<std::string>{"ranking_1|rival", "ranking_2|" + self}));
    EXPECT_EQ(menu->_rankSelf->_rank->Text(),
              TextOf(10295) + ":" + UI::TranslationManager::FormatById(10882, 2));
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/activity-seven-day-login.png";
    platform::ui::UiSnapshot::WritePng(path, platform::ui::UiSnapshot::Render());
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    menu->unpopMe();
    // Later pop-ups of the chain (the sample tables may offer some) are closed as they come.
    std::vector<const UI::MenuBase*> closed{menu};
    ASSERT_TRUE(FramesUntil([&] {
        // Asks for the base type, so a menu of any kind is found. One that was told to close may
        // still be found in later frames, and the list of addresses keeps it from being closed
        // twice.
        if (auto* later = main->getMenu<UI::MenuBase>();
            later && std::find(closed.begin(), closed.end(), later) == closed.end()) {
            closed.push_back(later);
            later->unpopMe();
        }
        // The wait ends when the chain itself has finished. A moment without a menu is not enough,
        // since another may follow.
        return popups.IsCompleted();
    }));

    // Today's seven-day login and sign-in.
    Data::UserData& user = Data::UserData::Instance();
    // Puts a page straight under the main group, outside the login chain, and gives it two frames
    // before it is tapped.
    auto page = [&](const char* name) {
        GameObject* go =
            platform::Resources::Load<platform::Prefab>(name)->Instantiate(main->GetGameObject());
        Step(2);
        return go;
    };
    auto tap = [](GameObject* go) {
        platform::ui::UiDriver::TapScreen(platform::ui::UiDriver::ScreenPointOf(go));
        Step(2);
    };
    auto usable = [](GameObject* btn) {
        return btn->GetComponent<platform::ui::UiButton>()->IsEnabled();
    };
    GameObject* seven = page("UI/ActivitySevenDays");
    tap(seven->Find("btnGet"));
    // 17 is 16 + 1: the low part counts the days claimed, and 16 marks today's claim as made.
    ASSERT_TRUE(StepUntil([&] { return user.SevenDaysRewardGet()->Value() == 17; }));
    EXPECT_EQ(Stored().sevendaysrewardget(), 17);
    EXPECT_FALSE(usable(seven->Find("btnGet")));
    // The reward nodes here are named by day from 1, while the sign-in page below names its items
    // from 0.
    EXPECT_TRUE(seven->Find("rewards/1/Finish")->ActiveSelf());
    // Removed at once rather than later, so the page is gone before the next one is placed and
    // tapped.
    GameObject::DestroyImmediate(seven);
    GameObject* sign = page("UI/ActivitySignIn");
    tap(sign->Find("btnGet"));
    ASSERT_TRUE(StepUntil([&] { return user.DailySignRewardGet()->Value() == 129; }));
    EXPECT_EQ(Stored().dailysignrewardget(), 129);
    EXPECT_FALSE(usable(sign->Find("btnGet")));
    EXPECT_TRUE(sign->Find("items/0/Finish")->ActiveSelf());
    GameObject::DestroyImmediate(sign);

    // The carnival's zero-target task of day 1: claimed, its red point in the store clears.
    user.RecalculateSevenDaysCarnival();
    const auto& dot = user.RedPointSubjects().at(Data::RedPointCondition::Activity_SevenCarnival);
    // The dot has to be on before the claim, or finding it off afterwards would prove nothing.
    EXPECT_TRUE(dot->Value());
    ActivitySevenDaysCarnivalLogic* carnival = nullptr;
    UI::UIManager::BaseInstance()->popMenu<ActivitySevenDaysCarnivalLogic>(
        ActivitySevenDaysCarnivalLogic::MenuName,
        [&](ActivitySevenDaysCarnivalLogic* m) { carnival = m; }, true);
    // The menu and its rows can arrive in different frames. The null test comes first, so Rows is
    // not called before the callback has run.
    ASSERT_TRUE(StepUntil([&] { return carnival && !carnival->Rows().empty(); }));
    // The first row is the task with target zero, which can be claimed without any progress being
    // set up.
    tap(carnival->Rows()[0]->Find("btnGo"));
    ASSERT_TRUE(StepUntil([&] { return user.SevenDaysCarnivalRewardGet()[0] == 1; }));
    EXPECT_EQ(Stored().sevendayscarnivalrewardget(0), 1);
    // Read through the reference taken before the claim, so it is the same subject that has
    // changed its value.
    EXPECT_FALSE(dot->Value());
    GameObject::Destroy(app->GetGameObject());
}

}  // namespace
}  // namespace Orvex::Activities::test
