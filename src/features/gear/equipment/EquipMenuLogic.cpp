/*
 * Runs the bag menu from its first tab selection to its shortcuts out to other menus. onStart
 * binds the clicks and then selects the starting toggle, which sends control through OnTabChange
 * to the matching layer and, for layer 0, to InitEquipsLayer. That build fills _classifiedEquips,
 * the map of weak cell references by rank that Filter, ResetSelectStatus and ClearObjs later work
 * from. Quality buttons change just the flags in _conditions; Filter reads them when it moves
 * cells in and out of the grid. Handlers and coroutines hold weak references to the menu and test
 * them after each wait, since it can close meanwhile.
 */
#include "features/gear/equipment/EquipMenuLogic.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "Messages/CommonMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemTable.h"
#include "data/gear/EquipTable.h"
#include "data/idle/OnHookCalculater.h"
#include "data/shop/TicketConfigTable.h"
#include "features/gear/equipment/AutoSellMenu.h"
#include "features/gear/equipment/EquipDetailMenu.h"
#include "features/gear/equipment/EquipItem.h"
#include "features/gear/equipment/EquipScreenParts.h"
#include "features/gear/equipment/EquipScreenSeams.h"
#include "framework/ChildRefList.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiToggle.h"
#include "state/model/ItemData.h"
#include "state/model/UserData.h"
#include "state/records/EquipData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/AutoDepthLogic.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "features/gear/equipment/EquipRequests.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Equipment {
namespace {

using Data::UserData;
using platform::GameObject;
using UI::TranslationManager;

// The decimal integer a name spells, else none.
std::optional<int> NameNumber(const GameObject* go) {
    // Nine digits at most, so the largest value, 999999999, fits an int and std::stoi cannot
    // throw. A minus sign fails the digit test, so a result is zero or more: "12" gives 12, while
    // "-1", "btnOK" and an empty name give none.
    const std::string& name = go->Name();
    if (name.empty() || name.size() > 9 ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(name);
}

// Accepts a null object and does nothing, so callers can pass an unchecked lookup and a template
// without that button just goes without the click.
void Click(GameObject* go, std::function<void()> handler) {
    if (go)
        platform::ui::UiEventListener::ReplaceClick(go, std::move(handler));
}

// The children of the filter panel that are quality buttons.
std::vector<GameObject*> QualityButtons(GameObject* filter) {
    // Looks at direct children alone and tells quality buttons from the rest by a numeric name, so
    // "btnOK" is left out while "0" to "4" are kept.
    std::vector<GameObject*> buttons;
    if (!filter)
        return buttons;
    platform::Transform* t = filter->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        GameObject* child = t->GetChild(i)->GetGameObject();
        if (NameNumber(child))
            buttons.push_back(child);
    }
    return buttons;
}

// Destroys the depth components of a closing menu, as the shortcuts do before closing it.
void DropDepths(GameObject* root) {
    // Collects first and destroys afterwards, so the walk over the children finishes before any
    // component is removed.
    std::vector<UI::AutoDepthLogic*> depths;
    const std::function<void(GameObject*)> walk = [&](GameObject* go) {
        if (auto* d = go->GetComponent<UI::AutoDepthLogic>())
            depths.push_back(d);
        platform::Transform* t = go->GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i)
            walk(t->GetChild(i)->GetGameObject());
    };
    walk(root);
    for (auto* d : depths)
        d->DestroyMe();
}

// Takes a weak reference because it outlives the menu: the smithy call comes after unpop has
// finished. If the menu is already gone, the closing part is skipped and the smithy still opens.
platform::Routine CloseThenSmithy(platform::WeakRef<EquipMenuLogic> menu) {
    if (menu) {
        DropDepths(menu->GetGameObject());
        co_await menu->unpop();
    }
    platform::Routine click =
        EquipScreenSeams::Call("SmithyClick", EquipScreenSeams::Current().SmithyClick);
    co_await std::move(click);
}

