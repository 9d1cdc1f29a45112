/*
 * Shows the price and attribute lines for evolving one body slot and sends the evolution. Init
 * takes the piece and slot, reads the price from the evolve table, then starts the attribute lines
 * and draws the costs. BtnEvoClicked checks and sends that same _price, and does nothing while
 * _hasEntry is false. When the slot panel reports a changed piece, Init runs again; closing and a
 * successful evolution are passed to the owner through callbacks.
 */
#include "features/gear/equipment/EquipEvo.h"

#include <exception>
#include <map>
#include <string>

#include "Messages/CommonMsg.pb.h"
#include "data/core/ItemTable.h"
#include "data/gear/EquipEvolveTable.h"
#include "data/gear/EquipTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "features/gear/equipment/EquipInfoBase.h"
#include "features/gear/equipment/EquipPanelParts.h"
#include "features/gear/equipment/EquipScreenParts.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/ItemData.h"
#include "state/model/UserData.h"
#include "state/records/EquipData.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemInfoLogic.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "features/gear/equipment/EquipRequests.h"

namespace Orvex::Equipment {
namespace {

using Data::UserData;
using platform::GameObject;

// The player's count of the item, or none when the player never had it. Currencies such as gold
// are counted from their own balance, not from an item record.
std::optional<std::int64_t> Owned(std::int32_t itemId) {
    const UserData& user = UserData::Instance();
    const auto id = static_cast<std::uint32_t>(itemId);
    const std::int64_t balance = user.GetItemCount(id);
    // A record with a count of 0 gives 0, while no record and no balance gives none. A positive
    // balance without a record, as for gold, is returned as it is.
    if (!user.GetItem(id) && balance <= 0)
        return std::nullopt;
    return balance;
}

}  // namespace

// Only the widget references are taken over. The piece, the price and the callbacks are not, and
// the clone wires its own button.
EquipEvo::EquipEvo(const EquipEvo& other) : Flint::FlintBehaviour(other) {
    const GameObject* source = other.GetGameObject();
    EquipInfoBase.CopyFrom(other.EquipInfoBase, source);
    for (std::size_t i = 0; i < 2; ++i) {
        Icons[i].CopyFrom(other.Icons[i], source);
        Counts[i].CopyFrom(other.Counts[i], source);
        Mats[i].CopyFrom(other.Mats[i], source);
    }
    BtnEvo.CopyFrom(other.BtnEvo, source);
    Grid.CopyFrom(other.Grid, source);
    AttrPref.CopyFrom(other.AttrPref, source);
}

void EquipEvo::Start() {
    Wire();
}

void EquipEvo::Wire() {
    // Start and Init both come here, and either may be first; the flag makes the second call do
    // nothing.
    if (_wired)
        return;
    _wired = true;
    GameObject* self = GetGameObject();
    // The sample line is hidden and serves only as the pattern InitAttrChanges clones.
    UI::Show(AttrPref.Get(self), false);
    platform::WeakRef<EquipEvo> panel = this;
    if (auto* button = BtnEvo.Get(self))
        button->SetOnClick([panel] {
            if (panel)
                panel->BtnEvoClicked();
        });
}

// Two costs in the same item are merged: 100 and 50 of item 5 become one entry of 150. Kept apart,
// a player with 120 would pass both checks in BtnEvoClicked, and the map built there would drop
// the second entry.
EquipEvo::CostList EquipEvo::Costs(const Config::OneEquipEvolve& entry) {
    CostList costs{{static_cast<std::int32_t>(entry.cost1id()), entry.cost1()}};
    const auto second = static_cast<std::int32_t>(entry.cost2id());
    if (second == costs[0].first)
        costs[0].second += entry.cost2();
    else
        costs.emplace_back(second, entry.cost2());
    return costs;
}

// Red when short, green when enough: 3 of 5 gives "[f61616]3[-]/5", 5 of 5 gives "[00ac0a]5[-]/5".
// An item never owned reads as a red 0.
std::string EquipEvo::CountText(const std::optional<std::int64_t>& owned, std::int64_t needed) {
    if (!owned)
        return "[f61616]0[-]/" + std::to_string(needed);
    const char* colour = *owned < needed ? "f61616" : "00ac0a";
    return "[" + std::string(colour) + "]" + std::to_string(*owned) + "[-]/" +
           std::to_string(needed);
}

void EquipEvo::Init(std::shared_ptr<Data::EquipData> equipdata, std::int32_t bodyPart) {
    // Init may come before Start, so the button is wired here as well.
    Wire();
    _bodyPart = bodyPart;
    _equipData = std::move(equipdata);
    GameObject* self = GetGameObject();
    UserData& user = UserData::Instance();
    platform::WeakRef<EquipEvo> panel = this;
    const PanelParts::SlotLevels levels =
        PanelParts::InitSlotPanel(EquipInfoBase.Get(self), _equipData, bodyPart, [panel] {
            // The slot panel's close closes the whole panel, its buttons and back with it.
            if (panel)
                panel->GetGameObject()->SetActive(false);
            if (panel && panel->OnBtnCloseClicked)
                panel->OnBtnCloseClicked();
        });
    // Kept because the price below and the attribute lines, possibly a frame later, both read the
    // slot's upgrade level from them.
    _userUpgradeData = levels.upgrade;
    _userEvoData = levels.evolve;
    // A piece worn from the change list: this panel's figures are its, not the old piece's.
    if (auto* info = EquipInfoBase.Get(self))
        info->OnPieceChanged = [panel](const std::shared_ptr<Data::EquipData>& piece) {
            if (panel)
                panel->Init(piece, panel->_bodyPart);
        };
    self->SetActive(true);
    // bodyPart counts from 0, so 0 to 7 index the levels directly; any other value is priced at
    // upgrade level 0.
    const std::uint32_t level = bodyPart >= 0 && bodyPart < 8
                                    ? _userUpgradeData[static_cast<std::size_t>(bodyPart)]->Value()
                                    : 0;
    // The price depends on two lookups, first the row for the player's level and then the entry in
    // it for the slot's upgrade level. Any failure, a missing table included, ends in the handler
    // below, which disables the evolve button's action and skips both costs and attribute lines.
    try {
        const auto table = Config::EquipEvolveTable::Instance();
        if (!table)
            throw std::runtime_error("no EquipEvolve table");
        const auto& row = table->GetEvolveConfigByLevel(user.Level()->Value());
        _price = Costs(table->GetConfigByUpgradeLevel(row, level));
        // Set only after _price has been filled, so a true flag means the price belongs to the
        // current piece and slot.
        _hasEntry = true;
    } catch (const std::exception& e) {
        _hasEntry = false;
        Flint::FlintLog::LogError("进阶配置错误，无法进阶", Flint::FlintLogType::UI);
        Flint::FlintLog::LogError(e.what(), Flint::FlintLogType::UI);
        return;
    }
    // The attribute lines may need a frame for clearing old ones; the costs are drawn without
    // waiting for that.
    StartCoroutine(InitAttrChanges());
    ShowCosts();
}

void EquipEvo::ShowCosts() {
    GameObject* self = GetGameObject();
    for (std::size_t i = 0; i < Mats.size(); ++i) {
        // A merged price has one entry, so the second material is hidden; an item id of 0 marks a
        // cost that is not there.
        if (i >= _price.size() || _price[i].first == 0) {
            UI::Show(Mats[i].Get(self), false);
            continue;
        }
        const auto [itemId, needed] = _price[i];
        auto* icon = Icons[i].Get(self);
        const auto items = Config::ItemTable::Instance();
        const auto* entry =
            items ? items->Contents().Find(static_cast<std::uint32_t>(itemId)) : nullptr;
        // Without a table entry the icon keeps its former sprite, but the count is still shown.
        if (icon && entry)
            icon->SetSpriteName(Config::ItemTable::GetAni(entry->value()));
        UI::SetText(Counts[i].Get(self), CountText(Owned(itemId), needed));
        if (icon) {
            const auto shown = static_cast<std::uint32_t>(itemId);
            // Replaced rather than added, because each Init draws the costs again and the icon may
            // now stand for another item. Pressing shows the item's tip, releasing hides it.
            platform::ui::UiEventListener::Get(icon->GetGameObject())
                ->onPress.Replace([shown](GameObject* pressed, bool down) {
                    if (down) {
                        UI::ItemInfoLogic::ShowItemInfo(pressed, shown);
                    } else if (auto* tip = UI::ItemInfoLogic::Instance()) {
                        tip->GetGameObject()->SetActive(false);
                    }
                });
        }
        UI::Show(Mats[i].Get(self), true);
    }
}

void EquipEvo::BtnEvoClicked() {
    if (!_hasEntry)
        return;
    // The first material that falls short ends the click with a message, before any request is
    // sent.
    for (const auto& [itemId, needed] : _price) {
        if (itemId == 0)
            continue;
        const auto owned = Owned(itemId);
        if (!owned || *owned < needed) {
            PanelParts::PopText(LackTextId);
            return;
        }
    }
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        return;
    // Building a map keeps one entry for each id; Costs has already merged equal ids, so no amount
    // is lost.
    std::map<std::int32_t, std::int64_t> price(_price.begin(), _price.end());
    platform::WeakRef<EquipEvo> panel = this;
    // Copied because a further Init may change _bodyPart before the reply arrives; the handler has
    // to report the slot that was sent.
    const std::int32_t bodyPart = _bodyPart;
    Equipment::EvolveEquip(
        *rest, static_cast<std::uint32_t>(bodyPart), price,
        [panel, bodyPart](const Message::CommonMsg& reply) {
            if (!reply.success()) {
                Flint::FlintLog::Log("Equip " + std::to_string(bodyPart) + " 进阶 失败");
                return;
            }
            // These levels are looked up by slot number from 1, so body part 0 asks for slot 1.
            const std::uint32_t evolved =
                UserData::Instance().EquipEvolveLevel(bodyPart + 1)->Value();
            Flint::FlintLog::Log("Part:" + std::to_string(bodyPart) + " Evolved. 当前进阶次数：" +
                                 std::to_string(evolved));
            // If the panel is gone by now, the result is still logged and only the owner's
            // callback is left out.
            if (panel && panel->OnEquipEvolved)
                panel->OnEquipEvolved();
        });
}

platform::Routine EquipEvo::InitAttrChanges() {
    platform::WeakRef<EquipEvo> panel = this;
    platform::ui::UiGrid* grid = Grid.Get(GetGameObject());
    if (!grid)
        co_return;
    // After lines were cleared the rest waits one frame. The panel may be gone or hold another
    // piece by then, so both are tested afterwards, and the widgets are resolved anew instead of
    // reusing the earlier pointer.
    if (PanelParts::ClearGrid(grid))
        co_await platform::NextFrame{};
    if (!panel || !_equipData)
        co_return;
    const Config::OneEquip* row = ScreenParts::EquipRow(_equipData->EID());
    const auto equips = Config::EquipTable::Instance();
    const auto buffs = Config::BuffsPropertyTable::Instance();
    GameObject* prefab = AttrPref.Get(GetGameObject());
    grid = Grid.Get(GetGameObject());
    if (!row || !equips || !buffs || !prefab || !grid)
        co_return;
    const std::uint32_t slot = Config::EquipTable::GetSlot(*row);
    // The slot comes from the piece's own row and counts from 1: slot 3 reads index 2, and
    // anything outside 1 to 8 is shown at level 0.
    const std::uint32_t level = slot >= 1 && slot <= 8 ? _userUpgradeData[slot - 1]->Value() : 0;
    try {
        for (const std::uint32_t buff : equips->GetAttributes(*row)) {
            if (buff == 0)
                continue;  // no buff here: lower ranks carry fewer than three
            const std::string text = buffs->GetDescriptionByIdAndLevel(buff, level, 1);
            GameObject* line = PanelParts::AddClone(prefab, grid);
            UI::MenuBaseExtensions::SetAttributeLabel(
                text, UI::PartAt<platform::ui::UiLabel>(line, "before"),
                UI::PartAt<platform::ui::UiLabel>(line, "before/txt1"));
        }
    } catch (const std::exception& e) {
        // A buff id without entry ends the lines there.
        Flint::FlintLog::LogError(e.what(), Flint::FlintLogType::UI);
    }
    // Reached after a failed lookup too, so the lines added before it are still laid out.
    grid->Reposition();
}

}  // namespace Orvex::Equipment
