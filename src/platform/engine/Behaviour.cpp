/*
 * Passes a behaviour's enabling, per-frame callback bookkeeping and delayed calls on to the
 * engine's World. What is decided here is whether a request changes anything, and whether the
 * behaviour counts as active or may host routines.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace platform {

Behaviour::~Behaviour() {
    StopAllCoroutines();
}

void Behaviour::SetEnabled(bool enabled) {
    Engine::Instance().GetWorld().SetEnabled(*this, enabled);
}

void Behaviour::Lacks(std::uint8_t callback) {
    // Each callback has its own bit, so the world hears of each one once: with lacks_ at 2, a call
    // with 4 makes it 6, and a second call with 4 returns here.
    if ((lacks_ & callback) != 0) {
        return;
    }
    lacks_ |= callback;
    Engine::Instance().GetWorld().Lacks(*this, callback);
}

void Behaviour::SetUpdating(bool updating) {
    // The flag holds the opposite of the argument, so equality here means nothing changes.
    if (updateIdle_ == !updating) {
        return;
    }
    Engine::Instance().GetWorld().SetUpdateIdle(*this, !updating);
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && GetGameObject() && GetGameObject()->ActiveInHierarchy();
}

bool Behaviour::CanStartCoroutines() const {
    // The enabled flag is not asked for: a disabled behaviour on an active object passes, a dying
    // one does not.
    return GetGameObject() && GetGameObject()->ActiveInHierarchy() && !Dying();
}

std::string Behaviour::HostDescription() const {
    return "the game object '" + (GetGameObject() ? GetGameObject()->Name() : std::string()) + "'";
}

void Behaviour::Invoke(std::string name, float seconds) {
    Engine::Instance().GetWorld().AddInvoke(*this, std::move(name), seconds, 0);
}

void Behaviour::InvokeRepeating(std::string name, float seconds, float repeatRate) {
    Engine::Instance().GetWorld().AddInvoke(*this, std::move(name), seconds, repeatRate);
}

void Behaviour::CancelInvoke(std::string_view name) {
    Engine::Instance().GetWorld().CancelInvoke(*this, &name);
}

void Behaviour::CancelInvoke() {
    // A null pointer stands where the other overload passes a name, since this call is not limited
    // to one.
    Engine::Instance().GetWorld().CancelInvoke(*this, nullptr);
}

bool Behaviour::IsInvoking(std::string_view name) const {
    return Engine::Instance().GetWorld().IsInvoking(*this, &name);
}

bool Behaviour::IsInvoking() const {
    return Engine::Instance().GetWorld().IsInvoking(*this, nullptr);
}

}  // namespace platform
