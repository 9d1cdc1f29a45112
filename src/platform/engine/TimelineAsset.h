// A timeline: tracks of clips on one time line, and event markers. Our JSON:
//
//   {"duration": 6, "tracks": [
//      {"name": "Camera", "clips": [{"name": "Shake", "start": 1, "duration": 0.5,
//                                    "behaviour": "CameraShakeClip", "numbers": {"strength": 0.3},
//                                    "strings": {"note": "..."}}]}],
//    "events": [{"time": 2, "calls": [{"target": "Boss", "operation": "OnAppear", "int": 3}]}]}
//
// A clip's behaviour is a PlayableBehaviour kind by registered name; an event calls named operations
// (OperationTable) on the components of the scene object the director's reference table gives for
// the target name, with one bound argument ("int", "float", "string", "bool" or none).
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"

namespace platform {

struct TimelineClip {
    std::string name;
    double start = 0;
    double duration = 0;
    std::string behaviour;
    std::map<std::string, double, std::less<>> numbers;
    std::map<std::string, std::string, std::less<>> strings;

    double end() const { return start + duration; }
    double Number(std::string_view key, double fallback = 0) const {
        const auto it = numbers.find(key);
        return it == numbers.end() ? fallback : it->second;
    }
};

struct TimelineTrack {
    std::string name;
    std::vector<TimelineClip> clips;
};

struct TimelineCall {
    std::string target;
    std::string operation;
    std::any argument;
};

struct TimelineEvent {
    double time = 0;
    std::vector<TimelineCall> calls;
};

class TimelineAsset final : public Asset {
public:
    // Throws std::invalid_argument naming the asset and the fault.
    static std::shared_ptr<TimelineAsset> FromJson(std::string name, std::string_view json);
    // By resource path (a JSON text asset); nullptr (logged) when absent or unreadable.
    static std::shared_ptr<TimelineAsset> Load(std::string_view path);

    // The declared duration, at least the end of the last clip.
    double duration() const { return duration_; }
    const std::vector<TimelineTrack>& tracks() const { return tracks_; }
    const std::vector<TimelineEvent>& events() const { return events_; }

private:
    explicit TimelineAsset(std::string name) : Asset(std::move(name)) {}

    double duration_ = 0;
    std::vector<TimelineTrack> tracks_;
    std::vector<TimelineEvent> events_;
};

}  // namespace platform
