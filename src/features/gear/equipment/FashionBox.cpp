/*
 * Fills a market card from a Show row and keeps its owned look in step with the player's fashions.
 * Both SetDescription overloads end in the one taking a row, which stores the row, writes labels
 * and sprites, wires the buttons and finishes with UpdateMe. UpdateMe works from the stored row
 * and the current user data alone, so it can be called again without refilling the card.
 */
#include "features/gear/equipment/FashionBox.h"

#include <algorithm>
#include <exception>

#include "data/gear/ShowTable.h"
#include "features/gear/equipment/EquipPanelParts.h"
#include "framework/AtlasManager.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/FashionData.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Equipment {

using platform::GameObject;

// A clone receives only the part references. _cfg and _sortNumber keep their defaults, null and 1,
// so the clone needs its own SetDescription before UpdateMe has any effect.
FashionBox::FashionBox(const FashionBox& other) : Flint::FlintBehaviour(other) {
    const GameObject* source = other.GetGameObject();
    _name.CopyFrom(other._name, source);
    _slot.CopyFrom(other._slot, source);
    _cost.CopyFrom(other._cost, source);
    _gainDes.CopyFrom(other._gainDes, source);
    _btnPreview.CopyFrom(other._btnPreview, source);
    _btnBuy.CopyFrom(other._btnBuy, source);
    _costIcon.CopyFrom(other._costIcon, source);
    _fashionIcon.CopyFrom(other._fashionIcon, source);
    _frame.CopyFrom(other._frame, source);
    _mask.CopyFrom(other._mask, source);
}

std::string FashionBox::GetSlotName(std::uint32_t type) {
    if (type < 1 || type > 4)
        return {};
    return PanelParts::Says(10734 + static_cast<int>(type));  // 10735 "头部" to 10738 "服装"
}

FashionBox* FashionBox::SetDescription(std::uint32_t fashionId, RowCallback onBtnBuyClick,
                                       RowCallback onBtnPreviewClick) {
    const auto table = Config::ShowTable::Instance();
    // Without the table the other overload gets a null row and returns before wiring, so both
    // callbacks are dropped.
    return SetDescription(table ? table->GetShowConfig(fashionId) : nullptr,
                          std::move(onBtnBuyClick), std::move(onBtnPreviewClick));
}

FashionBox* FashionBox::SetDescription(const Config::OneShowConfig* cfg, RowCallback onBtnBuyClick,
                                       RowCallback onBtnPreviewClick) {
    if (!cfg)
        return this;
    _cfg = cfg;
    GameObject* self = GetGameObject();
    const auto table = Config::ShowTable::Instance();
    if (table)
        UI::SetText(_name.Get(self), table->GetName(*cfg));
    UI::SetText(_slot.Get(self), GetSlotName(cfg->type()));
    // A coinid of 0 marks a fashion that is not sold: the currency icon keeps its sprite, the buy
    // button hides and gaindes takes its place.
    if (auto* icon = _costIcon.Get(self); icon && cfg->coinid() != 0) {
        if (auto* atlases = Flint::AtlasManager::Instance()) {
            // A failed icon lookup is only logged, so the remaining parts are still filled.
            try {
                atlases->SetSpriteByItemId(cfg->coinid(), icon);
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(e.what(), Flint::FlintLogType::UI);
            }
        }
    }
    if (auto* icon = _fashionIcon.Get(self))
        icon->SetSpriteName(cfg->ani());
    if (auto* frame = _frame.Get(self))
        frame->SetSpriteName("0_" + std::to_string(cfg->rank()));
    UI::SetText(_cost.Get(self), std::to_string(cfg->price()));
    UI::Show(_btnBuy.Get(self), cfg->coinid() != 0);
    UI::Show(_gainDes.Get(self), cfg->coinid() == 0);
    if (cfg->coinid() == 0)
        UI::SetText(_gainDes.Get(self), cfg->gaindes());
    // The click handlers hold the card weakly and read _cfg at click time, so they do nothing once
    // the card is gone.
    platform::WeakRef<FashionBox> card = this;
    const auto wire = [&card](platform::ui::UiButton* button, RowCallback callback) {
        if (!button || !callback)
            return;
        button->SetOnClick([card, callback = std::move(callback)] {
            if (card)
                callback(card->_cfg);
        });
    };
    wire(_btnBuy.Get(self), std::move(onBtnBuyClick));
    wire(_btnPreview.Get(self), std::move(onBtnPreviewClick));
    // This must follow the assignment of _cfg, which UpdateMe reads.
    UpdateMe();
    return this;
}

void FashionBox::UpdateMe() {
    if (!_cfg)
        return;
    const auto table = Config::ShowTable::Instance();
    const std::uint32_t id = table ? table->ID(*_cfg) : 0;
    const auto& owned = Data::UserData::Instance().Fashions();
    const bool has =
        std::any_of(owned.begin(), owned.end(), [id](const auto& f) { return f && f->ID() == id; });
    GameObject* self = GetGameObject();
    UI::Show(_mask.Get(self), has);
    for (auto* button : {_btnBuy.Get(self), _btnPreview.Get(self)}) {
        if (button)
            button->SetIsEnabled(!has);
    }
    // Owned cards get 0 and others 1, so putting owned ones last takes a descending sort on this
    // number.
    _sortNumber = has ? 0 : 1;
}

}  // namespace Orvex::Equipment
