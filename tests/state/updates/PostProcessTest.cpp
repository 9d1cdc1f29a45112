// Post-processing at login: the re-login prompt at the next 05:00 of the server clock, the one-second
// tick's rune research completion (one request per rune) and the bag.
#include <gtest/gtest.h>

#include "data/hero/RuneUnlockTable.h"
#include "data/progression/SystemUnlockType.h"
#include "framework/ClientTime.h"
#include "platform/base/DeviceClock.h"
#include "state/model/ModelFixture.h"
#include "state/updates/RedPointCondition.h"
#include "state/updates/StateTargets.h"
#include "support/TableRows.h"

namespace Orvex::Data::ModelTest {
namespace {

using platform::DateTime;
using platform::DateTimeKind;

// Runs UserdataPostProcess on a prepared UserData and checks what follows: calls to the installed
// StateTargets, red-point flags and model values. Prompts plays the game side by recording calls
// and holding the callbacks it is given, so a test decides when a prompt is confirmed or a request
// is answered. The fixture keeps it installed for the length of a test. A test sets up model and
// clock first, then post-processes, then steps the engine with Seconds where a timer is involved.
class Prompts final : public StateTargets {
public:
    void ShowNetConnectionFailed(const std::string& text,
                                 std::function<void()> onConfirm) override {
        shown.push_back(text);
        confirm = std::move(onConfirm);
    }
    void Logout() override { ++logouts; }
    void FinishRuneResearch(std::uint32_t id, std::function<void()> done) override {
        asked.push_back(id);
        reply = std::move(done);
    }
    std::vector<std::string> shown;
    std::function<void()> confirm;
    int logouts = 0;
    // Guide 10 is the only one reported as unfinished, so it is the one that has to be forced.
    bool IsGuideFinishedByGuideManager(std::uint32_t id) override { return id != 10; }
    void ForceMarkGuideFinish(std::uint32_t id) override { forced.push_back(id); }
    void BeginUnlockArtifact() override { ++vaultStarts; }
    std::vector<std::uint32_t> asked;
    std::function<void()> reply;
    std::vector<std::uint32_t> forced;
    int vaultStarts = 0;
};

class PostProcessTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        StateTargets::Install(prompts);
    }
    void TearDown() override {
        StateTargets::Install(nullptr);
        ModelFixture::TearDown();
    }
    // Steps of 0.1 s, where rounding may add one: ten additions of 0.1 give 0.9999999999999999,
    // still below 1.0, so Seconds(1.0) makes eleven steps. Callers should not count on an exact
    // number.
    static void Seconds(double seconds) {
        for (double t = 0; t < seconds; t += 0.1)
            platform::Engine::Instance().Step(0.1f);
    }
    std::shared_ptr<Prompts> prompts = std::make_shared<Prompts>();
    PersistentFolder folder{"state_postprocess"};
};

TEST_F(PostProcessTest, ReloginPromptAtTheNextFiveOClock) {
    // One second before the deadline: the first five steps (0.5 s) must stay quiet, and the next
    // eleven bring the total to 1.6 s, past 05:00.
    Flint::ClientTime::setTime(DateTime(2026, 3, 10, 4, 59, 59, DateTimeKind::Utc));
    UserData& user = UserData::Instance();
    user.UserdataPostProcess();
    Seconds(0.5);
    EXPECT_TRUE(prompts->shown.empty());
    Seconds(1.0);
    ASSERT_EQ(prompts->shown, std::vector<std::string>{"登录信息已失效，请重新登陆"});
    prompts->confirm();
    EXPECT_EQ(prompts->logouts, 1);

    // A second run replaces the first: cleared groups end the old timers.
    prompts->shown.clear();
    // Exactly 05:00:00 counts as already passed, so the wait is a full day. With a wait of zero
    // the prompt would appear within these three seconds.
    Flint::ClientTime::setTime(DateTime(2026, 3, 10, 5, 0, 0, DateTimeKind::Utc));
    user.ClearObservers();
    user.UserdataPostProcess();
    Seconds(3.0);
    EXPECT_TRUE(prompts->shown.empty());  // due at 05:00 of the next day
}

TEST_F(PostProcessTest, DueRuneResearchIsAskedOnceUntilItsReply) {
    TestSupport::TableRows rows;
    rows.Load<Config::RuneUnlockTable>(R"({"Contents":{"1":{"SkillID":1201,"ResearchTime":1}}})");
    UserData& user = UserData::Instance();
    auto rune = std::make_shared<RuneData>();
    rune->SetID(1201);
    rune->SetStartTime(
        DateTime(2026, 3, 10, 10, 0, 0, DateTimeKind::Utc));  // due at 11:00; the clock reads 12:00
    user.Runes()->Add(rune);
    user.ResearchingRune()->SetValue(rune);
    user.UserdataPostProcess();
    Seconds(5.0);
    // Has to stop the test: without a request, reply is an empty std::function and calling it
    // would throw.
    ASSERT_FALSE(prompts->asked.empty());
    EXPECT_EQ(prompts->asked, std::vector<std::uint32_t>{1201});
    prompts->reply();  // answered, but the research is still there: asked again at the next tick
    Seconds(1.1);
    EXPECT_EQ(prompts->asked.size(), 2u);
    // Cleared before the reply, since a reply with the research still set leads to another
    // request, as just shown.
    user.ResearchingRune()->SetValue(nullptr);
    prompts->reply();
    Seconds(3.0);
    EXPECT_EQ(prompts->asked.size(), 2u);
}

