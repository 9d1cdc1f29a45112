/*
 * Describes one piece of equipment and compares it with what the player wears in that slot.
 * SetDescription is the centre: it checks the piece's table row, has SetEquipDescription fill the
 * texts and pictures, works out the power, looks for the worn piece and passes both attribute
 * lists to SetEquipDiff. Init reaches it with a piece taken from the menu's parameters. Widgets
 * are resolved from the pop-up's own object on each use, and missing ones are passed over.
 */
#include "features/gear/equipment/EquipDetailMenu.h"

#include <any>
#include <exception>
#include <string>

#include "data/core/ConfigsExtensions.h"
#include "data/gear/EquipTable.h"
#include "data/hero/BattlePointRules.h"
#include "features/gear/equipment/EquipItem.h"
#include "features/gear/equipment/EquipScreenParts.h"
#include "features/gear/equipment/UIShowDifference.h"
#include "framework/AtlasManager.h"
#include "framework/ChildRefList.h"
#include "framework/FlintLog.h"
#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/EquipData.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Equipment {

using Data::UserData;
using platform::GameObject;

// References are copied against the source object so that the clone resolves its own widgets; the
// two attribute lists go through ChildRefList because each element needs the same treatment.
EquipDetailMenu::EquipDetailMenu(const EquipDetailMenu& other) : UI::SubMenuBase(other) {
    const GameObject* source = other.GetGameObject();
    _equipName.CopyFrom(other._equipName, source);
    _dropLevel.CopyFrom(other._dropLevel, source);
    _equipLevel.CopyFrom(other._equipLevel, source);
    _equipBattlePoint.CopyFrom(other._equipBattlePoint, source);
    _equipDescription.CopyFrom(other._equipDescription, source);
    _battlePointDiff.CopyFrom(other._battlePointDiff, source);
    _basicAttr = Flint::ChildRefList<UIShowAttrDifference>::Copy(other._basicAttr, source);
    _extraAttr = Flint::ChildRefList<UIShowAttrDifference>::Copy(other._extraAttr, source);
    _frame.CopyFrom(other._frame, source);
    _equipIcon.CopyFrom(other._equipIcon, source);
    _btnClose.CopyFrom(other._btnClose, source);
}

void EquipDetailMenu::OnAwake() {
    UI::SubMenuBase::OnAwake();
    if (auto* close = _btnClose.Get(GetGameObject())) {
        // The button's click list can outlast the menu, so the handler holds it weakly.
        platform::WeakRef<EquipDetailMenu> self = this;
        close->OnClickList.Add([self] {
            if (self)
                self->CloseWindow();
        });
    }
}

platform::Routine EquipDetailMenu::Init(Param param) {
    // The base Init may suspend, and the menu may be gone when it resumes; self is tested before
    // any member is touched.
    platform::WeakRef<EquipDetailMenu> self = this;
    co_await UI::SubMenuBase::Init();
    if (!self || param.empty())
        co_return;
    // The cast gives null for any other type, so such a parameter is ignored. The type has to
    // match exactly: a raw pointer or a shared pointer to const is not recognised. An empty shared
    // pointer does match, and SetDescription then closes the menu.
    if (const auto* piece = std::any_cast<std::shared_ptr<Data::EquipData>>(&param.front()))
        SetDescription(*piece);
}

void EquipDetailMenu::CloseWindow() {
    unpopMe();
}

