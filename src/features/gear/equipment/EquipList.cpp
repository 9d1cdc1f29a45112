/*
 * Lets the player swap the piece worn at one body position. EquipList::Init shows the worn piece
 * in its own row, gathers the owned pieces that fit the position, sorts them by power and clones
 * one row per piece into a grid. A click travels from the row's button through its handler to the
 * list, which sends the change request and tells its subscribers only once that succeeds. Rows and
 * the pending request hold the list weakly, so either may outlast it.
 */
#include "features/gear/equipment/EquipList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "battle/buffs/BuffsManager.h"
#include "data/gear/EquipTable.h"
#include "features/gear/equipment/EquipItem.h"
#include "features/gear/equipment/EquipScreenParts.h"
#include "framework/FlintExtensions.h"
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
#include "state/records/EquipData.h"
#include "features/gear/equipment/EquipRequests.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Equipment {
namespace {

using Data::UserData;
using platform::GameObject;

// The scroll view at or above the grid.
platform::ui::UiScrollView* ScrollViewOf(platform::ui::UiGrid* grid) {
    // The walk starts at the grid's own object; a null grid skips the loop and yields null.
    for (platform::Transform* t = grid ? grid->GetTransform() : nullptr; t; t = t->Parent()) {
        if (auto* view = t->GetGameObject()->GetComponent<platform::ui::UiScrollView>())
            return view;
    }
    return nullptr;
}

void ShowArrow(platform::ui::UiLabel* atk, float power, float worn) {
    if (!atk)
        return;
    platform::Transform* parent = atk->GetTransform()->Parent();
    GameObject* owner = parent ? parent->GetGameObject() : nullptr;
    GameObject* green = owner ? owner->Find("arrow_green") : nullptr;
    if (!green)
        return;
    // Equal powers switch both arrows off, which is how the worn piece's own row appears. Without
    // a green arrow the function has already returned, leaving the red one untouched.
    green->SetActive(power > worn);
    UI::Show(owner->Find("arrow_red"), power < worn);
}

}  // namespace

// --- EquipListItem ------------------------------------------------------------------------------

EquipListItem::EquipListItem(const EquipListItem& other) : Flint::FlintBehaviour(other) {
    // Only widget references are carried over. The piece and the click handler are not, so a
    // cloned row needs its own Init and its own handler.
    const GameObject* source = other.GetGameObject();
    Bg.CopyFrom(other.Bg, source);
    Icon.CopyFrom(other.Icon, source);
    Name.CopyFrom(other.Name, source);
    DropLevel.CopyFrom(other.DropLevel, source);
    LV.CopyFrom(other.LV, source);
    ATK.CopyFrom(other.ATK, source);
    Desc.CopyFrom(other.Desc, source);
    AttrPref.CopyFrom(other.AttrPref, source);
    for (std::size_t i = 0; i < BasicAttrGrid.size(); ++i)
        BasicAttrGrid[i].CopyFrom(other.BasicAttrGrid[i], source);
    BtnSelect.CopyFrom(other.BtnSelect, source);
}

void EquipListItem::Start() {
    WireButton();
}

void EquipListItem::WireButton() {
    if (auto* button = BtnSelect.Get(GetGameObject())) {
        // The button's callback may outlive this row, so it holds a weak reference and does
        // nothing once the row is gone.
        platform::WeakRef<EquipListItem> self = this;
        button->SetOnClick([self] {
            if (self)
                self->BtnSelectClicked();
        });
    }
}

void EquipListItem::Init(EquipRef data, std::int32_t bodyPart, float equipedATK) {
    // The power has to be read before the next statement moves `data` away and leaves it empty.
    const float power = data ? UserData::Instance().CalculateEquipBuff(data->ID()) : 0.0f;
    Init(std::move(data), bodyPart, equipedATK, power);
}

void EquipListItem::Init(EquipRef data, std::int32_t bodyPart, float equipedATK, float power) {
    _bodyPart = bodyPart;
    // Stored before the checks below: with a null piece or an unknown kind the widgets keep their
    // old content, yet a click already reports the new value.
    _equipData = std::move(data);
    if (!_equipData)
        return;
    const Config::OneEquip* row = ScreenParts::EquipRow(_equipData->EID());
    if (!row) {
        ScreenParts::LogMissingRow(_equipData->EID());
        return;
    }
    const GameObject* self = GetGameObject();
    ScreenParts::DrawPiece(*_equipData, *row, Bg.Get(self), Icon.Get(self), Name.Get(self),
                           LV.Get(self), Desc.Get(self), DropLevel.Get(self));
    UI::SetText(ATK.Get(self), ScreenParts::PowerText(power));
    ShowArrow(ATK.Get(self), power, equipedATK);
    CreateAttrs();
}