TEST_F(PostProcessTest, TickOutlivesAFailingStep) {
    UserData& user = UserData::Instance();
    auto rune = std::make_shared<RuneData>();
    rune->SetID(77);  // no rune table: its step fails every tick
    user.ResearchingRune()->SetValue(rune);
    user.InitRedPointSubjects();
    auto build = std::make_shared<ArtifactBuildProto>();
    user.ArtifactBuild()->SetValue(build);
    // Raised by hand because false would otherwise prove nothing: now the false expected below
    // means that something lowered the flag.
    user.RedPointSubjects().at(RedPointCondition{152})->SetValue(true);
    LogCapture log;
    user.UserdataPostProcess();
    // 31 steps, or 3.1 s, have room for three ticks; asking for at least two errors allows for
    // where the first tick falls.
    Seconds(3.05);
    EXPECT_FALSE(
        user.RedPointSubjects().at(RedPointCondition{152})->Value());  // the rest of the tick ran
    EXPECT_GE(log.Of(platform::LogType::Error).size(), 2u);            // once per tick
}

TEST_F(PostProcessTest, BuildReadyPointFollowsTheServerClockOnADeviceAnHourAhead) {
    UserData& user = UserData::Instance();
    user.InitRedPointSubjects();
    const DateTime server(2024, 3, 10, 14, 0, 0, DateTimeKind::Utc);
    Flint::ClientTime::setTime(server);
    platform::DeviceClock::SetFixedUtcTicks(server.AddHours(1).Ticks());
    // 90 minutes begun 80 minutes ago on the server: 10 minutes left, though the device says 70
    // minutes past the end.
    auto build = std::make_shared<ArtifactBuildProto>();
    // In server time the build starts at 12:40 and ends at 14:10, which is after the server's
    // 14:00 but before the device's 15:00. Reading the device clock would light the point at once.
    const auto start =
        static_cast<std::int64_t>((server.AddMinutes(-80) - DateTime::UnixEpoch()).TotalSeconds());
    build->mutable_starttime()->set_seconds(start);
    build->set_buildtime(90);
    user.ArtifactBuild()->SetValue(build);
    user.UserdataPostProcess();
    Seconds(1.05);
    const auto& point = user.RedPointSubjects().at(RedPointCondition::Smithy_BuildArtifact_Finish);
    EXPECT_FALSE(point->Value());
    // Changed inside the shared object without SetValue, so the next tick has to read the fields
    // afresh. 12:40 plus 79 minutes is 13:59.
    build->set_buildtime(79);  // ended a minute ago
    Seconds(1.05);
    EXPECT_TRUE(point->Value());
    build->set_isgot(true);
    Seconds(1.05);
    EXPECT_FALSE(point->Value());
    // The fixed device time is static state that would carry over into later tests. The checks
    // above are EXPECT, so a failed one still reaches this line.
    platform::DeviceClock::Reset();
}

TEST_F(PostProcessTest, BagHoldsTheOwnedPiecesNotWorn) {
    UserData& user = UserData::Instance();
    auto worn = std::make_shared<EquipData>();
    worn->SetID(1);
    auto spare = std::make_shared<EquipData>();
    spare->SetID(2);
    user.Equips()->Add(worn);
    user.Equips()->Add(spare);
    user.Equip(1)->SetValue(worn);
    user.BlessChests()->Add(std::make_shared<BlessChestData>());
    user.UserdataPostProcess();
    EXPECT_EQ(user.EquipsInBag(), UserData::EquipList{spare});
    EXPECT_EQ(user.BlessChestCount()->Value(), 1);
    // Emptying the slot is enough to return the piece to the bag; the post-processing is not run
    // again, nor is it for the second chest below.
    user.Equip(1)->SetValue(nullptr);
    EXPECT_EQ(user.EquipsInBag().size(), 2u);
    user.BlessChests()->Add(std::make_shared<BlessChestData>());
    EXPECT_EQ(user.BlessChestCount()->Value(), 2);
}

