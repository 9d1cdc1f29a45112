// SlidableMenu: a menu whose panel the player drags open or shut in the allowed directions; a drag of
// at least MinDragAmount of the maximum distance toggles the shown state, a shorter one plays the
// current state again. The derived menu animates showing and hiding (ShowMenuMethod).
#pragma once

#include "platform/base/Event.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/ui/EventEntry.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::UI {

class SlidableMenu : public MenuBase {
public:
    SlidableMenu() = default;
    SlidableMenu(const SlidableMenu& other);

    platform::Routine Init() override;
    void OnEnable() override;

    virtual void ShowMenuMethod(bool show) = 0;
    virtual void ShowMenu(bool show);
    virtual void OnTweenFinished() {}
    virtual void OnDragStart();
    virtual void OnDrag(platform::Vector2 delta);
    virtual void OnDragEnd();
    virtual void ResetPosition() { SetIsShow(false); }
    virtual void SlideLeft() { SetIsShow(!_isShow); }
    virtual void SlideRight() { SetIsShow(!_isShow); }
    virtual void SlideDown() { SetIsShow(!_isShow); }
    virtual void SlideUp() { SetIsShow(!_isShow); }
    virtual void ResetToOnDragStart() { ShowMenu(_isShow); }

    platform::Vector2 MaxDragDistance() const { return _maxDragDistance; }
    void SetMaxDragDistance(platform::Vector2 distance);
    bool IsOriginPosition() const;
    platform::Vector3 CurrentOffset() const;
    bool IsShow() const { return _isShow; }
    // The panel is on its way open or shut: the buttons its slide's end sets are not yet set.
    bool Sliding() const;
    void SetIsShow(bool show);
    void AddTweenFinishAction(platform::ui::EventEntry::Callback callback);
    void InitTweener();

    bool canDrag = true;
    platform::WeakRef<platform::GameObject> MenuToDrag;
    platform::Vector2 FinalMaxDragDistance;
    bool CustomMaxDragDistance = false;
    float MinDragAmount = 0.5f;
    platform::Event<bool> OnShowMenuEvent;

protected:
    bool canDragLeft = false;
    bool canDragRight = false;
    bool canDragUp = false;
    bool canDragDown = false;
    platform::Vector2 _maxDragDistance;
    bool _isShow = false;
    platform::Vector3 menuOriginPosition;
    platform::Vector2 totalDelta;
    platform::Vector3 menuPositionOnDragStart;

private:
    bool showSubscribed_ = false;
};

}  // namespace Orvex::UI
