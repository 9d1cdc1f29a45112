#include "platform/engine/AudioPlayLog.h"

#include "platform/engine/Engine.h"

namespace platform {

namespace {

// Holds up to twice the capacity: the oldest entries go in one move once it is full, not one
// shift of the whole log per entry, and a reader sees only the latest Capacity.
std::vector<AudioPlayEntry>& Stored() {
    static auto* log = [] {
        auto* made = new std::vector<AudioPlayEntry>();
        made->reserve(2 * AudioPlayLog::Capacity);
        Engine::Instance().AddResetHook([made] { made->clear(); });
        return made;
    }();
    return *log;
}

void KeepLatest(std::vector<AudioPlayEntry>& log, std::size_t count) {
    if (log.size() > count) {
        log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(log.size() - count));
    }
}

std::vector<AudioPlayEntry>& Log() {
    auto& log = Stored();
    KeepLatest(log, AudioPlayLog::Capacity);
    return log;
}

}  // namespace

const std::vector<AudioPlayEntry>& AudioPlayLog::Entries() {
    return Log();
}

void AudioPlayLog::Clear() {
    Log().clear();
}

std::vector<std::string> AudioPlayLog::Clips(AudioEvent event) {
    std::vector<std::string> clips;
    for (const auto& entry : Log()) {
        if (entry.Event == event) {
            clips.push_back(entry.Clip);
        }
    }
    return clips;
}

void AudioPlayLog::Add(AudioPlayEntry entry) {
    auto& log = Stored();
    if (log.size() >= 2 * Capacity) {
        KeepLatest(log, Capacity - 1);
    }
    log.push_back(std::move(entry));
}

}  // namespace platform
