// The model's small operations: the guide cache and its finished event, the skill-slot message, the
// regeneration countdown, the guild-kick notice and the get-or-create look-ups.
#include <gtest/gtest.h>

#include "data/hero/MessageParamSkillData.h"
#include "data/hero/RuneUnlockTable.h"
#include "data/modes/HunterTable.h"
#include "platform/rx/MessageBroker.h"
#include "platform/sdk/RoleInfo.h"
#include "state/model/ModelFixture.h"
#include "state/updates/RedPointCondition.h"
#include "state/updates/StateTargets.h"
#include "support/TableRows.h"

namespace Orvex::Data::ModelTest {
namespace {

using platform::DateTime;
using platform::TimeSpan;

// Records what the model asks of the interface instead of showing it. The confirm callback is
// kept, so a test can decide when the notice is accepted.
class GuildTargets final : public StateTargets {
public:
    void PopFloatingBar(const std::string& text) override { bars.push_back(text); }
    void KickoutGuildMsgConfirm(std::function<void()> onSuccess) override {
        confirm = std::move(onSuccess);
    }
    void ClearCurrentGuild() override { ++cleared; }
    std::vector<std::string> bars;
    std::function<void()> confirm;
    int cleared = 0;
};

class StoreMutatorsTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // The target is installed globally, and gtest builds a new fixture for each test, so the
        // recorded bars and the clear counter start empty every time.
        StateTargets::Install(targets);
    }
    void TearDown() override {
        StateTargets::Install(nullptr);
        ModelFixture::TearDown();
    }
    // Builds a guide record; in these tests state 1 means finished and 0 unfinished.
    static std::shared_ptr<GuideData> Guide(std::uint32_t id, std::uint32_t state) {
        auto g = std::make_shared<GuideData>();
        g->SetID(id);
        g->State()->SetValue(state);
        return g;
    }
    std::shared_ptr<GuildTargets> targets = std::make_shared<GuildTargets>();
};

TEST_F(StoreMutatorsTest, GuideCacheFollowsEveryStateChange) {
    UserData& user = UserData::Instance();
    user.Guides()->Add(Guide(1, 1));
    user.Guides()->Add(Guide(2, 0));
    // The cache is built from the list as it stands, so the two records are added before this
    // call.
    user.InitGuideCache();
    EXPECT_TRUE(user.IsGuideFinished(1));
    EXPECT_FALSE(user.IsGuideFinished(2));
    // Comparing pointers shows that the look-up hands out the listed record and not a copy, so a
    // change made through it reaches the list.
    EXPECT_EQ(user.GetGuide(2), (*user.Guides())[1]);  // the record itself

    std::vector<std::uint32_t> finished;
    // The handler writes to a local vector through a reference while UserData outlives the test,
    // so it is unsubscribed before the vector goes away.
    auto token =
        user.OnGuideFinished().Subscribe([&](std::uint32_t id) { finished.push_back(id); });
    user.FinishGuide(2);
    user.FinishGuide(2);  // finished again: raised again
    // Guide 7 has no record yet, so finishing it creates one. The list then holds three: the two
    // added above and this one. Finishing guide 2 twice added none.
    user.FinishGuide(7);  // new and finished
    EXPECT_EQ(finished, (std::vector<std::uint32_t>{2, 2, 7}));
    user.OnGuideFinished().Unsubscribe(token);
    EXPECT_EQ(user.Guides()->Count(), 3);
    // Record 1 exists already, so AddGuide resets its state from 1 to 0 instead of listing a
    // second record.
    user.AddGuide(1u);  // back to unfinished
    EXPECT_FALSE(user.IsGuideFinished(1));
    EXPECT_EQ(user.GetGuide(1)->State()->Value(), 0u);

    // Adding straight to the list bypasses the look-up and leaves two records with id 7. The
    // rebuild refuses the duplicate with an exception instead of picking one.
    user.Guides()->Add(Guide(7, 1));
    EXPECT_THROW(user.InitGuideCache(), std::invalid_argument);
}

