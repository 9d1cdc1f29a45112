// Changes the height of the widget on its object from From to To (whole pixels); with UpdateTable the
// table above it lays its children out again each step.
#pragma once

#include "platform/ui/UiTweener.h"

namespace platform::ui {

class TweenHeight : public UiTweener {
public:
    TweenHeight() = default;
    TweenHeight(const TweenHeight& other) = default;
    PLATFORM_CLONABLE(TweenHeight)

    static TweenHeight* Begin(GameObject* object, float duration, int height);

    int From = 100;
    int To = 100;
    bool UpdateTable = false;

    int Value() const;
    void SetValue(int height);
    void SetStartToCurrentValue() override { From = Value(); }
    void SetEndToCurrentValue() override { To = Value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace platform::ui
