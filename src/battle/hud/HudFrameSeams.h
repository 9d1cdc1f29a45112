// What the battle HUD asks of the hub, which lies above the battle: the communication frame with its
// battle side bar laid out on the HUD, the frame put back before the HUD leaves for the town, and the
// always-on button column that shows some of the HUD's buttons while the HUD is up. An unset member
// means the hub is absent: the HUD then has no frame and keeps its buttons.
#pragma once

#include <functional>
#include <vector>

namespace platform {
class GameObject;
}

namespace Orvex::Data {

struct HudFrameSeams {
    // Adds the frame and side bar below the HUD's root while its layout is built.
    std::function<void(platform::GameObject& hud)> Build;
    // The HUD's frame back: side menu in, chat closed.
    std::function<void(platform::GameObject& hud)> ResetFrame;
    // Hands the HUD's buttons (null entries included, in order) to the button column.
    std::function<void(const std::vector<platform::GameObject*>& btns)> Lend;

    static HudFrameSeams& Current();
    static void Reset();
};

}  // namespace Orvex::Data
