/*
 * Builds the gem tab's two grids from the user's sockets and bag and keeps them in step with later
 * changes. Start wires the panel and the unmount button once, then runs CreatItems, which the
 * unload callbacks run again to clear and rebuild both grids. Cells are clones of one hidden
 * template; a click goes through OpenInfo, which stores _currentItem, and UnloadCurrent later
 * reads the gem id from that cell. Socket cells show a fixed number until the next rebuild, while
 * bag cells subscribe to their record's count. Callbacks hold weak references, because a reply,
 * click or notification can arrive after the layer or cell is gone.
 */
#include "features/gear/equipment/GemLayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "battle/flow/GameManager.h"
#include "data/core/ItemTable.h"
#include "data/gear/GemTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "features/gear/equipment/EquipItem.h"
#include "features/gear/equipment/EquipMenuLogic.h"
#include "features/gear/equipment/EquipScreenParts.h"
#include "framework/AtlasManager.h"
#include "framework/FlintExtensions.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitFrames.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/model/ItemData.h"
#include "ui/localization/TranslationManager.h"
#include "features/gear/equipment/EquipRequests.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Equipment {

using Data::UserData;
using platform::GameObject;

namespace {

// Both bounds belong to the range. The socket scan and the bag scan share this test, so a rebuild
// uses one notion of a gem for both grids.
bool IsGemId(std::uint32_t id) {
    return id >= Data::GameManager::GemMinID && id <= Data::GameManager::GemMaxID;
}

// Counts records, not pieces: one record of 30 gems and one of 0 give 1. The filter has to match
// the one that fills `loose` in CreatItems, or the empty-tab texts would disagree with the cells.
std::size_t LooseGems() {
    std::size_t n = 0;
    for (const auto& item : *UserData::Instance().Items())
        if (item && IsGemId(item->ID()) && item->Count()->Value() > 0)
            ++n;
    return n;
}

// Resolves a reference against the owner's own game object. The result can be null, so code that
// dereferences it checks first.
template <class T>
T* Of(const Flint::FlintBehaviour* owner, const platform::ui::ChildRef<T>& ref) {
    return ref.Get(owner->GetGameObject());
}

// The quality background and the icon of an item; its row (the table's error when it lacks one).
const Config::OneItem& DrawItem(std::uint32_t id, platform::ui::UiSprite* bg,
                                platform::ui::UiSprite* icon) {
    const auto& row = Config::ItemTable::Instance()->GetItemById(id);
    if (bg)
        bg->SetSpriteName(EquipItem::GetBgName(Config::ItemTable::GetRank(row)));
    if (icon) {
        // Without an atlas manager the icon falls back to the sprite name stored in the item's
        // row.
        if (auto* atlases = Flint::AtlasManager::Instance())
            atlases->SetSpriteByItemId(id, icon);
        else
            icon->SetSpriteName(Config::ItemTable::GetAni(row));
    }
    return row;
}

}  // namespace

// ---- GemItem ----

GemItem::GemItem(const GemItem& other) : Flint::FlintBehaviour(other) {
    // Only the child references are taken over. The record, socket count, zero callback and
    // subscription start empty, so a cloned cell follows no gem until one of the Init overloads
    // runs.
    const GameObject* source = other.GetGameObject();
    Bg.CopyFrom(other.Bg, source);
    Icon.CopyFrom(other.Icon, source);
    Count.CopyFrom(other.Count, source);
}

GemItem::~GemItem() {
    _countDis.Dispose();
}

void GemItem::OnDestroy() {
    _countDis.Dispose();
    Flint::FlintBehaviour::OnDestroy();
}

void GemItem::Draw() {
    if (ItemData)
        DrawItem(ItemData->ID(), Of(this, Bg), Of(this, Icon));
}

void GemItem::Init(std::uint32_t gemKey, std::int32_t count) {
    // The bag is expected to hold a record for every socketed gem; a zero-count one stands in.
    ItemData = UserData::Instance().GetItemSafely(gemKey);
    // Number of sockets, kept apart from the record's own bag count; the click handler in
    // CreatItems needs it when the bag count is 0.
    itemcount = count;
    Draw();
    UI::SetText(Of(this, Count), std::to_string(count));
}

