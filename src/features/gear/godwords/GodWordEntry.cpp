/*
 * Shows the slots of a god word, lets the player insert an item, and leads to the source of a
 * missing one. ShowGodWordEntry refills the slot cells when the god word changes, and a pressed
 * cell opens GodWordEntryDetail, which offers inserting or getting the item depending on the count
 * held. Getting it opens GodWordEntryApproach, which keeps the items followed so far in
 * _showedItem and shows a recipe or drop places for the last of them. ShowDetail links both panels
 * so that each can open the other. Callbacks hold their panels weakly, since a watch, press or
 * reply can come after a panel is gone.
 */
#include "features/gear/godwords/GodWordEntry.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "Configs/Words.pb.h"
#include "Messages/GodWordMsg.pb.h"
#include "data/gear/GodWordsTable.h"
#include "data/gear/WordsTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/idle/TowerLoadedTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "features/gear/godwords/GodWordRequests.h"
#include "framework/ChildRefList.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/rx/CombineLatest.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/model/UserData.h"
#include "state/records/GodWordData.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/widgets/AttributeEntry.h"
#include "ui/widgets/ItemInfoLogic.h"
#include "ui/widgets/RaidBox.h"
#include "ui/widgets/UIJointCenter.h"

namespace Orvex::GodWords {
namespace {

using platform::GameObject;
using platform::ui::UiTools;

constexpr platform::Color kEmptySlotTint{0, 1, 1, 1};
constexpr std::int32_t kCompoundFailedText = 10751;  // "合成失败"
constexpr std::int32_t kLackText = 10752;            // "物品不足"
constexpr std::int32_t kRaidRoute = 190;
constexpr std::int32_t kGuildBossRoute = 210;
constexpr int kLineInset = 12;

template <class T>
std::vector<T*> Live(const std::vector<platform::ui::ChildRef<T>>& refs, const GameObject* owner) {
    return Flint::ChildRefList<T>::Live(refs, owner);
}

void LogError(const char* where, const std::exception& e) {
    Flint::FlintLog::LogError(std::string(where) + ": " + e.what(), Flint::FlintLogType::UI);
}

void Pop(std::int32_t textId) {
    Data::StateTargets::Current().PopFloatingBar(
        UI::TranslationManager::GetTransResultById(textId));
}

// An item with a part row: one the source panel can follow to its own craft or drop view.
bool IsEntryItem(std::uint32_t item) {
    const auto& parts = Config::TowerLoadedTable::Of<Config::WordsTable>()->Contents();
    return std::any_of(parts.begin(), parts.end(),
                       [&](const auto& e) { return e.value().itemid() == item; });
}

// True when the held count of each material reaches the amount its row asks for: needing 3 and
// holding 2 fails, holding 3 passes. An entry without materials passes too.
bool Holds(const Config::OneGodWordEntry& cfg) {
    Data::UserData& user = Data::UserData::Instance();
    for (const auto& m : cfg.compound()) {
        if (user.GetItemCount(m.item()) < m.num())
            return false;
    }
    return true;
}

void Tint(UI::ItemBox& box, const platform::Color& color) {
    if (box.Icon)
        box.Icon->SetColor(color);
    if (box.QualityFrame)
        box.QualityFrame->SetColor(color);
}

}  // namespace

// Finds the item that belongs in a slot by going from the god word's suit to the row of its
// current level and then to that row's item list. The same index can therefore mean another item
// after a level change. An index past the list throws through at(), and table lookups may throw as
// well, so callers here wrap the call in a try block.
std::uint32_t SlotEntry(const Data::GodWordData& godWord, std::int32_t index) {
    const auto table = Config::TowerLoadedTable::Of<Config::GodWordsTable>();
    const auto& level =
        table->GetOneLevelGodWord(table->GetGodWordSuitConfig(godWord.Eid()), godWord.GetLevel());
    return table->GetCompounds(level).at(static_cast<std::size_t>(index));
}

// ---- GodWordEntryBox ----

GodWordEntryBox::GodWordEntryBox(const GodWordEntryBox& other)
    : UI::ItemBox(other), _countFormat(other._countFormat) {
    // The selection flag and the item watch are not copied: a clone starts unselected and follows
    // no item until it is filled.
    const GameObject* source = other.GetGameObject();
    _addGo.CopyFrom(other._addGo, source);
    _selectFrame.CopyFrom(other._selectFrame, source);
    _attributes = Flint::ChildRefList<UI::AttributeEntry>::Copy(other._attributes, source);
}

GodWordEntryBox::~GodWordEntryBox() {
    _itemDis.Dispose();  // also for one that never woke (no OnDestroy)
}

void GodWordEntryBox::OnDestroy() {
    _itemDis.Dispose();
    UI::ItemBox::OnDestroy();
}

void GodWordEntryBox::SetSelected(bool selected) {
    _selected = selected;
    UiTools::SetActive(_selectFrame.Get(GetGameObject()), selected);
}

void GodWordEntryBox::SetDescription(const GodWordRef& godWord, std::int32_t index, Click onClick) {
    // The old watch ends even when the arguments are rejected just below; otherwise it would go on
    // switching the add mark for the slot shown before.
    _itemDis.Dispose();
    if (!godWord || !IsSlot(index))
        return;
    std::uint32_t item = 0;
    try {
        // The item is resolved before the click and the tint are touched, so when the lookup
        // throws the cell keeps its earlier handler and colours.
        item = SlotEntry(*godWord, index);
        UI::ItemBox::SetDescription(item);
    } catch (const std::exception& e) {
        LogError("god word slot", e);
        return;
    }
    GameObject* go = GetGameObject();
    // Replacing rather than adding keeps one handler per cell, as the same cell is filled again on
    // each refresh. The god word and index are captured, so the press reports the slot as it was
    // filled.
    platform::ui::UiEventListener::ReplaceClick(go, [godWord, index, onClick = std::move(onClick)] {
        if (onClick)
            onClick(godWord, index);
    });
    GameObject* add = _addGo.Get(go);
    // The insert state is read once per fill, not watched here. A slot that becomes filled changes
    // its look when ShowGodWordEntry runs UpdateUI again.
    if (godWord->GetInsertState()[static_cast<std::size_t>(index)]) {
        // White undoes the empty-slot tint that an earlier fill may have left on this reused cell.
        // No count watch is needed for a filled slot.
        Tint(*this, platform::Color::White());
        UiTools::SetActive(add, false);
        return;
    }
    Tint(*this, kEmptySlotTint);
    platform::WeakRef<GameObject> mark = add;
    // The add mark follows the bag: with 0 of the item held it is hidden, with 1 or more it shows
    // that the empty slot can be filled now.
    _itemDis = Data::UserData::Instance().GetItemCountObservable(item).Subscribe(
        [mark](std::int64_t count) { UiTools::SetActive(mark.Get(), count > 0); });
}

// Shows an item by itself, with no slot behind it: its attributes and the count held, which stays
// current through the watch. It shares _itemDis with the slot form, so starting one form ends the
// other's watch.
void GodWordEntryBox::SetDescription(std::uint32_t itemid) {
    _itemDis.Dispose();
    UI::ItemBox::SetDescription(itemid);
    ShowBuffs(itemid);
    platform::WeakRef<GodWordEntryBox> self = this;
    // The format is localized once per fill and captured, so count changes only fill in the
    // number.
    const std::string format = Flint::FlintExtensions::ToLocalization(_countFormat);
    _itemDis = Data::UserData::Instance().GetItemCountObservable(itemid).Subscribe(
        [self, format](std::int64_t count) {
            if (self && self->Count)
                self->Count->SetText(UI::TranslationManager::Format(format, count));
        });
}

void GodWordEntryBox::ShowBuffs(std::uint32_t itemid) {
    const auto rows = Live(_attributes, GetGameObject());
    if (rows.empty())
        return;
    try {
        const auto& entry =
            Config::TowerLoadedTable::Of<Config::WordsTable>()->GetEntryConfig(itemid);
        const auto buffs = Config::TowerLoadedTable::Of<Config::BuffsPropertyTable>();
        std::size_t k = 0;
        // Rows and buffs are paired by position up to the shorter list, and the rows left over are
        // hidden below. With 3 rows and 2 buffs, rows 0 and 1 are filled and row 2 is hidden; with
        // 4 buffs the first 3 are shown.
        for (; k < rows.size() && k < static_cast<std::size_t>(entry.buff_size()); ++k) {
            const auto& buff = buffs->GetOneBuffConfigById(entry.buff(static_cast<int>(k)));
            // Entry attributes are taken at buff level 1, whatever the level of a god word.
            rows[k]->SetDescription(Config::BuffsPropertyTable::GetBuffId(buff),
                                    buffs->GetBuffValueByBuffLevelSafely(buff, 1));
            rows[k]->GetGameObject()->SetActive(true);
        }
        for (; k < rows.size(); ++k)
            rows[k]->GetGameObject()->SetActive(false);
    } catch (const std::exception& e) {
        LogError("god word entry", e);
    }
}

// ---- GodWordEntryDetail ----

GodWordEntryDetail::GodWordEntryDetail(const GodWordEntryDetail& other)
    : Flint::FlintBehaviour(other) {
    const GameObject* source = other.GetGameObject();
    _entryBox.CopyFrom(other._entryBox, source);
    _btnInsert.CopyFrom(other._btnInsert, source);
    _btnGet.CopyFrom(other._btnGet, source);
    _trigger.CopyFrom(other._trigger, source);
    _approach.CopyFrom(other._approach, source);
}

GodWordEntryDetail::~GodWordEntryDetail() {
    _itemDis.Dispose();  // also for one that never woke (no OnDestroy)
}

void GodWordEntryDetail::OnDestroy() {
    _itemDis.Dispose();
}

// Only switches the object off. The content stays, which lets GodWordEntryApproach::Back bring the
// panel back by switching it on again.
void GodWordEntryDetail::Hide() {
    GetGameObject()->SetActive(false);
}

// Opens the panel for one slot. The slot's item is found first, so on a null god word, a bad index
// or a failed lookup the buttons and the visible state stay as they were.
void GodWordEntryDetail::SetDesciption(const GodWordRef& godWord, std::int32_t index) {
    _itemDis.Dispose();
    if (!godWord || !IsSlot(index))
        return;
    GameObject* root = GetGameObject();
    std::uint32_t item = 0;
    try {
        item = SlotEntry(*godWord, index);
    } catch (const std::exception& e) {
        LogError("god word detail", e);
        return;
    }
    platform::WeakRef<GodWordEntryDetail> self = this;
    auto* insert = _btnInsert.Get(root);
    auto* get = _btnGet.Get(root);
    if (insert) {
        const std::uint32_t id = godWord->Id();
        // Captures the id and index by value and sends the request without waiting for a reply;
        // the panel closes at once. The slot cells show the result only when the god word itself
        // reports a change.
        insert->SetOnClick([self, id, index] {
            if (auto* rest = Net::OXRestClient::Instance())
                GodWords::InsertGodWord(*rest, id, index);
            if (self)
                self->Hide();
        });
    }
    if (get) {
        get->SetOnClick([self, item] {
            if (!self)
                return;
            // The source panel is opened before this one hides, and it gets the item captured when
            // the panel was filled.
            if (auto* approach = self->_approach.Get(self->GetGameObject()))
                approach->Show(item);
            self->Hide();
        });
    }
    if (GameObject* trigger = _trigger.Get(root)) {
        platform::ui::UiEventListener::ReplaceClick(trigger, [self] {
            if (self)
                self->Hide();
        });
    }
    // Shown before it is filled: its cells find their widgets once awake.
    root->SetActive(true);
    if (auto* box = _entryBox.Get(root))
        box->SetDescription(item);
    // The watch below refers to the buttons' objects weakly, because either button may be absent
    // from the layout or destroyed before the watch ends.
    platform::WeakRef<GameObject> insertGo = insert ? insert->GetGameObject() : nullptr;
    platform::WeakRef<GameObject> getGo = get ? get->GetGameObject() : nullptr;
    // Both the slot state and the held count decide which button shows, so either change must run
    // the choice again. An empty slot with 2 items held shows insert, an empty slot with 0 shows
    // get, and a filled slot shows neither.
    _itemDis = platform::rx::CombineLatest(*godWord->GetInserts()[static_cast<std::size_t>(index)],
                                           Data::UserData::Instance().GetItemCountObservable(item),
                                           [](bool inserted, std::int64_t count) {
                                               return std::pair{inserted, count};
                                           })
                   .Subscribe([insertGo, getGo](const std::pair<bool, std::int64_t>& state) {
                       const auto [inserted, count] = state;
                       UiTools::SetActive(insertGo.Get(), !inserted && count > 0);
                       UiTools::SetActive(getGo.Get(), !inserted && count <= 0);
                   });
}

// ---- GodWordEntryApproach ----

GodWordEntryApproach::GodWordEntryApproach(const GodWordEntryApproach& other)
    : Flint::FlintBehaviour(other),
      _normalColor(other._normalColor),
      _insufficientColor(other._insufficientColor) {
    // The path and the list of raid cells are not copied, so a clone starts with an empty path and
    // makes its own cells instead of sharing the source's.
    const GameObject* source = other.GetGameObject();
    _entryBox.CopyFrom(other._entryBox, source);
    _trigger.CopyFrom(other._trigger, source);
    _entries = Flint::ChildRefList<GodWordEntryBox>::Copy(other._entries, source);
    _detail.CopyFrom(other._detail, source);
    _compoundGo.CopyFrom(other._compoundGo, source);
    _approachGo.CopyFrom(other._approachGo, source);
    _target.CopyFrom(other._target, source);
    _sources = Flint::ChildRefList<UI::ItemBox>::Copy(other._sources, source);
    _center.CopyFrom(other._center, source);
    _btnCompound.CopyFrom(other._btnCompound, source);
    _lineLeft.CopyFrom(other._lineLeft, source);
    _lineRight.CopyFrom(other._lineRight, source);
    _raidGrid.CopyFrom(other._raidGrid, source);
    _raidBoxPrefab.CopyFrom(other._raidBoxPrefab, source);
}

// Makes an item the last step of the path and shows its source. It serves the first opening, a
// step deeper into a material, and a return to an earlier step, and it redraws the whole path each
// time.
void GodWordEntryApproach::Show(std::uint32_t id) {
    GameObject* root = GetGameObject();
    root->SetActive(true);
    platform::WeakRef<GodWordEntryApproach> self = this;
    if (GameObject* trigger = _trigger.Get(root)) {
        platform::ui::UiEventListener::ReplaceClick(trigger, [self] {
            if (self)
                self->Hide();
        });
    }
    // An item already on the path cuts the path back to just before it and is then added again.
    // With the path A, B, C, Show(B) leaves A and ends as A, B. This also keeps duplicates off the
    // path when recipes lead back to an earlier item.
    const auto onPath = std::find(_showedItem.begin(), _showedItem.end(), id);
    if (onPath != _showedItem.end())
        _showedItem.erase(onPath, _showedItem.end());
    const auto cells = Live(_entries, root);
    // The path can be no longer than the number of cells that show it. With 3 cells and 3 steps a
    // fourth item is ignored, while going back still works, because the cut above has already
    // shortened the path.
    if (_showedItem.size() >= cells.size())
        return;
    _showedItem.push_back(id);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        GodWordEntryBox* cell = cells[k];
        if (k >= _showedItem.size()) {
            cell->GetGameObject()->SetActive(false);
            continue;
        }
        const std::uint32_t step = _showedItem[k];
        cell->GetGameObject()->SetActive(true);
        cell->SetDescription(step);
        // Marks the last step, the one whose source is shown below the path.
        cell->SetSelected(k + 1 == _showedItem.size());
        platform::ui::UiEventListener::ReplaceClick(cell->GetGameObject(), [self, step] {
            if (self)
                self->Show(step);
        });
    }
    if (auto* box = _entryBox.Get(root))
        box->SetDescription(id);
    const Config::OneGodWordEntry* cfg = nullptr;
    try {
        cfg = &Config::TowerLoadedTable::Of<Config::WordsTable>()->GetEntryConfig(id);
    } catch (const std::exception& e) {
        // A material that is no entry item: the path keeps the step, nothing more to show.
        LogError("god word source", e);
        return;
    }
    // An entry that can be compounded shows its recipe; the drop places are shown only for the
    // others.
    if (Config::WordsTable::CanCompound(*cfg))
        ShowCompound(*cfg);
    else
        ShowApproach(*cfg);
}

