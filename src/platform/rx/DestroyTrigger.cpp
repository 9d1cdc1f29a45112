/*
 * Ties handles and streams to the life of a scene object through a component on it. OnDestroy and
 * the destructor both lead to Fire, whose body runs once. A gone object gets no trigger: a handle
 * tied to it is disposed at once, and its destroy stream is a ready Unit with completion.
 */
#include "platform/rx/DestroyTrigger.h"

#include "platform/engine/GameObject.h"
#include "platform/rx/Factories.h"

namespace platform::rx {

namespace {

bool Gone(const EngineObject* object) {
    return object == nullptr || !EngineObject::IsAlive(object);
}

}  // namespace

DestroyTrigger::~DestroyTrigger() {
    Fire();
}

DestroyTrigger* DestroyTrigger::For(GameObject* gameObject) {
    if (Gone(gameObject))
        return nullptr;
    return gameObject->GetOrAddComponent<DestroyTrigger>();
}

void DestroyTrigger::AddDisposableOnDestroy(const Disposable& item) {
    if (fired_) {
        item.Dispose();
        return;
    }
    disposeOnDestroy_.Add(item);
}

void DestroyTrigger::Fire() {
    if (fired_)
        return;
    // Set before publishing, so a handler that adds a disposable meanwhile has it disposed at
    // once.
    fired_ = true;
    onDestroy_.OnNext(Unit{});
    onDestroy_.OnCompleted();
    disposeOnDestroy_.Dispose();
}

const Disposable& Disposable::AddTo(GameObject* gameObject) const {
    if (auto* trigger = DestroyTrigger::For(gameObject)) {
        trigger->AddDisposableOnDestroy(*this);
    } else {
        Dispose();
    }
    return *this;
}

const Disposable& Disposable::AddTo(Component* component) const {
    // Null stands for a gone component, which is then never asked for its object.
    return AddTo(Gone(component) ? nullptr : component->GetGameObject());
}

namespace detail {

Observable<Unit> OnDestroyObservable(GameObject* gameObject) {
    if (auto* trigger = DestroyTrigger::For(gameObject))
        return trigger->OnDestroyAsObservable();
    return ReturnUnit();
}

Observable<Unit> OnDestroyObservable(Component* component) {
    return OnDestroyObservable(Gone(component) ? nullptr : component->GetGameObject());
}

}  // namespace detail

}  // namespace platform::rx
