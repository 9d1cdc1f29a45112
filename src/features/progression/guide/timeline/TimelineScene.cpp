/*
 * Builds a tree of game objects with timelines, components and callbacks from one JSON text, and
 * refuses the whole scene at the first error it finds. Load creates all objects first, then links
 * and places them, then lets the registered factories add components through a SceneReader, and
 * only then resolves callbacks and checks the timelines' clips and events. Names tie it together:
 * settings, callbacks, clips and events refer to objects by their unique name. Component and clip
 * kinds sit in two process-wide tables that must be filled before Load runs. The caller ends a
 * loaded scene with Destroy.
 */
#include "features/progression/guide/timeline/TimelineScene.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/TimelineAsset.h"
#include "platform/engine/Transform.h"

namespace Orvex::Guide {

using Json = nlohmann::json;
using platform::GameObject;

namespace {

// A function-local static is built at the first call, so a registration made during static
// initialisation elsewhere finds the table ready. The transparent std::less<> lets Find search
// with a string_view without making a string.
std::map<std::string, TimelineSceneKinds::Factory, std::less<>>& Kinds() {
    static std::map<std::string, TimelineSceneKinds::Factory, std::less<>> kinds;
    return kinds;
}

// An entry may hold an empty check: the clip kind is then known but needs no info object.
std::map<std::string, TimelineSceneKinds::InfoCheck, std::less<>>& Clips() {
    static std::map<std::string, TimelineSceneKinds::InfoCheck, std::less<>> clips;
    return clips;
}

// True as soon as one component of the object has the operation; an object without components
// answers nothing.
bool Answers(const GameObject& object, std::string_view operation) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
        if (object.GetComponentAt(i)->HasOperation(operation))
            return true;
    }
    return false;
}

// Never returns, which callers rely on: after a failed lookup they go on to use the iterator or
// pointer without an else branch.
[[noreturn]] void SceneFail(const std::string& scene, const std::string& what) {
    throw std::invalid_argument("Timeline scene \"" + scene + "\": " + what);
}

// Takes exactly three finite numbers, integers included: [1, 0, 2.5] is read as x 1, y 0, z 2.5,
// while [1, 0] fails with the field's name in the message.
platform::Vector3 ReadVector(const std::string& scene, const std::string& field, const Json& v) {
    if (!v.is_array() || v.size() != 3)
        SceneFail(scene, field + " is not a vector of three numbers");
    float xyz[3];
    for (std::size_t i = 0; i < 3; ++i) {
        if (!v[i].is_number() || !std::isfinite(v[i].get<double>()))
            SceneFail(scene, field + " is not a vector of three numbers");
        xyz[i] = v[i].get<float>();
    }
    return {xyz[0], xyz[1], xyz[2]};
}

}  // namespace

// --- event-callback lists ---------------------------------------------------------------------------

bool EventCallbackList::HasValidCallback() const {
    // One callback with a living target that has the operation is enough. An empty list, or one
    // whose targets are all destroyed, gives false.
    for (const EventCallback& callback : callbacks) {
        if (const GameObject* target = callback.target.Get();
            target != nullptr && Answers(*target, callback.operation))
            return true;
    }
    return false;
}

void EventCallbackList::Invoke() const {
    // A copy: a callback may change the list's owner.
    const std::vector<EventCallback> calls = callbacks;
    for (const EventCallback& callback : calls) {
        GameObject* target = callback.target.Get();
        // A target destroyed since loading, perhaps by an earlier callback of this same list, is
        // passed over and the rest still run.
        if (target == nullptr)
            continue;
        // Does not stop at the first match: if two components of the target have the operation,
        // both are called, in component order.
        for (int i = 0; i < target->ComponentCount(); ++i) {
            platform::Component* component = target->GetComponentAt(i);
            if (component->HasOperation(callback.operation))
                component->CallOperation(callback.operation, callback.argument);
        }
    }
}

// --- kinds ------------------------------------------------------------------------------------------

void TimelineSceneKinds::Register(std::string kind, Factory factory) {
    // A kind registered again replaces its earlier factory.
    Kinds()[std::move(kind)] = std::move(factory);
}

// The pointer leads into the map itself. Entries of a std::map stay in place when others are
// added, so it stays valid through later registrations of other kinds.
const TimelineSceneKinds::Factory* TimelineSceneKinds::Find(std::string_view kind) {
    const auto it = Kinds().find(kind);
    return it == Kinds().end() ? nullptr : &it->second;
}

