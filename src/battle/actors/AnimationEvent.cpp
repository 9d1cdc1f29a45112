/*
 * Turns events on animation clips into messages to game objects or into parameter changes on the
 * animator of the same object. Operations lists the callable methods by name. The float, bool and
 * int setters share SetParameter, which unpacks and checks the argument before it touches the
 * animator; the trigger setter does the same for a single string. receiveValueSetEvent gates the
 * setters but not the two message methods.
 */
#include "battle/actors/AnimationEvent.h"

#include <vector>

#include "framework/FlintLog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"

namespace Orvex::Data {

// Looks the animator up on first use and again whenever the weak reference has gone empty, so a
// replaced animator is found. Returns null if the object has none.
platform::Animator* AnimationEvent::Anim() {
    if (!_animator)
        _animator = GetComponent<platform::Animator>();
    return _animator.Get();
}

void AnimationEvent::CastEventUpward(std::string eventName) {
    GetGameObject()->SendMessageUpwards(eventName);
}

void AnimationEvent::CastEventDownward(std::string eventName) {
    GetGameObject()->SendMessage(eventName);
}

void AnimationEvent::AniEventSetTrigger(const std::any& triggerName) {
    if (!receiveValueSetEvent)
        return;
    // The pointer form of any_cast gives null on a mismatch and does not throw. The type must be
    // exactly std::string; an any made from a plain literal holds a const char* and is refused.
    const auto* name = std::any_cast<std::string>(&triggerName);
    if (name == nullptr) {
        Flint::FlintLog::LogError("AniEventSetTrigger of '" + GetGameObject()->Name() +
                                  "': the trigger name is not a string");
        return;
    }
    if (auto* anim = Anim())
        anim->SetTrigger(*name);
}

// The value's type must match T exactly, as any_cast does not convert: for AniEventSetFloat the
// pair "Speed" and 1.0f passes, while 1 or 1.0 is logged as an error. The size is checked before
// the two elements are read.
template <class T, class Set>
void AnimationEvent::SetParameter(const char* setter, const std::any& param, Set set) {
    if (!receiveValueSetEvent)
        return;
    const auto* pair = std::any_cast<std::vector<std::any>>(&param);
    const std::string* name = nullptr;
    const T* value = nullptr;
    if (pair != nullptr && pair->size() == 2) {
        name = std::any_cast<std::string>(&(*pair)[0]);
        value = std::any_cast<T>(&(*pair)[1]);
    }
    if (name == nullptr || value == nullptr) {
        Flint::FlintLog::LogError(std::string(setter) + " of '" + GetGameObject()->Name() +
                                  "': expects a name and a value of its type");
        return;
    }
    // A missing animator is passed over silently, unlike a malformed argument.
    if (auto* anim = Anim())
        set(*anim, *name, *value);
}

void AnimationEvent::AniEventSetFloat(const std::any& param) {
    SetParameter<float>(
        "AniEventSetFloat", param,
        [](platform::Animator& a, const std::string& n, float v) { a.SetFloat(n, v); });
}

void AnimationEvent::AniEventSetBool(const std::any& param) {
    SetParameter<bool>(
        "AniEventSetBool", param,
        [](platform::Animator& a, const std::string& n, bool v) { a.SetBool(n, v); });
}

void AnimationEvent::AniEventSetInt(const std::any& param) {
    SetParameter<int>(
        "AniEventSetInt", param,
        [](platform::Animator& a, const std::string& n, int v) { a.SetInteger(n, v); });
}

const platform::OperationTable* AnimationEvent::Operations() const {
    // Built once and shared by all instances. It starts from a copy of the base class's table, so
    // the inherited operations stay available.
    static const platform::OperationTable table =
        platform::OperationTable(FlintBehaviour::Operations())
            .Add("CastEventUpward", &AnimationEvent::CastEventUpward)
            .Add("CastEventDownward", &AnimationEvent::CastEventDownward)
            .Add("AniEventSetTrigger", &AnimationEvent::AniEventSetTrigger)
            .Add("AniEventSetFloat", &AnimationEvent::AniEventSetFloat)
            .Add("AniEventSetBool", &AnimationEvent::AniEventSetBool)
            .Add("AniEventSetInt", &AnimationEvent::AniEventSetInt);
    return &table;
}

}  // namespace Orvex::Data
