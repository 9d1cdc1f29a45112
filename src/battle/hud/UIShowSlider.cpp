/*
 * Feeds a reactive value into a progress bar and switches the bar's first child on or off, leaving
 * the following of the target to the base class. Show sets the target and replaces the
 * subscription, after which each change arrives in OnHpChange.
 */
#include "battle/hud/UIShowSlider.h"

#include "battle/hud/HudLook.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiWidget.h"

namespace Orvex::Data {

UIShowSlider::~UIShowSlider() {
    sbc.Dispose();
}

void UIShowSlider::OnDestroy() {
    sbc.Dispose();
}

platform::ui::UiProgressBar* UIShowSlider::slider() const {
    if (platform::ui::UiProgressBar* known = _slider.Get())
        return known;
    platform::ui::UiProgressBar* bar = GetGameObject()->GetComponent<platform::ui::UiProgressBar>();
    // Inactive children are searched too, since the bar may sit under the child that is switched
    // off.
    if (bar == nullptr)
        bar = GetGameObject()->GetComponentInChildren<platform::ui::UiProgressBar>(true);
    _slider = bar;
    return bar;
}

platform::GameObject* UIShowSlider::hideChild() const {
    const platform::Transform* t = GetTransform();
    return t->ChildCount() > 0 ? t->GetChild(0)->GetGameObject() : nullptr;
}

void UIShowSlider::Show(platform::GameObject* target, const platform::Vector3& targetOffset,
                        platform::rx::ReactiveProperty<float>& sliderValue) {
    Target = target != nullptr ? target->GetTransform() : nullptr;
    TargetOffset = targetOffset;
    RayCastObj = HudLook::PlaneObject();
    oosLastFrame.reset();
    sbc.Dispose();
    sbc = sliderValue.Subscribe([this](float percent) { OnHpChange(percent); });
}

void UIShowSlider::OnHpChange(float percent) {
    if (platform::ui::UiProgressBar* bar = slider())
        bar->SetValue(percent);
    // With _hide set, 0.4 changes nothing here, while 0 still switches the child off; without it,
    // 0.4 switches the child on.
    if (percent <= 0 || !_hide) {
        if (platform::GameObject* child = hideChild())
            child->SetActive(percent > 0);
    }
}

void UIShowSlider::SetHide(bool hide) {
    _hide = hide;
    if (platform::GameObject* child = hideChild())
        child->SetActive(!hide);
}

// Leaves _hide alone, so showChild() can still allow the bar to return.
void UIShowSlider::onHide() {
    if (platform::GameObject* child = hideChild())
        child->SetActive(false);
}

}  // namespace Orvex::Data
