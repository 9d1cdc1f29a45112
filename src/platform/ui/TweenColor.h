// Blends the colour of the widget on its object from From to To.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/UiTweener.h"

namespace platform::ui {

class TweenColor : public UiTweener {
public:
    TweenColor() = default;
    TweenColor(const TweenColor& other) = default;
    PLATFORM_CLONABLE(TweenColor)

    static TweenColor* Begin(GameObject* object, float duration, const Color& color);

    Color From = Color::White();
    Color To = Color::White();

    // The widget's colour (white without one).
    Color Value() const;
    void SetValue(const Color& color);
    void SetStartToCurrentValue() override { From = Value(); }
    void SetEndToCurrentValue() override { To = Value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace platform::ui