TEST_F(StoreMutatorsTest, SkillSlotMessageAndItsRunePoint) {
    TestSupport::TableRows rows;
    // The row ties rune 1201 to skill 501, which is how a change of that skill finds the rune
    // below.
    rows.Load<Config::RuneUnlockTable>(
        R"({"Contents":{"1":{"SkillID":1201,"RelatedSkill":501,"ResearchTime":1}}})");
    UserData& user = UserData::Instance();
    user.InitRedPointSubjects();
    std::vector<Data::MessageParamSkillData> heard;
    auto sub =
        platform::rx::MessageBroker::Default().Receive<Data::MessageParamSkillData>().Subscribe(
            [&](const Data::MessageParamSkillData& m) { heard.push_back(m); });
    auto rune = std::make_shared<RuneData>();
    rune->SetID(1201);
    rune->SetIsDone(true);
    user.Runes()->Add(rune);

    user.SkillChange(Skill(501, 3), 1);  // researched rune, none equipped: the point lights
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].skillId, 501u);
    EXPECT_EQ(heard[0].skillLevel, 3);
    // The slot index counts from 0 while the red point's name counts from 1, so index 1 belongs to
    // Skill_EquipRune2.
    EXPECT_EQ(heard[0].skillIndex, 1);
    // A filled slot sends a list even when it has no child skills; an emptied slot sends a null
    // one. Receivers have to tell the two apart.
    EXPECT_TRUE(heard[0].childSkills && heard[0].childSkills->empty());
    EXPECT_TRUE(user.RedPointSubjects().at(RedPointCondition::Skill_EquipRune2)->Value());

    // Emptying a slot is announced as well, with skill id 0.
    user.SkillChange(nullptr, 0);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].skillId, 0u);
    EXPECT_FALSE(heard[1].childSkills);
    // The default broker is shared by the whole process, and the handler refers to a local vector,
    // so the subscription ends with the test.
    sub.Dispose();
}

TEST_F(StoreMutatorsTest, CountdownGainsAPointEveryPeriodUntilFull) {
    UserData& user = UserData::Instance();
    auto points = MakeReactive<std::int32_t>(148);
    auto left = MakeReactive<TimeSpan>();
    user.SetVitalityHPTime(points, Flint::ClientTime::Now() - TimeSpan::FromMinutes(2), left, 5,
                           150);
    // Two points are missing at 5 minutes each, which makes 600 s; the 2 minutes already gone
    // leave 480.
    EXPECT_EQ(left->Value().TotalSeconds(), 480.0);
    // Four steps of 0.25 make one second, and 0.25 is exact in binary, so long runs add up without
    // rounding drift.
    auto step = [](int seconds) {
        for (int i = 0; i < seconds * 4; ++i)
            platform::Engine::Instance().Step(0.25f);
    };
    // The first period was 120 s old at the start, so its point is due after 180 s. At 179 s the
    // count must still be 148.
    step(179);
    EXPECT_EQ(points->Value(), 148);
    step(1);  // 300 s left
    EXPECT_EQ(points->Value(), 149);
    step(300);  // 0 left
    EXPECT_EQ(points->Value(), 150);
    // Running on past the end shows that the remaining time stays at zero and does not turn
    // negative.
    step(10);
    EXPECT_EQ(left->Value().TotalSeconds(), 0.0);  // ended

    // Full already: no countdown.
    user.SetVitalityHPTime(points, Flint::ClientTime::Now(), left, 5, 150);
    EXPECT_EQ(left->Value(), TimeSpan::Zero());
}

// The stored hunts count on their own: the treasure map's countdown started after them leaves them
// counting, up to the cap with its raises.
TEST_F(StoreMutatorsTest, HuntsRegenerateBesideTheMapsCountdown) {
    TestSupport::TableRows rows;
    // One hunt takes 2 minutes and the base cap is 3; the expansion of 1 set below raises it to 4.
    rows.Load<Config::HunterTable>(R"({"Contents": {"1": {"ApCd": 2, "ApMax": 3}}})");
    UserData& user = UserData::Instance();
    auto step = [](int seconds) {
        for (int i = 0; i < seconds * 4; ++i)
            platform::Engine::Instance().Step(0.25f);
    };
    user.VitalityExpansion()->SetValue(1);  // cap 4
    user.VitalityHP()->SetValue(2);
    // The start time has to be stored before StartHuntRegeneration, which counts from it. With 2
    // of 4 hunts missing, 2 * 120 s less the 30 s already gone leaves 210.
    user.SetVitalityHPTime(Flint::ClientTime::Now() - TimeSpan::FromSeconds(30));
    user.StartHuntRegeneration();
    EXPECT_EQ(user.VitalityHPTimeObservable()->Value().TotalSeconds(), 2 * 120.0 - 30);

    auto points = MakeReactive<std::int32_t>(10);
    auto left = MakeReactive<TimeSpan>();
    // This second countdown has its own counter, period and cap. It must run beside the hunts' one
    // and not take its place.
    user.SetVitalityHPTime(points, Flint::ClientTime::Now(), left, 5, 150);
    // The first hunt was 30 s along, so 90 s complete it and leave one period of 120 s. The map's
    // countdown loses the same 90 s from 140 * 300, too few for a point.
    step(90);  // the first hunt's two minutes
    EXPECT_EQ(user.VitalityHP()->Value(), 3);
    EXPECT_EQ(user.VitalityHPTimeObservable()->Value().TotalSeconds(), 120.0);
    EXPECT_EQ(left->Value().TotalSeconds(), 140 * 300.0 - 90);
    // 130 s run 10 s past the last period; the count stops at the cap of 4 and the time at zero.
    step(130);
    EXPECT_EQ(user.VitalityHP()->Value(), 4);
    EXPECT_EQ(user.VitalityHPTimeObservable()->Value(), TimeSpan::Zero());

    // Full: nothing counts, and a start over the cap leaves the hunts alone.
    user.StartHuntRegeneration();
    EXPECT_EQ(user.VitalityHPTimeObservable()->Value(), TimeSpan::Zero());
    // 300 s would be worth two more hunts if the countdown were still running at the cap.
    step(300);
    EXPECT_EQ(user.VitalityHP()->Value(), 4);
}

