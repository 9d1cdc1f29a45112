// UITweenerWaiter: plays a position tween on its object and reports to an event waiter once it has
// finished (and from then on).
#pragma once

#include <any>

#include "framework/IWaitEvent.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"

namespace Orvex::UI {

class UITweenerWaiter : public platform::Behaviour, public Flint::IWaitEvent {
public:
    UITweenerWaiter() = default;
    UITweenerWaiter(const UITweenerWaiter& other) : platform::Behaviour(other) {}
    PLATFORM_CLONABLE(UITweenerWaiter)

    void tweenPosition(const platform::Vector3& from, const platform::Vector3& to, float duration);
    void tweenFinished() { isFinished = true; }
    bool IsEventFinished(const std::any& evt) override {
        (void)evt;
        return isFinished;
    }
    const platform::OperationTable* Operations() const override;

private:
    bool isFinished = false;
};

}  // namespace Orvex::UI
