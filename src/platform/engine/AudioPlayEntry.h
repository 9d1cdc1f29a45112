// One entry of the audio play log.
#pragma once

#include <string>

#include "platform/engine/AudioEvent.h"

namespace platform {

struct AudioPlayEntry {
    AudioEvent Event = AudioEvent::Play;
    int Frame = 0;        // Time::frameCount() when it happened
    int SourceId = 0;     // instance id of the audio source
    std::string Source;   // name of the source's object
    std::string Clip;     // clip name; empty without a clip
    float Volume = 1.0f;  // the source's volume (times the scale of a one-shot)
    float Pitch = 1.0f;
    bool Loop = false;
    bool Audible = false;  // an enabled listener, not paused, volumes above 0, not muted
};

}  // namespace platform
