// A scripted scene in our JSON: scene objects with their components, and the timeline that a
// director on the scene plays.
//
//   {"name": "SampleScene",
//    "objects": [{"name": "PortalMark", "position": [0, 0, 6], "yaw": 180, "parent": "...",
//                 "active": true,
//                 "components": [{"kind": "SpawnPortaInfo", "_portPostion": "PortalMark"}]}],
//    "timeline": {... a timeline asset ...}}
//
// "yaw" turns an object about up and "pitch" tips it down (a camera looking at the scene), both in
// degrees. An object may carry a "timeline" of its own: it gets a director playing it (a scene of
// several stories), checked and given the reference table like the root's.
//
// Components are made by registered kind (TimelineSceneKinds) from their settings; a setting naming a
// scene object is resolved by object name. Every object is in the director's reference table under
// its name, so a clip's "_input" string names the object whose info component it uses. An
// event-callback list is [{"target": object, "operation": name, "int"|"float"|"string"|"bool"|
// "object": bound argument}], resolved like the timeline's own event calls. The load fails, naming
// the scene and the field, on an unknown kind, object, operation or clip kind, a clip whose "_input"
// lacks its info object, a wrong type or a negative time.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/WeakRef.h"

namespace platform {
class Component;
class EngineObject;
class GameObject;
class PlayableDirector;
}  // namespace platform

namespace Orvex::Guide {

// One callback of an event-callback list: a named operation of the target object's components with
// its bound argument.
struct EventCallback {
    platform::WeakRef<platform::GameObject> target;
    std::string operation;
    std::any argument;
};

class EventCallbackList {
public:
    std::vector<EventCallback> callbacks;

    // Whether a callback's target still exists and answers its operation.
    bool HasValidCallback() const;
    // Calls each valid callback in order.
    void Invoke() const;
};

class SceneReader;

// Component kinds a scene may carry, by name.
class TimelineSceneKinds {
public:
    // Adds the component to the object and reads its settings (the reader fails naming the field).
    using Factory =
        std::function<platform::Component*(platform::GameObject& object, SceneReader& settings)>;
    static void Register(std::string kind, Factory factory);
    static const Factory* Find(std::string_view kind);
    // The info component a clip kind's "_input" must name: true when the object carries it. Clip
    // kinds without an info object are registered with no check.
    using InfoCheck = std::function<bool(const platform::GameObject&)>;
    static void RegisterClip(std::string clipKind, InfoCheck check);
    // nullptr for a clip kind that takes no info object; false in `known` for an unknown kind.
    static const InfoCheck* FindClip(std::string_view clipKind, bool& known);
};

// The settings of one component during the load.
class SceneReader {
public:
    SceneReader(const std::string& scene, std::string where, const nlohmann::json& settings,
                const std::map<std::string, platform::GameObject*, std::less<>>& objects,
                std::vector<std::function<void()>>& deferred);

    bool Bool(const char* key, bool fallback) const;
    float Float(const char* key, float fallback) const;  // finite; Time() for durations
    float Time(const char* key, float fallback) const;   // finite and not negative
    std::int32_t Int(const char* key, std::int32_t fallback) const;
    std::uint32_t UInt(const char* key, std::uint32_t fallback) const;
    std::string String(const char* key, std::string fallback = {}) const;
    // A scene object by name; nullptr when the key is absent.
    platform::GameObject* Object(const char* key) const;
    std::vector<platform::GameObject*> Objects(const char* key) const;
    // The director playing the scene that holds the named object.
    platform::PlayableDirector* Director(const char* key) const;
    // Fills the list once every component of the scene exists (operations are checked then).
    void Callbacks(const char* key, EventCallbackList& list) const;

    [[noreturn]] void Fail(const std::string& field, const std::string& what) const;

private:
    const nlohmann::json* Field(const char* key) const;
    platform::GameObject* Named(const std::string& field, const std::string& name) const;

    const std::string& scene_;
    std::string where_;
    const nlohmann::json& settings_;
    const std::map<std::string, platform::GameObject*, std::less<>>& objects_;
    std::vector<std::function<void()>>& deferred_;
};

class TimelineScene {
public:
    // Builds the scene under a root object named after it; throws std::invalid_argument naming the
    // scene and the field, leaving nothing behind.
    static std::unique_ptr<TimelineScene> Load(std::string_view json);
    ~TimelineScene();

    const std::string& Name() const { return name_; }
    platform::GameObject* Root() const { return root_.Get(); }
    platform::PlayableDirector* Director() const { return director_.Get(); }
    platform::GameObject* Find(std::string_view name) const;
    template <class T>
    T* Get(std::string_view name) const;
    // Destroys the scene's objects (the director stops first).
    void Destroy();

private:
    TimelineScene() = default;

    std::string name_;
    platform::WeakRef<platform::GameObject> root_;
    platform::WeakRef<platform::PlayableDirector> director_;
    std::map<std::string, platform::WeakRef<platform::GameObject>, std::less<>> objects_;
};

}  // namespace Orvex::Guide

#include "platform/engine/GameObject.h"

template <class T>
T* Orvex::Guide::TimelineScene::Get(std::string_view name) const {
    platform::GameObject* object = Find(name);
    return object ? object->GetComponent<T>() : nullptr;
}
