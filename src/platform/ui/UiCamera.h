// The toolkit's input camera: an orthographic view of the UI (OrthographicSize world units from its
// centre to the top of the screen) that turns screen points into world points and back, finds the
// top-most widget collider under a point (panel depth first, then widget depth) and turns the frame's
// input (the engine's touches, left mouse button and keys, and typed text) into notifications: press,
// release, click, drag start, drag, drag end, selection, keys and text. Touch, mouse and keyboard
// input can be switched off separately; the first enabled camera reads the input.
#pragma once

#include <any>
#include <array>
#include <string_view>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiCallback.h"

namespace platform::ui {

class UiCollider;
class UiRect;

class UiCamera : public Behaviour {
public:
    struct Hit {
        GameObject* Object = nullptr;
        UiCollider* Collider = nullptr;
        UiCamera* Camera = nullptr;
        Vector3 Point;  // world point under the screen point
        int PanelDepth = 0;
        int WidgetDepth = 0;
    };

    // What the camera knows of one finger or mouse button between its press and its release.
    struct Touch {
        int Id = 0;
        bool IsMouse = false;
        Vector2 Position;             // screen pixels
        Vector2 Delta;                // of the latest move
        Vector2 TotalDelta;           // since the press
        WeakRef<GameObject> Pressed;  // what the press hit
        WeakRef<GameObject> Dragged;  // what receives the drag
        bool DragStarted = false;
        float PressTime = 0.0f;  // real time of the press
    };

    using Corners = std::array<Vector3, 4>;

    UiCamera() = default;
    UiCamera(const UiCamera& other);
    ~UiCamera() override;
    PLATFORM_CLONABLE(UiCamera)

    // Enabled cameras in the order they were enabled; Main() is the first.
    static const std::vector<UiCamera*>& List();
    static UiCamera* Main();
    // The camera whose event is being delivered, else Main().
    static UiCamera* CurrentCamera();
    // The first camera whose event mask holds the layer.
    static UiCamera* FindCameraForLayer(int layer);

    // --- switches ----------------------------------------------------------------------------------

    bool UseTouch() const { return useTouch_; }
    bool UseMouse() const { return useMouse_; }
    bool UseKeyboard() const { return useKeyboard_; }
    void SetUseTouch(bool on) { useTouch_ = on; }
    void SetUseMouse(bool on) { useMouse_ = on; }
    void SetUseKeyboard(bool on) { useKeyboard_ = on; }
    // Sets all three switches.
    void EnableInput(bool on);

    int EventReceiverMask() const { return eventMask_; }
    void SetEventReceiverMask(int mask) { eventMask_ = mask; }
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Screen pixels a touch (mouse) must travel before a drag starts; beyond the click threshold a
    // release is no click.
    float TouchDragThreshold() const { return touchDragThreshold_; }
    float MouseDragThreshold() const { return mouseDragThreshold_; }
    void SetDragThresholds(float touch, float mouse);
    float TouchClickThreshold() const { return touchClickThreshold_; }
    float MouseClickThreshold() const { return mouseClickThreshold_; }
    void SetClickThresholds(float touch, float mouse);

    // --- geometry ------------------------------------------------------------------------------------

    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(const Vector3& world) const;
    // The camera's pose and the screen's size as they stand, for a reader mapping many points while
    // neither changes: the camera's axes are worked out once, each point maps as WorldToScreenPoint.
    struct ScreenMap {
        Vector3 Position, Right, Up;
        float UnitsPerPixel = 1.0f, HalfWidth = 0.0f, HalfHeight = 0.0f;
        Vector2 ToScreen(const Vector3& world) const {
            const Vector3 d = world - Position;
            return {Vector3::Dot(d, Right) / UnitsPerPixel + HalfWidth,
                    Vector3::Dot(d, Up) / UnitsPerPixel + HalfHeight};
        }
    };
    ScreenMap MapToScreen() const;
    // World corners of the screen: bottom-left, top-left, top-right, bottom-right.
    Corners ScreenWorldCorners() const;
    // The screen's side mid-points (left, top, right, bottom) in the space of `relativeTo`, after the
    // rectangle's camera-sides hook.
    Corners GetSides(const Transform* relativeTo, const UiRect* requester = nullptr) const;

    // Colliders under the screen point seen by this camera, top-most first.
    std::vector<Hit> RaycastAll(Vector2 screen) const;
    // The top-most hit over all cameras; false when nothing is under the point.
    static bool Raycast(Vector2 screen, Hit& hit);

    // --- event state ---------------------------------------------------------------------------------

    static Vector2 LastEventPosition();
    // The world point of the latest pointer event (on the hit collider, else on the camera plane).
    static Vector3 LastWorldPosition();
    static GameObject* SelectedObject();
    static void SetSelectedObject(GameObject* object);
    // The touch whose event is being delivered; nullptr outside delivery.
    static const Touch* CurrentTouch();
    static bool IsDragging();
    // Some finger or button pressed this object and is still down.
    static bool IsPressed(const GameObject* object);
    // Forgets touches, selection and queued input (tests).
    static void ResetInputState();

    // Sends a notification to an active object: to its components that implement UiEventHandler,
    // then by name to every component (SendMessage). Names: "OnPress" (bool), "OnClick",
    // "OnDoubleClick", "OnDragStart", "OnDrag" (Vector2), "OnDragEnd", "OnSelect" (bool), "OnHover"
    // (bool), "OnScroll" (float), "OnKey" (UiKey), "OnInput" (std::string). False for a missing or
    // inactive object.
    static bool Notify(GameObject* object, std::string_view event, const std::any& argument = {});

    // Every press and release, and every click, of any object (what was hit, or null).
    static UiCallback<GameObject*, bool>& AnyPress();
    static UiCallback<GameObject*>& AnyClick();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void ProcessInput();
    void ProcessTouches();
    void ProcessMouse();
    void ProcessKeys();
    void Press(Touch& touch);
    void Move(Touch& touch, Vector2 position);
    void Release(Touch& touch, bool canceled);
    float UnitsPerPixel() const;

    bool useTouch_ = true;
    bool useMouse_ = true;
    bool useKeyboard_ = true;
    int eventMask_ = -1;  // layers whose colliders receive events
    float orthographicSize_ = 1.0f;
    float touchDragThreshold_ = 40.0f;  // screen pixels
    float mouseDragThreshold_ = 4.0f;
    float touchClickThreshold_ = 40.0f;
    float mouseClickThreshold_ = 10.0f;
};

}  // namespace platform::ui
