// Plays a TimelineAsset on its object: a playhead on the game clock (or the unscaled one) evaluated in
// the animation pass, before the animators. Each evaluation walks the clips in track order: a clip the
// playhead has entered gets OnBehaviourPlay, then PrepareFrame and ProcessFrame while the playhead is
// inside it, and OnBehaviourPause when the playhead leaves. Moving the playhead (SetTime, Skip) pauses
// every clip it was inside at once; clips it jumps over get no moment, and events in between do not
// fire; the clip it lands in plays at the next evaluation. Events fire once as the playhead passes
// them in play. At the end: stop (None), stay (Hold) or start over (Loop).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/PlayableBehaviour.h"
#include "platform/engine/TimelineAsset.h"
#include "platform/engine/WeakRef.h"

namespace platform {

enum class PlayState { Paused, Playing };
enum class DirectorWrapMode { Hold, Loop, None };
enum class DirectorUpdateMode { GameTime, UnscaledGameTime };

class PlayableDirector final : public Behaviour {
public:
    PlayableDirector() = default;
    PlayableDirector(const PlayableDirector& other);
    ~PlayableDirector() override;
    PLATFORM_CLONABLE(PlayableDirector)

    const std::shared_ptr<TimelineAsset>& playableAsset() const { return asset_; }
    void SetPlayableAsset(std::shared_ptr<TimelineAsset> asset);

    // From a stop: makes the clips' behaviours, tells them the graph starts, evaluates at the current
    // time. While paused: resumes.
    void Play();
    void Pause();
    void Resume();
    // Pauses the clips in play, tells every behaviour the graph stops, drops them, rewinds to 0, then
    // calls `stopped`.
    void Stop();
    PlayState state() const { return state_; }
    bool IsGraphValid() const { return !clips_.empty() || graphStarted_; }

    double time() const { return time_; }
    void SetTime(double time);
    double duration() const { return asset_ ? asset_->duration() : 0.0; }
    // Moves the playhead to the start of the closing clip: the one starting last.
    void Skip();
    DirectorWrapMode extrapolationMode() const { return wrap_; }
    void SetExtrapolationMode(DirectorWrapMode mode) { wrap_ = mode; }
    DirectorUpdateMode timeUpdateMode() const { return updateMode_; }
    void SetTimeUpdateMode(DirectorUpdateMode mode) { updateMode_ = mode; }

    // A track's bound object, by track name.
    void SetGenericBinding(std::string_view track, EngineObject* object);
    EngineObject* GetGenericBinding(std::string_view track) const;
    // The scene-reference table events and clips resolve names through.
    void SetReferenceValue(std::string_view name, EngineObject* object);
    EngineObject* GetReferenceValue(std::string_view name) const;

    std::function<void(PlayableDirector&)> played;
    std::function<void(PlayableDirector&)> paused;
    std::function<void(PlayableDirector&)> stopped;

    // Advances the playhead by its clock's delta and evaluates (the animation pass).
    void Advance(double deltaTime);
    // Evaluates at the current time without moving (a no-op when not started).
    void Evaluate();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct ClipRun {
        int track;
        const TimelineClip* clip;
        std::unique_ptr<PlayableBehaviour> behaviour;
        bool playing = false;
    };

    FrameData Info(const ClipRun& run, double deltaTime);
    void EvaluateAt(double deltaTime);
    void PauseAllClips();
    void FireEvents(double from, double to);

    std::shared_ptr<TimelineAsset> asset_;
    PlayState state_ = PlayState::Paused;
    DirectorWrapMode wrap_ = DirectorWrapMode::None;
    DirectorUpdateMode updateMode_ = DirectorUpdateMode::GameTime;
    double time_ = 0;
    bool graphStarted_ = false;
    std::vector<ClipRun> clips_;
    std::map<std::string, WeakRef<EngineObject>, std::less<>> bindings_;
    std::map<std::string, WeakRef<EngineObject>, std::less<>> references_;
};

}  // namespace platform
