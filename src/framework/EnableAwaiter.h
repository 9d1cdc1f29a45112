// EnableAwaiter: a component to await its scene object becoming active or inactive in the hierarchy.
// Any enable or disable ends a pending wait of either kind; destroying the object fails pending waits
// with "GameObject is destroyed!".
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/engine/Task.h"
#include "platform/rx/Subject.h"

namespace Flint {

class EnableAwaiter : public FlintBehaviour {
public:
    // Completes when the object is active in the hierarchy; at once when it already is.
    platform::Task<void> WaitForEnable();
    // Completes when the object is inactive; at once when it already is.
    platform::Task<void> WaitForDisable();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static platform::Task<void> WaitOn(const platform::rx::Subject<bool>& subject);
    void SendAndRenew(bool value);

    platform::rx::Subject<bool> _enableSub;  // ends at the next enable or disable
};

}  // namespace Flint
