/*
 * Turns the frame's pointer, key and text input into notifications on objects, and maps between
 * screen and world points. Touches, selection, last click and delivery context are shared by all
 * cameras in one static state. The first camera in the list processes input in its Update: a new
 * contact goes to Press, movement to Move and its end to Release, and these reach handlers through
 * Notify. Hit tests ask the cameras in list order, so an earlier camera's hit wins over a later
 * one's whatever their depths.
 */
#include "platform/ui/UiCamera.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/KeyCode.h"
#include "platform/engine/Time.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventHandler.h"
#include "platform/ui/UiTextInput.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiWidget.h"

namespace platform::ui {

namespace {

constexpr float DoubleClickSeconds = 0.25f;

struct InputState {
    std::vector<UiCamera*> cameras;
    std::map<std::pair<bool, int>, UiCamera::Touch> touches;  // (is mouse, id)
    WeakRef<GameObject> selected;
    WeakRef<GameObject> lastClicked;
    float lastClickTime = -1.0f;
    Vector2 lastEventPosition;
    Vector3 lastWorldPosition;
    const UiCamera::Touch* currentTouch = nullptr;
    UiCamera* currentCamera = nullptr;
};

InputState& State() {
    static InputState state;
    return state;
}

// Sets the delivery context for the lifetime of one event.
class Delivering {
public:
    // The previous context is kept and put back by the destructor, so an event raised from inside
    // a handler gives the outer event its touch and camera back when it finishes.
    Delivering(const UiCamera::Touch* touch, UiCamera* camera) {
        auto& s = State();
        previousTouch_ = std::exchange(s.currentTouch, touch);
        previousCamera_ = std::exchange(s.currentCamera, camera);
    }
    ~Delivering() {
        auto& s = State();
        s.currentTouch = previousTouch_;
        s.currentCamera = previousCamera_;
    }
    Delivering(const Delivering&) = delete;
    Delivering& operator=(const Delivering&) = delete;

private:
    const UiCamera::Touch* previousTouch_;
    UiCamera* previousCamera_;
};

// any_cast needs the exact type: an int sent with "OnPress" or a const char* with "OnInput" throws
// bad_any_cast, which Notify catches and logs. A name not listed here calls nothing.
void Dispatch(UiEventHandler& h, std::string_view event, const std::any& arg) {
    if (event == "OnPress")
        h.OnPress(std::any_cast<bool>(arg));
    else if (event == "OnClick")
        h.OnClick();
    else if (event == "OnDoubleClick")
        h.OnDoubleClick();
    else if (event == "OnDragStart")
        h.OnDragStart();
    else if (event == "OnDrag")
        h.OnDrag(std::any_cast<Vector2>(arg));
    else if (event == "OnDragEnd")
        h.OnDragEnd();
    else if (event == "OnSelect")
        h.OnSelect(std::any_cast<bool>(arg));
    else if (event == "OnHover")
        h.OnHover(std::any_cast<bool>(arg));
    else if (event == "OnScroll")
        h.OnScroll(std::any_cast<float>(arg));
    else if (event == "OnKey")
        h.OnKey(std::any_cast<UiKey>(arg));
    else if (event == "OnInput")
        h.OnInput(std::any_cast<std::string>(arg));
}

// Depth of a collider's object for hit order: its widget's, else the lowest of the widgets below.
int RaycastDepth(GameObject* object) {
    if (auto* widget = object->GetComponent<UiWidget>())
        return widget->Depth();
    // Marks the first widget, so that depths above 0 count: 5 and 3 give 3, not the initial 0.
    // With no widget at all the result is 0.
    bool found = false;
    int depth = 0;
    for (UiWidget* w : object->GetComponentsInChildren<UiWidget>()) {
        if (!found || w->Depth() < depth)
            depth = w->Depth();
        found = true;
    }
    return depth;
}

}  // namespace

// Copies settings only; the copy joins the camera list when its own OnEnable runs.
UiCamera::UiCamera(const UiCamera& other)
    : Behaviour(other),
      useTouch_(other.useTouch_),
      useMouse_(other.useMouse_),
      useKeyboard_(other.useKeyboard_),
      eventMask_(other.eventMask_),
      orthographicSize_(other.orthographicSize_),
      touchDragThreshold_(other.touchDragThreshold_),
      mouseDragThreshold_(other.mouseDragThreshold_),
      touchClickThreshold_(other.touchClickThreshold_),
      mouseClickThreshold_(other.mouseClickThreshold_) {}

UiCamera::~UiCamera() {
    auto& list = State().cameras;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (State().currentCamera == this)
        State().currentCamera = nullptr;
}

const std::vector<UiCamera*>& UiCamera::List() {
    return State().cameras;
}

UiCamera* UiCamera::Main() {
    const auto& list = State().cameras;
    return list.empty() ? nullptr : list.front();
}

UiCamera* UiCamera::CurrentCamera() {
    UiCamera* current = State().currentCamera;
    return current ? current : Main();
}

UiCamera* UiCamera::FindCameraForLayer(int layer) {
    for (UiCamera* c : State().cameras) {
        // The range is tested first because shifting an int by a negative count or by 32 and more
        // is undefined. The default mask of -1 has every bit set and so accepts layers 0 to 31.
        if (layer >= 0 && layer < 32 && ((c->eventMask_ >> layer) & 1))
            return c;
    }
    return nullptr;
}

void UiCamera::EnableInput(bool on) {
    useTouch_ = on;
    useMouse_ = on;
    useKeyboard_ = on;
}

void UiCamera::SetDragThresholds(float touch, float mouse) {
    touchDragThreshold_ = touch;
    mouseDragThreshold_ = mouse;
}

void UiCamera::SetClickThresholds(float touch, float mouse) {
    touchClickThreshold_ = touch;
    mouseClickThreshold_ = mouse;
}

// --- geometry ------------------------------------------------------------------------------------------

float UiCamera::UnitsPerPixel() const {
    // The view is twice orthographicSize_ high: size 1 on a screen 500 pixels high gives 0.004
    // units per pixel.
    return 2.0f * orthographicSize_ / static_cast<float>(Screen::Height());
}

Vector3 UiCamera::ScreenToWorldPoint(Vector2 screen) const {
    const Transform* t = GetTransform();
    const float u = UnitsPerPixel();
    // Offsets count from the screen's centre. On a 1000 by 500 screen with size 1, x = 750 is 250
    // pixels right of it, which is 1 unit along the camera's right axis.
    const float dx = (screen.x - static_cast<float>(Screen::Width()) * 0.5f) * u;
    const float dy = (screen.y - static_cast<float>(Screen::Height()) * 0.5f) * u;
    return t->Position() + t->Right() * dx + t->Up() * dy;
}

Vector2 UiCamera::WorldToScreenPoint(const Vector3& world) const {
    return MapToScreen().ToScreen(world);
}

UiCamera::ScreenMap UiCamera::MapToScreen() const {
    const Transform* t = GetTransform();
    return {t->Position(),
            t->Right(),
            t->Up(),
            UnitsPerPixel(),
            static_cast<float>(Screen::Width()) * 0.5f,
            static_cast<float>(Screen::Height()) * 0.5f};
}

UiCamera::Corners UiCamera::ScreenWorldCorners() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    return {ScreenToWorldPoint({0.0f, 0.0f}), ScreenToWorldPoint({0.0f, h}),
            ScreenToWorldPoint({w, h}), ScreenToWorldPoint({w, 0.0f})};
}

