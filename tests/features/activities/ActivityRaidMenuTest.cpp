// The activity raid menu against the local server: the stage list by the cleared count, the
// remembered stage per player, locked stages, the days left, the bonus steps, and the daily tickets,
// a stage start and its won battle as the server stores them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/DrawMsg.pb.h"
#include "SteppedClockServer.h"
#include "data/activities/MainActivityTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/activities/ActivityMenu2Logic.h"
#include "features/activities/ActivityRequests.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "state/records/ActivityData2.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Activities::test {
namespace {

using platform::GameObject;

// A row of three stages named `prefix` 1 to 3, the last opening on `thirdOpens`; the window ends
// at `end`.
std::string RaidRow(const std::string& end, const std::string& thirdOpens,
                    const std::string& prefix = "s") {
    // Each stage carries two names and two rewards, for the first clear and for a free repeat. The
    // different amounts, 1000 and 500, and the _free ending let a test tell which of the two was
    // used.
    auto stage = [&prefix](int n, const std::string& opens) {
        const std::string name = prefix + std::to_string(n);
        return R"({"Map":5,"StoryName":")" + name + R"(","FreeName":")" + name +
               R"(_free","UnlockId":0,"Param":3,"StartTime":")" + opens +
               R"(","Rank":7,"StoryReward":[{"ItemType":3,"ItemId":100001,"Num":"1000"}],
               "FreeReward":[{"ItemType":3,"ItemId":100001,"Num":"500"}]})";
    };
    // Stages 1 and 2 have been open since 2020, so the third alone can be locked. The three
    // RaidReward numbers are the free wins needed for the bonus steps, and Ticket is the size of
    // the daily ticket grant.
    return R"({"StartTime":"2020-01-01 00:00:00","EndTime":")" + end +
           R"(","Ticket":5,"RaidReward":[1,3,5],"RewardSupport":1003,"Raid":[)" +
           stage(1, "2020-01-01 00:00:00") + "," + stage(2, "2020-01-01 00:00:00") + "," +
           stage(3, thirdOpens) + "]}";
}

std::string RaidRows(const std::string& end, const std::string& thirdOpens) {
    return R"({"Contents":{"1":)" + RaidRow(end, thirdOpens) + "}}";
}

class ActivityRaidMenuTest : public SteppedClockServer {
protected:
    void SetUp() override {
        SteppedClockServer::SetUp();
        rows.LoadSample<Config::UnlockConditionsTable>();
    }
    ActivityMenu2Logic* OpenRaid() {
        return Open<ActivityMenu2Logic>(ActivityMenu2Logic::MenuName);
    }
    // Returns the cells as the grid lays them out. A name is 1000 plus the index for the frontier
    // stage and 3000 plus the index for a cleared one, which puts the frontier first.
    static std::vector<std::string> StageNames(ActivityMenu2Logic* menu) {
        std::vector<std::string> names;
        for (platform::Transform* t : menu->_stageGrid->GetChildList())
            names.push_back(t->GetGameObject()->Name());
        return names;
    }
    // A path that finds nothing gives a marker text, so a comparison fails with a readable
    // message. An object that is found must carry a UiLabel.
    static std::string Text(GameObject* root, const char* path) {
        GameObject* go = root->Find(path);
        return go ? go->GetComponent<platform::ui::UiLabel>()->Text() : "<none>";
    }
    // Rebuilds the preference key the menu uses, a fixed prefix followed by the player's id. It
    // depends on who is signed in, so it must be called after the sign-in it is meant for.
    std::string StageKey() const {
        return std::string(ActivityMenu2Logic::LASTSELECTEDSTAGEINDEXKEY) +
               std::to_string(Data::UserData::Instance().ID()->Value());
    }
    // The raid's counters as the server stores them, before sign-in.
    void SignInWith(const std::string& uid, int cleared, int freeWins, int claimed) {
        // The claimed argument is the stored bonus value, not a count of steps: 1 means that step
        // 0 has been claimed, and claiming step 1 as well turns it into 3.
        SignIn(uid, [&](Data::CharacterDataProto& r) {
            auto& raid = *r.mutable_activitydatas2();
            raid.set_raidsuccess(cleared);
            raid.set_freesuccesscount(freeWins);
            raid.set_bonusrewardget(claimed);
        });
    }
    // Calls the object's click handler directly. The assertion leaves just this helper when the
    // object is null, so the test itself runs on with a recorded failure.
    static void Press(GameObject* go) {
        ASSERT_NE(go, nullptr);
        platform::ui::UiEventListener::Get(go)->onClick.Invoke(go);
    }
    // Accepts null so that a test can close whatever it got from OpenRaid without a check of its
    // own.
    static void CloseAll(ActivityMenu2Logic* menu) {
        if (menu)
            menu->unpopMe(false);
    }
};

