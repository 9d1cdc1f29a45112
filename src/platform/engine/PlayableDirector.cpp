/*
 * Moves one playhead over a timeline's clips: Play makes a run per clip, the animation pass calls
 * Advance, and Advance moves time_, fires the events it crossed and lets EvaluateAt send the clip
 * callbacks. Play fills clips_ and sets graphStarted_; Stop undoes both. Clip behaviours and event
 * receivers may call back into the director, so loops over clips_ go by index and look at its size
 * again after a callback. Each run points into asset_, which therefore stays the same while the
 * graph is started.
 */
#include "platform/engine/PlayableDirector.h"

#include <cmath>

#include "platform/engine/ColorGradingClip.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EnginePasses.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace platform {

namespace {

// The static registers the kind once, on the first call, which OnEnable makes if nothing did
// before.
ComponentList<PlayableDirector>& LiveDirectors() {
    // The engine's own clip kinds.
    static const bool kinds =
        (KindRegistry<PlayableBehaviour>::Register(
             "ColorGradingClip", [] { return std::make_unique<ColorGradingClip>(); }),
         true);
    (void)kinds;
    return TickedList<PlayableDirector>(
        EnginePass::Animation, PassRank::Timelines, [](PlayableDirector& d) {
            d.Advance(d.timeUpdateMode() == DirectorUpdateMode::UnscaledGameTime
                          ? Time::unscaledDeltaTime()
                          : Time::deltaTime());
        });
}

// Catches and logs whatever a behaviour throws, so one failing clip neither keeps the others from
// their callbacks nor leaves Stop half done.
template <class Call>
void Guarded(Call call) {
    try {
        call();
    } catch (...) {
        EngineLog::Exception(std::current_exception(), "a timeline clip behaviour");
    }
}

}  // namespace

// Copies the settings only. The playhead, the runs and the three callbacks keep their defaults, so
// a copy of a playing director is stopped at 0.
PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Behaviour(other),
      asset_(other.asset_),
      wrap_(other.wrap_),
      updateMode_(other.updateMode_),
      bindings_(other.bindings_),
      references_(other.references_) {}

PlayableDirector::~PlayableDirector() {
    LiveDirectors().Remove(this);
}

void PlayableDirector::OnEnable() {
    LiveDirectors().Add(this);
}

// Only the ticking ends here: the graph, time_ and the state stay, so enabling again carries on
// from the same time.
void PlayableDirector::OnDisable() {
    LiveDirectors().Remove(this);
}

void PlayableDirector::OnDestroy() {
    if (graphStarted_) {
        // Cleared first so that the clips still get their pause and graph stop, but no outside
        // listener is called with a director being destroyed.
        stopped = nullptr;
        Stop();
    }
}

void PlayableDirector::SetPlayableAsset(std::shared_ptr<TimelineAsset> asset) {
    // The runs hold pointers into the old asset, and Info looks up tracks in asset_, so they must
    // be gone before it changes. Stopping also rewinds to 0 and calls `stopped`.
    if (graphStarted_) {
        Stop();
    }
    asset_ = std::move(asset);
}

FrameData PlayableDirector::Info(const ClipRun& run, double deltaTime) {
    FrameData info;
    info.director = this;
    info.clip = run.clip;
    info.binding = GetGenericBinding(asset_->tracks()[static_cast<size_t>(run.track)].name);
    // Clamped to the clip: for one starting at 2 and lasting 3, a playhead at 6 gives 3 and one at
    // 1 gives 0. Pause callbacks need this, as the playhead has often left the clip by then.
    info.time = std::max(0.0, std::min(run.clip->duration, time_ - run.clip->start));
    info.deltaTime = deltaTime;
    return info;
}

