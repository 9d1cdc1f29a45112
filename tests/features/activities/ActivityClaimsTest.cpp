// Activity claims against the local server: a list step reached by the server's progress push lights
// its hub tab and is claimed from its page, a charge gift bought through its order leaves the hub,
// template claims and their refusals, and the first-charge pop-up from the shop button to the claim.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Messages/BlessMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "app/AppSeams.h"
#include "data/activities/ActivityChargeTable.h"
#include "data/activities/ActivitySources.h"
#include "data/activities/ActivityTable.h"
#include "data/activities/FestivalRewardTable.h"
#include "data/activities/OfferRewardTables.h"
#include "data/activities/SignInRewardTables.h"
#include "data/shop/ChargeGiftTable.h"
#include "devserver/state/ActivityClock.h"
#include "devserver/activities/ActivityRecords.h"
#include "features/activities/ActivityFeature.h"
#include "features/activities/ActivityFirstChargeLogic.h"
#include "features/activities/ActivityRequests.h"
#include "features/activities/ActivitySevenDays.h"
#include "features/activities/ActivitySevenDaysCarnivalLogic.h"
#include "features/activities/ActivitySignInLogic.h"
#include "features/activities/ActivityTemplate1.h"
#include "features/activities/NewActivityMenuLogic.h"
#include "features/shop/charge/ChargeServerFixture.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSnapshot.h"
#include "state/records/ActivityData.h"
#include "state/records/GiftData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "ui/widgets/UITab.h"
#include "features/shop/charge/ChargeRequests.h"

