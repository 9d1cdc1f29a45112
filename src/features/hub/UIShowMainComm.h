// UIShowMainComm: the frame the main menu and the battle menu carry: it slides the side menu layer in
// and out (one slide at a time), keeps a mask over the screen's centre while the side menu is out,
// and passes taps on the empty centre to the town. Reset puts everything back before a bar or menu
// opens something.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/engine/Coroutine.h"
#include "platform/rx/ReactiveProperty.h"

namespace Orvex::Hub {

class UIShowMainComm final : public Flint::FlintBehaviour {
public:
    static constexpr const char* MenuLayer = "SideMenu";
    static constexpr const char* Top = "top";
    static constexpr const char* CenterArea = "CenterArea";
    static constexpr const char* Mask = "CenterArea/mask";
    static constexpr float SlideSeconds = 0.3f;
    static constexpr float TotalOffsetMenu = -716;

    UIShowMainComm() = default;
    UIShowMainComm(const UIShowMainComm& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(UIShowMainComm)

    // Resets the main menu's frame when the main menu exists.
    static void BeforeClick();
    void InitMenu();
    void ShowSideMenu();
    void Reset();
    bool SideMenuOut() const { return _currentOffsetMenu < 0; }
    float CurrentOffset() const { return _currentOffsetMenu; }
    bool CanClick() const { return _canClick; }
    void OnCenterTap(platform::GameObject* tapped);

    platform::rx::ReactiveProperty<bool> MaskActive{false};

private:
    platform::Routine Slide(float dy);
    void SetMask(bool shown);

    bool _canClick = true;
    float _currentOffsetMenu = 0;
};

}  // namespace Orvex::Hub
