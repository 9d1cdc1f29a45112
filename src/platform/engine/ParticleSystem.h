// A particle effect as state on the game clock (or the real one): it emits `rateOverTime` particles
// a second for `duration` (for ever when looping) after `startDelay`, each living `startLifetime`;
// the alive count follows from that window, capped at maxParticles. Stopping ends the emission (the
// alive ones live out their time) or also clears them. Playing on awake starts it on its first
// activation. The child forms act on every system below (inactive ones included), so "is it done"
// holds for a whole effect. Ticked in the animation pass while active.
#pragma once

#include <limits>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Renderer.h"

namespace platform {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemScalingMode { Hierarchy, Local, Shape };

class ParticleSystem final : public Behaviour {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;
    PLATFORM_CLONABLE(ParticleSystem)

    // Settings of the main module.
    float duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float startDelay() const { return startDelay_; }
    void SetStartDelay(float seconds) { startDelay_ = seconds; }
    float startLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
    float rateOverTime() const { return rate_; }
    void SetRateOverTime(float perSecond) { rate_ = perSecond; }
    int maxParticles() const { return maxParticles_; }
    void SetMaxParticles(int count) { maxParticles_ = count; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    float simulationSpeed() const { return simulationSpeed_; }
    void SetSimulationSpeed(float speed) { simulationSpeed_ = speed; }
    bool useUnscaledTime() const { return unscaled_; }
    void SetUseUnscaledTime(bool value) { unscaled_ = value; }
    ParticleSystemScalingMode scalingMode() const { return scaling_; }
    void SetScalingMode(ParticleSystemScalingMode mode) { scaling_ = mode; }
    // How long one play lasts until the last particle dies: delay + duration + lifetime (infinite
    // when looping), what recycling waits for.
    float TotalDuration() const;

    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emitting or with particles alive (with children: any system below).
    bool IsAlive(bool withChildren = true) const;
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particleCount() == 0; }
    // True when this system and, with children, every one below it (inactive ones included) stopped.
    bool IsStopped(bool withChildren) const;
    float time() const { return time_; }
    int particleCount() const;

    void Advance(float scaledDelta, float unscaledDelta);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class F>
    void Each(bool withChildren, F f);

    float duration_ = 5;
    bool loop_ = true;
    float startDelay_ = 0;
    float startLifetime_ = 5;
    float rate_ = 10;
    int maxParticles_ = 1000;
    bool playOnAwake_ = true;
    float simulationSpeed_ = 1;
    bool unscaled_ = false;
    ParticleSystemScalingMode scaling_ = ParticleSystemScalingMode::Local;

    bool awoken_ = false;
    bool playing_ = false;  // emitting or waiting for its particles
    bool paused_ = false;
    bool emitting_ = false;
    float time_ = 0;  // since Play
    float stoppedAt_ =
        0;  // when Stop ended the emission (time since Play); Forever while not stopped
    float EmitEnd() const;  // the emission window's end, from the settings as they are now
};

// The renderer of a particle system: its materials and sorting order.
class ParticleSystemRenderer final : public Renderer {
public:
    ParticleSystemRenderer() : Renderer(RendererKind::Particle) {}
    ParticleSystemRenderer(const ParticleSystemRenderer& other) = default;
    PLATFORM_CLONABLE(ParticleSystemRenderer)
};

}  // namespace platform
