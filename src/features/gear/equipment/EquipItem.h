// EquipItem: one cell of the equipment bag (quality frame, icon, selection mark, level label
// "lv") and the quality frame rule every screen that frames a piece or an item by rank uses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiSprite;
}
namespace Orvex::Data {
class EquipData;
}

namespace Orvex::Equipment {

class EquipItem : public Flint::FlintBehaviour {
public:
    // Frames are drawn while this holds; nothing turns it off.
    static inline bool _enableBg = true;

    EquipItem() = default;
    EquipItem(const EquipItem& other);
    PLATFORM_CLONABLE(EquipItem)

    platform::ui::ChildRef<platform::ui::UiSprite> Bg;
    platform::ui::ChildRef<platform::ui::UiSprite> Icon;
    platform::ui::ChildRef<platform::GameObject> Selected;
    std::shared_ptr<Data::EquipData> EquipData;

    // The frame sprite of a rank: "0_" and the rank.
    static std::string GetBgName(std::uint32_t rank);

    // Keeps `data` and draws it; none clears the icon; a kind the table lacks is logged and the
    // cell keeps its look.
    void Init(std::shared_ptr<Data::EquipData> data);
};

}  // namespace Orvex::Equipment