// Fills the recipe view: the target, its materials, the joining lines and the compound button. The
// cells are fixed by the layout, so those beyond the number of materials are hidden.
void GodWordEntryApproach::ShowCompound(const Config::OneGodWordEntry& cfg) {
    GameObject* root = GetGameObject();
    UiTools::SetActive(_approachGo.Get(root), false);
    UiTools::SetActive(_compoundGo.Get(root), true);
    UI::ItemBox* target = _target.Get(root);
    if (target)
        target->SetDescription(cfg.itemid());
    const auto sources = Live(_sources, root);
    platform::WeakRef<GodWordEntryApproach> self = this;
    const auto materials = static_cast<std::size_t>(cfg.compound_size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        UI::ItemBox* cell = sources[i];
        if (i >= materials) {
            cell->GetGameObject()->SetActive(false);
            continue;
        }
        const auto& m = cfg.compound(static_cast<int>(i));
        cell->GetGameObject()->SetActive(true);
        // Passes the needed amount and both colours, so that the cell can tell a sufficient count
        // from an insufficient one.
        cell->SetDescription(m.item(), static_cast<std::int64_t>(m.num()), _normalColor,
                             _insufficientColor);
        const std::uint32_t material = m.item();
        if (IsEntryItem(material)) {
            platform::ui::UiEventListener::ReplaceClick(cell->GetGameObject(), [self, material] {
                if (self)
                    self->Show(material);
            });
        } else {
            // A plain material (no part row) has no craft or drop view to follow: its tip shows
            // while the finger stays on it, as on any item cell.
            auto* listener = platform::ui::UiEventListener::Get(cell->GetGameObject());
            // Cells are reused between recipes. A click left from an entry item shown here before
            // would still open that item's source.
            listener->onClick.Clear();
            listener->onPress.Replace([material](GameObject* at, bool pressed) {
                if (pressed)
                    UI::ItemInfoLogic::ShowItemInfo(at, material);
            });
        }
    }
    // Done after the cells are switched on or off and before the lines are measured, because the
    // line width depends on where the cells end up.
    if (auto* center = _center.Get(root))
        center->Reposition();
    // Lines are drawn only for two or more materials, and only when there is a target and a first
    // source cell to measure between.
    const bool lines = materials >= 2 && !sources.empty() && target;
    for (auto* line : {_lineLeft.Get(root), _lineRight.Get(root)}) {
        if (!line)
            continue;
        line->GetGameObject()->SetActive(lines);
        if (lines) {
            const float dx = target->GetGameObject()->GetTransform()->LocalPosition().x -
                             sources[0]->GetGameObject()->GetTransform()->LocalPosition().x;
            // Both lines get the same width, measured from the first source cell. A target at x 0
            // and a source at x -150 are 150 apart, which gives 150 - 12 = 138.
            line->SetWidth(static_cast<int>(std::lround(std::fabs(dx) - kLineInset)));
        }
    }
    if (auto* compound = _btnCompound.Get(root)) {
        compound->SetIsEnabled(Holds(cfg));
        // The handler keeps the address of the table row beyond this call, so the row must stay in
        // place for as long as the button can be pressed.
        const Config::OneGodWordEntry* row = &cfg;
        compound->SetOnClick([self, row] {
            // The enabled state was set when the view was filled and the counts may have dropped
            // since, so the materials are counted again at the press.
            if (!Holds(*row)) {
                Pop(kLackText);
                return;
            }
            auto* rest = Net::OXRestClient::Instance();
            if (!rest)
                return;
            // The reply may arrive after the panel is gone. A failure still shows its message,
            // while a success steps back only if the panel is alive.
            GodWords::CompoundGodWord(*rest, row->itemid(),
                                      [self](const Message::GodWordMsg& reply) {
                                          if (!reply.success())
                                              Pop(kCompoundFailedText);
                                          else if (self)
                                              self->Back();
                                      });
        });
    }
}

