// SupporterDetailMenuLogic ("SupporterDetailMenu"): shows one supporter in its detail view, opened
// with a supporter id or a record. Arrows walk an ordered id list, the attribute panel slides in
// and out, and the red dots follow the team slot that holds the shown supporter. The menu's state
// is the tab that is on (0 detail, 1 skill upgrade).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiButton;
}
namespace Orvex::UI {
class RedPointHelper;
}

namespace Orvex::Supporters {

class SupporterDetail;

class SupporterDetailMenuLogic : public UI::MenuBase {
public:
    static constexpr float kSlideSeconds = 0.5f;

    SupporterDetailMenuLogic() = default;
    SupporterDetailMenuLogic(const SupporterDetailMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(SupporterDetailMenuLogic)

    // Found by name under the menu (see the layout); the arrows may be absent.
    platform::WeakRef<platform::ui::UiButton> _btnReturn;
    platform::WeakRef<platform::ui::UiButton> _btnArrowLeft;
    platform::WeakRef<platform::ui::UiButton> _btnArrowRight;
    platform::WeakRef<platform::ui::UiButton> _btnShowAttr;
    platform::WeakRef<platform::ui::UiButton> _btnHideAttr;
    platform::WeakRef<SupporterDetail> _detail;
    std::vector<platform::WeakRef<UI::RedPointHelper>> _upgradeHelpers;
    std::vector<platform::WeakRef<UI::RedPointHelper>> _evolveHelpers;
    std::vector<platform::WeakRef<UI::RedPointHelper>> _skillUpgradeHelpers;
    std::array<platform::WeakRef<UI::RedPointHelper>, 4> _artifactHelpers;
    platform::WeakRef<UI::RedPointHelper> _equipHelper;
    platform::WeakRef<UI::RedPointHelper> _upgradeHelper;
    platform::WeakRef<platform::GameObject> _attributePanel;
    platform::WeakRef<platform::GameObject> _showPos;
    platform::WeakRef<platform::GameObject> _hidePos;
    // Guide targets, found by field name on the open menu.
    platform::WeakRef<platform::ui::UiButton> TabUpgrade;
    platform::WeakRef<platform::ui::UiButton> TabDetail;
    platform::WeakRef<platform::ui::UiButton> expPotion1;

    SupporterDetail* Detail() const { return _detail.Get(); }
    std::uint32_t Current() const { return _current; }
    const std::vector<std::uint32_t>& Order() const { return _ids; }

    // The first parameter: an unsigned id, else a supporter record; anything else fills nothing.
    platform::Routine Init(Param param) override;
    platform::Routine Init() override { return Init(Param{}); }
    void Show();
    void InitOrder(std::vector<std::uint32_t> ids);
    void Switch(std::int32_t step);
    void ShowAttr();
    void HideAttr();
    void ShowAsFirstGain();
    void ShowAsFirstGainWithPointAndRank();

    void OnAwake() override;

private:
    void Bind();
    void ShowRedPoints();
    void Slide(bool shown);

    std::uint32_t _current = 0;
    std::vector<std::uint32_t> _ids;
};

}  // namespace Orvex::Supporters
