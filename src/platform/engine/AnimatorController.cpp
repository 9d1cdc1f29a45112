/*
 * Builds animator controllers from JSON text and keeps the loaded ones in a cache keyed by path.
 * Load answers from the cache or fetches the text and hands it to FromJson, which reads clips,
 * then parameters, then layers, because states and transitions refer to the earlier entries by
 * index. Names in the JSON become vector indices during that pass, so bad references surface at
 * load time. Faults in the data leave FromJson as exceptions; Load logs them and returns null. The
 * cache is shared by all callers, so two loads of one path normally yield the same object.
 */
#include "platform/engine/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/AssetReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// Callers rely on this not returning: ModeOf and TypeOf dereference their iterator right after the
// check that calls it.
[[noreturn]] void Fail(const std::string& asset, const std::string& what) {
    AssetReader{"Animator controller", asset}.Fail(what);
}

const Json& Field(const std::string& asset, const Json& object, const char* key) {
    return AssetReader{"Animator controller", asset}.Field(object, key);
}

float Number(const std::string& asset, const Json& value, const char* what) {
    return AssetReader{"Animator controller", asset}.Number(value, what);
}

// The match is exact and case-sensitive, so "greater" is rejected while "Greater" is accepted.
AnimatorConditionMode ModeOf(const std::string& asset, const std::string& mode) {
    static const std::map<std::string, AnimatorConditionMode> modes = {
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
    const auto it = modes.find(mode);
    if (it == modes.end()) {
        Fail(asset, "unknown condition mode \"" + mode + "\"");
    }
    return it->second;
}

AnimatorControllerParameterType TypeOf(const std::string& asset, const std::string& type) {
    static const std::map<std::string, AnimatorControllerParameterType> types = {
        {"float", AnimatorControllerParameterType::Float},
        {"int", AnimatorControllerParameterType::Int},
        {"bool", AnimatorControllerParameterType::Bool},
        {"trigger", AnimatorControllerParameterType::Trigger}};
    const auto it = types.find(type);
    if (it == types.end()) {
        Fail(asset, "unknown parameter type \"" + type + "\"");
    }
    return it->second;
}

// Takes at most one argument, tested in the order int, float, string, object: an event with both
// "int" and "string" keeps the int. With none of them the argument keeps its default value.
AnimationEvent ReadEvent(const std::string& asset, const Json& e) {
    AnimationEvent event;
    event.time = Number(asset, Field(asset, e, "time"), "time");
    event.functionName = Field(asset, e, "function").get<std::string>();
    if (e.contains("int")) {
        event.argument = e["int"].get<int>();
    } else if (e.contains("float")) {
        event.argument = Number(asset, e["float"], "float");
    } else if (e.contains("string")) {
        event.argument = e["string"].get<std::string>();
    } else if (e.contains("object")) {
        // Resolved when fired (see Animator): kept as the path, tagged apart from a string argument.
        event.argument = AnimationEventObject{e["object"].get<std::string>()};
    }
    return event;
}

// A function-local static, so the map exists from its first use. The transparent comparator
// std::less<> lets Load search with a string_view without building a string.
std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>> cache;
    return cache;
}

}  // namespace

