// The control statuses: the control shield that clears and keeps away types 20 and 21, the
// knock-back along its velocity, the knock-up's fixed time and flight curve (at both time scales),
// and the plain control flag both set and clear.
#include "StatusFixture.h"
#include "battle/statuses/Status2700.h"
#include "battle/team/AutoMoveHero.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Time.h"

namespace Orvex::Data::Test {
namespace {

// Puts control statuses on actors and checks the control flag, the status list, the movement and
// the attack state while they run and after they end. The third number of a status row is its
// type, which decides what the shield acts on: 2000 has type 20, 2600 and 2700 share type 21, and
// the other two lie outside both. Time advances in steps of 1/30 s, multiplied by the time scale.
class KnockAndShieldControlTest : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        StatusRows({{500, 500, 91, 3},
                    {2600, 2600, 21, 3},
                    {2700, 2700, 21, 3},
                    {2000, 2000, 20, 3},
                    {2401, 2401, 84, 3}});
    }
};

TEST_F(KnockAndShieldControlTest, Status500ClearsAndRefusesControlTypes) {
    auto* a = Actor("A");
    auto* who = Actor("Who");
    ASSERT_TRUE(a->TryAddEffect(2000, {std::any(5.0f)}));
    // Its type is 84, so it shows that the shield clears by type and does not empty the whole
    // list.
    ASSERT_TRUE(
        a->TryAddEffect(2401, {std::any(1.0f), std::any(5.0f), std::any(who), std::any(false)}));
    ASSERT_TRUE(a->TryAddEffect(500, {std::any(1.0f)}));
    EXPECT_EQ(Ids(a), (std::vector<std::uint32_t>{2401, 500}));
    EXPECT_FALSE(a->IsControlled);
    EXPECT_FALSE(a->TryAddEffect(2600, {std::any(platform::Vector3{1, 0, 0}), std::any(1.0f)}));
    EXPECT_FALSE(a->TryAddEffect(2700, {}));
    EXPECT_TRUE(Logged("ID=2700,name=s2700 can not added when status 500 exist!"));
    Steps(31);
    // The shield lasted 1 s and 31 steps have passed, so the same call that was refused now
    // succeeds.
    EXPECT_TRUE(a->TryAddEffect(2700, {}));
}

TEST_F(KnockAndShieldControlTest, Status2600PushesAlongItsVelocityThenStops) {
    auto* a = Actor("A");
    auto* mover = a->GetGameObject()->AddComponent<AutoMoveHero>();
    mover->canSearch = false;
    ASSERT_TRUE(a->TryAddEffect(2600, {std::any(platform::Vector3{3, 0, 0}), std::any(0.5f)}));
    EXPECT_TRUE(a->IsControlled);
    Steps(20);
    // 3 units a second for 0.5 s make 1.5. The tolerance of 0.11 allows one frame more or less,
    // which is 3 / 30 = 0.1.
    EXPECT_NEAR(a->GetTransform()->Position().x, 1.5f, 0.11f);
    EXPECT_FALSE(a->IsControlled);
    EXPECT_EQ(mover->InputVelocity(), platform::Vector3::Zero());
    const float x = a->GetTransform()->Position().x;
    Steps(10);
    EXPECT_FLOAT_EQ(a->GetTransform()->Position().x, x);

    // The flag is a switch: the knock-back's end frees an actor whose stun still lasts.
    ASSERT_TRUE(a->TryAddEffect(2000, {std::any(5.0f)}));
    ASSERT_TRUE(a->TryAddEffect(2600, {std::any(platform::Vector3{1, 0, 0}), std::any(0.5f)}));
    // 0.67 s: past the knock-back's 0.5 s, well inside the stun's 5 s.
    Steps(20);
    EXPECT_EQ(Ids(a), (std::vector<std::uint32_t>{2000}));
    EXPECT_FALSE(a->IsControlled);
}

TEST_F(KnockAndShieldControlTest, Status2700FliesTheModelOnItsCurveForItsFixedTime) {
    for (const float scale : {1.0f, 0.5f}) {
        platform::Time::SetTimeScale(scale);
        auto* a = Actor("A");
        auto* model = platform::GameObject::Create("Model", a->GetGameObject());
        a->PlayerAnim = model->AddComponent<platform::Animator>();
        a->personAtk()->StartAttack(1);
        ASSERT_TRUE(a->TryAddEffect(2700, {std::any(9.0f)}));  // its own time, whatever given
        EXPECT_TRUE(a->IsControlled);
        EXPECT_FALSE(a->personAtk()->IsStartAttack());
        // The height is compared by the fixed clock and the duration by the frame clock, so each
        // gets its own starting point.
        const float start = platform::Time::fixedTime(), begun = platform::Time::time();
        float peak = 0;
        bool onCurve = true;
        const float frame = 1.0f / 30;
        // The limit of one second of game time ends the loop even if the status never does.
        while (a->StatusCount() > 0 && platform::Time::time() - start < 1) {
            Step(frame);
            const float t = platform::Time::fixedTime() - start;
            const float y = model->GetTransform()->LocalPosition().y;
            // A negative height means the curve has passed the landing, where the model is no
            // longer expected to follow it.
            if (Status2700::Height(t) >= 0)
                onCurve = onCurve && std::abs(y - Status2700::Height(t)) < 1e-4f;
            peak = std::max(peak, y);
        }
        EXPECT_TRUE(onCurve) << scale;
        // The status can end only on a frame, so it may overrun by up to one scaled frame: at
        // scale 1 the 14th step ends it, at 0.467 s.
        EXPECT_NEAR(platform::Time::time() - begun, 0.4375f, frame * scale + 1e-3f) << scale;
        EXPECT_NEAR(peak, 1.53125f, 0.02f) << scale;
        EXPECT_FALSE(a->IsControlled);
        EXPECT_TRUE(a->personAtk()->IsStartAttack());
        Steps(3);
        EXPECT_FLOAT_EQ(model->GetTransform()->LocalPosition().y, 0);
    }

    // Dead mid-flight: its attack stays off.
    platform::Time::SetTimeScale(1);
    auto* b = Actor("B");
    b->personAtk()->StartAttack(1);
    ASSERT_TRUE(b->TryAddEffect(2700, {}));
    b->SetIsDie(true);
    // With the scale back at 1 these steps are 0.67 s, longer than the flight; at 0.5 they would
    // be 0.33 s and b would still be in the air.
    Steps(20);
    EXPECT_EQ(b->StatusCount(), 0u);
    EXPECT_FALSE(b->IsControlled);
    EXPECT_FALSE(b->personAtk()->IsStartAttack());
}

}  // namespace
}  // namespace Orvex::Data::Test