void TimelineSceneKinds::RegisterClip(std::string clipKind, InfoCheck check) {
    Clips()[std::move(clipKind)] = std::move(check);
}

// Has three outcomes: an unknown kind gives null with known false, a kind without a check gives
// null with known true, and otherwise the check is returned. A caller must therefore look at known
// before it reads null as "nothing to check".
const TimelineSceneKinds::InfoCheck* TimelineSceneKinds::FindClip(std::string_view clipKind,
                                                                  bool& known) {
    const auto it = Clips().find(clipKind);
    known = it != Clips().end();
    return known && it->second ? &it->second : nullptr;
}

// --- settings ---------------------------------------------------------------------------------------

SceneReader::SceneReader(const std::string& scene, std::string where, const Json& settings,
                         const std::map<std::string, GameObject*, std::less<>>& objects,
                         std::vector<std::function<void()>>& deferred)
    : scene_(scene),
      where_(std::move(where)),
      settings_(settings),
      objects_(objects),
      deferred_(deferred) {}

// Puts the path to the setting into the message. For scene "intro", object "hint" and kind
// "PopBtnGuideInfo", a negative delay reads: Timeline scene "intro":
// hint.PopBtnGuideInfo.DelayTime: is negative.
void SceneReader::Fail(const std::string& field, const std::string& what) const {
    SceneFail(scene_, where_ + "." + field + ": " + what);
}

// Null means the key is absent, and the readers below then use their fallback. A key written with
// JSON null is returned as a value, so the typed readers reject it; Object alone treats it as
// absent. The contains test has to come first, as the const operator[] of the JSON library
// requires an existing key.
const Json* SceneReader::Field(const char* key) const {
    if (!settings_.is_object() || !settings_.contains(key))
        return nullptr;
    return &settings_[key];
}

bool SceneReader::Bool(const char* key, bool fallback) const {
    const Json* v = Field(key);
    if (v == nullptr)
        return fallback;
    if (!v->is_boolean())
        Fail(key, "is not a bool");
    return v->get<bool>();
}

float SceneReader::Float(const char* key, float fallback) const {
    const Json* v = Field(key);
    if (v == nullptr)
        return fallback;
    // is_number also accepts integers, so 2 is as good as 2.0 here.
    if (!v->is_number() || !std::isfinite(v->get<double>()))
        Fail(key, "is not a number");
    return v->get<float>();
}

float SceneReader::Time(const char* key, float fallback) const {
    const float value = Float(key, fallback);
    // The fallback passes through this test too, so a factory must not give a negative default. 0
    // is accepted.
    if (value < 0)
        Fail(key, "is negative");
    return value;
}

