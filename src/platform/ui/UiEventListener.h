// Callbacks on an object for the input camera's notifications, for code that wants to react to a
// click, press or drag without a component of its own. Each callback is a UiCallback: Replace sets
// the one handler, Subscribe adds another.
#pragma once

#include <functional>

#include "platform/base/Vector2.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/UiCallback.h"
#include "platform/ui/UiEventHandler.h"

namespace platform::ui {

class UiEventListener : public Behaviour, public UiEventHandler {
public:
    UiEventListener() = default;
    UiEventListener(const UiEventListener& other) : Behaviour(other) {}
    PLATFORM_CLONABLE(UiEventListener)

    // The listener of the object, added when it has none.
    static UiEventListener* Get(GameObject* object);
    // Makes `handler` the object's one click handler; nothing for no object.
    static void ReplaceClick(GameObject* object, std::function<void()> handler);

    UiCallback<GameObject*> onClick;
    UiCallback<GameObject*> onDoubleClick;
    UiCallback<GameObject*, bool> onPress;
    UiCallback<GameObject*, bool> onSelect;
    UiCallback<GameObject*, bool> onHover;
    UiCallback<GameObject*> onDragStart;
    UiCallback<GameObject*, Vector2> onDrag;
    UiCallback<GameObject*> onDragEnd;
    UiCallback<GameObject*, float> onScroll;
    UiCallback<GameObject*, UiKey> onKey;

    void OnClick() override;
    void OnDoubleClick() override;
    void OnPress(bool pressed) override;
    void OnSelect(bool selected) override;
    void OnHover(bool over) override;
    void OnDragStart() override;
    void OnDrag(Vector2 delta) override;
    void OnDragEnd() override;
    void OnScroll(float delta) override;
    void OnKey(UiKey key) override;
};

}  // namespace platform::ui
