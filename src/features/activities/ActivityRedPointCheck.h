// ActivityRedPointCheck: the gate of a red dot beside an activity entry. While the activity system is
// locked it hides its object unless another condition of the nearest dot widget (those it is not told
// to ignore) is on. It never shows the object again itself.
#pragma once

#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "state/updates/RedPointCondition.h"

namespace Orvex::UI {
class RedPointHelper;
}

namespace Orvex::Activities {

class ActivityRedPointCheck : public Flint::FlintBehaviour {
public:
    ActivityRedPointCheck() = default;
    ActivityRedPointCheck(const ActivityRedPointCheck& other)
        : Flint::FlintBehaviour(other), _conditions(other._conditions) {}
    PLATFORM_CLONABLE(ActivityRedPointCheck)

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Check();

    std::vector<Data::RedPointCondition> _conditions;  // conditions to ignore
    bool _unlocked = false;

private:
    void Watch();

    platform::WeakRef<UI::RedPointHelper> _helper;
    bool _watching = false;
    platform::rx::Disposable _watch;
};

}  // namespace Orvex::Activities
