// The status model: icons and their rows, the countdown on scaled game time, one end however a
// status ends, the refusal of a non-positive duration, and children ending before their parent.
#include "StatusFixture.h"
#include "battle/statuses/Status104.h"
#include "battle/statuses/StatusDuration.h"

namespace Orvex::Data::Test {
namespace {

// Puts statuses on a fighter through TryAddEffect, lets frames pass or calls Destroy, and reads
// the outcome from the captured messages, log lines and events. SetUp runs the base fixture first,
// then loads rows that differ in icon, Type and PreStatus, and each test makes its own actor. The
// waiting times rest on a frame of one thirtieth of a second, so Steps(30) is one second at time
// scale 1.
class StatusModelTest : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        // Three keys share ID 104 but not the icon, so one class is tried with a real icon, with
        // "0" and with an empty one. 119 and 120 name 103 in PreStatus, the sixth field, which
        // makes them its children.
        StatusRows({
            {104, 104, 10, 3, 0, 0, 0, "icon_104"},
            {1104, 104, 11, 1, 0, 0, 0, "0"},
            {2104, 104, 12, 1, 0, 0, 0, ""},
            {114, 114, 13, 3, 0, 0, 0, "icon_114"},
            {103, 103, 14, 3, 0, 0, 0, "icon_103"},
            {119, 119, 15, 3, 0, 103, 0, "icon_119"},
            {120, 120, 16, 3, 0, 103, 0, "icon_120"},
        });
    }
    // std::any gives a value back only as the exact type it holds, so both pass through float
    // parameters: the 1 in Timed(0.1f, 1) is boxed as 1.0f, not as an int.
    static std::vector<std::any> Timed(float amount, float duration) {
        return {std::any(amount), std::any(duration)};
    }
};

TEST_F(StatusModelTest, IconsFollowTheRowAndTheClassRow) {
    auto& shows = Record<MessageParamShowStatus>();
    auto* a = Actor("A");
    // Icon "0" or empty: nothing shown, and ending hides nothing.
    for (std::uint32_t key : {1104u, 2104u}) {
        ASSERT_TRUE(a->TryAddEffect(key, Timed(0.1f, 1)));
        EXPECT_FALSE(a->AllStatus().back()->IsShowOnUI());
        a->AllStatus().back()->Destroy();
    }
    EXPECT_TRUE(shows.empty());

    // A timed status: buff row with the time mask; the base ShowStatus (Status114): debuff row.
    ASSERT_TRUE(a->TryAddEffect(104, Timed(0.1f, 1)));
    ASSERT_TRUE(a->TryAddEffect(114, {std::any(0.1f), std::any(0.1f)}));
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_TRUE(shows[0].isShow);
    EXPECT_EQ(shows[0].data.iconName, "icon_104");
    EXPECT_TRUE(shows[0].data.isBuff);
    EXPECT_NE(shows[0].data.mask, nullptr);
    EXPECT_EQ(shows[0].data.stackCount, nullptr);
    EXPECT_EQ(shows[1].data.iconName, "icon_114");
    EXPECT_FALSE(shows[1].data.isBuff);
    EXPECT_EQ(shows[1].data.mask, nullptr);

    // Kept as an identity: the hide message must name the very status that was shown.
    auto* timed = a->AllStatus()[0].get();
    timed->Destroy();
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_FALSE(shows[2].isShow);
    EXPECT_EQ(shows[2].data.Instance, timed);
}

TEST_F(StatusModelTest, CountdownRunsOnScaledGameTime) {
    auto* a = Actor("A");
    // 10 s at time scale 0.5: 20 s of frames.
    platform::Time::SetTimeScale(0.5f);
    ASSERT_TRUE(a->TryAddEffect(104, Timed(0.2f, 10)));
    auto* status = First<Status104>(a);
    EXPECT_FLOAT_EQ(status->restTimePer->Value(), 1);
    // One frame is 1/30 s, or 1/60 s of game time at scale 0.5, so a 10 s status falls from 1 to
    // about 0.9983.
    Step();
    const float afterOne = status->restTimePer->Value();
    EXPECT_LT(afterOne, 1);
    EXPECT_NEAR(afterOne, 1 - (1.0f / 60) / 10, 1e-4);
    // With the step above this makes 598 frames, about 9.97 s of game time, and the status is
    // still on; five more make 603, or 10.05 s, and it has ended.
    Steps(30 * 20 - 3);
    EXPECT_EQ(a->StatusCount(), 1u);
    Steps(5);
    EXPECT_EQ(a->StatusCount(), 0u);
    EXPECT_FLOAT_EQ(Buff(a, 101), 0);

    // At time scale 0 it does not run down.
    platform::Time::SetTimeScale(0);
    ASSERT_TRUE(a->TryAddEffect(104, Timed(0.2f, 1)));
    Steps(30 * 5);
    EXPECT_EQ(a->StatusCount(), 1u);
    EXPECT_FLOAT_EQ(First<Status104>(a)->restTimePer->Value(), 1);
}