UiCamera::Corners UiCamera::GetSides(const Transform* relativeTo, const UiRect* requester) const {
    const float u = UnitsPerPixel();
    const float halfW = static_cast<float>(Screen::Width()) * 0.5f * u;
    const float halfH = static_cast<float>(Screen::Height()) * 0.5f * u;
    Corners sides = {Vector3(-halfW, 0.0f, 0.0f), Vector3(0.0f, halfH, 0.0f),
                     Vector3(halfW, 0.0f, 0.0f), Vector3(0.0f, -halfH, 0.0f)};
    // The hook sees the sides while they are still offsets from the camera's centre along its own
    // axes, before they are placed in the world and converted to the space of relativeTo.
    if (requester && UiRect::GetCameraSidesHook())
        UiRect::GetCameraSidesHook()(*requester, sides);
    const Transform* t = GetTransform();
    for (auto& s : sides) {
        Vector3 world = t->Position() + t->Right() * s.x + t->Up() * s.y;
        s = relativeTo ? relativeTo->InverseTransformPoint(world) : world;
    }
    return sides;
}

std::vector<UiCamera::Hit> UiCamera::RaycastAll(Vector2 screen) const {
    const Vector3 world = ScreenToWorldPoint(screen);
    struct Ranked {
        Hit hit;
        size_t index;
    };
    std::vector<Ranked> ranked;
    const auto& colliders = UiCollider::List();
    for (size_t i = 0; i < colliders.size(); ++i) {
        UiCollider* c = colliders[i];
        GameObject* o = c->GetGameObject();
        if (!o->ActiveInHierarchy() || !c->Enabled())
            continue;
        const int layer = o->Layer();
        if (layer < 0 || layer >= 32 || !((eventMask_ >> layer) & 1))
            continue;
        if (!c->Contains(world))
            continue;
        auto* widget = o->GetComponent<UiWidget>();
        UiPanel* panel = widget ? widget->Panel() : nullptr;
        if (!panel)
            panel = UiPanel::Find(o->GetTransform());
        // A collider whose panel reports the point as not visible takes no hit. One without a
        // panel skips this test and ranks at panel depth 0.
        if (panel && !panel->IsVisible(world))
            continue;
        Hit hit;
        hit.Object = o;
        hit.Collider = c;
        hit.Camera = const_cast<UiCamera*>(this);
        hit.Point = world;
        hit.PanelDepth = panel ? panel->Depth() : 0;
        hit.WidgetDepth = RaycastDepth(o);
        ranked.push_back({hit, i});
    }
    // Panel depth decides before widget depth: panel 2 with widget 0 lies above panel 1 with
    // widget 50. The index settles ties, which std::sort would otherwise leave in an unspecified
    // order.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.hit.PanelDepth != b.hit.PanelDepth)
            return a.hit.PanelDepth > b.hit.PanelDepth;
        if (a.hit.WidgetDepth != b.hit.WidgetDepth)
            return a.hit.WidgetDepth > b.hit.WidgetDepth;
        return a.index > b.index;  // of equal depths, the one enabled later lies on top
    });
    std::vector<Hit> hits;
    hits.reserve(ranked.size());
    for (auto& r : ranked)
        hits.push_back(r.hit);
    return hits;
}

