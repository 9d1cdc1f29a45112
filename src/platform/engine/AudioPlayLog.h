// What the audio sources were asked to do, in order, so tests and the debug panel can see what plays
// without a sound device: one entry per play, one-shot, stop, pause, resume and natural end. Keeps the
// latest 1000 entries; emptied at Engine::Reset.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/AudioEvent.h"
#include "platform/engine/AudioPlayEntry.h"

namespace platform {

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
