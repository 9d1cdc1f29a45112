// The unlock animation of artifact 1 on a stepped clock: the flight at 69 % of "in", the timer at
// the flight's end, input blocked to 99 % of each sequence, one flight per component, and guide
// 2102 after the backward sequence only.
#include <gtest/gtest.h>

#include "../../../ui/menu/MenuFixture.h"
#include "features/gear/artifacts/ArtifactLayouts.h"
#include "features/gear/artifacts/PlayArtifactAnim.h"
#include "features/gear/artifacts/VaultSeams.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Orvex::Artifacts::Test {
namespace {

// Plays the unlock animation of a vault icon frame by frame and checks what it does at chosen
// moments. The seams turn its side effects into data: each timer start is stored as seconds after
// playedAt, and each guide as its id. A test starts a sequence, steps to a time counted from
// playedAt, then reads the model's position, the click mask and the two lists. The hooks capture
// the fixture, so the seams are reset before it goes away.
class PlayArtifactAnimTest : public UI::test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        VaultSeams::Reset();
        VaultSeams::Current().StartArtifactTimer = [this] {
            timers.push_back(platform::Time::time() - playedAt);
        };
        VaultSeams::Current().TriggerGuide = [this](std::uint32_t id) { guides.push_back(id); };
        menu = platform::GameObject::Create("MainMenu", Root);
        icon = platform::GameObject::Create("VaultIcon", menu);
        icon->GetTransform()->SetLocalPosition({250, -600, 0});
        anim = ArtifactLayouts::AddUnlockAnimation(*menu, *icon);
    }
    void TearDown() override {
        VaultSeams::Reset();
        MenuFixture::TearDown();
    }
    void Play() {
        playedAt = platform::Time::time();
        done = false;
        // The animation and the flag go in as parameters because a coroutine copies those into its
        // frame. Captures would live in the temporary lambda, which is gone after this statement
        // while the routine still runs.
        anim->StartCoroutine([](PlayArtifactAnim* a, bool* finished) -> platform::Routine {
            co_await a->Play();
            *finished = true;
        }(anim, &done));
    }
    bool Blocked() const { return anim->_clickMask.Get(anim->GetGameObject())->ActiveSelf(); }
    platform::Vector3 Model() const {
        return anim->ArtifactModel.Get(anim->GetGameObject())->GetTransform()->Position();
    }
    // Steps until `seconds` of game time have passed since Play.
    void StepTo(float seconds) {
        // Ends on the first frame at or past the target, and takes no step if that time has
        // already passed.
        while (platform::Time::time() - playedAt < seconds)
            Step();
    }

    platform::GameObject* menu = nullptr;
    platform::GameObject* icon = nullptr;
    PlayArtifactAnim* anim = nullptr;
    float playedAt = 0;
    bool done = false;
    std::vector<float> timers;  // seconds after Play
    std::vector<std::uint32_t> guides;
};

TEST_F(PlayArtifactAnimTest, TheTimerStartsWhenTheFlightHasEnded) {
    const platform::Vector3 start = Model();
    Play();
    EXPECT_TRUE(timers.empty());
    EXPECT_TRUE(Blocked());
    StepTo(0.85f);  // "in" lasts 1.3 s: the flight starts at 0.9 s
    EXPECT_EQ(Model(), start);
    StepTo(1.0f);
    EXPECT_NE(Model(), start);
    EXPECT_TRUE(timers.empty());
    EXPECT_TRUE(Blocked());
    StepTo(1.3f);
    ASSERT_EQ(timers.size(), 1u);
    // The hook must come a whole flight after the start at about 0.9 s (0.69 * 1.3 = 0.897). The
    // 0.05 s is slack for the frame length.
    EXPECT_GE(timers[0], 0.9f + PlayArtifactAnim::FlightSeconds - 0.05f);
    // 99 % of 1.3 s is 1.287 s, so the mask is already off here.
    EXPECT_FALSE(Blocked());
    Step();
    EXPECT_TRUE(done);
    EXPECT_TRUE(guides.empty());
}

TEST_F(PlayArtifactAnimTest, ASecondPlayFliesNoMore) {
    Play();
    StepTo(1.5f);
    ASSERT_TRUE(done);
    const platform::Vector3 landed = Model();
    Play();
    EXPECT_TRUE(Blocked());
    StepTo(1.5f);
    EXPECT_TRUE(done);
    // The model stays where the first flight left it, and the timer list still holds only the
    // first run's entry.
    EXPECT_EQ(Model(), landed);
    EXPECT_EQ(timers.size(), 1u);
    EXPECT_FALSE(Blocked());
}

TEST_F(PlayArtifactAnimTest, GuideTwoThousandOneHundredTwoFollowsTheBackwardSequence) {
    Play();
    StepTo(1.5f);
    EXPECT_TRUE(guides.empty());
    // PlayBack is called directly, so the clock start is set by hand. With the old start, 1.5 s
    // would already have passed and StepTo would not step at all.
    playedAt = platform::Time::time();
    anim->PlayBack();
    EXPECT_TRUE(Blocked());
    StepTo(1.2f);
    EXPECT_TRUE(guides.empty());
    EXPECT_TRUE(Blocked());
    StepTo(1.3f);
    EXPECT_EQ(guides, std::vector<std::uint32_t>{PlayArtifactAnim::NextGuide});
    EXPECT_FALSE(Blocked());
}

}  // namespace
}  // namespace Orvex::Artifacts::Test