bool UiCamera::Raycast(Vector2 screen, Hit& hit) {
    for (UiCamera* camera : State().cameras) {
        std::vector<Hit> hits = camera->RaycastAll(screen);
        if (!hits.empty()) {
            hit = hits.front();
            return true;
        }
    }
    return false;
}

// --- event state -----------------------------------------------------------------------------------------

Vector2 UiCamera::LastEventPosition() {
    return State().lastEventPosition;
}
Vector3 UiCamera::LastWorldPosition() {
    return State().lastWorldPosition;
}
GameObject* UiCamera::SelectedObject() {
    return State().selected.Get();
}
const UiCamera::Touch* UiCamera::CurrentTouch() {
    return State().currentTouch;
}

void UiCamera::SetSelectedObject(GameObject* object) {
    auto& s = State();
    GameObject* previous = s.selected.Get();
    if (previous == object)
        return;
    // Stored before anyone is told, so the old object's handler already sees the new selection and
    // may select something else. The check below then skips the "OnSelect" true for an object that
    // is no longer selected.
    s.selected = object;
    Notify(previous, "OnSelect", false);
    if (s.selected.Get() == object)
        Notify(object, "OnSelect", true);
}

bool UiCamera::IsDragging() {
    const Touch* t = State().currentTouch;
    return t && t->DragStarted;
}

