/*
 * Builds timelines from JSON text. Load fetches the text as a resource and hands it to FromJson,
 * which fills the tracks and clips first, then the events, and returns the finished asset. Faults
 * inside FromJson leave as exceptions; Load turns them into a log line and a null result, so its
 * callers test the pointer instead of catching.
 */
#include "platform/engine/TimelineAsset.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/AssetReader.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// Being noreturn, it lets the checks below read on as if the value had passed.
[[noreturn]] void Fail(const std::string& asset, const std::string& what) {
    AssetReader{"Timeline", asset}.Fail(what);
}

// A missing optional field reads as 0. Infinite, NaN and negative numbers are refused, so clip
// ends and the event sort can rely on ordinary ordered values.
double SecondsField(const std::string& asset, const Json& object, const char* key, bool required) {
    if (!object.contains(key)) {
        if (required) {
            Fail(asset, std::string("missing field \"") + key + "\"");
        }
        return 0;
    }
    const Json& v = object[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0) {
        Fail(asset, std::string("\"") + key + "\" is not a time");
    }
    return v.get<double>();
}

}  // namespace

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(std::string name, std::string_view text) {
    // Plain new, because the constructor is private and std::make_shared could not reach it. The
    // name is copied, not moved, since the failures below still quote it.
    auto timeline = std::shared_ptr<TimelineAsset>(new TimelineAsset(name));
    try {
        const Json doc = Json::parse(text);
        timeline->duration_ = SecondsField(name, doc, "duration", false);
        if (!doc.contains("tracks")) {
            Fail(name, "missing field \"tracks\"");
        }
        for (const Json& t : doc["tracks"]) {
            TimelineTrack track;
            track.name = t.at("name").get<std::string>();
            if (t.contains("clips")) {
                for (const Json& c : t["clips"]) {
                    TimelineClip clip;
                    clip.name = c.value("name", std::string());
                    clip.start = SecondsField(name, c, "start", true);
                    clip.duration = SecondsField(name, c, "duration", true);
                    clip.behaviour = c.value("behaviour", std::string());
                    if (c.contains("numbers")) {
                        for (const auto& [k, v] : c["numbers"].items()) {
                            clip.numbers[k] = v.get<double>();
                        }
                    }
                    if (c.contains("strings")) {
                        for (const auto& [k, v] : c["strings"].items()) {
                            clip.strings[k] = v.get<std::string>();
                        }
                    }
                    // Clips can only lengthen the timeline: with a declared duration of 6, a clip
                    // starting at 5.5 and lasting 1 makes it 6.5. Event times do not count.
                    timeline->duration_ = std::max(timeline->duration_, clip.end());
                    track.clips.push_back(std::move(clip));
                }
            }
            timeline->tracks_.push_back(std::move(track));
        }
        if (doc.contains("events")) {
            for (const Json& e : doc["events"]) {
                TimelineEvent event;
                event.time = SecondsField(name, e, "time", true);
                for (const Json& c : e.at("calls")) {
                    TimelineCall call;
                    call.target = c.at("target").get<std::string>();
                    call.operation = c.at("operation").get<std::string>();
                    // The first key present wins, in the order int, float, string, bool; with none
                    // the argument stays empty. The std::any holds exactly the type read here, so
                    // a reader must ask for that same type.
                    if (c.contains("int")) {
                        call.argument = c["int"].get<int>();
                    } else if (c.contains("float")) {
                        call.argument = c["float"].get<float>();
                    } else if (c.contains("string")) {
                        call.argument = c["string"].get<std::string>();
                    } else if (c.contains("bool")) {
                        call.argument = c["bool"].get<bool>();
                    }
                    event.calls.push_back(std::move(call));
                }
                timeline->events_.push_back(std::move(event));
            }
            // Events may stand in any order in the JSON. The stable sort keeps those of equal time
            // in their written order, so times 2, 1, 2 become 1, first 2, second 2.
            std::stable_sort(
                timeline->events_.begin(), timeline->events_.end(),
                [](const TimelineEvent& a, const TimelineEvent& b) { return a.time < b.time; });
        }
    } catch (const Json::exception& e) {
        // Syntax errors, absent keys read with at() and values of the wrong type all arrive here
        // and leave as the same kind of failure as our own checks.
        Fail(name, e.what());
    }
    return timeline;
}

std::shared_ptr<TimelineAsset> TimelineAsset::Load(std::string_view path) {
    const auto text = Resources::Load<TextAsset>(path);
    if (!text) {
        EngineLog::Error("Timeline not found: " + std::string(path));
        return nullptr;
    }
    try {
        // The resource path becomes the asset's name, and so appears in the messages.
        return FromJson(std::string(path), text->Text());
    } catch (const std::exception& e) {
        EngineLog::Error(e.what());
        return nullptr;
    }
}

}  // namespace platform
