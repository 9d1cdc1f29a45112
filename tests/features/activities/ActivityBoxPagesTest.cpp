// The box pages against the local server: the summer loop's window, a summer box bought from the
// day's allowance, the treasure keys claimed and a box opened, the lucky wheel stopping on the cell
// the server picked on a stepped clock, and the vow's pool list, draw and result screen.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <type_traits>
#include <regex>
#include <string>
#include <vector>

#include "SteppedClockServer.h"
#include "data/activities/TreasureTable.h"
#include "data/shop/DrawPoolSettings.h"
#include "data/shop/DrawProbNewYearTable.h"
#include "data/shop/DrawTable.h"
#include "data/gear/SupportTable.h"
#include "devserver/state/DevCharacterRecord.h"
#include "features/activities/ActivityDrawMenu.h"
#include "features/activities/ActivitySummer4.h"
#include "features/activities/ActivityTreasureMenuLogic.h"
#include "framework/ClientTime.h"
#include "features/shop/draw/DrawLayouts.h"
#include "features/activities/ActivityVow.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/io/Paths.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/BossFightData.h"
#include "state/model/ModelFixture.h"
#include "state/model/UserData.h"
#include "state/records/BigActivityData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Activities::test {
namespace {

using platform::DateTime;
using platform::GameObject;
using platform::TimeSpan;

std::string TextAt(GameObject* root, const char* path) {
    GameObject* go = root ? root->Find(path) : nullptr;
    return go ? go->GetComponent<platform::ui::UiLabel>()->Text() : "<none>";
}

std::string TextOfId(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

// Searches every captured line whatever its level, and a part of the line is enough for a match.
bool AnyLineHas(const Data::ModelTest::LogCapture& log, const std::string& part) {
    for (const auto& [level, line] : log.lines) {
        if (line.find(part) != std::string::npos)
            return true;
    }
    return false;
}

// Shared ground for the page tests. They change state through a page, step the clock, then compare
// what the page shows, what Data::UserData holds and what Stored() gives back from the server's
// record. A check on one side alone would miss the other falling out of step.
class ActivityBoxPagesTest : public SteppedClockServer {
protected:
    // A page made from its template under a plain object, as the hub's loader makes it.
    template <class Page>
    Page* MakePage(const char* prefab, std::uint32_t key) {
        GameObject* holder = platform::GameObject::Create("page holder");
        GameObject* page = platform::Resources::Load<platform::Prefab>(prefab)->Instantiate(holder);
        auto* logic = page->GetComponent<Page>();
        // The test is made at compile time, so a page type not derived from ActivityKeyedPage
        // needs no SetKey at all. For keyed pages the key is in place before the clock first
        // steps, so the page's first drawing is already for its own row.
        if constexpr (std::is_base_of_v<ActivityKeyedPage, Page>)
            logic->SetKey(key);
        (void)key;
        // Gives the page time to run its first steps; callers read labels and grid children
        // straight after this returns.
        Seconds(0.1f);
        return logic;
    }
    // Returns the live counter itself, not its number, so a test can call SetValue on it and watch
    // who reacts. A missing holder or key gives null.
    static Data::Reactive<std::int32_t> Counter(const std::shared_ptr<Data::BossFightData>& holder,
                                                std::uint32_t key) {
        const auto* found = holder ? holder->Contents()->Find(key) : nullptr;
        return found ? *found : nullptr;
    }
    // Gives -1 when the record has no entry for the key, which keeps "never written" apart from a
    // stored 0 such as a used-up allowance.
    static std::int32_t StoredCounter(const Data::BossFightProto& proto, std::uint32_t key) {
        for (const auto& entry : proto.contents()) {
            if (entry.key() == key)
                return entry.value();
        }
        return -1;
    }
};

TEST_F(ActivityBoxPagesTest, TheSummerLoopsCurrentWindowFollowsItsRowsInOrder) {
    // Row 2 is written first and row 3 is no loop, so a right answer needs sorting by EnterOrder
    // and skipping plain rows. Rows 1 and 2 together make a loop of 7 days, which the LoopOffset
    // starts one day after t.
    rows.Load<Config::ActivitySummerTable>(R"({"Contents":{
      "2":{"IsLoop":true,"StartTime":"3.00:00:00","EndTime":"7.00:00:00","EnterOrder":2},
      "1":{"IsLoop":true,"StartTime":"0.00:00:00","EndTime":"3.00:00:00","EnterOrder":1,
           "LoopOffset":"1.00:00:00"},
      "3":{"StartTime":"0","EndTime":"1"}}})");
    const DateTime t(2030, 1, 1, 0, 0, 0, platform::DateTimeKind::Utc);
    struct Case {
        TimeSpan at;
        DateTime start, end;
    };
    // At 11.5 days, less the offset of 1, 10.5 days have run: one whole loop of 7 and 3.5 days
    // into the next. That falls in row 2 (days 3 to 7), and the loop began at day 8, so the window
    // is day 11 to 15. At exactly day 11 the remainder is 3, and the shared boundary still belongs
    // to row 1, day 8 to 11. At 12 hours the loop has not begun, so both ends are MinValue.
    const Case cases[] = {
        {TimeSpan::FromHours(11 * 24 + 12), t.AddDays(11), t.AddDays(15)},
        {TimeSpan::FromDays(11), t.AddDays(8), t.AddDays(11)},
        {TimeSpan::FromHours(12), DateTime::MinValue(), DateTime::MinValue()},
    };
    for (const Case& c : cases) {
        DateTime start;
        DateTime end;
        ActivitySummer4::GetLoopTime(0, t + c.at, t, start, end);
        EXPECT_EQ(start, c.start) << c.at.TotalHours();
        EXPECT_EQ(end, c.end) << c.at.TotalHours();
    }
    // A loop shorter than a second has no window.
    rows.Load<Config::ActivitySummerTable>(R"({"Contents":{
      "1":{"IsLoop":true,"StartTime":"00:00:00","EndTime":"00:00:00.5000000"}}})");
    // Both start from a real date, so finding MinValue afterwards proves that the call wrote them
    // and did not just return early.
    DateTime start = t;
    DateTime end = t;
    ActivitySummer4::GetLoopTime(0, t.AddDays(2), t, start, end);
    EXPECT_EQ(start, DateTime::MinValue());
    EXPECT_EQ(end, DateTime::MinValue());
}