void GemItem::Init(std::shared_ptr<Data::ItemData> data) {
    ItemData = std::move(data);
    Draw();
    // The old subscription ends before the null check, so passing a null record also stops the
    // cell from following its former gem.
    _countDis.Dispose();
    if (!ItemData)
        return;
    platform::WeakRef<GemItem> self = this;
    _countDis = ItemData->Count()->Subscribe([self](std::int64_t v) {
        if (!self)
            return;
        UI::SetText(Of(self.Get(), self->Count), "x" + std::to_string(v));
        // The callback comes last because the one set by GemLayer destroys this cell; nothing
        // after it may use self.
        if (v == 0 && self->OnCountChanged2Zero)
            self->OnCountChanged2Zero(self.Get());
    });
}

// ---- GemInfo ----

GemInfo::GemInfo(const GemInfo& other) : Flint::FlintBehaviour(other) {
    // The callbacks and _equipped are not taken over, so whoever owns a copied panel has to assign
    // its callbacks, as GemLayer::Start does.
    const GameObject* source = other.GetGameObject();
    Bg.CopyFrom(other.Bg, source);
    Icon.CopyFrom(other.Icon, source);
    Name.CopyFrom(other.Name, source);
    Effect.CopyFrom(other.Effect, source);
    Effect2.CopyFrom(other.Effect2, source);
    Count.CopyFrom(other.Count, source);
    BtnComposeText.CopyFrom(other.BtnComposeText, source);
    From.CopyFrom(other.From, source);
    BtnClose.CopyFrom(other.BtnClose, source);
    BtnCompose.CopyFrom(other.BtnCompose, source);
}

// The handlers look up the callbacks and _equipped at the moment of the click, so these may be
// assigned or changed after Awake has run.
void GemInfo::Awake() {
    platform::WeakRef<GemInfo> self = this;
    if (auto* close = Of(this, BtnClose)) {
        close->SetOnClick([self] {
            if (!self)
                return;
            self->GetGameObject()->SetActive(false);
            if (self->OnBtnCloseClicked)
                self->OnBtnCloseClicked();
        });
    }
    if (auto* action = Of(this, BtnCompose)) {
        action->SetOnClick([self] {
            if (!self)
                return;
            // For a socketed gem the panel stays open while the request runs;
            // GemLayer::UnloadCurrent hides it only once the unload was accepted.
            if (self->_equipped) {
                if (self->OnOneKeyUnloadClicked)
                    self->OnOneKeyUnloadClicked();
                return;
            }
            self->GetGameObject()->SetActive(false);
            if (self->OnBtnCloseClicked)
                self->OnBtnCloseClicked();
        });
    }
}

void GemInfo::Init(const Data::ItemData& itemData, bool equipped) {
    // GemLayer::Start and the close button deactivate the panel, so each opening has to activate
    // it again.
    GetGameObject()->SetActive(true);
    _equipped = equipped;
    const auto items = Config::ItemTable::Instance();
    const Config::OneItem& row = DrawItem(itemData.ID(), Of(this, Bg), Of(this, Icon));
    UI::SetText(Of(this, Name), items->GetName(row));
    UI::SetText(Of(this, Effect), items->GetDescription(row));
    std::string second;
    const auto& gem = Config::GemTable::Instance()->GetGemById(itemData.ID());
    // The second effect is at index 1, so at least two params are needed. Otherwise the text stays
    // empty, which also wipes the line left by the gem shown before.
    if (gem.param_size() > 1)
        if (const auto buffs = Config::BuffsPropertyTable::Instance())
            second = buffs->GetDescriptionByIdAndLevel(gem.param(1), gem.level(), 1.0f);
    UI::SetText(Of(this, Effect2), second);
    UI::SetText(Of(this, Count), std::to_string(itemData.Count()->Value()));
    UI::Show(Of(this, BtnCompose), equipped);
    UI::Show(Of(this, From), !equipped);
    if (!equipped)
        UI::SetText(Of(this, From), items->GetTranslation(row.from()));
}

// ---- GemLayer ----

