/*
 * Models a particle effect as a clock and a few flags, with no particle objects: Play starts the
 * clock, the animation pass advances it, and the alive count is worked out from it on request.
 * Stop closes the emission window at stoppedAt_, and Advance then waits one more lifetime before
 * it ends the play. Play, Pause, Stop and Clear go through Each, so one call can reach a whole
 * subtree.
 */
#include "platform/engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/EnginePasses.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace platform {

namespace {

constexpr float Forever = std::numeric_limits<float>::infinity();

ComponentList<ParticleSystem>& LiveParticleSystems() {
    return TickedList<ParticleSystem>(
        EnginePass::Animation, PassRank::Particles,
        [](ParticleSystem& p) { p.Advance(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

}  // namespace

// Copies the settings and leaves the play state at its defaults, so a copy of a running effect
// starts idle and still plays on its own first enabling.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other),
      duration_(other.duration_),
      loop_(other.loop_),
      startDelay_(other.startDelay_),
      startLifetime_(other.startLifetime_),
      rate_(other.rate_),
      maxParticles_(other.maxParticles_),
      playOnAwake_(other.playOnAwake_),
      simulationSpeed_(other.simulationSpeed_),
      unscaled_(other.unscaled_),
      scaling_(other.scaling_) {}

ParticleSystem::~ParticleSystem() {
    LiveParticleSystems().Remove(this);
}

void ParticleSystem::OnEnable() {
    LiveParticleSystems().Add(this);
    if (!awoken_) {
        awoken_ = true;
        if (playOnAwake_) {
            Play(false);
        }
    }
}

void ParticleSystem::OnDisable() {
    LiveParticleSystems().Remove(this);
}

float ParticleSystem::TotalDuration() const {
    return loop_ ? Forever : startDelay_ + duration_ + startLifetime_;
}

template <class F>
void ParticleSystem::Each(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        f(*p);
    }
}

void ParticleSystem::Play(bool withChildren) {
    Each(withChildren, [](ParticleSystem& p) {
        // Counts as the first activation: a system played and stopped while inactive is not
        // started again by OnEnable.
        p.awoken_ = true;
        if (p.paused_) {
            p.paused_ = false;
            return;
        }
        // One still emitting keeps its clock; one only waiting for its last particles starts again
        // from zero.
        if (p.playing_ && p.emitting_) {
            return;
        }
        p.playing_ = true;
        p.emitting_ = true;
        p.time_ = 0;
        p.stoppedAt_ = Forever;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    Each(withChildren, [](ParticleSystem& p) {
        if (p.playing_) {
            p.paused_ = true;
        }
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    Each(withChildren, [behavior](ParticleSystem& p) {
        p.paused_ = false;
        if (p.emitting_) {
            p.emitting_ = false;
            // Stopped within the delay, the window ends where it would begin, so it is empty. With
            // no delay, a stop at 3 s and a lifetime of 5 s end the play at 8 s.
            p.stoppedAt_ = std::max(p.startDelay_, std::min(p.EmitEnd(), p.time_));
        }
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            p.playing_ = false;
            p.time_ = 0;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    Each(withChildren, [](ParticleSystem& p) {
        if (!p.emitting_) {
            p.playing_ = false;
            p.time_ = 0;
        }
    });
}

float ParticleSystem::EmitEnd() const {
    return std::min(loop_ ? Forever : startDelay_ + duration_, stoppedAt_);
}

int ParticleSystem::particleCount() const {
    if (!playing_) {
        return 0;
    }
    // Alive: born within the last lifetime and inside the emission window.
    const float from = std::max(startDelay_, time_ - startLifetime_);
    const float to = std::min(EmitEnd(), time_);
    // With rate 10, duration 5, lifetime 5 and no delay, time 7 gives a window from 2 to 5, so 30
    // alive.
    const float alive = to > from ? (to - from) * rate_ : 0.0f;
    return std::min(maxParticles_, static_cast<int>(std::ceil(alive)));
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_) {
        return true;
    }
    if (!withChildren) {
        return false;
    }
    for (ParticleSystem* p : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        if (p->playing_) {
            return true;
        }
    }
    return false;
}

bool ParticleSystem::IsStopped(bool withChildren) const {
    if (!withChildren) {
        return isStopped();
    }
    for (ParticleSystem* p : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        if (!p->isStopped()) {
            return false;
        }
    }
    return true;
}

void ParticleSystem::Advance(float scaledDelta, float unscaledDelta) {
    if (!playing_ || paused_) {
        return;
    }
    time_ += (unscaled_ ? unscaledDelta : scaledDelta) * simulationSpeed_;
    const float emitEnd = EmitEnd();
    if (emitting_ && time_ >= emitEnd) {
        emitting_ = false;
    }
    // Not an else of the test above: one long step can end both the emission and the play.
    if (!emitting_ && time_ >= emitEnd + startLifetime_) {
        playing_ = false;
        time_ = 0;
    }
}

}  // namespace platform
