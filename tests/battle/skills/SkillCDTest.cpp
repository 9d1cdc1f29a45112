// The cool-down record: charges against the countdown (a skip, a second charge, a use while it
// runs), the speed bonus, the frozen clock, the cast countdown and the end of a record's routines.
#include <functional>

#include "SkillFixture.h"

namespace Orvex::Data::Test {
namespace {

class SkillCDTest : public SkillFixture {
protected:
    // Frames stepped until `done` holds (at most `limit`), -1 when it never did.
    static int FramesUntil(const std::function<bool()>& done, int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (done())
                return frame;
        }
        return -1;
    }

    SkillCD cd;
};

TEST_F(SkillCDTest, OneChargeComesBackWhenTheCountdownEndsAndNothingRestarts) {
    cd.SkillUsed(3);
    EXPECT_EQ(cd.CurrentSaveCount.Value(), 0);
    EXPECT_FLOAT_EQ(cd.CD.Value(), 3);  // the first pass, in this frame, took no time
    EXPECT_FALSE(cd.CanUse());
    const int frames = FramesUntil([&] { return cd.CanUse(); });
    EXPECT_NEAR(frames, 90, 1);
    EXPECT_LE(cd.CD.Value(), 0);
    EXPECT_FALSE(cd.isRunningCount());
    EXPECT_EQ(gameManager.RunningCoroutineCount(), 0);
}

TEST_F(SkillCDTest, ASkippedCoolDownKeepsTheChargeAndEndsTheRunningCountdownNextFrame) {
    cd.SkillUsed(3);
    Steps(10);
    cd.SkillUsed(0);
    EXPECT_FLOAT_EQ(cd.CD.Value(), 0);
    EXPECT_EQ(cd.CurrentSaveCount.Value(), 0);  // no charge taken
    EXPECT_TRUE(cd.isRunningCount());
    Step();
    EXPECT_EQ(cd.CurrentSaveCount.Value(), 1);
    EXPECT_FALSE(cd.isRunningCount());
}

TEST_F(SkillCDTest, TwoChargesRefillOneCountdownAfterTheOther) {
    cd.MaxSaveCount = 2;
    cd.CurrentSaveCount.SetValue(2);
    cd.SkillUsed(2);
    cd.SkillUsed(2);
    EXPECT_EQ(cd.CurrentSaveCount.Value(), 0);
    EXPECT_EQ(gameManager.RunningCoroutineCount(), 1);
    EXPECT_NEAR(FramesUntil([&] { return cd.CurrentSaveCount.Value() == 1; }), 60, 1);
    EXPECT_TRUE(cd.isRunningCount());  // restarted with the same time
    EXPECT_FLOAT_EQ(cd.CD.Value(), 2);
    EXPECT_NEAR(FramesUntil([&] { return cd.CurrentSaveCount.Value() == 2; }), 60, 1);
    EXPECT_FALSE(cd.isRunningCount());
    Steps(90);
    EXPECT_EQ(cd.CurrentSaveCount.Value(), 2);
}

TEST_F(SkillCDTest, AUseWhileTheCountdownRunsTakesAChargeOnly) {
    cd.MaxSaveCount = 2;
    cd.CurrentSaveCount.SetValue(2);
    cd.SkillUsed(2);
    Steps(30);
    const float left = cd.CD.Value();
    cd.SkillUsed(5);  // neither restarts nor lengthens
    EXPECT_EQ(cd.CurrentSaveCount.Value(), 0);
    EXPECT_FLOAT_EQ(cd.CD.Value(), left);
    EXPECT_FALSE(cd.CanUse());
    EXPECT_NEAR(FramesUntil([&] { return cd.CurrentSaveCount.Value() == 1; }), 30, 1);
    EXPECT_FLOAT_EQ(cd.CD.Value(), 2);  // the restart keeps the first use's time
}

TEST_F(SkillCDTest, TheSpeedBonusShortensTheCoolDownButNotTheCast) {
    cd.CoolDownRationAdd = 0.5f;
    cd.SkillUsed(9);
    EXPECT_NEAR(FramesUntil([&] { return cd.CanUse(); }), 180, 1);  // 9 s in 6 s

    cd.CoolDownRationAdd = 1;
    cd.CountDownCast(1);
    EXPECT_FLOAT_EQ(cd.CastCD.Value(), 1);
    EXPECT_NEAR(FramesUntil([&] { return cd.CastCD.Value() <= 0; }), 30, 1);
    Steps(5);
    EXPECT_LE(cd.CastCD.Value(), 0);  // the last value written stays
    cd.CountDownCast(0);
    EXPECT_EQ(gameManager.RunningCoroutineCount(), 0);
}

TEST_F(SkillCDTest, AFrozenClockHoldsTheCountdownAndCanUseReadsChargesOnly) {
    cd.MaxSaveCount = 2;
    cd.CurrentSaveCount.SetValue(2);
    cd.SkillUsed(2);
    EXPECT_TRUE(cd.CanUse());  // a charge is ready although the timer runs
    EXPECT_FALSE(cd.isTimeOver());
    Steps(15);
    const float left = cd.CD.Value();
    platform::Time::SetTimeScale(0);
    Steps(120);
    EXPECT_FLOAT_EQ(cd.CD.Value(), left);
    platform::Time::SetTimeScale(1);
    EXPECT_NEAR(FramesUntil([&] { return cd.CurrentSaveCount.Value() == 2; }), 45, 1);
}

TEST_F(SkillCDTest, StopAllLeavesTheValuesResetRestoresThemAndARecordGoneStopsItsRoutines) {
    cd.MaxSaveCount = 3;
    cd.CurrentSaveCount.SetValue(3);
    cd.SkillUsed(4);
    cd.CountDownCast(2);
    cd.BoradCD.SetValue(0.5f);
    Steps(3);
    cd.StopAll();
    EXPECT_FALSE(cd.isRunningCount());
    EXPECT_EQ(gameManager.RunningCoroutineCount(), 0);
    const float left = cd.CD.Value();
    Steps(3);
    EXPECT_FLOAT_EQ(cd.CD.Value(), left);
    EXPECT_EQ(cd.CurrentSaveCount.Value(), 2);
    cd.Reset();
    EXPECT_EQ(cd.CD.Value(), 0);
    EXPECT_EQ(cd.CastCD.Value(), 0);
    EXPECT_EQ(cd.BoradCD.Value(), 0);
    EXPECT_EQ(cd.CurrentSaveCount.Value(), 3);

    auto gone = std::make_unique<SkillCD>();
    gone->SkillUsed(4);
    gone->CountDownCast(2);
    EXPECT_EQ(gameManager.RunningCoroutineCount(), 2);
    gone.reset();
    EXPECT_EQ(gameManager.RunningCoroutineCount(), 0);
    Steps(2);

    // A cast started while the last one's countdown runs leaves that one running beside it (both
    // count the cast down); the record's end stops both, or the first would write into it gone.
    auto twice = std::make_unique<SkillCD>();
    twice->CountDownCast(2);
    Steps(3);
    twice->CountDownCast(2);
    EXPECT_EQ(gameManager.RunningCoroutineCount(), 2);
    twice.reset();
    EXPECT_EQ(gameManager.RunningCoroutineCount(), 0);
    Steps(2);
}

}  // namespace
}  // namespace Orvex::Data::Test