// Fills the drop view from a pool of cells that grows as needed. If 2 cells exist and an entry has
// 3 drops, two are reused and one is cloned; a next entry with 1 drop reuses the first and hides
// the other two.
void GodWordEntryApproach::ShowApproach(const Config::OneGodWordEntry& cfg) {
    GameObject* root = GetGameObject();
    UiTools::SetActive(_approachGo.Get(root), true);
    UiTools::SetActive(_compoundGo.Get(root), false);
    auto* grid = _raidGrid.Get(root);
    GameObject* prefab = _raidBoxPrefab.Get(root);
    const auto drops = static_cast<std::size_t>(cfg.dropout_size());
    std::vector<platform::WeakRef<UI::RaidBox>> made;
    for (std::size_t i = 0; i < drops; ++i) {
        // A pooled cell is held weakly and may have been destroyed; it then counts as missing and
        // a new one is cloned, provided the layout has both a prefab and a grid.
        UI::RaidBox* box = i < _showedRaidBoxs.size() ? _showedRaidBoxs[i].Get() : nullptr;
        if (box) {
            box->GetGameObject()->SetActive(true);
        } else if (prefab && grid) {
            GameObject* go = Flint::FlintExtensions::Clone(prefab);
            go->GetTransform()->SetParent(grid->GetTransform(), false);
            go->SetActive(true);
            box = go->GetComponent<UI::RaidBox>();
            made.push_back(box);
        }
        if (box)
            box->SetDescription(cfg.dropout(static_cast<int>(i)), &GoToRaid);
    }
    for (std::size_t i = drops; i < _showedRaidBoxs.size(); ++i) {
        if (auto* box = _showedRaidBoxs[i].Get())
            box->GetGameObject()->SetActive(false);
    }
    // New cells join the pool after both loops, so the indices used above refer to cells from
    // earlier calls.
    _showedRaidBoxs.insert(_showedRaidBoxs.end(), made.begin(), made.end());
    if (grid) {
        // The grid places the cells first, then the scroll view goes back to its start, so a
        // position left from a longer list is not kept.
        grid->Reposition();
        if (auto* view = grid->GetComponentInParent<platform::ui::UiScrollView>())
            view->ResetPosition();
    }
}

