// UIShowSlider: a progress bar that follows a world object on the HUD (the portal's health). A bar
// at 0 hides; a bar hidden on purpose stays hidden while its value rises or it comes back on screen.
// UIShowHp is the same bar over a fighter's HP.
#pragma once

#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "ui/widgets/WidgetFollowTarget.h"

namespace platform::ui {
class UiProgressBar;
}

namespace Orvex::Data {

class UIShowSlider : public UI::WidgetFollowTarget {
public:
    UIShowSlider() = default;
    UIShowSlider(const UIShowSlider& other) : UI::WidgetFollowTarget(other) {}
    ~UIShowSlider() override;
    PLATFORM_CLONABLE(UIShowSlider)

    void Show(platform::GameObject* target, const platform::Vector3& targetOffset,
              platform::rx::ReactiveProperty<float>& sliderValue);
    bool Hide() const { return _hide; }
    void SetHide(bool hide);
    void OnHpChange(float percent);

    void onHide() override;
    bool showChild() override { return !_hide; }
    void OnDestroy() override;

    platform::ui::UiProgressBar* slider() const;
    platform::GameObject* hideChild() const;

protected:
    platform::rx::Disposable sbc;

private:
    bool _hide = false;
    // Found at the first change and kept while it lives: the bar follows HP every hit.
    mutable platform::WeakRef<platform::ui::UiProgressBar> _slider;
};

}  // namespace Orvex::Data
