// The invite and growth-fund pages against the local server: invite cells by the invited count and
// their claims, the fund's cells before and after the purchase, the purchase through the season
// card, and one pass through every point, invite, fund, daily-gift and online-gift claim.
#include <gtest/gtest.h>

#include "SteppedClockServer.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/activities/ActivityPointTable.h"
#include "data/activities/OfferRewardTables.h"
#include "data/activities/OnlineGiftDay.h"
#include "data/activities/SignInRewardTables.h"
#include "data/progression/GrowthTaskConfigTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "data/shop/DailyGiftTable.h"
#include "devserver/activities/ActivityRecords.h"
#include "features/activities/ActivityDailyGiftLogic.h"
#include "features/activities/ActivityInviteFriendLayer.h"
#include "features/activities/ActivityPointPages.h"
#include "features/activities/NewActivityMenuLogic.h"
#include "features/activities/OnlineGiftMenuLogic.h"
#include "features/progression/tasks/DailyTaskItem.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSnapshot.h"
#include "state/model/ModelFixture.h"
#include "state/records/ActivityPointData.h"
#include "state/records/DailyGiftData.h"
#include "state/records/GrowthData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/ItemInfoLogic.h"
#include "ui/widgets/UITab.h"
#include "platform/ui/UiEventListener.h"
#include "features/shop/charge/ChargeRequests.h"

