/*
 * Turns presses, moves, keys and text into injected input and steps the engine so that each takes
 * effect. Path versions resolve an object to a screen point and hand over to the point versions;
 * clicks and drags are built from PressScreen, MoveTo and Release. The pointer's state, the choice
 * of device and the frame length are shared by all callers, so there is one pointer and one
 * gesture at a time.
 */
#include "platform/ui/UiDriver.h"

#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputInjector.h"
#include "platform/engine/KeyCode.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiTextInput.h"
#include "platform/ui/UiWidget.h"

namespace platform::ui {

namespace {
float frameSeconds = 1.0f / 30.0f;
bool useMouse = false;
bool down = false;
// Last point pressed or moved to; Release lifts the pointer here.
Vector2 position;
constexpr int PointerId = 1;

enum class Phase { Down, Move, Up };

void Push(Phase phase, Vector2 at) {
    if (useMouse) {
        switch (phase) {
            case Phase::Down:
                InputInjector::MouseDown(0, at);
                break;
            case Phase::Move:
                InputInjector::MoveMouse(at);
                break;
            case Phase::Up:
                InputInjector::MouseUp(0, at);
                break;
        }
        return;
    }
    switch (phase) {
        case Phase::Down:
            InputInjector::TouchBegin(PointerId, at);
            break;
        case Phase::Move:
            InputInjector::TouchMove(PointerId, at);
            break;
        case Phase::Up:
            InputInjector::TouchEnd(PointerId, at);
            break;
    }
}
}  // namespace

float UiDriver::FrameSeconds() {
    return frameSeconds;
}

void UiDriver::SetFrameSeconds(float seconds) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (!(seconds > 0.0f))
        throw std::invalid_argument("frame duration must be positive");
    frameSeconds = seconds;
}

// Switch only while nothing is pressed: the release goes to the device chosen at that moment,
// which must be the one that got the press.
void UiDriver::SetUseMouse(bool mouse) {
    useMouse = mouse;
}

GameObject* UiDriver::Find(std::string_view path) {
    GameObject* found = GameObject::FindInScenes(path);
    if (!found)
        throw std::invalid_argument("no object at path \"" + std::string(path) + "\"");
    return found;
}

Vector2 UiDriver::ScreenPointOf(std::string_view path) {
    return ScreenPointOf(Find(path));
}

Vector2 UiDriver::ScreenPointOf(const GameObject* object) {
    UiCamera* camera = UiCamera::FindCameraForLayer(object->Layer());
    // An object whose layer has no camera of its own is aimed at through the main one.
    if (!camera)
        camera = UiCamera::Main();
    if (!camera)
        throw std::logic_error("no UI camera to aim with");
    Vector3 world = object->GetTransform()->Position();
    if (auto* collider = object->GetComponent<UiCollider>()) {
        world = collider->WorldCenter();
    } else if (auto* widget = object->GetComponent<UiWidget>()) {
        const auto c = widget->WorldCorners();
        // Corners 0 and 2 are diagonal, so their midpoint is the widget's centre wherever its
        // pivot lies.
        world = (c[0] + c[2]) * 0.5f;
    }
    return camera->WorldToScreenPoint(world);
}

GameObject* UiDriver::HitAt(Vector2 point) {
    UiCamera::Hit hit;
    return UiCamera::Raycast(point, hit) ? hit.Object : nullptr;
}

GameObject* UiDriver::Press(std::string_view path) {
    return PressScreen(ScreenPointOf(path));
}

GameObject* UiDriver::PressScreen(Vector2 point) {
    // A press while the pointer is down first finishes the old gesture, which costs one extra
    // frame.
    if (down)
        Release();
    // The hit test runs before the event is injected, since handlers in the stepped frame may move
    // or remove what was under the point.
    GameObject* hit = HitAt(point);
    position = point;
    down = true;
    Push(Phase::Down, point);
    Step();
    return hit;
}

void UiDriver::MoveTo(Vector2 point) {
    if (!down)
        throw std::logic_error("MoveTo without a pressed pointer");
    position = point;
    Push(Phase::Move, point);
    Step();
}

GameObject* UiDriver::Release() {
    if (!down)
        return nullptr;
    GameObject* hit = HitAt(position);
    // The state is cleared before the frame runs, so a handler that calls back into the driver
    // finds the pointer up.
    down = false;
    Push(Phase::Up, position);
    Step();
    return hit;
}

GameObject* UiDriver::Click(std::string_view path) {
    return TapScreen(ScreenPointOf(path));
}

// Takes two frames, one for the press and one for the release, and reports what lay under the
// press.
GameObject* UiDriver::TapScreen(Vector2 point) {
    GameObject* hit = PressScreen(point);
    Release();
    return hit;
}

GameObject* UiDriver::Drag(std::string_view path, Vector2 delta, int frames) {
    return DragScreen(ScreenPointOf(path), delta, frames);
}

GameObject* UiDriver::DragScreen(Vector2 from, Vector2 delta, int frames) {
    if (frames < 1)
        frames = 1;
    GameObject* hit = PressScreen(from);
    for (int i = 1; i <= frames; ++i) {
        // Each point is computed from the start rather than the previous point, so rounding does
        // not add up. A delta of 100 over 5 frames visits 20, 40, 60, 80 and 100; with press and
        // release the drag takes 7 frames.
        MoveTo(from + delta * (static_cast<float>(i) / static_cast<float>(frames)));
    }
    Release();
    return hit;
}

void UiDriver::Type(std::string text) {
    UiTextInput::Push(std::move(text));
    Step();
}

void UiDriver::Key(UiKey key) {
    // UiKey::None has no entry, so it presses nothing, though the two frames still run.
    static constexpr std::pair<UiKey, KeyCode> codes[] = {
        {UiKey::Return, KeyCode::Return},    {UiKey::Backspace, KeyCode::Backspace},
        {UiKey::Delete, KeyCode::Delete},    {UiKey::Escape, KeyCode::Escape},
        {UiKey::Tab, KeyCode::Tab},          {UiKey::Left, KeyCode::LeftArrow},
        {UiKey::Right, KeyCode::RightArrow}, {UiKey::Up, KeyCode::UpArrow},
        {UiKey::Down, KeyCode::DownArrow},
    };
    for (const auto& [k, code] : codes) {
        if (k == key)
            InputInjector::PressKey(code);
    }
    Step(2);  // down in the next frame, up in the one after
}

// A count of zero or less steps nothing.
void UiDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        Engine::Instance().Step(frameSeconds);
}

}  // namespace platform::ui
