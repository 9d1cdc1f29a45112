// Drives the UI the way a finger would, for tests and tools: presses, clicks and drags a widget found
// by its slash path from the scene roots ("UI Root/Menu/BtnOk"), at the centre of its collider, through
// the engine's input injector, stepping the engine one frame per change on the controlled clock. What
// receives the events is whatever the hit test finds there, so a covered button is not clicked.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/Vector2.h"
#include "platform/ui/UiEventHandler.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

class UiDriver {
public:
    // Real seconds of each stepped frame (1/30 by default).
    static float FrameSeconds();
    static void SetFrameSeconds(float seconds);
    // Pointer events come from the mouse instead of a finger.
    static void SetUseMouse(bool mouse);

    // The object at the path; std::invalid_argument when there is none.
    static GameObject* Find(std::string_view path);
    // The screen point at the centre of the object's collider (else its widget, else its position).
    static Vector2 ScreenPointOf(std::string_view path);
    static Vector2 ScreenPointOf(const GameObject* object);

    // Each returns the object the hit test found under the point (nullptr when none).
    static GameObject* Press(std::string_view path);
    static GameObject* Release();
    static GameObject* Click(std::string_view path);
    // Press, then `frames` moves of delta / frames screen pixels, then release.
    static GameObject* Drag(std::string_view path, Vector2 delta, int frames = 5);
    static GameObject* TapScreen(Vector2 point);
    static GameObject* DragScreen(Vector2 from, Vector2 delta, int frames = 5);
    // Press at a point and keep the finger down (release with Release()).
    static GameObject* PressScreen(Vector2 point);
    // Moves the finger that is down.
    static void MoveTo(Vector2 point);

    // Keys and typed text go to the selected object.
    static void Type(std::string text);
    static void Key(UiKey key);

    // Steps the engine by `frames` frames of FrameSeconds.
    static void Step(int frames = 1);

private:
    static GameObject* HitAt(Vector2 point);
};

}  // namespace platform::ui
