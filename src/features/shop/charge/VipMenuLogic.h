// VipMenuLogic ("VipMenu"): the player's VIP level, points against the level's bound and today's
// reward, with arrows to browse the descriptions and rewards of levels 0 to 5. Only the reward
// button and its caption follow the store after opening; the charge button leads to the shop.
#pragma once

#include <cstdint>

#include "platform/ui/ChildRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
class UiProgressBar;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Charge {

class VipMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "VipMenu";
    static constexpr std::uint32_t MaxShownLevel = 5;
    static constexpr std::int32_t DailyTitleText = 10601;  // "VIP{0}每日福利"
    static constexpr std::int32_t DailyText = 10600;       // "每日福利"
    static constexpr std::int32_t TakenText = 10300;       // "已领取"
    static constexpr std::int32_t TakeText = 10294;        // "领取"
    static constexpr std::int32_t FailedText = 10234;      // "领取失败"
    static constexpr std::int32_t RewardTitle = 10184;     // "获得"

    VipMenuLogic() = default;
    VipMenuLogic(const VipMenuLogic& other);
    PLATFORM_CLONABLE(VipMenuLogic)

    // Set in the template; each may be absent.
    platform::ui::ChildRef<platform::ui::UiSprite> _lv;
    platform::ui::ChildRef<platform::ui::UiLabel> _sliderLabel;
    platform::ui::ChildRef<platform::ui::UiProgressBar> _vipSlider;
    platform::ui::ChildRef<platform::ui::UiLabel> _desc;
    platform::ui::ChildRef<platform::ui::UiLabel> _vipdaily;
    platform::ui::ChildRef<platform::ui::UiSprite> _itemIcon;
    platform::ui::ChildRef<platform::ui::UiLabel> _itemCount;
    platform::ui::ChildRef<platform::ui::UiButton> _btnGetReward;
    platform::ui::ChildRef<platform::ui::UiLabel> _vipGetLabel;
    platform::ui::ChildRef<platform::GameObject> _btnBack;
    platform::ui::ChildRef<platform::GameObject> _btnCharge;
    platform::ui::ChildRef<platform::GameObject> _btnLeft;
    platform::ui::ChildRef<platform::GameObject> _btnRight;
    platform::ui::ChildRef<platform::ui::UiGrid> _grid;
    std::uint32_t _vipLvToShow = 0;

    using UI::MenuBase::Init;
    platform::Routine Init() override;
    void LoadUserInfo();
    void LoadVipInfo(std::uint32_t vipLvToShow);
    void OnLeftButtonClicked();
    void OnRightButtonClicked();
    void OnGetRewardButtonClicked();
    void OnChargeButtonClicked();
    void OnBackButtonClicked();

    // Registers the template.
    static void Register();

private:
    void ShowArrows();
};

}  // namespace Orvex::Charge