TEST_F(ActivityRaidMenuTest, TheListHoldsTheClearedStagesAndTheFrontierAndSelectsTheRemembered) {
    rows.Load<Config::MainActivityTable>(RaidRows("2099-01-01 00:00:00", "2020-01-01 00:00:00"));
    SignInWith("raid-list", 0, 0, 0);
    auto& raid = *Data::UserData::Instance().ActivityDatas2();
    // The names follow from cleared: with 2 cleared the frontier is 1002, followed by 3000 and
    // 3001. With 3 cleared the row has no further stage, so the list has no frontier cell and
    // starts at 3000.
    struct Case {
        int cleared;
        int remembered;
        std::vector<std::string> names;
        std::string selected;
        bool keyKept;
    };
    const Case cases[] = {
        {0, 0, {"1000"}, "1000", true},
        {2, 1, {"1002", "3000", "3001"}, "3001", true},
        {3, 3, {"3000", "3001", "3002"}, "3000", false},  // no cell 3: the first, key dropped
        {1, 9, {"1001", "3000"}, "1001", false},          // stale: the first, key dropped
    };
    for (const Case& c : cases) {
        // Both values are set before opening, because the menu picks its stage as it opens. The
        // count is changed on the client, which spares a new sign-in for each case.
        raid.RaidSuccess()->SetValue(c.cleared);
        ActivityMenu2Logic::SetLastSelectedStageIndex(c.remembered);
        ActivityMenu2Logic* menu = OpenRaid();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(StageNames(menu), c.names) << c.cleared;
        ASSERT_NE(menu->Selected(), nullptr);
        EXPECT_EQ(menu->Selected()->Name(), c.selected) << c.cleared;
        EXPECT_TRUE(menu->Selected()->Find("select")->ActiveSelf());
        EXPECT_EQ(platform::PlayerPrefs::HasKey(StageKey()), c.keyKept) << c.cleared;
        // With the key gone, the remembered index falls back to the cleared count: 3 in the third
        // case and 1 in the fourth, not the 9 that was set.
        if (!c.keyKept) {
            EXPECT_EQ(ActivityMenu2Logic::LastSelectedStageIndex(), c.cleared);
        }
        CloseAll(menu);
        // Lets the closed menu go before the next case opens its own.
        Seconds(0.2f);
    }
}

TEST_F(ActivityRaidMenuTest, WithTwoRowsOpenTheFirstRowAloneGivesTheStages) {
    // Row 1 is over; rows 2 and 3 are open: the page reads row 2 only.
    const std::string open = "2020-01-01 00:00:00";
    rows.Load<Config::MainActivityTable>(R"({"Contents":{"1":)" +
                                         RaidRow("2021-01-01 00:00:00", open, "old") + R"(,"2":)" +
                                         RaidRow("2099-01-01 00:00:00", open) + R"(,"3":)" +
                                         RaidRow("2099-01-01 00:00:00", open, "x") + "}}");
    SignInWith("raid-two-rows", 1, 0, 0);
    ActivityMenu2Logic* menu = OpenRaid();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(StageNames(menu), (std::vector<std::string>{"1001", "3000"}));
    // The cell names would be the same for all three rows, so the stage name is what shows which
    // row was read: the prefix s belongs to row 2, old to row 1 and x to row 3. A cleared stage
    // shows its free name.
    EXPECT_EQ(Text(menu->_stageGrid->GetTransform()->Find("3000")->GetGameObject(), "name"),
              "s1_free");
    CloseAll(menu);
}

