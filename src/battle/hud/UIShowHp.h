// UIShowHp: the HP bar over a fighter's head (the hero's own and the copies the HUD makes for
// companions, elites and monsters), with an optional name and rank. At 0 HP its content hides even
// when it is not hidden on purpose.
#pragma once

#include "battle/hud/UIShowSlider.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Data {

class Person;
struct ShowHpPersonInfo;

class UIShowHp : public UIShowSlider {
public:
    static constexpr float HeadRoom = 0.2f;

    UIShowHp() = default;
    UIShowHp(const UIShowHp& other) : UIShowSlider(other) {}
    PLATFORM_CLONABLE(UIShowHp)

    // Binds the bar to `target`; `info` may be null (no name holder then).
    void ShowHP(Person* target, const ShowHpPersonInfo* info);
    void OnTargetHpChange(float hp);

    Person* BoundTarget() const { return _target.Get(); }
    platform::GameObject* PersonNameHolder() const;
    platform::ui::UiLabel* PersonName() const;
    platform::ui::UiSprite* PersonRank() const;

private:
    platform::WeakRef<Person> _target;
};

}  // namespace Orvex::Data