namespace Orvex::Activities::test {
namespace {

using platform::DateTime;
using platform::GameObject;
using platform::TimeSpan;

// Expected captions come from the translation table by id, so the checks hold whatever wording the
// loaded language has.
std::string TextOf(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

std::string LabelOf(const GameObject* go) {
    const auto* label = go ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
    return label ? label->Text() : "<none>";
}

// A null object or one without a UiButton counts as not usable, the same as a disabled button.
bool Usable(const GameObject* btn) {
    const auto* button = btn ? btn->GetComponent<platform::ui::UiButton>() : nullptr;
    return button && button->IsEnabled();
}

// The cells' names in order, each with 'B' for a usable button, 'b' a grey one, '-' none, then the
// progress caption when the bar shows.
std::vector<std::string> Cells(ActivityInviteFriendLayer* page) {
    std::vector<std::string> out;
    for (const platform::Transform* cell : page->_grid->GetChildList()) {
        GameObject* go = cell->GetGameObject();
        // Used without a null check, so the grids passed here must hold cells that have a btnGo
        // child.
        GameObject* btn = go->Find("btnGo");
        // A hidden button wins over its enabled state, so '-' says nothing about whether it would
        // have been usable.
        std::string line = go->Name() + (!btn->ActiveSelf() ? "-" : Usable(btn) ? "B" : "b");
        // The caption is appended straight after the button mark: cell 1001 with a hidden button
        // and a bar reading 3/5 becomes "1001-3/5". A hidden bar adds nothing, so "1000B" also
        // proves that the bar is gone.
        if (GameObject* bar = go->Find("progress"); bar && bar->ActiveSelf())
            line += LabelOf(bar->Find("txt"));
        out.push_back(line);
    }
    return out;
}

// The last two arguments are the requirement, rank 3 level 5. {4, 1} passes although 1 is below 5,
// because the higher rank decides alone; {2, 9} fails although 9 is above 5, because a lower rank
// is never made up by level; {3, 5} shows that the bound is inclusive.
TEST(GrowthFundStep, ARankAboveIsEnoughAndTheSameRankNeedsTheLevel) {
    const struct {
        std::uint32_t level, current;
        bool reached;
    } cases[] = {{3, 4, false}, {3, 5, true}, {3, 9, true}, {4, 1, true}, {2, 9, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ActivityInviteFriendLayer::GrowthStepReached(c.level, c.current, 3, 5), c.reached)
            << c.level << "/" << c.current;
}

// Fixture for pages that are instantiated straight from their prefab instead of being opened
// through a menu. The tables are loaded first, then a test signs in with its own record and only
// then builds the page, which fills its cells from both.
class InvitePages : public SteppedClockServer {
protected:
    // The base set-up runs first, as the row loading and the menu group below build on it.
    void SetUp() override {
        SteppedClockServer::SetUp();
        rows.LoadSample<Config::InviteRewardTable>();
        rows.LoadSample<Config::GrowthRewardTable>();
        main = UI::MainMenuUIGroupManager::Instance();
    }
    // Signs in with a record that holds the activity parts. The edit runs after they are added, so
    // the values a test sets are the ones the record ends up with.
    template <class Edit>
    void SignInWith(const std::string& uid, Edit edit) {
        SignIn(uid, [&](Data::CharacterDataProto& r) {
            devserver::AddActivityRecords(server, r);
            edit(r);
        });
    }
    // The page of `form` under `host` (the main-menu group when none).
    ActivityInviteFriendLayer* Page(const char* form, GameObject* host = nullptr) {
        // Returns null when the prefab's root lacks the page component, which is why most tests
        // assert the result before they use it.
        GameObject* page = platform::Resources::Load<platform::Prefab>(
                               std::string("UI/ActivityInviteFriend_") + form)
                               ->Instantiate(host ? host : main->GetGameObject());
        page->SetName(form);  // as its host names it; the page reads its form from the name
        // Lets the page fill its grid, so callers can read cells at once. The name has to be set
        // before this step, or the page would run its first frames without its form.
        Seconds(0.1f);
        return page->GetComponent<ActivityInviteFriendLayer>();
    }
    // Looks a cell up by its present name. Names change with the state (1000 becomes 5000 after a
    // claim), so look the cell up again after a claim under its new name.
    static GameObject* Cell(ActivityInviteFriendLayer* page, const std::string& name) {
        return page->_grid->GetGameObject()->Find(name);
    }
    // Null while no question is open; the tests use that both to wait for the question and to
    // prove that none came up.
    UI::WhetherMenu* Question() { return main->getMenu<UI::WhetherMenu>(); }

    UI::MainMenuUIGroupManager* main = nullptr;
};

// Unclaimed cells are named 1000 plus the row index and claimed ones 5000 plus it, so ordering by
// name puts claimed rows last. The invited count shares one integer with the claim flags: players
// in the low byte, the flag of row 0 at bit 16.
TEST_F(InvitePages, InviteCellsFollowTheInvitedCountAndAClaimMovesItsCellLast) {
    SignInWith("invite-cells", [](Data::CharacterDataProto& r) { r.set_invitedcount(3); });
    ActivityInviteFriendLayer* page = Page("friend");
    ASSERT_NE(page, nullptr);
    // Rows for 1, 5 and 10 players.
    EXPECT_EQ(Cells(page), (std::vector<std::string>{"1000B", "1001-3/5", "1002-3/10"}));
    EXPECT_EQ(LabelOf(Cell(page, "1000")->Find("name")),
              UI::TranslationManager::FormatById(10302, 1));
    EXPECT_EQ(LabelOf(Cell(page, "1000")->Find("rewardPref")), "x100");
    // 3 of 5 players gives 0.6.
    EXPECT_FLOAT_EQ(
        Cell(page, "1001")->Find("progress")->GetComponent<platform::ui::UiProgressBar>()->Value(),
        0.6f);

    Data::UserData& user = Data::UserData::Instance();
    // Taken before the click, so the later check measures the reward alone and not the starting
    // balance.
    const std::int64_t diamonds = user.GetItemCount(100003);
    Click(Cell(page, "1000")->Find("btnGo"));
    // The flag reaches the model only with the server's answer, so it is waited for; the short
    // step after it gives the grid time to rename and reorder the cell.
    ASSERT_TRUE(StepUntil([&] { return (user.InvitedCount()->Value() & (1 << 16)) != 0; }));
    Seconds(0.1f);
    EXPECT_EQ(Cells(page), (std::vector<std::string>{"1001-3/5", "1002-3/10", "5000b"}));
    EXPECT_EQ(LabelOf(Cell(page, "5000")->Find("btnGo/txt")), TextOf(10300));
    EXPECT_TRUE(Cell(page, "5000")->Find("mask")->ActiveSelf());
    // The claim adds its flag and leaves the count alone: 3 + 65536 = 65539.
    EXPECT_EQ(Stored().invitedcount(), 3 | (1 << 16));
    // The same 100 that the cell's "x100" label announced.
    EXPECT_EQ(user.GetItemCount(100003), diamonds + 100);

    // Claimed bits above the low byte never count as invited players; five do.
    user.InvitedCount()->SetValue((1 << 16) | (1 << 20) | 4);
    EXPECT_EQ(Cells(page), (std::vector<std::string>{"1001-4/5", "1002-4/10", "5000b"}));
    // The fifth player meets row 1001 exactly: its bar gives way to a usable button, while row
    // 1002 moves on to 5/10.
    user.InvitedCount()->SetValue((1 << 16) | 5);
    EXPECT_EQ(Cells(page), (std::vector<std::string>{"1001B", "1002-5/10", "5000b"}));

    // Refused by the server (its count is still 3): the page's own bar, the cell unchanged.
    Click(Cell(page, "1001")->Find("btnGo"));
    // The empty check comes first because back() on an empty list is undefined.
    ASSERT_TRUE(
        StepUntil([&] { return !shown->bars.empty() && shown->bars.back() == TextOf(10304); }));
    EXPECT_EQ(Cells(page), (std::vector<std::string>{"1001B", "1002-5/10", "5000b"}));
}

// A reward's icon shows the item's tip while the finger is down on it and lets it go as it lifts.
TEST_F(InvitePages, ARewardIconShowsItsItemWhileHeld) {
    SignInWith("invite-icon", [](Data::CharacterDataProto& r) { r.set_invitedcount(0); });
    ActivityInviteFriendLayer* page = Page("friend");
    ASSERT_NE(page, nullptr);
    GameObject* icon = Cell(page, "1001")->Find("iconbg/icon");
    ASSERT_NE(icon, nullptr);
    // Press and release are sent separately instead of as one click, so the state between them can
    // be checked.
    auto* listener = platform::ui::UiEventListener::Get(icon);
    listener->OnPress(true);
    Seconds(0.1f);
    UI::ItemInfoLogic* tip = UI::ItemInfoLogic::Instance();
    ASSERT_NE(tip, nullptr);
    // Being active in the hierarchy needs the parents active too, so this tests whether the tip is
    // really on display and not just its own switch.
    EXPECT_TRUE(tip->GetGameObject()->ActiveInHierarchy());
    listener->OnPress(false);
    Seconds(0.1f);
    EXPECT_FALSE(tip->GetGameObject()->ActiveInHierarchy());
}

// The fund's integer holds the purchase in bit 0 and the claim of step n in bit n. Cells are named
// 1000 plus the step's id, or 5000 plus it once claimed.
TEST_F(InvitePages, FundCellsReadNotBoughtUntilThePurchaseThenFollowRankAndLevel) {
    SignInWith("fund-cells", [](Data::CharacterDataProto& r) {
        // Rank 2 level 1 meets step 2 exactly and misses step 3, so one record covers both a
        // reached and an unreached step.
        r.set_level(2);
        r.set_currentlevel(1);
    });
    ActivityInviteFriendLayer* page = Page("growup");
    ASSERT_NE(page, nullptr);
    // Steps 2 (R.2 Lv1) and 3 (R.3 Lv5): 500 + 1000 back for 1000.
    EXPECT_EQ(page->_growthFoundationTotalReturn->Text(), "1500");
    EXPECT_EQ(LabelOf(page->_btnGoto->Find("num")), "1000");
    // Step 2 is grey although its rank and level are met: without the purchase no step can be
    // claimed.
    EXPECT_EQ(Cells(page), (std::vector<std::string>{"1002b", "1003b"}));
    for (const char* cell : {"1002", "1003"}) {
        EXPECT_EQ(LabelOf(Cell(page, cell)->Find("btnGo/txt")), TextOf(10306));
        EXPECT_FALSE(Cell(page, cell)->Find("btnGo/redPoint")->ActiveSelf());
    }

    // Bought: the button goes, step 2 is reached, step 3 waits for R.3 Lv5.
    Data::UserData& user = Data::UserData::Instance();
    // Bit 0 alone: bought, nothing claimed yet.
    user.GrowthFoundationRewardGet()->SetValue(1);
    EXPECT_FALSE(page->_btnGoto->ActiveSelf());
    EXPECT_EQ(Cells(page), (std::vector<std::string>{"1002B", "1003b"}));
    EXPECT_TRUE(Cell(page, "1002")->Find("btnGo/redPoint")->ActiveSelf());
    EXPECT_EQ(LabelOf(Cell(page, "1002")->Find("btnGo/txt")), TextOf(10294));
    user.Level()->SetValue(3);
    // Rank 3 level 4 is one level short of step 3, and the next change to 5 reaches it, which pins
    // the bound from both sides.
    user.CurrentLevel()->SetValue(4);
    EXPECT_EQ(Cells(page), (std::vector<std::string>{"1002B", "1003b"}));
    user.CurrentLevel()->SetValue(5);
    EXPECT_EQ(Cells(page), (std::vector<std::string>{"1002B", "1003B"}));

    // Claimed stays grey whatever the level does.
    user.GrowthFoundationRewardGet()->SetValue(1 | (1 << 3));
    user.CurrentLevel()->SetValue(1);
    // Rank 9 level 1 is above both steps by rank alone, so step 2 stays claimable and step 3 would
    // be too if its claim bit did not take precedence.
    user.Level()->SetValue(9);
    EXPECT_EQ(Cells(page), (std::vector<std::string>{"1002B", "5003b"}));
    EXPECT_EQ(LabelOf(Cell(page, "5003")->Find("btnGo/txt")), TextOf(10300));
}

// The page has to sit below the hub here, because the button without a card switches a tab of the
// page's parent menu.
TEST_F(InvitePages, WithoutASeasonCardTheFundButtonLeadsToTheHubsSeasonCardTab) {
    SignInWith("fund-no-card", [](Data::CharacterDataProto&) {});
    NewActivityMenuLogic* hub = Open<NewActivityMenuLogic>("NewActivityMenu2");
    ASSERT_NE(hub, nullptr);
    ActivityInviteFriendLayer* page = Page("growup", hub->GetGameObject()->Find("center"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->_parent.Get(), hub);
    GameObject* season = hub->GetGameObject()->Find("scroll view/Grid/seasoncard");
    ASSERT_NE(season, nullptr);
    // The tab must start inactive, or finding it active after the click would prove nothing.
    EXPECT_FALSE(season->GetComponent<UI::UITab>()->Active());
    Click(page->_btnGoto.Get());
    Seconds(0.2f);
    ASSERT_FALSE(shown->bars.empty());
    EXPECT_EQ(shown->bars.back(), TextOf(10309));
    EXPECT_TRUE(season->GetComponent<UI::UITab>()->Active());
    // Without a card the purchase is not even asked about, and the stored value below confirms
    // that nothing was bought.
    EXPECT_EQ(Question(), nullptr);
    EXPECT_EQ(Stored().growthfoundationrewardget(), 0);
}

// The growth-task page lists the task screen's growth cells: claimable lines first (highest ratio
// first, a step without target last), then those in progress (equal ratios by id), then those done;
// a record line the table lacks gets no cell. A claim through the server moves its cell to its new
// group.
TEST_F(InvitePages, GrowthTaskCellsAreGroupedAndAClaimMovesItsCell) {
    rows.Load<Config::GrowthTaskConfigTable>(R"({"Contents": {
      "1": {"GrowthTask": [{"Desc": "等级{0}", "Param": 1, "ItemId": 100003, "Num": "10"}]},
      "3": {"GrowthTask": [{"Desc": "签到", "Param": 0, "ItemId": 100001, "Num": "5"}]},
      "10": {"GrowthTask": [{"Desc": "十", "Param": 5, "ItemId": 100001, "Num": "5"}]},
      "12": {"GrowthTask": [{"Desc": "登录{0}天", "Param": 1, "ItemId": 100003, "Num": "10"},
                            {"Desc": "登录{0}天", "Param": 50, "ItemId": 100003, "Num": "20"}]},
      "13": {"GrowthTask": [{"Desc": "邀请{0}", "Param": 4, "ItemId": 100003, "Num": "5"}]}
    }})");
    SignInWith("growth-cells", [](Data::CharacterDataProto& r) {
        r.set_totallogin(3);
        // The second number is how many steps have been claimed. Id 99 is deliberately absent from
        // the table above, to exercise the line that gets no cell.
        for (const auto& [id, claimed] : {std::pair{1u, 1}, std::pair{99u, 0}}) {
            auto* line = r.add_growthtasks();
            line->set_id(id);
            line->set_reward(claimed);
        }
    });
    // Has to exist before the page is built, since the error about id 99 is logged while the cells
    // are being filled.
    Data::ModelTest::LogCapture log;
    ActivityInviteFriendLayer* page = Page("achievement");
    ASSERT_NE(page, nullptr);
    // Pairs each cell's name with its task id, using 0 for a cell without a task. The name's
    // thousands give the group (1 claimable, 2 in progress, 3 done) and the rest the place within
    // it.
    const auto cells = [page] {
        std::vector<std::string> out;
        for (const platform::Transform* cell : page->_grid->GetChildList()) {
            const auto* item = cell->GetGameObject()->GetComponent<Tasks::DailyTaskItem>();
            out.push_back(cell->GetGameObject()->Name() + ":" +
                          std::to_string(item && item->Growth() ? item->Growth()->ID() : 0));
        }
        return out;
    };
    EXPECT_EQ(cells(),
              (std::vector<std::string>{"1000:12", "1001:3", "2000:10", "2001:13", "3000:1"}));
    const auto errors = log.Of(platform::LogType::Error);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
        return line.find("没有id为99的成长任务") != std::string::npos;
    }));

