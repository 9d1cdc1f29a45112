// MeltMenu: the melting panel of the smithy screen: the bag's pieces in ascending quality, the
// first six shown and melted at one press, each flying to the melting currency's counter, and the
// hint that walks the player through the body slots where better equipment waits before melting.
// MeltEffectPlayer: the effect of one melted piece, which destroys itself when it ends. Every
// part may be absent from a template.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/ChildRef.h"

namespace platform {
class Transform;
}
namespace platform::ui {
class UiButton;
}
namespace Orvex::Data {
class EquipData;
}
namespace Orvex::Message {
class MeltMsg;
}
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Equipment {

class EquipList;

class MeltEffectPlayer : public Flint::FlintBehaviour {
public:
    MeltEffectPlayer() = default;
    MeltEffectPlayer(const MeltEffectPlayer& other);
    PLATFORM_CLONABLE(MeltEffectPlayer)

    platform::ui::ChildRef<platform::GameObject> _effect1;
    platform::ui::ChildRef<platform::GameObject> _effect2;
    platform::ui::ChildRef<platform::GameObject> _effect3;
    float _tweenTime = 0.5f;
    float _disappearTime = 0.5f;

    // Flies from `source` to `target` (world positions), then destroys its object.
    void Play(const platform::Transform* source, const platform::Transform* target);

private:
    platform::Routine Run(platform::Vector3 target);
};

class MeltMenu : public Flint::FlintBehaviour {
public:
    static constexpr std::size_t MeltCount = 6;
    static constexpr std::int32_t RewardTitleTextId = 10184;  // "获得"
    static constexpr std::uint32_t HintGuideA = 2412;
    static constexpr std::uint32_t HintGuideB = 2413;
    static constexpr std::int32_t StateListOpen = 3;
    static constexpr std::int32_t StateHint = 2;

    MeltMenu() = default;
    MeltMenu(const MeltMenu& other);
    PLATFORM_CLONABLE(MeltMenu)

    platform::ui::ChildRef<platform::ui::UiButton> btnMelt;
    std::vector<platform::ui::ChildRef<UI::ItemBox>> Equip_;
    platform::ui::ChildRef<platform::GameObject> NoEquipTip;
    platform::ui::ChildRef<platform::GameObject> _betterEquipHintGo;  // with a red-point helper
    platform::ui::ChildRef<MeltEffectPlayer> _meltEffectPrefab;
    platform::ui::ChildRef<platform::ui::UiButton> _btnRefuseChangeEquip;
    platform::ui::ChildRef<platform::ui::UiButton> _btnChangeEquip;
    platform::ui::ChildRef<EquipList> _equipList;
    platform::ui::ChildRef<UI::ItemBox> _itemHave;
    float _showEquipInterval = 0.2f;

    void Init();
    void HideHint();
    std::int32_t GetMenuState() const;
    void PickSix(bool isShowHint);
    void Melt();
    void PopChangeEquipPanel(std::int32_t startIndex);

    // The bag's pieces by ascending quality, equal ones in bag order.
    static std::vector<std::shared_ptr<Data::EquipData>> MeltOrder(
        const std::vector<std::shared_ptr<Data::EquipData>>& bag);

    const std::vector<std::shared_ptr<Data::EquipData>>& EquipsInBag() const {
        return _equipsInBag;
    }
    bool EnableClick() const { return _enableClick; }
    // The select button of the list's first row the walk last opened (the smithy screen's guide
    // target), or null.
    platform::ui::UiButton* GuideTarget() const { return _guideTarget.Get(); }

private:
    void ReadBag();
    void FillBoxes();
    void OnMelted(const Message::MeltMsg& reply);
    platform::Routine Refresh();
    void ShowHint(bool shown);

    std::vector<std::shared_ptr<Data::EquipData>> _equipsInBag;
    bool _enableClick = false;
    bool _wired = false;
    platform::WeakRef<platform::ui::UiButton> _guideTarget;
};

}  // namespace Orvex::Equipment
