// FlintExtensions on scene objects: look-ups, copies, placement, layers, the grey look and the timed
// interpolations (the data helpers are in FlintExtensions.cpp).
#include <cwctype>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <utility>

#include "framework/EnableAwaiter.h"
#include "framework/FlintCoroutineManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/IGrayLook.h"
#include "framework/RecycleAtlas.h"
#include "platform/base/Mathf.h"
#include "platform/base/Utf.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"

namespace Flint {

using platform::GameObject;
using platform::Quaternion;
using platform::Routine;
using platform::Time;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;
using platform::WeakRef;

namespace {

// The one slot for the grey look, null until SetGrayLook fills it. It is returned by reference so
// that SetGrayLook can assign through the call; BeGray and BeColours read it and do without a look
// when it is null.
IGrayLook*& GrayLook() {
    static IGrayLook* look = nullptr;
    return look;
}

// Names compared as the culture does for names of objects: exactly, or letter case folded.
std::u32string Folded(std::string_view text) {
    // Folding works on whole code points, not on UTF-8 bytes, so a letter stored in several bytes
    // is folded as one character. towlower maps one character to one and follows the current C
    // locale.
    std::u32string folded = platform::Utf::ToUtf32(text);
    for (char32_t& c : folded)
        c = static_cast<char32_t>(std::towlower(static_cast<std::wint_t>(c)));
    return folded;
}

// Appends matches in scene order: an object first, then the whole subtree of its first child, then
// that of the next. `folded` is the searched name, already folded by the caller, and is read only
// when `ignoreCase` is set; otherwise `name` is compared exactly.
void CollectMatches(GameObject* object, std::string_view name, bool ignoreCase,
                    const std::u32string& folded, std::vector<GameObject*>& found) {
    const bool match = ignoreCase ? Folded(object->Name()) == folded : object->Name() == name;
    if (match)
        found.push_back(object);
    // The walk goes on below a match too, so an "Icon" inside another "Icon" gives two entries,
    // the outer one first.
    for (Transform* child : object->GetTransform()->Children()) {
        CollectMatches(child->GetGameObject(), name, ignoreCase, folded, found);
    }
}

// `includeSelf` matters only for the topmost transform. The recursion passes true, so everything
// below it gets the layer in either case.
void SetLayerDown(Transform* transform, int layer, bool includeSelf) {
    if (includeSelf)
        transform->GetGameObject()->SetLayer(layer);
    for (Transform* child : transform->Children())
        SetLayerDown(child, layer, true);
}

// The copy of a "UI" object gets a RecycleAtlas on its root when nothing below the source has one.
GameObject* CountUiCopy(const GameObject* source, GameObject* copy) {
    // The layer is read from the source, while the search for a RecycleAtlas runs over the copy,
    // its root included. A null copy fails the first test and is returned as it is.
    if (copy && source->Layer() == FlintExtensions::UILayerID() &&
        copy->GetComponentInChildren<RecycleAtlas>(true) == nullptr) {
        copy->AddComponent<RecycleAtlas>();
    }
    return copy;
}

// Sets the touch areas of the object and its active descendants.
void SetColliders(GameObject* object, bool enabled) {
    // The false leaves out inactive objects, so touch areas on inactive descendants keep the state
    // they had.
    for (platform::ui::UiCollider* collider :
         object->GetComponentsInChildren<platform::ui::UiCollider>(false)) {
        collider->SetEnabled(enabled);
    }
}

// Sets the buttons of the object and its active descendants; false when there are none.
bool SetButtons(GameObject* object, bool enabled) {
    const auto buttons = object->GetComponentsInChildren<platform::ui::UiButton>(false);
    for (platform::ui::UiButton* button : buttons)
        button->SetIsEnabled(enabled);
    // BeGray and BeColours use this result to choose their path: true means the buttons have done
    // the work and they stop there.
    return !buttons.empty();
}

// The interpolation family: `apply(t)` each frame while the time runs (skipped once the object is
// gone), then `finish()`.
template <class Apply, class Finish>
Routine Interpolate(WeakRef<GameObject> target, bool needsObject, float time, Apply apply,
                    Finish finish) {
    // The parameters are taken by value, so the coroutine frame holds its own `apply`, `finish`
    // and weak reference, which stay valid across the suspensions after the caller has returned.
    const float start = Time::time();
    // With a start of 10 and a time of 2, frames at 10, 10.5 and 11.5 give t = 0, 0.25 and 0.75; a
    // frame at 12.1 ends the loop without another `apply`. A time of zero or less skips the loop,
    // so the division by `time` is not reached and `finish` runs straight away.
    while (start + time > Time::time()) {
        // The check is repeated each frame because the object can be destroyed between two of
        // them. The object callbacks dereference their weak reference without testing it and
        // depend on this line.
        if (!needsObject || target.Get())
            apply((Time::time() - start) / time);
        co_await platform::NextFrame{};
    }
    // Only the clock ends the loop, so `finish`, and with it the caller's OnFinish, also runs when
    // the object is gone.
    finish();
}

}  // namespace

std::int32_t FlintExtensions::UILayerID() {
    static const std::int32_t id = platform::LayerMask::NameToLayer("UI");
    return id;
}

std::string FlintExtensions::FullTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it must be released with std::free and not
    // with delete. On failure the pointer is null, nothing is freed, and the raw type name is
    // returned below.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

void FlintExtensions::LogMissingComponent(const std::type_info& type, const GameObject* object) {
    FlintLog::LogError(
        "Expected to find component of type " + FullTypeName(type) + " but found none", object);
}

void FlintExtensions::LogNotAnInterface(const std::type_info& type) {
    platform::EngineLog::Error(FullTypeName(type) + ": is not an actual interface!");
}

void FlintExtensions::WriteForce(const Vector2& force) {
    platform::EngineLog::Warning(force.ToString());
}

float FlintExtensions::FixedStep() {
    return Time::fixedDeltaTime();
}

// --- look-ups ------------------------------------------------------------------------------------

GameObject* FlintExtensions::FindChild(GameObject* parent, std::string_view name) {
    if (!parent)
        return nullptr;
    if (Transform* found = parent->GetTransform()->Find(name))
        return found->GetGameObject();
    FlintLog::Log("Not found: " + std::string(name));
    return nullptr;
}

GameObject* FlintExtensions::FindDescendant(GameObject* parent, std::string_view name) {
    if (!parent)
        return nullptr;
    if (parent->Name() == name)
        return parent;
    return parent->FindDescendant(name);
}

std::vector<GameObject*> FlintExtensions::FindAllDescendant(GameObject* parent,
                                                            std::string_view name,
                                                            bool ignoreCase) {
    std::vector<GameObject*> found;
    // The searched name is folded once here instead of at each object visited. An exact search
    // passes an empty string that is not read.
    if (parent)
        CollectMatches(parent, name, ignoreCase, ignoreCase ? Folded(name) : std::u32string(),
                       found);
    return found;
}

std::string FlintExtensions::GetRootPath(const Transform* transform, const Transform* root) {
    std::string path;
    // Builds the path from the leaf upwards, putting each name in front. For Canvas/Panel/Button
    // and the root Canvas it goes "Button", "Panel/Button" and stops, as the parent of Panel is
    // the root. A null root, or one that is not above the transform, lets it climb to the top:
    // "Canvas/Panel/Button". A null transform gives an empty path.
    for (const Transform* t = transform; t; t = t->Parent()) {
        path = t->GetGameObject()->Name() + (path.empty() ? "" : "/") + path;
        if (t->Parent() == root)
            break;
    }
    return path;
}

// --- creating, placing, destroying ---------------------------------------------------------------

GameObject* FlintExtensions::Clone(const GameObject* object) {
    return object ? CountUiCopy(object, GameObject::Instantiate(object)) : nullptr;
}

GameObject* FlintExtensions::Clone(const GameObject* object, const Vector3& position,
                                   const Quaternion& rotation) {
    return object ? CountUiCopy(object, GameObject::Instantiate(object, position, rotation))
                  : nullptr;
}

void FlintExtensions::setParent(GameObject* object, Transform* parent, float scaleSize) {
    if (!object)
        return;
    Transform* transform = object->GetTransform();
    // The parent is set first because the position, scale and rotation that follow are local, that
    // is, relative to the new parent.
    transform->SetParent(parent);
    transform->SetLocalPosition(Vector3::Zero());
    transform->SetLocalScale(Vector3(scaleSize, scaleSize, scaleSize));
    transform->SetLocalRotation(Quaternion::Identity());
}

void FlintExtensions::SetPosition(GameObject* object, const Vector3& position) {
    if (object)
        object->GetTransform()->SetPosition(position);
}

void FlintExtensions::DestroyAllChildren(Transform* transform) {
    if (!transform)
        return;
    for (int i = transform->ChildCount() - 1; i >= 0; --i)
        GameObject::Destroy(transform->GetChild(i)->GetGameObject());
}

void FlintExtensions::DestroyAllChildrenImmediate(Transform* transform) {
    if (!transform)
        return;
    // Each child leaves the list at once, so counting down keeps the remaining indices valid.
    // Counting up, destroying child 0 would move child 1 into its place and the next step would
    // miss it.
    for (int i = transform->ChildCount() - 1; i >= 0; --i) {
        GameObject::DestroyImmediate(transform->GetChild(i)->GetGameObject());
    }
}

void FlintExtensions::addEffect(platform::Behaviour* script, GameObject* parent,
                                const std::string& effectResPath, float duration) {
    // A copy, so the loaded template stays a template.
    const auto templ = platform::Resources::Load<platform::Prefab>(effectResPath);
    // Without a template the method ends here, so "DestroyMe" is not scheduled either.
    if (!templ) {
        platform::EngineLog::Error("addEffect: no template at " + effectResPath);
        return;
    }
    GameObject* effect = templ->Instantiate(parent);
    // The copy is already created under the parent; setParent is called to reset its position,
    // rotation and scale, whatever the template holds.
    if (effect)
        setParent(effect, parent ? parent->GetTransform() : nullptr, 1.0f);
    // The call is made by name on the script, not on the effect, and the effect is not passed to
    // it.
    if (script)
        script->Invoke("DestroyMe", duration);
}

// --- layers and looks ----------------------------------------------------------------------------

void FlintExtensions::SetAllChildLayer(Transform* transform, std::string_view layer,
                                       bool includeSelf) {
    if (!transform)
        return;
    // The name is resolved once before the walk. An unknown name gives a negative number, which is
    // logged, and no object is changed.
    const int number = platform::LayerMask::NameToLayer(layer);
    if (number < 0) {
        platform::EngineLog::Error("SetAllChildLayer: no layer named " + std::string(layer));
        return;
    }
    SetLayerDown(transform, number, includeSelf);
}

// Only the layer changes: the objects stay active and their former layers are not stored. That is
// why ShowGameObject needs a layer name, and it puts the whole subtree on that one layer.
void FlintExtensions::HideGameObject(Transform* transform) {
    SetAllChildLayer(transform, "Hide", true);
}

void FlintExtensions::ShowGameObject(Transform* transform, std::string_view layer) {
    SetAllChildLayer(transform, layer, true);
}

void FlintExtensions::BeGray(GameObject* object, bool) {
    // SetButtons does its work inside the condition. If it finds a button, the grey look and the
    // touch areas are left alone.
    if (!object || SetButtons(object, false))
        return;
    if (IGrayLook* look = GrayLook())
        look->EnableGray(*object);
    SetColliders(object, false);
}

// Undoes BeGray by the same choice of path, made afresh from the buttons active now. No earlier
// state is kept: buttons or touch areas that were off before BeGray are switched on as well.
void FlintExtensions::BeColours(GameObject* object) {
    if (!object || SetButtons(object, true))
        return;
    if (IGrayLook* look = GrayLook())
        look->DisableGray(*object);
    SetColliders(object, true);
}

void FlintExtensions::BeColorAuto(GameObject* object, bool iscolor) {
    if (iscolor) {
        BeColours(object);
    } else {
        BeGray(object, false);
    }
}

void FlintExtensions::SetGrayLook(IGrayLook* look) {
    // Only the pointer is kept, without ownership, so the look must stay alive until it is
    // replaced or removed with null.
    GrayLook() = look;
}

// --- timed interpolations and waits --------------------------------------------------------------

Routine FlintExtensions::MoveFromOneToOther(GameObject* object, Vector3 startPos, Vector3 endPos,
                                            float time, std::function<void()> OnFinish) {
    WeakRef<GameObject> target(object);
    return Interpolate(
        target, true, time,
        [target, startPos, endPos](float t) {
            // The start and end are world positions, not local ones. The last value written lies
            // just short of `endPos`; a caller that needs the exact end can set it in OnFinish.
            target->GetTransform()->SetPosition(Vector3::Lerp(startPos, endPos, t));
        },
        [OnFinish = std::move(OnFinish)] {
            if (OnFinish)
                OnFinish();
        });
}

Routine FlintExtensions::LerpScale(GameObject* object, Vector3 startScale, Vector3 endScale,
                                   float time) {
    WeakRef<GameObject> target(object);
    return Interpolate(
        target, true, time,
        [target, startScale, endScale](float t) {
            // This is the local scale, so the parent's scale still multiplies it. There is no
            // finish callback; the end of the routine is the only signal.
            target->GetTransform()->SetLocalScale(Vector3::Lerp(startScale, endScale, t));
        },
        [] {});
}

Routine FlintExtensions::RotateLerp(GameObject* object, Quaternion from, Quaternion to, float time,
                                    std::function<void()> OnFinish) {
    WeakRef<GameObject> target(object);
    return Interpolate(
        target, true, time,
        [target, from, to](float t) {
            // Sets the world rotation. Lerp is linear, not spherical, so over a wide angle the
            // turning speed is not quite even.
            target->GetTransform()->SetRotation(Quaternion::Lerp(from, to, t));
        },
        [OnFinish = std::move(OnFinish)] {
            if (OnFinish)
                OnFinish();
        });
}

Routine FlintExtensions::LerpValue(float startValue, float targetValue, float time,
                                   std::function<void(float)> OnChange) {
    // Both lambdas share one callback object, so any state it holds carries over from the frame
    // reports to the final one.
    auto report = std::make_shared<std::function<void(float)>>(std::move(OnChange));
    // No object is involved: the empty reference with `needsObject` false makes `apply` run every
    // frame. From 0 to 10 in 2 seconds, the report after 0.5 seconds is 2.5 and the last one is
    // exactly 10.
    return Interpolate(
        WeakRef<GameObject>(), false, time,
        [report, startValue, targetValue](float t) {
            if (*report)
                (*report)(platform::Mathf::Lerp(startValue, targetValue, t));
        },
        [report, targetValue] {
            if (*report)
                (*report)(targetValue);
        });
}

Routine FlintExtensions::LerpValueVec2(Vector2 startVal, Vector2 val, float time,
                                       std::function<void(Vector2)> OnChange) {
    auto report = std::make_shared<std::function<void(Vector2)>>(std::move(OnChange));
    auto last = std::make_shared<Vector2>(startVal);
    // Each step starts from `last`, not from `startVal`. Going from 0 to 100 with t = 0.25 and
    // then 0.5 gives 25 and then 62.5, where a plain interpolation would give 25 and 50. The
    // values in between therefore depend on the frame rate.
    return Interpolate(
        WeakRef<GameObject>(), false, time,
        [report, last, val](float t) {
            *last = Vector2::Lerp(*last, val, t);
            if (*report)
                (*report)(*last);
        },
        [report, val] {
            // The steps need not arrive at `val`, so it is reported exactly at the end.
            if (*report)
                (*report)(val);
        });
}

Routine FlintExtensions::WaitForRealSeconds(const platform::Component*, float time) {
    // Real time ignores the scale of the game clock, so slowing or pausing the game does not
    // lengthen the wait. The test runs once a frame, so the wait ends on the first frame at or
    // past the limit; zero or a negative time ends it without waiting a frame.
    const float start = Time::realtimeSinceStartup();
    while (Time::realtimeSinceStartup() < start + time)
        co_await platform::NextFrame{};
}

platform::Task<void> FlintExtensions::WaitForEnable(GameObject* object) {
    // Returning early also keeps a component from being added to an object that is being
    // destroyed.
    if (!object || object->IsDestroying())
        return platform::Task<void>::CompletedTask();
    // The first wait adds an EnableAwaiter to the object; later calls, WaitForDisable included,
    // reuse the one that is there.
    return object->GetOrAddComponent<EnableAwaiter>()->WaitForEnable();
}

platform::Task<void> FlintExtensions::WaitForDisable(GameObject* object) {
    if (!object || object->IsDestroying())
        return platform::Task<void>::CompletedTask();
    return object->GetOrAddComponent<EnableAwaiter>()->WaitForDisable();
}

platform::Coroutine FlintExtensions::StartFlintCoroutine(platform::Behaviour* script,
                                                         FlintRoutine routine) {
    // The routine is moved into Run, and the script hosts the resulting coroutine. With a null
    // script it is not passed to Run, and an empty handle is returned.
    return script ? script->StartCoroutine(FlintCoroutineManager::Run(std::move(routine)))
                  : platform::Coroutine();
}

platform::Coroutine FlintExtensions::StartFlintCoroutine(
    platform::Behaviour* script, const std::function<FlintRoutine()>& factory) {
    // The factory is called right here, before the script is tested, so its side effects happen
    // even with a null script. An empty factory stands for a default-constructed routine.
    return StartFlintCoroutine(script, factory ? factory() : FlintRoutine());
}

}  // namespace Flint
