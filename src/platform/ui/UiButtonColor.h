// Tints a target widget (its own object's by default) by the state of the control it sits on: normal,
// hovered, pressed or disabled, blending over `Duration` seconds. The base of buttons.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/ChildRef.h"
#include "platform/ui/Color.h"
#include "platform/ui/UiEventHandler.h"

namespace platform::ui {

class UiButtonColor : public Behaviour, public UiEventHandler {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    UiButtonColor() = default;
    UiButtonColor(const UiButtonColor& other);
    PLATFORM_CLONABLE(UiButtonColor)

    // The object whose widget is tinted; its own object when none is set.
    GameObject* TweenTarget() const;
    void SetTweenTarget(GameObject* target) { tweenTarget_.Set(target); }

    Color HoverColor{225.0f / 255.0f, 200.0f / 255.0f, 150.0f / 255.0f, 1.0f};
    Color PressedColor{183.0f / 255.0f, 163.0f / 255.0f, 123.0f / 255.0f, 1.0f};
    Color DisabledColor = Color::Gray();
    float Duration = 0.2f;

    // The target's colour in the normal state (taken at start).
    Color DefaultColor() const;
    void SetDefaultColor(const Color& color);

    State GetState() const { return state_; }
    virtual void SetState(State state, bool instant);

    // Accepts touches: the component is enabled (and so is the collider, when there is one).
    virtual bool IsEnabledState() const;
    virtual void SetIsEnabled(bool enabled);

    void OnPress(bool pressed) override;

    void Start() override;

protected:
    Color ColorOf(State state) const;
    void TakeDefaultColor();

private:
    ChildRef<GameObject> tweenTarget_;
    State state_ = State::Normal;
    Color defaultColor_ = Color::White();
    bool hasDefault_ = false;
};

}  // namespace platform::ui