TEST_F(ActivityBoxPagesTest, OnlyAPlainPictureNameBecomesTheBackgroundsUrl) {
    const auto assets = std::filesystem::temp_directory_path() / "summer-assets";
    platform::Paths::SetStreamingAssetsPath(assets);
    EXPECT_EQ(ActivitySummer4::BackgroundUrl("summer_1"),
              "file://" + platform::Paths::StreamingAssetsPath().string() + "/summer_1.png");
    // Path separators, parent steps and a drive prefix all disqualify a name; only a bare file
    // name is joined to the assets path.
    for (const char* bad : {"../secret", "a/b", "", "..", "c:\\x"})
        EXPECT_EQ(ActivitySummer4::BackgroundUrl(bad), "") << bad;
    rows.Load<Config::ActivitySummerTable>(R"({"Contents":{
      "9":{"StartTime":"0","EndTime":"3650","Img":"../../etc/passwd","Enter":2}}})");
    SignIn("summer-bad-picture");
    // The capture has to exist before the page is made, because the refusal is logged while
    // MakePage runs.
    Data::ModelTest::LogCapture log;
    auto* page = MakePage<ActivitySummer4>("UI/ActivitySummer4", 9);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(AnyLineHas(log, "background name refused: ../../etc/passwd"));
    EXPECT_EQ(page->_bg->Sprite2D(), nullptr);
}

