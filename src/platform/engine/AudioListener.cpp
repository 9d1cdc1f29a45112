#include "platform/engine/AudioListener.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace platform {

namespace {

struct Switches {
    bool Paused = false;
    float Volume = 1.0f;
};

Switches& TheSwitches() {
    static auto* switches = [] {
        auto* made = new Switches();
        Engine::Instance().AddResetHook([made] { *made = Switches(); });
        return made;
    }();
    return *switches;
}

}  // namespace

bool AudioListener::Pause() {
    return TheSwitches().Paused;
}

void AudioListener::SetPause(bool paused) {
    TheSwitches().Paused = paused;
}

float AudioListener::Volume() {
    return TheSwitches().Volume;
}

void AudioListener::SetVolume(float volume) {
    TheSwitches().Volume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioListener::AnyActive() {
    for (AudioListener* listener : GameObject::FindObjectsOfType<AudioListener>()) {
        if (listener->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
