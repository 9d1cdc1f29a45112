/*
 * Checks the game clock against the fixed-step clock and real time by stepping the engine with
 * chosen frame lengths. A counter component records how many fixed steps ran and which times it
 * saw inside them. Scaling and the frame cap affect game time and fixed steps, while real time
 * keeps the full frame length.
 */
#include "EngineFixture.h"
#include "platform/engine/Time.h"

namespace platform::test {
namespace {

class TimeTest : public EngineFixture {};

struct FixedCounter : Behaviour {
    int steps = 0;
    float seenDelta = 0;
    float seenTime = 0;
    void FixedUpdate() override {
        ++steps;
        seenDelta = Time::deltaTime();
        seenTime = Time::time();
    }
};

TEST_F(TimeTest, FixedStepsRunZeroOneOrSeveralTimesPerFrame) {
    struct Case {
        float frame;
        int steps;
    };
    // Accumulated time carries over: 0.01 + 0.01 makes one step.
    const Case cases[] = {{0.01f, 0}, {0.01f, 1}, {0.02f, 1}, {0.06f, 3}, {0.005f, 0}, {0.035f, 2}};
    // One counter serves all cases because the remainder carries from frame to frame. After 0.005
    // s no step is due, and adding 0.035 s gives 0.04 s, hence two steps.
    auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
    for (const Case& c : cases) {
        counter->steps = 0;
        Step(c.frame);
        EXPECT_EQ(counter->steps, c.steps) << "frame of " << c.frame;
    }
    EXPECT_FLOAT_EQ(counter->seenDelta, 0.02f);  // the fixed step, inside FixedUpdate
    // The frames sum to 0.14 s, which is seven steps of 0.02 s.
    EXPECT_FLOAT_EQ(counter->seenTime, 0.14f);   // the step's own time
    EXPECT_FALSE(Time::inFixedTimeStep());
}

TEST_F(TimeTest, TimeScaleZeroStopsGameTimeAndFixedStepsButNotFramesOrRealTime) {
    auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
    Step(0.1f);
    Time::SetTimeScale(0);
    const float frozen = Time::time();
    counter->steps = 0;
    Steps(5, 0.1f);
    EXPECT_EQ(counter->steps, 0);
    EXPECT_FLOAT_EQ(Time::time(), frozen);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    // One frame before the freeze and five during it.
    EXPECT_EQ(Time::frameCount(), 6);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.6f, 1e-6f);

    Time::SetTimeScale(0.5f);
    Step(0.1f);
    EXPECT_NEAR(Time::time() - frozen, 0.05f, 1e-6f);
    // At half speed a 0.1 s frame adds 0.05 s of game time: two steps, with 0.01 s left over.
    EXPECT_EQ(counter->steps, 2);

    Time::SetTimeScale(-1);  // refused
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(TimeTest, LongFrameIsCappedForGameTimeButNotRealTime) {
    auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
    Step(5.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 5.0f);
    // Sixteen steps take 0.32 s. A seventeenth would need 0.34 s, more than the cap allows.
    EXPECT_EQ(counter->steps, 16);  // one third of a second of 0.02 s steps
}

TEST_F(TimeTest, ResetRestartsTheClocks) {
    Time::SetTimeScale(2);
    Steps(3, 0.1f);
    Engine::Instance().Reset();
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_FLOAT_EQ(Time::time(), 0);
    // The scale was set to 2 above, so this shows that Reset restores settings as well as clocks.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(Time::targetFrameRate(), 30);
}

}  // namespace
}  // namespace platform::test