// Same closing steps as CloseThenSmithy, then the building menu is opened through the base UI
// manager. The tab switch sits in the loaded callback because it needs the finished menu object; a
// null menu skips it.
platform::Routine CloseThenGemCompose(platform::WeakRef<EquipMenuLogic> menu) {
    if (menu) {
        DropDepths(menu->GetGameObject());
        co_await menu->unpop();
    }
    // Fetched after the close has been awaited, so the pointer isn't held across that wait. With
    // no base manager the routine ends with the bag closed.
    UI::UIManager* base = UI::UIManager::BaseInstance();
    if (!base)
        co_return;
    const auto onLoaded = [](UI::MenuBase* building) {
        if (building)
            EquipScreenSeams::Call("TabToFunction2", EquipScreenSeams::Current().TabToFunction2,
                                   *building);
    };
    platform::Routine open = base->popMenuAsync<UI::MenuBase>(
        "BuildingUpgradeMenu", onLoaded, true, UI::MenuBase::Param{std::uint32_t{2}});
    co_await std::move(open);
}

}  // namespace

// Copies the child references one by one, each with the source's root object. Running state is
// left out on purpose of a clone: tab choice, filter flags, cell map, _bagBuilt and subscriptions
// start from their defaults. A new ChildRef field must be added here too, or clones will hold a
// default one.
EquipMenuLogic::EquipMenuLogic(const EquipMenuLogic& other) : UI::MenuBase(other) {
    const GameObject* source = other.GetGameObject();
    BtnTabs = Flint::ChildRefList<platform::ui::UiToggle>::Copy(other.BtnTabs, source);
    Layers = Flint::ChildRefList<GameObject>::Copy(other.Layers, source);
    BtnClose = Flint::ChildRefList<GameObject>::Copy(other.BtnClose, source);
    BtnFilter.CopyFrom(other.BtnFilter, source);
    BtnSelectAll.CopyFrom(other.BtnSelectAll, source);
    BtnMelting.CopyFrom(other.BtnMelting, source);
    BtnBack.CopyFrom(other.BtnBack, source);
    BtnUnmountAll.CopyFrom(other.BtnUnmountAll, source);
    BtnGemCompose.CopyFrom(other.BtnGemCompose, source);
    BtnBagExpand.CopyFrom(other.BtnBagExpand, source);
    FilterMenu.CopyFrom(other.FilterMenu, source);
    BagContent.CopyFrom(other.BagContent, source);
    MeltingCount.CopyFrom(other.MeltingCount, source);
    NoItemLabel.CopyFrom(other.NoItemLabel, source);
    Sv.CopyFrom(other.Sv, source);
    EquipGrid.CopyFrom(other.EquipGrid, source);
    EquipPref.CopyFrom(other.EquipPref, source);
    NoItemSprite.CopyFrom(other.NoItemSprite, source);
    _autoSell.CopyFrom(other._autoSell, source);
    _btnSellSetting.CopyFrom(other._btnSellSetting, source);
}

// A menu destroyed before it woke gets no OnDestroy; its store watches end here too.
EquipMenuLogic::~EquipMenuLogic() {
    _subscriptions.Dispose();
}

// Ends the store watches before the base class tears down. The destructor calls Dispose again
// after this, so repeated disposal is part of the normal path.
void EquipMenuLogic::OnDestroy() {
    _subscriptions.Dispose();
    UI::MenuBase::OnDestroy();
}

// With four tabs, last is 3, so 7 becomes 3 and -2 becomes 0. With no tabs last is -1, and the
// inner max keeps the upper bound at 0, since std::clamp needs a low bound no greater than the
// high one.
void EquipMenuLogic::SetStartingTab(std::int32_t index) {
    const auto last = static_cast<std::int32_t>(BtnTabs.size()) - 1;
    _initTab = std::clamp(index, 0, std::max(last, 0));
}

void EquipMenuLogic::ShowMask(bool show) {
    UI::Show(GetGameObject()->Find("mask"), show);
}

// Gives null for an index past the list, so callers can turn a toggle's number into a layer
// without their own range check.
GameObject* EquipMenuLogic::LayerAt(std::size_t index) const {
    return index < Layers.size() ? Layers[index].Get(GetGameObject()) : nullptr;
}

// Swaps two children of the toggle: "Label" shows while it is unselected and "txt" while it is
// selected.
void EquipMenuLogic::ShowTabLook(platform::ui::UiToggle* toggle, bool selected) {
    if (!toggle)
        return;
    GameObject* go = toggle->GetGameObject();
    UI::Show(go->Find("Label"), !selected);
    UI::Show(go->Find("txt"), selected);
}

