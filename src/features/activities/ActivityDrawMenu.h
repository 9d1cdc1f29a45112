// ActivityDrawMenu: the lucky wheel of a hub tab: a ring of cells, one per reward of a Draw row,
// each won once at a price that rises with the cells won. The server picks the cell (the reply's
// new bit of the won mask); the highlight spins at least 3 s, slows down onto that cell and the
// reward is shown. A draw that fails or wins no cell ends the spin on no cell.
// ActivityDrawUI: the draw-pool panel whose pool expires at the end of each seven-day cycle from the
// server's opening, counting down in days.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "features/activities/ActivityKeyedPage.h"
#include "features/shop/draw/DrawPoolPanels.h"
#include "platform/base/DateTime.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"

namespace Orvex::Data {
class ItemProto;
}
namespace Orvex::Message {
class SuperMarketGiftMsg;
}
namespace platform::ui {
class UiGrid;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::UI {
class MenuBase;
}

namespace Orvex::Activities {

class ActivityDrawMenu : public ActivityKeyedPage {
public:
    static constexpr float kSpinTime = 3.0f;
    static constexpr float kStep = 0.1f;
    static constexpr float kSlowStep = 0.15f;
    static constexpr float kPause = 0.5f;

    ActivityDrawMenu() = default;
    ActivityDrawMenu(const ActivityDrawMenu& other) : ActivityKeyedPage(other) {}
    PLATFORM_CLONABLE(ActivityDrawMenu)

    // The highlight steps from position `from` to `target` on a ring of `cells`.
    static int SlowSteps(int from, int target, int cells) {
        return target - from + (target < from ? cells : 0);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Draw();

    bool Animating() const { return _animating; }
    int Target() const { return _target; }
    // The highlighted cell, -1 for none.
    int Highlighted() const;
    int WonCells() const;
    const std::vector<platform::GameObject*>& Cells() const { return _prefs; }

    std::vector<platform::ui::UiGrid*> _grids;
    platform::GameObject* _btnDraw = nullptr;
    platform::GameObject* _overLabel = nullptr;
    platform::ui::UiLabel* _btnDrawText = nullptr;
    platform::GameObject* _btnDrawLabel = nullptr;
    platform::GameObject* _btnDrawIcon = nullptr;

private:
    struct Reward;

    void FindWidgets();
    // The page holds as many cells as its row has prizes: the others are hidden and left out.
    void KeepPrizeCells();
    void SubscribeMask();
    void FillCells();
    void ShowMask(std::int32_t mask);
    platform::Routine Wheel();
    void Advance(int& p);

    std::vector<platform::GameObject*> _prefs;
    std::vector<platform::GameObject*> _selectGo;
    std::shared_ptr<Reward> _rewards;
    std::vector<char> _rewardGet;
    int _target = -1;
    bool _animating = false;
    bool _answered = false;
    bool _maskRead = false;
    platform::Coroutine _routine;
    UI::MenuBase* _parent = nullptr;
    platform::rx::CompositeDisposable _subscriptions;
};

class ActivityDrawUI : public Draw::NormalDrawUI {
public:
    ActivityDrawUI() = default;
    ActivityDrawUI(const ActivityDrawUI& other) : Draw::NormalDrawUI(other) {}
    PLATFORM_CLONABLE(ActivityDrawUI)

    void Init(Draw::DrawMenuLogic* menu) override;
    // "d:hh:mm:ss"; below zero "00:00:00".
    void ShowLeftTime(platform::TimeSpan left) override;

    // The end of the seven-day cycle holding `now`, counted from `serverOpen`.
    static platform::DateTime CycleEnd(platform::DateTime now, platform::DateTime serverOpen);
};

}  // namespace Orvex::Activities
