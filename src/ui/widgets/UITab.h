// UITab: a tab of a group (by group id, global across menus): at most one active tab per group;
// activating one deactivates the others first, swaps the button and label looks, shows its page and
// raises OnValueChange with the new state.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Event.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::UI {

class UITab : public Flint::FlintBehaviour {
public:
    UITab() = default;
    UITab(const UITab& other);
    PLATFORM_CLONABLE(UITab)

    static std::map<std::int32_t, std::vector<UITab*>>& TabsGroup();
    static UITab* GetCurrentTab(std::int32_t groupId);
    static void CheckGroup(std::int32_t groupId);
    UITab* GetCurrentTabOfThisGroup() const { return GetCurrentTab(_groupId); }
    void CheckThisGroup() const { CheckGroup(_groupId); }

    std::int32_t GroupId() const { return _groupId; }
    void SetGroupId(std::int32_t id) { _groupId = id; }
    bool Active() const { return _active; }
    void SetActive(bool value) { SetState(value, false); }
    void SetState(bool state, bool forceUpdate);
    void SetTabState(bool value);

    platform::GameObject* AttachedObject() const { return _attachedObject.Get(); }
    void SetAttachedObject(platform::GameObject* go);
    platform::GameObject* HiddenObject() const { return _hiddenObject.Get(); }
    void SetHiddenObject(platform::GameObject* go);
    platform::GameObject* ShowedObject() const { return _showedObject.Get(); }
    void SetShowedObject(platform::GameObject* go);
    platform::ui::UiLabel* ActiveLabel() const { return TargetLabel.Get(); }
    void ResetEvent() { OnValueChange.Clear(); }

    std::int32_t _groupId = 0;
    bool _active = false;
    platform::WeakRef<platform::ui::UiButton> TabButton;
    // Someone else answers the tab's taps (a gate that decides first): Start wires no button,
    // not even the copy's own.
    void ReleaseButton();
    bool ModifyButton = false;
    platform::WeakRef<platform::ui::UiButton> TargetButton;
    bool ModifyLabel = false;
    bool ModifyObject = false;
    platform::WeakRef<platform::ui::UiLabel> TabLabel;
    platform::WeakRef<platform::ui::UiLabel> TargetLabel;
    platform::Event<bool> OnValueChange;

    void Start() override;
    void OnDestroy() override;

private:
    platform::WeakRef<platform::GameObject> _attachedObject;
    platform::WeakRef<platform::GameObject> _hiddenObject;
    platform::WeakRef<platform::GameObject> _showedObject;
    // A copy of a tab tapped through its own button taps through the copy's button.
    bool _buttonOnSelf = false;
};

}  // namespace Orvex::UI