bool UiCamera::IsPressed(const GameObject* object) {
    if (!object)
        return false;
    // Contacts leave the map before Release runs, so during its own release notification an object
    // is no longer pressed unless another contact still holds it.
    for (const auto& [key, touch] : State().touches) {
        if (touch.Pressed.Get() == object)
            return true;
    }
    return false;
}

void UiCamera::ResetInputState() {
    auto& s = State();
    s.touches.clear();
    s.selected.Reset();
    s.lastClicked.Reset();
    s.lastClickTime = -1.0f;
    s.currentTouch = nullptr;
    s.currentCamera = nullptr;
    UiTextInput::Clear();
}

UiCallback<GameObject*, bool>& UiCamera::AnyPress() {
    static UiCallback<GameObject*, bool> callback;
    return callback;
}

UiCallback<GameObject*>& UiCamera::AnyClick() {
    static UiCallback<GameObject*> callback;
    return callback;
}

bool UiCamera::Notify(GameObject* object, std::string_view event, const std::any& argument) {
    if (!object || !EngineObject::IsAlive(object) || !object->ActiveInHierarchy())
        return false;
    // A handler may destroy the object or one of its components, so both are checked again before
    // each call. Once the object is gone, the remaining handlers and SendMessage are skipped.
    const WeakRef<GameObject> keep(object);
    for (UiEventHandler* handler : object->GetComponents<UiEventHandler>()) {
        auto* component = dynamic_cast<Component*>(handler);
        if (!keep || (component && !EngineObject::IsAlive(component)))
            continue;
        // Disabled behaviours are passed over; a handler that is not a Behaviour has no such
        // switch and is called.
        if (auto* behaviour = dynamic_cast<Behaviour*>(handler);
            behaviour && !behaviour->IsActiveAndEnabled())
            continue;
        // An exception from one handler is logged, and the handlers after it still get the event.
        try {
            Dispatch(*handler, event, argument);
        } catch (...) {
            EngineLog::Exception(std::current_exception(), "UI notification " + std::string(event) +
                                                               " to '" + object->Name() + "'");
        }
    }
    if (keep)
        object->SendMessage(event, argument);
    // True means the object was alive and active when the event was sent, not that anything
    // handled it.
    return true;
}

// --- input -------------------------------------------------------------------------------------------------

void UiCamera::OnEnable() {
    // A function-local static is initialised once, so the reset hook and the picture source are
    // installed by the first camera enabled, not again by each later one.
    static const bool hooked = [] {
        Engine::Instance().AddResetHook([] { ResetInputState(); });
        UiSnapshot::InstallCameraPictureSource();
        return true;
    }();
    (void)hooked;
    auto& list = State().cameras;
    // A camera that is enabled again joins at the end, so switching the first camera off and on
    // makes the next one in the list Main.
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
}

