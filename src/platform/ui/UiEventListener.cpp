/*
 * Forwards each notification to the callback of the same name, putting the object in front of the
 * arguments so that one handler can serve several objects. Typed text has no callback here. Get is
 * the way in, and creates the listener on first use.
 */
#include "platform/ui/UiEventListener.h"

#include <utility>

#include "platform/engine/GameObject.h"

namespace platform::ui {

// A null object gives null, so callers chaining on the result must check the object first, as
// ReplaceClick does.
UiEventListener* UiEventListener::Get(GameObject* object) {
    return object ? object->GetOrAddComponent<UiEventListener>() : nullptr;
}

void UiEventListener::ReplaceClick(GameObject* object, std::function<void()> handler) {
    // The wrapper drops the object argument, since the handler takes none.
    if (object)
        Get(object)->onClick.Replace([handler = std::move(handler)](GameObject*) { handler(); });
}

void UiEventListener::OnClick() {
    onClick.Invoke(GetGameObject());
}
void UiEventListener::OnDoubleClick() {
    onDoubleClick.Invoke(GetGameObject());
}
void UiEventListener::OnPress(bool pressed) {
    onPress.Invoke(GetGameObject(), pressed);
}
void UiEventListener::OnSelect(bool selected) {
    onSelect.Invoke(GetGameObject(), selected);
}
void UiEventListener::OnHover(bool over) {
    onHover.Invoke(GetGameObject(), over);
}
void UiEventListener::OnDragStart() {
    onDragStart.Invoke(GetGameObject());
}
void UiEventListener::OnDrag(Vector2 delta) {
    onDrag.Invoke(GetGameObject(), delta);
}
void UiEventListener::OnDragEnd() {
    onDragEnd.Invoke(GetGameObject());
}
void UiEventListener::OnScroll(float delta) {
    onScroll.Invoke(GetGameObject(), delta);
}
void UiEventListener::OnKey(UiKey key) {
    onKey.Invoke(GetGameObject(), key);
}

}  // namespace platform::ui
