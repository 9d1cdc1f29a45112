// The guides and stories the battle shows: one interface, implemented and installed by the guide
// area. Without it the stand-in does nothing and the battle skips those steps (Installed).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Routine.h"

namespace platform {
class PlayableDirector;
}

namespace Orvex::Data {

class BattleGuideTargets {
public:
    virtual ~BattleGuideTargets() = default;

    // GuideManager2.CheckUnFinishedGuides.
    virtual void CheckUnfinishedGuides();
    // The story dialog; the routine ends when it closes.
    virtual platform::Routine ShowStoryDialog(std::uint32_t storyId);
    // A branch story's timeline scene built from its text, not yet playing: its director, or null
    // (logged) when the scene does not build.
    virtual platform::PlayableDirector* BuildStoryScene(const std::string& sceneText);

    // Whether the guide area is installed: without it there are no guides or stories to show.
    static bool Installed();
    // The installed implementation, else the stand-in.
    static BattleGuideTargets& Current();
    // Installs `targets`; null puts the stand-in back.
    static void Install(std::shared_ptr<BattleGuideTargets> targets);
};

}  // namespace Orvex::Data
