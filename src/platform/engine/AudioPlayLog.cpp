#include "platform/engine/AudioPlayLog.h"

#include "platform/engine/Engine.h"

namespace platform {

namespace {

std::vector<AudioPlayEntry>& Log() {
    static auto* log = [] {
        auto* made = new std::vector<AudioPlayEntry>();
        Engine::Instance().AddResetHook([made] { made->clear(); });
        return made;
    }();
    return *log;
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
    auto& log = Log();
    if (log.size() >= Capacity) {
        log.erase(log.begin(),
                  log.begin() + static_cast<std::ptrdiff_t>(log.size() - Capacity + 1));
    }
    log.push_back(std::move(entry));
}

}  // namespace platform
