// BattleHudFrame: the battle HUD's share of the communication frame. It sets the side bar up in its
// battle layout once, prepares the frame at every activation of the HUD, lets the battle camera
// follow the side menu and the chat each frame, and destroys the HUD's buttons the button column
// still holds when the HUD goes.
#pragma once

#include "framework/FlintBehaviour.h"

namespace Orvex::Hub {

class UIShowMainComm;

class BattleHudFrame final : public Flint::FlintBehaviour {
public:
    BattleHudFrame() = default;
    BattleHudFrame(const BattleHudFrame& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(BattleHudFrame)

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    UIShowMainComm* Comm() const;
    // Set at each activation; the frame is prepared in the next update, once its own component
    // is live and can run routines.
    bool _prepare = false;
};

}  // namespace Orvex::Hub