void UiCamera::OnDisable() {
    auto& list = State().cameras;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void UiCamera::Update() {
    // If every camera read the input, one press would be delivered once per camera. The switches
    // and drag and click thresholds in effect are therefore those of Main, not of the camera that
    // was hit.
    if (Main() == this)
        ProcessInput();
}

void UiCamera::ProcessInput() {
    ProcessTouches();
    ProcessMouse();
    ProcessKeys();
}

void UiCamera::ProcessTouches() {
    auto& s = State();
    if (!useTouch_) {
        // Fingers already down are let go without a click.
        for (auto it = s.touches.begin(); it != s.touches.end();) {
            if (it->first.first) {
                ++it;
                continue;
            }
            // Release works on a copy because the entry has left the map by the time handlers run;
            // erase returns the next element to go on from.
            Touch t = it->second;
            it = s.touches.erase(it);
            Release(t, true);
        }
        return;
    }
    for (const platform::Touch& finger : Input::Touches()) {
        const auto key = std::make_pair(false, finger.FingerId);
        auto it = s.touches.find(key);
        switch (finger.Phase) {
            case TouchPhase::Began: {
                if (it != s.touches.end()) {
                    Touch lost = it->second;  // a press we never saw end
                    s.touches.erase(it);
                    Release(lost, true);
                }
                Touch& t = s.touches[key];
                t.Id = finger.FingerId;
                t.Position = finger.Position;
                t.PressTime = Time::realtimeSinceStartup();
                Press(t);
                break;
            }
            case TouchPhase::Moved:
                // A finger without an entry is ignored, for example one already down when touch
                // input is switched back on.
                if (it != s.touches.end())
                    Move(it->second, finger.Position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                if (it == s.touches.end())
                    break;
                Touch t = it->second;
                s.touches.erase(it);
                // The end may bring a position that no move has reported. Delivering it first lets
                // the drag and the click test use the final point; a cancelled touch keeps its
                // last known one.
                if (finger.Phase == TouchPhase::Ended && finger.Position != t.Position)
                    Move(t, finger.Position);
                Release(t, finger.Phase == TouchPhase::Canceled);
                break;
            }
        }
    }
}

void UiCamera::ProcessMouse() {
    auto& s = State();
    const auto key = std::make_pair(true, 0);
    auto it = s.touches.find(key);
    if (!useMouse_) {
        if (it != s.touches.end()) {
            Touch t = it->second;
            s.touches.erase(it);
            Release(t, true);
        }
        return;
    }
    const Vector3 mouse = Input::MousePosition();
    const Vector2 position(mouse.x, mouse.y);
    if (Input::GetMouseButtonDown(0)) {
        if (it != s.touches.end()) {
            Touch lost = it->second;
            s.touches.erase(it);
            Release(lost, true);
        }
        Touch& t = s.touches[key];
        t.IsMouse = true;
        t.Position = position;
        t.PressTime = Time::realtimeSinceStartup();
        Press(t);
        // The iterator was found before this entry existed. Looking it up again lets a press and
        // release within one frame finish below, and notices if a handler has cleared the map.
        it = s.touches.find(key);
    } else if (it != s.touches.end() && position != it->second.Position) {
        Move(it->second, position);
    }
    // A button that is simply not held also counts as released, which ends a press whose button-up
    // was not seen.
    if (it != s.touches.end() && (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0))) {
        Touch t = it->second;
        s.touches.erase(it);
        Release(t, false);
    }
}

void UiCamera::ProcessKeys() {
    auto& s = State();
    // Taken before the switch is tested, so text taken while keyboard input is off is dropped
    // rather than kept for later.
    std::vector<std::string> typed = UiTextInput::Take();
    if (!useKeyboard_)
        return;
    static constexpr std::pair<KeyCode, UiKey> keys[] = {
        {KeyCode::Return, UiKey::Return},    {KeyCode::Backspace, UiKey::Backspace},
        {KeyCode::Delete, UiKey::Delete},    {KeyCode::Escape, UiKey::Escape},
        {KeyCode::Tab, UiKey::Tab},          {KeyCode::LeftArrow, UiKey::Left},
        {KeyCode::RightArrow, UiKey::Right}, {KeyCode::UpArrow, UiKey::Up},
        {KeyCode::DownArrow, UiKey::Down},
    };
    Delivering context(nullptr, this);
    // The selection is read anew for each item, so a handler that moves it redirects the text and
    // keys that follow. Text goes out before keys, and keys follow the table's order, not the
    // order of pressing.
    for (const std::string& text : typed)
        Notify(s.selected.Get(), "OnInput", text);
    for (const auto& [code, key] : keys) {
        if (Input::GetKeyDown(code))
            Notify(s.selected.Get(), "OnKey", key);
    }
}

