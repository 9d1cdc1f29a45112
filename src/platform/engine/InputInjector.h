// Feeds Input the way a device would, for tests and tools: each call is one change that Input shows
// from the next frame on. Changes of one key, button or finger go into successive frames, so a press
// and its release are never lost in one frame (PressKey: down in the next frame, up in the one after).
#pragma once

#include <cstddef>

#include "platform/base/Vector2.h"
#include "platform/engine/KeyCode.h"

namespace platform {

class InputInjector {
public:
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void PressKey(KeyCode key);
    // The device's back key: PressKey(KeyCode::Escape).
    static void PressBack();

    static void MoveMouse(Vector2 position);
    static void MouseDown(int button, Vector2 position);
    static void MouseUp(int button, Vector2 position);
    static void Click(int button, Vector2 position);

    static void TouchBegin(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchEnd(int fingerId, Vector2 position);
    static void TouchCancel(int fingerId);
    // Begin, then end in the following frame, at one place.
    static void Tap(int fingerId, Vector2 position);

    // Changes not yet shown to Input.
    static std::size_t PendingCount();
};

}  // namespace platform