void GodWordEntryApproach::GoToRaid(const Config::GodWordDropOut& dropOut) {
    // Any system other than Raid takes the guild boss route, so a drop from a further kind of
    // system needs its own case here.
    const bool raid = Config::SystemUnlockConfigTable::IdToUnlockType(dropOut.system()) ==
                      Config::SystemUnlockType::Raid;
    UI::MenuBaseExtensions::ToMenu(raid ? kRaidRoute : kGuildBossRoute);
}

// Goes one step back. With one step or none left, the panel closes and the detail panel that led
// here is switched on again.
void GodWordEntryApproach::Back() {
    if (_showedItem.size() <= 1) {
        Hide();
        UiTools::SetActive(
            _detail.Get(GetGameObject()) ? _detail.Get(GetGameObject())->GetGameObject() : nullptr,
            true);
        return;
    }
    // Show does the shortening: with A, B, C the size is 3, index 1 is B, and Show(B) leaves A, B.
    Show(_showedItem[_showedItem.size() - 2]);
}

// The path is cleared with the panel, so the next opening starts at its own item instead of
// continuing the old path.
void GodWordEntryApproach::Hide() {
    GetGameObject()->SetActive(false);
    _showedItem.clear();
}

// ---- ShowGodWordEntry ----

ShowGodWordEntry::ShowGodWordEntry(const ShowGodWordEntry& other) : Flint::FlintBehaviour(other) {
    // The level watch is not copied; a clone follows no god word until Show is called on it.
    const GameObject* source = other.GetGameObject();
    _entries = Flint::ChildRefList<GodWordEntryBox>::Copy(other._entries, source);
    _detail.CopyFrom(other._detail, source);
    _approach.CopyFrom(other._approach, source);
}

