// ActivityTreasureMenuLogic ("ActivityTreasureMenu"): the treasure activity, as a login pop-up or a
// hub page. Shows the boxes (300000) and keys (300001) held, claims today's free keys, then opens a
// box with one box and one key; the help layer lists where boxes and keys drop and the preview what
// a box may hold (one cell per reward kind and id).
#pragma once

#include <array>
#include <string>

#include "platform/rx/CompositeDisposable.h"
#include "platform/base/Vector3.h"
#include "ui/menu/IDailyLoginMenu.h"

namespace platform::ui {
class UiGrid;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::Activities {

class ActivityTreasureMenuLogic : public UI::IDailyLoginMenu {
public:
    static constexpr const char* MenuName = "ActivityTreasureMenu";
    static constexpr const char* TreasureBoxKey = "TreasureBox";

    ActivityTreasureMenuLogic() = default;
    ActivityTreasureMenuLogic(const ActivityTreasureMenuLogic& other)
        : UI::IDailyLoginMenu(other) {}
    PLATFORM_CLONABLE(ActivityTreasureMenuLogic)

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void BtnGetClicked();
    void HelpLayerBtnGetClicked();

    platform::GameObject* _helpLayer = nullptr;
    platform::GameObject* _getRewardLayer = nullptr;
    platform::ui::UiLabel* _boxCount = nullptr;
    platform::ui::UiLabel* _keyCount = nullptr;
    std::array<platform::GameObject*, 3> _prefs{};
    platform::ui::UiGrid* _grid = nullptr;
    platform::GameObject* _btnGet = nullptr;
    platform::GameObject* _btnHelp = nullptr;

private:
    void FindWidgets();
    void InitHelpLayer();
    void InitThis();

    platform::Vector3 _labelPosition;
    platform::rx::CompositeDisposable _subscriptions;
};

}  // namespace Orvex::Activities
