// EquipEvo: the evolution panel of one body slot at its refining boundary: the worn piece through
// an embedded slot panel, up to two material cells with the owned counts, and the piece's three
// buffs at the slot's refining level. Evolving needs every material in full. Every part may be
// absent from a template.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneEquipEvolve;
}
namespace Orvex::Data {
class EquipData;
}

namespace Orvex::Equipment {

class EquipInfoBase;

class EquipEvo : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t LackTextId = 10384;  // "进阶材料不足"
    // Material item id to amount, in the entry's order; id 0 is an empty cost.
    using CostList = std::vector<std::pair<std::int32_t, std::int64_t>>;

    EquipEvo() = default;
    EquipEvo(const EquipEvo& other);
    PLATFORM_CLONABLE(EquipEvo)

    platform::ui::ChildRef<Equipment::EquipInfoBase> EquipInfoBase;
    std::array<platform::ui::ChildRef<platform::ui::UiSprite>, 2> Icons;
    std::array<platform::ui::ChildRef<platform::ui::UiLabel>, 2> Counts;
    std::array<platform::ui::ChildRef<platform::GameObject>, 2> Mats;
    platform::ui::ChildRef<platform::ui::UiButton> BtnEvo;
    platform::ui::ChildRef<platform::ui::UiGrid> Grid;
    platform::ui::ChildRef<platform::GameObject> AttrPref;  // "before" with "before/txt1"
    std::function<void()> OnEquipEvolved;
    std::function<void()> OnBtnCloseClicked;

    // Shows the panel for the piece worn in body position `bodyPart` (0 to 7).
    void Init(std::shared_ptr<Data::EquipData> equipdata, std::int32_t bodyPart);
    void BtnEvoClicked();
    platform::Routine InitAttrChanges();

    // The entry's costs; two costs of one item id are one cost of both amounts.
    static CostList Costs(const Config::OneEquipEvolve& entry);
    // "[00ac0a]c[-]/n", red when short; a never-owned item reads 0.
    static std::string CountText(const std::optional<std::int64_t>& owned, std::int64_t needed);
    const CostList& Price() const { return _price; }
    bool HasEntry() const { return _hasEntry; }

    void Start() override;

private:
    void Wire();
    void ShowCosts();

    std::shared_ptr<Data::EquipData> _equipData;
    std::int32_t _bodyPart = 0;
    CostList _price;
    bool _hasEntry = false;
    std::array<std::shared_ptr<platform::rx::ReactiveProperty<std::uint32_t>>, 8>
        _userUpgradeData{};
    std::array<std::shared_ptr<platform::rx::ReactiveProperty<std::uint32_t>>, 8> _userEvoData{};
    bool _wired = false;
};

}  // namespace Orvex::Equipment