void PlayableDirector::Play() {
    if (!asset_) {
        EngineLog::Warning("PlayableDirector.Play without a timeline on \"" +
                           GetGameObject()->Name() + "\"");
        return;
    }
    if (graphStarted_) {
        Resume();
        return;
    }
    clips_.clear();
    const auto& tracks = asset_->tracks();
    for (size_t t = 0; t < tracks.size(); ++t) {
        for (const auto& clip : tracks[t].clips) {
            auto behaviour = KindRegistry<PlayableBehaviour>::Create(clip.behaviour);
            if (!behaviour) {
                if (!clip.behaviour.empty()) {
                    EngineLog::Warning("Timeline " + asset_->Name() +
                                       ": no clip behaviour kind \"" + clip.behaviour + "\"");
                }
                // The base class does nothing in every callback, so each run has a behaviour and
                // no caller tests for null. A clip with an empty kind gets it without a warning.
                behaviour = std::make_unique<PlayableBehaviour>();
            }
            clips_.push_back(ClipRun{static_cast<int>(t), &clip, std::move(behaviour)});
        }
    }
    // Set before the callbacks: a Stop from OnGraphStart or `played` then takes effect, and the
    // loop and EvaluateAt find clips_ empty.
    graphStarted_ = true;
    state_ = PlayState::Playing;
    for (size_t i = 0; i < clips_.size(); ++i) {
        const FrameData info = Info(clips_[i], 0);
        Guarded([&] { clips_[i].behaviour->OnGraphStart(info); });
    }
    if (played) {
        played(*this);
    }
    // time_ is not reset here, so a SetTime made before Play chooses where it starts.
    EvaluateAt(0);
}

void PlayableDirector::Pause() {
    // Clips keep their playing flag and get no OnBehaviourPause; only the clock stands still.
    if (state_ == PlayState::Playing) {
        state_ = PlayState::Paused;
        if (paused) {
            paused(*this);
        }
    }
}

void PlayableDirector::Resume() {
    if (graphStarted_) {
        state_ = PlayState::Playing;
    }
}

void PlayableDirector::PauseAllClips() {
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].playing) {
            // Cleared before the callback, so a SetTime called from inside it does not pause the
            // same clip twice.
            clips_[i].playing = false;
            const FrameData info = Info(clips_[i], 0);
            Guarded([&] { clips_[i].behaviour->OnBehaviourPause(info); });
        }
    }
}

void PlayableDirector::Stop() {
    if (!graphStarted_) {
        return;
    }
    PauseAllClips();
    for (size_t i = 0; i < clips_.size(); ++i) {
        const FrameData info = Info(clips_[i], 0);
        Guarded([&] { clips_[i].behaviour->OnGraphStop(info); });
    }
    clips_.clear();
    graphStarted_ = false;
    state_ = PlayState::Paused;
    time_ = 0;
    // Comes last, when all state is reset, so a listener may call Play at once for a fresh run.
    if (stopped) {
        stopped(*this);
    }
}

void PlayableDirector::SetTime(double time) {
    time_ = std::max(0.0, time);
    if (graphStarted_) {
        // A jump: every clip the playhead was inside is paused now; the landing clip plays next time.
        PauseAllClips();
    }
}

void PlayableDirector::Skip() {
    if (!asset_) {
        return;
    }
    const TimelineClip* closing = nullptr;
    for (const auto& track : asset_->tracks()) {
        for (const auto& clip : track.clips) {
            // With >=, a tie goes to the later clip in track order: of starts 0, 4 and 4, the last
            // one wins.
            if (!closing || clip.start >= closing->start) {
                closing = &clip;
            }
        }
    }
    if (closing) {
        SetTime(closing->start);
    }
}

void PlayableDirector::SetGenericBinding(std::string_view track, EngineObject* object) {
    bindings_[std::string(track)] = object;
}

EngineObject* PlayableDirector::GetGenericBinding(std::string_view track) const {
    const auto it = bindings_.find(track);
    return it == bindings_.end() ? nullptr : it->second.Get();
}

void PlayableDirector::SetReferenceValue(std::string_view name, EngineObject* object) {
    references_[std::string(name)] = object;
}

EngineObject* PlayableDirector::GetReferenceValue(std::string_view name) const {
    const auto it = references_.find(name);
    return it == references_.end() ? nullptr : it->second.Get();
}

