// FlintExtensions: helpers used everywhere: random picks from lists and enumerations, small list helpers,
// readers of loosely typed tables with fallbacks, Unix-time conversions on the local-time epoch, integer
// and text helpers, number words and the translation of term keys; and on scene objects: component and
// child look-ups that log and fall back, cloning and parenting, layers, greying out, timed
// interpolations and waits (FlintExtensionsObjects.cpp, templates in FlintExtensionsObjects.inl).
//
// Random picks draw either from a generator the caller passes (anything with Next(n) uniform in [0, n),
// such as the battle's random stream) or from the engine's shared generator.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/FlintRoutine.h"
#include "framework/TableValue.h"
#include "platform/base/DateTime.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"

namespace platform {
class Behaviour;
class Component;
class GameObject;
class Transform;
}  // namespace platform

namespace Flint {

class FlintBehaviour;
class IGrayLook;
class ITranslationProvider;

// The declared values of an enumeration, for GetRandomEnum; specialise with `static constexpr std::array values`.
template <class E>
struct FlintEnumValues;

template <class R>
concept RandomStream = requires(R& r, int n) {
    { r.Next(n) } -> std::convertible_to<int>;
};

class FlintExtensions {
public:
    // --- random picks ---------------------------------------------------------------------------

    // The element at the index `random` draws in [0, count); std::out_of_range on an empty list.
    template <class T, RandomStream R>
    static const T& PickRandom(const std::vector<T>& list, R& random) {
        return list.at(static_cast<std::size_t>(random.Next(static_cast<int>(list.size()))));
    }
    // An element drawn uniformly with the engine's shared generator; std::out_of_range on an empty list.
    template <class T>
    static const T& PickRandom(const std::vector<T>& list) {
        return list.at(static_cast<std::size_t>(SharedRange(0, static_cast<int>(list.size()))));
    }
    // The same over any sequence.
    template <class Range>
    static auto GetRandomItem(const Range& sequence) {
        const auto count = std::distance(std::begin(sequence), std::end(sequence));
        if (count <= 0)
            throw std::out_of_range("Index was out of range.");
        auto it = std::begin(sequence);
        std::advance(it, SharedRange(0, static_cast<int>(count)));
        return *it;
    }
    // A random element that avoids `exclude` where it can: when the draw hits it, its neighbour (the one
    // after, or before at the end) is taken untested. T{} for an empty list or for [exclude].
    template <class T>
    static T PickRandomExclude(const std::vector<T>& list, const T& exclude) {
        if (list.empty() || (list.size() == 1 && list[0] == exclude))
            return T{};
        const std::size_t i =
            static_cast<std::size_t>(SharedRange(0, static_cast<int>(list.size())));
        if (list[i] == exclude)
            return i + 1 == list.size() ? list[i - 1] : list[i + 1];
        return list[i];
    }
    // Reseeds the engine's shared generator with `seed`, then draws one of E's declared values (in
    // ascending order as unsigned numbers); T{} when E is not an enumeration. The component is not used.
    template <class E>
    static E GetRandomEnum(const platform::Component* script, std::int32_t seed);
    // Reorders the list in place, every order equally likely, with the engine's shared generator.
    template <class T>
    static void Reshuffle(std::vector<T>& list) {
        for (std::size_t p = list.size(); p-- > 1;) {
            const std::size_t j = static_cast<std::size_t>(SharedRange(0, static_cast<int>(p) + 1));
            std::swap(list[p], list[j]);
        }
    }

    // --- list helpers ---------------------------------------------------------------------------