TEST_F(ActivityBoxPagesTest, ASummerBoxIsBoughtFromTheDaysAllowanceUntilNoneIsLeft) {
    rows.LoadSample<Config::ActivitySummerTable>();
    // One box is left under key 1, the row the page opens with. The spending starts at 0, so its
    // value after the purchase is exactly the price paid.
    SignIn("summer-buy", [](Data::CharacterDataProto& r) {
        auto& chance = *r.mutable_summerboxchance()->add_contents();
        chance.set_key(1);
        chance.set_value(1);
        r.set_diamond(100);
        r.set_diamondconsume(0);
    });
    auto* page = MakePage<ActivitySummer4>("UI/ActivitySummer4", 1);
    ASSERT_NE(page, nullptr);
    GameObject* root = page->GetGameObject();
    EXPECT_EQ(TextAt(root, "remmaining"), "1");
    // The sample row previews three rewards with their most.
    ASSERT_EQ(page->_grid->GetTransform()->ChildCount(), 3);
    EXPECT_EQ(TextAt(page->_grid->GetTransform()->GetChild(0)->GetGameObject(), "Label"), "x200");

    page->BtnGetClicked();
    // The count falls only once the server's answer has been handled, so the test steps the clock
    // until then instead of reading at once.
    ASSERT_TRUE(StepUntil([&] { return page->Remaining() == 0; }));
    // The entry stays in the record with the value 0; a removed entry would read as -1 here.
    EXPECT_EQ(StoredCounter(Stored().summerboxchance(), 1), 0);
    // The box may hold diamonds: the price shows in the spending.
    EXPECT_EQ(Stored().diamondconsume(), 20);
    // The balance after the purchase depends on what the box held, so it is read from the server
    // and used as the expected value for the client and for the refused tap below.
    const auto diamonds = Stored().diamond();
    EXPECT_EQ(Data::UserData::Instance().Diamond()->Value(), diamonds);
    EXPECT_EQ(TextAt(root, "remmaining"), "0");

    // With nothing left, the tap must add exactly one message bar and leave the stored diamonds
    // alone, which shows that no second box was bought.
    const auto bars = shown->bars.size();
    page->BtnGetClicked();
    Seconds(0.3f);
    ASSERT_EQ(shown->bars.size(), bars + 1);
    EXPECT_EQ(shown->bars.back(), TextOfId(10328));
    EXPECT_EQ(Stored().diamond(), diamonds);
}

// The hub hands the page another row's key: the dates, the preview and the boxes left are that
// row's, and the first row's count no longer reaches the page.
TEST_F(ActivityBoxPagesTest, ASecondKeyRedrawsThePageForItsRow) {
    rows.Load<Config::ActivitySummerTable>(R"({"Contents":{
      "1":{"IsRealTime":true,"StartRealTime":"7月1日","EndRealTime":"7月7日","Img":"summer_1",
           "Rewards":[{"Item":100001,"ItemType":1,"MaxCount":"200"},
                      {"Item":100003,"ItemType":1,"MaxCount":"20"}]},
      "2":{"IsRealTime":true,"StartRealTime":"8月1日","EndRealTime":"8月7日","Img":"summer_2",
           "Rewards":[{"Item":100003,"ItemType":1,"MaxCount":"50"}]}}})");
    SignIn("summer-second-key", [](Data::CharacterDataProto& r) {
        // The two rows get different counts, 3 and 1, so the label tells which row the page is
        // following.
        for (const auto& [key, left] : {std::pair{1u, 3}, std::pair{2u, 1}}) {
            auto& chance = *r.mutable_summerboxchance()->add_contents();
            chance.set_key(key);
            chance.set_value(left);
        }
    });
    auto* page = MakePage<ActivitySummer4>("UI/ActivitySummer4", 1);
    ASSERT_NE(page, nullptr);
    GameObject* root = page->GetGameObject();
    EXPECT_EQ(TextAt(root, "startTime"), "7月1日");
    EXPECT_EQ(TextAt(root, "remmaining"), "3");
    EXPECT_EQ(page->_grid->GetTransform()->ChildCount(), 2);

    page->SetKey(2);
    Seconds(0.1f);
    EXPECT_EQ(TextAt(root, "startTime"), "8月1日");
    EXPECT_EQ(TextAt(root, "endTime"), "8月7日");
    EXPECT_EQ(TextAt(root, "remmaining"), "1");
    // The grid goes from two children to one, so the cells of the earlier row must be gone from
    // it, not merely hidden.
    ASSERT_EQ(page->_grid->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(TextAt(page->_grid->GetTransform()->GetChild(0)->GetGameObject(), "Label"), "x50");
    // Row 1's counter changes after the switch. If the page still listened to it, the label would
    // drop to 0; it has to stay at row 2's 1.
    Counter(Data::UserData::Instance().SummerBoxChance(), 1)->SetValue(0);
    EXPECT_EQ(TextAt(root, "remmaining"), "1");
    EXPECT_EQ(page->Remaining(), 1);
}

