// EquipRefine: the refining panel of one body slot: the worn piece through an embedded slot panel,
// the gold cost of the next level on the single-refine button, and the piece's attributes before
// and after the next level. A single refine takes one level (offering to buy gold first); the
// one-key refine takes as many levels as the gold held pays, up to the hero's level and the next
// evolution boundary, in one request. Every part may be absent from a template.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiGrid;
}  // namespace platform::ui
namespace Orvex::Config {
class EquipUpgradeTable;
class OneLevelEquipUpgrade;
}  // namespace Orvex::Config
namespace Orvex::Data {
class EquipData;
}
namespace Orvex::UI {
class MenuBase;
}

namespace Orvex::Equipment {

class EquipInfoBase;

class EquipRefine : public Flint::FlintBehaviour {
public:
    static constexpr std::uint32_t GoldId = 100001;
    static constexpr std::int32_t LevelLimitTextId = 10400;  // "精练等级不能超过角色等级"
    static constexpr std::int32_t LackTextId = 10403;        // "资源不足"
    static constexpr std::int32_t OneKeyLogTextId = 10404;  // " One Key Refined. 当前精练等级："

    // A one-key refine as planned from the slot's level: a refusal text, or the levels and their
    // summed cost.
    struct OneKeyPlan {
        std::int32_t refusalTextId = 0;  // 0: send
        std::uint32_t target = 0;
        std::int32_t levels = 0;
        std::int64_t cost = 0;
    };
    // One attribute line: its id, and the rounded sums before and after the next level.
    struct AttrChange {
        std::uint32_t id = 0;
        std::int32_t before = 0;
        std::int32_t after = 0;
    };

    EquipRefine() = default;
    EquipRefine(const EquipRefine& other);
    PLATFORM_CLONABLE(EquipRefine)

    platform::ui::ChildRef<Equipment::EquipInfoBase> EquipInfoBase;
    platform::ui::ChildRef<platform::ui::UiButton> BtnRefine;  // its child label "cost"
    platform::ui::ChildRef<platform::ui::UiButton> BtnOneKeyRefine;
    platform::ui::ChildRef<platform::ui::UiGrid> Grid;
    platform::ui::ChildRef<platform::GameObject> AttrPref;  // "before" with "before/txt1", "after"
    std::function<void()> OnEquipRefined;
    std::function<void()> OnBtnCloseClicked;

    // Shows the panel for the piece worn in body position `bodyPart` (0 to 7).
    void Init(std::shared_ptr<Data::EquipData> equipdata, std::int32_t bodyPart);
    void BtnRefineClicked();
    void BtnOneKeyRefineClicked();
    platform::Routine InitAttrChanges();

    // From slot level `level` with hero level `heroLevel` (within the rank) and `gold` held.
    static OneKeyPlan PlanOneKey(const Config::EquipUpgradeTable& table,
                                 const Config::OneLevelEquipUpgrade& row, std::uint32_t level,
                                 std::uint32_t heroLevel, std::int64_t gold);
    // The lines of `piece` at its slot's level against the next level: ids of both lists only,
    // in the current list's order, each sum rounded half to even.
    static std::vector<AttrChange> AttrChanges(const Data::EquipData& piece);

    std::int64_t Price() const { return _price; }
    std::int32_t BodyPart() const { return _bodyPart; }

    void Start() override;

private:
    void Wire();
    std::uint32_t SlotLevel() const;
    void RecomputePrice();
    void AfterRefine(const std::string& what);
    platform::Routine Refine();

    std::shared_ptr<Data::EquipData> _equipData;
    std::int32_t _bodyPart = 0;
    std::int64_t _price = 0;
    std::array<std::shared_ptr<platform::rx::ReactiveProperty<std::uint32_t>>, 8>
        _userUpgradeData{};
    platform::WeakRef<UI::MenuBase> _parent;
    bool _wired = false;
};

}  // namespace Orvex::Equipment
