// The point event's pages: a reward list of point thresholds and two task lists whose rows jump to
// where each task is done. ActivityPointMenuLayer sits inside a host menu; ActivityPoint2MenuLayer
// is the menu "ActivityPoint2" with a close button and a countdown to seven days after the
// character's creation. Both only observe the player state and claim through the server.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/SerialDisposable.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Config {
class ActivityPointTask;
}

namespace Orvex::Activities {

template <class Base>
class ActivityPointPage : public Base {
public:
    static constexpr int kTabGroup = 60;
    static constexpr std::int32_t kPointItem = 300002;

    ActivityPointPage() = default;
    ActivityPointPage(const ActivityPointPage& other) : Base(other) {}

    // Found by name when the page wakes: tabs "tabs/0".."tabs/2", "currentPoint", "rewardLayer",
    // "gotoLayer1", "gotoLayer2", their grids "…/grid" and row templates "…/pref".
    std::vector<platform::WeakRef<platform::GameObject>> _tabs;
    platform::WeakRef<platform::GameObject> _currentPoint;
    platform::WeakRef<platform::GameObject> _rewardLayer, _gotoLayer1, _gotoLayer2;
    platform::WeakRef<platform::GameObject> _rewardGrid, _gotoGrid1, _gotoGrid2;
    platform::WeakRef<platform::GameObject> _rewardPref, _gotoPref1, _gotoPref2;

    void Subscribe();
    void InitRewardLayer();
    void InitGotoLayer(platform::GameObject* grid, platform::GameObject* pref, std::int32_t type);
    void OnProgressUpdate(std::int32_t progress, const Config::ActivityPointTask& cfg,
                          platform::GameObject* row);
    static void CheckSystemUnlock(const Config::ActivityPointTask& onecfg,
                                  platform::GameObject* btnGoto);

protected:
    // Hides the bodies, asks the server to recount greetings, then observes tabs and balance.
    void StartPage();
    void FindWidgets();
    void StopPage();
    virtual bool FashionClick() const = 0;
    virtual void Goto(std::uint32_t link) = 0;

    platform::rx::CompositeDisposable _watches;

private:
    void OnTab();
    void ShowRewardRow(std::size_t index, platform::GameObject* row);
    void WatchTask(std::uint32_t id, platform::GameObject* row);
    void RepositionTasks();
};

class ActivityPointMenuLayer final : public ActivityPointPage<Flint::FlintBehaviour> {
public:
    ActivityPointMenuLayer() = default;
    ActivityPointMenuLayer(const ActivityPointMenuLayer& other) : ActivityPointPage(other) {}
    PLATFORM_CLONABLE(ActivityPointMenuLayer)

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    bool FashionClick() const override { return true; }
    void Goto(std::uint32_t link) override;
};

class ActivityPoint2MenuLayer final : public ActivityPointPage<UI::MenuBase> {
public:
    static constexpr const char* MenuName = "ActivityPoint2";

    ActivityPoint2MenuLayer() = default;
    ActivityPoint2MenuLayer(const ActivityPoint2MenuLayer& other) : ActivityPointPage(other) {}
    PLATFORM_CLONABLE(ActivityPoint2MenuLayer)

    platform::WeakRef<platform::GameObject> _remainningTime;
    platform::WeakRef<platform::GameObject> _btnClose;

    // A duel task holds a rank from 1 to MissionParam; every other task reaches MissionParam.
    static bool IsFinished(const Config::ActivityPointTask& cfg, std::int32_t progress);

    void OnAwake() override;
    void onStart() override;
    void OnDestroy() override;

protected:
    bool FashionClick() const override { return false; }
    void Goto(std::uint32_t link) override { GotoMenu(link); }

private:
    void StartCountdown();
    void Expire();

    platform::rx::SerialDisposable _countdown;
};

}  // namespace Orvex::Activities