void PlayableDirector::FireEvents(double from, double to) {
    for (const auto& event : asset_->events()) {
        // The span excludes `from` and includes `to`, so steps that follow on fire an event once:
        // one at 1.5 fires in the step 1.0 to 1.5 and not in 1.5 to 2.0.
        if (event.time <= from || event.time > to) {
            continue;
        }
        for (const auto& call : event.calls) {
            EngineObject* target = GetReferenceValue(call.target);
            auto* object = dynamic_cast<GameObject*>(target);
            // A reference to a component stands for its whole object: every component there that
            // has the operation is called.
            if (auto* component = dynamic_cast<Component*>(target)) {
                object = component->GetGameObject();
            }
            bool answered = false;
            if (object) {
                for (int i = 0; i < object->ComponentCount(); ++i) {
                    Component* c = object->GetComponentAt(i);
                    if (c->HasOperation(call.operation)) {
                        // The call stands left of ||, so later components are still called once
                        // one has answered.
                        answered = c->CallOperation(call.operation, call.argument) || answered;
                    }
                }
            }
            if (!answered) {
                EngineLog::Warning("Timeline " + asset_->Name() + ": no receiver of \"" +
                                   call.operation + "\" on \"" + call.target + "\"");
            }
        }
    }
}

void PlayableDirector::Advance(double deltaTime) {
    if (!graphStarted_ || state_ != PlayState::Playing) {
        return;
    }
    const double from = time_;
    double to = time_ + deltaTime;
    const double length = duration();
    bool ended = false;
    if (to >= length) {
        switch (wrap_) {
            case DirectorWrapMode::None:
                ended = true;
                to = length;
                break;
            case DirectorWrapMode::Hold:
                to = length;
                // Later ticks then run from length to length, an empty span, so events do not
                // repeat while the clips are still evaluated.
                break;
            case DirectorWrapMode::Loop:
                break;
        }
    }
    // Finishes the lap, then starts the next. With length 10, time 9.9 and a step of 0.3, events
    // up to 10 fire, clips are evaluated at 10, and time_ wraps to 0.2. A zero length must not
    // reach fmod, which would give NaN.
    if (wrap_ == DirectorWrapMode::Loop && length > 0 && to >= length) {
        time_ = length;
        FireEvents(from, length);
        EvaluateAt(deltaTime);
        // Without this, a clip spanning the whole timeline would stay in play across the wrap and
        // get no new OnBehaviourPlay.
        PauseAllClips();
        time_ = std::fmod(to, length);
        // Starting below 0 lets events at exactly 0 fire on each new lap.
        FireEvents(-1.0, time_);
    } else {
        time_ = to;
        FireEvents(from, to);
    }
    if (!graphStarted_) {
        return;  // an event stopped it
    }
    EvaluateAt(deltaTime);
    // The stop waits until the clips have been evaluated at the very end, so they get their final
    // frame.
    if (ended) {
        Stop();
    }
}

void PlayableDirector::Evaluate() {
    if (graphStarted_) {
        EvaluateAt(0);
    }
}

void PlayableDirector::EvaluateAt(double deltaTime) {
    // By index: a clip may stop the director (clips_ empties).
    for (size_t i = 0; i < clips_.size(); ++i) {
        ClipRun& run = clips_[i];
        // The end is exclusive, so of clips 0 to 2 and 2 to 5 only the second is inside at 2. At
        // the timeline's own end it counts as inside, which keeps the closing clip in play under
        // Hold.
        const bool inside =
            time_ >= run.clip->start &&
            (time_ < run.clip->end() || (time_ == run.clip->end() && time_ >= duration()));
        if (inside && !run.playing) {
            run.playing = true;
            const FrameData info = Info(run, deltaTime);
            Guarded([&] { run.behaviour->OnBehaviourPlay(info); });
        } else if (!inside && run.playing) {
            run.playing = false;
            const FrameData info = Info(run, deltaTime);
            Guarded([&] { run.behaviour->OnBehaviourPause(info); });
            continue;
        }
        // OnBehaviourPlay may have stopped the director or moved the playhead, so `run` may no
        // longer exist and the entry is looked up again.
        if (i < clips_.size() && clips_[i].playing) {
            const FrameData info = Info(clips_[i], deltaTime);
            Guarded([&] { clips_[i].behaviour->PrepareFrame(info); });
            if (i < clips_.size()) {
                Guarded([&] { clips_[i].behaviour->ProcessFrame(info); });
            }
        }
    }
}

}  // namespace platform