TEST_F(ActivityBoxPagesTest, TheTreasureKeysAreClaimedOnceAndABoxTakesABoxAndAKey) {
    // The preview lists a reward named twice once.
    rows.Load<Config::ActivityTreasureTable>(R"({"Contents":{"1":{"StartTime":"0","EndTime":"3650",
      "Rewards":[{"Item":100001,"ItemType":1,"Prob":1,"MinCount":"1","MaxCount":"2"},
                 {"Item":100003,"ItemType":1,"Prob":1,"MinCount":"1","MaxCount":"2"},
                 {"Item":100001,"ItemType":1,"Prob":1,"MinCount":"5","MaxCount":"9"}],
      "KeyGain":[{"Id":2,"Des":"a"},{"Id":4,"Des":"b"},{"Id":5,"Des":"c"}]}}})");
    SignIn("treasure-run");
    auto* menu = Open<ActivityTreasureMenuLogic>(ActivityTreasureMenuLogic::MenuName);
    ASSERT_NE(menu, nullptr);
    // Three rewards are configured but 100001 appears twice, so two cells remain.
    EXPECT_EQ(menu->_grid->GetTransform()->ChildCount(), 2);
    // The key help: three sources numbered in table order.
    GameObject* help = menu->_helpLayer->Find("sv");
    ASSERT_EQ(help->GetTransform()->ChildCount(), 2);
    // The numbers are places in the list, not the Ids: sources 2, 4 and 5 show as 1, 2 and 3.
    EXPECT_EQ(TextAt(help->GetTransform()->GetChild(1)->GetGameObject(), "desc"), "1.a\n2.b\n3.c");
    auto& user = Data::UserData::Instance();
    // Sets exact counts on both sides, the server's record first and then the client's copy.
    // AddHolding takes a difference, so the wanted count less the held one is passed: holding 5
    // and wanting 2 adds -3. If only one side were set, the later comparisons of client and server
    // would start out unequal.
    auto boxesAndKeys = [&](std::int64_t boxes, std::int64_t keys) {
        auto record = Stored();
        devserver::AddHolding(record, 300000, boxes - devserver::Holding(record, 300000), nullptr);
        devserver::AddHolding(record, 300001, keys - devserver::Holding(record, 300001), nullptr);
        Store(record);
        Data::Rewards::SetLocalItemData(300000, boxes, true);
        Data::Rewards::SetLocalItemData(300001, keys, true);
    };
    struct Case {
        std::int64_t boxes, keys;
        std::int32_t text;
    };
    // The missing box is reported before the missing key: with neither held the text is 10340, and
    // with boxes but no key 10341. The last case also leaves 2 boxes and 0 keys, the starting
    // point for the rest of the test.
    for (const Case& c : {Case{0, 0, 10340}, Case{2, 0, 10341}}) {
        boxesAndKeys(c.boxes, c.keys);
        menu->HelpLayerBtnGetClicked();
        Seconds(0.2f);
        EXPECT_EQ(shown->bars.back(), TextOfId(c.text)) << c.boxes << " " << c.keys;
    }
    EXPECT_EQ(TextAt(menu->GetGameObject(), "boxCount"),
              UI::TranslationManager::FormatById(10336, 2));

    // Today's keys: the button turns to opening boxes.
    menu->BtnGetClicked();
    // The flag is fetched once and watched, since the claim is finished only when the server's
    // answer turns it true.
    const auto flag = user.BigActivityData()->GetIsTodayGet("TreasureBox")->Value();
    ASSERT_TRUE(StepUntil([&] { return flag->Value(); }));
    EXPECT_EQ(user.GetItemCount(300001), devserver::Holding(Stored(), 300001));
    // The claim started from 0 keys, so all 3 come from it.
    EXPECT_EQ(user.GetItemCount(300001), 3);
    EXPECT_EQ(TextAt(menu->_btnGet, "txt"), TextOfId(10337));
    EXPECT_FALSE(menu->_btnGet->Find("icon")->ActiveSelf());
    menu->BtnGetClicked();
    // The same button now opens the reward layer instead of claiming again; the box itself is
    // opened by that layer's button below.
    EXPECT_TRUE(menu->_getRewardLayer->ActiveSelf());

    menu->HelpLayerBtnGetClicked();
    // Opening takes one of each: boxes go from 2 to 1 and keys from 3 to 2, on the server and on
    // the client alike.
    ASSERT_TRUE(StepUntil([&] { return user.GetItemCount(300000) == 1; }));
    EXPECT_EQ(devserver::Holding(Stored(), 300000), 1);
    EXPECT_EQ(devserver::Holding(Stored(), 300001), 2);
    EXPECT_EQ(user.GetItemCount(300001), 2);
    menu->unpopMe(false);
}