void EquipListItem::CreateAttrs() {
    const GameObject* self = GetGameObject();
    ScreenParts::DrawSpecialLines(self, BasicAttrGrid, AttrPref.Get(self), _equipData.get());
}

void EquipListItem::RefreshATK() {
    // Needs an earlier Init, which supplies both the piece and the body position whose gems are
    // counted.
    if (!_equipData)
        return;
    const Config::OneEquip* row = ScreenParts::EquipRow(_equipData->EID());
    if (!row)
        return;
    const std::uint32_t slot = Config::EquipTable::GetSlot(*row);
    // The refining level belongs to the slot, not the piece. Table slots run from 1 to 8; anything
    // else counts as unrefined rather than being looked up.
    const std::uint32_t refine =
        slot >= 1 && slot <= 8 ? UserData::Instance().Upgrade(static_cast<int>(slot))->Value() : 0;
    // Widened to 64 bits before the gems are added, so the sum cannot overflow a 32-bit integer.
    const std::int64_t power = static_cast<std::int64_t>(Data::BuffsManager::CalcBattlePowerEquip(
                                   _equipData.get(), refine)) +
                               ScreenParts::GemsPower(_bodyPart);
    UI::SetText(ATK.Get(GetGameObject()), std::to_string(power));
}

void EquipListItem::BtnSelectClicked() {
    if (OnBtnSelectClickedEvent)
        OnBtnSelectClickedEvent(_equipData);
}

// --- EquipList ----------------------------------------------------------------------------------

EquipList::EquipList(const EquipList& other) : Flint::FlintBehaviour(other) {
    const GameObject* source = other.GetGameObject();
    BtnClose.CopyFrom(other.BtnClose, source);
    EquipGrid.CopyFrom(other.EquipGrid, source);
    EquipGridBig.CopyFrom(other.EquipGridBig, source);
    EquipPref.CopyFrom(other.EquipPref, source);
    CurrentEquip.CopyFrom(other.CurrentEquip, source);
}

void EquipList::Start() {
    Wire();
}

void EquipList::Wire() {
    GameObject* self = GetGameObject();
    // Runs on every call, ahead of the guard, so the template row is hidden again at each Init;
    // the click handlers below are set just once.
    UI::Show(EquipPref.Get(self), false);
    if (_wired)
        return;
    _wired = true;
    platform::WeakRef<EquipList> list = this;
    const auto close = [list] {
        if (list)
            list->Close();
    };
    if (auto* button = BtnClose.Get(self))
        button->SetOnClick(close);
    if (GameObject* mask = self->FindDescendant("clickMask"))
        platform::ui::UiEventListener::ReplaceClick(mask, close);
}

void EquipList::Close() {
    GetGameObject()->SetActive(false);
    if (OnBtnCloseClicked)
        OnBtnCloseClicked();
}

