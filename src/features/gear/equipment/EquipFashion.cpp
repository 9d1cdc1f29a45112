/*
 * Lists the hero's fashions twice: in a picker for one slot and in a menu tab that shows owned
 * fashions not worn. The picker's Init clones a template row for each fitting fashion, and the row
 * buttons lead through the item's event to one list handler. That handler sends the change to the
 * server and, on success, hides the list and raises the pick and close callbacks. The tab clears
 * its grid, waits a frame and then fills it. Both take the owned records from UserData and names
 * and sprites from ShowTable, and callbacks that may run late hold a WeakRef, because the panel
 * can be gone by then.
 */
#include "features/gear/equipment/EquipFashion.h"

#include <algorithm>
#include <exception>
#include <string>

#include "Messages/CommonMsg.pb.h"
#include "data/gear/ShowTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/gear/equipment/EquipPanelParts.h"
#include "features/gear/equipment/EquipScreenParts.h"
#include "features/gear/equipment/EquipScreenSeams.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDragScrollView.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/FashionData.h"
#include "ui/menu/MenuBase.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "features/gear/equipment/EquipRequests.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Equipment {
namespace {

using Data::UserData;
using platform::GameObject;

// Null means that the table or its row is missing; callers take it as a fashion that cannot be
// drawn.
const Config::OneShowConfig* ShowRow(std::uint32_t id) {
    const auto table = Config::ShowTable::Instance();
    return table ? table->GetShowConfig(id) : nullptr;
}

// The buff's level-1 description, empty for none (or a buff the table lacks).
std::string BuffText(std::uint32_t buff) {
    const auto buffs = Config::BuffsPropertyTable::Instance();
    if (buff == 0 || !buffs)
        return {};
    // The lookup can throw; catching it here costs one row its buff text instead of ending the
    // build of the whole list.
    try {
        return buffs->GetDescriptionByIdAndLevel(buff, 1, 1);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what(), Flint::FlintLogType::UI);
        return {};
    }
}

}  // namespace

// ---- EquipListFashionItem ----

EquipListFashionItem::EquipListFashionItem(const EquipListFashionItem& other)
    : Flint::FlintBehaviour(other) {
    // Takes over the widget references alone. The record, the event and _wired start fresh, so a
    // clone wires its own button; the click handler of the source points at the source.
    const GameObject* source = other.GetGameObject();
    _icon.CopyFrom(other._icon, source);
    _name.CopyFrom(other._name, source);
    _desc.CopyFrom(other._desc, source);
    _partName.CopyFrom(other._partName, source);
    _buff.CopyFrom(other._buff, source);
    _btnSelect.CopyFrom(other._btnSelect, source);
}

void EquipListFashionItem::Init(FashionRef data, std::int32_t bodyPart, bool isEquipped) {
    (void)bodyPart;
    // Stored before the row check, so Fashion() reports the new record even when the widgets keep
    // their old content.
    _fashionData = std::move(data);
    GameObject* self = GetGameObject();
    const Config::OneShowConfig* row = _fashionData ? ShowRow(_fashionData->ID()) : nullptr;
    if (!row)
        return;
    // Not tested for null: a row was just found, and ShowRow finds one only through an existing
    // table.
    const auto table = Config::ShowTable::Instance();
    if (auto* icon = _icon.Get(self))
        icon->SetSpriteName(row->ani());
    UI::SetText(_name.Get(self), table->GetName(*row));
    UI::SetText(_desc.Get(self), table->GetTranslation(row->des()));  // a term key, as the name
    UI::SetText(_partName.Get(self), "");
    UI::SetText(_buff.Get(self), BuffText(row->buff()));
    GameObject* button = _btnSelect.Get(self);
    if (!button)
        return;
    if (button->GetTransform()->ChildCount() > 0) {
        auto* label = button->GetTransform()
                          ->GetChild(0)
                          ->GetGameObject()
                          ->GetComponent<platform::ui::UiLabel>();
        UI::SetText(label, PanelParts::Says(isEquipped ? TakeOffTextId : PutOnTextId));
    }
    // The worn row is initialised again each time the list is shown, so the click is wired once.
    // The handler reads _fashionData when clicked and so follows later calls of Init.
    if (!_wired) {
        _wired = true;
        platform::WeakRef<EquipListFashionItem> item = this;
        platform::ui::UiEventListener::ReplaceClick(button, [item] {
            if (item)
                item->BtnSelectClicked();
        });
    }
}

void EquipListFashionItem::BtnSelectClicked() {
    if (OnBtnSelectClickedEvent)
        OnBtnSelectClickedEvent(_fashionData);
}

// ---- EquipListFashion ----

EquipListFashion::EquipListFashion(const EquipListFashion& other) : Flint::FlintBehaviour(other) {
    // _wired, _bodyPart and both callbacks are not copied: a cloned list wires its own buttons,
    // and its owner has to set the callbacks again.
    const GameObject* source = other.GetGameObject();
    _btnClose.CopyFrom(other._btnClose, source);
    _btnGotoShop.CopyFrom(other._btnGotoShop, source);
    _pref.CopyFrom(other._pref, source);
    _currentPref.CopyFrom(other._currentPref, source);
    _noItemSprite.CopyFrom(other._noItemSprite, source);
    _grid.CopyFrom(other._grid, source);
    _gridBig.CopyFrom(other._gridBig, source);
}

