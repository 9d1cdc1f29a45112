// Shows a value from 0 to 1 by how much of a foreground widget is drawn (a filled sprite's fill
// amount, else the widget's draw region) along a fill direction, optionally in steps, with a thumb
// placed at the value. Every change runs its change list with the new value (a float); Current()
// names the bar meanwhile.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/ChildRef.h"
#include "platform/ui/EventList.h"

namespace platform::ui {

class UiWidget;

class UiProgressBar : public Behaviour {
public:
    enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiProgressBar() = default;
    UiProgressBar(const UiProgressBar& other);
    ~UiProgressBar() override;
    PLATFORM_CLONABLE(UiProgressBar)

    static UiProgressBar* Current();

    UiWidget* Foreground() const { return foreground_.Get(GetGameObject()); }
    void SetForeground(UiWidget* widget);
    UiWidget* Background() const { return background_.Get(GetGameObject()); }
    void SetBackground(UiWidget* widget);
    Transform* Thumb() const { return thumb_.Get(GetGameObject()); }
    void SetThumb(Transform* thumb);

    FillDirection GetFillDirection() const { return direction_; }
    void SetFillDirection(FillDirection direction);
    // 0: continuous; otherwise values snap to that many steps.
    int NumberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int steps);

    float Value() const { return value_; }
    // Clamped to 0..1 (and snapped); a change redraws and runs the change list.
    void SetValue(float value);
    // The same without running the change list.
    void SetValueWithoutNotify(float value);
    float Alpha() const;
    void SetAlpha(float alpha);

    EventList OnChange;

    bool IsHorizontal() const {
        return direction_ == FillDirection::LeftToRight || direction_ == FillDirection::RightToLeft;
    }
    bool IsInverted() const {
        return direction_ == FillDirection::RightToLeft || direction_ == FillDirection::TopToBottom;
    }

    // Redraws the foreground and the thumb for the current value.
    virtual void ForceUpdate();

    void Start() override;

protected:
    float Snap(float value) const;

private:
    ChildRef<UiWidget> foreground_;
    ChildRef<UiWidget> background_;
    ChildRef<Transform> thumb_;
    FillDirection direction_ = FillDirection::LeftToRight;
    int steps_ = 0;
    float value_ = 1.0f;
};

}  // namespace platform::ui