std::int32_t SceneReader::Int(const char* key, std::int32_t fallback) const {
    const Json* v = Field(key);
    if (v == nullptr)
        return fallback;
    // Compares as 64-bit before narrowing, so 2147483648 is refused instead of wrapping to a
    // negative number. 3.0 is refused as well, since it is parsed as a floating-point value.
    if (!v->is_number_integer() ||
        v->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
        v->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
        Fail(key, "is not a 32-bit integer");
    return v->get<std::int32_t>();
}

std::uint32_t SceneReader::UInt(const char* key, std::uint32_t fallback) const {
    const Json* v = Field(key);
    if (v == nullptr)
        return fallback;
    // The same widening as in Int: -1 and 4294967296 both fail, while 4294967295 is the largest
    // value accepted.
    if (!v->is_number_integer() || v->get<std::int64_t>() < 0 ||
        v->get<std::int64_t>() > std::numeric_limits<std::uint32_t>::max())
        Fail(key, "is not an unsigned 32-bit integer");
    return v->get<std::uint32_t>();
}

std::string SceneReader::String(const char* key, std::string fallback) const {
    const Json* v = Field(key);
    if (v == nullptr)
        return fallback;
    if (!v->is_string())
        Fail(key, "is not a string");
    return v->get<std::string>();
}

// Never gives null for an unknown name: Fail throws, so the end iterator is not dereferenced.
GameObject* SceneReader::Named(const std::string& field, const std::string& name) const {
    const auto it = objects_.find(name);
    if (it == objects_.end())
        Fail(field, "no scene object \"" + name + "\"");
    return it->second;
}

// Null means that the setting was left out or is JSON null. A name that no object carries is an
// error and not a null, so a misspelt reference stops the load.
GameObject* SceneReader::Object(const char* key) const {
    const Json* v = Field(key);
    if (v == nullptr || v->is_null())
        return nullptr;
    if (!v->is_string())
        Fail(key, "is not an object name");
    return Named(key, v->get<std::string>());
}

platform::PlayableDirector* SceneReader::Director(const char* key) const {
    GameObject* object = Object(key);
    if (object == nullptr)
        return nullptr;
    // Looks upwards through the parents, so an object without a timeline of its own gets the
    // director of an ancestor, in the end the root's. This works from a factory because Load adds
    // the directors before any component.
    auto* director = object->GetComponentInParent<platform::PlayableDirector>(true);
    if (director == nullptr)
        Fail(key, "\"" + object->Name() + "\" has no timeline director");
    return director;
}

// Keeps the order of the list and any repeated names. An absent key gives an empty vector; one bad
// entry fails the load.
std::vector<GameObject*> SceneReader::Objects(const char* key) const {
    std::vector<GameObject*> found;
    const Json* v = Field(key);
    if (v == nullptr)
        return found;
    if (!v->is_array())
        Fail(key, "is not a list of object names");
    for (const Json& name : *v) {
        if (!name.is_string())
            Fail(key, "is not a list of object names");
        found.push_back(Named(key, name.get<std::string>()));
    }
    return found;
}

void SceneReader::Callbacks(const char* key, EventCallbackList& list) const {
    const Json* v = Field(key);
    if (v == nullptr)
        return;
    if (!v->is_array())
        Fail(key, "is not a list of callbacks");
    // Copies the entries into the closure, which therefore does not depend on the JSON document.
    // It does hold this reader and the caller's list by address, so both must stay in place until
    // Load has run the deferred work; a factory must not pass a local list.
    std::vector<Json> entries(v->begin(), v->end());
    // Checked once the whole scene exists: a callback may name a component added after this one.
    deferred_.push_back([this, field = std::string(key), entries = std::move(entries), &list] {
        for (const Json& entry : entries) {
            if (!entry.is_object() || !entry.contains("target") || !entry["target"].is_string() ||
                !entry.contains("operation") || !entry["operation"].is_string())
                Fail(field, "a callback needs a \"target\" and an \"operation\"");
            GameObject* target = Named(field, entry["target"].get<std::string>());
            const std::string operation = entry["operation"].get<std::string>();
            if (!Answers(*target, operation))
                Fail(field, "no operation \"" + operation + "\" on \"" + target->Name() + "\"");
            EventCallback callback{target, operation, {}};
            // Tries int, float, string, bool and object in this order, and the first key with a
            // fitting type supplies the argument. {"float": 3} passes 3 as a float; {"int": 2.5}
            // alone fits no branch and ends in the failure below; with none of the five keys the
            // argument keeps its default.
            if (entry.contains("int") && entry["int"].is_number_integer())
                callback.argument = entry["int"].get<int>();
            else if (entry.contains("float") && entry["float"].is_number())
                callback.argument = entry["float"].get<float>();
            else if (entry.contains("string") && entry["string"].is_string())
                callback.argument = entry["string"].get<std::string>();
            else if (entry.contains("bool") && entry["bool"].is_boolean())
                callback.argument = entry["bool"].get<bool>();
            else if (entry.contains("object") && entry["object"].is_string())
                callback.argument = Named(field, entry["object"].get<std::string>());
            else if (entry.contains("int") || entry.contains("float") || entry.contains("string") ||
                     entry.contains("bool") || entry.contains("object"))
                Fail(field, "a callback's argument has the wrong type");
            list.callbacks.push_back(std::move(callback));
        }
    });
}

// --- the scene --------------------------------------------------------------------------------------

std::unique_ptr<TimelineScene> TimelineScene::Load(std::string_view text) {
    auto scene = std::unique_ptr<TimelineScene>(new TimelineScene());
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const std::exception& e) {
        SceneFail("?", std::string("not JSON: ") + e.what());
    }
    // The scene's name is not known yet, so errors up to this point carry "?" in its place.
    if (!doc.is_object() || !doc.contains("name") || !doc["name"].is_string())
        SceneFail("?", "missing field \"name\"");
    std::string& name = scene->name_;
    name = doc["name"].get<std::string>();
    if (!doc.contains("timeline"))
        SceneFail(name, "missing field \"timeline\"");

    GameObject* root = GameObject::Create(name);
    scene->root_ = root;
    // From here on game objects exist. An exception from any step, a factory's included, reaches
    // the catch at the end, which destroys the root and with it the objects made under it.
    try {
        std::shared_ptr<platform::TimelineAsset> timeline;
        // Catches the asset's own parse error to throw it again with the scene's name in front.
        // FromJson takes text, which is why the parsed part is dumped back into a string.
        try {
            timeline = platform::TimelineAsset::FromJson(name, doc["timeline"].dump());
        } catch (const std::exception& e) {
            SceneFail(name, std::string("timeline: ") + e.what());
        }

        // On the root: a component of the scene finds it among its parents.
        auto* director = root->AddComponent<platform::PlayableDirector>();
        director->SetPlayableAsset(timeline);

        // Objects may play timelines of their own (a scene of several stories): each gets a
        // director of its own, checked and resolved like the root's.
        std::vector<
            std::pair<platform::PlayableDirector*, std::shared_ptr<platform::TimelineAsset>>>
            timelines{{director, timeline}};

        // Objects first, so that settings may name any of them.
        std::map<std::string, GameObject*, std::less<>> objects;
        // A named array, since list is a reference and needs something that lives as long as the
        // load. Without "objects" the loops below simply run zero times.
        const Json empty = Json::array();
        const Json& list = doc.contains("objects") ? doc["objects"] : empty;
        if (!list.is_array())
            SceneFail(name, "\"objects\" is not a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& o = list[i];
            const std::string field = "objects[" + std::to_string(i) + "]";
            if (!o.is_object() || !o.contains("name") || !o["name"].is_string())
                SceneFail(name, field + ".name: missing");
            const std::string objectName = o["name"].get<std::string>();
            // Names are the keys for all later lookups, so a second object of the same name would
            // make references ambiguous.
            if (objects.contains(objectName))
                SceneFail(name, field + ".name: \"" + objectName + "\" twice");
            objects[objectName] = GameObject::Create(objectName, root);
        }
        // A second pass, because a parent may stand later in the list than its child. If "lamp"
        // names "table" as its parent and comes first, "table" already exists by now.
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& o = list[i];
            const std::string objectName = o["name"].get<std::string>();
            GameObject* object = objects[objectName];
            if (o.contains("parent")) {
                // A parent that is not a string takes the same path as an unknown name and gives
                // the same error.
                const auto parent = o["parent"].is_string()
                                        ? objects.find(o["parent"].get<std::string>())
                                        : objects.end();
                if (parent == objects.end())
                    SceneFail(name, objectName + ".parent: no such scene object");
                object->GetTransform()->SetParent(parent->second->GetTransform(), false);
            }
            if (o.contains("position"))
                object->GetTransform()->SetPosition(
                    ReadVector(name, objectName + ".position", o["position"]));
            if (o.contains("timeline")) {
                std::shared_ptr<platform::TimelineAsset> own;
                try {
                    own = platform::TimelineAsset::FromJson(objectName, o["timeline"].dump());
                } catch (const std::exception& e) {
                    SceneFail(name, objectName + ".timeline: " + e.what());
                }
                auto* player = object->AddComponent<platform::PlayableDirector>();
                player->SetPlayableAsset(own);
                // Noted beside the root's timeline, so that the clip checks and the name bindings
                // below cover both alike.
                timelines.emplace_back(player, std::move(own));
            }
            // A yaw about up, and a pitch down for what looks at the scene (its cameras).
            if (o.contains("yaw") || o.contains("pitch")) {
                // The one that is left out stays 0: a yaw of 90 alone gives the angles (0, 90, 0).
                float angles[2] = {0, 0};
                const char* keys[2] = {"pitch", "yaw"};
                for (int k = 0; k < 2; ++k) {
                    if (!o.contains(keys[k]))
                        continue;
                    if (!o[keys[k]].is_number())
                        SceneFail(name, objectName + "." + keys[k] + ": is not a number");
                    angles[k] = o[keys[k]].get<float>();
                }
                object->GetTransform()->SetEulerAngles({angles[0], angles[1], 0});
            }
        }

        std::vector<std::function<void()>> deferred;
        // The deferred closures point to their readers, so the readers are kept until those have
        // run. Holding them by unique_ptr leaves each at its address when the vector grows.
        std::vector<std::unique_ptr<SceneReader>> readers;
        for (const Json& o : list) {
            const std::string objectName = o["name"].get<std::string>();
            GameObject* object = objects[objectName];
            if (!o.contains("components"))
                continue;
            if (!o["components"].is_array())
                SceneFail(name, objectName + ".components: is not a list");
            for (const Json& c : o["components"]) {
                if (!c.is_object() || !c.contains("kind") || !c["kind"].is_string())
                    SceneFail(name, objectName + ".components: a component needs a \"kind\"");
                const std::string kind = c["kind"].get<std::string>();
                // Looked up at load time, so a kind registered after this call is unknown here and
                // fails the scene.
                const TimelineSceneKinds::Factory* factory = TimelineSceneKinds::Find(kind);
                if (factory == nullptr)
                    SceneFail(name, objectName + ".components: unknown kind \"" + kind + "\"");
                readers.push_back(std::make_unique<SceneReader>(name, objectName + "." + kind, c,
                                                                objects, deferred));
                (*factory)(*object, *readers.back());
            }
        }
        // Runs in the order in which the factories queued it, after the last component was added;
        // only now can a callback's operation be checked against its target.
        for (const auto& resolve : deferred)
            resolve();
        // Applied after the components are added and the callbacks resolved, so that work happens
        // with the objects in the state they were created in. An absent or non-boolean value
        // changes nothing.
        for (const Json& o : list) {
            if (o.contains("active") && o["active"].is_boolean())
                objects[o["name"].get<std::string>()]->SetActive(o["active"].get<bool>());
        }

        // Clip kinds and their info objects.
        for (const auto& [player, asset] : timelines) {
            // Tells the timelines apart in error messages: clip "open" on track "main" reads
            // "main/open" for the root and "door.main/open" for the object "door".
            const std::string prefix =
                player == director ? "" : player->GetGameObject()->Name() + ".";
            for (const auto& track : asset->tracks()) {
                for (const auto& clip : track.clips) {
                    const std::string field = prefix + track.name + "/" + clip.name;
                    bool known = false;
                    const auto* check = TimelineSceneKinds::FindClip(clip.behaviour, known);
                    // Tested before the null check, since null alone would let an unknown kind
                    // pass as one that needs no info.
                    if (!known)
                        SceneFail(name, field + ": unknown clip kind \"" + clip.behaviour + "\"");
                    if (check == nullptr)
                        continue;
                    // A clip finds its info by object name in "_input". The object must exist and
                    // satisfy the kind's check, so a mismatch shows up at loading and not when the
                    // clip starts.
                    const auto input = clip.strings.find("_input");
                    if (input == clip.strings.end())
                        SceneFail(name, field + "._input: missing");
                    const auto it = objects.find(input->second);
                    if (it == objects.end())
                        SceneFail(name,
                                  field + "._input: no scene object \"" + input->second + "\"");
                    if (!(*check)(*it->second))
                        SceneFail(name, field + "._input: \"" + input->second + "\" has no " +
                                            clip.behaviour + " info");
                }
            }
            // Timeline events get the same test as callbacks: the target exists and one of its
            // components has the operation.
            for (const auto& event : asset->events()) {
                for (const auto& call : event.calls) {
                    const auto it = objects.find(call.target);
                    if (it == objects.end())
                        SceneFail(name, prefix + "events: no scene object \"" + call.target + "\"");
                    if (!Answers(*it->second, call.operation))
                        SceneFail(name, prefix + "events: no operation \"" + call.operation +
                                            "\" on \"" + call.target + "\"");
                }
            }
        }

        for (const auto& [objectName, object] : objects) {
            // Every director gets every object under its name, so an object's own timeline can
            // refer to any object of the scene, not just to its children.
            for (const auto& entry : timelines)
                entry.first->SetReferenceValue(objectName, object);
            scene->objects_[objectName] = object;
        }
        scene->director_ = director;
    } catch (...) {
        // Removes the partly built tree at once, then passes the same exception on, so the caller
        // sees the original message.
        GameObject::DestroyImmediate(root);
        throw;
    }
    return scene;
}

// Does no teardown of its own: letting go of the scene does not stop its timeline, which is what
// Destroy is for.
TimelineScene::~TimelineScene() = default;

// Null for a name the scene never had and also for an object destroyed since loading, so callers
// must test the result each time.
GameObject* TimelineScene::Find(std::string_view name) const {
    const auto it = objects_.find(name);
    return it == objects_.end() ? nullptr : it->second.Get();
}

// Stops the director while the scene's objects still exist, because clips may act on them as the
// graph ends; a button guide, for one, runs its finish callbacks then. The root is fetched only
// afterwards, as such a callback could have destroyed it. A second call finds both references
// empty and does nothing.
void TimelineScene::Destroy() {
    if (auto* director = director_.Get())
        director->Stop();
    if (GameObject* root = root_.Get())
        GameObject::DestroyImmediate(root);
}

}  // namespace Orvex::Guide