    template <class T>
    static void Push(std::vector<T>& list, T obj) {
        list.push_back(std::move(obj));
    }
    // T{} on an empty list; else the last element, after removing the first element equal to it.
    template <class T>
    static T Pop(std::vector<T>& list) {
        if (list.empty())
            return T{};
        T last = list.back();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == last) {
                list.erase(it);
                break;
            }
        }
        return last;
    }
    template <class T>
    static bool Empty(const std::vector<T>& list) {
        return list.empty();
    }

    // --- table readers: the default when the key is missing or its value does not convert --------
    // (a value that does not convert also logs "Error get member: <key>;<message>" as a warning).
    static std::int32_t OptInt(const Hashtable& ht, const std::string& key,
                               std::int32_t defaultValue = 0);
    static std::string OptString(const Hashtable& ht, const std::string& key,
                                 const std::string& defaultValue = "");
    static bool OptBool(const Hashtable& ht, const std::string& key, bool defaultValue = false);
    static double OptDouble(const Hashtable& ht, const std::string& key, double defaultValue = 0.0);
    static void Put(Hashtable& ht, const std::string& key, TableValue value);

    // --- Unix time on the local-time epoch ------------------------------------------------------
    // True Unix time for local date-times; shifted by the device's UTC offset for UTC ones.

    // The Unix epoch in device local time (local kind).
    static platform::DateTime unixBaseTime();
    // Whole seconds from the epoch, truncated toward zero.
    static std::int64_t DataTime2UnixTime(const platform::DateTime& time);
    // The same as 32 bits, saturated.
    static std::int32_t toUnixtimestamp(const platform::DateTime& time);
    // The epoch plus `unixtime` seconds (local kind).
    static platform::DateTime FromUnixTime(const platform::DateTime& ignored,
                                           std::int32_t unixtime);

    // --- other helpers --------------------------------------------------------------------------

    // The remainder of a / b moved into [0, b) for b > 0; std::domain_error for b = 0.
    static std::int32_t AbsMod(std::int32_t a, std::int32_t b);
    // The first `length` UTF-16 units of `str` when it is longer, else `str`.
    static std::string Clamp(std::string_view str, std::int32_t length);
    // The number word of 1 to 5 in the current language; empty for other numbers.
    static std::string Num2NumCode(const platform::Component* script, std::int32_t num);
    // The translation of a term key in the current language (the key itself without a provider).
    static std::string ToLocalization(std::string_view term);

    // The localization layer's provider of translations; null to remove it.
    static void SetTranslationProvider(ITranslationProvider* provider);
    // The text of a text id in the current language; `builtIn` (the id's source text) without a provider.
    static std::string TextById(std::int32_t id, std::string_view builtIn);

    // --- scene objects: components and interfaces ------------------------------------------------

    // The index of the engine layer "UI", read when first asked.
    static std::int32_t UILayerID();

    // The object's first T, else a new T added to it (the name is as every caller spells it).
    template <class T>
    static T* AddMissionComponent(platform::GameObject* object);
    template <class T>
    static T* AddMissionComponent(platform::Transform* transform);
    template <class T>
    static T* AddMissingComponent(FlintBehaviour* behaviour);
    // The object's T, else nullptr and the error "Expected to find component of type <T> but found none".
    template <class T>
    static T* GetSafeComponent(platform::GameObject* object);
    // The first T on the script's object, else nullptr.
    template <class T>
    static T* GetInterfaceComponent(const platform::Component* script);
    // For an interface (abstract) T: the first of the object's own components implementing it; for any
    // other T the error "<T>: is not an actual interface!" and nullptr.
    template <class T>
    static T* GetInterface(platform::GameObject* object);
    // The same over the object and its active descendants, in scene order; empty for a non-interface T.
    template <class T>
    static std::vector<T*> GetInterfaces(platform::GameObject* object);
    // For every live script component of the loaded scenes, in search order, the first T on its object
    // (once per script component); the argument is not used.
    template <class T>
    static std::vector<T*> FindObjectsOfInterface(const void* ignored = nullptr);

    // --- scene objects: look-ups ---------------------------------------------------------------

    // The child at a name or slash path; nullptr for an absent parent, and "Not found: <name>" logged
    // when there is none.
    static platform::GameObject* FindChild(platform::GameObject* parent, std::string_view name);
    // The parent itself when it bears the name, else the first depth-first descendant that does.
    static platform::GameObject* FindDescendant(platform::GameObject* parent,
                                                std::string_view name);
    // The parent (when it matches) and every matching descendant, depth first.
    static std::vector<platform::GameObject*> FindAllDescendant(platform::GameObject* parent,
                                                                std::string_view name,
                                                                bool ignoreCase);
    // The names from just below `root` (the top of the tree when null) down to the transform, joined by "/".
    static std::string GetRootPath(const platform::Transform* transform,
                                   const platform::Transform* root);

    // --- scene objects: creating, placing and destroying ----------------------------------------

    // A copy of the object; a copy of a "UI" object with no RecycleAtlas anywhere below it (inactive
    // parts included) gets one on its root. nullptr for an absent object.
    static platform::GameObject* Clone(const platform::GameObject* object);
    static platform::GameObject* Clone(const platform::GameObject* object,
                                       const platform::Vector3& position,
                                       const platform::Quaternion& rotation);
    // Makes the object a child of `parent` at its origin, unrotated, with a uniform local scale.
    static void setParent(platform::GameObject* object, platform::Transform* parent,
                          float scaleSize);
    static void SetPosition(platform::GameObject* object, const platform::Vector3& position);
    // Destroys every child, from the last to the first: at the end of the frame, or at once.
    static void DestroyAllChildren(platform::Transform* transform);
    static void DestroyAllChildrenImmediate(platform::Transform* transform);
    // Applies impulse / fixed step as a force to a 2D body (anything with AddForce(Vector2)) and writes
    // that force to the engine's warning log.
    template <class Body>
    static void ApplyImpulse(Body* body, const platform::Vector2& impulse);
    // Places a copy of the template at `effectResPath` under `parent` (origin, unrotated, unit scale)
    // and asks the script to run "DestroyMe" after `duration` seconds.
    static void addEffect(platform::Behaviour* script, platform::GameObject* parent,
                          const std::string& effectResPath, float duration);

    // --- scene objects: layers and looks -------------------------------------------------------

    // The named layer on every descendant, and on the object itself when `includeSelf`.
    static void SetAllChildLayer(platform::Transform* transform, std::string_view layer,
                                 bool includeSelf);
    // The layer "Hide" on the object and all its descendants.
    static void HideGameObject(platform::Transform* transform);
    static void ShowGameObject(platform::Transform* transform, std::string_view layer);
    // Greys the object out: its buttons (on it and its active descendants) disabled when it has any;
    // else the grey look on and every touch area below switched off. `canClick` has no effect.
    static void BeGray(platform::GameObject* object, bool canClick);
    static void BeColours(platform::GameObject* object);
    static void BeColorAuto(platform::GameObject* object, bool iscolor);
    // The menu framework's grey look; null to remove it.
    static void SetGrayLook(IGrayLook* look);

    // --- scene objects: timed interpolations and waits (on the game clock unless told) -----------
    // Each is a routine for the caller to start on a host; an absent callback is skipped; a destroyed
    // object is skipped while the time runs on. The final value is not applied, except by LerpValue
    // and LerpValueVec2, which report it.

    static platform::Routine MoveFromOneToOther(platform::GameObject* object,
                                                platform::Vector3 startPos,
                                                platform::Vector3 endPos, float time,
                                                std::function<void()> OnFinish = {});
    static platform::Routine LerpScale(platform::GameObject* object, platform::Vector3 startScale,
                                       platform::Vector3 endScale, float time);
    static platform::Routine RotateLerp(platform::GameObject* object, platform::Quaternion from,
                                        platform::Quaternion to, float time,
                                        std::function<void()> OnFinish = {});
    static platform::Routine LerpValue(float startValue, float targetValue, float time,
                                       std::function<void(float)> OnChange);
    // Each frame moves from the value reported last towards `val`: fast at first, slowing down.
    static platform::Routine LerpValueVec2(platform::Vector2 startVal, platform::Vector2 val,
                                           float time,
                                           std::function<void(platform::Vector2)> OnChange);
    // Ends after `time` seconds of real time; the component is not used.
    static platform::Routine WaitForRealSeconds(const platform::Component* script, float time);
    // Completes when the object is active (inactive); at once for an absent or destroyed object; fails
    // when the object is destroyed first.
    static platform::Task<void> WaitForEnable(platform::GameObject* object);
    static platform::Task<void> WaitForDisable(platform::GameObject* object);
    // Runs the routine through FlintCoroutineManager::Run on the script.
    static platform::Coroutine StartFlintCoroutine(platform::Behaviour* script,
                                                   FlintRoutine routine);
    static platform::Coroutine StartFlintCoroutine(platform::Behaviour* script,
                                                   const std::function<FlintRoutine()>& factory);

private:
    // The demangled name of a type, as the look-up errors print it.
    static std::string FullTypeName(const std::type_info& type);
    static void LogMissingComponent(const std::type_info& type, const platform::GameObject* object);
    static void LogNotAnInterface(const std::type_info& type);
    static void WriteForce(const platform::Vector2& force);
    static float FixedStep();

    // The engine's shared generator: [min, max), min when max <= min; and its reseeding.
    static int SharedRange(int min, int max);
    static void SharedInitState(std::int32_t seed);
};

template <class E>
E FlintExtensions::GetRandomEnum(const platform::Component*, std::int32_t seed) {
    if constexpr (!std::is_enum_v<E>) {
        return E{};
    } else {
        SharedInitState(seed);
        auto values = FlintEnumValues<E>::values;
        using U = std::make_unsigned_t<std::underlying_type_t<E>>;
        std::sort(values.begin(), values.end(),
                  [](E a, E b) { return static_cast<U>(a) < static_cast<U>(b); });
        return values[static_cast<std::size_t>(SharedRange(0, static_cast<int>(values.size())))];
    }
}

}  // namespace Flint

#include "framework/FlintExtensionsObjects.inl"
