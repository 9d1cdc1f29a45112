// UIShowMainComm: the frame the main menu and the battle menu carry: it links the chat menu once that
// exists, slides the side menu layer in and out (one slide at a time), keeps a mask over the screen's
// centre while the side menu or the chat is out, and passes taps on the empty centre to the town.
// Reset puts everything back before a bar or menu opens something.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform {
class Transform;
}
namespace Orvex::UI {
class SlidableMenu;
}

namespace Orvex::Hub {

class UIShowMainComm final : public Flint::FlintBehaviour {
public:
    static constexpr const char* MenuLayer = "SideMenu";
    static constexpr const char* Top = "top";
    static constexpr const char* CenterArea = "CenterArea";
    static constexpr const char* Mask = "CenterArea/mask";
    static constexpr float SlideSeconds = 0.3f;
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float TotalOffsetMenu = -716;
    // The chat menu of the global group the frame links to.
    static constexpr const char* ChatMenuName = "ChatMenu2";

    UIShowMainComm() = default;
    UIShowMainComm(const UIShowMainComm& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(UIShowMainComm)

    // Resets the main menu's frame when the main menu exists.
    static void BeforeClick();
    void InitMenu();
    void ShowSideMenu();
    // Slides the side menu back when it is out and puts the chat back to its closed place.
    void Reset();
    void OnBtnMenuClicked(platform::GameObject* btn);
    void OnBtnChatClicked(platform::GameObject* btn);
    // The linked chat menu; null until it has opened in the global group.
    UI::SlidableMenu* ChatMenu() const { return _chatMenu.Get(); }
    bool SideMenuOut() const { return _currentOffsetMenu < 0; }
    float CurrentOffset() const { return _currentOffsetMenu; }
    bool CanClick() const { return _canClick; }
    void OnCenterTap(platform::GameObject* tapped);
    // A slide cut short by a deactivation (a menu opened over the screen) ends where it was going,
    // so the next toggle is not blocked.
    void OnDisable() override;

    platform::rx::ReactiveProperty<bool> MaskActive{false};

private:
    platform::Routine Slide(float dy, bool fadeIn);
    platform::Routine LinkChat();
    void OnChatShown();
    void OnChatTweenFinished();
    void SetMask(bool shown);
    void ResetChat();

    platform::WeakRef<UI::SlidableMenu> _chatMenu;

    bool _canClick = true;
    bool _wired = false;
    // The running slide's end: the moving objects' last places and the layer's last alpha.
    std::vector<std::pair<platform::WeakRef<platform::Transform>, platform::Vector3>> _slideEnd;
    float _slideEndAlpha = 1;
    float _currentOffsetMenu = 0;
};

}  // namespace Orvex::Hub