void EquipListFashion::Start() {
    Wire();
}

// Runs from Start and from each Init, whichever comes first. The template row is hidden on every
// call, while the click handlers are set just once.
void EquipListFashion::Wire() {
    GameObject* self = GetGameObject();
    UI::Show(_pref.Get(self), false);
    if (_wired)
        return;
    _wired = true;
    platform::WeakRef<EquipListFashion> list = this;
    const auto close = [list] {
        if (list)
            list->Close();
    };
    if (auto* button = _btnClose.Get(self))
        button->SetOnClick(close);
    if (GameObject* mask = self->FindDescendant("clickMask"))
        platform::ui::UiEventListener::ReplaceClick(mask, close);
    if (auto* button = _btnGotoShop.Get(self))
        button->SetOnClick([list] {
            if (list)
                list->BtnGotoShopClicked();
        });
}

// Hides first and raises afterwards, so a handler that opens the list again is not undone.
void EquipListFashion::Close() {
    GetGameObject()->SetActive(false);
    if (OnBtnCloseClicked)
        OnBtnCloseClicked();
}

void EquipListFashion::Init(const FashionRef& equipData, std::int32_t bodyPart) {
    GameObject* self = GetGameObject();
    self->SetActive(true);
    Wire();
    _bodyPart = bodyPart;
    platform::WeakRef<EquipListFashion> list = this;
    // Worn and unworn rows share this handler. Taking off and putting on therefore send the same
    // request with the row's fashion id.
    const auto handler = [list](const FashionRef& picked) {
        if (list)
            list->EquipListItem_OnBtnSelectClickedHander(picked);
    };
    // An empty slot comes in two forms, a null record or a record with ID 0.
    const bool worn = equipData && equipData->ID() != 0;
    EquipListFashionItem* current = _currentPref.Get(self);
    UI::Show(current, worn);
    if (worn && current) {
        current->Init(equipData, bodyPart, true);
        current->OnBtnSelectClickedEvent = handler;
    }
    // The grid in use depends on whether something is worn, but both are cleared; otherwise rows
    // from the previous state would stay behind in the other one.
    platform::ui::UiGrid* grid = worn ? _grid.Get(self) : _gridBig.Get(self);
    ScreenParts::ClearGrid(_grid.Get(self));
    ScreenParts::ClearGrid(_gridBig.Get(self));

    // With nothing worn this is 0, so the loop also passes over an owned record whose ID is 0.
    const std::uint32_t wornId = equipData ? equipData->ID() : 0;
    GameObject* prefab = _pref.Get(self);
    auto* view = grid ? grid->GetComponentInParent<platform::ui::UiScrollView>(true) : nullptr;
    int rows = 0;
    for (const FashionRef& fashion : UserData::Instance().Fashions()) {
        if (!fashion || fashion->ID() == wornId || !prefab || !grid)
            continue;
        const Config::OneShowConfig* row = ShowRow(fashion->ID());
        // Show rows count slots from 1 and bodyPart from 0: position 2 accepts type 3. Widening
        // the type keeps the comparison signed.
        if (!row || static_cast<std::int64_t>(row->type()) != bodyPart + 1)
            continue;
        GameObject* go = PanelParts::AddClone(prefab, grid);
        if (auto* drag = go->GetComponent<platform::ui::UiDragScrollView>())
            drag->SetScrollView(view);
        if (auto* item = go->GetComponent<EquipListFashionItem>()) {
            item->Init(fashion, bodyPart, false);
            item->OnBtnSelectClickedEvent = handler;
        }
        ++rows;
    }
    // Lay out the new rows before resetting the scroll position, so that the view starts from the
    // final layout.
    if (grid)
        grid->Reposition();
    if (view)
        view->ResetPosition();
    // The notice needs an empty slot as well as no rows; a worn fashion already fills the panel
    // with its own row.
    UI::Show(_noItemSprite.Get(self), rows == 0 && !worn);
}

// The slot is the one of the latest Init, read at the moment of the click. Nothing on screen
// changes until the server accepts; a refused change leaves the list open. The reply holds its own
// reference to the record, so it does not depend on the row that was clicked.
void EquipListFashion::EquipListItem_OnBtnSelectClickedHander(const FashionRef& data) {
    auto* rest = Net::OXRestClient::Instance();
    if (!data || !rest)
        return;
    platform::WeakRef<EquipListFashion> list = this;
    Equipment::ChangeFashion(*rest, static_cast<std::uint32_t>(_bodyPart), data->ID(),
                             [list, data](const Message::CommonMsg& reply) {
                                 if (!reply.success())
                                     return;
                                 Flint::FlintLog::Log("ChangeFashion True");
                                 if (!list)
                                     return;
                                 list->GetGameObject()->SetActive(false);
                                 // A handler may set the list up again; raise from copies.
                                 const auto picked = list->FashionItem_OnBtnSelectClickedEvent;
                                 if (picked)
                                     picked(data);
                                 // The list is tested again because the pick handler above may
                                 // have destroyed it.
                                 const auto closed = list ? list->OnBtnCloseClicked : nullptr;
                                 if (closed)
                                     closed();
                             });
}

