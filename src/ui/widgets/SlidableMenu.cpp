/*
 * Turns drag movement into a shown or hidden state and tells the derived menu to animate it.
 * OnDragStart stores the panel's position, OnDrag moves the panel by the summed movement, and
 * OnDragEnd either slides or returns it. A slide flips the state in SetIsShow, whose event reaches
 * ShowMenu and then ShowMenuMethod. Init must run first, since it records the origin and
 * subscribes ShowMenu to that event.
 */
#include "ui/widgets/SlidableMenu.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/TweenPosition.h"
#include "ui/menu/AutoDepthLogic.h"

namespace Orvex::UI {

// The shown state, drag progress, origin and event subscription are not copied; the new menu gets
// its own in Init and OnEnable.
SlidableMenu::SlidableMenu(const SlidableMenu& other)
    : MenuBase(other),
      canDrag(other.canDrag),
      MenuToDrag(other.MenuToDrag),
      CustomMaxDragDistance(other.CustomMaxDragDistance),
      MinDragAmount(other.MinDragAmount),
      canDragLeft(other.canDragLeft),
      canDragRight(other.canDragRight),
      canDragUp(other.canDragUp),
      canDragDown(other.canDragDown),
      _maxDragDistance(other._maxDragDistance) {}

platform::Routine SlidableMenu::Init() {
    // IsOriginPosition and CurrentOffset measure from this point, so the panel must be at its
    // resting place when Init runs.
    if (MenuToDrag)
        menuOriginPosition = MenuToDrag->GetTransform()->LocalPosition();
    InitTweener();
    // Init can run more than once; a second subscription would start ShowMenu twice for each
    // change.
    if (!showSubscribed_) {
        showSubscribed_ = true;
        platform::WeakRef<SlidableMenu> self = this;
        OnShowMenuEvent.Subscribe([self](bool show) {
            if (self)
                self->ShowMenu(show);
        });
    }
    return MenuBase::Init();
}

bool SlidableMenu::Sliding() const {
    const auto* tween =
        MenuToDrag ? MenuToDrag->GetComponent<platform::ui::TweenPosition>() : nullptr;
    // Relies on the tween component being enabled while it plays.
    return tween != nullptr && tween->IsActiveAndEnabled();
}

void SlidableMenu::InitTweener() {
    if (!MenuToDrag)
        return;
    auto* tween = MenuToDrag->GetOrAddComponent<platform::ui::TweenPosition>();
    if (!tween) {
        Flint::FlintLog::LogError("no position tween on " + MenuToDrag->Name());
        return;
    }
    platform::WeakRef<SlidableMenu> self = this;
    tween->AddOnFinished([self] {
        if (self)
            self->OnTweenFinished();
    });
}

// Does not create a tween, so on a panel that has none yet the callback is dropped; call it after
// InitTweener.
void SlidableMenu::AddTweenFinishAction(platform::ui::EventEntry::Callback callback) {
    if (!MenuToDrag || !callback)
        return;
    if (auto* tween = MenuToDrag->GetComponent<platform::ui::TweenPosition>())
        tween->AddOnFinished(std::move(callback));
}

void SlidableMenu::OnEnable() {
    MenuBase::OnEnable();
    // The custom limit counts only when switched on and not negative on either axis; otherwise a
    // full screen width or height is the maximum.
    if (CustomMaxDragDistance && _maxDragDistance.x >= 0 && _maxDragDistance.y >= 0) {
        FinalMaxDragDistance = _maxDragDistance;
    } else {
        FinalMaxDragDistance = {static_cast<float>(platform::Screen::Width()),
                                static_cast<float>(platform::Screen::Height())};
    }
}

void SlidableMenu::SetMaxDragDistance(platform::Vector2 distance) {
    // Ignored unless CustomMaxDragDistance is already set. The new value takes effect at the next
    // OnEnable, where the final distance is computed.
    if (distance.x >= 0 && distance.y >= 0 && CustomMaxDragDistance)
        _maxDragDistance = distance;
}

void SlidableMenu::SetIsShow(bool show) {
    if (show == _isShow)
        return;
    // Stored before the event fires, so listeners that call IsShow see the new state.
    _isShow = show;
    // Slid into view over what opened after it (the town over the chat), it draws on top of them.
    if (show) {
        if (auto* depth = GetGameObject()->GetComponent<AutoDepthLogic>())
            depth->BringToTop();
    }
    OnShowMenuEvent.Invoke(show);
}

void SlidableMenu::ShowMenu(bool show) {
    if (MenuToDrag)
        MenuToDrag->SetActive(true);
    try {
        ShowMenuMethod(show);
    } catch (const std::exception& e) {
        // An error in the derived animation is logged and does not reach the event's other
        // listeners or the drag code.
        Flint::FlintLog::LogError(e.what());
    }
}

void SlidableMenu::OnDragStart() {
    if (!MenuToDrag || !canDrag)
        return;
    menuPositionOnDragStart = MenuToDrag->GetTransform()->LocalPosition();
    totalDelta = {0, 0};
}

void SlidableMenu::OnDrag(platform::Vector2 delta) {
    totalDelta = totalDelta + delta;
    if (!MenuToDrag || !canDrag)
        return;
    // Places the panel from its position at drag start rather than from the last frame, so
    // clamping leaves no lasting error.
    auto place = [this](platform::Vector3 offset) {
        if (!MenuToDrag->ActiveSelf())
            MenuToDrag->SetActive(true);
        MenuToDrag->GetTransform()->SetLocalPosition(menuPositionOnDragStart + offset);
    };
    if (totalDelta.x < 0 && canDragLeft) {
        // With a maximum of 600, a total of -700 puts the panel at -600, and it moves back only
        // once the total rises above -600.
        place({std::clamp(totalDelta.x, -FinalMaxDragDistance.x, 0.0f), 0, 0});
    } else if (totalDelta.x >= 0 && canDragRight) {
        place({std::clamp(totalDelta.x, 0.0f, FinalMaxDragDistance.x), 0, 0});
    }
    if (totalDelta.y < 0 && canDragDown) {
        place({0, std::clamp(totalDelta.y, -FinalMaxDragDistance.y, 0.0f), 0});
    } else if (totalDelta.y >= 0 && canDragUp) {
        place({0, std::clamp(totalDelta.y, 0.0f, FinalMaxDragDistance.y), 0});
    }
}

void SlidableMenu::OnDragEnd() {
    if (MenuToDrag) {
        // Compares the share of the maximum that was dragged. With a maximum of 1000 and
        // MinDragAmount 0.5, a total of -520 gives 0.52 and slides left if allowed, while -300
        // gives 0.3 and plays the current state again.
        if (std::fabs(totalDelta.x) / FinalMaxDragDistance.x >= MinDragAmount) {
            if (totalDelta.x < 0 && canDragLeft) {
                SlideLeft();
            } else if (totalDelta.x > 0 && canDragRight) {
                SlideRight();
            }
        } else if (totalDelta.x != 0 && (canDragLeft || canDragRight)) {
            ResetToOnDragStart();
        }
        if (std::fabs(totalDelta.y) / FinalMaxDragDistance.y >= MinDragAmount) {
            if (totalDelta.y < 0 && canDragDown) {
                SlideDown();
            } else if (totalDelta.y > 0 && canDragUp) {
                SlideUp();
            }
        } else if (totalDelta.y != 0 && (canDragDown || canDragUp)) {
            ResetToOnDragStart();
        }
    }
    // Cleared so that the next drag's sum starts from zero.
    totalDelta = {0, 0};
}

bool SlidableMenu::IsOriginPosition() const {
    if (!MenuToDrag)
        return true;
    const platform::Vector3 d = MenuToDrag->GetTransform()->LocalPosition() - menuOriginPosition;
    // Compares the squared distance, so the panel counts as home within 0.00001 units of its
    // origin, which absorbs rounding left by a tween.
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

platform::Vector3 SlidableMenu::CurrentOffset() const {
    if (!MenuToDrag)
        return {0, 0, 0};
    return MenuToDrag->GetTransform()->LocalPosition() - menuOriginPosition;
}

}  // namespace Orvex::UI
