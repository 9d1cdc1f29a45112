// LevelUpMenu ("LevelUpMenuSmall", "LevelUpMenuBig"): the pop-up announcing a promotion step: the
// icon of the next promotion level, the profession reached, the step's new ability and further
// ability text, the hero's level and the experience bar. It stays until its close area is tapped;
// openers wait on WaitUnpop.
#pragma once

#include <cstdint>

#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class Ui2DSprite;
class UiLabel;
class UiProgressBar;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Hero {

class LevelUpMenu final : public UI::MenuBase {
public:
    static constexpr const char* SmallMenuName = "LevelUpMenuSmall";
    static constexpr const char* BigMenuName = "LevelUpMenuBig";
    static constexpr std::int32_t LevelTextId = 10463;
    static constexpr std::int32_t NewAbilityType = 3;
    static constexpr std::int32_t FurtherTextType = 2;

    LevelUpMenu() = default;
    LevelUpMenu(const LevelUpMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(LevelUpMenu)

    // [0] the promotion level before the step (uint32), [1] its internal level (int32), [2] the hero
    // level to show (uint32).
    using MenuBase::Init;
    platform::Routine Init(Param param) override;
    void OnAwake() override;
    // The bar for a total experience value, against the player's current stage.
    void ShowExp(double exp);
    using MenuBase::unpopMe;
    // Every close runs it, a close of all menus at once included.
    void unpopMe(bool cached) override;
    // Ends at the first frame that finds the pop-up closed.
    platform::Routine WaitUnpop();
    bool UnPoped() const { return _unPoped; }

    // Widgets, found by these names under the menu.
    platform::WeakRef<platform::ui::Ui2DSprite> _lvIcon;
    platform::WeakRef<platform::ui::UiLabel> _lvName;
    platform::WeakRef<platform::ui::UiSprite> _newSkillIcon;
    platform::WeakRef<platform::ui::UiLabel> _newSkillDes1, _newSkillDes2, _maxLevelDes, _currentLv;
    platform::WeakRef<platform::ui::UiProgressBar> _expSlider;
    platform::WeakRef<platform::GameObject> _maxLevelTag, _btnClose;

private:
    platform::Routine ShowLevelIcon(std::uint32_t level);

    bool _unPoped = false;
};

}  // namespace Orvex::Hero
