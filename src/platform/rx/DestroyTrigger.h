#pragma once

// The component that ends subscriptions with its scene object: AddTo(component) and
// TakeUntilDestroy(component) put one on the component's object (once per object). When the
// object is destroyed, or this trigger alone is, it publishes once on OnDestroyAsObservable and
// disposes everything added to it. An object destroyed before it was ever activated (so no
// OnDestroy callback) still ends them, when the trigger itself goes.

#include "platform/engine/Behaviour.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace platform::rx {

class DestroyTrigger final : public Behaviour {
public:
    DestroyTrigger() = default;
    ~DestroyTrigger() override;

    // The object's trigger, added when missing; nullptr when the object is gone.
    static DestroyTrigger* For(GameObject* gameObject);

    // Disposed when this trigger is destroyed; at once when that already happened.
    void AddDisposableOnDestroy(const Disposable& item);
    // Unit, then completion, on destruction; a subscriber that comes later gets both at once.
    Observable<Unit> OnDestroyAsObservable() const { return onDestroy_; }
    bool IsFired() const { return fired_; }

    void OnDestroy() override { Fire(); }

private:
    void Fire();

    CompositeDisposable disposeOnDestroy_;
    Subject<Unit> onDestroy_;
    bool fired_ = false;  // destruction has been published
};

}  // namespace platform::rx
