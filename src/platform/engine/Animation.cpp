/*
 * Keeps a list of clips and a clock for the one in play, held as an index into that list. OnEnable
 * joins the animation pass, which calls Advance each frame, and starts the default clip if asked
 * to. Advance only moves time and stops finished clips; it does not read their events.
 */
#include "platform/engine/Animation.h"

#include "platform/engine/EnginePasses.h"
#include "platform/engine/Time.h"

namespace platform {

namespace {

ComponentList<Animation>& LiveAnimations() {
    return TickedList<Animation>(EnginePass::Animation, PassRank::LegacyAnimations,
                                 [](Animation& a) { a.Advance(Time::deltaTime()); });
}

}  // namespace

// The playing clip and its time are not copied, so a copy starts out stopped.
Animation::Animation(const Animation& other)
    : Behaviour(other),
      clips_(other.clips_),
      defaultClip_(other.defaultClip_),
      playAutomatically_(other.playAutomatically_),
      speed_(other.speed_) {}

Animation::~Animation() {
    LiveAnimations().Remove(this);
}

void Animation::OnEnable() {
    LiveAnimations().Add(this);
    if (playAutomatically_ && !defaultClip_.empty()) {
        Play(defaultClip_);
    }
}

void Animation::OnDisable() {
    LiveAnimations().Remove(this);
}

void Animation::AddClip(AnimationClip clip) {
    for (auto& existing : clips_) {
        // Replacing in place keeps the order, so playing_ still points at the same name; names
        // stay unique.
        if (existing.name == clip.name) {
            existing = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
    // The first clip added becomes the default unless one was already named.
    if (defaultClip_.empty()) {
        defaultClip_ = clips_.back().name;
    }
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const auto& c : clips_) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

bool Animation::Play() {
    return Play(defaultClip_);
}

bool Animation::Play(std::string_view name) {
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name) {
            playing_ = static_cast<int>(i);
            time_ = 0;
            return true;
        }
    }
    return false;
}

void Animation::Stop() {
    playing_ = -1;
    time_ = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name;
}

void Animation::Advance(float deltaTime) {
    if (playing_ < 0) {
        return;
    }
    const AnimationClip& c = clips_[static_cast<size_t>(playing_)];
    // A looping clip's time is not wrapped: a 1 s clip reads 2.5 after 2.5 s at speed 1.
    time_ += deltaTime * speed_;
    // Frame deltas summed in single precision fall short of round lengths.
    if (!c.loop && time_ >= c.length - 1e-5f) {
        Stop();
    }
}

}  // namespace platform
