// The four building requests against the running local server and the reply rules behind them: each
// changes the stored record and the player's copy; a refusal keeps the state and still runs the
// callback; a reply without a town widget skips that step, logged, and applies the rest; the collect
// pop-up follows the reply's Message; a finish, copied into the held record, clears the upgrade and
// lights the library's new-skill point only for a level with skills.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "Messages/BuildingMsg.pb.h"
#include "state/updates/RedPointCondition.h"
#include "features/progression/hub/BuildingRequests.h"

namespace Orvex::Hub::Test {
namespace {

using Message::BuildingMsg;

// Stands in for the game's reward display and keeps each list it is asked to pop up, in call
// order, so a test can count the pop-ups and read their items. The other two calls are
// neutralised: the floating bar text is dropped and a battle point pop-up is refused.
class RewardRecordingTargets final : public Data::StateTargets {
public:
    void PopFloatingBar(const std::string&) override {}
    bool CanPopBattlePointChange() override { return false; }
    // The second argument is left unnamed and not recorded, so no test here can check it.
    void PopReward(const std::vector<std::pair<std::uint32_t, std::int64_t>>& items,
                   std::int32_t) override {
        rewards.push_back(items);
    }
    std::vector<std::vector<std::pair<std::uint32_t, std::int64_t>>> rewards;
};

class BuildingRequestsTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        // Installed after the base set-up, so the recorder is the target in place when the test
        // body begins. The fixture keeps a shared pointer to the same object, which is how the
        // tests read what was popped.
        Data::StateTargets::Install(rewards);
    }
    // Sends through `send` and steps until its callback ran.
    void Send(const std::function<void(std::function<void()>)>& send) {
        // The flag is set by the callback itself, so passing here proves that the request ran its
        // callback, even when the server refused. A failed ASSERT leaves only this helper; the
        // calling test then goes on with its own checks.
        bool done = false;
        send([&done] { done = true; });
        ASSERT_TRUE(Arrived([&] { return done; }));
    }
    static std::int64_t Count(const CharacterDataProto& r, std::uint32_t id) {
        for (const auto& item : r.items())
            if (item.id() == id)
                return item.count();
        return 0;
    }
    static BuildingMsg Reply(const char* json) {
        return Data::SchemaCodec::ParseJson<BuildingMsg>(json);
    }

    std::shared_ptr<RewardRecordingTargets> rewards = std::make_shared<RewardRecordingTargets>();
};

// One building goes through start, finish and collection in that order, because each step builds
// on the state the one before it left. After each reply both sides are compared: the record the
// server stores and the copy the player holds.
TEST_F(BuildingRequestsTest, UpgradeFinishCollectAndExpansionChangeTheStoredRecord) {
    SignIn([](CharacterDataProto& r) {
        r.set_gold(5000);
        r.set_coin(1000);
        r.set_diamond(10000);
        // The castle's storage has filled for two hours.
        for (auto& b : *r.mutable_buildings())
            if (b.id() == 3)
                b.mutable_lastrewardtime()->set_seconds(b.lastrewardtime().seconds() - 7200);
    });
    // Pins the starting point: buildings 2 to 6 are held at level 1, so a level 2 seen later can
    // only come from the finish.
    for (std::uint32_t id = 2; id <= 6; ++id) {
        ASSERT_NE(Held(id), nullptr) << id;
        EXPECT_EQ(Held(id)->Level()->Value(), 1u);
    }

    Send([&](auto done) { Hub::RequestUpgradeBuilding(*rest, 3, done); });
    // A snapshot by value. It does not follow the server, so it has to be fetched again after
    // every later request.
    CharacterDataProto stored = Stored();
    ASSERT_TRUE(StoredBuilding(stored, 3)->has_startupgradetime());
    // The two sides mark an idle building differently: the held record has a default DateTime,
    // while the stored record has no start time field at all.
    EXPECT_NE(Held(3)->StartUpgradeTime(), platform::DateTime());
    EXPECT_EQ(UserData::Instance().Gold()->Value(), stored.gold());
    EXPECT_LT(stored.gold(), 5000);

    Send([&](auto done) { Hub::FinishUpgrade(*rest, 3, done); });
    stored = Stored();
    EXPECT_EQ(StoredBuilding(stored, 3)->level(), 2u);
    EXPECT_FALSE(StoredBuilding(stored, 3)->has_startupgradetime());
    EXPECT_EQ(Held(3)->Level()->Value(), 2u);
    EXPECT_EQ(Held(3)->StartUpgradeTime(), platform::DateTime());

    // Read after the upgrade has been paid, so the difference measured below is the collected
    // amount alone.
    const std::int64_t gold = Stored().gold();
    Send([&](auto done) { Hub::GetReward(*rest, 3, done); });
    stored = Stored();
    EXPECT_GT(stored.gold(), gold);
    EXPECT_EQ(UserData::Instance().Gold()->Value(), stored.gold());
    // The list has been filling since the test began, so a size of one also shows that neither the
    // upgrade nor the finish popped a reward.
    ASSERT_EQ(rewards->rewards.size(), 1u);
    EXPECT_EQ(rewards->rewards[0][0].second, stored.gold() - gold);

    // This request takes no callback, so the wait is on the held record's expansion count instead
    // of going through Send.
    Hub::ExpandBuilding(*rest, 4);
    ASSERT_TRUE(Arrived([&] { return Held(4)->ExpandTimes()->Value() == 1; }));
    EXPECT_EQ(StoredBuilding(Stored(), 4)->expandtimes(), 1);
    // No town widget holds these buildings yet: each reply logged the skipped step.
    EXPECT_TRUE(Logged("no town widget for building 3"));
}