std::int32_t EquipList::GetATK(float power) {
    // Toward zero, saturating at the 32-bit limits.
    if (std::isnan(power))
        return 0;
    // As a float this limit rounds up to 2147483648, so the test catches each value too large for
    // the cast, which would otherwise be undefined. The largest float that passes is 2147483520.
    if (power >= 2147483647.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (power <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(power);
}

std::int32_t EquipList::GetATK(const Data::EquipData& equipData) {
    return GetATK(UserData::Instance().CalculateEquipBuff(equipData.ID()));
}

// Sorts strongest first on the truncated power. Pieces of 100.9 and 100.2 both get the key 100 and
// so keep their incoming order, while 101.0 goes ahead of them. Sorting small key and index pairs
// means each piece is moved just once, into `ordered`.
void EquipList::OrderByPower(std::vector<std::pair<EquipRef, float>>& pieces) {
    std::vector<std::pair<std::int32_t, std::size_t>> keys;  // key, index
    keys.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        keys.emplace_back(GetATK(pieces[i].second), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::pair<EquipRef, float>> ordered;
    ordered.reserve(pieces.size());
    for (const auto& key : keys)
        ordered.push_back(std::move(pieces[key.second]));
    pieces = std::move(ordered);
}

void EquipList::Init(const EquipRef& equipData, std::int32_t bodyPart) {
    GameObject* self = GetGameObject();
    self->SetActive(true);
    Wire();
    _bodyPart = bodyPart;
    UserData& user = UserData::Instance();
    // A record whose EID is 0 counts as an empty slot, just like a null one.
    const bool worn = equipData && equipData->EID() != 0;
    const float wornPower = worn ? user.CalculateEquipBuff(equipData->ID()) : 0.0f;
    EquipListItem* current = CurrentEquip.Get(self);
    UI::Show(current, worn);
    if (worn && current) {
        // The worn row takes no picks, and passing its own power twice keeps both arrows off.
        current->OnBtnSelectClickedEvent = nullptr;
        current->Init(equipData, bodyPart, wornPower, wornPower);
    }
    // With nothing worn the current row is hidden and the big grid is used instead. Both grids are
    // cleared, since the previous Init may have filled the other one.
    platform::ui::UiGrid* grid = worn ? EquipGrid.Get(self) : EquipGridBig.Get(self);
    ScreenParts::ClearGrid(EquipGrid.Get(self));
    ScreenParts::ClearGrid(EquipGridBig.Get(self));

    const std::uint32_t wornId = equipData ? equipData->ID() : 0;
    std::vector<std::pair<EquipRef, float>> candidates;
    for (const EquipRef& piece : *user.Equips()) {
        if (!piece || piece->ID() == wornId)
            continue;
        const Config::OneEquip* row = ScreenParts::EquipRow(piece->EID());
        // Body positions count from 0 and table slots from 1, so position 2 accepts slot 3. The
        // slot is unsigned, hence the widening before it is compared with a signed number.
        if (!row || static_cast<std::int64_t>(Config::EquipTable::GetSlot(*row)) != bodyPart + 1)
            continue;
        // The power is kept beside the piece, so sorting and drawing share one calculation.
        candidates.emplace_back(piece, user.CalculateEquipBuff(piece->ID()));
    }
    OrderByPower(candidates);

    GameObject* prefab = EquipPref.Get(self);
    platform::ui::UiScrollView* view = ScrollViewOf(grid);
    platform::WeakRef<EquipList> list = this;
    for (const auto& [piece, power] : candidates) {
        if (!prefab || !grid)
            break;
        GameObject* go = Flint::FlintExtensions::Clone(prefab);
        // Into the grid before it shows, so its widgets join the scroll view's panel.
        go->GetTransform()->SetParent(grid->GetTransform(), false);
        // The template was hidden by Wire, so its clone has to be switched on.
        go->SetActive(true);
        if (auto* drag = go->GetComponent<platform::ui::UiDragScrollView>())
            drag->SetScrollView(view);
        go->GetTransform()->SetLocalScale({1, 1, 1});
        if (auto* row = go->GetComponent<EquipListItem>()) {
            row->Init(piece, bodyPart, wornPower, power);
            row->OnBtnSelectClickedEvent = [list](const EquipRef& picked) {
                if (list)
                    list->EquipListItem_OnBtnSelectClickedHander(picked);
            };
        }
    }
    // Laid out once after the last row is in; the scroll position is reset afterwards so that it
    // goes by the finished layout.
    if (grid)
        grid->Reposition();
    if (view)
        view->ResetPosition();
}

void EquipList::EquipListItem_OnBtnSelectClickedHander(const EquipRef& data) {
    auto* rest = Net::OXRestClient::Instance();
    if (!data || !rest)
        return;
    platform::WeakRef<EquipList> list = this;
    // Sends the position given to the latest Init. The callback keeps the piece alive through its
    // shared pointer but the list only weakly; on failure the list stays open and no handler runs.
    Equipment::ChangeEquip(*rest, static_cast<std::uint32_t>(_bodyPart), data->ID(),
                           [list, data](bool ok) {
                               if (!ok)
                                   return;
                               Flint::FlintLog::Log("ChangeEquip True", Flint::FlintLogType::UI);
                               if (!list)
                                   return;
                               // Hidden before the handlers run, so that one which opens the list
                               // again is not undone by this call.
                               list->GetGameObject()->SetActive(false);
                               // A handler may re-open the list; raise from a copy.
                               const auto handlers = list->EquipListItem_OnBtnSelectClickedEvent;
                               for (const auto& handler : handlers) {
                                   if (handler)
                                       handler(data);
                               }
                               // Checked again because a handler may have destroyed the list.
                               if (list && list->OnBtnCloseClicked)
                                   list->OnBtnCloseClicked();
                           });
}

}  // namespace Orvex::Equipment
