// SupporterEvolveMenu: the detail view's evolution panel: the rank cap now and after the next
// evolution, what that evolution costs against the player's counts, and an evolve button open once
// the rank has reached the cap of a level below the highest allowed. A successful evolution shows
// the old and new caps and the skill the new level unlocked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Color.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::Data {
class SupporterData;
}
namespace Orvex::UI {
class ItemBox;
class UIJointCenter;
}  // namespace Orvex::UI

namespace Orvex::Supporters {

class SupporterEvolveMenu : public Flint::FlintBehaviour {
public:
    using SupporterRef = std::shared_ptr<Data::SupporterData>;

    static constexpr std::int32_t kCapLineTextId = 10840;  // "等级上限{0}→{1}"

    SupporterEvolveMenu() = default;
    SupporterEvolveMenu(const SupporterEvolveMenu& other)
        : Flint::FlintBehaviour(other),
          _normalColor(other._normalColor),
          _insufficientColor(other._insufficientColor),
          _colorForReplace(other._colorForReplace) {}
    PLATFORM_CLONABLE(SupporterEvolveMenu)

    // Found by name under the panel ("RankUp", "RankBefore", "RankAfter", "btnEvolve",
    // "btnConfirmAfterUpgrade", "Cost1" ... under "Costs", "UnlockedSkill", the children of
    // "Normal" and "Result").
    platform::WeakRef<platform::ui::UiLabel> _rankUpLabel;
    platform::WeakRef<platform::ui::UiLabel> _rankBefore;
    platform::WeakRef<platform::ui::UiLabel> _rankAfter;
    platform::WeakRef<platform::ui::UiButton> _btnEvolve;
    platform::WeakRef<platform::ui::UiButton> _btnConfirmAfterUpgrade;
    platform::Color _normalColor{1, 1, 1, 1};
    platform::Color _insufficientColor{1, 0, 0, 1};
    std::vector<platform::WeakRef<UI::ItemBox>> _itemsBox;
    platform::WeakRef<UI::UIJointCenter> _jointCenter;
    platform::WeakRef<platform::GameObject> _unlockedSkill;  // the skill widget
    std::vector<platform::WeakRef<platform::GameObject>> _hideAfterUpgrade;
    std::vector<platform::WeakRef<platform::GameObject>> _showAfterUpgrade;
    std::string _colorForReplace = "[c]";

    void Init(SupporterRef sd);
    void OnLevelChange(std::uint32_t level);
    void OnRankChange(std::uint32_t rank);
    platform::Routine Evolve();
    void ShowAfterEvolve();
    void HideAfterUpgrade();
    const SupporterRef& Supporter() const { return _sd; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Bind();

    SupporterRef _sd;
    platform::rx::CompositeDisposable _watch;
};

}  // namespace Orvex::Supporters
