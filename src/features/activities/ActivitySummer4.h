// ActivitySummer4: the summer box page of a hub tab: one ActivitySummer row's window, its background
// picture from the local assets, the preview of what a box may hold, the boxes left today and the
// buy button (20 diamonds a box). The hub hands the row's key with SetKey; another key later redraws
// the page for that row.
// TreasurePreviewCell is the preview cell rule the treasure menu shares.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Configs/ActivityTreasure.pb.h"
#include "features/activities/ActivityKeyedPage.h"
#include "platform/base/DateTime.h"
#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"

namespace platform::ui {
class Ui2DSprite;
class UiGrid;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::Activities {

// One preview cell under `grid` from `prefs` ([0] item, [1] supporter, [2] supporter artifact):
// none for another kind (logged). The vow token's cell shows its "qian_effect".
platform::GameObject* TreasurePreviewCell(const std::array<platform::GameObject*, 3>& prefs,
                                          platform::GameObject* grid,
                                          const Config::OneActivityTreasure::RewardInfo& reward);

class ActivitySummer4 : public ActivityKeyedPage {
public:
    static constexpr const char* TIMEFORMAT = "yyyy/MM/dd hh:mm";
    static constexpr std::int64_t kPrice = 20;  // diamonds a box

    ActivitySummer4() = default;
    ActivitySummer4(const ActivitySummer4& other) : ActivityKeyedPage(other) {}
    PLATFORM_CLONABLE(ActivitySummer4)

    // The current window of the looping rows (EnterOrder order), from the first row's LoopOffset
    // after the server's opening; the earliest date for both before the loop starts, without
    // looping rows, or for a loop shorter than a second. `key` takes no part.
    static void GetLoopTime(std::uint32_t key, platform::DateTime currentTime,
                            platform::DateTime serverStartTime, platform::DateTime& startTime,
                            platform::DateTime& endTime);
    // The background's URL for a picture name; none for a name that is not a plain file name.
    static std::string BackgroundUrl(const std::string& imgName);

    void SetKey(std::uint32_t key) override;
    void Start() override;
    void OnDestroy() override;
    void SetTime();
    void BtnGetClicked();

    platform::ui::Ui2DSprite* _bg = nullptr;
    platform::ui::UiLabel* _remmaining = nullptr;
    platform::ui::UiLabel* _startTime = nullptr;
    platform::ui::UiLabel* _endTime = nullptr;
    std::array<platform::GameObject*, 3> _prefs{};
    platform::ui::UiGrid* _grid = nullptr;
    platform::GameObject* _btnGet = nullptr;
    std::int32_t Remaining() const { return _remaining; }

private:
    void FindWidgets();
    platform::Routine InitUI();
    void LoadBg(const std::string& imgName);
    const Config::OneActivityTreasure* Row() const;

    std::int32_t _remaining = 0;
    bool _drawn = false;  // a row's set-up has run
    platform::rx::CompositeDisposable _subscriptions;
};

}  // namespace Orvex::Activities