TEST_F(ActivityRaidMenuTest, AStageNotYetOpenShowsItsDateAndCannotStart) {
    // The window ends today at 18:00; the third stage opens tomorrow.
    rows.Load<Config::MainActivityTable>(RaidRows("2030-06-01 18:00:00", "2030-06-02 00:00:00"));
    // Two cleared stages make the third, index 2, the frontier, and that is the one whose opening
    // date is still ahead.
    SignInWith("raid-locked", 2, 0, 0);
    ActivityMenu2Logic* menu = OpenRaid();
    ASSERT_NE(menu, nullptr);
    GameObject* frontier = menu->_stageGrid->GetTransform()->Find("1002")->GetGameObject();
    // The date takes the place of the other two hints, so exactly one of the three may show on a
    // locked cell.
    EXPECT_TRUE(frontier->Find("unlockDate")->ActiveSelf());
    EXPECT_FALSE(frontier->Find("supporterLv")->ActiveSelf());
    EXPECT_FALSE(frontier->Find("unlockFloor")->ActiveSelf());
    EXPECT_EQ(Text(frontier, "unlockDate"),
              "2030-06-02 00:00:00" + UI::TranslationManager::GetTransResultById(10313));
    EXPECT_FALSE(menu->StartEnabled());
    // The window ends on the current date, 18 hours after its midnight. That is no whole day, so
    // the text says 0.
    EXPECT_EQ(Text(menu->GetGameObject(), "remainningTime"),
              UI::TranslationManager::FormatById(10312, 0));
    // Taken before the attempt and compared after it: a start costs a ticket, so an unchanged
    // stored count shows that the refusal took nothing. The short wait gives a request, had one
    // been sent, time to reach the server.
    const auto requests = Stored().activitydatas2().ticketcount();
    menu->StartSelected();
    Seconds(0.2f);
    ASSERT_FALSE(shown->bars.empty());
    EXPECT_EQ(shown->bars.back(), UI::TranslationManager::GetTransResultById(10316));
    EXPECT_EQ(Stored().activitydatas2().ticketcount(), requests);
    // A cleared stage starts.
    Click(menu->_stageGrid->GetTransform()->Find("3000")->GetGameObject());
    EXPECT_TRUE(menu->StartEnabled());
    CloseAll(menu);
}

TEST_F(ActivityRaidMenuTest, TheDaysLeftCountFromTodaysMidnight) {
    // The clock is moved before signing in and opening, so that everything below sees 23:00 on
    // June 1.
    clockTicks = platform::DateTime(2030, 6, 1, 23, 0, 0, platform::DateTimeKind::Utc).Ticks();
    rows.Load<Config::MainActivityTable>(RaidRows("2030-06-02 01:00:00", "2020-01-01 00:00:00"));
    SignInWith("raid-days", 0, 0, 0);
    ActivityMenu2Logic* menu = OpenRaid();
    ASSERT_NE(menu, nullptr);
    // The end is two hours away, which alone would be 0 days. Counted from midnight of June 1 it
    // is 25 hours, one whole day, so the text says 1.
    EXPECT_EQ(Text(menu->GetGameObject(), "remainningTime"),
              UI::TranslationManager::FormatById(10312, 1));
    EXPECT_EQ(Text(menu->GetGameObject(), "btnGet/count"), "x5");
    CloseAll(menu);
}

