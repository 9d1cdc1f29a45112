// The script of one timeline clip, made per playing director from its registered kind
// (PLATFORM_PLAYABLE_BEHAVIOUR). The six moments: graph start and stop (the director plays and
// stops), behaviour play and pause (the playhead enters and leaves the clip), and each evaluated frame
// inside the clip, prepare then process, with the clip-local time.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/KindRegistry.h"

namespace platform {

class EngineObject;
class PlayableDirector;
struct TimelineClip;

struct FrameData {
    PlayableDirector* director = nullptr;
    const TimelineClip* clip = nullptr;
    EngineObject* binding = nullptr;  // the track's bound object, or nullptr
    double time = 0;                  // seconds into the clip
    double deltaTime = 0;             // of the director's clock this frame
};

class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;

    virtual void OnGraphStart(const FrameData& info) { (void)info; }
    virtual void OnGraphStop(const FrameData& info) { (void)info; }
    virtual void OnBehaviourPlay(const FrameData& info) { (void)info; }
    virtual void OnBehaviourPause(const FrameData& info) { (void)info; }
    virtual void PrepareFrame(const FrameData& info) { (void)info; }
    virtual void ProcessFrame(const FrameData& info) { (void)info; }
};

}  // namespace platform

#define PLATFORM_PLAYABLE_CONCAT2(a, b) a##b
#define PLATFORM_PLAYABLE_CONCAT(a, b) PLATFORM_PLAYABLE_CONCAT2(a, b)
// Registers a clip behaviour kind under its name at start-up: PLATFORM_PLAYABLE_BEHAVIOUR(MyClip).
#define PLATFORM_PLAYABLE_BEHAVIOUR(Type)                                        \
    static const bool PLATFORM_PLAYABLE_CONCAT(platformPlayable_, __COUNTER__) = \
        (::platform::KindRegistry<::platform::PlayableBehaviour>::Register(      \
             #Type, [] { return std::make_unique<Type>(); }),                    \
         true)
