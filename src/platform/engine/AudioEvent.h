// What an audio source was asked to do, or did (End: a clip or one-shot ran out).
#pragma once

namespace platform {

enum class AudioEvent { Play, PlayOneShot, Stop, Pause, UnPause, End };

}  // namespace platform
