#include "platform/ui/UiDriver.h"

#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiWidget.h"

namespace platform::ui {

namespace {
float frameSeconds = 1.0f / 30.0f;
bool useMouse = false;
bool down = false;
Vector2 position;
constexpr int PointerId = 1;

void Push(PointerPhase phase, Vector2 at) {
    PointerEvent e;
    e.Id = useMouse ? 0 : PointerId;
    e.Phase = phase;
    e.Position = at;
    e.IsMouse = useMouse;
    UiInput::PushPointer(e);
}
}  // namespace

float UiDriver::FrameSeconds() { return frameSeconds; }

void UiDriver::SetFrameSeconds(float seconds) {
    if (!(seconds > 0.0f)) throw std::invalid_argument("frame duration must be positive");
    frameSeconds = seconds;
}

void UiDriver::SetUseMouse(bool mouse) { useMouse = mouse; }

GameObject* UiDriver::Find(std::string_view path) {
    GameObject* found = GameObject::FindInScenes(path);
    if (!found) throw std::invalid_argument("no object at path \"" + std::string(path) + "\"");
    return found;
}

Vector2 UiDriver::ScreenPointOf(std::string_view path) { return ScreenPointOf(Find(path)); }

Vector2 UiDriver::ScreenPointOf(const GameObject* object) {
    UiCamera* camera = UiCamera::FindCameraForLayer(object->Layer());
    if (!camera) camera = UiCamera::Main();
    if (!camera) throw std::logic_error("no UI camera to aim with");
    Vector3 world = object->GetTransform()->Position();
    if (auto* collider = object->GetComponent<UiCollider>()) {
        world = collider->WorldCenter();
    } else if (auto* widget = object->GetComponent<UiWidget>()) {
        const auto c = widget->WorldCorners();
        world = (c[0] + c[2]) * 0.5f;
    }
    return camera->WorldToScreenPoint(world);
}

GameObject* UiDriver::HitAt(Vector2 point) {
    UiCamera::Hit hit;
    return UiCamera::Raycast(point, hit) ? hit.Object : nullptr;
}

GameObject* UiDriver::Press(std::string_view path) { return PressScreen(ScreenPointOf(path)); }

GameObject* UiDriver::PressScreen(Vector2 point) {
    if (down) Release();
    GameObject* hit = HitAt(point);
    position = point;
    down = true;
    Push(PointerPhase::Began, point);
    Step();
    return hit;
}

void UiDriver::MoveTo(Vector2 point) {
    if (!down) throw std::logic_error("MoveTo without a pressed pointer");
    position = point;
    Push(PointerPhase::Moved, point);
    Step();
}

GameObject* UiDriver::Release() {
    if (!down) return nullptr;
    GameObject* hit = HitAt(position);
    down = false;
    Push(PointerPhase::Ended, position);
    Step();
    return hit;
}

GameObject* UiDriver::Click(std::string_view path) { return TapScreen(ScreenPointOf(path)); }

GameObject* UiDriver::TapScreen(Vector2 point) {
    GameObject* hit = PressScreen(point);
    Release();
    return hit;
}

GameObject* UiDriver::Drag(std::string_view path, Vector2 delta, int frames) {
    return DragScreen(ScreenPointOf(path), delta, frames);
}

GameObject* UiDriver::DragScreen(Vector2 from, Vector2 delta, int frames) {
    if (frames < 1) frames = 1;
    GameObject* hit = PressScreen(from);
    for (int i = 1; i <= frames; ++i) {
        MoveTo(from + delta * (static_cast<float>(i) / static_cast<float>(frames)));
    }
    Release();
    return hit;
}

void UiDriver::Type(std::string text) {
    UiInput::PushText(std::move(text));
    Step();
}

void UiDriver::Key(UiKey key) {
    UiInput::PushKey(key);
    Step();
}

void UiDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Instance().Step(frameSeconds);
}

}  // namespace platform::ui
