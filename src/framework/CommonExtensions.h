// CommonExtensions: shared helpers of menus, effects and skills: the screen size in UI units, a curved
// move of an object along a quadratic Bezier curve on the game clock, a widget's centre as a local
// position, an hourly timer on the client clock, appending one element to a sequence, and playing an
// animator state while following its progress.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/rx/Observable.h"

namespace platform {
class Animator;
class Transform;
}  // namespace platform

namespace Flint {

class CommonExtensions {
public:
    static constexpr int FIXED_WIDTH = 720;    // UI reference width, UI units
    static constexpr int FIXED_HEIGHT = 1080;  // UI reference height, UI units

    // The screen size in UI units for a screen of width × height pixels: the UI height is 1080 on
    // screens at least 2:3 wide, else 720 ÷ aspect rounded half to even (the UI width stays 720).
    static platform::Vector2 GetWindowSize(int screenWidth, int screenHeight);

    // Moves the transform's world position along the curve over `time` seconds of game time, one point
    // per frame from startPoint (t = 0) to just short of targetPoint; ends at once when the transform
    // is gone (also when it goes during the move) or `time` <= 0.
    static platform::Routine MoveBezier(platform::Transform* transform, float time,
                                        platform::Vector3 startPoint, platform::Vector3 middlePoint,
                                        platform::Vector3 targetPoint);
    // Runs that move on the main runner tied to the transform's object, then calls `callback`; nothing
    // at all when the transform is gone; destroying the object stops the move without the callback.
    static void MoveBezier(platform::Transform* transform, float time, platform::Vector3 startPoint,
                           platform::Vector3 middlePoint, platform::Vector3 targetPoint,
                           std::function<void()> callback);

    // The local position that puts the centre of a widget (pivot as fractions of its size from the
    // bottom-left corner, size in UI units) at `centerPosition`.
    static platform::Vector3 CenterPositionToLocalPosition(platform::Vector2 pivot, float width,
                                                           float height,
                                                           platform::Vector3 centerPosition);

    // Counts 0, 1, 2 ...: the first at the next full hour of the client clock, then every hour of real time.
    static platform::rx::Observable<std::int64_t> EveryHourTimer();

    // Plays the state, then counts how many leading `statePoint` entries are not above its normalized
    // time at each update of its ObservableStateMachineTrigger behaviours; each count goes out the
    // first time it occurs. Nothing comes out (ever) when the states carry no such trigger.
    static platform::rx::Observable<int> PlayAnim(platform::Animator* animator,
                                                  std::string stateName, int layer,
                                                  std::vector<float> statePoint);
    static platform::rx::Observable<int> PlayAnim(platform::Animator* animator,
                                                  std::string stateName,
                                                  std::vector<float> statePoint);
    // Plays the state; ends once it has played to its end one time (the point 1 passed).
    static platform::Routine PlayAnim(platform::Animator* animator, std::string stateName,
                                      int layer);
    static platform::Task<void> PlayAnimAsync(platform::Animator* animator, std::string stateName,
                                              int layer);

    // `source` followed by `item`; `source` is not changed.
    template <class T>
    static std::vector<T> Add(const std::vector<T>& source, T item) {
        std::vector<T> out(source);
        out.push_back(std::move(item));
        return out;
    }
};

}  // namespace Flint
