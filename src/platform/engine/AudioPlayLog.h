// What the audio sources were asked to do, in order, so tests and the debug panel can see what plays
// without a sound device: one entry per play, one-shot, stop, pause, resume and natural end. Keeps the
// latest 1000 entries; emptied at Engine::Reset.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class AudioEvent { Play, PlayOneShot, Stop, Pause, UnPause, End };

struct AudioPlayEntry {
    AudioEvent Event = AudioEvent::Play;
    int Frame = 0;            // Time::frameCount() when it happened
    int SourceId = 0;         // instance id of the audio source
    std::string Source;       // name of the source's object
    std::string Clip;         // clip name; empty without a clip
    float Volume = 1.0f;      // the source's volume (times the scale of a one-shot)
    float Pitch = 1.0f;
    bool Loop = false;
    bool Audible = false;     // an enabled listener, not paused, volumes above 0, not muted
};

class AudioPlayLog {
public:
    static constexpr std::size_t Capacity = 1000;

    static const std::vector<AudioPlayEntry>& Entries();
    static void Clear();
    // Clip names of the entries of one kind, in order (the plays, by default).
    static std::vector<std::string> Clips(AudioEvent event = AudioEvent::Play);

    static void Add(AudioPlayEntry entry);
};

}  // namespace platform
