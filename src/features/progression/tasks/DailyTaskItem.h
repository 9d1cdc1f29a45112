// DailyTaskItem: the cell of both tabs of the daily task screen. A daily cell follows its task's
// progress (go to the task's screen, not done, claim, claimed); a growth cell shows the current step
// of its line (in progress, claimable, finished). The button claims through the request client or
// opens the task's screen; OnRewardGet runs after a successful claim. Widgets are found by name when
// the cell wakes, so clones of the template find their own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/SerialDisposable.h"
#include "ui/localization/UIStyleType.h"

namespace platform {
template <class T>
class Task;
}
namespace platform::ui {
class UiGrid;
class UiLabel;
class UiProgressBar;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneDailyTaskConfig;
class OneGrowthTaskConfig;
}  // namespace Orvex::Config
namespace Orvex::Data {
class GrowthData;
class TaskData;
}  // namespace Orvex::Data

namespace Orvex::Tasks {

class DailyTaskItem : public Flint::FlintBehaviour {
public:
    using Rewards = std::vector<std::pair<std::uint32_t, std::int64_t>>;

    static constexpr std::int32_t kGetText = 10184;            // "获得"
    static constexpr std::int32_t kClaimText = 10294;          // "领取"
    static constexpr std::int32_t kActiveText = 10370;         // "活跃度"
    static constexpr std::int32_t kDoneText = 10371;           // "已完成"
    static constexpr std::int32_t kGoText = 10372;             // "前往"
    static constexpr std::int32_t kNotDoneText = 10373;        // "未完成"
    static constexpr std::int32_t kBuildingRouteCastle = 130;  // the main castle's menu
    static constexpr std::int32_t kBuildingRouteSmithy = 220;  // the smithy's menu

    DailyTaskItem() = default;
    DailyTaskItem(const DailyTaskItem& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(DailyTaskItem)

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Fills (again) as a daily cell; a task the daily table lacks fails with the table's message.
    void Init(std::shared_ptr<Data::TaskData> data);
    // Fills (again) as a growth cell; a line the growth table lacks fails with the table's message.
    void Init(std::shared_ptr<Data::GrowthData> data);

    // A growth line's measure (lines 7 and 8 below their threshold count 0; a failure is logged and
    // counts 0), the target of its current step (2147483647 once every step is claimed) and whether
    // the measure reaches the target.
    static std::int32_t GetCurrentGrowth(const Data::GrowthData& data);
    static std::int32_t GetGrowthTaskTarget(const Data::GrowthData& data);
    static bool IsGrowthTaskComplete(const Data::GrowthData& data);

    // The button's click.
    void OnBtnGotoClick();

    std::function<void(DailyTaskItem*)> OnRewardGet;
    std::uint32_t ActiveCount = 0;

    // Widgets.
    platform::ui::UiSprite* Icon = nullptr;
    platform::ui::UiLabel* Name = nullptr;
    platform::ui::UiLabel* ActiveAdd = nullptr;
    platform::GameObject* RewardPref = nullptr;
    platform::ui::UiGrid* RewardGrid = nullptr;
    platform::GameObject* BtnGoto = nullptr;
    platform::ui::UiProgressBar* ProgressBar = nullptr;

    // What the cell shows, for its owner and checks.
    bool IsGoto() const { return isGoto; }
    UI::UIStyleType ButtonLabelStyle() const { return _buttonStyle; }
    const std::shared_ptr<Data::TaskData>& Task() const { return _taskData; }
    const std::shared_ptr<Data::GrowthData>& Growth() const { return GrowthData; }
    // Whether the daily cell still follows its task's progress.
    bool FollowsProgress() const { return _following; }

private:
    void OnDailyValue(std::int32_t value);
    // Each claim outlives the cell: the reward window shows even when the list was rebuilt meanwhile.
    platform::Task<void> ClaimDaily();
    platform::Task<void> ClaimGrowth();
    void GoTo();
    void FillRewards(const Rewards& rewards);
    void SetButtonText(std::int32_t textId);
    void SetButtonStyle(UI::UIStyleType style);
    void ShowInfoOnPress(std::uint32_t itemId);

    bool isGoto = true;
    std::shared_ptr<Data::TaskData> _taskData;
    const Config::OneDailyTaskConfig* _oneDailyTaskConfig = nullptr;
    platform::ui::UiLabel* _btnGotoText = nullptr;
    platform::GameObject* _btnGotoBg = nullptr;
    platform::GameObject* _Finish = nullptr;
    platform::rx::SerialDisposable _dailyTaskDis;
    bool _following = false;
    std::shared_ptr<Data::GrowthData> GrowthData;
    const Config::OneGrowthTaskConfig* _oneGrowthTaskConfig = nullptr;
    std::shared_ptr<platform::rx::CompositeDisposable> _growthTaskDis;
    UI::UIStyleType _buttonStyle = UI::UIStyleType::NormalButtonText;
    std::uint32_t _infoItem = 0;
};

}  // namespace Orvex::Tasks
