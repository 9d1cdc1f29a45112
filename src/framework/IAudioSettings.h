// IAudioSettings: the two volumes of the device settings record as the audio manager reads and writes
// them (0 to 1 each). The settings store installs itself through AudioManager::SetSettings; saving the
// record is its own business.
#pragma once

namespace Flint {

class IAudioSettings {
public:
    virtual ~IAudioSettings() = default;

    virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float SoundVolume() const = 0;
    virtual void SetSoundVolume(float volume) = 0;
};

}  // namespace Flint