// The order matters: all tabs get the unselected look, the layers are set, the clicks are bound,
// and the starting toggle is selected last so that the bound handler sees that change.
void EquipMenuLogic::onStart() {
    UserData& user = UserData::Instance();
    GameObject* self = GetGameObject();
    if (auto* autoSell = _autoSell.Get(self))
        autoSell->InitOnHookSettings();
    UI::Show(_btnSellSetting.Get(self), user.Level()->Value() > 1);
    UI::MenuBase::onStart();
    const auto flag = user.RedPointSubjects().find(Data::RedPointCondition::Item_SpecialB);
    // A store that never raised this point has nothing to switch off or keep.
    if (flag != user.RedPointSubjects().end() && flag->second) {
        // The flag is cleared before the red point update is requested, so the update works from
        // the new value.
        flag->second->SetValue(false);
        user.UpdateBClassRedpoint({Data::RedPointCondition::Item_SpecialB});
    }
    for (const auto& tab : BtnTabs)
        ShowTabLook(tab.Get(self), false);
    // The starting tab's layer alone: the tab change below hides only a layer it saw selected.
    for (std::size_t i = 0; i < Layers.size(); ++i)
        UI::Show(LayerAt(i), i == static_cast<std::size_t>(_initTab));
    // Must run before the toggle is set below: the OnChange handlers added here are what carry the
    // selection to OnTabChange.
    AddClickEvent();
    if (BtnTabs.empty())
        return;
    // Cleared before the starting tab is marked. When _initTab is 0 both are the same toggle, and
    // the reverse order would leave it not starting active.
    if (auto* first = BtnTabs.front().Get(self))
        first->StartsActive = false;
    if (auto* start = BtnTabs[static_cast<std::size_t>(_initTab)].Get(self)) {
        start->StartsActive = true;
        // The toggles may have started already: select it now, which runs the tab change.
        start->Set(true);
    }
}

void EquipMenuLogic::AddClickEvent() {
    GameObject* self = GetGameObject();
    // Handlers capture this weak reference rather than the menu pointer, so a click or change
    // arriving after the menu is destroyed does nothing.
    platform::WeakRef<EquipMenuLogic> menu = this;
    for (const auto& ref : BtnTabs) {
        if (auto* tab = ref.Get(self)) {
            // The handler doesn't say which toggle fired; OnTabChange asks the toggle group for
            // the active one.
            tab->OnChange.Add([menu] {
                if (menu)
                    menu->OnTabChange();
            });
        }
    }
    // A close button hides its own parent object, so it must sit directly under the panel it
    // closes. The menu itself stays open.
    for (const auto& ref : BtnClose) {
        GameObject* button = ref.Get(self);
        platform::WeakRef<GameObject> clicked = button;
        Click(button, [clicked] {
            if (clicked)
                if (platform::Transform* parent = clicked->GetTransform()->Parent())
                    parent->GetGameObject()->SetActive(false);
        });
    }
    // Wired here, on the menu's own copy: a click bound at layout time would open the template's
    // hidden panel.
    Click(_btnSellSetting.Get(self), [menu] {
        if (!menu)
            return;
        if (auto* autoSell = menu->_autoSell.Get(menu->GetGameObject()))
            if (platform::Transform* panel = autoSell->GetGameObject()->GetTransform()->Parent())
                panel->GetGameObject()->SetActive(true);
    });
    Click(BtnBack.Get(self), [menu] {
        if (menu)
            menu->unpopMe();
    });
    Click(BtnSelectAll.Get(self), [menu] {
        if (menu)
            menu->OnBtnSelectAllClicked();
    });
    Click(BtnFilter.Get(self), [menu] {
        if (menu)
            menu->OnBtnFilterClicked();
    });
    Click(BtnMelting.Get(self), [menu] {
        if (menu)
            menu->OnBtnMeltingClicked();
    });
    Click(BtnGemCompose.Get(self), [menu] {
        if (menu)
            menu->OnBtnGemComposeClicked();
    });
    // Found by name rather than through a ChildRef. Its OK button is what applies the chosen
    // qualities: it starts Filter on the menu and then hides the button's parent.
    GameObject* filterPanel = self->FindDescendant("Filter");
    if (GameObject* ok = filterPanel ? filterPanel->Find("btnOK") : nullptr) {
        platform::WeakRef<GameObject> okRef = ok;
        Click(ok, [menu, okRef] {
            if (!menu)
                return;
            menu->StartCoroutine(menu->Filter());
            if (okRef)
                if (platform::Transform* parent = okRef->GetTransform()->Parent())
                    parent->GetGameObject()->SetActive(false);
        });
    }
    // Hides each mark to agree with _conditions, which starts with every flag false.
    for (GameObject* button : QualityButtons(FilterMenu.Get(self))) {
        UI::Show(button->Find("mark"), false);
        platform::WeakRef<GameObject> ref = button;
        Click(button, [menu, ref] {
            if (menu && ref)
                menu->OnBtnFilterTypeToggle(ref.Get());
        });
    }
    // Each click mask hides the object two levels above it, so moving a mask within the template
    // changes what it closes. With no grandparent nothing is hidden, but the menu's "mask" is
    // still shown.
    for (GameObject* mask : ScreenParts::FindDescendants(self, "clickMask")) {
        platform::WeakRef<GameObject> ref = mask;
        Click(mask, [menu, ref] {
            if (!menu || !ref)
                return;
            platform::Transform* parent = ref->GetTransform()->Parent();
            platform::Transform* grand = parent ? parent->Parent() : nullptr;
            if (grand)
                grand->GetGameObject()->SetActive(false);
            menu->ShowMask(true);
        });
    }
    // Keeps the expand button in step with the store: a count of 9 leaves it shown and 10 hides
    // it.
    _subscriptions.Add(UserData::Instance().BagExpansion()->Subscribe([menu](std::int32_t n) {
        if (menu)
            UI::Show(menu->BtnBagExpand.Get(menu->GetGameObject()), n < MaxBagExpansions);
    }));
    Click(BtnBagExpand.Get(self), [menu] {
        if (menu)
            menu->StartCoroutine(menu->BagExpand());
    });
}

