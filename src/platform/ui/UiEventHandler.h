// What a toolkit component implements to receive pointer and key notifications from the input camera:
// press and release, click, drags, selection, scrolling, keys and typed text. Every operation is
// optional; the camera also sends the same notifications by name (SendMessage) for game components.
#pragma once

#include <string>

#include "platform/base/Vector2.h"

namespace platform::ui {

enum class UiKey { None, Return, Backspace, Delete, Escape, Tab, Left, Right, Up, Down };

class UiEventHandler {
public:
    virtual ~UiEventHandler() = default;

    virtual void OnPress(bool pressed) { (void)pressed; }
    virtual void OnClick() {}
    virtual void OnDoubleClick() {}
    virtual void OnDragStart() {}
    virtual void OnDrag(Vector2 delta) { (void)delta; }  // screen pixels since the last drag event
    virtual void OnDragEnd() {}
    virtual void OnSelect(bool selected) { (void)selected; }
    virtual void OnHover(bool over) { (void)over; }
    virtual void OnScroll(float delta) { (void)delta; }
    virtual void OnKey(UiKey key) { (void)key; }
    virtual void OnInput(const std::string& text) { (void)text; }  // typed characters, UTF-8
};

}  // namespace platform::ui