namespace Orvex::Activities::test {
namespace {

using platform::GameObject;

// Runs a signed-in client against the local server and compares what the widgets show, what the
// client's user data holds and what the server stored. The fixture loads sample tables, installs
// the activity feature and signs in with generated records. A test then opens a hub, pop-up or
// page and claims by a tap, a handler call or a direct request. Replies and pushes take effect
// while frames are stepped, so their results are read after a StepUntil. Several tests set a
// client value on its own, to draw a state or to make the client disagree with the server.
std::string TextOf(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

// The base classes supply the server, the request client, the table loader and the record of bars
// and rewards shown to the player. This fixture adds the activity tables, a menu root and lookup
// helpers for tabs and steps.
class ActivityClaims : public Charge::test::ChargeServer {
protected:
    // The base set-up runs first, because the table loads and the menu root build on what it
    // prepares. The root is kept in `main`, since two tests instantiate a page prefab directly
    // under it.
    void SetUp() override {
        ChargeServer::SetUp();
        Config::ActivitySources::Install();
        rows.LoadSample<Config::ActivityTable>();
        rows.LoadSample<Config::ActivityChargeTable>();
        rows.LoadSample<Config::ChargeRewardTable>();
        rows.LoadSample<Config::ChargeGiftTable>();
        rows.LoadSample<Config::LoginRewardTable>();
        rows.LoadSample<Config::DailyLoginTable>();
        rows.LoadSample<Config::FestivalRewardTable>();
        main = MakeMenuRoot();
        ActivityFeature::Install();
    }
    // ClaimStep is a static member and the pop-up seam is reached through a shared accessor, so a
    // value left in either would carry over into the next test. Both are emptied before the base
    // takes the server down.
    void TearDown() override {
        ActivityTemplate2::ClaimStep = {};
        App::AppSeams::Current().Popups = nullptr;
        ChargeServer::TearDown();
    }
    // Signed in with one activity record per table row, as a new character of the executable's
    // local server starts; `edit` changes the record further.
    template <class Edit>
    void SignInWithActivities(const std::string& uid, Edit edit) {
        // The generated records go in before `edit` runs, so an edit can search for one by id and
        // change it, as the template test does with 102.
        SignIn(uid, [&](Data::CharacterDataProto& r) {
            devserver::AddActivityRecords(server, r);
            edit(r);
        });
        // The client takes its opening time from the clock the server side uses, so that both
        // count activity days from the same moment.
        Flint::ClientTime::ServerOpenTime = devserver::ActivityClock::ServerOpenTime();
    }
    // The menu arrives through a callback, and the ten frames give the callback and the menu's
    // first updates time to run. The result is null when no menu was delivered, so callers assert
    // on it before use.
    template <class Menu>
    Menu* Open(const char* name) {
        Menu* opened = nullptr;
        UI::UIManager::BaseInstance()->popMenu<Menu>(
            name, [&](Menu* m) { opened = m; }, true);
        Step(10);
        return opened;
    }
    static void Step(int frames = 1) { platform::ui::UiDriver::Step(frames); }
    // The assertion on a null object leaves only this helper, not the calling test: the failure is
    // recorded and the test goes on. The two frames after the tap let the press and its handler
    // take effect.
    static void Click(const GameObject* go) {
        ASSERT_NE(go, nullptr);
        // A tap where the object is drawn: the rows share one name, so no path names one.
        platform::ui::UiDriver::TapScreen(platform::ui::UiDriver::ScreenPointOf(go));
        Step(2);
    }
    // A null object counts as not shown. The check covers the parents too, so an object that is
    // switched on under a hidden page is not shown.
    static bool Shown(const GameObject* go) { return go && go->ActiveInHierarchy(); }
    // Gives null when the grid has no child of that name, which the first test uses to prove that
    // 103_0 is absent. A tab that exists but is hidden is still returned, so visibility needs its
    // own check.
    static GameObject* Tab(NewActivityMenuLogic* hub, const char* name) {
        return hub->GetGameObject()->Find(std::string("scroll view/Grid/") + name);
    }
    // Reads the dot's own switch, whether or not its tab is on screen. The tab must exist and
    // contain redPoint/sprite, since neither lookup is checked for null.
    static bool Dot(GameObject* tab) { return tab->Find("redPoint/sprite")->ActiveSelf(); }
    // Looks only in the first inner activity of the record with this id and gives null when there
    // is no such record. The index is not checked, so it must name a step the record has. The
    // shared pointer lets a test hold the step while it waits for a claim to change it.
    std::shared_ptr<Data::ActivityData::OneActivity::RewardInfo> StepOf(std::uint32_t id,
                                                                        int index) {
        auto record = Data::FindFirst(Data::UserData::Instance().ActivityDatas(),
                                      [id](const Data::ActivityData& a) { return a.ID() == id; });
        return record ? (*record->Activities()[0]->Rewards())[index] : nullptr;
    }

    UI::MainMenuUIGroupManager* main = nullptr;
};

TEST_F(ActivityClaims, AReachedStepLightsItsTabAndItsClaimClearsItAndIsStored) {
    SignInWithActivities("activity-hub-claim", [](Data::CharacterDataProto&) {});
    NewActivityMenuLogic* hub = Open<NewActivityMenuLogic>("NewActivityMenu");
    ASSERT_NE(hub, nullptr);
    GameObject* missions = Tab(hub, "102_0");
    ASSERT_TRUE(missions && missions->ActiveSelf());
    EXPECT_EQ(Tab(hub, "103_0"), nullptr);  // the second hub's
    EXPECT_FALSE(Dot(missions));

    // Step 0 (1 login) reached on the server: its push lights the dot.
    const auto progress =
        Post<Message::CommonMsg>("/UlmarchGame/Dev/ActivityProgress",
                                 {{"id", "102"}, {"index", "0"}, {"step", "0"}, {"val", "1"}});
    ASSERT_TRUE(progress.success());
    // The successful reply covers only the progress request. The dot changes once the push has
    // been handled as well, hence a second wait instead of an immediate check.
    ASSERT_TRUE(StepUntil([&] { return Dot(missions); }));

    // The page is looked up only after its tab has been switched on and has had three frames to
    // build it.
    missions->GetComponent<UI::UITab>()->SetActive(true);
    Step(3);
    auto* page = hub->GetGameObject()->GetComponentInChildren<ActivityTemplate2>();
    ASSERT_NE(page, nullptr);
    // This is a copy of the list, so rows[0] still names the claimed row after the claim, even if
    // the page sorts its rows again. It hides the fixture's table loader of the same name within
    // this test.
    const auto rows = page->Rows();
    ASSERT_EQ(rows.size(), 3u);
    // Gold is compared as a difference, so the check does not depend on what a new character
    // starts with.
    const std::int64_t goldBefore = Data::UserData::Instance().GetItemCount(100001);
    Click(rows[0]->Find("btn"));  // the reached step sorts first
    auto step = StepOf(102, 0);
    ASSERT_TRUE(StepUntil([&] { return step->RewardGot()->Value(); }));
    EXPECT_FALSE(Dot(missions));
    EXPECT_TRUE(Shown(rows[0]->Find("finish")));
    EXPECT_FALSE(Shown(rows[0]->Find("btn")));
    EXPECT_EQ(Data::UserData::Instance().GetItemCount(100001), goldBefore + 500);
    // The stored character is kept in a local, so the list walked by the loop belongs to a message
    // that outlives the loop.
    const auto stored = Stored();
    for (const auto& record : stored.activitydatas()) {
        if (record.id() == 102) {
            EXPECT_TRUE(record.activities(0).rewards(0).rewardgot());
        }
    }
    // The gain is shown as the difference over the count held.
    ASSERT_FALSE(shown->rewards.empty());
    // The newest display must hold exactly one pair, item 100001 with 500. A display that used the
    // new total would show goldBefore + 500 instead.
    EXPECT_EQ(shown->rewards.back(),
              (std::vector<std::pair<std::uint32_t, std::int64_t>>{{100001, 500}}));

    // Creating a directory that already exists is not an error, so repeated runs work. If no
    // picture was written, file_size throws, and that fails the test as an empty file does.
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/activity-hub-claimed.png";
    platform::ui::UiSnapshot::WritePng(path, platform::ui::UiSnapshot::Render());
    EXPECT_GT(std::filesystem::file_size(path), 0u);

    // The newcomer gift bought through its order: its tab is gone at the next opening.
    EXPECT_TRUE(Tab(hub, "activity21")->ActiveSelf());
    Charge::ApplyAnOrder(*rest, 21);
    ASSERT_TRUE(PaidAndNoticed(1));
    // The payment notice and the gift record are waited for separately. The hub is reopened only
    // once gift 21 has a purchase time, since that is the state the new opening has to reflect.
    ASSERT_TRUE(StepUntil([] {
        auto gift = Data::FindFirst(Data::UserData::Instance().Gifts(),
                                    [](const Data::GiftData& g) { return g.ID() == 21; });
        return gift && gift->BoughtTime()->Value() != 0;
    }));
    hub->unpopMe();
    Step(2);
    hub = Open<NewActivityMenuLogic>("NewActivityMenu");
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(Tab(hub, "activity21")->ActiveSelf());
    // The neighbouring gift was not bought and must keep its tab, so hiding every gift tab would
    // not pass.
    EXPECT_TRUE(Tab(hub, "activity22")->ActiveSelf());
}

TEST_F(ActivityClaims, TemplateClaimsFlagTheEventRecordFirstAndRefusalsChangeNothing) {
    SignInWithActivities("activity-template-claims", [](Data::CharacterDataProto& r) {
        // Step 1 of 102 reached on the server; a charge record that shares the event's id.
        for (auto& record : *r.mutable_activitydatas()) {
            // Value 5 makes step 1 claimable while step 2 stays short of its target, so one record
            // serves both the accepted and the refused claim.
            if (record.id() == 102)
                record.mutable_activities(0)->mutable_rewards(1)->set_val(5);
        }
        // The twin gets two steps so that index 1 exists in it too. A claim that flagged the wrong
        // record would then leave a visible mark, and the later read of step 1 stays within the
        // list.
        auto* twin = r.add_activitychargedatas();
        twin->set_id(102);
        twin->add_activities()->add_rewards();
        twin->mutable_activities(0)->add_rewards();
    });
    Data::UserData& user = Data::UserData::Instance();
    auto twin = Data::FindFirst(user.ActivityChargeDatas(),
                                [](const Data::ActivityData& a) { return a.ID() == 102; });
    ASSERT_TRUE(twin);
    // Counting the answers ties each wait to its own claim. lastSuccess starts as true, so the
    // first refusal has to set it to false through the callback.
    int answers = 0;
    bool lastSuccess = true;
    // The callback writes to locals of the test by reference, so each claim is followed by a wait
    // for its answer before the test moves on.
    auto claim = [&](std::uint32_t id, int inner, int index) {
        Activities::GetReward_ActivityTemplate(*rest, id, inner, index,
                                               [&](const Message::SuperMarketGiftMsg& reply) {
                                                   ++answers;
                                                   lastSuccess = reply.success();
                                               });
    };

    // Step 2 (10 floors) is not reached: the server's text, nothing changes, the callback runs.
    const std::int64_t diamonds = user.GetItemCount(100003);
    claim(102, 0, 2);
    ASSERT_TRUE(StepUntil([&] { return answers == 1; }));
    EXPECT_FALSE(lastSuccess);
    EXPECT_EQ(shown->bars.back(), "条件未达成");
    EXPECT_FALSE(StepOf(102, 2)->RewardGot()->Value());
    EXPECT_EQ(user.GetItemCount(100003), diamonds);

    // Step 1: only the event record's step is flagged, and the diamonds are the reply's total.
    claim(102, 0, 1);
    ASSERT_TRUE(StepUntil([&] { return answers == 2; }));
    EXPECT_TRUE(lastSuccess);
    EXPECT_TRUE(StepOf(102, 1)->RewardGot()->Value());
    // The same index in the charge record that shares id 102 must stay unclaimed: the event record
    // is the one the reply applies to.
    EXPECT_FALSE((*twin->Activities()[0]->Rewards())[1]->RewardGot()->Value());
    EXPECT_EQ(user.GetItemCount(100003), diamonds + 30);
    // The gain of 30 is also compared with the stored balance, so client and server must agree on
    // the total and not only on the difference.
    EXPECT_EQ(user.GetItemCount(100003), Stored().diamond());

    // Claimed once: a second claim is refused.
    claim(102, 0, 1);
    ASSERT_TRUE(StepUntil([&] { return answers == 3; }));
    EXPECT_FALSE(lastSuccess);
    EXPECT_EQ(shown->bars.back(), "奖励不可领取");
    EXPECT_EQ(user.GetItemCount(100003), diamonds + 30);
}

TEST_F(ActivityClaims, FirstChargeLeadsToTheShopUntilAPurchaseThenClaimsOnce) {
    // The server's character already has a recharge of 6, so the later claim can be accepted. Only
    // the client's copy is set back to 0 below, to open the pop-up in its unpaid state.
    SignInWithActivities("first-charge",
                         [](Data::CharacterDataProto& r) { r.set_totalrecharge(6); });
    Data::UserData& user = Data::UserData::Instance();
    // Not yet bought as the pop-up opens; the purchase lands while it is open.
    user.TotalRecharge()->SetValue(0);
    auto* menu = Open<ActivityFirstChargeLogic>("FirstCharge");
    ASSERT_NE(menu, nullptr);
    GameObject* root = menu->GetGameObject();
    EXPECT_TRUE(Shown(root->Find("btnGoto")));
    EXPECT_FALSE(Shown(root->Find("btnGet")));
    // The reward rows of the table: the supporter's card and the two item cells.
    EXPECT_TRUE(Shown(root->Find("rewards/1")));
    EXPECT_TRUE(Shown(root->Find("rewards/2")));
    EXPECT_FALSE(Shown(root->Find("rewards/3")));
    EXPECT_EQ(root->Find("rewards/1/count")->GetComponent<platform::ui::UiLabel>()->Text(), "x200");
    user.TotalRecharge()->SetValue(6);
    // No frame is stepped between the new value and these checks, so the pop-up has to swap its
    // buttons in response to the value itself.
    EXPECT_FALSE(Shown(root->Find("btnGoto")));
    ASSERT_TRUE(Shown(root->Find("btnGet")));

    const std::int64_t diamonds = user.GetItemCount(100003);
    Click(root->Find("btnGet"));
    ASSERT_TRUE(StepUntil([&] { return user.FirstChargeRewardGet()->Value(); }));
    EXPECT_EQ(shown->bars.back(), TextOf(10257));
    // The 200 diamonds match the x200 label read from the first reward cell. Supporter 1003 is
    // checked on its own, as it is not an item count.
    EXPECT_EQ(user.GetItemCount(100003), diamonds + 200);
    EXPECT_TRUE(user.GetSupporter(1003));
    EXPECT_TRUE(Stored().firstchargerewardget());
    GameObject* get = root->Find("btnGet");
    // After the claim the button stays visible but is disabled, and its caption changes to text
    // 10300. The sign-in and seven-day pages use the same caption for a claimed day.
    EXPECT_FALSE(get->GetComponent<platform::ui::UiButton>()->IsEnabled());
    EXPECT_EQ(get->Find("txt")->GetComponent<platform::ui::UiLabel>()->Text(), TextOf(10300));

    // Opened again after the claim: grey and claimed at once.
    menu->unpopMe();
    Step(2);
    menu = Open<ActivityFirstChargeLogic>("FirstCharge");
    ASSERT_NE(menu, nullptr);
    // The button is looked up again from the new menu, because the pointer held so far belongs to
    // the one that was closed.
    get = menu->GetGameObject()->Find("btnGet");
    EXPECT_TRUE(Shown(get));
    EXPECT_FALSE(get->GetComponent<platform::ui::UiButton>()->IsEnabled());
    EXPECT_EQ(get->Find("txt")->GetComponent<platform::ui::UiLabel>()->Text(), TextOf(10300));
}

TEST_F(ActivityClaims, ARefusedFirstChargeClaimShowsTheServersTextOnceAndClaimsNothing) {
    SignInWithActivities("first-charge-refused", [](Data::CharacterDataProto&) {});
    Data::UserData& user = Data::UserData::Instance();
    user.TotalRecharge()->SetValue(6);  // the client counts a purchase the server has not
    auto* menu = Open<ActivityFirstChargeLogic>("FirstCharge");
    ASSERT_NE(menu, nullptr);
    // Bars are only appended during a test, so this size marks where the new ones begin: with 2
    // bars before, the first new one is at index 2.
    const std::size_t before = shown->bars.size();
    Click(menu->GetGameObject()->Find("btnGet"));
    ASSERT_TRUE(StepUntil([&] { return shown->bars.size() > before; }));
    // The wait ends at the first new bar. Five further frames give a second one time to appear,
    // and the whole tail is then compared, so a duplicate message fails.
    Step(5);
    EXPECT_EQ(std::vector<std::string>(shown->bars.begin() + before, shown->bars.end()),
              std::vector<std::string>{"尚未充值"});
    EXPECT_FALSE(user.FirstChargeRewardGet()->Value());
    EXPECT_FALSE(Stored().firstchargerewardget());
}

// Per slot: 'L' lit and marked, 'l' lit only, 'd' done (marked, not lit), '.' neither.
std::string SignInSlots(GameObject* page) {
    std::string out;
    GameObject* items = page->Find("items");
    // The children are read in order, so character i stands for slot i. For example, ddL.... means
    // two finished days, today's claimed slot in third place and four days to come.
    for (int i = 0; i < items->GetTransform()->ChildCount(); ++i) {
        GameObject* slot = items->GetTransform()->GetChild(i)->GetGameObject();
        const bool lit = slot->Find("Light")->ActiveSelf();
        // A slot counts as marked only when both the mask and the finish sign are on. A slot with
        // just one of them reads as unmarked and shows up as a mismatch.
        const bool marked = slot->Find("Mask")->ActiveSelf() && slot->Find("Finish")->ActiveSelf();
        out += lit ? (marked ? 'L' : 'l') : (marked ? 'd' : '.');
    }
    return out;
}

// Enabled is separate from visible: a greyed button is still on screen but reports false here.
bool Usable(GameObject* btn) {
    return btn->GetComponent<platform::ui::UiButton>()->IsEnabled();
}

std::string Caption(GameObject* btn) {
    return btn->Find("txt")->GetComponent<platform::ui::UiLabel>()->Text();
}

// The low seven bits stand for signed days and 128 says that today is signed. With 0b111 and today
// unsigned, the next slot is 3. With 128 added, today is the last signed one, slot 2, so the 128
// bit must not be counted as a day. With 127, the next slot would be 7 and is held at 6.
TEST(SignInTodayIndex, FollowsTheSignedDaysAndStopsAtTheLastSlot) {
    const struct {
        std::int32_t bits;
        bool today;
        std::int32_t slot;
    } cases[] = {{0, false, 0},  {0b111, false, 3}, {128 + 0b111, true, 2},
                 {255, true, 6}, {127, false, 6},   {129, true, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ActivitySignInLogic::GetTodayIndex(c.bits, c.today, 7), c.slot) << c.bits;
    // The last argument is the number of slots. Four signed days with a single slot still give 0,
    // so the limit follows the argument and is not fixed at seven.
    EXPECT_EQ(ActivitySignInLogic::GetTodayIndex(0b1111, false, 1), 0);
}

TEST_F(ActivityClaims, TheSignInPageDrawsEachServerStateAndClaimsToday) {
    SignInWithActivities("daily-sign", [](Data::CharacterDataProto&) {});
    Data::UserData& user = Data::UserData::Instance();
    // The page is created straight from its prefab, without the hub, so the test can drive it
    // through the user value alone.
    GameObject* page = platform::Resources::Load<platform::Prefab>("UI/ActivitySignIn")
                           ->Instantiate(main->GetGameObject());
    Step(2);
    GameObject* btn = page->Find("btnGet");
    const struct {
        std::int32_t bits;
        const char* slots;
        bool usable;
    } cases[] = {{0, "l......", true},
                 {0b111, "dddl...", true},
                 {128 + 0b111, "ddL....", false},
                 {255, "ddddddL", false},
                 {127, "ddddddl", true}};
    // The same page goes through all the states, and no frame is stepped after a value is set. It
    // must therefore redraw itself on each change, including back from seven signed days to fewer.
    for (const auto& c : cases) {
        user.DailySignRewardGet()->SetValue(c.bits);
        EXPECT_EQ(SignInSlots(page), c.slots) << c.bits;
        EXPECT_EQ(Usable(btn), c.usable) << c.bits;
        EXPECT_EQ(Caption(btn), TextOf(c.usable ? 10294 : 10300)) << c.bits;
    }
    // The first slot's cell shows the day's first reward.
    EXPECT_EQ(page->Find("items/0/Count")->GetComponent<platform::ui::UiLabel>()->Text().empty(),
              false);

    // Today's claim from a new character: the state the server keeps, slot 0 lit and marked.
    user.DailySignRewardGet()->SetValue(0);
    Click(btn);
    // 129 is 128 for today plus 1 for the first day. The values set in the loop above changed only
    // the client, so the server still treats this as the character's first claim.
    ASSERT_TRUE(StepUntil([&] { return user.DailySignRewardGet()->Value() == 129; }));
    EXPECT_EQ(Stored().dailysignrewardget(), 129);
    EXPECT_EQ(SignInSlots(page), "L......");
    EXPECT_FALSE(Usable(btn));

    // A refused claim (today already signed on the server) shows the failure and frees the button.
    user.DailySignRewardGet()->SetValue(1);
    // The client now believes in one earlier day and none today, so its button is usable and sends
    // the request. The server holds 129 and refuses. With 129 on the client too, the button would
    // be disabled and the refusal could not be reached by a tap.
    Click(btn);
    ASSERT_TRUE(
        StepUntil([&] { return !shown->bars.empty() && shown->bars.back() == TextOf(10234); }));
    EXPECT_TRUE(Usable(btn));
}

// Per day: 'F' finished, 'C' today's claimable day, '.' neither.
std::string SevenDaySlots(GameObject* page) {
    std::string out;
    // The reward objects are named from 1, so character d - 1 of the result is day d.
    for (int d = 1; d <= ActivitySevenDays::kDays; ++d) {
        GameObject* slot = page->Find("rewards/" + std::to_string(d));
        // The finish sign is read first, so a finished day gives F whatever its highlight shows. C
        // needs both the di2 object and the effect.
        if (slot->Find("Finish")->ActiveSelf())
            out += 'F';
        else
            out +=
                slot->Find("di2")->ActiveSelf() && slot->Find("effect")->ActiveSelf() ? 'C' : '.';
    }
    return out;
}

TEST_F(ActivityClaims, TheSevenDayPageShowsTheCountedDaysAndItsPreview) {
    SignInWithActivities("seven-days-states", [](Data::CharacterDataProto&) {});
    Data::UserData& user = Data::UserData::Instance();
    // Claiming today adds 16 to the count of claimed days. Value 17 is one day claimed today, so
    // today is index 0; value 1 is one earlier day, so today is index 1. Value 7 gives index 7,
    // which is past the last slot, and no day is marked C.
    const struct {
        std::int32_t value;
        std::int32_t todayIndex;
        const char* slots;
        bool supporter;
        bool usable;
    } cases[] = {{0, 0, "C......", true, true},    {17, 0, "F......", true, false},
                 {1, 1, "FC.....", true, true},    {2, 2, "FFC....", false, true},
                 {18, 1, "FF.....", false, false}, {7, 7, "FFFFFFF", false, true}};
    auto prefab = platform::Resources::Load<platform::Prefab>("UI/ActivitySevenDays");
    for (const auto& c : cases) {
        // The value is set before the page exists and a new page is made for each case, so this
        // covers the first drawing. Redrawing on a change is not what is tested here.
        user.SevenDaysRewardGet()->SetValue(c.value);
        GameObject* page = prefab->Instantiate(main->GetGameObject());
        Step(2);
        auto* logic = page->GetComponent<ActivitySevenDays>();
        EXPECT_EQ(logic->_todayIndex, c.todayIndex) << c.value;
        EXPECT_EQ(SevenDaySlots(page), c.slots) << c.value;
        // The preview follows the number of claimed days, not today's index: the supporter for 0
        // and 1, the artifact from 2 on. Values 1 and 18 both have index 1 but show different
        // previews.
        EXPECT_EQ(page->Find("supOrAtf/supporter")->ActiveSelf(), c.supporter) << c.value;
        EXPECT_EQ(page->Find("supOrAtf/artifact")->ActiveSelf(), !c.supporter) << c.value;
        EXPECT_EQ(Usable(page->Find("btnGet")), c.usable) << c.value;
        EXPECT_EQ(Caption(page->Find("btnGet")), TextOf(c.usable ? 10294 : 10300)) << c.value;
        EXPECT_EQ(page->Find("rewards/3/day")->GetComponent<platform::ui::UiLabel>()->Text(),
                  UI::TranslationManager::Format(TextOf(10322), 3));
        // The page is destroyed at once, so no page of an earlier case is left under the root when
        // the next value is set.
        GameObject::DestroyImmediate(page);
    }
}

TEST_F(ActivityClaims, TheSevenDayTabClaimsTodayAndASecondTapIsRefused) {
    SignInWithActivities("seven-days-claim", [](Data::CharacterDataProto&) {});
    Data::UserData& user = Data::UserData::Instance();
    NewActivityMenuLogic* hub = Open<NewActivityMenuLogic>("NewActivityMenu");
    ASSERT_NE(hub, nullptr);
    GameObject* tab = Tab(hub, "main_activity1");
    ASSERT_TRUE(tab && tab->ActiveSelf());
    tab->GetComponent<UI::UITab>()->SetActive(true);
    Step(3);
    auto* logic = hub->GetGameObject()->GetComponentInChildren<ActivitySevenDays>();
    ASSERT_NE(logic, nullptr);
    GameObject* page = logic->GetGameObject();
    GameObject* btn = page->Find("btnGet");
    ASSERT_TRUE(Shown(btn));
    EXPECT_EQ(SevenDaySlots(page), "C......");
    const std::int64_t gold = user.GetItemCount(100001);
    // The button stays usable while the claim runs: a second tap sends a second request, which
    // the server refuses.
    const std::size_t bars = shown->bars.size();
    // Both calls are made without a frame between them, so the second request goes out before the
    // first reply can disable the button.
    logic->OnBtnClick(btn);
    logic->OnBtnClick(btn);
    // Both replies: the refusal's two bars may come before the accepted claim is applied.
    ASSERT_TRUE(StepUntil([&] {
        return shown->bars.size() >= bars + 2 && user.SevenDaysRewardGet()->Value() == 17;
    }));
    // The first new bar is the server's own text for the refusal. The last bar, checked further
    // down, is the client's text 10324.
    EXPECT_EQ(shown->bars[bars], "今日已领取");
    EXPECT_EQ(user.SevenDaysRewardGet()->Value(), 17);
    EXPECT_EQ(Stored().sevendaysrewardget(), 17);
    // Two requests were sent, but the gold rises by a single reward of 1000.
    EXPECT_EQ(user.GetItemCount(100001), gold + 1000);
    EXPECT_EQ(SevenDaySlots(page), "F......");
    EXPECT_FALSE(Usable(btn));
    EXPECT_EQ(Caption(btn), TextOf(10300));
    EXPECT_EQ(shown->bars.back(), TextOf(10324));
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/activity-seven-days.png";
    platform::ui::UiSnapshot::WritePng(path, platform::ui::UiSnapshot::Render());
}

TEST_F(ActivityClaims, TheCarnivalsZeroTargetTaskIsClaimedOnceAndItsRedPointClears) {
    SignInWithActivities("carnival-claim", [](Data::CharacterDataProto&) {});
    Data::UserData& user = Data::UserData::Instance();
    // The carnival state is worked out explicitly here, before the red point is read, so that the
    // dot reflects the newly signed-in character.
    user.RecalculateSevenDaysCarnival();
    const auto& dot = user.RedPointSubjects().at(Data::RedPointCondition::Activity_SevenCarnival);
    EXPECT_TRUE(dot->Value());
    const std::int64_t diamonds = user.GetItemCount(100003);
    int answers = 0;
    bool ok = false;
    // Days count from 1 and indices from 0. The items in the reply are ignored, as the test reads
    // the balance from the user data.
    auto claim = [&](std::int32_t day, std::int32_t index) {
        Activities::GetReward_SevenDayCarnival(
            *rest, day, index,
            [&](const Message::BlessMsg& reply, const std::vector<Data::ItemProto>&) {
                ++answers;
                ok = reply.success();
            });
    };
    claim(1, 0);
    ASSERT_TRUE(StepUntil([&] { return answers == 1; }));
    EXPECT_TRUE(ok);
    // Day 1 is element 0 of the list on both client and server, and its value 1 records the claim
    // of index 0.
    EXPECT_EQ(user.SevenDaysCarnivalRewardGet()[0], 1);
    EXPECT_EQ(Stored().sevendayscarnivalrewardget(0), 1);
    EXPECT_EQ(user.GetItemCount(100003), diamonds + 20);
    EXPECT_FALSE(dot->Value());
    // Claimed once; a day not open yet is refused.
    claim(1, 0);
    claim(2, 0);
    ASSERT_TRUE(StepUntil([&] { return answers == 3; }));
    // `ok` holds only the latest answer. The unchanged diamonds on the next check cover both
    // refused claims, whichever reply came last.
    EXPECT_FALSE(ok);
    EXPECT_EQ(user.GetItemCount(100003), diamonds + 20);
}

TEST_F(ActivityClaims, TheCarnivalMenuOpensDayOneAndSevenAndClaimsARowInPlace) {
    SignInWithActivities("carnival-menu", [](Data::CharacterDataProto&) {});
    Data::UserData& user = Data::UserData::Instance();
    user.RecalculateSevenDaysCarnival();
    auto* menu = Open<ActivitySevenDaysCarnivalLogic>(ActivitySevenDaysCarnivalLogic::MenuName);
    ASSERT_NE(menu, nullptr);
    GameObject* root = menu->GetGameObject();
    // One letter per day tab in order, so oLLLLLo reads as days 1 and 7 open with the five between
    // them locked.
    std::string locks;
    for (int i = 0; i < 7; ++i)
        locks += root->Find("tabs/" + std::to_string(i) + "/lock")->ActiveSelf() ? 'L' : 'o';
    EXPECT_EQ(locks, "oLLLLLo");
    EXPECT_TRUE(root->Find("tabs/0/redPoint")->ActiveSelf());
    // Day 1's zero-target task: claimable, first.
    auto rows = menu->Rows();
    ASSERT_EQ(rows.size(), 1u);
    // The row's name changes with its state: 1000 while claimable, 5001 once claimed, and 3000 for
    // the day 7 row in progress. By that number, claimable rows come before those in progress, and
    // claimed ones come last.
    EXPECT_EQ(rows[0]->Name(), "1000");
    GameObject* btn = rows[0]->Find("btnGo");
    EXPECT_TRUE(btn->Find("redPoint")->ActiveSelf());
    EXPECT_EQ(Caption(btn), TextOf(10294));
    menu->OnBtnGetClicked(btn);
    ASSERT_TRUE(StepUntil([&] { return user.SevenDaysCarnivalRewardGet()[0] == 1; }));
    Step(2);
    // The row and button fetched before the claim are read again here, which shows that the claim
    // updated the row in place instead of building a new one.
    EXPECT_EQ(rows[0]->Name(), "5001");
    EXPECT_FALSE(Usable(btn));
    EXPECT_EQ(Caption(btn), TextOf(10300));
    EXPECT_TRUE(rows[0]->Find("mask")->ActiveSelf());
    EXPECT_FALSE(root->Find("tabs/0/redPoint")->ActiveSelf());
    EXPECT_FALSE(
        user.RedPointSubjects().at(Data::RedPointCondition::Activity_SevenCarnival)->Value());

    // Day 7 counts claims of every day: 1 of 70 in progress.
    root->Find("tabs/6")->GetComponent<UI::UITab>()->SetActive(true);
    Step(2);
    // The list is fetched again because it now belongs to another day. The 1 in 1/70 is the claim
    // made above on day 1.
    rows = menu->Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Name(), "3000");
    EXPECT_FALSE(rows[0]->Find("btnGo")->ActiveSelf());
    EXPECT_EQ(rows[0]->Find("progress/txt")->GetComponent<platform::ui::UiLabel>()->Text(), "1/70");

    // The sum is 26 hours, 3 minutes and 4 seconds, or 93784 seconds. The 24 full hours become one
    // day and leave 02:03:04.
    EXPECT_EQ(ActivitySevenDaysCarnivalLogic::RemainingText(((24 + 2) * 60 + 3) * 60 + 4),
              "01天 02:03:04");

    // The week over: the next tick closes the menu.
    platform::WeakRef<ActivitySevenDaysCarnivalLogic> open = menu;
    // Moving the registration seven days back uses up the carnival's week, and moving the clock on
    // by two seconds puts the present past its end and lets a tick fall due.
    user.SetRegisterTime(Flint::ClientTime::Now() - platform::TimeSpan::FromDays(7));
    Flint::ClientTime::setTime(Flint::ClientTime::Now() + platform::TimeSpan::FromSeconds(2));
    // Closing may destroy the menu or only deactivate it. The weak reference lets the test accept
    // either without touching a destroyed object.
    EXPECT_TRUE(StepUntil([&] { return !open || !open->GetGameObject()->ActiveInHierarchy(); }));
}

}  // namespace
}  // namespace Orvex::Activities::test