void UiCamera::Press(Touch& t) {
    auto& s = State();
    Hit hit;
    const bool found = Raycast(t.Position, hit);
    s.lastEventPosition = t.Position;
    s.lastWorldPosition = found ? hit.Point : ScreenToWorldPoint(t.Position);
    UiCamera* camera = found ? hit.Camera : this;
    t.Pressed = found ? hit.Object : nullptr;
    Delivering context(&t, camera);
    // The selection changes before "OnPress" is sent, and a press on empty space clears it. The
    // pressed object is read again afterwards because an "OnSelect" handler may have destroyed it.
    SetSelectedObject(t.Pressed.Get());
    GameObject* pressed = t.Pressed.Get();
    Notify(pressed, "OnPress", true);
    AnyPress().Invoke(pressed, true);
}

void UiCamera::Move(Touch& t, Vector2 position) {
    auto& s = State();
    t.Delta = position - t.Position;
    t.Position = position;
    // This is the net displacement, not the path length: 30 pixels right and 30 back add up to 0.
    t.TotalDelta += t.Delta;
    s.lastEventPosition = position;
    s.lastWorldPosition = ScreenToWorldPoint(position);
    GameObject* pressed = t.Pressed.Get();
    if (!pressed)
        return;
    Delivering context(&t, this);
    if (!t.DragStarted) {
        const float threshold = t.IsMouse ? mouseDragThreshold_ : touchDragThreshold_;
        // The threshold has to be exceeded: with the default of 4 for the mouse, a net 4 pixels
        // starts nothing and 5 starts a drag. The move that crosses it sends both "OnDragStart"
        // and "OnDrag", the latter with that move's delta alone.
        if (t.TotalDelta.Magnitude() <= threshold)
            return;
        t.DragStarted = true;
        t.Dragged = pressed;
        Notify(pressed, "OnDragStart");
    }
    Notify(t.Dragged.Get(), "OnDrag", t.Delta);
}

void UiCamera::Release(Touch& t, bool canceled) {
    auto& s = State();
    Delivering context(&t, this);
    s.lastEventPosition = t.Position;
    if (t.DragStarted)
        Notify(t.Dragged.Get(), "OnDragEnd");
    GameObject* pressed = t.Pressed.Get();
    Notify(pressed, "OnPress", false);
    AnyPress().Invoke(pressed, false);
    // A cancelled contact has by now sent its drag end and its "OnPress" false, so handlers can
    // leave their pressed state; just the click is withheld.
    if (canceled || !pressed)
        return;
    Hit hit;
    const bool over = Raycast(t.Position, hit) && hit.Object == pressed;
    s.lastWorldPosition = over ? hit.Point : ScreenToWorldPoint(t.Position);
    const float clickThreshold = t.IsMouse ? mouseClickThreshold_ : touchClickThreshold_;
    // One press can give both a drag and a click: with the default mouse thresholds of 4 and 10, a
    // net 6 pixels starts a drag and still clicks, while 12 does not.
    if (!over || (t.DragStarted && t.TotalDelta.Magnitude() > clickThreshold))
        return;
    const float now = Time::realtimeSinceStartup();
    // Worked out before the last click is overwritten. A double click does not clear that record,
    // so clicks at 0, 0.2 and 0.4 seconds give two double clicks, each after its own "OnClick".
    const bool isDouble =
        s.lastClicked.Get() == pressed && now - s.lastClickTime < DoubleClickSeconds;
    s.lastClicked = pressed;
    s.lastClickTime = now;
    Notify(pressed, "OnClick");
    AnyClick().Invoke(pressed);
    if (isDouble)
        Notify(pressed, "OnDoubleClick");
}

}  // namespace platform::ui
