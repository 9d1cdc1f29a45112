// The button-guide clip ("PopBtnGuide"): at its start, after DelayTime of game time, it finds a
// button of an open menu, optionally pauses the game, switches the menu's other buttons off and shows
// a pointer on it, and waits for a tap (or taps by itself after AutoClickTime of game time). The
// finish lifts all of that and runs OnGuideFinish, once, at the tap, the auto-tap or the timeline's
// teardown, whichever comes first.
#pragma once

#include <string>

#include "features/progression/guide/timeline/TimelineScene.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Guide {

class PopBtnGuideInfo final : public Flint::FlintBehaviour {
public:
    PLATFORM_CLONABLE(PopBtnGuideInfo)
    std::string GuideMenuName;
    std::string GuideBtnName;
    bool PauseGame = false;
    float AutoClickTime = 0;
    bool OnlyGuideBtnCanClick = false;
    float DelayTime = 0;
    platform::WeakRef<platform::GameObject> EffectPrefab;  // carries a GuideWidgetFollower
    EventCallbackList OnGuideFinish;
};

void RegisterButtonGuideClip();

}  // namespace Orvex::Guide
