/*
 * Draws a bag cell from an equipment record: Init stores the record, looks up its kind by EID,
 * then writes level, icon and rank frame into whichever widgets the cell has.
 */
#include "features/gear/equipment/EquipItem.h"

#include "data/gear/EquipTable.h"
#include "features/gear/equipment/EquipScreenParts.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/records/EquipData.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Equipment {

// Carries over the widget references only; the copy holds no piece until Init is called on it.
EquipItem::EquipItem(const EquipItem& other) : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    Bg.CopyFrom(other.Bg, source);
    Icon.CopyFrom(other.Icon, source);
    Selected.CopyFrom(other.Selected, source);
}

std::string EquipItem::GetBgName(std::uint32_t rank) {
    return "0_" + std::to_string(rank);
}

void EquipItem::Init(std::shared_ptr<Data::EquipData> data) {
    EquipData = std::move(data);
    platform::GameObject* self = GetGameObject();
    // An empty cell loses its icon, but its level text and frame stay as last drawn.
    if (!EquipData) {
        if (auto* icon = Icon.Get(self))
            icon->SetSpriteName("");
        return;
    }
    const Config::OneEquip* row = ScreenParts::EquipRow(EquipData->EID());
    if (!row) {
        ScreenParts::LogMissingRow(EquipData->EID());
        return;
    }
    if (platform::GameObject* lv = self->Find("lv"))
        UI::SetText(lv->GetComponent<platform::ui::UiLabel>(), std::to_string(EquipData->Level()));
    if (auto* icon = Icon.Get(self))
        icon->SetSpriteName(Config::EquipTable::GetANI(*row));
    // A piece of rank 3, for example, gets the frame sprite "0_3".
    if (auto* bg = Bg.Get(self); bg && _enableBg)
        bg->SetSpriteName(GetBgName(Config::EquipTable::GetRank(*row)));
}

}  // namespace Orvex::Equipment
