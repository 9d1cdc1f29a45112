// Playing animator states while following their progress: the point stream, the routine and task
// forms, and the animator kind of WaitForAnimation.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "framework/CommonExtensions.h"
#include "framework/WaitForAnimation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"

namespace Flint::test {
namespace {

using platform::Animator;
using platform::AnimatorController;
using platform::GameObject;

// Both states carry ObservableStateMachineTrigger, which PlayAnim's completion depends on. Attack
// lasts 0.4 s and does not loop, so at the 0.02 s step used below one play takes 20 steps.
constexpr const char* Controller = R"({
  "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Attack", "length": 0.4}],
  "layers": [{"defaultState": "Idle", "states": [
    {"name": "Idle", "clip": "Idle", "behaviours": ["ObservableStateMachineTrigger"]},
    {"name": "Attack", "clip": "Attack", "behaviours": ["ObservableStateMachineTrigger"]}]}]})";

class PlayAnimTest : public FrameworkFixture {
protected:
    Animator* Make(const char* json = Controller) {
        return GameObject::Create("Hero")->AddComponent<Animator>(
            AnimatorController::FromJson("Hero", json));
    }
};

TEST_F(PlayAnimTest, PointsStreamCountsEachPassedPointOnce) {
    Animator* a = Make();
    std::vector<int> counts;
    auto sub = CommonExtensions::PlayAnim(a, "Attack", 0, {0.5f, 1.0f}).Subscribe([&](int n) {
        counts.push_back(n);
    });
    // Subscribing already switches the state: Attack is current before the engine has stepped
    // once.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Attack");
    // 40 steps cover 0.8 s, twice the clip. Point 0.5 is passed at 0.2 s and point 1.0 at 0.4 s,
    // and the remaining 0.4 s would expose a repeated count. The leading 0 arrives before a point
    // is passed.
    for (int i = 0; i < 40; ++i) {
        platform::Engine::Instance().Step(0.02f);
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2}));
    sub.Dispose();
}

TEST_F(PlayAnimTest, RoutineAndTaskEndAfterOnePlayAndNeverWithoutTriggers) {
    Animator* a = Make();
    bool routineDone = false;
    // The animator and the flag go in as parameters because a coroutine frame keeps copies of its
    // parameters. Captures would stay in the temporary lambda, which is gone once this statement
    // ends while the routine is still suspended.
    platform::RoutineRunner::Main().StartCoroutine(
        [](Animator* anim, bool* done) -> platform::Routine {
            co_await CommonExtensions::PlayAnim(anim, "Attack", 0);
            *done = true;
        }(a, &routineDone));
    // 19 steps reach 0.38 s, just short of the end; the three further steps below reach 0.44 s.
    for (int i = 0; i < 19; ++i) {
        platform::Engine::Instance().Step(0.02f);
    }
    EXPECT_FALSE(routineDone);
    WaitForAnimation busy({a});
    EXPECT_FALSE(busy.finished());
    for (int i = 0; i < 3; ++i) {
        platform::Engine::Instance().Step(0.02f);
    }
    EXPECT_TRUE(routineDone);
    EXPECT_TRUE(busy.finished());

    auto task = CommonExtensions::PlayAnimAsync(a, "Attack", 0);
    for (int i = 0; i < 25; ++i) {
        platform::Engine::Instance().Step(0.02f);
    }
    EXPECT_TRUE(task.IsCompleted());

    // The same clip without the trigger behaviour: after 50 steps, or 1 s, the task is still
    // pending, so code awaiting it would not resume.
    Animator* bare = Make(R"({"clips": [{"name": "Attack", "length": 0.4}],
                             "layers": [{"states": [{"name": "Attack", "clip": "Attack"}]}]})");
    auto never = CommonExtensions::PlayAnimAsync(bare, "Attack", 0);
    for (int i = 0; i < 50; ++i) {
        platform::Engine::Instance().Step(0.02f);
    }
    EXPECT_FALSE(never.IsCompleted());
}

}  // namespace
}  // namespace Flint::test