void EquipMenuLogic::OnTabChange() {
    platform::ui::UiToggle* selected = platform::ui::UiToggle::GetActiveToggle(TabGroup);
    if (!selected)
        return;
    // The layer comes from the toggle's name, not from its position in BtnTabs, so a toggle named
    // "2" shows Layers[2]. A name that is no number leaves the shown tab as it is.
    const std::optional<int> n = NameNumber(selected->GetGameObject());
    if (!n)
        return;
    if (static_cast<std::size_t>(*n) >= Layers.size()) {
        // Refused: the shown tab is selected again.
        if (auto* current = _currentTog.Get(); current && current != selected)
            current->Set(true);
        // Leaves _currentTog unchanged, so the toggle restored above is still the recorded one. On
        // the very first selection there is none to restore.
        return;
    }
    // The old layer is hidden before the new one is shown. When the same toggle is reported again
    // both are one layer, and this order leaves it visible.
    if (auto* current = _currentTog.Get()) {
        if (const std::optional<int> shown = NameNumber(current->GetGameObject()))
            UI::Show(LayerAt(static_cast<std::size_t>(*shown)), false);
        ShowTabLook(current, false);
    }
    _currentTog = selected;
    UI::Show(LayerAt(static_cast<std::size_t>(*n)), true);
    ShowTabLook(selected, true);
    const GameObject* self = GetGameObject();
    // The action buttons belong to layers: unmount-all and gem compose go with 1, melting and the
    // sell settings with 0. Any other tab hides all four.
    UI::Show(BtnUnmountAll.Get(self), *n == 1);
    UI::Show(BtnGemCompose.Get(self), *n == 1);
    UI::Show(BtnMelting.Get(self), *n == 0);
    UI::Show(_btnSellSetting.Get(self), *n == 0);
    // The bag is built when layer 0 is first shown, so a menu started on another tab puts off that
    // work.
    if (*n == 0)
        InitEquipsLayer();
}

