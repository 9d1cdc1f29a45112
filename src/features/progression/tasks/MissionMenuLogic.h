// MissionMenuLogic ("CommittalTask"): the dispatch-mission board, building 3's function page: one
// row per mission with the one action its state allows (accept, complete now, collect), the
// countdown to the next board refresh and the paid refresh. The board fetches itself when it does
// not match the building's mission level and when a run has passed its end. Also MissionBox, the row,
// and MissionExtraRewardBox, a guild mission's period reward. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Color.h"
#include "platform/base/DateTime.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/SerialDisposable.h"
#include "ui/widgets/TabFunctionMenu.h"

namespace platform {
template <class T>
class Task;
class Transform;
namespace ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace ui
}  // namespace platform
namespace Orvex::Config {
class OnePeriodMissionReward;
}
namespace Orvex::Data {
class MissionData;
}
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Tasks {

// One row of the board; the board fills it. Its parts are found by name when the row is made.
class MissionBox : public Flint::FlintBehaviour {
public:
    MissionBox() = default;
    MissionBox(const MissionBox& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(MissionBox)

    std::uint32_t MissionId = 0;
    platform::ui::UiLabel* MissionName = nullptr;
    platform::ui::UiLabel* MissionLevel = nullptr;
    platform::ui::UiLabel* btnLabel = nullptr;
    platform::ui::UiLabel* CostLabel = nullptr;
    platform::ui::UiLabel* RecommendRank = nullptr;
    platform::ui::UiLabel* TimeLabel = nullptr;
    platform::ui::UiButton* btnAccept = nullptr;
    platform::ui::UiButton* btnComplete = nullptr;
    std::vector<UI::ItemBox*> ExtraRewards;
    platform::GameObject* RedPoint = nullptr;
    std::vector<platform::ui::UiSprite*> Profession;
    std::vector<platform::ui::UiLabel*> ProfessionLevel;
    std::vector<platform::GameObject*> AcceptGo;
    std::vector<platform::GameObject*> CompleteGo;

    // Finds the parts under the row.
    void Bind();
    // The flag watch of the record the row shows.
    platform::rx::SerialDisposable FlagWatch;
    void OnDestroy() override { FlagWatch.Dispose(); }
};

class MissionMenuLogic : public UI::TabFunctionMenu {
public:
    static constexpr const char* MenuName = "CommittalTask";
    static constexpr std::uint32_t kBuilding = 3;
    static constexpr std::int32_t TabGroup = 6003;           // the castle's tab bar
    static constexpr int kMostRunning = 9;                   // runs at once, and starts per cycle
    static constexpr std::int32_t kCollectText = 10294;      // "领取"
    static constexpr std::int32_t kAcceptText = 10769;       // "接受"
    static constexpr std::int32_t kRunningFullText = 10675;  // "已有9项委托任务正在进行"
    static constexpr std::int32_t kCycleFullText = 10676;    // "本轮已进行9项委托任务"

    MissionMenuLogic() = default;
    MissionMenuLogic(const MissionMenuLogic& other) : UI::TabFunctionMenu(other) {}
    PLATFORM_CLONABLE(MissionMenuLogic)

    using UI::TabFunctionMenu::Init;
    platform::Routine Init() override;
    void OnAwake() override;
    void OnDestroy() override;

    static std::uint32_t GetMissionLevelByBuilidng(std::uint32_t buildingLevel);
    // Negative when the first comes first: finished, open, under way; then higher level, lower id.
    static int CompareMission(const Data::MissionData& missionData1,
                              const Data::MissionData& missionData2);
    static int MissionSort(const platform::Transform* x, const platform::Transform* y);
    // The next refresh moment after `currentTime` among the day offsets.
    static platform::DateTime CalculateNextTime(
        const platform::DateTime& currentTime,
        const std::vector<platform::TimeSpan>& timesToCompare);
    // "h:m:s" without leading zeros.
    static std::string LeftTimeText(const platform::TimeSpan& left);

    platform::Routine TryRefresh();
    void ShowMissions();
    void ShowMissions(const std::shared_ptr<Data::MissionData>& mission);
    void RefreshPosition();
    platform::Routine DelayRestrict();
    void ShowLeftTime(const std::vector<platform::ui::UiLabel*>& timeLabels);
    void PopAssignMissionMenu(platform::GameObject* btn);
    platform::Routine PopCompleteImmediatelyMenu(platform::GameObject* btn);
    void PopRewardMenu(platform::GameObject* btn);
    // The reward menu opens once the mission is finished.
    platform::Task<void> TryComplete(std::uint32_t missionId);

    // Parts, found by name.
    platform::GameObject* ListView = nullptr;
    platform::GameObject* TaskPrefab = nullptr;
    bool GettingMission = false;
    platform::ui::UiButton* btnRefresh = nullptr;
    platform::ui::UiButton* btnAccept_1 = nullptr;
    platform::ui::UiLabel* NextTime = nullptr;
    platform::ui::UiSprite* _icon = nullptr;
    platform::ui::UiLabel* _refreshCost = nullptr;
    std::map<std::uint32_t, platform::GameObject*> _currentShowedMission;
    platform::DateTime time;
    platform::DateTime completeTime = platform::DateTime::MinValue();

protected:
    void OnEnable() override;

private:
    static constexpr const char* kPerSecond = "MissionPerSecond";
    // A board Get of the menu's own: `GettingMission` until it succeeds; a refusal ends the
    // opening's wait but keeps the flag, so no further Get is sent while the menu lives.
    platform::Task<void> FetchBoard();
    void PerSecondCheck();
    void OnLevel(std::uint32_t highest);
    void ShowRefreshCost(std::int32_t refreshes);
    MissionBox* RowOf(platform::GameObject* btn) const;

    bool _fetchRefused = false;
    platform::rx::CompositeDisposable _subscriptions;
};

// One period reward of a guild mission with its target.
class MissionExtraRewardBox : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t kTargetText = 10913;  // "总完成度达到[c]{0}{1}%[-][/c]获得"

    MissionExtraRewardBox() = default;
    MissionExtraRewardBox(const MissionExtraRewardBox& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(MissionExtraRewardBox)

    std::vector<UI::ItemBox*> _rewards;
    platform::ui::UiLabel* _target = nullptr;     // may be absent
    platform::GameObject* _achievedGo = nullptr;  // may be absent
    platform::Color _targetColor{1, 1, 1, 1};

    bool Achieved() const { return _achieved; }
    void SetAchieved(bool achieved);
    // The tier's needed point is its key in the reward table.
    void SetDescription(const Config::OnePeriodMissionReward& cfg);
    // The same for a copy of a row, which the table cannot find by its key: its needed point given.
    void SetDescription(const Config::OnePeriodMissionReward& cfg, std::uint32_t neededPoint);

private:
    bool _achieved = false;
};

}  // namespace Orvex::Tasks