    // Found by task id and kept as a pointer, because the claim renames the cell; the same object
    // is expected to carry on with the next step.
    Tasks::DailyTaskItem* login = nullptr;
    for (const platform::Transform* cell : page->_grid->GetChildList())
        if (auto* item = cell->GetGameObject()->GetComponent<Tasks::DailyTaskItem>();
            item->Growth()->ID() == 12)
            login = item;
    ASSERT_NE(login, nullptr);
    Click(login->BtnGoto);
    ASSERT_TRUE(StepUntil([&] { return login->GetGameObject()->Name() == "2000"; }));
    EXPECT_EQ(login->Growth()->Reward()->Value(), 1);
    // One local record, so that begin and end below belong to the same container.
    const Data::CharacterDataProto record = Stored();
    EXPECT_TRUE(
        std::any_of(record.growthtasks().begin(), record.growthtasks().end(),
                    [](const auto& line) { return line.id() == 12 && line.reward() == 1; }));
}

// Adds the tables of the point, daily-gift and online-gift menus to those of the invite pages, so
// one signed-in character can go through all the claims.
class ActivityClaimsPass : public InvitePages {
protected:
    void SetUp() override {
        InvitePages::SetUp();
        rows.LoadSample<Config::ActivityPointTable>();
        rows.LoadSample<Config::SystemUnlockConfigTable>();
        rows.LoadSample<Config::UnlockConditionsTable>();
        rows.LoadSample<Config::OnlineRewardTable>();
        rows.LoadSample<Config::DailyGiftTable>();
        // This flag is static and outlives the fixture, so it is reset before and after the test
        // to keep one test's state out of the next.
        Config::OnlineGiftDay::SetCanGetReward(false);
    }
    void TearDown() override {
        InvitePages::TearDown();
        Config::OnlineGiftDay::SetCanGetReward(false);
    }
};