void EquipMenuLogic::InitEquipsLayer() {
    // Once per menu: a filter may park every cell beside the grid, which must not build the bag
    // a second time.
    if (_bagBuilt)
        return;
    // Set before the build starts, so a second visit to the tab adds neither cells nor
    // subscriptions.
    _bagBuilt = true;
    UserData& user = UserData::Instance();
    GameObject* self = GetGameObject();
    const std::array<std::uint32_t, 8> worn = user.GetEquips();
    const auto isWorn = [worn](std::uint32_t id) {
        return std::find(worn.begin(), worn.end(), id) != worn.end();
    };
    struct Cell {
        std::shared_ptr<Data::EquipData> piece;
        std::uint32_t rank;
    };
    // The rank is looked up once per piece and kept beside it, for both the sort and the map key.
    // A piece without a table row is logged and gets no cell.
    std::vector<Cell> bag;
    for (const auto& piece : *user.Equips()) {
        if (!piece || isWorn(piece->ID()))
            continue;
        const Config::OneEquip* row = ScreenParts::EquipRow(piece->EID());
        if (!row) {
            ScreenParts::LogMissingRow(piece->EID());
            continue;
        }
        bag.push_back({piece, Config::EquipTable::GetRank(*row)});
    }
    // Lowest rank first, with equal ranks in store order: ranks 3, 1, 3 become 1, 3, 3. Filter
    // walks the map in ascending key order, so an unfiltered rebuild gives this same sequence.
    std::stable_sort(bag.begin(), bag.end(),
                     [](const Cell& a, const Cell& b) { return a.rank < b.rank; });
    UI::Show(NoItemSprite.Get(self), bag.empty());
    if (bag.empty())
        UI::SetText(NoItemLabel.Get(self), TranslationManager::GetTransResultById(EmptyBagTextId));

    GameObject* prefab = EquipPref.Get(self);
    platform::ui::UiGrid* grid = EquipGrid.Get(self);
    for (const Cell& cell : bag) {
        if (!prefab || !grid)
            break;
        GameObject* go = Flint::FlintExtensions::Clone(prefab);
        go->SetActive(true);
        go->SetName(std::to_string(cell.piece->EID()));
        auto* item = go->GetComponent<EquipItem>();
        if (item)
            item->Init(cell.piece);
        // The click handler holds its own shared pointer, so the record stays alive for the detail
        // menu for as long as the handler exists.
        const std::shared_ptr<Data::EquipData> piece = cell.piece;
        Click(go, [piece] {
            auto* main = UI::MainMenuUIGroupManager::Instance();
            if (!main)
                return;
            if (auto* detail = main->popMenuImmediate<EquipDetailMenu>(EquipDetailMenu::MenuName))
                detail->SetDescription(piece);
        });
        go->GetTransform()->SetParent(grid->GetTransform(), false);
        go->GetTransform()->SetLocalScale({1, 1, 1});
        // Filter brings back just the cells listed here, so the cell template must carry an
        // EquipItem. The map holds weak references and does not keep cells alive.
        if (item)
            _classifiedEquips[cell.rank].emplace_back(item);
    }
    if (grid)
        grid->Reposition();

    platform::WeakRef<EquipMenuLogic> menu = this;
    const auto melting = user.GetItemSafely(Config::ConfigsExtensions::Melting_ID);
    _subscriptions.Add(melting->Count()->Subscribe([menu](std::int64_t count) {
        if (menu)
            UI::SetText(menu->MeltingCount.Get(menu->GetGameObject()), std::to_string(count));
    }));
    // Writes unworn pieces over the limit: 20 records with 6 worn begin the text "14/". Null
    // records are not counted.
    const auto showContent = [menu, isWorn] {
        if (!menu)
            return;
        UserData& u = UserData::Instance();
        const auto unworn = std::count_if(u.Equips()->begin(), u.Equips()->end(),
                                          [&](const auto& p) { return p && !isWorn(p->ID()); });
        UI::SetText(menu->BagContent.Get(menu->GetGameObject()),
                    std::to_string(unworn) + "/" +
                        std::to_string(Data::OnHookCalculater::GetMaxEquipCount(u)));
    };
    // Two watches feed one label, because each half changes by itself: the piece count alters the
    // left number and a bag expansion the right.
    _subscriptions.Add(
        user.Equips()->ObserveCountChanged(true).Subscribe([showContent](int) { showContent(); }));
    _subscriptions.Add(
        user.BagExpansion()->Subscribe([showContent](std::int32_t) { showContent(); }));
}

