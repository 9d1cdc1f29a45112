// PromotionMenuLogic ("PromotionMenu", route 40): the hero's next promotion step: the profession it
// reaches, the abilities it brings, its conditions with their progress and go-to buttons, and the
// upgrade button that sends the step once every condition is met. After a step the level-up pop-up
// shows what was reached; a profession change runs the reborn effect, which outlives the menu.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiAtlas;
class UiGrid;
class UiLabel;
class UiScrollView;
}  // namespace platform::ui

namespace Orvex::Config {
class InternalStage;
}

namespace Orvex::Message {
class PromotionMsg;
}

namespace Orvex::Hero {

class PromotionMenuLogic final : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "PromotionMenu";
    static constexpr std::int32_t UNFINISH = 1000;
    static constexpr std::int32_t FINISH = 9000;
    static constexpr std::int32_t StageStepText = 10925;   // the action word before a stage step
    static constexpr std::int32_t ProfessionText = 10530;  // before a profession change
    static constexpr std::int32_t TitleText = 10923;
    static constexpr std::int32_t PrivilegeText = 10533;
    static constexpr std::int32_t ConfirmText = 10529;
    static constexpr std::int32_t ConditionErrorText = 10534;
    static constexpr std::uint32_t GuideFromFirstLevel = 2042;
    static constexpr std::uint32_t GuideFromSecondLevel = 2210;

    PromotionMenuLogic() = default;
    PromotionMenuLogic(const PromotionMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(PromotionMenuLogic)
    ~PromotionMenuLogic() override;

    // Draws the step for the current player state, over two frames.
    using MenuBase::Init;
    platform::Routine Init() override;
    void OnAwake() override;
    void onStart() override;
    void OnBtnClick(platform::GameObject* btn) override;
    using MenuBase::unpopMe;
    void unpopMe(bool cached) override;
    void OnEnable() override;
    void OnDestroy() override;

    void InitPlayerView();
    void ResetView() { InitPlayerView(); }
    void UnlockConditionItem_BtnGotoClick(platform::GameObject* button);
    // Sends the step; the confirm action of the upgrade confirmation.
    void Upgrade();
    platform::Routine PlayerRebornEffect(std::uint32_t levelBefore,
                                         std::int32_t internalLevelBefore);

    // The action word of the drawn step.
    const std::string& ActionWord() const { return _btnTypeText; }

    // Widgets, found by these names under the menu.
    platform::WeakRef<platform::GameObject> ViewHolder;
    platform::WeakRef<platform::ui::UiScrollView> SkillSv, ConditionSv;
    platform::WeakRef<platform::ui::UiGrid> SkillGrid, ConditionGrid;
    platform::WeakRef<platform::GameObject> SkillPref, ConditionPref;
    platform::WeakRef<platform::ui::UiLabel> Title, MenuType, MenuTitle, NextLevelPrivilege;
    platform::WeakRef<platform::GameObject> BtnUpgrade, CommonMenu;
    platform::ui::UiAtlas* _staticImages2 = nullptr;  // atlas of the icons "lv2" ... "lv6"

private:
    void OnPromoted(std::uint32_t type, std::uint32_t levelBefore, std::int32_t internalBefore,
                    const Message::PromotionMsg& reply);
    void AddConditionRow(int index);
    static void SetGotoEnabled(platform::GameObject* button, bool enabled);

    const Config::InternalStage* _currentStageCfg = nullptr;
    std::string _btnTypeText;
    std::shared_ptr<platform::rx::CompositeDisposable> _conditionDis;
    bool _allMet = true;
};

}  // namespace Orvex::Hero
