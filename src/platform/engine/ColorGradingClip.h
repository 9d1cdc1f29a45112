// The timeline clip that switches colour grading: on entering the clip, the bound object's
// ColorGrading is enabled with the clip's "blend" (default 1); on leaving, it is disabled.
#pragma once

#include "platform/engine/PlayableBehaviour.h"

namespace platform {

class ColorGradingClip final : public PlayableBehaviour {
public:
    void OnBehaviourPlay(const FrameData& info) override { Switch(info, true); }
    void OnBehaviourPause(const FrameData& info) override { Switch(info, false); }

private:
    static void Switch(const FrameData& info, bool on);
};

}  // namespace platform
