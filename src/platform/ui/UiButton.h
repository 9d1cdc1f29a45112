// A clickable control: runs its click list when clicked while enabled (Current() names it meanwhile),
// tints its target by state, can swap the target sprite per state and shrink while pressed. Disabling
// it switches its collider off, so it takes no touches, and shows the disabled look.
#pragma once

#include <string>

#include "platform/base/Vector3.h"
#include "platform/ui/EventList.h"
#include "platform/ui/UiButtonColor.h"

namespace platform::ui {

class UiButton : public UiButtonColor {
public:
    UiButton() = default;
    UiButton(const UiButton& other);
    ~UiButton() override;
    PLATFORM_CLONABLE(UiButton)

    // The button whose click list is running, else nullptr; ClearCurrent forgets it.
    static UiButton* Current();
    static void ClearCurrent();

    EventList OnClickList;
    // Replaces the click list by one callback.
    void SetOnClick(EventEntry::Callback callback);

    // Sprite names of the target sprite per state (empty: leave the sprite as it is).
    std::string NormalSprite;
    std::string HoverSprite;
    std::string PressedSprite;
    std::string DisabledSprite;

    // Shrinks (scales) the target while pressed.
    bool ScaleOnPress = false;
    Vector3 PressedScale{0.9f, 0.9f, 0.9f};
    float ScaleDuration = 0.1f;

    bool IsEnabled() const { return IsEnabledState(); }
    void SetState(State state, bool instant) override;

    void OnClick() override;
    void OnPress(bool pressed) override;

    void Start() override;

private:
    Vector3 normalScale_ = Vector3::One();
    bool hasScale_ = false;
};

}  // namespace platform::ui