ShowGodWordEntry::~ShowGodWordEntry() {
    _levelDis.Dispose();  // also for one that never woke (no OnDestroy)
}

void ShowGodWordEntry::OnDestroy() {
    _levelDis.Dispose();
}

// Changes the god word being followed. The previous watch ends first, so a null god word stops the
// updates and leaves the cells as they are.
void ShowGodWordEntry::Show(const GodWordRef& godWord) {
    _levelDis.Dispose();
    if (!godWord)
        return;
    platform::WeakRef<ShowGodWordEntry> self = this;
    // The first six notifications are dropped and UpdateUI runs from the seventh on. This method
    // does not fill the cells itself, so their content depends on this watch.
    _levelDis = godWord->ObserveChanges().Skip(6).Subscribe([self, godWord](platform::rx::Unit) {
        if (self)
            self->UpdateUI(godWord);
    });
}

void ShowGodWordEntry::UpdateUI(const GodWordRef& godWord) {
    platform::WeakRef<ShowGodWordEntry> self = this;
    const auto cells = Live(_entries, GetGameObject());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The cell's position in _entries is the slot index, so the order of the cells in the
        // layout decides which slot each one shows.
        cells[i]->SetDescription(godWord, static_cast<std::int32_t>(i),
                                 [self](const GodWordRef& word, std::int32_t index) {
                                     if (self)
                                         self->ShowDetail(word, index);
                                 });
    }
}

void ShowGodWordEntry::ShowDetail(const GodWordRef& godWord, std::int32_t index) {
    auto* detail = _detail.Get(GetGameObject());
    if (detail == nullptr)
        return;
    // Linked before the detail panel opens: its get button needs the source panel, and Back in the
    // source panel needs the detail panel to return to. Without a source panel the detail still
    // opens.
    if (auto* approach = _approach.Get(GetGameObject())) {
        detail->_approach.Set(approach);
        approach->_detail.Set(detail);
    }
    detail->SetDesciption(godWord, index);
}

}  // namespace Orvex::GodWords
