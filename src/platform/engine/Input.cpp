/*
 * Answers input queries from the shared InputQueue, which is brought up to the current frame
 * before its state is read. The held state tells what is down now, while the down and up marks
 * cover the current frame's changes. Asking uses nothing up, so several readers in one frame get
 * the same answer.
 */
#include "platform/engine/Input.h"

#include <stdexcept>
#include <string>

#include "platform/engine/InputQueue.h"

namespace platform {

namespace {

InputQueue& Current() {
    InputQueue& queue = InputQueue::Instance();
    queue.CatchUp();
    return queue;
}

// Guards the three-element button arrays; it is tested first, so a bad number gives false without
// an array access.
bool InRange(int button) {
    return button >= 0 && button < 3;
}

}  // namespace

int Input::TouchCount() {
    return static_cast<int>(Current().Touches.size());
}

// The index is checked after catching up, so one kept from an earlier frame can throw once a
// finger is gone.
Touch Input::GetTouch(int index) {
    const auto& touches = Current().Touches;
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size()) {
        throw std::out_of_range("Input.GetTouch: no touch at index " + std::to_string(index));
    }
    return touches[static_cast<std::size_t>(index)];
}

std::vector<Touch> Input::Touches() {
    return Current().Touches;
}

bool Input::GetKey(KeyCode key) {
    return Current().Held.count(key) != 0;
}

bool Input::GetKeyDown(KeyCode key) {
    return Current().Down.count(key) != 0;
}

bool Input::GetKeyUp(KeyCode key) {
    return Current().Up.count(key) != 0;
}

// Mouse buttons count as keys here, touches do not.
bool Input::AnyKey() {
    const InputQueue& q = Current();
    return !q.Held.empty() || q.ButtonHeld[0] || q.ButtonHeld[1] || q.ButtonHeld[2];
}

bool Input::AnyKeyDown() {
    const InputQueue& q = Current();
    return !q.Down.empty() || q.ButtonDown[0] || q.ButtonDown[1] || q.ButtonDown[2];
}

bool Input::GetMouseButton(int button) {
    return InRange(button) && Current().ButtonHeld[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonDown(int button) {
    return InRange(button) && Current().ButtonDown[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) {
    return InRange(button) && Current().ButtonUp[static_cast<std::size_t>(button)];
}

Vector3 Input::MousePosition() {
    const Vector2 p = Current().Pointer;
    return Vector3(p.x, p.y, 0.0f);
}

}  // namespace platform