TEST_F(ActivityRaidMenuTest, ABonusStepIsClaimableFromItsThresholdUntilClaimed) {
    rows.Load<Config::MainActivityTable>(RaidRows("2099-01-01 00:00:00", "2020-01-01 00:00:00"));
    // Three free wins: steps 0 (claimed) and 1 reached, step 2 not.
    SignInWith("raid-bonus", 1, 3, 1);
    ActivityMenu2Logic* menu = OpenRaid();
    ASSERT_NE(menu, nullptr);
    // Reads the step's click object afresh on each call, so the same check serves before and after
    // a claim. Steps are taken by child order, which matches the order of the thresholds 1, 3 and
    // 5.
    auto claimable = [&](int i) {
        return menu->_bonusGrid->GetTransform()
            ->GetChild(i)
            ->GetGameObject()
            ->Find("click")
            ->ActiveSelf();
    };
    EXPECT_FALSE(claimable(0));
    EXPECT_TRUE(claimable(1));
    EXPECT_FALSE(claimable(2));
    Press(menu->_bonusGrid->GetTransform()->GetChild(1)->GetGameObject()->Find("click"));
    // The bonus value changes when the server's answer arrives, so the test waits for it before
    // reading the stored record.
    ASSERT_TRUE(StepUntil([] {
        return Data::UserData::Instance().ActivityDatas2()->BonusRewardGet()->Value() == 3;
    }));
    EXPECT_EQ(Stored().activitydatas2().bonusrewardget(), 3);
    Seconds(0.1f);
    EXPECT_FALSE(claimable(1));
    // More wins leave a claimed step hidden.
    Data::UserData::Instance().ActivityDatas2()->FreeSuccessCount()->SetValue(9);
    // Nine wins pass the last threshold of 5, so step 2 opens. No frame is run after the change:
    // the steps follow the counter as soon as it is set.
    EXPECT_FALSE(claimable(0));
    EXPECT_FALSE(claimable(1));
    EXPECT_TRUE(claimable(2));
    CloseAll(menu);
}