// Wheel tests on the sample draw table. Wins are kept as a bit mask under the pool's key, where
// bit i stands for cell i, so winning cell 3 first stores 8.
class LuckyWheelTest : public ActivityBoxPagesTest {
protected:
    void SetUp() override {
        ActivityBoxPagesTest::SetUp();
        rows.LoadSample<Config::DrawTable>();
    }
    ActivityDrawMenu* Wheel() { return MakePage<ActivityDrawMenu>("UI/ActivityDraw", 2); }
    static bool Won(ActivityDrawMenu* page, int cell) {
        return page->Cells()[cell]->Find("Get")->ActiveSelf();
    }
    // Gives -1, not 0, while the record holds no draw for the wheel's pool.
    std::int32_t StoredMask() { return StoredCounter(Stored().activitydrawdata(), 2); }
};

TEST_F(LuckyWheelTest, TheSlowStepsWrapRoundTheRing) {
    struct Case {
        int from, target, steps;
    };
    // The count is the forward distance round 8 cells: from 6 to 2 is 2 - 6 + 8 = 4, and from 7 to
    // 0 is 1. Already standing on the target gives 0, not a full round.
    for (const Case& c : {Case{6, 2, 4}, Case{2, 2, 0}, Case{1, 5, 4}, Case{7, 0, 1}})
        EXPECT_EQ(ActivityDrawMenu::SlowSteps(c.from, c.target, 8), c.steps) << c.from;
}

TEST_F(LuckyWheelTest, ADrawSpinsAtLeastThreeSecondsAndStopsOnTheWonCell) {
    SignIn("wheel-draw", [](Data::CharacterDataProto& r) { r.set_diamond(1000); });
    ActivityDrawMenu* page = Wheel();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Cells().size(), 8u);
    EXPECT_EQ(page->_btnDrawText->Text(), "20");
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(Won(page, i));

    page->Draw();
    // The reply has arrived after one second, but the wheel keeps turning: the target is known
    // while the won cell is not yet marked.
    ServedSeconds(1.0f);
    ASSERT_TRUE(page->Animating());
    ASSERT_NE(page->Target(), -1);  // the reply is in after a second
    const int target = page->Target();
    EXPECT_EQ(StoredMask(), 1 << target);
    // A tap while the wheel turns sends nothing.
    page->Draw();
    // This makes 2.8 seconds in all, just short of the three-second minimum, so the prize must
    // still be hidden.
    ServedSeconds(1.8f);
    EXPECT_TRUE(page->Animating());
    EXPECT_FALSE(Won(page, target));
    // The 0.4 seconds bring the total to 3.2, past the minimum. The rest allows for the longest
    // slow finish, up to 8 steps, and the pause after it.
    ServedSeconds(0.4f + 8 * ActivityDrawMenu::kSlowStep + ActivityDrawMenu::kPause);
    EXPECT_FALSE(page->Animating());
    EXPECT_TRUE(Won(page, target));
    EXPECT_EQ(page->Highlighted(), -1);
    // Still a single bit, and 1000 - 20 = 980 diamonds below: the tap during the spin neither won
    // a cell nor cost anything. The button already shows 40, the price of the next draw.
    EXPECT_EQ(StoredMask(), 1 << target);
    EXPECT_EQ(page->_btnDrawText->Text(), "40");
    EXPECT_EQ(Stored().diamond(), 980);
}