// With the shop locked, the player gets the text of the unlock condition and stays here. Otherwise
// the shop menu is opened at its fashion tab and the menu around this list is closed.
void EquipListFashion::BtnGotoShopClicked() {
    using Config::SystemUnlockConfigTable;
    const std::int64_t unlocked = UserData::Instance().SystemUnlock()->Value();
    if (!SystemUnlockConfigTable::IsSystemUnlocked(unlocked, Config::SystemUnlockType::Shop)) {
        const auto table = SystemUnlockConfigTable::Instance();
        const auto conditions = Config::UnlockConditionsTable::Instance();
        if (!table || !conditions)
            return;
        try {
            // Only the first condition is shown, even when the shop has several.
            const auto& first = table->GetUnlockConditions(Config::SystemUnlockType::Shop);
            if (!first.empty())
                UI::KZExtensions::PopFloatingBar(
                    conditions->GetUnlockDescription(first[0].first, first[0].second));
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what(), Flint::FlintLogType::UI);
        }
        return;
    }
    UI::UIManager* base = UI::UIManager::BaseInstance();
    if (!base)
        return;
    std::function<void(UI::MenuBase*)> opened = [](UI::MenuBase* market) {
        if (market)
            EquipScreenSeams::Call("TabToFashion", EquipScreenSeams::Current().TabToFashion,
                                   *market);
    };
    // Started on the UIManager and not on this list, because the menu that holds the list is
    // popped right below while the shop may still be opening.
    base->StartCoroutine(base->popMenuAsync<UI::MenuBase>("SuperMarket", std::move(opened)));
    if (auto* hero = GetComponentInParent<UI::MenuBase>(true))
        hero->unpopMe();
}

// ---- EquipMenuFashionLayer ----

EquipMenuFashionLayer::EquipMenuFashionLayer(const EquipMenuFashionLayer& other)
    : Flint::FlintBehaviour(other) {
    const GameObject* source = other.GetGameObject();
    Grid.CopyFrom(other.Grid, source);
    ItemPref.CopyFrom(other.ItemPref, source);
    NoPropSprite.CopyFrom(other.NoPropSprite, source);
    NoPropLabel.CopyFrom(other.NoPropLabel, source);
}

void EquipMenuFashionLayer::Start() {
    UI::Show(ItemPref.Get(GetGameObject()), false);
    StartCoroutine(CreatItems());
}

// Clears at once and fills one frame later. The layer may be destroyed during that wait, so the
// WeakRef is tested before any member is used again.
platform::Routine EquipMenuFashionLayer::CreatItems() {
    platform::WeakRef<EquipMenuFashionLayer> layer = this;
    ScreenParts::ClearGrid(Grid.Get(GetGameObject()));
    co_await platform::NextFrame{};
    if (!layer)
        co_return;
    GameObject* self = GetGameObject();
    UserData& user = UserData::Instance();
    std::vector<std::uint32_t> worn;
    // UserData numbers the fashion slots 1 to 4, whereas the picker's bodyPart runs from 0 to 3.
    // Records with ID 0 are empty slots and are left out.
    for (int slot = 1; slot <= 4; ++slot) {
        const auto& record = user.Fashion(slot)->Value();
        if (record && record->ID() != 0)
            worn.push_back(record->ID());
    }
    platform::ui::UiGrid* grid = Grid.Get(self);
    GameObject* prefab = ItemPref.Get(self);
    const auto table = Config::ShowTable::Instance();
    const auto& owned = user.Fashions();
    for (const FashionRef& fashion : owned) {
        if (!fashion || std::find(worn.begin(), worn.end(), fashion->ID()) != worn.end())
            continue;
        const Config::OneShowConfig* row = ShowRow(fashion->ID());
        // Tested before the widgets, so a fashion without a Show row is logged even if the
        // template has no grid or prefab.
        if (!row) {
            Flint::FlintLog::LogError("没有Key == " + std::to_string(fashion->ID()) + "的时装",
                                      Flint::FlintLogType::UI);
            continue;
        }
        if (!grid || !prefab)
            continue;
        GameObject* cell = PanelParts::AddClone(prefab, grid);
        cell->SetName(std::to_string(fashion->ID()));
        UI::SetTextAt(cell, "txt", table->GetName(*row));
        if (auto* icon = UI::PartAt<platform::ui::UiSprite>(cell, "icon"))
            icon->SetSpriteName(row->ani());
    }
    if (grid)
        grid->Reposition();
    // Asks whether anything is owned, not whether a cell was made. A hero whose single fashion is
    // worn sees an empty grid without the notice.
    const bool none = owned.empty();
    UI::Show(NoPropSprite.Get(self), none);
    if (none)
        UI::SetText(NoPropLabel.Get(self), NoFashionLabel);
}

}  // namespace Orvex::Equipment
