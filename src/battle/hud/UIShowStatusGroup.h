// The controlled hero's row of status icons: buffs first, then debuffs, each icon with its stack
// count and remaining-time mask. Icons come from two pools (buff and debuff look) and are laid out by
// one grid in the order of their running index, compared as numbers.
#pragma once

#include <vector>

#include "battle/actors/BattleMessages.h"
#include "battle/hud/HudLook.h"
#include "framework/LocalPrefabCache.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "framework/FlintBehaviour.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"

namespace Flint {
class LocalPrefabCache;
}
namespace platform::ui {
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Data {

class Person;

class UIShowStatus : public Flint::FlintBehaviour {
public:
    UIShowStatus() = default;
    UIShowStatus(const UIShowStatus& other) : Flint::FlintBehaviour(other) {}
    ~UIShowStatus() override;
    PLATFORM_CLONABLE(UIShowStatus)

    void Show(const ShowStatusData& data);
    void OnStackCountChange(std::int32_t count);
    void OnMaskChange(float fill);
    void OnDestroy() override;

    platform::ui::UiSprite* m_Icon() const { return _icon.Get(GetGameObject(), "Icon"); }
    platform::ui::UiLabel* m_stackCount() const {
        return _count.Get(GetGameObject(), "StackCount");
    }
    platform::ui::UiSprite* m_Mask() const { return _mask.Get(GetGameObject(), "Mask"); }

    ShowStatusData ShowData;

private:
    HudLook::Part<platform::ui::UiSprite> _icon;
    HudLook::Part<platform::ui::UiLabel> _count;
    HudLook::Part<platform::ui::UiSprite> _mask;
    platform::rx::CompositeDisposable _subs;
};

class UIShowStatusGroup : public Flint::FlintBehaviour {
public:
    UIShowStatusGroup() = default;
    UIShowStatusGroup(const UIShowStatusGroup& other) : Flint::FlintBehaviour(other) {}
    ~UIShowStatusGroup() override;
    PLATFORM_CLONABLE(UIShowStatusGroup)

    void Init(Person* player);
    void ShowOrHide(const MessageParamShowStatus& e);
    // Names the shown icons "0", "1", ... (buffs, then debuffs) and lays them out in that order.
    void UpdateGroup();

    void Start() override;
    void OnDestroy() override;

    Flint::LocalPrefabCache* m_buffCaches() const {
        return HudLook::PoolAt(GetGameObject(), "BuffCache");
    }
    Flint::LocalPrefabCache* m_debuffCaches() const {
        return HudLook::PoolAt(GetGameObject(), "DebuffCache");
    }
    const std::vector<platform::WeakRef<UIShowStatus>>& ShowBuffs() const { return _showBuffs; }
    const std::vector<platform::WeakRef<UIShowStatus>>& ShowDebuffs() const { return _showDebuff; }
    platform::ui::UiGrid* Grid() const { return _grid.Get(); }

private:
    bool Hide(std::vector<platform::WeakRef<UIShowStatus>>& shown, Flint::LocalPrefabCache* pool,
              const StatusBase* instance);

    platform::WeakRef<platform::ui::UiGrid> _grid;
    std::vector<platform::WeakRef<UIShowStatus>> _showBuffs;
    std::vector<platform::WeakRef<UIShowStatus>> _showDebuff;
    platform::WeakRef<Person> attachPlayer;
    platform::rx::Disposable _sub;
};

}  // namespace Orvex::Data