GemLayer::GemLayer(const GemLayer& other)
    : Flint::FlintBehaviour(other), TipsStartY(other.TipsStartY) {
    // TipsStartY and the references are copied; the watches, host, current cell and socket tally
    // are not, and Start and CreatItems set them up for the copy.
    const GameObject* source = other.GetGameObject();
    GemPref.CopyFrom(other.GemPref, source);
    NoGemSprite.CopyFrom(other.NoGemSprite, source);
    Sv.CopyFrom(other.Sv, source);
    Grid.CopyFrom(other.Grid, source);
    Grid2.CopyFrom(other.Grid2, source);
    _tipsNotEquiped.CopyFrom(other._tipsNotEquiped, source);
    _tipsEquiped.CopyFrom(other._tipsEquiped, source);
    GemInfo.CopyFrom(other.GemInfo, source);
    NoGemLabel.CopyFrom(other.NoGemLabel, source);
}

GemLayer::~GemLayer() {
    _itemWatches.Dispose();
}

void GemLayer::OnDestroy() {
    _itemWatches.Dispose();
    Flint::FlintBehaviour::OnDestroy();
}

void GemLayer::Start() {
    // Takes the socket grid's height as the baseline for the layout in CreatItems. That method
    // moves the bag grid and a tip but never this grid, so one measurement serves later rebuilds
    // too.
    if (auto* grid = Part(Grid)) {
        grid->Reposition();
        TipsStartY = grid->GetTransform()->LocalPosition().y;
    }
    _parent = GetGameObject()->GetComponentInParent<EquipMenuLogic>(true);
    // The template stays hidden from here on, which is why NewCell activates every clone.
    UI::Show(Part(GemPref), false);
    UI::Show(Part(GemInfo), false);
    platform::WeakRef<GemLayer> self = this;
    if (_parent) {
        if (GameObject* all = _parent->BtnUnmountAll.Get(_parent->GetGameObject()))
            platform::ui::UiEventListener::ReplaceClick(all, [self] {
                if (self)
                    self->UnloadAll();
            });
    }
    if (auto* info = Part(GemInfo)) {
        info->OnOneKeyUnloadClicked = [self] {
            if (self)
                self->UnloadCurrent();
        };
        // Closing the panel undoes the ShowMask(false) made when a bag cell was clicked.
        info->OnBtnCloseClicked = [self] {
            if (self && self->_parent)
                self->_parent->ShowMask(true);
        };
    }
    StartCoroutine(CreatItems(true));
}

void GemLayer::UnloadAll() {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        return;
    platform::WeakRef<GemLayer> self = this;
    // Key 0 is only a filler, since with `all` set the reply handler does not compare ids. The
    // grids are rebuilt whatever the result.
    Equipment::OneKeyGemUnload(*rest, 0, true, [self](bool) {
        if (self)
            self->StartCoroutine(self->CreatItems(false));
    });
}

void GemLayer::UnloadCurrent() {
    auto* rest = Net::OXRestClient::Instance();
    // The reference is weak: once a rebuild has destroyed the clicked cell, there is no current
    // gem and no request is sent.
    GemItem* current = _currentItem.Get();
    if (!rest || !current || !current->ItemData)
        return;
    platform::WeakRef<GemLayer> self = this;
    Equipment::OneKeyGemUnload(*rest, current->ItemData->ID(), false, [self](bool unloaded) {
        // A refused unload leaves both the grids and the open panel as they were.
        if (!self || !unloaded)
            return;
        self->StartCoroutine(self->CreatItems(false));
        UI::Show(self->Part(self->GemInfo), false);
    });
}

// Returns null when the template or grid is missing, or when the clone has no GemItem; both
// callers then skip the cell. The caller repositions the grid after adding its cells.
GemItem* GemLayer::NewCell(platform::ui::UiGrid* grid, std::uint32_t id) {
    GameObject* prefab = Part(GemPref);
    if (!prefab || !grid)
        return nullptr;
    GameObject* go = Flint::FlintExtensions::Clone(prefab);
    go->SetName(std::to_string(id));
    go->SetActive(true);
    go->GetTransform()->SetParent(grid->GetTransform(), false);
    go->GetTransform()->SetLocalScale({1, 1, 1});
    return go->GetComponent<GemItem>();
}

// The cell is remembered before the panel is filled, since the panel's unload button passes no gem
// and UnloadCurrent relies on _currentItem.
void GemLayer::OpenInfo(GemItem* cell, const Data::ItemData& record, bool equipped) {
    _currentItem = cell;
    if (auto* info = Part(GemInfo))
        info->Init(record, equipped);
}

