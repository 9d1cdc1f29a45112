// An on/off control, alone or in a group (Group above 0) of which one at most is on: clicking turns it
// over (a group member that is on stays on unless OptionCanBeNone), and every change runs its change
// list with the new value (Current() names it meanwhile). ActiveSprite shows the state through its
// alpha. StartsActive is the value it takes (notifying) at start, unless code set one before.
#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/ChildRef.h"
#include "platform/ui/EventList.h"
#include "platform/ui/UiEventHandler.h"

namespace platform::ui {

class UiWidget;

class UiToggle : public Behaviour, public UiEventHandler {
public:
    UiToggle() = default;
    UiToggle(const UiToggle& other);
    ~UiToggle() override;
    PLATFORM_CLONABLE(UiToggle)

    // Enabled toggles, in the order they were enabled.
    static const std::vector<UiToggle*>& List();
    // The toggle whose change list is running, else nullptr.
    static UiToggle* Current();
    // The toggle of the group that is on, else nullptr.
    static UiToggle* GetActiveToggle(int group);

    int Group = 0;
    bool StartsActive = false;
    bool OptionCanBeNone = false;

    UiWidget* ActiveSprite() const { return activeSprite_.Get(GetGameObject()); }
    void SetActiveSprite(UiWidget* widget);

    // Run with the new value (a bool) on every change.
    EventList OnChange;

    bool Value() const { return value_; }
    void SetValue(bool value) { Set(value, true); }
    // Changes the value; the other members of the group turn off when this one turns on.
    void Set(bool state, bool notify = true);

    void OnClick() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowState();

    ChildRef<UiWidget> activeSprite_;
    bool value_ = false;
    bool started_ = false;
    bool setBeforeStart_ = false;  // code chose a value before the first frame
};

}  // namespace platform::ui
