// PointChangeBox: one line of the combat-power change list: the attribute's name, its change and an
// up or down arrow; it can fade out after a while.
#pragma once

#include <optional>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "ui/popups/FloatingRewardHint.h"

namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::UI {

class PointChangeBox : public Flint::FlintBehaviour {
public:
    PointChangeBox() = default;
    PointChangeBox(const PointChangeBox& other)
        : Flint::FlintBehaviour(other), TweenDur(other.TweenDur) {}
    PLATFORM_CLONABLE(PointChangeBox)

    // None hides the line.
    void SetChangeDescription(const FloatingRewardHint::BattlePointChange* change);
    // Waits 1.2 s, then fades the line out over TweenDur.
    platform::Routine HideSlowly();

    // Found by name when the line is created; each may be absent.
    platform::WeakRef<platform::ui::UiLabel> ChangeLabel;
    platform::WeakRef<platform::ui::UiLabel> NameLabel;
    platform::WeakRef<platform::ui::UiSprite> AddArrow;
    platform::WeakRef<platform::ui::UiSprite> MinusArrow;
    std::optional<FloatingRewardHint::BattlePointChange> Change;
    float TweenDur = 0.5f;

    void Awake() override;
};

}  // namespace Orvex::UI
