// Lets events placed on animation clips send messages (up the hierarchy or to this object) and set
// parameters of the animator beside it.
#pragma once

#include <any>
#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Animator;
}

namespace Orvex::Data {

class AnimationEvent final : public Flint::FlintBehaviour {
public:
    void CastEventUpward(std::string eventName);
    void CastEventDownward(std::string eventName);
    // The setters work only with receiveValueSetEvent. The trigger takes its name as a string; the
    // others a two-element std::vector<std::any> of a name and a value of their type. Another shape
    // is one error naming the setter, and nothing is set.
    void AniEventSetTrigger(const std::any& triggerName);
    void AniEventSetFloat(const std::any& param);
    void AniEventSetBool(const std::any& param);
    void AniEventSetInt(const std::any& param);

    const platform::OperationTable* Operations() const override;

    bool receiveValueSetEvent = false;

private:
    platform::Animator* Anim();
    template <class T, class Set>
    void SetParameter(const char* setter, const std::any& param, Set set);

    platform::WeakRef<platform::Animator> _animator;
};

}  // namespace Orvex::Data