TEST_F(BuildingRequestsTest, ARefusalKeepsTheStateLogsAndStillRunsTheCallback) {
    // Ten gold does not cover the upgrade, so the server itself refuses; no reply is prepared by
    // hand.
    SignIn([](CharacterDataProto& r) { r.set_gold(10); });
    Send([&](auto done) { Hub::RequestUpgradeBuilding(*rest, 3, done); });
    EXPECT_EQ(Held(3)->StartUpgradeTime(), platform::DateTime());
    EXPECT_EQ(UserData::Instance().Gold()->Value(), 10);
    EXPECT_FALSE(StoredBuilding(Stored(), 3)->has_startupgradetime());
    EXPECT_FALSE(Errors.empty());
}

TEST_F(BuildingRequestsTest, AReplyForABuildingWithoutAWidgetStillSetsTotalsAndItems) {
    SignIn();
    // A handwritten reply gives totals that are known exactly. The 64-bit values, such as Gold and
    // Count, are written as JSON strings, as protobuf's JSON mapping does.
    Answer("/Building/Upgrade",
           Reply(R"({"Success":true,"Gold":"0","Coin":"3","Items":[{"ID":100008,"Count":"9"}],
                     "TargetBuilding":{"ID":4,"Level":1,
                                       "StartUpgradeTime":"2026-01-05T08:00:00Z"}})"));
    Send([&](auto done) { Hub::RequestUpgradeBuilding(*rest, 4, done); });
    EXPECT_EQ(UserData::Instance().Gold()->Value(), 0);  // 0 sets it; only a negative leaves it
    EXPECT_EQ(UserData::Instance().Coin()->Value(), 3);
    EXPECT_EQ(UserData::Instance().GetItemCount(100008), 9);
    // The missing widget skips only the widget's step: the held record still takes over the start
    // time from the reply.
    EXPECT_NE(Held(4)->StartUpgradeTime(), platform::DateTime());
    EXPECT_TRUE(Logged("no town widget for building 4, skipped"));
}

// The message says 7 while the item total says 31, so the two sources can't be confused: the
// pop-up must show 7 and the item count must become 31. With "7x" nothing pops, since a number
// followed by other text is not accepted as an amount.
TEST_F(BuildingRequestsTest, TheCollectPopUpShowsTheMessageAmountOnlyWhenItIsANumber) {
    struct Case {
        const char* message;
        std::size_t popups;
    };
    for (const Case& c : {Case{"7", 1}, Case{"7x", 0}}) {
        SCOPED_TRACE(c.message);
        // Both cases share one fixture, so the list is emptied to make the count below belong to
        // this case alone.
        rewards->rewards.clear();
        // Signs in on the first pass only; the second case reuses the session.
        if (!started)
            SignIn();
        Answer("/Building/GetReward",
               Reply((std::string(R"({"Success":true,"Message":")") + c.message +
                      R"(","Items":[{"ID":100002,"Count":"31"}],
                         "TargetBuilding":{"ID":4,"Level":1,
                                           "LastRewardTime":"2026-01-05T09:00:00Z"}})")
                         .c_str()));
        Send([&](auto done) { Hub::GetReward(*rest, 4, done); });
        ASSERT_EQ(rewards->rewards.size(), c.popups);
        if (c.popups == 1) {
            EXPECT_EQ(rewards->rewards[0],
                      (std::vector<std::pair<std::uint32_t, std::int64_t>>{{100002, 7}}));
        }
        EXPECT_EQ(UserData::Instance().GetItemCount(100002), 31);
        // The held time is in client time, so the expected value takes the same conversion from
        // UTC seconds. This and the item total are checked for "7x" too, where only the pop-up is
        // missing.
        EXPECT_EQ(Held(4)->LastRewardTime(),
                  Flint::ClientTime::FromServer(
                      platform::DateTime(2026, 1, 5, 9, 0, 0, platform::DateTimeKind::Utc)
                          .ToUnixTimeSeconds(),
                      0));
    }
}