void GemLayer::AddBagCell(const std::shared_ptr<Data::ItemData>& record) {
    platform::ui::UiGrid* grid = Part(Grid2);
    GemItem* cell = NewCell(grid, record->ID());
    if (!cell)
        return;
    platform::WeakRef<GemLayer> self = this;
    cell->Init(record);
    // The emptied cell leaves the grid before it is destroyed, so that the Reposition that follows
    // closes the gap instead of counting it.
    cell->OnCountChanged2Zero = [self](GemItem* emptied) {
        if (!self || !emptied)
            return;
        auto* bag = self->Part(self->Grid2);
        if (bag)
            bag->RemoveChild(emptied->GetTransform());
        GameObject::Destroy(emptied->GetGameObject());
        if (bag)
            bag->Reposition();
    };
    platform::WeakRef<GemItem> weak = cell;
    // The handler shares ownership of the record, so the reference given to OpenInfo stays valid
    // even if the bag has dropped the item.
    platform::ui::UiEventListener::ReplaceClick(cell->GetGameObject(), [self, weak, record] {
        if (!self || !weak)
            return;
        if (self->_parent)
            self->_parent->ShowMask(false);
        self->OpenInfo(weak.Get(), *record, false);
    });
}

// Rebuilds in a fixed order: clear, tally sockets, make socket cells, place the bag grid below
// them, add sorted bag cells, then start the watches. The watches come last so that they react
// only to changes made after this build.
platform::Routine GemLayer::CreatItems(bool isStart) {
    platform::WeakRef<GemLayer> self = this;
    if (!isStart) {
        ScreenParts::ClearGrid(Part(Grid));
        ScreenParts::ClearGrid(Part(Grid2));
        // Gives the cleared cells a frame to go before new ones are added. The layer itself may be
        // destroyed during the wait, hence the check on self before any member is used.
        co_await platform::WaitFrames{1};
        if (!self)
            co_return;
    }
    UserData& user = UserData::Instance();
    // The previous build's watches end first: the zero-count records the socket cells may add are
    // no new bag gems.
    self->_itemWatches.Clear();
    self->_equipped.clear();
    // Socket members are numbered from 1. Sockets holding gems A, B, A give (A, 2), (B, 1): the
    // order of first appearance is kept, and values outside the gem range are skipped.
    for (int member = 1; member <= 24; ++member) {
        const std::uint32_t v = user.Gem(member)->Value();
        if (!IsGemId(v))
            continue;
        auto it = std::find_if(self->_equipped.begin(), self->_equipped.end(),
                               [v](const auto& e) { return e.first == v; });
        if (it == self->_equipped.end())
            self->_equipped.emplace_back(v, 1);
        else
            ++it->second;
    }
    platform::ui::UiGrid* grid = self->Part(self->Grid);
    for (const auto& [id, n] : self->_equipped) {
        GemItem* cell = self->NewCell(grid, id);
        if (!cell)
            continue;
        cell->Init(id, n);
        platform::WeakRef<GemItem> weak = cell;
        platform::ui::UiEventListener::ReplaceClick(cell->GetGameObject(), [self, weak] {
            if (!self || !weak || !weak->ItemData)
                return;
            // With 5 in the bag and 2 in sockets the panel shows 5; with 0 in the bag it shows 2,
            // from a temporary record. A separate record is needed because writing 2 into the real
            // one would change the bag.
            if (weak->ItemData->Count()->Value() != 0) {
                self->OpenInfo(weak.Get(), *weak->ItemData, true);
                return;
            }
            // Not in the bag: the panel shows the sockets holding it, the bag is not touched.
            self->_shownRecord = std::make_shared<Data::ItemData>();
            self->_shownRecord->SetID(weak->ItemData->ID());
            self->_shownRecord->Count()->SetValue(weak->itemcount);
            self->OpenInfo(weak.Get(), *self->_shownRecord, true);
        });
    }
    if (grid) {
        grid->Reposition();
        const float h = grid->CellHeight();
        // At least 1, so a grid with no line limit does not cause a division by zero; each cell
        // then counts as its own row.
        const int m = std::max(grid->MaxPerLine(), 1);
        const float rows =
            std::ceil(static_cast<float>(self->_equipped.size()) / static_cast<float>(m));
        // The bag grid starts below the socket rows. With 9 gem ids, 4 per line, cell height 100
        // and a baseline of 0, rows is ceil(2.25) = 3, so the grid goes to y = 10 - 365 = -355 and
        // the tip to -300.
        if (auto* bag = self->Part(self->Grid2))
            bag->GetTransform()->SetLocalPosition(
                {-266.0f, self->TipsStartY + 10.0f - h * (rows + 0.65f), 0.0f});
        if (GameObject* tips = self->Part(self->_tipsNotEquiped))
            tips->GetTransform()->SetLocalPosition({0.0f, self->TipsStartY - h * rows, 0.0f});
    }

    std::vector<std::shared_ptr<Data::ItemData>> loose;
    for (const auto& item : *user.Items())
        if (item && IsGemId(item->ID()) && item->Count()->Value() > 0)
            loose.push_back(item);
    const auto gems = Config::GemTable::Instance();
    // An id absent from the gem table gets type 0 instead of a lookup, and so sorts ahead of gems
    // with a higher type.
    const auto typeOf = [&gems](std::uint32_t id) {
        return gems && gems->Contents().Contains(id) ? gems->GetGemById(id).type() : 0u;
    };
    std::stable_sort(loose.begin(), loose.end(), [&](const auto& a, const auto& b) {
        // Lower type first, then higher id. Ids 3 and 5 of type 1 and id 9 of type 2 come out as
        // 5, 3, 9.
        const std::uint32_t ta = typeOf(a->ID()), tb = typeOf(b->ID());
        return ta != tb ? ta < tb : a->ID() > b->ID();
    });
    for (const auto& record : loose)
        self->AddBagCell(record);

    // The notified number covers the whole bag, not just gems, so it is ignored and the loose gems
    // are counted afresh.
    self->_itemWatches.Add(user.Items()->ObserveCountChanged(true).Subscribe([self](int) {
        if (self)
            self->SetNoGem(self->_equipped.size(), LooseGems());
    }));
    // A gem that arrives later is appended at the end; it takes its sorted place only at the next
    // rebuild.
    self->_itemWatches.Add(user.Items()->ObserveAdd().Subscribe([self](const auto& added) {
        const auto gems = Config::GemTable::Instance();
        if (self && added.Value && gems && gems->Contents().Contains(added.Value->ID())) {
            self->AddBagCell(added.Value);
            if (auto* bag = self->Part(self->Grid2))
                bag->Reposition();
        }
    }));
    if (auto* bag = self->Part(self->Grid2))
        bag->Reposition();
}

