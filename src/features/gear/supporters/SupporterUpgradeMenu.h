// SupporterUpgradeMenu: the detail view's potion panel. Potions are chosen one at a time or by
// holding plus or minus; the choice is taken off the player's stacks at once (so their counts show
// what is still free), previewed as the rank, exp line and gains it reaches, and sent with confirm.
// One-key asks the server to spend potions up to the next rank, offering the missing small potions
// for sale first. SupporterExpPotion is one potion's widget.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/widgets/ItemBox.h"

namespace platform::ui {
class UiButton;
}
namespace Orvex::Data {
class ItemData;
class SupporterData;
}  // namespace Orvex::Data
namespace Orvex::Message {
class TavernMsg;
}

namespace Orvex::Supporters {

class SupporterUpgradeBox;
class SupporterUpgradeMenu;

class SupporterExpPotion : public UI::ItemBox {
public:
    SupporterExpPotion() = default;
    SupporterExpPotion(const SupporterExpPotion& other)
        : UI::ItemBox(other),
          _pressIntervalTime(other._pressIntervalTime),
          _tweenTime(other._tweenTime) {}
    PLATFORM_CLONABLE(SupporterExpPotion)

    // Found by name under the widget ("Exp", "UsedCount", "btnUse", "btnAdd", "btnMinus", "AddGo").
    platform::WeakRef<platform::ui::UiLabel> _exp;
    platform::WeakRef<platform::ui::UiLabel> _usedCountLabel;
    platform::WeakRef<platform::ui::UiButton> _btnUse;
    platform::WeakRef<platform::ui::UiButton> _btnAdd;
    platform::WeakRef<platform::ui::UiButton> _btnMinus;
    platform::WeakRef<platform::GameObject> _addGo;
    float _pressIntervalTime = 0.15f;  // real seconds between the steps of a held button
    float _tweenTime = 0.3f;

    // Once per widget: the potion of `itemId` and its stack, shown against `menu`.
    void Init(std::uint32_t itemId, SupporterUpgradeMenu* menu);
    void OnItemClicked();
    void OnAddPress(bool pressed);
    void OnMinusPress(bool pressed);
    // One step: moves up to `delta` potions between the stack and the choice; false when none moved.
    bool TryUsePotion(std::int64_t delta);
    // Steps while held: one potion a step for ten steps, then one more each step.
    platform::Routine BeginUsePotion(std::int32_t delta);
    void SetEnabled(bool enabled);
    // Gives the chosen potions back to the stack and clears the choice.
    void ResetState();

    bool Selected() const { return _selected; }
    void SetSelected(bool selected);
    const std::shared_ptr<Data::ItemData>& Potion() const { return _potion; }
    std::int64_t UsedCount() const { return _usedCount; }
    void SetUsedCount(std::int64_t count);
    std::uint32_t ItemId() const { return _itemId; }
    bool Repeating() const { return static_cast<bool>(repeatRoutine); }

    void Awake() override;

private:
    void Bind();
    void OnSelectChange(bool selected);
    void Hold(bool pressed, std::int32_t delta);

    bool _selected = false;
    std::shared_ptr<Data::ItemData> _potion;
    std::int64_t _usedCount = 0;
    std::uint32_t _itemId = 0;
    platform::WeakRef<SupporterUpgradeMenu> _menu;
    platform::Coroutine repeatRoutine;
};

class SupporterUpgradeMenu : public Flint::FlintBehaviour {
public:
    using SupporterRef = std::shared_ptr<Data::SupporterData>;

    static constexpr std::int32_t kRankFullHintId = 10847;  // "英雄等级已达到当前上限"
    static constexpr std::int32_t kHeroRankHintId =
        10846;  // "英雄等级已达到角色等级，无法继续提升"
    static constexpr std::array<std::uint32_t, 3> kPotions{105001, 105002, 105003};

    SupporterUpgradeMenu() = default;
    SupporterUpgradeMenu(const SupporterUpgradeMenu& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(SupporterUpgradeMenu)

    // Found by name under the panel ("SupporterBox", "SupporterExpBox", "Potion1" to "Potion3",
    // "btnConfirm", "btnUpgrade", "AddLevel", "AttackAdd", "SkillPowerAdd", "LifeAdd").
    platform::WeakRef<SupporterUpgradeBox> _supporterBox;
    platform::WeakRef<SupporterUpgradeBox> _supporterExpBox;
    std::array<platform::WeakRef<SupporterExpPotion>, 3> _expPotion;
    platform::WeakRef<platform::ui::UiButton> _btnConfirm;
    platform::WeakRef<platform::ui::UiButton> _btnUpgrade;
    platform::WeakRef<platform::ui::UiLabel> _addLevel;
    platform::WeakRef<platform::ui::UiLabel> _attackAddLabel;
    platform::WeakRef<platform::ui::UiLabel> _skillPowerAddLabel;
    platform::WeakRef<platform::ui::UiLabel> _lifeAddLabel;

    std::uint32_t CurrentExp() const { return _currentExp; }
    std::uint32_t MaxExp() const { return _maxExp; }
    std::uint32_t Quality() const { return _quality; }
    const SupporterRef& Supporter() const { return _supporter; }
    const std::map<std::uint32_t, std::int64_t>& PotionCounts() const { return _potionCount; }

    // Once, when the detail view is prepared.
    void Init();
    // Binds the panel to a supporter and clears any choice; none does nothing.
    void Init(SupporterRef data);
    void Select(SupporterExpPotion* potion);
    void ChangePotionCount(std::uint32_t itemId, std::int64_t delta);
    void CalculateActualExp();
    void ShowCurrentRank(std::uint32_t rank);
    void UpdateExpHint();
    void OnConfirmClick();
    // After every reply to the upgrade request; a refusal gives the chosen potions back first.
    void AfterUsePotion(bool success);
    platform::Routine OneKeyUpgrade();
    void Hide();

    // How many small potions one-key asks to hold: those held plus the shortfall in small
    // potions (rounded down); none when the exp has reached the target.
    struct OneKeyPlan {
        bool send = false;
        std::int64_t smallPotions = 0;
    };
    static OneKeyPlan PlanOneKey(std::uint32_t exp, std::uint32_t target, std::int64_t small,
                                 std::int64_t middle, std::int64_t large);
    // The hint shown when the preview reaches MaxExp.
    std::string FullExpHint() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void Bind();
    std::vector<SupporterExpPotion*> Potions() const;
    void ShowGains(std::uint32_t rank);

    std::uint32_t _currentExp = 0;
    std::uint32_t _maxExp = 0;
    std::uint32_t _quality = 0;
    SupporterRef _supporter;
    std::map<std::uint32_t, std::int64_t> _potionCount;
    platform::rx::CompositeDisposable _supporterWatch;
};

}  // namespace Orvex::Supporters
