// ActivityMenu2Logic ("ActivityMenu2"): the activity raid. Lists the cleared stages (3000 + index)
// and the frontier stage (1000 + index) of the MainActivity rows open now, the dates, the tickets and
// the bonus steps of free wins; takes the daily tickets, buys tickets and starts the selected stage
// behind "LoadingMenu2". Everything but the selection is drawn from the player's ActivityData2 and
// changed only through the "Activity2" requests. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Config {
class ActivityRaidInfo;
}
namespace platform::ui {
class UiGrid;
class UiLabel;
class UiProgressBar;
}  // namespace platform::ui

namespace Orvex::Activities {

class ActivityMenu2Logic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "ActivityMenu2";
    static constexpr const char* LASTSELECTEDSTAGEINDEXKEY =
        "ActivityMenu2_LastSelectedStageIndexKey";

    ActivityMenu2Logic() = default;
    ActivityMenu2Logic(const ActivityMenu2Logic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(ActivityMenu2Logic)

    // The signed-in player's remembered stage: the stored preference, else the current RaidSuccess.
    // Cached for the player it was read for; another player signing in reads their own.
    static std::int32_t LastSelectedStageIndex();
    static void SetLastSelectedStageIndex(std::int32_t value);

    void onStart() override;
    void OnBtnClick(platform::GameObject* btn) override;
    void OnDestroy() override;

    // The start button's action: the selected stage's battle, or the reason it cannot start.
    void StartSelected();
    platform::GameObject* Selected() const { return _lastSelected.Get(); }
    bool StartEnabled() const { return _isBtnStartEnable.Value(); }

    // Template widgets, found by name at start.
    platform::ui::UiLabel* _startEndTime = nullptr;
    platform::ui::UiLabel* _remainningTime = nullptr;
    platform::ui::UiLabel* _ticketsCount = nullptr;
    platform::ui::UiProgressBar* _progressBar = nullptr;
    platform::GameObject* _bonusPref = nullptr;
    platform::GameObject* _stagePref = nullptr;
    platform::ui::UiGrid* _bonusGrid = nullptr;
    platform::ui::UiGrid* _stageGrid = nullptr;
    platform::GameObject* _btnGetDailyTickets = nullptr;
    platform::GameObject* _btnStart = nullptr;

private:
    void FindWidgets();
    void BuildStages();
    void BuildBonus();
    void Subscribe();
    void FillStage(platform::GameObject* cell, const Config::ActivityRaidInfo& stage, bool cleared);
    void Select(platform::GameObject* cell, bool unlocked);
    void DrawBonus();
    void BuyTickets();

    platform::WeakRef<platform::GameObject> _lastSelected;
    platform::rx::ReactiveProperty<bool> _isBtnStartEnable{false};
    platform::rx::CompositeDisposable _subscriptions;
    bool _started = false;
};

}  // namespace Orvex::Activities