TEST_F(StatusModelTest, StoppingTheHostsRoutinesStopsTheCountdownsForGood) {
    auto* a = Actor("A");
    ASSERT_TRUE(a->TryAddEffect(104, Timed(0.2f, 1)));
    gameManager.StopAllCoroutines();  // the battle reset
    ASSERT_TRUE(a->TryAddEffect(114, {std::any(0.1f), std::any(0.1f)}));
    ASSERT_TRUE(a->TryAddEffect(103, Timed(0.2f, 1)));  // counts down again, alone
    // 45 frames are 1.5 s, past the 1 s of both 104 and 103, yet only 103, added after the stop,
    // runs out.
    Steps(45);
    EXPECT_EQ(Ids(a), (std::vector<std::uint32_t>{104, 114}));
    EXPECT_FALSE(First<Status104>(a)->IsCountingDown());
}

TEST_F(StatusModelTest, OneEndHoweverItEnds) {
    auto& removes = Record<MessageParamStatusRemove>();
    auto* a = Actor("A", {{101, 0.5f}});
    ASSERT_TRUE(a->TryAddEffect(104, Timed(0.2f, 1)));
    // Copying the smart pointer keeps the object alive after the list drops it, so Destroy can be
    // called on it twice.
    auto status = a->AllStatus()[0];
    EXPECT_TRUE(status->Destroy());
    // Taking the 0.2 back a second time would turn the restored 0.5 into 0.3.
    EXPECT_FALSE(status->Destroy());
    EXPECT_FLOAT_EQ(Buff(a, 101), 0.5f);  // taken back once
    EXPECT_EQ(removes.size(), 1u);
    Steps(60);  // its countdown was stopped with it
    EXPECT_FLOAT_EQ(Buff(a, 101), 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"status admit A key 104 ID 104",
                                                "status end A key 104 ID 104"}));
}

TEST_F(StatusModelTest, ANonPositiveDurationIsRefusedBeforeAnythingShows) {
    auto& shows = Record<MessageParamShowStatus>();
    auto* a = Actor("A", {{101, 0.5f}});
    for (float duration : {0.0f, -1.0f}) {
        EXPECT_FALSE(a->TryAddEffect(104, Timed(0.2f, duration)));
        EXPECT_FLOAT_EQ(Buff(a, 101), 0.5f);
    }
    EXPECT_EQ(a->StatusCount(), 0u);
    EXPECT_TRUE(shows.empty());
    // One error line for each of the two durations; the fatal check also keeps errors[0] from
    // being read out of an empty list.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("status key 104 (ID 104) refused: duration"), std::string::npos)
        << errors[0];
}

TEST_F(StatusModelTest, AParentEndsItsChildrenFirstInOrder) {
    auto& removes = Record<MessageParamStatusRemove>();
    auto* a = Actor("A");
    ASSERT_TRUE(a->TryAddEffect(103, Timed(0.1f, 5)));
    ASSERT_TRUE(a->TryAddEffect(119, Timed(0.1f, 5)));
    ASSERT_TRUE(a->TryAddEffect(120, Timed(0.1f, 5)));
    // A copy again, because the parent's address is compared after it has left the actor.
    auto parent = a->AllStatus()[0];
    ASSERT_EQ(parent->childStatus.size(), 2u);
    EXPECT_TRUE(parent->Destroy());
    ASSERT_EQ(removes.size(), 3u);
    EXPECT_EQ(removes[0].status->id, 119u);
    EXPECT_EQ(removes[1].status->id, 120u);
    EXPECT_EQ(removes[2].status, parent.get());
    EXPECT_EQ(a->StatusCount(), 0u);
    EXPECT_FLOAT_EQ(Buff(a, 113), 0);
    EXPECT_FLOAT_EQ(Buff(a, 116), 0);

    // A child that ended by itself stays listed under its parent and is not ended twice.
    ASSERT_TRUE(a->TryAddEffect(103, Timed(0.1f, 5)));
    ASSERT_TRUE(a->TryAddEffect(119, Timed(0.1f, 1)));
    // 40 frames are 1.33 s: the child's 1 s is over, the parent's 5 s are not.
    Steps(40);
    EXPECT_EQ(Ids(a), (std::vector<std::uint32_t>{103}));
    // Drops the child's own removal message, so the single one counted below is the parent's.
    removes.clear();
    a->AllStatus()[0]->Destroy();
    EXPECT_EQ(removes.size(), 1u);
}

}  // namespace
}  // namespace Orvex::Data::Test
