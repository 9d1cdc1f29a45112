// EquipInfoBase: the slot panel of one of the hero's eight body positions: the worn piece (frame,
// icon, name, drop rank, refining level, level, description, power, special attribute lines),
// the position's three gem sockets with their punch and gem picker, the way to the equipment list
// and the slot's red points. Its owner calls Init again for every slot it shows. EquipDesc is the
// same panel without behaviour of its own. Every part may be absent from a template.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class EquipData;
}
namespace Orvex::UI {
class RedPointHelper;
}

namespace Orvex::Equipment {

class EquipList;
class GemSelect;

class EquipInfoBase : public Flint::FlintBehaviour {
public:
    using Slot = std::shared_ptr<platform::rx::ReactiveProperty<std::uint32_t>>;
    static constexpr std::int32_t NoBodyPart = -1;
    static constexpr std::int32_t PunchAskTextId = 10388;  // "是否花费{0}银星砂开启装备孔？…"
    static constexpr std::int32_t PunchLackTextId = 10387;  // "银星砂不足"
    static constexpr std::int32_t LevelLackTextId = 10389;  // "等级不足"

    EquipInfoBase() = default;
    EquipInfoBase(const EquipInfoBase& other);
    PLATFORM_CLONABLE(EquipInfoBase)
    ~EquipInfoBase() override;

    platform::ui::ChildRef<platform::ui::UiSprite> Bg;
    platform::ui::ChildRef<platform::ui::UiSprite> Icon;
    platform::ui::ChildRef<platform::ui::UiSprite> BlackMask;
    platform::ui::ChildRef<platform::ui::UiLabel> Name;
    platform::ui::ChildRef<platform::ui::UiLabel> DropLevel;
    platform::ui::ChildRef<platform::ui::UiLabel> RefineCount;
    platform::ui::ChildRef<platform::ui::UiLabel> LV;
    platform::ui::ChildRef<platform::ui::UiLabel> ATK;
    platform::ui::ChildRef<platform::ui::UiLabel> Desc;
    platform::ui::ChildRef<platform::GameObject> AttrPref;
    std::array<platform::ui::ChildRef<platform::ui::UiGrid>, 3> BasicAttrGrid;
    platform::ui::ChildRef<platform::GameObject> BtnChange;
    platform::ui::ChildRef<Equipment::GemSelect>
        GemSelect;  // without it the sockets take no clicks
    std::array<platform::ui::ChildRef<platform::GameObject>, 3> GemHoles;
    std::function<void()> OnBtnCloseClicked;
    // After a piece picked from the change list is worn and shown: the panel holding this one
    // (refine, evolve) shows it too.
    std::function<void(const std::shared_ptr<Data::EquipData>&)> OnPieceChanged;
    platform::ui::ChildRef<UI::RedPointHelper> EquipUpgradeRedPoint;
    platform::ui::ChildRef<UI::RedPointHelper> EquipEvolveRedPoint;
    platform::ui::ChildRef<UI::RedPointHelper> ChangeEquipRedPoint;
    std::array<platform::ui::ChildRef<UI::RedPointHelper>, 3> GemInsertRedPoint;
    std::vector<platform::ui::ChildRef<platform::ui::UiLabel>> SpecialAttrDes;
    std::vector<platform::ui::ChildRef<platform::ui::UiLabel>> SpecialAttrNum;

    // Read by the refining and evolution panels; filled at the first Init (the evolution levels
    // at the first with a body position).
    std::array<Slot, 8> _userUpgradeData{};
    std::array<Slot, 8> _userEvoData{};

    // Shows `equipdata` for body position `bodyPart` (0 to 7, or NoBodyPart); a kind the table
    // lacks is logged and the panel keeps what it showed.
    void Init(std::shared_ptr<Data::EquipData> equipdata, std::int32_t bodyPart);
    void CreateAttrs();
    // The piece's own power plus the gems of its slot's sockets.
    void RefreshATK();
    void AfterRefine();
    virtual void AddClickEvent();
    void OnGemChanged(platform::GameObject* hole, std::uint32_t gemKey);
    void OnGemHoleClicked(platform::GameObject* hole);
    void GemItem_BtnSelectClicked(std::uint32_t gemKey);
    std::uint32_t ForgeLevel() const;
    std::int32_t GemUnlockLevel(std::int32_t hole) const;
    bool IsPunched(std::int32_t hole) const;

    std::int32_t BodyPart() const { return _bodyPart; }
    const std::shared_ptr<Data::EquipData>& Piece() const { return _equipData; }
    std::int32_t HoleIndex() const { return _holeIndex; }

    void Start() override;
    void OnDestroy() override;

private:
    void Close();
    void ShowBlackMask(bool shown);
    void BindRedPoints(std::int32_t bodyPart);

    std::array<Slot, 24> _allGemData{};
    std::array<Slot, 3> _gemDatas{};
    std::shared_ptr<Data::EquipData> _equipData;
    std::int32_t _bodyPart = NoBodyPart;
    std::int32_t _holeIndex = 0;
    platform::WeakRef<EquipList> _equipList;
    bool _listHandlerAdded = false;
    bool _socketsWatched = false;
    platform::rx::CompositeDisposable _socketWatch;
    platform::rx::Disposable _refineWatch;
};

class EquipDesc : public EquipInfoBase {
public:
    EquipDesc() = default;
    EquipDesc(const EquipDesc& other) = default;
    PLATFORM_CLONABLE(EquipDesc)
};

}  // namespace Orvex::Equipment
