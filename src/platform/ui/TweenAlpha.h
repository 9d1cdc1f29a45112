// Fades the alpha of the widget or panel on its object from From to To.
#pragma once

#include "platform/ui/UiTweener.h"

namespace platform::ui {

class UiRect;

class TweenAlpha : public UiTweener {
public:
    TweenAlpha() = default;
    TweenAlpha(const TweenAlpha& other) = default;
    PLATFORM_CLONABLE(TweenAlpha)

    static TweenAlpha* Begin(GameObject* object, float duration, float alpha);

    float From = 1.0f;
    float To = 1.0f;

    // The rectangle's alpha (1 without one).
    float Value() const;
    void SetValue(float alpha);
    void SetStartToCurrentValue() override { From = Value(); }
    void SetEndToCurrentValue() override { To = Value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    UiRect* Target() const;
};

}  // namespace platform::ui
