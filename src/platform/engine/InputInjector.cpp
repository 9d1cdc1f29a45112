/*
 * Turns simulated device actions into changes on the shared InputQueue, through one helper. The
 * queue stamps each change with a later frame and applies it when input is read in or after that
 * frame. PressKey, Click and Tap are two calls in a row and rely on the queue to put the halves in
 * different frames.
 */
#include "platform/engine/InputInjector.h"

#include "platform/engine/InputQueue.h"

namespace platform {

namespace {

void Push(InputQueue::Kind what, int code, Vector2 position = {}) {
    InputQueue& queue = InputQueue::Instance();
    // If the frame count has gone back, this clears the queue, so it must come before the push or
    // the new change would be lost as well.
    queue.CatchUp();  // stamps are relative to the frame shown now
    queue.Push(what, code, position);
}

}  // namespace

void InputInjector::KeyDown(KeyCode key) {
    Push(InputQueue::Kind::KeyDown, static_cast<int>(key));
}

void InputInjector::KeyUp(KeyCode key) {
    Push(InputQueue::Kind::KeyUp, static_cast<int>(key));
}

void InputInjector::PressKey(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}

void InputInjector::PressBack() {
    PressKey(KeyCode::Escape);
}

void InputInjector::MoveMouse(Vector2 position) {
    Push(InputQueue::Kind::MouseMove, 0, position);
}

void InputInjector::MouseDown(int button, Vector2 position) {
    Push(InputQueue::Kind::MouseDown, button, position);
}

void InputInjector::MouseUp(int button, Vector2 position) {
    Push(InputQueue::Kind::MouseUp, button, position);
}

// Called in frame 10 with no change of this button waiting, the press shows in frame 11 and the
// release in 12.
void InputInjector::Click(int button, Vector2 position) {
    MouseDown(button, position);
    MouseUp(button, position);
}

void InputInjector::TouchBegin(int fingerId, Vector2 position) {
    Push(InputQueue::Kind::TouchBegin, fingerId, position);
}

void InputInjector::TouchMove(int fingerId, Vector2 position) {
    Push(InputQueue::Kind::TouchMove, fingerId, position);
}

void InputInjector::TouchEnd(int fingerId, Vector2 position) {
    Push(InputQueue::Kind::TouchEnd, fingerId, position);
}

void InputInjector::TouchCancel(int fingerId) {
    Push(InputQueue::Kind::TouchCancel, fingerId);
}

void InputInjector::Tap(int fingerId, Vector2 position) {
    TouchBegin(fingerId, position);
    TouchEnd(fingerId, position);
}

// Does not catch up first, so changes whose frame has come still count until something reads the
// input.
std::size_t InputInjector::PendingCount() {
    return InputQueue::Instance().PendingCount();
}

}  // namespace platform