TEST_F(LuckyWheelTest, ARefusedDrawStopsAfterItsSpinOnNoCellAndTheWheelDrawsAgain) {
    SignIn("wheel-refused", [](Data::CharacterDataProto& r) { r.set_diamond(0); });
    // The client believes it can pay; the server refuses.
    Data::UserData::Instance().Diamond()->SetValue(1000);
    ActivityDrawMenu* page = Wheel();
    ASSERT_NE(page, nullptr);
    page->Draw();
    // The refusal does not cut the spin short: it still turns at 2.5 seconds and has stopped by
    // 3.2, with no slow steps since there is no cell to reach.
    ServedSeconds(2.5f);
    EXPECT_TRUE(page->Animating());
    ServedSeconds(0.7f);
    EXPECT_FALSE(page->Animating());
    EXPECT_EQ(page->Highlighted(), -1);
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(Won(page, i));
    // No entry was written, so the refused draw left no trace in the mask.
    EXPECT_EQ(StoredMask(), -1);

    // Now the server's record can pay as well. The second draw shows that the refusal left the
    // page ready to spin again.
    auto record = Stored();
    record.set_diamond(1000);
    Store(record);
    page->Draw();
    ServedSeconds(3.0f + 8 * ActivityDrawMenu::kSlowStep + ActivityDrawMenu::kPause + 0.3f);
    EXPECT_FALSE(page->Animating());
    ASSERT_NE(page->Target(), -1);
    EXPECT_TRUE(Won(page, page->Target()));
}

TEST_F(LuckyWheelTest, EveryCellWonGreysTheButtonAndATapSaysSo) {
    SignIn("wheel-all-won");
    // Taken by reference, so a holder made here becomes the one UserData keeps and the page reads.
    // It has to be filled before Wheel() makes the page.
    auto& holder = Data::UserData::Instance().ActivityDrawData();
    if (!holder)
        holder = std::make_shared<Data::BossFightData>();
    // 255 is eight set bits, one for each of the wheel's cells.
    holder->Contents()->Set(2u, Data::MakeReactive<std::int32_t>(255));
    ActivityDrawMenu* page = Wheel();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->_overLabel->ActiveSelf());
    EXPECT_FALSE(page->_btnDrawText->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(page->_btnDraw->GetComponent<platform::ui::UiButton>()->IsEnabled());
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(Won(page, i));
    page->Draw();
    EXPECT_EQ(shown->bars.back(), TextOfId(10299));
    // The tap is answered with a message and starts no spin.
    EXPECT_FALSE(page->Animating());
}

TEST_F(LuckyWheelTest, ThePageHoldsACellAPrizeNamesASupporterPrizeAndFinishesWhenAllAreWon) {
    // The supporter's name on the third cell comes from this table, so it is loaded before the
    // page is drawn.
    rows.LoadSample<Config::SupportTable>();
    SignIn("wheel-three-prizes");
    auto& holder = Data::UserData::Instance().ActivityDrawData();
    if (!holder)
        holder = std::make_shared<Data::BossFightData>();
    // Row 1: gold, a ticket and supporter 1001; all three won.
    holder->Contents()->Set(1u, Data::MakeReactive<std::int32_t>(0b111));
    ActivityDrawMenu* page = MakePage<ActivityDrawMenu>("UI/ActivityDraw", 1);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Cells().size(), 3u);
    int cells = 0;
    // Counts the active children of the grid, so a spare cell left showing beyond the three prizes
    // would fail the test even though Cells() has the right size.
    GameObject* grid = page->Cells()[0]->GetTransform()->Parent()->GetGameObject();
    for (int i = 0; i < grid->GetTransform()->ChildCount(); ++i)
        cells += grid->GetTransform()->GetChild(i)->GetGameObject()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(cells, 3);
    const auto& supporter = Config::SupportTable::Instance()->GetSupporterConfigById(1001);
    EXPECT_EQ(TextAt(page->Cells()[2], "iconBg/Name"),
              Config::SupportTable::Instance()->GetName(supporter));
    EXPECT_EQ(TextAt(page->Cells()[2], "desc"), "x1");
    EXPECT_TRUE(page->_overLabel->ActiveSelf());
    EXPECT_FALSE(page->_btnDraw->GetComponent<platform::ui::UiButton>()->IsEnabled());
    page->Draw();
    EXPECT_EQ(shown->bars.back(), TextOfId(10299));
}