// Either returns a complete controller or throws; a half-filled one is released with its
// shared_ptr on the way out. The name serves both as the controller's name and as the asset named
// in error messages, which is why it is copied, not moved, into the constructor.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string name,
                                                                 std::string_view text) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {
        Fail(name, std::string("not JSON: ") + e.what());
    }
    auto controller = std::shared_ptr<AnimatorController>(new AnimatorController(name));
    try {
        for (const Json& c : Field(name, doc, "clips")) {
            AnimationClip clip;
            clip.name = Field(name, c, "name").get<std::string>();
            clip.length = Number(name, Field(name, c, "length"), "length");
            // Zero is a valid length; only negative ones are refused.
            if (clip.length < 0) {
                Fail(name, "clip \"" + clip.name + "\" has a negative length");
            }
            clip.loop = c.value("loop", false);
            if (c.contains("events")) {
                for (const Json& e : c["events"]) {
                    clip.events.push_back(ReadEvent(name, e));
                }
            }
            // Orders events by time whatever their order in the JSON. The sort is stable, so
            // events at the same time keep their written order: A at 0.5, B at 0.2, C at 0.5
            // becomes B, A, C.
            std::stable_sort(
                clip.events.begin(), clip.events.end(),
                [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            controller->clips_.push_back(std::move(clip));
        }
        if (doc.contains("parameters")) {
            for (const Json& p : doc["parameters"]) {
                AnimatorControllerParameter parameter;
                parameter.name = Field(name, p, "name").get<std::string>();
                parameter.type = TypeOf(name, Field(name, p, "type").get<std::string>());
                if (p.contains("default")) {
                    const Json& d = p["default"];
                    // Each default is taken only from a JSON value of the fitting kind, regardless
                    // of the declared type. A default of 2.7 gives float 2.7, int 2 and bool
                    // false; a default of true gives bool true and zero for both numbers.
                    parameter.defaultBool = d.is_boolean() ? d.get<bool>() : false;
                    parameter.defaultFloat = d.is_number() ? d.get<float>() : 0.0f;
                    parameter.defaultInt = d.is_number() ? d.get<int>() : 0;
                }
                controller->parameters_.push_back(std::move(parameter));
            }
        }
        for (const Json& l : Field(name, doc, "layers")) {
            AnimatorControllerLayer layer;
            layer.name = l.value("name", std::string());
            layer.defaultWeight = l.contains("weight") ? Number(name, l["weight"], "weight") : 1.0f;
            for (const Json& s : Field(name, l, "states")) {
                AnimatorState state;
                state.name = Field(name, s, "name").get<std::string>();
                if (s.contains("clip")) {
                    const std::string clipName = s["clip"].get<std::string>();
                    for (size_t i = 0; i < controller->clips_.size(); ++i) {
                        if (controller->clips_[i].name == clipName) {
                            state.clip = static_cast<int>(i);
                        }
                    }
                    // Reached only when the state names a clip; a state without one is accepted
                    // and keeps the initial index.
                    if (state.clip < 0) {
                        Fail(name, "state \"" + state.name + "\" plays an unknown clip \"" +
                                       clipName + "\"");
                    }
                }
                state.speed = s.contains("speed") ? Number(name, s["speed"], "speed") : 1.0f;
                state.speedParameter = s.value("speedParameter", std::string());
                if (!state.speedParameter.empty()) {
                    // An unknown name is not an error here, unlike in a condition: FindParameter's
                    // -1 is stored as the index.
                    state.speedParameterIndex = controller->FindParameter(state.speedParameter);
                }
                if (s.contains("behaviours")) {
                    state.behaviours = s["behaviours"].get<std::vector<std::string>>();
                }
                layer.states.push_back(std::move(state));
            }
            // Looks only in the layer being read, and must run after its states are all added.
            // Transitions can therefore name any state of their own layer, but none of another
            // layer.
            const auto stateIndex = [&](const std::string& stateName) {
                const int index = layer.FindState(stateName);
                if (index < 0) {
                    Fail(name,
                         "unknown state \"" + stateName + "\" in layer \"" + layer.name + "\"");
                }
                return index;
            };
            layer.defaultState =
                l.contains("defaultState") ? stateIndex(l["defaultState"].get<std::string>()) : 0;
            if (l.contains("transitions")) {
                for (const Json& t : l["transitions"]) {
                    AnimatorStateTransition transition;
                    const std::string from = Field(name, t, "from").get<std::string>();
                    // "Any" is tested before the lookup and becomes -1, so a transition cannot
                    // name a state called "Any" as its source.
                    transition.from = from == "Any" ? -1 : stateIndex(from);
                    transition.to = stateIndex(Field(name, t, "to").get<std::string>());
                    transition.duration =
                        t.contains("duration") ? Number(name, t["duration"], "duration") : 0.0f;
                    // Presence of the key sets the flag, so an exit time of 0 stays distinct from
                    // having none.
                    if (t.contains("exitTime")) {
                        transition.hasExitTime = true;
                        transition.exitTime = Number(name, t["exitTime"], "exitTime");
                    }
                    if (t.contains("conditions")) {
                        for (const Json& c : t["conditions"]) {
                            AnimatorCondition condition;
                            condition.parameter = Field(name, c, "parameter").get<std::string>();
                            condition.parameterIndex =
                                controller->FindParameter(condition.parameter);
                            // A negative index would be useless to whoever evaluates the
                            // condition, so the whole load fails instead.
                            if (condition.parameterIndex < 0) {
                                Fail(name, "unknown parameter \"" + condition.parameter + "\"");
                            }
                            condition.mode = ModeOf(name, c.value("mode", std::string("If")));
                            condition.threshold = c.contains("threshold")
                                                      ? Number(name, c["threshold"], "threshold")
                                                      : 0.0f;
                            transition.conditions.push_back(std::move(condition));
                        }
                    }
                    layer.transitions.push_back(std::move(transition));
                }
            }
            controller->layers_.push_back(std::move(layer));
        }
    } catch (const Json::exception& e) {
        // The get and value calls above throw when a field has an unexpected JSON type; this
        // rethrows such errors through Fail, with the asset's name.
        Fail(name, std::string("a field of the wrong type: ") + e.what());
    }
    if (controller->layers_.empty() || controller->layers_.size() > 3) {
        Fail(name, "needs 1 to 3 layers");
    }
    for (const AnimatorControllerLayer& layer : controller->layers_) {
        // Groups transition indices by source state, shifted by one: slot 0 holds those from
        // "Any", slot s + 1 those from state s. With two states and sources 1, Any, 1 the slots
        // are {1}, {}, {0, 2}. Indices within a slot ascend, preserving the written order.
        auto& from = controller->transitionsFrom_.emplace_back(layer.states.size() + 1);
        for (size_t i = 0; i < layer.transitions.size(); ++i)
            from[static_cast<size_t>(layer.transitions[i].from + 1)].push_back(static_cast<int>(i));
    }
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view path) {
    // The static initializer registers the reset hook once, on the first call. Clearing the cache
    // drops only its own references, so controllers still held elsewhere stay alive.
    static const bool hooked = (Engine::Instance().AddResetHook([] { Cache().clear(); }), true);
    (void)hooked;
    if (const auto it = Cache().find(path); it != Cache().end()) {
        return it->second;
    }
    const auto text = Resources::Load<TextAsset>(path);
    if (!text) {
        EngineLog::Error("Animator controller not found: " + std::string(path));
        return nullptr;
    }
    try {
        auto controller = FromJson(std::string(path), text->Text());
        // Stored only after parsing succeeded. Failures are not remembered, so the next Load of
        // that path tries again.
        Cache().emplace(std::string(path), controller);
        return controller;
    } catch (const std::exception& e) {
        EngineLog::Error(e.what());
        return nullptr;
    }
}

// The pointer refers into the controller's own clip list, so it must not outlive the controller.
// Null when no clip has the name.
const AnimationClip* AnimatorController::FindClip(std::string_view clipName) const {
    for (const auto& clip : clips_) {
        if (clip.name == clipName) {
            return &clip;
        }
    }
    return nullptr;
}

// Returns the first match in declaration order, or -1, which FromJson tests for when reading
// conditions.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == parameterName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// True only the first time a given clip, event and object name come together, and the call itself
// records them. Asking for (2, 0, "Door") twice gives true then false, while (2, 0, "Gate") is
// still true. The record lives in the controller, so everyone sharing it shares the answer.
bool AnimatorController::FirstUnanswered(int clip, int event, std::string_view objectName) const {
    const bool known = std::any_of(unanswered_.begin(), unanswered_.end(), [&](const auto& u) {
        return u.clip == clip && u.event == event && u.object == objectName;
    });
    if (!known) {
        unanswered_.push_back({clip, event, std::string(objectName)});
    }
    return !known;
}

}  // namespace platform
