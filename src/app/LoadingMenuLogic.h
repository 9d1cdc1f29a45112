// LoadingMenuLogic: the loading screen of login and logout ("LoadingMenu", "LoadingMenu3"): a progress
// bar, a rotating tip and an animated "loading" text; it can close itself 0.8 s after progress 1.
#pragma once

#include "framework/FlintBehaviour.h"
#include "framework/IMenuBase.h"

#include <functional>
#include <string>
#include <vector>
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiLabel;
class UiProgressBar;
}  // namespace platform::ui

namespace Orvex::App {

class LoadingMenuLogic : public Flint::FlintBehaviour, public Flint::IMenuBase {
public:
    static constexpr int TipTextId = 10498;
    static constexpr int LoadingTextId = 10499;
    static constexpr float UnpopDelaySeconds = 0.8f;
    static constexpr float BarSeconds = 1.0f;  // the bar moves to a new value over this time

    platform::WeakRef<platform::ui::UiLabel> Tips;
    platform::WeakRef<platform::ui::UiProgressBar> Slider;
    platform::WeakRef<platform::ui::UiLabel> LoadingText;

    void InitMenu(bool autoUnpopWhenFinish) { _autoUnpopWhenFinish = autoUnpopWhenFinish; }
    bool AutoUnpopWhenFinish() const { return _autoUnpopWhenFinish; }
    // Game seconds since the loading reported its end (progress 1), or a negative number before.
    double SecondsSinceDone() const;

    virtual platform::Routine ShowTips();
    virtual platform::Routine ShowLoadingText();
    virtual void OnProgress(float progress);
    void InsertTip(const std::string& text);
    void RestoreTip();
    bool TipsRotating() const { return _tipStored; }
    platform::Routine DelayUnpop(float seconds);
    // Closes the screen (destroys its object).
    virtual void unpopMe();

    // Runs `handler` when the screen is destroyed.
    void AddDestroyHandler(std::function<void()> handler) {
        _onDestroy.push_back(std::move(handler));
    }

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

protected:
    float _shownProgress = 0.0f;  // where the bar is
    float _targetProgress = 0.0f;
    float _barFrom = 0.0f;
    float _barTime = 0.0f;

private:
    bool _autoUnpopWhenFinish = false;
    double _doneAt = -1.0;
    platform::Coroutine _tipCor;
    bool _tipStored = false;
    std::vector<std::function<void()>>
        _onDestroy;  // a tip routine is stored (it runs while the screen is active)
};

}  // namespace Orvex::App
