// The two parts of the settings screen's template that reach the account centre: the gift-code
// layer (CDKeyLayerLogic: the typed code checked, then redeemed) and the rebate button
// (RebateMenu: one rebate request per click; the grant comes as push 209).
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::Charge {

class CDKeyLayerLogic : public platform::Behaviour {
public:
    CDKeyLayerLogic() = default;
    CDKeyLayerLogic(const CDKeyLayerLogic& other);
    PLATFORM_CLONABLE(CDKeyLayerLogic)

    platform::ui::ChildRef<platform::GameObject> _btnGet;
    platform::ui::ChildRef<platform::ui::UiLabel> _inputCDKey;

    void Awake() override;
    // An empty code shows 10363, a refused character 10364; else the code goes out as typed.
    void OnBtnGetClicked(platform::GameObject* go);
};

class RebateMenu : public Flint::FlintBehaviour {
public:
    RebateMenu() = default;
    RebateMenu(const RebateMenu& other);
    PLATFORM_CLONABLE(RebateMenu)

    platform::ui::ChildRef<platform::ui::UiButton> _btnGet;

    // A tap asks once at a time; a grant (this run, for the signed-in account) greys the button
    // with the caption 已领取, as the screen shows it at its next opening.
    void Start() override;
    void Answered(bool granted);
    void ShowClaimed();

private:
    bool _asking = false;
};

}  // namespace Orvex::Charge
