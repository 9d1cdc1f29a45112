#include "platform/engine/AudioClip.h"

#include <cmath>

namespace platform {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
    const float length =
        std::isfinite(lengthSeconds) && lengthSeconds > 0.0f ? lengthSeconds : 0.0f;
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), length));
}

}  // namespace platform
