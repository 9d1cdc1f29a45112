// ActivitySevenDaysCarnivalLogic ("ActivitySevenDaysCarnival"): the seven-day carnival menu, one tab
// per day opening day by day from registration (day 7 from the start), one row per task with its
// claim, and the time left. Its completion test is static so the player store's red points ask it
// with no menu open.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiGrid;
}

namespace Orvex::Activities {

class ActivitySevenDaysCarnivalLogic : public UI::MenuBase {
public:
    static constexpr std::int32_t FINISH = 5000;
    static constexpr std::int32_t kTabGroup = 22;
    static constexpr const char* MenuName = "ActivitySevenDaysCarnival";

    ActivitySevenDaysCarnivalLogic() = default;
    ActivitySevenDaysCarnivalLogic(const ActivitySevenDaysCarnivalLogic& other)
        : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(ActivitySevenDaysCarnivalLogic)

    // Task `index` of day `key` (1 to 7): `current` the player's value, `total` the target, both 0
    // while the day is not open yet (day 7 is open from registration). A day or task the table
    // lacks is logged and not complete.
    static bool IsTaskComplete(std::int32_t key, std::int32_t index, std::int32_t& current,
                               std::int32_t& total);
    // Whole calendar days from the registration date to the server's today.
    static std::int32_t DaysSinceRegistration();
    // Text 10327 with the remaining days, hours, minutes and seconds, two digits each.
    static std::string RemainingText(std::int64_t seconds);

    // Found by name when the menu wakes: "tabs" children "0" to "6" (each with "arrow", "lock",
    // "redPoint"), "sv/grid", "pref", "remainningTime".
    std::vector<platform::WeakRef<platform::GameObject>> _tabs;
    platform::WeakRef<platform::ui::UiGrid> _grid;
    platform::WeakRef<platform::GameObject> _pref;
    platform::WeakRef<platform::GameObject> _remainningTime;
    platform::WeakRef<platform::GameObject> _currentSelected;
    std::map<const platform::GameObject*, std::int32_t> _go2Index;

    void OnAwake() override;
    platform::Routine Init() override;
    void Update() override;
    void OnDestroy() override;
    void OnBtnClick(platform::GameObject* btn) override;

    void OnTabChanged(std::int32_t index);
    void OnBtnGetClicked(platform::GameObject* btn);
    // The rows shown, in grid order.
    std::vector<platform::GameObject*> Rows() const;

private:
    void SelectTab(platform::GameObject* tab);
    void CountRemainningTime();

    platform::rx::CompositeDisposable _watches;
    platform::DateTime _lastTick;
    bool _ticking = false;
};

}  // namespace Orvex::Activities
