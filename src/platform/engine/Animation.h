// The legacy animation component: named clips ("in"/"out", "appear"/"disappear") played one at a time
// on the game clock; a clip that does not loop stops at its end. Ticked in the animation pass.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/Behaviour.h"

namespace platform {

class Animation final : public Behaviour {
public:
    Animation() = default;
    Animation(const Animation& other);
    ~Animation() override;
    PLATFORM_CLONABLE(Animation)

    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(clips_.size()); }

    // The clip played by Play() and, with playAutomatically, on enable.
    const std::string& clip() const { return defaultClip_; }
    void SetClip(std::string name) { defaultClip_ = std::move(name); }
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool value) { playAutomatically_ = value; }

    // Plays from the start; false (nothing changes) for an unknown clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;
    // Seconds into the clip in play (0 when stopped).
    float time() const { return time_; }
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<AnimationClip> clips_;
    std::string defaultClip_;
    bool playAutomatically_ = false;
    int playing_ = -1;
    float time_ = 0;
    float speed_ = 1;
};

}  // namespace platform