TEST_F(BuildingRequestsTest, AFinishEndsTheUpgradeAndLightsNewSkillsOnlyForALevelWithSkills) {
    SignIn();
    auto& points = UserData::Instance().RedPointSubjects();
    const auto skillNew = points.find(Data::RedPointCondition::Skill_New);
    ASSERT_NE(skillNew, points.end());
    // The loop below calls through this instance, so a missing table has to stop the test here.
    ASSERT_TRUE(Config::SkillUnlockTable::Instance());
    struct Case {
        std::uint32_t level;
        bool lit;
    };
    // The record is copied in place: a watcher of its level hears each finish.
    const auto library = Held(5);
    std::vector<std::uint32_t> heard;
    // Subscribing delivers the current level at once, which is why the expected list starts with 1
    // before the finishes add 99 and 2.
    auto watch =
        library->Level()->Subscribe([&heard](std::uint32_t level) { heard.push_back(level); });
    for (const Case& c : {Case{99, false}, Case{2, true}}) {
        SCOPED_TRACE(c.level);
        // Checks the premise against the loaded table: level 99 must unlock no skills and level 2
        // at least one, or the case would prove nothing.
        ASSERT_EQ(Config::SkillUnlockTable::Instance()->GetSkillsOfLibraryLevel(c.level).empty(),
                  !c.lit);
        // Switched off before each finish, so a lit point can only come from this one.
        skillNew->second->SetValue(false);
        // Puts the building into a running upgrade first; otherwise the idle state checked after
        // the reply would already have been there.
        Held(5)->SetStartUpgradeTime(Flint::ClientTime::Now());
        // The reply omits StartUpgradeTime: the record ends idle all the same.
        Answer("/Building/FinishUpgrade",
               Reply((R"({"Success":true,"TargetBuilding":{"ID":5,"Level":)" +
                      std::to_string(c.level) + R"(,"EndUpgradeTime":"2026-01-05T08:00:00Z"}})")
                         .c_str()));
        Send([&](auto done) { Hub::FinishUpgrade(*rest, 5, done); });
        EXPECT_EQ(Held(5)->Level()->Value(), c.level);
        EXPECT_EQ(Held(5)->StartUpgradeTime(), platform::DateTime());
        EXPECT_NE(Held(5)->EndUpgradeTime(), platform::DateTime());
        EXPECT_EQ(skillNew->second->Value(), c.lit);
    }
    // Still the same object, so subscriptions made before a finish stay attached to the record the
    // player holds.
    EXPECT_EQ(Held(5), library);
    EXPECT_EQ(heard, (std::vector<std::uint32_t>{1, 99, 2}));
    // Ends the subscription while the list it writes to still exists.
    watch.Dispose();
}

TEST_F(BuildingRequestsTest, FinishingTheSmithyRecalculatesItsTwentyFourSocketPoints) {
    SignIn();
    UserData& user = UserData::Instance();
    // Every socket punched: a recalculated point is off; a stale one was left on.
    user.EquipSocket()->SetValue(0xFFFFFF);
    auto& points = user.RedPointSubjects();
    std::vector<Data::Reactive<bool>*> sockets;
    for (int n = 1; n <= 24; ++n) {
        // Socket n has its point at 11500 + n, so the loop covers 11501 to 11524.
        const auto point = points.find(static_cast<Data::RedPointCondition>(11500 + n));
        ASSERT_NE(point, points.end()) << n;
        // Lit on purpose: with all 24 bits of the socket value set, a recalculation must turn the
        // point off, while a point that was passed over stays lit and fails below.
        point->second->SetValue(true);
        sockets.push_back(&point->second);
    }
    Held(2)->SetStartUpgradeTime(Flint::ClientTime::Now());
    Answer("/Building/FinishUpgrade", Reply(R"({"Success":true,"TargetBuilding":{"ID":2,"Level":2,
                     "EndUpgradeTime":"2026-01-05T08:00:00Z"}})"));
    Send([&](auto done) { Hub::FinishUpgrade(*rest, 2, done); });
    for (int n = 0; n < 24; ++n)
        EXPECT_FALSE((*sockets[n])->Value()) << n + 1;
}

}  // namespace
}  // namespace Orvex::Hub::Test
