/*
 * Models playback without sound: two flags and a playhead describe the clip, and a list of
 * countdowns describes the one-shots. Requests such as Play and Stop change that state and report
 * through Note, which turns the source's present settings into a log entry. Update then moves the
 * clip and the one-shots forward by the same step and reports those that run out.
 */
#include "platform/engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace platform {

// The playing flags, playhead and one-shots keep their defaults, so a copy made in mid-play starts
// out idle.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) {
        return;
    }
    if (playing_) {
        playing_ = false;
        paused_ = false;
        time_ = 0.0f;
        // Noted before clip_ is replaced, so the Stop entry names the old clip. One-shots are left
        // to play on.
        Note(AudioEvent::Stop, clip_.get(), volume_);
    }
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // std::clamp passes NaN through, hence the finite test first. The fallback is silence here and
    // normal pitch in SetPitch.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, -3.0f, 3.0f) : 1.0f;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        EngineLog::Warning("Can not play a disabled audio source");
        return;
    }
    if (!clip_) {
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    Note(AudioEvent::Play, clip_.get(), volume_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        EngineLog::Error("PlayOneShot was called with a null AudioClip.");
        return;
    }
    if (!IsActiveAndEnabled()) {
        EngineLog::Warning("Can not play a disabled audio source");
        return;
    }
    // The scale has no upper limit: volume 0.5 with scale 3 is logged as 1.5.
    const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    Note(AudioEvent::PlayOneShot, clip.get(), volume_ * scale);
    oneShots_.push_back({std::move(clip), 0.0f, scale});
    // Read through the stored entry, because the line above has moved `clip` away.
    oneShots_.back().Left = oneShots_.back().Clip->Length();
}

void AudioSource::Stop() {
    // Taken before the state is cleared. Stopping an idle source logs nothing, so disabling a
    // silent one leaves no entry.
    const bool any = playing_ || !oneShots_.empty();
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
    if (any) {
        Note(AudioEvent::Stop, clip_.get(), volume_);
    }
}

void AudioSource::Pause() {
    if (playing_ && !paused_) {
        paused_ = true;
        Note(AudioEvent::Pause, clip_.get(), volume_);
    }
}

void AudioSource::UnPause() {
    if (playing_ && paused_) {
        paused_ = false;
        Note(AudioEvent::UnPause, clip_.get(), volume_);
    }
}

bool AudioSource::IsPlaying() const {
    // Pause holds only the clip, so a paused source still counts as playing while a one-shot runs.
    return (playing_ && !paused_) || !oneShots_.empty();
}

void AudioSource::SetTime(float seconds) {
    const float length = clip_ ? clip_->Length() : 0.0f;
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, length) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_ && !playing_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (AudioListener::Pause()) {
        return;
    }
    // The sign of the pitch is dropped: at pitch -2 a frame of 0.1 s moves the playhead forward by
    // 0.2 s. Pitch 0 holds the clip and the one-shots in place.
    const float step = platform::Time::unscaledDeltaTime() * std::fabs(pitch_);
    if (playing_ && !paused_) {
        const float length = clip_ ? clip_->Length() : 0.0f;
        time_ += step;
        if (time_ >= length) {
            // Keeps the overshoot when looping: in a 2 s clip, 1.9 plus a step of 0.3 gives 2.2
            // and wraps to 0.2. A clip of length 0 ends even when looped, since fmod by 0 gives
            // NaN.
            if (loop_ && length > 0.0f) {
                time_ = std::fmod(time_, length);
            } else {
                playing_ = false;
                time_ = 0.0f;
                Note(AudioEvent::End, clip_.get(), volume_);
            }
        }
    }
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        it->Left -= step;
        if (it->Left <= 0.0f) {
            Note(AudioEvent::End, it->Clip.get(), volume_ * it->Scale);
            // erase returns the entry after the removed one, so the iterator is advanced only in
            // the other branch.
            it = oneShots_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioSource::Note(AudioEvent event, const AudioClip* clip, float volume) const {
    AudioPlayEntry entry;
    entry.Event = event;
    entry.Frame = platform::Time::frameCount();
    entry.SourceId = InstanceId();
    entry.Source = GetGameObject() ? GetGameObject()->Name() : std::string();
    entry.Clip = clip ? clip->Name() : std::string();
    entry.Volume = volume;
    entry.Pitch = pitch_;
    entry.Loop = loop_;
    // Uses the volume passed in, so a one-shot with scale 0 is inaudible on a loud source.
    // AnyActive comes last because it walks the listeners, and the cheaper tests can spare that.
    entry.Audible = !mute_ && volume > 0.0f && !AudioListener::Pause() &&
                    AudioListener::Volume() > 0.0f && AudioListener::AnyActive();
    AudioPlayLog::Add(std::move(entry));
}

}  // namespace platform