TEST_F(PostProcessTest, GuidesAgreeBetweenDeviceAndServer) {
    UserData& user = UserData::Instance();
    // The server has 11 and 12 finished and 13 open; the device has 10 done and 11 open. The
    // merged device state lists 10, 11 and 12 as done, while 13 gets no entry at all.
    for (auto [id, state] : {std::pair{11u, 1u}, std::pair{12u, 1u}, std::pair{13u, 0u}}) {
        auto guide = std::make_shared<GuideData>();
        guide->SetID(id);
        guide->State()->SetValue(state);
        user.Guides()->Add(guide);
    }
    user.InitGuideCache();
    LocalData::Instance().GuideState() = {{10, 1}, {11, 0}};
    user.UserdataPostProcess();
    EXPECT_EQ(prompts->forced, std::vector<std::uint32_t>{10});  // finished on this device only
    EXPECT_TRUE(user.IsGuideFinished(10));
    LocalData::Unload();  // saved: read back from the file
    EXPECT_EQ(LocalData::Instance().GuideState(),
              (std::map<std::uint32_t, std::int32_t>{{10, 1}, {11, 1}, {12, 1}}));
}

TEST_F(PostProcessTest, VaultUnlockStartsOnceForAPromotedHero) {
    struct Case {
        std::uint32_t level;
        bool guideDone;
        bool ownsArtifact1;
        bool alreadySet;
        int starts;
    };
    for (const Case c : {Case{2, false, false, false, 1}, Case{1, false, false, false, 0},
                         Case{2, true, false, false, 0}, Case{2, false, true, false, 0},
                         Case{2, false, false, true, 0}}) {
        // Names the base class, so the fixture's own SetUp does not run again and the same Prompts
        // stays in use; its counter therefore has to be reset by hand.
        ModelFixture::SetUp();  // a fresh world and model
        prompts->vaultStarts = 0;
        UserData& user = UserData::Instance();
        user.Level()->SetValue(c.level);
        if (c.guideDone)
            user.FinishGuide(2101);
        if (c.ownsArtifact1)
            user.Artifacts()->Add(Artifact(1, 1));
        if (c.alreadySet)
            user.SetArtifactUnlockTime(DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc));
        user.UserdataPostProcess();
        EXPECT_EQ(prompts->vaultStarts, c.starts) << c.level << c.guideDone << c.ownsArtifact1;
        if (c.starts == 1) {
            EXPECT_EQ(user.ArtifactUnlockTime(), Flint::ClientTime::Now());
        }
    }
}

TEST_F(PostProcessTest, ActionPointsEarnedWhileAway) {
    struct Case {
        std::int32_t points;
        double minutesAgo;
        std::int32_t after;
        double timeMovedMinutes;
    };
    // One point is earned per five minutes, up to 150. 23 minutes give 23 / 5 = 4 points, and the
    // stored time moves by 4 * 5 = 20 minutes, which keeps the remaining 3 for the next point.
    // From 149 only one point fits, so the time moves by 5 minutes even after 180.
    for (const Case c : {Case{140, 23, 144, 20}, Case{149, 180, 150, 5}, Case{150, 60, 150, 0},
                         Case{100, 4, 100, 0}}) {
        ModelFixture::SetUp();  // a fresh world and model
        UserData& user = UserData::Instance();
        const auto& map = user.SearchMapData();
        const DateTime last =
            Flint::ClientTime::Now() - platform::TimeSpan::FromMinutes(c.minutesAgo);
        map->ActionPoint()->SetValue(c.points);
        map->SetActionPointTime(last);
        user.UserdataPostProcess();
        EXPECT_EQ(map->ActionPoint()->Value(), c.after) << c.points;
        EXPECT_EQ((map->ActionPointTime() - last).TotalMinutes(), c.timeMovedMinutes) << c.points;
    }
}

TEST_F(PostProcessTest, FreeFriendDrawNeedsTheUnlockAndAChanceOrThirtyTokens) {
    UserData& user = UserData::Instance();
    user.InitRedPointSubjects();
    user.UserdataPostProcess();
    const auto& flag = user.RedPointSubjects().at(RedPointCondition::Draw_FreeFriend);
    AddItem(user, 100018, 30);
    EXPECT_FALSE(flag->Value());  // locked
    user.SystemUnlock()->SetValue(static_cast<std::int64_t>(Config::SystemUnlockType::Draw));
    EXPECT_TRUE(flag->Value());
    // The amount is replaced, not added to: 30 + 29 would still be enough for a draw.
    AddItem(user, 100018, 29);
    EXPECT_FALSE(flag->Value());
    user.DailyFreeFriendDrawCount()->SetValue(1);
    EXPECT_TRUE(flag->Value());
}

TEST_F(PostProcessTest, NewBuildPointIsRaisedOncePerDevice) {
    UserData& user = UserData::Instance();
    user.InitRedPointSubjects();
    user.SystemUnlock()->SetValue(
        static_cast<std::int64_t>(Config::SystemUnlockType::SupporterArtifact));
    user.UserdataPostProcess();
    const auto& flag = user.RedPointSubjects().at(RedPointCondition::Smithy_Build_New);
    EXPECT_TRUE(flag->Value());
    flag->SetValue(false);
    // Records the lowered state for this device. The second run leaves the flag alone because of
    // that record, although the unlock that raised it still holds.
    user.UpdateBClassRedpoint({RedPointCondition::Smithy_Build_New});
    user.ClearObservers();
    user.UserdataPostProcess();
    EXPECT_FALSE(flag->Value());
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
