// What the battle HUD asks of the hub, which lies above the battle: the communication frame with its
// battle side bar laid out on the HUD, the frame put back before the HUD leaves for the town, and the
// always-on button column that shows some of the HUD's buttons while the HUD is up. One interface,
// implemented and installed by the hub; without it the stand-in does nothing: the HUD has no frame
// and keeps its buttons.
#pragma once

#include <memory>
#include <vector>

namespace platform {
class GameObject;
}

namespace Orvex::Data {

class HudFrameTargets {
public:
    virtual ~HudFrameTargets() = default;

    // Adds the frame and side bar below the HUD's root while its layout is built.
    virtual void Build(platform::GameObject& hud);
    // The HUD's frame back: side menu in, chat closed.
    virtual void ResetFrame(platform::GameObject& hud);
    // Hands the HUD's buttons (null entries included, in order) to the button column.
    virtual void Lend(const std::vector<platform::GameObject*>& btns);

    // The installed implementation, else the stand-in.
    static HudFrameTargets& Current();
    // Installs `targets`; null puts the stand-in back.
    static void Install(std::shared_ptr<HudFrameTargets> targets);
};

}  // namespace Orvex::Data
