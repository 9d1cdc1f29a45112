// The ear of the scene: a component whose enabled flag says whether anything is heard, and the global
// switches every source obeys: pause (playheads stop, nothing ends) and volume. The switches go back
// to "not paused, volume 1" at Engine::Reset.
#pragma once

#include "platform/engine/Behaviour.h"

namespace platform {

class AudioListener : public Behaviour {
public:
    AudioListener();
    AudioListener(const AudioListener& other);
    ~AudioListener() override;
    AudioListener& operator=(const AudioListener&) = delete;

    static bool Pause();
    static void SetPause(bool paused);
    // 0 to 1.
    static float Volume();
    static void SetVolume(float volume);

    // An enabled listener on an active object in the loaded scenes.
    static bool AnyActive();

    PLATFORM_CLONABLE(AudioListener)
};

}  // namespace platform