TEST_F(ActivityRaidMenuTest, TheDailyTicketsAndAWonStageAreStoredAndTheNewFrontierRemembered) {
    rows.LoadSample<Config::MainActivityTable>();
    SignInWith("raid-run", 0, 0, 0);
    auto& raid = *Data::UserData::Instance().ActivityDatas2();
    ActivityMenu2Logic* menu = OpenRaid();
    ASSERT_NE(menu, nullptr);
    Click(menu->_btnGetDailyTickets);
    ASSERT_TRUE(StepUntil([&] { return raid.IsTicketGet()->Value(); }));
    // The grant comes from the sample table, so the test takes the amount as it is and requires
    // just that it is positive; later checks work from this number.
    const auto tickets = raid.TicketCount()->Value();
    EXPECT_GT(tickets, 0);
    EXPECT_EQ(Stored().activitydatas2().ticketcount(), tickets);
    EXPECT_EQ(Text(menu->GetGameObject(), "ticketsCount"), std::to_string(tickets));
    // The button goes off once the day's tickets are taken, so a second claim cannot be started
    // from the menu.
    EXPECT_FALSE(menu->_btnGetDailyTickets->GetComponent<platform::ui::UiButton>()->IsEnabled());

    ASSERT_EQ(menu->Selected()->Name(), "1000");
    ASSERT_TRUE(menu->StartEnabled());
    Click(menu->_btnStart);
    // The server takes one ticket for the start. Waiting for the lower count makes sure the battle
    // has begun before its reward is asked for below.
    ASSERT_TRUE(StepUntil([&] { return raid.TicketCount()->Value() == tickets - 1; }));
    EXPECT_EQ(Stored().activitydatas2().ticketcount(), tickets - 1);
    EXPECT_EQ(ActivityMenu2Logic::LastSelectedStageIndex(), 0);

    // The won battle's reward request: stage 0 cleared, the frontier remembered as stage 1, and
    // the stage's first-clear reward paid (1000 gold; a free clear pays its 500).
    int answers = 0;
    // Collects what each answer pays. The item pointer may be null, so answers counts every call
    // separately and the waits do not depend on an item having come.
    std::vector<std::pair<std::uint32_t, std::int64_t>> gained;
    const auto answer = [&](const Message::DrawMsg&, const Data::ItemProto* item,
                            const Data::SupporterArtifactProto*, const Data::SupporterProto*,
                            const Data::SuperfluousSupporterProto*) {
        ++answers;
        if (item != nullptr)
            gained.emplace_back(item->id(), item->count());
    };
    const std::int64_t gold = Data::UserData::Instance().Gold()->Value();
    const DataStructs::DetailPlayerBattleInfo record;
    // Stage 0 is the frontier while nothing is cleared, so this win counts as a first clear: the
    // cleared count goes from 0 to 1, and the remembered stage moves on with it to index 1.
    Activities::Activity2_GetChallengeReward(*rest, 0, record, record, answer);
    ASSERT_TRUE(StepUntil([&] { return answers == 1; }));
    EXPECT_EQ(gained, (std::vector<std::pair<std::uint32_t, std::int64_t>>{{100001, 1000}}));
    EXPECT_EQ(Data::UserData::Instance().Gold()->Value(), gold + 1000);
    EXPECT_EQ(raid.RaidSuccess()->Value(), 1);
    EXPECT_EQ(Stored().activitydatas2().raidsuccess(), 1);
    EXPECT_EQ(ActivityMenu2Logic::LastSelectedStageIndex(), 1);
    // The preference holds the index as text, so the new frontier reads back as the string 1.
    EXPECT_EQ(platform::PlayerPrefs::GetString(StageKey()), "1");
    // A free win leaves the count and the remembered stage alone.
    ActivityMenu2Logic::SetLastSelectedStageIndex(0);
    bool started = false;
    // Stage 0 now lies below the cleared count of 1, so this run is a free one. It needs its own
    // start before the reward request; the menu's button did that for the first battle.
    Activities::Activity2_StartChallenge(
        *rest, 0, [&](const Message::CommonMsgWithParam&) { started = true; });
    ASSERT_TRUE(StepUntil([&] { return started; }));
    Activities::Activity2_GetChallengeReward(*rest, 0, record, record, answer);
    // The counter carries on from the first battle, so the second answer brings it to 2.
    ASSERT_TRUE(StepUntil([&] { return answers == 2; }));
    EXPECT_EQ(gained.back(), (std::pair<std::uint32_t, std::int64_t>{100001, 500}));
    // The first clear's 1000 and the free win's 500 add up to 1500 over the gold read before both.
    EXPECT_EQ(Stored().gold(), gold + 1500);
    EXPECT_EQ(raid.FreeSuccessCount()->Value(), 1);
    EXPECT_EQ(ActivityMenu2Logic::LastSelectedStageIndex(), 0);
}

TEST_F(ActivityRaidMenuTest, TheRememberedStageBelongsToThePlayerItWasReadFor) {
    rows.LoadSample<Config::MainActivityTable>();
    SignInWith("raid-first-player", 1, 0, 0);
    // The first player is set to 0 although their frontier is 1. Both players have one stage
    // cleared, so a 0 read for the second could only be the first player's value carried over.
    ActivityMenu2Logic::SetLastSelectedStageIndex(0);
    EXPECT_EQ(ActivityMenu2Logic::LastSelectedStageIndex(), 0);
    // The next player of the run, with nothing stored, starts on their own frontier.
    SignInWith("raid-second-player", 1, 0, 0);
    // Removed after the second sign-in, because the key contains the current player's id. With
    // nothing stored, the index must come from that player's cleared count, which is 1.
    platform::PlayerPrefs::DeleteKey(StageKey());
    EXPECT_EQ(ActivityMenu2Logic::LastSelectedStageIndex(), 1);
}

}  // namespace
}  // namespace Orvex::Activities::test
