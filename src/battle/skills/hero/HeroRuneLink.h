// What the hero skills and their runes share: the rune messages of one actor on the bus, the check
// that a message carries the values its reader needs, the callbacks a rune hands over (safe past
// the rune's life), the boolean argument those callbacks take, the runes' straight shots, and a
// handler held on one of the actor's damage hooks.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/skills/HeldHandler.h"
#include "platform/base/Hook.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
struct Quaternion;
}  // namespace platform

namespace platform::rx {
class CompositeDisposable;
class Disposable;
}  // namespace platform::rx

namespace Orvex::Data {

class Person;
struct MessageParamSkillInterface;

using RuneCallBack = std::function<void(const std::any&)>;

class HeroRuneLink {
public:
    using Handler = std::function<void(const MessageParamSkillInterface&)>;

    // `handler` hears every MessageParamSkillInterface whose owner is `owner`.
    static platform::rx::Disposable Listen(Person* owner, Handler handler);
    static void Listen(Person* owner, Handler handler, platform::rx::CompositeDisposable& subs);
    // Keeps in `slot` the callback of each link from `owner` with `id` (the latest one), while
    // `subs` holds the subscription.
    static void KeepCallBack(Person* owner, std::uint32_t id, RuneCallBack& slot,
                             platform::rx::CompositeDisposable& subs);
    // Whether `message` carries at least `count` values; else one error names the reader and the
    // sender (a parent and its rune), and the message is to be ignored.
    static bool Carries(const MessageParamSkillInterface& message, std::size_t count,
                        std::uint32_t readerId);
    // A status id carried as a float, truncated; 0 (no status) for a value no id can be.
    static std::uint32_t TruncatedId(float value);
    // The boolean a parent passes to a rune's callback; false, with one error naming `who`, for
    // anything else.
    static bool BoolArgument(const std::any& argument, std::uint32_t who, bool& value);
    // The same for the count a parent passes (an integer).
    static bool CountArgument(const std::any& argument, std::uint32_t who, std::int32_t& value);
    // Publishes a rune's hand-over.
    static void Publish(Person* owner, std::uint32_t id, std::vector<float> param,
                        RuneCallBack callBack);

    // A callback to `fn` of `self` that does nothing once `self` is gone.
    template <class T>
    static RuneCallBack CallBackOf(T* self, void (T::*fn)(const std::any&)) {
        const platform::WeakRef<T> weak = self;
        return [weak, fn](const std::any& argument) {
            if (T* alive = weak.Get())
                (alive->*fn)(argument);
        };
    }

    // One straight shot of a rune: `effect` played at the hero without a time limit, turned to
    // `rotation` and flown by its DistantShotGoSkill (physical, not a supporter's) at speed 3 over
    // `moveDis`, hitting each of the hero's enemies of this moment once with ratio `sr`; it ends
    // through the effect manager.
    static void SpawnShot(const std::string& effect, Person* hero,
                          const platform::Quaternion& rotation, float radius, float moveDis,
                          float sr, std::uint32_t skillId, float staticValue);
};

// One handler on a damage hook of an actor.
using HeldHook = HeldHandler<Person, float(float, Person*)>;

}  // namespace Orvex::Data
