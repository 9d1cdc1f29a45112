// A sound as engine state: a name and a length in seconds. No samples are held: sources play clips by
// advancing a playhead, and the lengths come from the clip catalogue of the data folder.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Asset.h"

namespace platform {

class AudioClip final : public Asset {
public:
    // A negative or non-finite length is taken as 0.
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds);

    float Length() const { return length_; }

private:
    AudioClip(std::string name, float length) : Asset(std::move(name)), length_(length) {}

    float length_;  // seconds
};

}  // namespace platform