// Takes the number of socket cells and of loose gem records. When both are 0 it returns early,
// with the notice shown and both tips hidden; otherwise each grid is shown or hidden together with
// its tip.
void GemLayer::SetNoGem(std::size_t equip, std::size_t notequip) {
    const bool none = equip == 0 && notequip == 0;
    UI::Show(Part(NoGemSprite), none);
    if (none) {
        UI::SetText(Part(NoGemLabel), UI::TranslationManager::GetTransResultById(NoGemTextId));
        UI::Show(Part(_tipsEquiped), false);
        UI::Show(Part(_tipsNotEquiped), false);
        return;
    }
    UI::Show(Part(Grid), equip > 0);
    UI::Show(Part(_tipsEquiped), equip > 0);
    // With the socket grid hidden the content changes height, so the scroll view goes back to its
    // start.
    if (equip == 0)
        if (auto* view = Part(Sv))
            view->ResetPosition();
    UI::Show(Part(Grid2), notequip > 0);
    UI::Show(Part(_tipsNotEquiped), notequip > 0);
}

// Walks the children until GetChild returns null and skips those without a GemItem, so an index
// here need not equal the grid's child index.
std::vector<GemItem*> GemLayer::SocketCells() const {
    std::vector<GemItem*> cells;
    if (auto* grid = Part(Grid))
        for (int i = 0; auto* child = grid->GetChild(i); ++i)
            if (auto* cell = child->GetGameObject()->GetComponent<GemItem>())
                cells.push_back(cell);
    return cells;
}

std::vector<GemItem*> GemLayer::BagCells() const {
    std::vector<GemItem*> cells;
    if (auto* grid = Part(Grid2))
        for (int i = 0; auto* child = grid->GetChild(i); ++i)
            if (auto* cell = child->GetGameObject()->GetComponent<GemItem>())
                cells.push_back(cell);
    return cells;
}

}  // namespace Orvex::Equipment