TEST_F(LuckyWheelTest, ThePoolExpiresAtTheEndOfItsSevenDayCycle) {
    const DateTime open(2030, 1, 1, 5, 0, 0, platform::DateTimeKind::Utc);
    struct Case {
        double days;
        int expires;
    };
    // The end is the opening time plus the next multiple of 7 days. Exactly 7 days in already
    // belongs to the second cycle and gives 14, and 13.9 days still gives 14. The hour of the
    // opening, 5:00, carries over to the end.
    for (const Case& c : {Case{3, 7}, Case{7, 14}, Case{0, 7}, Case{13.9, 14}})
        EXPECT_EQ(ActivityDrawUI::CycleEnd(open.AddDays(c.days), open), open.AddDays(c.expires))
            << c.days;
}

// The draw menu's panel of a weekly activity pool is this feature's: it counts down to the end of
// the seven-day cycle in days, hours, minutes and seconds.
TEST_F(LuckyWheelTest, TheWeeklyPoolsPanelCountsDownToItsCyclesEndInDays) {
    Draw::DrawPoolSetting pool;
    pool.PoolId = 6;
    pool.Kind = Draw::DrawPanelKind::Activity;
    pool.SingleDrawCost = 100;
    pool.TenDrawCost = 900;
    GameObject* holder = GameObject::Create("pool holder");
    GameObject* root = Draw::DrawLayouts::PoolPanelTemplate(pool)->Instantiate(holder);
    auto* panel = root->GetComponent<ActivityDrawUI>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->PoolId(), 6u);

    // The clock and the opening time are static, so both are saved here and put back at the end.
    // Only EXPECT checks stand in between; an ASSERT would return early and leave the changed
    // times to later tests.
    const DateTime before = Flint::ClientTime::Now();
    const DateTime openedAt = Flint::ClientTime::ServerOpenTime;
    const DateTime open(2030, 1, 1, 5, 0, 0, platform::DateTimeKind::Utc);
    Flint::ClientTime::ServerOpenTime = open;
    // 3 days and 1 hour into the cycle leaves 3 days and 23 hours.
    Flint::ClientTime::setTime(open.AddDays(3).AddHours(1));
    panel->Init(nullptr);
    // This local string hides the fixture's member of the same name for the rest of the test.
    const std::string shown = TextAt(root, Draw::DrawPanelParts::Timer);
    // At the very moment set, the text is 3:23:00:00; a second later it is 3:22:59:59, so both
    // hours are accepted.
    EXPECT_TRUE(std::regex_match(shown, std::regex("3:2[23]:[0-5][0-9]:[0-5][0-9]"))) << shown;
    panel->ShowLeftTime(platform::TimeSpan(1, 2, 3, 4));
    EXPECT_EQ(TextAt(root, Draw::DrawPanelParts::Timer), "1:02:03:04");
    // A time already past is shown as zero, without the days part, not as a negative count.
    panel->ShowLeftTime(platform::TimeSpan::FromSeconds(-1));
    EXPECT_EQ(TextAt(root, Draw::DrawPanelParts::Timer), "00:00:00");
    Flint::ClientTime::ServerOpenTime = openedAt;
    Flint::ClientTime::setTime(before);
    GameObject::DestroyImmediate(holder);
}