platform::Routine EquipMenuLogic::Filter() {
    // Needed for the check after the wait, when the menu may have been destroyed and its members
    // can't be read.
    platform::WeakRef<EquipMenuLogic> self = this;
    // Selection is dropped first, so a cell about to be hidden can't come back later still marked.
    ResetSelectStatus();
    platform::ui::UiGrid* grid = EquipGrid.Get(GetGameObject());
    if (!grid)
        co_return;
    platform::WeakRef<platform::ui::UiGrid> gridRef = grid;
    platform::Transform* t = grid->GetTransform();
    // Walks backwards because SetParent takes the cell out of this child list; going forwards
    // would shift the rest down and skip every second one. Cells are parked under the grid's
    // parent and switched off, not destroyed, so a later filter can reuse them.
    for (int i = t->ChildCount() - 1; i >= 0; --i) {
        GameObject* cell = t->GetChild(i)->GetGameObject();
        cell->GetTransform()->SetParent(t->Parent(), false);
        cell->SetActive(false);
    }
    co_await platform::NextFrame{};
    // The grid is checked separately from the menu, since either can go during the frame. From
    // here on it is reached through gridRef.
    if (!self || !gridRef)
        co_return;
    const auto add = [&](const std::vector<platform::WeakRef<EquipItem>>& cells) {
        for (const auto& cell : cells) {
            if (!cell)
                continue;
            GameObject* go = cell->GetGameObject();
            go->SetActive(true);
            go->GetTransform()->SetParent(gridRef->GetTransform(), false);
        }
    };
    // No quality chosen means no filter, so every rank returns, including one outside 1 to 5 that
    // no flag covers.
    const bool any = std::any_of(_conditions.begin(), _conditions.end(), [](bool f) { return f; });
    if (!any) {
        for (const auto& [rank, cells] : _classifiedEquips)
            add(cells);
    } else {
        // Ranks start at 1 and flags at 0: button "0" governs rank 1 and button "4" rank 5. With
        // flags 1 and 3 set, ranks 2 and 4 return and the others stay parked.
        for (std::uint32_t q = 1; q <= 5; ++q) {
            const auto found = _classifiedEquips.find(q);
            if (_conditions[q - 1] && found != _classifiedEquips.end())
                add(found->second);
        }
    }
    // Lays the cells out before the scroll view is reset, so the view returns to its start over
    // the new content.
    gridRef->Reposition();
    if (auto* view = Sv.Get(GetGameObject()))
        view->ResetPosition();
}

void EquipMenuLogic::SetSelectAllText(std::int32_t textId) {
    GameObject* button = BtnSelectAll.Get(GetGameObject());
    GameObject* label = button ? button->Find("Label") : nullptr;
    UI::SetText(label ? label->GetComponent<platform::ui::UiLabel>() : nullptr,
                TranslationManager::GetTransResultById(textId));
}

void EquipMenuLogic::OnBtnSelectAllClicked() {
    platform::ui::UiGrid* grid = EquipGrid.Get(GetGameObject());
    // An empty grid leaves both the flag and the button text alone, so the button can't offer a
    // cancel with nothing selected.
    if (!grid || grid->GetTransform()->ChildCount() == 0)
        return;
    _isSelected = !_isSelected;
    SetSelectAllText(_isSelected ? CancelTextId : SelectAllTextId);
    // Goes through the grid's children, so pieces parked by a filter are not marked.
    for (platform::Transform* t : grid->GetChildList()) {
        if (auto* cell = t->GetGameObject()->GetComponent<EquipItem>())
            UI::Show(cell->Selected.Get(cell->GetGameObject()), _isSelected);
    }
}

// Unlike the select-all click, this clears marks through the rank map and so reaches parked cells
// as well as those in the grid.
void EquipMenuLogic::ResetSelectStatus() {
    _isSelected = false;
    SetSelectAllText(SelectAllTextId);
    for (const auto& [rank, cells] : _classifiedEquips) {
        for (const auto& cell : cells) {
            if (cell)
                UI::Show(cell->Selected.Get(cell->GetGameObject()), false);
        }
    }
}

void EquipMenuLogic::OnBtnFilterClicked() {
    if (GameObject* filter = FilterMenu.Get(GetGameObject()))
        filter->SetActive(!filter->ActiveSelf());
}

// Flips one flag and its mark; the grid stays as it is until the OK button runs Filter. Names from
// "0" to "4" are accepted, and "5" or a non-numeric name is ignored.
void EquipMenuLogic::OnBtnFilterTypeToggle(GameObject* button) {
    const std::optional<int> i = button ? NameNumber(button) : std::nullopt;
    if (!i || *i < 0 || *i >= static_cast<int>(_conditions.size()))
        return;
    const auto index = static_cast<std::size_t>(*i);
    _conditions[index] = !_conditions[index];
    UI::Show(button->Find("mark"), _conditions[index]);
}

