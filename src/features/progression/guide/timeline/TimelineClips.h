// The game's timeline clip kinds. Each kind is a clip behaviour that the director makes by the clip's
// kind name; a kind with settings in the scene names its info object with the clip's "_input" string
// (a name of the director's reference table), the others read their settings from the clip itself.
// Registered once by TimelineClips::Register, with the info kinds the scene loader can build.
//
// This header: the info objects of the presentation and battle-state kinds, and the skip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/progression/guide/timeline/TimelineScene.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class ColorGrading;
class PlayableDirector;
}  // namespace platform

namespace Orvex::Data {
class Person;
}

namespace Orvex::Guide {

class TimelineClips {
public:
    // Every clip kind and info kind of the timeline scenes (idempotent).
    static void Register();
};

// The spot transition's target: the UI camera's spot, or that of the clip's own camera.
enum class FuzzyType : std::int32_t { UICamera = 1, Custom = 2 };

inline constexpr float SpotOpen = 1.0f;
inline constexpr float SpotClosed = -0.15f;

class ModifyColorGradingInfo final : public Flint::FlintBehaviour {
public:
    PLATFORM_CLONABLE(ModifyColorGradingInfo)
    platform::WeakRef<platform::ColorGrading> _script;
    bool _disableOnPause = false;
};

// The settings of the common event kind; the boss hit kind adds its two.
class CommEventInfo : public Flint::FlintBehaviour {
public:
    PLATFORM_CLONABLE(CommEventInfo)
    EventCallbackList OnEventStart;
    EventCallbackList OnEventEnd;
};

class HitBossInfo final : public CommEventInfo {
public:
    PLATFORM_CLONABLE(HitBossInfo)
    std::int32_t SetBossHp = 0;
    std::string BossPlayAnim;
};

class ActiveObjectsInfo final : public Flint::FlintBehaviour {
public:
    PLATFORM_CLONABLE(ActiveObjectsInfo)
    std::vector<platform::WeakRef<platform::GameObject>> _objectNeedControl;
    bool _isActive = true;
};

class VisiableControlPlayerInfo final : public Flint::FlintBehaviour {
public:
    PLATFORM_CLONABLE(VisiableControlPlayerInfo)
    platform::WeakRef<platform::GameObject> _visiablePostion;

    // Puts the controlled hero on the mark (rotation kept) with the evolution sound.
    void Apply();
};

class ShowHurtHPInfo final : public Flint::FlintBehaviour {
public:
    PLATFORM_CLONABLE(ShowHurtHPInfo)
    platform::WeakRef<platform::GameObject> Player;   // the hero's place
    platform::WeakRef<platform::GameObject> Support;  // becomes the companion actor
};

// Moves a playing timeline to its last closing spot transition, or to its end without one.
class SkipTimeline final : public Flint::FlintBehaviour {
public:
    PLATFORM_CLONABLE(SkipTimeline)
    platform::WeakRef<platform::PlayableDirector> _director;

    void Skip();
    const platform::OperationTable* Operations() const override;
};

}  // namespace Orvex::Guide