void EquipDetailMenu::SetDescription(const std::shared_ptr<Data::EquipData>& equip) {
    const Config::OneEquip* row = equip ? ScreenParts::EquipRow(equip->EID()) : nullptr;
    if (!row) {
        if (equip)
            ScreenParts::LogMissingRow(equip->EID());
        CloseWindow();
        return;
    }
    SetEquipDescription(*equip);
    UserData& user = UserData::Instance();
    const GameObject* self = GetGameObject();
    const std::uint32_t rank = user.Level()->Value();
    Config::BattlePointRules::BuffDictionary buffs;
    // A drop level of 0 falls back to the player's level: for a player at 42, a piece with 0 is
    // rated at 42 and one with 30 at 30. The dictionary starts empty, so the power covers this
    // piece alone.
    Config::BattlePointRules::AddEquipBuff(user, buffs, equip->EID(), equip->Level(),
                                           equip->DropLevel() != 0 ? equip->DropLevel() : rank);
    const std::uint32_t power =
        Config::BattlePointRules::Calculate(buffs, static_cast<std::int32_t>(rank), nullptr);
    UI::SetText(_equipBattlePoint.Get(self), std::to_string(power));

    const std::uint32_t slot = Config::EquipTable::GetSlot(*row);
    // Slots count from 1 and the array from 0: slot 3 reads index 2. A slot outside 1 to 8 is
    // treated like an empty one, with 0.
    const std::uint32_t worn = slot >= 1 && slot <= 8 ? user.GetEquips()[slot - 1] : 0;
    std::shared_ptr<Data::EquipData> wornPiece;
    if (worn != 0) {
        // The array holds the id of the individual piece, not its kind, so the match is on ID()
        // and not EID(). wornPiece stays null when nothing is worn or the id is not found.
        for (const auto& piece : *user.Equips()) {
            if (piece && piece->ID() == worn) {
                wornPiece = piece;
                break;
            }
        }
    }
    // Positive means the shown piece is stronger: 1250 against 1100.4 gives 149.6, shown as 150.
    if (auto* diff = _battlePointDiff.Get(self))
        diff->SetDescription(
            platform::Mathf::RoundToInt(static_cast<float>(power) - user.CalculateEquipBuff(worn)));
    // A failed attribute lookup is only logged; the texts and power set above stay. If the base
    // attributes throw, the special ones are skipped as well.
    try {
        using Config::ConfigsExtensions;
        SetEquipDiff(ConfigsExtensions::GetEquipBaseAttributes(wornPiece.get(), 0),
                     ConfigsExtensions::GetEquipBaseAttributes(equip.get(), 0), _basicAttr);
        SetEquipDiff(ConfigsExtensions::GetEquipSpecialAttributes(wornPiece.get(), 0),
                     ConfigsExtensions::GetEquipSpecialAttributes(equip.get(), 0), _extraAttr);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("equipment detail attributes: ") + e.what(),
                                  Flint::FlintLogType::UI);
    }
}

// Looks the row up again because it can be called on its own; with no row it returns quietly,
// while closing the menu is left to SetDescription.
void EquipDetailMenu::SetEquipDescription(const Data::EquipData& equip) {
    const auto table = Config::EquipTable::Instance();
    const Config::OneEquip* row = ScreenParts::EquipRow(equip.EID());
    if (!row)
        return;
    const GameObject* self = GetGameObject();
    UI::SetText(_equipName.Get(self), table->GetName(*row));
    UI::SetText(_dropLevel.Get(self), "R." + std::to_string(equip.DropLevel()));
    UI::SetText(_equipLevel.Get(self), std::to_string(equip.Level()));
    UI::SetText(_equipDescription.Get(self), table->GetDescription(*row));
    if (auto* icon = _equipIcon.Get(self)) {
        // Without an atlas manager the icon falls back to the sprite name in the table row.
        if (auto* atlases = Flint::AtlasManager::Instance())
            atlases->SetSpirteByEquipId(equip.EID(), icon);
        else
            icon->SetSpriteName(Config::EquipTable::GetANI(*row));
    }
    if (auto* frame = _frame.Get(self))
        frame->SetSpriteName(EquipItem::GetBgName(Config::EquipTable::GetRank(*row)));
}

// Goes by the widgets, not the attributes: with four widgets and two attributes the last two are
// hidden, and attributes beyond the last widget are not shown.
void EquipDetailMenu::SetEquipDiff(
    const AttributeList& attrsOnBody, const AttributeList& attrsCurrent,
    const std::vector<platform::ui::ChildRef<UIShowAttrDifference>>& attrsDiff) {
    const GameObject* self = GetGameObject();
    for (std::size_t i = 0; i < attrsDiff.size(); ++i) {
        UIShowAttrDifference* widget = attrsDiff[i].Get(self);
        if (!widget)
            continue;
        if (i >= attrsCurrent.size()) {
            widget->GetGameObject()->SetActive(false);
            continue;
        }
        // The widget may have been hidden for an earlier piece with fewer attributes.
        widget->GetGameObject()->SetActive(true);
        const auto& [id, value] = attrsCurrent[i];
        float other = 0;
        // Matched by attribute id, since the two lists can differ in order and length. With 30
        // here and 20 worn the widget gets {30, 20}; if the worn piece lacks the attribute, {30,
        // 0}. An attribute only the worn piece has does not appear.
        for (const auto& [wornId, wornValue] : attrsOnBody) {
            if (wornId == id) {
                other = wornValue;
                break;
            }
        }
        widget->SetDescription(UIShowAttrDifference::AttrDiff{id, {value, other}});
    }
}

}  // namespace Orvex::Equipment