TEST_F(ActivityBoxPagesTest, TheVowListsItsPoolByGradeAndDrawsWithAToken) {
    rows.LoadSample<Config::DrawProbNewYearTable>();
    // One tag exactly, whatever the sample gear holds.
    SignIn("vow-run", [](Data::CharacterDataProto& r) {
        // Adds the difference to what is already held, so the stored count is 1 whether the sample
        // gear held none or several.
        devserver::AddHolding(r, 300004, 1 - devserver::Holding(r, 300004), nullptr);
    });
    auto* page = MakePage<ActivityVow>("UI/ActivityVow", 0);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> backs;
    std::vector<std::string> grades;
    for (platform::Transform* cell : page->_grid->GetChildList()) {
        backs.push_back(cell->Find("di")
                            ->GetGameObject()
                            ->GetComponent<platform::ui::UiSprite>()
                            ->SpriteName());
        grades.push_back(TextAt(cell->GetGameObject(), "rank"));
    }
    EXPECT_EQ(grades, (std::vector<std::string>{"SSR", "SR", "R"}));
    // The background is not one per grade: the SSR and R cells share qiyuan_3, with qiyuan_2
    // between them.
    EXPECT_EQ(backs, (std::vector<std::string>{"qiyuan_3", "qiyuan_2", "qiyuan_3"}));
    EXPECT_EQ(page->_itemCount->Text(), "1");
    EXPECT_TRUE(page->_btnGet->GetComponent<platform::ui::UiButton>()->IsEnabled());

    page->Draw();
    ASSERT_TRUE(StepUntil([] { return Data::UserData::Instance().GetItemCount(300004) == 0; }));
    EXPECT_EQ(devserver::Holding(Stored(), 300004), 0);
    // The label and the button are checked after a few more steps, as the page may redraw later
    // than the item count changes.
    Seconds(0.2f);
    EXPECT_EQ(page->_itemCount->Text(), "0");
    EXPECT_FALSE(page->_btnGet->GetComponent<platform::ui::UiButton>()->IsEnabled());
}

TEST_F(ActivityBoxPagesTest, TheVowResultClosesOnlyAfterItsDelay) {
    for (const auto& [grade, sprite] : {std::pair<std::string, std::string>{"上上", "shangshang"},
                                        {"大吉", "daji"},
                                        {"中吉", "zhongji"},
                                        {"SR", ""}})
        EXPECT_EQ(ActivityVowRewardMenu::GetRankName(grade), sprite) << grade;
    SignIn("vow-result");
    ActivityVowRewardMenu* menu = nullptr;
    // The menu arrives through the callback, which fills the local variable by reference; the
    // steps after the call give it time to open.
    UI::UIManager::BaseInstance()->popMenu<ActivityVowRewardMenu>(
        ActivityVowRewardMenu::MenuName, [&](ActivityVowRewardMenu* m) { menu = m; }, true,
        UI::MenuBase::Param{std::uint32_t{1001}, std::string("大吉")});
    Seconds(0.3f);
    ASSERT_NE(menu, nullptr);
    // The weak reference turns false once the menu is destroyed. It is checked before the raw
    // pointer is read again, since a tap that closed the menu too early would leave that pointer
    // dangling.
    platform::WeakRef<ActivityVowRewardMenu> open = menu;
    EXPECT_EQ(menu->_rank->SpriteName(), "daji");
    // Raises the click on the mask through its listener, as a touch on the screen behind the
    // result would.
    auto tap = [&] {
        platform::ui::UiEventListener::Get(menu->_mask)->onClick.Invoke(menu->_mask);
    };
    tap();
    // About 2.3 seconds after opening, the first tap has done nothing and the hint is still
    // hidden. The second tap comes now and is ignored too; by 3.3 seconds the hint is showing, and
    // only the third tap closes the menu.
    Seconds(2.0f);
    ASSERT_TRUE(open);
    EXPECT_FALSE(menu->_tips->ActiveSelf());
    tap();
    Seconds(1.0f);
    ASSERT_TRUE(open);
    EXPECT_TRUE(menu->_tips->ActiveSelf());
    tap();
    Seconds(0.5f);
    // Closed may mean destroyed or just inactive. The weak reference is tested first, so a
    // destroyed menu is not read.
    EXPECT_FALSE(open && open->GetGameObject()->ActiveInHierarchy());
}

}  // namespace
}  // namespace Orvex::Activities::test
