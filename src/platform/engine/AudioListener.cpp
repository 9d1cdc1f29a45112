#include "platform/engine/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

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

// Every listener that exists: a sound asks whether one is heard each time it plays, and a walk of
// the scenes for them cost more than the sound.
std::vector<AudioListener*>& Listeners() {
    static auto* all = new std::vector<AudioListener*>();  // never freed: outlives any listener
    return *all;
}

bool InLoadedScene(const GameObject& object) {
    const Scene* scene = object.GetScene();
    for (const Scene* loaded : Engine::Instance().GetWorld().SearchOrder()) {
        if (loaded == scene) {
            return true;
        }
    }
    return false;
}

}  // namespace

AudioListener::AudioListener() {
    Listeners().push_back(this);
}

AudioListener::AudioListener(const AudioListener& other) : Behaviour(other) {
    Listeners().push_back(this);
}

AudioListener::~AudioListener() {
    std::erase(Listeners(), this);
}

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
    for (const AudioListener* listener : Listeners()) {
        if (listener->IsActiveAndEnabled() && InLoadedScene(*listener->GetGameObject())) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
