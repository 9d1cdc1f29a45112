/*
 * Runs a 10 s removal timer on the base UIManager instead of on the object itself, and lets a
 * pause or focus event destroy the object early and stop that timer. Without a manager in Awake no
 * timer starts, and only those events remove the object.
 */
#include "ui/menu/UnpopOnPause.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSeconds.h"
#include "ui/menu/UIManager.h"

namespace Orvex::UI {

void UnpopOnPause::Awake() {
    if (UIManager* base = UIManager::BaseInstance())
        hideCo = base->StartCoroutine(RemoveLater(GetGameObject()));
}

// Static with a weak reference, since the manager runs it and it may outlast this component.
platform::Routine UnpopOnPause::RemoveLater(platform::WeakRef<platform::GameObject> object) {
    co_await platform::WaitForSeconds{10.0f};
    if (object)
        platform::GameObject::Destroy(object.Get());
}

void UnpopOnPause::RemoveNow() {
    platform::GameObject::Destroy(GetGameObject());
    if (UIManager* base = UIManager::BaseInstance(); base && hideCo)
        base->StopCoroutine(hideCo);
}

void UnpopOnPause::OnApplicationPause(bool) {
    RemoveNow();
}
void UnpopOnPause::OnApplicationFocus(bool) {
    RemoveNow();
}

}  // namespace Orvex::UI
