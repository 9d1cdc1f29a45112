/*
 * Gathers UI sizing, curve movement, an hourly timer and animation tracking. Movement runs as a
 * routine that rechecks its target each frame, and a callback form wraps that routine in a
 * subscription bound to the moved object. Animation tracking rests on one stream of passed points;
 * the awaitable forms reduce it to the single point 1, the end of the first play-through.
 */
#include "framework/CommonExtensions.h"

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "framework/ClientTime.h"
#include "framework/FlintClocks.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Factories.h"
#include "platform/rx/FromRoutine.h"
#include "platform/rx/ObservableAwaiter.h"
#include "platform/rx/ObservableStateMachineTrigger.h"
#include "platform/rx/Timers.h"

namespace Flint {

platform::Vector2 CommonExtensions::GetWindowSize(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    const float aspect = w / h;
    // From 2:3 upward the height is fixed and the width follows the screen; on narrower screens
    // the width leads. A 1:2 screen gets a height of twice FIXED_WIDTH.
    const float uiHeight = aspect >= 0.6666667f
                               ? static_cast<float>(FIXED_HEIGHT)
                               : std::nearbyint(static_cast<float>(FIXED_WIDTH) / aspect);
    // Uses the rounded height, so the screen's aspect is kept exactly and a narrow screen's width
    // can differ from FIXED_WIDTH by a fraction.
    return platform::Vector2(w * uiHeight / h, uiHeight);
}

platform::Routine CommonExtensions::MoveBezier(platform::Transform* transform, float time,
                                               platform::Vector3 startPoint,
                                               platform::Vector3 middlePoint,
                                               platform::Vector3 targetPoint) {
    const platform::WeakRef<platform::Transform> target(transform);
    if (!target)
        co_return;
    const float s = FlintClocks::GameTime();
    // With a time of zero or less the loop is not entered, which also keeps the division by time
    // below away from zero.
    while (s + time > FlintClocks::GameTime()) {
        // Read again after every frame, because the transform can be destroyed while the routine
        // is suspended.
        platform::Transform* moved = target.Get();
        if (!moved)
            co_return;
        const float t = (FlintClocks::GameTime() - s) / time;
        const float u = 1.0f - t;
        // Quadratic Bezier: at t = 0.5 the start, middle and target points weigh 0.25, 0.5 and
        // 0.25, so the middle point pulls the path without lying on it.
        moved->SetPosition(u * u * startPoint + 2.0f * t * u * middlePoint + t * t * targetPoint);
        co_await platform::NextFrame{};
    }
}

void CommonExtensions::MoveBezier(platform::Transform* transform, float time,
                                  platform::Vector3 startPoint, platform::Vector3 middlePoint,
                                  platform::Vector3 targetPoint, std::function<void()> callback) {
    if (!platform::EngineObject::IsAlive(transform))
        return;
    // The five-argument call picks the routine overload. The callback hangs on completion, not on
    // values, and AddTo ends the subscription with the object, so a destroyed object's move is not
    // left running.
    platform::rx::FromRoutine(
        [=] { return MoveBezier(transform, time, startPoint, middlePoint, targetPoint); })
        .Subscribe([](const platform::rx::Unit&) {}, nullptr,
                   [callback = std::move(callback)] {
                       if (callback)
                           callback();
                   })
        .AddTo(transform->GetGameObject());
}

platform::Vector3 CommonExtensions::CenterPositionToLocalPosition(
    platform::Vector2 pivot, float width, float height, platform::Vector3 centerPosition) {
    // Moves from the rectangle's centre to its pivot: pivot (0, 0) with size 100 by 40 shifts by
    // (-50, -20), pivot (0.5, 0.5) by nothing.
    return centerPosition +
           platform::Vector3((pivot.x - 0.5f) * width, (pivot.y - 0.5f) * height, 0.0f);
}

platform::rx::Observable<std::int64_t> CommonExtensions::EveryHourTimer() {
    const platform::DateTime now = FlintClocks::ServerNow();
    // Hour 23 adds 24 hours and lands on the next midnight. At 14:25:30 the first tick is due in
    // 2070 seconds; exactly on the hour it is a full 3600 away.
    const platform::DateTime nextHour = now.Date().AddHours(now.Hour() + 1);
    const double due = (nextHour - now).TotalSeconds();
    return platform::rx::TimerRealtime(due, 3600.0);
}

platform::rx::Observable<int> CommonExtensions::PlayAnim(platform::Animator* animator,
                                                         std::string stateName, int layer,
                                                         std::vector<float> statePoint) {
    using Trigger = platform::rx::ObservableStateMachineTrigger;
    // Play runs at the call itself, not when someone subscribes.
    animator->Play(stateName, layer);
    std::vector<platform::rx::Observable<Trigger::OnStateInfo>> updates;
    for (Trigger* trigger : animator->GetBehaviours<Trigger>()) {
        updates.push_back(trigger->OnStateUpdateAsObservable());
    }
    if (updates.empty()) {
        return platform::rx::Never<int>();  // nothing to follow: silent for good, never completing
    }
    // Made once per call and shared by all subscriptions to the result, so a count delivered to
    // one subscriber is not repeated for another.
    auto seen = std::make_shared<std::set<int>>();
    return platform::rx::Merge(std::move(updates))
        .Where([stateName](const Trigger::OnStateInfo& info) {
            return info.stateInfo.IsName(stateName);
        })
        .Select([points = std::move(statePoint)](const Trigger::OnStateInfo& info) {
            int passed = 0;
            // Points must be in ascending order, since the scan stops at the first one not
            // reached. With {0.5, 1.0}, times 0.3, 0.6 and 1.2 give 0, 1 and 2; a jump from 0.3 to
            // 1.2 skips the 1.
            while (passed < static_cast<int>(points.size()) &&
                   points[static_cast<size_t>(passed)] <= info.stateInfo.normalizedTime) {
                ++passed;
            }
            return passed;
        })
        .Where([seen](int count) { return seen->insert(count).second; });
}

namespace {

// The first count of the point 1: the state has played to its end once.
platform::rx::Observable<int> PlayedOnce(platform::Animator* animator, std::string stateName,
                                         int layer) {
    // The stream also reports 0 while the state is still short of its end, so the filter drops
    // that count.
    return CommonExtensions::PlayAnim(animator, std::move(stateName), layer,
                                      std::vector<float>{1.0f})
        .Where([](int count) { return count >= 1; });
}

}  // namespace

platform::rx::Observable<int> CommonExtensions::PlayAnim(platform::Animator* animator,
                                                         std::string stateName,
                                                         std::vector<float> statePoint) {
    return PlayAnim(animator, std::move(stateName), 0, std::move(statePoint));
}

platform::Routine CommonExtensions::PlayAnim(platform::Animator* animator, std::string stateName,
                                             int layer) {
    // PlayedOnce has already started the state here; the await only follows it.
    const platform::rx::Observable<int> ended = PlayedOnce(animator, std::move(stateName), layer);
    co_await ended;
}

platform::Task<void> CommonExtensions::PlayAnimAsync(platform::Animator* animator,
                                                     std::string stateName, int layer) {
    const platform::rx::Observable<int> ended = PlayedOnce(animator, std::move(stateName), layer);
    co_await ended;
}

}  // namespace Flint
