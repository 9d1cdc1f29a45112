/*
 * Runs a loading screen from two endless routines and a per-frame bar. The routines write the tip
 * and the dots, while OnProgress sets a target that Update then approaches over BarSeconds. A
 * progress of 1 also records the finish time and may schedule the close. _tipStored ties InsertTip
 * and RestoreTip together, so the tip routine is stopped and started in pairs.
 */
#include "app/LoadingMenuLogic.h"

#include <algorithm>

#include "app/AppText.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"

namespace Orvex::App {

namespace {
constexpr const char* TipSource = "Tips:队长的元素属性决定了角色的属性，可以调换队长改变角色属性。";
constexpr const char* LoadingSource = "加载中";
}  // namespace

void LoadingMenuLogic::OnEnable() {
    _tipCor = StartCoroutine(ShowTips());
    _tipStored = true;
    StartCoroutine(ShowLoadingText());
}

platform::Routine LoadingMenuLogic::ShowTips() {
    for (;;) {
        if (auto* tips = Tips.Get())
            tips->SetText(AppText::Get(TipTextId, TipSource));
        co_await platform::WaitForSeconds{5.0f};
    }
}

platform::Routine LoadingMenuLogic::ShowLoadingText() {
    auto* label = LoadingText.Get();
    if (label == nullptr)
        co_return;
    label->SetText(AppText::Get(LoadingTextId, LoadingSource));
    // Read back from the label so that each step builds on the bare text. The text shows zero to
    // five dots, one step every 0.2 s, and starts over after 1.2 s.
    const std::string stem = label->Text();
    const std::string dots = "......";
    std::size_t counter = 0;
    for (;;) {
        co_await platform::WaitForSeconds{0.2f};
        label = LoadingText.Get();
        if (label == nullptr)
            co_return;
        if (counter >= dots.size())
            counter = 0;
        label->SetText(stem + dots.substr(0, counter));
        ++counter;
    }
}

void LoadingMenuLogic::OnProgress(float progress) {
    Flint::FlintLog::Log(
        platform::SafeFormat("OnProgress {0},time={1}", progress, platform::Time::time()));
    // With a hidden or missing bar the target stays as it was, but the finish time and the close
    // below still apply.
    if (auto* bar = Slider.Get(); bar != nullptr && bar->GetGameObject()->ActiveInHierarchy()) {
        // Starts from where the bar stands now, so a report in mid-move causes no jump. From 0.2
        // to 0.8, half a second later the bar is at 0.5.
        _barFrom = _shownProgress;
        _targetProgress = progress;
        _barTime = 0.0f;
    }
    // Only the first report of 1 counts; the negative value means not finished yet.
    if (progress >= 1.0f && _doneAt < 0)
        _doneAt = platform::Time::timeAsDouble();
    if (progress >= 1.0f && _autoUnpopWhenFinish) {
        // On the shared runner, so that the screen's own activation does not stop the close.
        platform::WeakRef<LoadingMenuLogic> self(this);
        // The weak reference is passed as a parameter, which the routine keeps, whereas a capture
        // would die with the temporary lambda. If the screen goes first, nothing is closed.
        platform::RoutineRunner::Main().StartCoroutine(
            [](platform::WeakRef<LoadingMenuLogic> me) -> platform::Routine {
                co_await platform::WaitForSeconds{UnpopDelaySeconds};
                if (auto* menu = me.Get())
                    menu->unpopMe();
            }(self));
    }
}

double LoadingMenuLogic::SecondsSinceDone() const {
    return _doneAt < 0 ? -1.0 : platform::Time::timeAsDouble() - _doneAt;
}

void LoadingMenuLogic::Update() {
    auto* bar = Slider.Get();
    if (bar == nullptr || _shownProgress == _targetProgress)
        return;
    _barTime += platform::Time::deltaTime();
    const float t = std::min(1.0f, _barTime / BarSeconds);
    _shownProgress = _barFrom + (_targetProgress - _barFrom) * t;
    // Set exactly, since rounding could otherwise keep the comparison above from ever seeing both
    // values equal.
    if (t >= 1.0f)
        _shownProgress = _targetProgress;
    bar->SetValue(_shownProgress);
}

void LoadingMenuLogic::InsertTip(const std::string& text) {
    if (_tipStored)
        StopCoroutine(_tipCor);
    _tipStored = false;
    if (auto* tips = Tips.Get())
        tips->SetText(text);
}

void LoadingMenuLogic::RestoreTip() {
    if (_tipStored)
        return;
    _tipCor = StartCoroutine(ShowTips());
    _tipStored = true;
}

platform::Routine LoadingMenuLogic::DelayUnpop(float seconds) {
    co_await platform::WaitForSeconds{seconds};
    unpopMe();
}

void LoadingMenuLogic::OnDestroy() {
    // Moved out first, so a handler that adds another does not change the list being walked.
    auto handlers = std::move(_onDestroy);
    for (auto& handler : handlers)
        handler();
}

void LoadingMenuLogic::unpopMe() {
    platform::GameObject::Destroy(GetGameObject());
}

}  // namespace Orvex::App
