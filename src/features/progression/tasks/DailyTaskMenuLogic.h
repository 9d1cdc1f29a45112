// DailyTaskMenuLogic: the daily task screen ("DailyTaskMenu"): the day's tasks as cells grouped
// claimable, in progress, claimed; the growth lines on the second tab; and the active-point bar with
// one box per ActiveReward level and the button that claims the next level. The lists are built once
// per screen; cells then follow their records. Main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Color.h"
#include "platform/rx/Disposable.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiGrid;
class UiLabel;
class UiProgressBar;
class UiScrollView;
class UiSprite;
class UiToggle;
}  // namespace platform::ui
namespace Orvex::UI {
class UITab;
}

namespace Orvex::Tasks {

class DailyTaskItem;

class DailyTaskMenuLogic : public UI::MenuBase {
public:
    // Set whenever a progress report goes out; cleared when a refresher asks for the server's
    // progress. Lives for the process.
    static inline bool ShouldReloadProgress = false;

    static constexpr std::uint32_t kTotalActive = 100;        // the points that fill the bar
    static constexpr std::uint32_t kGuide = 2250;             // shown with the daily tab
    static constexpr std::int32_t kLockedLogText = 10374;     // " 还未解锁"
    static constexpr std::int32_t kActiveFailedText = 10375;  // "领取活跃度奖励失败"
    static constexpr std::int32_t kTabGroup = 33102;          // the two tabs' group
    static inline const platform::Color kClaimable{1, 1, 1, 1};
    static inline const platform::Color kNotClaimable{0, 1, 1, 1};

    DailyTaskMenuLogic() = default;
    DailyTaskMenuLogic(const DailyTaskMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(DailyTaskMenuLogic)

    void OnAwake() override;
    void onStart() override;
    void OnBtnClick(platform::GameObject* btn) override;
    void OnDestroy() override;

    // Widgets, found by name when the screen is made.
    std::vector<platform::ui::UiToggle*> BtnTabs;
    UI::UITab* DailyTab = nullptr;
    UI::UITab* GrowthTab = nullptr;
    platform::GameObject* DailyPref = nullptr;
    std::vector<platform::GameObject*> ActiveRewards;  // the total, then one box per level
    platform::ui::UiProgressBar* ActiveProgressBar = nullptr;
    platform::GameObject* BtnGetActive = nullptr;
    platform::GameObject* DailyLayer = nullptr;
    platform::ui::UiScrollView* SvDaily = nullptr;
    platform::GameObject* GrowthPref = nullptr;
    platform::GameObject* GrowthLayer = nullptr;
    platform::ui::UiScrollView* SvGrowth = nullptr;
    platform::ui::UiLabel* getactivetxt = nullptr;
    platform::ui::UiGrid* _gridDaily = nullptr;
    platform::ui::UiGrid* _gridGrowth = nullptr;
    platform::ui::UiGrid* _gridTab = nullptr;
    platform::ui::UiSprite* _btnGetActiveSprite = nullptr;
    std::uint32_t _totalActive = kTotalActive;

    // The cells of a list in grid order.
    std::vector<DailyTaskItem*> DailyCells() const;
    std::vector<DailyTaskItem*> GrowthCells() const;

private:
    void SetupActiveBar();
    void RefreshActiveBar();
    void BuildDailyList();
    void BuildGrowthList();
    void OnDailyRewardGet(DailyTaskItem* cell);
    void OnGrowthRewardGet(DailyTaskItem* cell);
    void ClaimActiveReward();

    platform::rx::Disposable _barWatch;
};

}  // namespace Orvex::Tasks
