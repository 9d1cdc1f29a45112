// OneKeyEquipHint: the small hint of an equipment screen that a better piece waits in the bag
// (the piece, its gain in combat value and a one-key equip button), or else that a body slot can be
// upgraded (a one-key upgrade button). It follows the equipment red points; it stays hidden until
// guide 2025 is finished and in the tower mode. Any template may carry it; every part is optional.
#pragma once

#include <array>
#include <cstdint>

#include "framework/FlintBehaviour.h"
#include "platform/base/Event.h"
#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"
#include "state/updates/RedPointCondition.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Equipment {

class OneKeyEquipHint : public Flint::FlintBehaviour {
public:
    using Condition = Data::RedPointCondition;
    static constexpr std::uint32_t GuideId = 2025;

    OneKeyEquipHint() = default;
    OneKeyEquipHint(const OneKeyEquipHint& other);
    PLATFORM_CLONABLE(OneKeyEquipHint)

    platform::ui::ChildRef<platform::ui::UiButton> _btnEquip;
    platform::ui::ChildRef<platform::ui::UiButton> _btnUpgrade;
    platform::ui::ChildRef<platform::ui::UiLabel> _showDiff;
    platform::ui::ChildRef<platform::GameObject> _oneKeyUpgradeGo;
    platform::ui::ChildRef<platform::GameObject> _oneKeyEquipGo;
    platform::ui::ChildRef<UI::ItemBox> _betterEquip;
    // A better piece waits for body slot 1 to 8; body slot 1 to 8 can be upgraded.
    std::array<Condition, 8> betterEquipConditions{
        Condition::Equip_Better1, Condition::Equip_Better2, Condition::Equip_Better3,
        Condition::Equip_Better4, Condition::Equip_Better5, Condition::Equip_Better6,
        Condition::Equip_Better7, Condition::Equip_Better8};
    std::array<Condition, 8> upgradeConditions{
        Condition::Equip_Upgrade1, Condition::Equip_Upgrade2, Condition::Equip_Upgrade3,
        Condition::Equip_Upgrade4, Condition::Equip_Upgrade5, Condition::Equip_Upgrade6,
        Condition::Equip_Upgrade7, Condition::Equip_Upgrade8};

    // Shows the equip part, else the upgrade part when a slot can be upgraded, else neither;
    // `isConditionNotSatisfied` (all red points off) hides both.
    void ShowOneKeyHint(bool isConditionNotSatisfied);
    // The best bag piece of the first slot whose better-piece point is on, with its gain.
    bool ShowEquipHint();
    // Whether a slot can be upgraded; watches the slot levels while one can, the evolve levels
    // while none can (at most one watch at a time).
    bool ShowUpgradeHint();
    // The condition is one of the upgrade points, held and on, and its slot passes the upgrade
    // table's check for the player.
    static bool CanUpgrade(Condition condition);

    void Start() override;
    void OnDestroy() override;

private:
    void StartModeWatch();
    void StopGuideWatch();
    platform::Routine UpgradeAll();

    platform::rx::CompositeDisposable _subscriptions;
    platform::rx::Disposable upgradeDis;
    platform::SubscriptionToken _guideToken = 0;
};

}  // namespace Orvex::Equipment
