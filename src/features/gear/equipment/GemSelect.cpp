/*
 * Fills a pop-up list with the bag's gems and reports the one tapped. GemSelect::Init empties both
 * grids, picks grid and scroll view by whether the socket holds a gem, then clones the hidden
 * template for each candidate except the socketed one. Each clone is a GemSelectItem that draws
 * itself from the config tables. A tap goes from the cell's button through its OnBtnSelectClicked
 * to the picker, which passes the id to its owner and hides. Start and Init both do the wiring, so
 * the picker works whichever runs first.
 */
#include "features/gear/equipment/GemSelect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/core/ItemTable.h"
#include "data/gear/GemTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "framework/AtlasManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDragScrollView.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "state/model/ItemData.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Equipment {
namespace {

using platform::GameObject;

void LogCellError(std::uint32_t gemKey, const std::exception& e) {
    Flint::FlintLog::LogError("gem cell " + std::to_string(gemKey) + ": " + e.what(),
                              Flint::FlintLogType::UI);
}

// The bag's gems with a count above 0, highest level first (equal levels keep bag order).
std::vector<std::uint32_t> Candidates() {
    // The level travels with the id so that the sort needs no further table lookups.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> gems;  // id, level
    const auto table = Config::GemTable::Instance();
    if (!table)
        return {};
    for (const auto& item : *Data::UserData::Instance().Items()) {
        if (!item || !item->Count() || item->Count()->Value() <= 0)
            continue;
        // The bag holds items of other kinds too; this test also keeps GetGemById from being asked
        // for an id the table lacks.
        if (!table->Contents().Contains(item->ID()))
            continue;
        gems.emplace_back(item->ID(), Config::GemTable::GetLevel(table->GetGemById(item->ID())));
    }
    // For example, bag order A(2), B(5), C(2) comes out as B, A, C; a plain sort could swap A and
    // C between showings.
    std::stable_sort(gems.begin(), gems.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::uint32_t> ids;
    ids.reserve(gems.size());
    for (const auto& gem : gems)
        ids.push_back(gem.first);
    return ids;
}

// Removes the cells of an earlier showing. `keep` is the template, which may itself sit inside the
// grid and must survive for the next cloning.
void ClearCells(platform::ui::UiGrid* grid, const GameObject* keep) {
    if (!grid)
        return;
    platform::Transform* t = grid->GetTransform();
    // Counts down because detaching a cell shortens the child list; counting up would skip the
    // neighbour that moves into its place.
    for (int i = t->ChildCount() - 1; i >= 0; --i) {
        GameObject* cell = t->GetChild(i)->GetGameObject();
        if (cell == keep)
            continue;
        cell->SetActive(false);
        // Detached at once, so the grid no longer lays the old cell out, whenever Destroy takes
        // effect.
        cell->GetTransform()->SetParent(nullptr, false);
        GameObject::Destroy(cell);
    }
}

}  // namespace

// Only the widget references are taken over. The callback, gem key and count subscription start
// empty, so whoever clones a cell must set OnBtnSelectClicked and call Init.
GemSelectItem::GemSelectItem(const GemSelectItem& other) : Flint::FlintBehaviour(other) {
    const GameObject* source = other.GetGameObject();
    Bg.CopyFrom(other.Bg, source);
    Icon.CopyFrom(other.Icon, source);
    Name.CopyFrom(other.Name, source);
    Count.CopyFrom(other.Count, source);
    Effect.CopyFrom(other.Effect, source);
    Effect2.CopyFrom(other.Effect2, source);
    BtnSelect.CopyFrom(other.BtnSelect, source);
}

void GemSelectItem::Start() {
    WireButton();
}

void GemSelectItem::OnDestroy() {
    _countDis.Dispose();
}

// The handler reads the callback and key at the moment of the tap, so a later Init or a newly
// assigned callback takes effect without rewiring.
void GemSelectItem::WireButton() {
    if (auto* button = BtnSelect.Get(GetGameObject())) {
        platform::WeakRef<GemSelectItem> self = this;
        button->SetOnClick([self] {
            if (self && self->OnBtnSelectClicked)
                self->OnBtnSelectClicked(self->_gemKey);
        });
    }
}

void GemSelectItem::Init(std::uint32_t gemKey, bool isSelected) {
    _gemKey = gemKey;
    GameObject* self = GetGameObject();
    self->SetActive(true);
    WireButton();
    // Dropped before any early return below; otherwise the label would go on following the
    // previous gem's count.
    _countDis.Dispose();
    if (auto* button = BtnSelect.Get(self)) {
        GameObject* go = button->GetGameObject();
        if (GameObject* txt = go->Find("txt"))
            UI::SetText(txt->GetComponent<platform::ui::UiLabel>(),
                        UI::TranslationManager::GetTransResultById(isSelected ? TakeOffTextId
                                                                              : EquipTextId));
        UI::Show(go->Find("disable"), false);
        UI::Show(go->Find("enable"), true);
    }
    // The button is already wired and captioned here, so a socketed gem with no bag record can
    // still be taken off.
    const auto record = Data::UserData::Instance().GetItem(gemKey);
    if (!record)
        return;
    try {
        const auto items = Config::ItemTable::Instance();
        const Config::OneItem& row = items->GetItemById(gemKey);
        if (auto* bg = Bg.Get(self))
            bg->SetSpriteName("0_" + std::to_string(Config::ItemTable::GetRank(row)));
        if (auto* icon = Icon.Get(self)) {
            if (auto* atlases = Flint::AtlasManager::Instance())
                atlases->SetSpriteByItemId(gemKey, icon);
            else
                icon->SetSpriteName(Config::ItemTable::GetAni(row));
        }
        UI::SetText(Name.Get(self), items->GetName(row));
        if (record->Count()) {
            platform::WeakRef<GemSelectItem> cell = this;
            // Subscribed before the gem lookups, so the count stays live even if one of those
            // throws.
            _countDis = record->Count()->Subscribe([cell](std::int64_t count) {
                if (cell)
                    UI::SetText(cell->Count.Get(cell->GetGameObject()), std::to_string(count));
            });
        }
        const auto& gem = Config::GemTable::Instance()->GetGemById(gemKey);
        const auto buffs = Config::GemTable::GetAttributesId(gem);
        const auto properties = Config::BuffsPropertyTable::Instance();
        const std::uint32_t level = Config::GemTable::GetLevel(gem);
        // Describes the k-th attribute at the gem's own level; callers check the number of buffs
        // first.
        const auto describe = [&](std::size_t k) {
            return properties->GetDescriptionByIdAndLevel(static_cast<std::uint32_t>(buffs.at(k)),
                                                          level, 1);
        };
        UI::SetText(Effect.Get(self), buffs.empty() ? std::string() : describe(0));
        auto* second = Effect2.Get(self);
        // A cell can be filled again with another gem, so the second line is switched both ways:
        // hidden for one attribute, shown for two.
        UI::Show(second, buffs.size() >= 2);
        if (buffs.size() >= 2)
            UI::SetText(second, describe(1));
    } catch (const std::exception& e) {
        // A gem without its item, gem or buff row: the cell keeps what it has shown so far.
        LogCellError(gemKey, e);
    }
}

// The two owner callbacks are not copied; a cloned picker reports to nobody until its owner sets
// them.
GemSelect::GemSelect(const GemSelect& other) : Flint::FlintBehaviour(other) {
    const GameObject* source = other.GetGameObject();
    Sv.CopyFrom(other.Sv, source);
    SvBig.CopyFrom(other.SvBig, source);
    Grid.CopyFrom(other.Grid, source);
    GridBig.CopyFrom(other.GridBig, source);
    ItemPref.CopyFrom(other.ItemPref, source);
    EquipedGem.CopyFrom(other.EquipedGem, source);
    NoGem.CopyFrom(other.NoGem, source);
    Veil.CopyFrom(other.Veil, source);
    BtnClose.CopyFrom(other.BtnClose, source);
}

void GemSelect::Start() {
    Wire();
}

void GemSelect::Wire() {
    GameObject* self = GetGameObject();
    // The template stays hidden, which is why Init has to activate each clone itself.
    UI::Show(ItemPref.Get(self), false);
    platform::WeakRef<GemSelect> picker = this;
    const auto close = [picker] {
        if (picker)
            picker->Close();
    };
    if (auto* button = BtnClose.Get(self))
        button->SetOnClick(close);
    if (GameObject* veil = Veil.Get(self))
        platform::ui::UiEventListener::ReplaceClick(veil, close);
}

void GemSelect::Init(
    const std::shared_ptr<platform::rx::ReactiveProperty<std::uint32_t>>& gemData) {
    GameObject* self = GetGameObject();
    self->SetActive(true);
    Wire();
    GameObject* prefab = ItemPref.Get(self);
    ClearCells(Grid.Get(self), prefab);
    // Both grids are emptied because the previous showing may have filled the other one.
    ClearCells(GridBig.Get(self), prefab);
    // A missing gem value is treated like an empty socket.
    const std::uint32_t g = gemData ? gemData->Value() : 0;
    platform::WeakRef<GemSelect> picker = this;
    const auto choose = [picker](std::uint32_t gemKey) {
        if (picker)
            picker->GemItem_BtnSelectClicked(gemKey);
    };

    platform::ui::UiScrollView* view = g != 0 ? Sv.Get(self) : SvBig.Get(self);
    platform::ui::UiGrid* grid = g != 0 ? Grid.Get(self) : GridBig.Get(self);
    if (prefab) {
        // Set on the template before cloning, so that the clones are made from one already tied to
        // the view in use.
        if (auto* drag = prefab->GetComponent<platform::ui::UiDragScrollView>())
            drag->SetScrollView(view);
    }
    GemSelectItem* fixed = EquipedGem.Get(self);
    UI::Show(fixed, g != 0);
    if (g != 0 && fixed) {
        fixed->OnBtnSelectClicked = choose;
        fixed->Init(g, true);
    }
    // With an empty socket the excluded id is 9999999, which matches no candidate, so the whole
    // list is shown.
    const std::uint32_t excluded = g != 0 ? g : NoExcludedGem;

    const std::vector<std::uint32_t> candidates = Candidates();
    for (std::uint32_t id : candidates) {
        if (id == excluded || !prefab || !grid)
            continue;
        GameObject* go = Flint::FlintExtensions::Clone(prefab);
        go->GetTransform()->SetParent(grid->GetTransform(), false);
        go->SetActive(true);
        go->SetName(std::to_string(id));
        go->GetTransform()->SetLocalScale({1, 1, 1});
        if (auto* cell = go->GetComponent<GemSelectItem>()) {
            cell->OnBtnSelectClicked = choose;
            cell->Init(id, false);
        }
    }
    // Tested before the socketed gem is left out: if the bag holds that gem alone, there is one
    // candidate and NoGem stays hidden.
    UI::Show(NoGem.Get(self), candidates.empty());

    // One layout pass after all cells are in, rather than one per cell.
    if (grid)
        grid->Reposition();
    if (view)
        StartCoroutine(ResetScrollNextFrame(view));
}

// Waits a frame before resetting the scroll position. The view is held weakly because it may be
// destroyed during the wait.
platform::Routine GemSelect::ResetScrollNextFrame(
    platform::WeakRef<platform::ui::UiScrollView> view) {
    co_await platform::NextFrame{};
    if (auto* v = view.Get())
        v->ResetPosition();
}

// The owner is told first and the picker hides afterwards, so it ends up hidden even if the
// callback shows it again.
void GemSelect::GemItem_BtnSelectClicked(std::uint32_t gemKey) {
    if (GemItem_OnBtnSelectClicked)
        GemItem_OnBtnSelectClicked(gemKey);
    GetGameObject()->SetActive(false);
}

// Hides before telling the owner, the reverse of a gem choice, so a callback that reopens the
// picker leaves it open.
void GemSelect::Close() {
    GetGameObject()->SetActive(false);
    if (OnBtnCloseClicked)
        OnBtnCloseClicked();
}

}  // namespace Orvex::Equipment