void EquipMenuLogic::OnBtnMeltingClicked() {
    // Started on the shared runner instead of the menu's own StartCoroutine, because the routine
    // still has steps to run once the menu has closed.
    platform::RoutineRunner::Main().StartCoroutine(CloseThenSmithy(this));
}

void EquipMenuLogic::OnBtnGemComposeClicked() {
    platform::RoutineRunner::Main().StartCoroutine(CloseThenGemCompose(this));
}

platform::Routine EquipMenuLogic::BagExpand() {
    UserData& user = UserData::Instance();
    const std::int32_t n = user.BagExpansion()->Value();
    const Config::OneTicketCost* row = nullptr;
    if (const auto tickets = Config::TicketConfigTable::Instance()) {
        if (const auto* entry =
                tickets->Contents().Find(static_cast<std::uint32_t>(Config::TicketType::Bag)))
            row = &entry->value();
    }
    // The number of expansions already made is the index of the next price: after 2 expansions
    // cost(2), the third entry, applies. With three entries, n = 3 is past the end and the routine
    // stops here.
    if (!row || n < 0 || n >= row->cost_size()) {
        UI::KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(ExpandedTextId));
        co_return;
    }
    const auto [itemId, count] = Config::TicketConfigTable::GetCost(row->cost(n));
    platform::WeakRef<EquipMenuLogic> self = this;
    Net::OXRestClient* const held = co_await UI::MenuBaseExtensions::Purchase(this, itemId, count);
    // Stops before the question is shown when Purchase gives no client or the menu was destroyed
    // during the wait.
    if (!held || !self)
        co_return;
    std::string name;
    // The name serves the question's text alone, so a failed lookup is logged and the question
    // still appears with an empty name.
    try {
        const auto items = Config::ItemTable::Instance();
        name = items->GetName(items->GetItemById(itemId));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("bag expansion cost item: ") + e.what(),
                                  Flint::FlintLogType::UI);
    }
    UI::KZExtensions::PopCommonMenu(
        TranslationManager::FormatById(ExpandAskTextId, count, name), [] {
            // The confirm callback captures nothing and fetches the client afresh, so it works
            // even if the menu has closed while the question was open. The bag count and the
            // expand button follow the BagExpansion watches.
            auto* rest = Net::OXRestClient::Instance();
            if (!rest)
                return;
            Equipment::EquipBagExpand(*rest, [](const Message::CommonMsgWithParamList&) {
                UI::KZExtensions::PopFloatingBar(
                    TranslationManager::GetTransResultById(ExpandedTextId));
            });
        });
}

// Removes the cells of the given ranks, or all of them, and rebuilds the grid. The qualities are
// map ranks starting at 1, not the 0-based numbers of the filter buttons.
platform::Routine EquipMenuLogic::ClearObjs(std::vector<std::uint32_t> qualities, bool all) {
    platform::WeakRef<EquipMenuLogic> self = this;
    _isSelected = false;
    SetSelectAllText(SelectAllTextId);
    std::vector<platform::WeakRef<EquipItem>> taken;
    // Entries leave the map before their objects are destroyed, so the later Filter doesn't meet
    // them. Erasing also makes a repeated quality harmless: for {2, 2} the second lookup finds
    // nothing.
    if (all) {
        for (auto& [rank, cells] : _classifiedEquips)
            taken.insert(taken.end(), cells.begin(), cells.end());
        _classifiedEquips.clear();
    } else {
        for (std::uint32_t q : qualities) {
            const auto found = _classifiedEquips.find(q);
            if (found == _classifiedEquips.end())
                continue;
            taken.insert(taken.end(), found->second.begin(), found->second.end());
            _classifiedEquips.erase(found);
        }
    }
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        // A cell may have been destroyed elsewhere already; its weak reference is then empty and
        // is passed over.
        if (*it)
            GameObject::Destroy((*it)->GetGameObject());
    }
    // Flags and marks are cleared together, so the Filter started below runs without a filter and
    // shows every remaining piece.
    _conditions.fill(false);
    for (GameObject* button : QualityButtons(FilterMenu.Get(GetGameObject())))
        UI::Show(button->Find("mark"), false);
    co_await platform::NextFrame{};
    // Filter runs as its own coroutine, so this routine ends without waiting for the grid to be
    // refilled.
    if (self)
        StartCoroutine(Filter());
}

}  // namespace Orvex::Equipment