TEST_F(StoreMutatorsTest, KickNoticeOnlyWithItsBit) {
    UserData& user = UserData::Instance();
    auto guild = std::make_shared<GuildData>();
    user.GuildData()->SetValue(guild);
    // The four values cover both low bits: 1 alone shows nothing, while 2 and 3 both show the
    // notice.
    for (std::uint32_t kick : {0u, 1u, 2u, 3u}) {
        targets->bars.clear();
        targets->confirm = nullptr;
        guild->KickMsg()->SetValue(kick);
        user.ShowKickMsg();
        const bool shown = (kick & 2) != 0;
        EXPECT_EQ(targets->bars.size(), shown ? 1u : 0u) << kick;
        EXPECT_EQ(static_cast<bool>(targets->confirm), shown) << kick;
    }
    // This uses the callback left by the last round, so the last value in the loop must have the
    // notice bit set; calling an empty std::function throws.
    targets->confirm();
    // Confirming clears the whole value, 3 to 0, not just the notice bit.
    EXPECT_EQ(guild->KickMsg()->Value(), 0u);

    guild->ID()->SetValue(9);
    guild->Name()->SetValue("North");
    // The guild object stays in place and its fields are reset, so the test's own pointer sees the
    // cleared id and name.
    user.ClearGuildData();
    EXPECT_EQ(targets->cleared, 1);
    EXPECT_EQ(guild->ID()->Value(), 0u);
    EXPECT_EQ(guild->Name()->Value(), std::string());
}

TEST_F(StoreMutatorsTest, LookUpsAndCounters) {
    UserData& user = UserData::Instance();
    auto task = std::make_shared<TaskData>();
    task->SetID(15);
    user.DailyTasks()->Add(task);
    user.UpdateDailyTask(15, 2);
    // An update for an unknown task is ignored: it neither fails nor creates the task.
    user.UpdateDailyTask(3, 5);  // no such task
    EXPECT_EQ(task->Value()->Value(), 2);

    // Asking for a count creates the entry at 0 when there is none. The second request returns the
    // same observable, so the list grows by one and not by two.
    const auto count = user.GetSuperfluousSupporterCountObservable(11);
    EXPECT_EQ(count->Value(), 0);
    EXPECT_EQ(user.GetSuperfluousSupporterCountObservable(11), count);
    EXPECT_EQ(user.SuperfluousSupporters()->Count(), 1);
    const auto boss = user.GetOrAddSingleBoss(4);
    // A boss created by the look-up starts at 100 HP.
    EXPECT_EQ(boss->BossHP()->Value(), 100.0f);
    EXPECT_EQ(user.GetOrAddSingleBoss(4), boss);

    // FindEmpty returns places counted from 0, while GuildMissionSupporter below takes numbers
    // from 1 to 3.
    EXPECT_EQ(user.FindEmpty(), (std::vector<std::int32_t>{0, 1, 2}));
    for (int n = 1; n <= 3; ++n)
        user.GuildMissionSupporter(n)->SetValue(1000u + static_cast<std::uint32_t>(n));
    EXPECT_TRUE(user.FindEmpty().empty());

    user.ID()->SetValue(42);
    user.Gender()->SetValue(1);
    user.Diamond()->SetValue(300);
    // One day after the Unix epoch gives 86400 seconds. The Utc kind keeps that result independent
    // of the machine's time zone.
    user.SetRegisterTime(DateTime(1970, 1, 2, 0, 0, 0, platform::DateTimeKind::Utc));
    const auto role = user.ToSDKRoleInfo();
    EXPECT_EQ(role.roleId, "42");
    EXPECT_EQ(role.roleBalance, "300");
    EXPECT_EQ(role.roleGender, "女");
    EXPECT_EQ(role.roleCreateTime, "86400");
    // Values that were not set come out differently: the VIP level as "0", the party id as an
    // empty string.
    EXPECT_EQ(role.vipLevel, "0");
    EXPECT_EQ(role.partyId, "");
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
