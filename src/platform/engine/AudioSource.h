// A sound player on a scene object, as state: a clip, volume, pitch, loop and mute, and a playhead that
// moves with the real clock (times the pitch; the game's time scale does not touch it) while the source
// plays and the listener is not paused. A clip that is not looped ends at its length. One-shots play
// beside the clip and end on their own. Every request lands in the AudioPlayLog. Disabling the source
// or deactivating its object stops it; with PlayOnAwake and a clip it starts when enabled.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/AudioPlayLog.h"
#include "platform/engine/Behaviour.h"

namespace platform {

class AudioClip;

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    // A copy takes the settings (clip, volume, pitch, loop, mute, play-on-awake), not the playing state.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // Changing the clip stops what plays.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // kept between 0 and 1
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);  // kept between -3 and 3
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    // Plays the clip from the start (again, when it plays already); nothing plays without a clip or on a
    // disabled source (logged as a warning).
    void Play();
    // Plays `clip` once beside what plays, at volume times `volumeScale`; the source's clip stays.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot; the playhead goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // The clip plays (not paused) or a one-shot does.
    bool IsPlaying() const;
    // Seconds into the clip.
    float Time() const { return time_; }
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    PLATFORM_CLONABLE(AudioSource)

private:
    struct OneShot {
        std::shared_ptr<AudioClip> Clip;
        float Left;   // seconds still to play
        float Scale;  // volume scale
    };

    void Note(AudioEvent event, const AudioClip* clip, float volume) const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool playing_ = false;  // the clip was started and has not ended or stopped
    bool paused_ = false;
    float time_ = 0.0f;  // playhead in the clip, seconds
    std::vector<OneShot> oneShots_;
};

}  // namespace platform