// The claims share one character and one running clock, so their order matters: the rebate must
// come before the fund, and everything ahead of the online gift has to fit into its remaining
// wait. Each claim is checked in the client's model and again in the stored record.
TEST_F(ActivityClaimsPass, PointInviteFundDailyGiftAndOnlineGiftClaimsAreStored) {
    SignInWith("activity-claims-pass", [&](Data::CharacterDataProto& r) {
        // Turns "this long ago" into Unix seconds by the device clock, dropping any fraction of a
        // second.
        const auto seconds = [&](TimeSpan ago) {
            return (DeviceNow() - ago - DateTime::UnixEpoch()).Ticks() / TimeSpan::TicksPerSecond;
        };
        r.mutable_registertime()->set_seconds(seconds(TimeSpan::FromHours(2)));
        r.set_level(2);
        r.set_currentlevel(1);
        // The second online gift of day 1, 30 seconds from due.
        r.set_onlinerewardcount(1);
        // 270 seconds gone and 30 left make a wait of 300 seconds.
        r.mutable_lastonlinerewardtime()->set_seconds(seconds(TimeSpan::FromSeconds(270)));
        auto& gift = *r.mutable_dailygiftdata();
        // Emptied first, so the record holds exactly the two entries added below whatever it
        // contained before.
        gift.clear_key();
        gift.clear_indexes();
        for (int i = 0; i < 2; ++i) {
            gift.add_key(7);
            gift.add_indexes(0);
        }
        gift.set_buycount(0);
    });
    Data::UserData& user = Data::UserData::Instance();
    // The record keeps the flags as key and value pairs. A missing key and a stored false both
    // read as not claimed.
    const auto flagged = [](const auto& map, std::int32_t key) {
        for (const auto& flag : map)
            if (flag.key() == key && flag.value())
                return true;
        return false;
    };

    // The point menu: its opening recount brings the first tier's points; that tier is claimed.
    auto* point = Open<ActivityPoint2MenuLayer>(ActivityPoint2MenuLayer::MenuName);
    ASSERT_NE(point, nullptr);
    // The points arrive from the server after the menu opens, so the tier cannot be claimed before
    // this wait ends.
    ASSERT_TRUE(StepUntil([&] { return user.GetItemCount(300002) == 10; }));
    Seconds(0.1f);
    GameObject* tier = point->_rewardGrid->Find("1000");
    ASSERT_NE(tier, nullptr);
    Click(tier->Find("btnGet"));
    ASSERT_TRUE(StepUntil([&] { return user.ActivityPointData()->IsRewardGet().at(0)->Value(); }));
    EXPECT_TRUE(flagged(Stored().activitypointdata().isrewardget(), 0));
    point->unpopMe();
    Seconds(0.3f);

    // The invite reward of the one player the new character counts.
    ActivityInviteFriendLayer* invite = Page("friend");
    Click(Cell(invite, "1000")->Find("btnGo"));
    ASSERT_TRUE(StepUntil([&] { return (user.InvitedCount()->Value() & (1 << 16)) != 0; }));
    // Tests the flag alone, since the player count shares the integer and is not what is checked
    // here.
    EXPECT_NE(Stored().invitedcount() & (1 << 16), 0);
    // The page was instantiated directly and not opened as a menu, so it is destroyed instead of
    // popped.
    GameObject::Destroy(invite->GetGameObject());

    // The fund: the rebate's season card and diamonds buy it, then step 2 (R.2 Lv1) is claimed.
    auto rebate = Charge::Rebate(*rest);
    ASSERT_TRUE(StepUntil([&] { return rebate.IsCompleted() && user.HaveSeasonCard(); }));
    ActivityInviteFriendLayer* fund = Page("growup");
    // Read after the rebate has paid out and before the purchase, so the difference is the price
    // of 1000 alone.
    const std::int64_t diamonds = user.GetItemCount(100003);
    Click(fund->_btnGoto.Get());
    ASSERT_TRUE(StepUntil([&] { return Question() != nullptr; }));
    // The question offers no close button; the purchase is confirmed with the right-hand one.
    EXPECT_FALSE(Question()->btnClose->ActiveSelf());
    Click(Question()->btnRight);
    ASSERT_TRUE(StepUntil([&] { return (user.GrowthFoundationRewardGet()->Value() & 1) != 0; }));
    EXPECT_EQ(Stored().growthfoundationrewardget() & 1, 1);
    EXPECT_EQ(user.GetItemCount(100003), diamonds - 1000);
    Seconds(0.1f);
    EXPECT_FALSE(fund->_btnGoto->ActiveSelf());
    Click(Cell(fund, "1002")->Find("btnGo"));
    ASSERT_TRUE(
        StepUntil([&] { return (user.GrowthFoundationRewardGet()->Value() & (1 << 2)) != 0; }));
    EXPECT_NE(Stored().growthfoundationrewardget() & (1 << 2), 0);
    Seconds(0.1f);
    // Step 2 moves behind step 3 as 5002, and step 3 stays grey because rank 2 is still below its
    // rank 3.
    EXPECT_EQ(Cells(fund), (std::vector<std::string>{"1003b", "5002b"}));
    GameObject::Destroy(fund->GetGameObject());
    Seconds(0.1f);

    // The daily gift bought through an order that the server grants with push 57.
    auto* daily = Open<ActivityDailyGiftLogic>("DailyGiftMenu");
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(LabelOf(daily->_remainningBuyCount.Get()), "6");
    Click(daily->_btnBuy[1].Get());
    ASSERT_TRUE(PaidAndNoticed(1));
    // The model's count is waited for separately, and the short step after it lets the label drop
    // from 6 to 5.
    ASSERT_TRUE(StepUntil([&] { return user.DailyGiftData()->BuyCount()->Value() == 1; }));
    Seconds(0.2f);
    EXPECT_EQ(LabelOf(daily->_remainningBuyCount.Get()), "5");
    EXPECT_EQ(Stored().dailygiftdata().buycount(), 1);
    // Does nothing when the folder already exists, so repeated runs are fine.
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/activity-claims-daily-gift.png";
    platform::ui::UiSnapshot::WritePng(path, platform::ui::UiSnapshot::Render());
    // Only shows that an image was written; its content is not compared.
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    daily->unpopMe();
    Seconds(0.3f);

    // The online gift once its wait has run on the stepped clock.
    auto* online = Open<OnlineGiftMenuLogic>("ActivityOnlineGift");
    ASSERT_NE(online, nullptr);
    // Still hidden, which also shows that the steps so far used up less than the 30 seconds that
    // were left.
    EXPECT_FALSE(Shown(online->btnGet.Get()));
    // One second more than the 30 that were left at sign-in, so the gift is due whatever time the
    // earlier steps took.
    Seconds(31);
    ASSERT_TRUE(Shown(online->btnGet.Get()));
    Click(online->btnGet.Get());
    // The count started at 1 for the first gift, so 2 means the second has been taken.
    ASSERT_TRUE(StepUntil([&] { return user.OnlineRewardCount()->Value() == 2; }));
    EXPECT_EQ(Stored().onlinerewardcount(), 2);
}

}  // namespace
}  // namespace Orvex::Activities::test
