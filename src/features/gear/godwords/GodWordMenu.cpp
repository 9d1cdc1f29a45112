/*
 * Fills the god-word page with one card per owned word plus a closing add card, and fills the
 * creation panel with sample cards. Init clears the page, builds pages and cards, then subscribes
 * to the user's collection; a later add or change runs Reposition, which rebuilds _sortedGodWord,
 * and then a selection by id. That sorted list is shared by clicks, drags and page turns: a
 * position in it gives both the card and its page. Id 0 stands for the add card in the list, in
 * _godWordBoxes and in _lastSelectedId.
 */
#include "features/gear/godwords/GodWordMenu.h"

#include <algorithm>
#include <array>
#include <exception>
#include <cmath>
#include <utility>

#include "Configs/GodWords.pb.h"
#include "data/gear/GodWordsTable.h"
#include "features/gear/godwords/GodWordBox.h"
#include "features/gear/godwords/GodWordEntry.h"
#include "features/gear/godwords/ShowGodWordEvolve.h"
#include "framework/ChildRefList.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiTools.h"
#include "state/model/SortType.h"
#include "state/model/UserData.h"
#include "state/records/GodWordData.h"
#include "ui/widgets/PointsGroup.h"
#include "ui/widgets/UIPageRespring.h"

namespace Orvex::GodWords {
namespace {

using Data::SortType;
using platform::GameObject;
using platform::ui::UiTools;

// Sample i gets id 10000 + i, so the third card holds 10002 and none takes 0, the add card's key.
constexpr std::uint32_t kSampleIdBase = 10000;

// An unknown suit sorts as career 0; its card already logged the missing row.
std::int32_t CareerKey(const Data::GodWordData& word) {
    try {
        // Uncaught, one unknown suit would end Reposition while it gathers its keys, before a
        // single card is placed.
        return word.GetSortOrder(SortType::Profession);
    } catch (const std::exception&) {
        return 0;
    }
}

// Gives 1, 0 or -1, so OnDragEnd moves by one page at most, however long the drag was.
int Sign(float v) {
    return (v > 0) - (v < 0);
}

}  // namespace

// ---- CreateGodWord ----

CreateGodWord::CreateGodWord(const CreateGodWord& other) : Flint::FlintBehaviour(other) {
    // _samples and _subscriptions are not copied: a clone starts without either and gets its own
    // in Start.
    const GameObject* source = other.GetGameObject();
    _btnHide.CopyFrom(other._btnHide, source);
    _godWords = Flint::ChildRefList<GodWordBox>::Copy(other._godWords, source);
}

void CreateGodWord::Start() {
    // The callbacks hold a weak reference and test it, as a click or a count change may come after
    // the panel is gone.
    platform::WeakRef<CreateGodWord> self = this;
    if (auto* hide = _btnHide.Get(GetGameObject())) {
        hide->SetOnClick([self] {
            if (self)
                self->Hide();
        });
    }
    // The cost on the cards follows whether the player owns a god word.
    _subscriptions.Add(
        Data::UserData::Instance().GodWords()->ObserveCountChanged(true).Subscribe([self](int) {
            if (self)
                self->FillCards();
        }));
}

CreateGodWord::~CreateGodWord() {
    _subscriptions.Dispose();  // also for one that never woke (no OnDestroy)
}

void CreateGodWord::OnDestroy() {
    _subscriptions.Dispose();
}

// Pairs card i with row i of the suit table and rebuilds the samples on each run. Without a table
// the suit count is 0 and every card is hidden.
void CreateGodWord::FillCards() {
    const auto table = Config::GodWordsTable::Instance();
    const auto cards = Flint::ChildRefList<GodWordBox>::Live(_godWords, GetGameObject());
    const int suits = table ? static_cast<int>(table->Contents().size()) : 0;
    _samples.clear();
    platform::WeakRef<CreateGodWord> self = this;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // With ten cards and seven suits, cards 7 to 9 are switched off; a later run with more
        // suits switches them on again below.
        if (static_cast<int>(i) >= suits) {
            cards[i]->GetGameObject()->SetActive(false);
            continue;
        }
        // A sample is made here for display at level 1 and is not added to the user's collection.
        auto sample = std::make_shared<Data::GodWordData>();
        sample->SetId(kSampleIdBase + static_cast<std::uint32_t>(i));
        sample->SetEid(table->Contents().EntryAt(i).key());
        sample->Level()->SetValue(1);
        _samples.push_back(sample);
        cards[i]->GetGameObject()->SetActive(true);
        cards[i]->SetDescription(sample, [self](const std::shared_ptr<Data::GodWordData>& word) {
            if (self)
                self->Create(word);
        });
    }
}

void CreateGodWord::Show() {
    GetGameObject()->SetActive(true);
}

void CreateGodWord::Hide() {
    GetGameObject()->SetActive(false);
}

void CreateGodWord::Create(const std::shared_ptr<Data::GodWordData>&) {
    // God words come from activating one for a supporter: there is nothing to send here.
}

// ---- GodWordMenu ----

GodWordMenu::GodWordMenu(const GodWordMenu& other) : UI::VaultPage(other) {
    // Cards, pages, sort order and selection are left out of the copy, so a cloned page is empty
    // until Init builds its own.
    const GameObject* source = other.GetGameObject();
    _pointsGroup.CopyFrom(other._pointsGroup, source);
    _gridView.CopyFrom(other._gridView, source);
    _godWordBoxPrefab.CopyFrom(other._godWordBoxPrefab, source);
    _haveGodWord.CopyFrom(other._haveGodWord, source);
    _noGodWord.CopyFrom(other._noGodWord, source);
    _gridPrefab.CopyFrom(other._gridPrefab, source);
    _create.CopyFrom(other._create, source);
    _evolve.CopyFrom(other._evolve, source);
    _entry.CopyFrom(other._entry, source);
}

GodWordMenu::~GodWordMenu() {
    _subscriptions.Dispose();  // also for one that never woke (no OnDestroy)
}

void GodWordMenu::OnDestroy() {
    _subscriptions.Dispose();
}

// Null for an id without a card and for a card already destroyed; id 0 finds the add card.
GodWordBox* GodWordMenu::Box(std::uint32_t id) const {
    const auto found = _godWordBoxes.find(id);
    return found == _godWordBoxes.end() ? nullptr : found->second.Get();
}

// Reads the page from the card's parent, not from the sort order. A card still directly under the
// view, as before its first Reposition, gives -1.
int GodWordMenu::PageOf(std::uint32_t id) const {
    const GodWordBox* box = Box(id);
    if (!box)
        return -1;
    const platform::Transform* parent = box->GetGameObject()->GetTransform()->Parent();
    for (std::size_t i = 0; i < _grids.size(); ++i) {
        if (_grids[i] && parent == _grids[i]->GetTransform())
            return static_cast<int>(i);
    }
    return -1;
}

int GodWordMenu::WantedPages() const {
    // The extra page leaves room for the add card. With four cards to a page, 3 words give 3 / 4 +
    // 1 = 1 page, and 4 words give 2, the add card alone on the second.
    return Data::UserData::Instance().GodWords()->Count() / kPerPage + 1;
}

void GodWordMenu::Clear() {
    // Goes first, so no change handler runs while the cards are being destroyed. Init adds new
    // subscriptions to the same container afterwards.
    _subscriptions.Clear();
    for (auto& [id, box] : _godWordBoxes) {
        if (box)
            GameObject::DestroyImmediate(box->GetGameObject());
    }
    for (auto& grid : _grids) {
        if (grid)
            GameObject::DestroyImmediate(grid->GetGameObject());
    }
    _godWordBoxes.clear();
    _grids.clear();
    _sortedGodWord.clear();
    // With no selection remembered, SwitchToBox accepts whatever card comes first, even the add
    // card.
    _lastSelectedId = 0;
    _pageCount = 0;
    _dragDelta = {};
}

void GodWordMenu::Init() {
    // A reopened kept vault builds onto an empty page, not onto the cards it showed before.
    Clear();
    const GameObject* root = GetGameObject();
    const auto* prefab = _gridPrefab.Get(root);
    GameObject* view = _gridView.Get(root);
    // The building methods below use the view and both prefabs without testing them again, so they
    // rely on this check. A failed check leaves the page empty, as Clear has already run.
    if (!prefab || !view || !_godWordBoxPrefab.Get(root)) {
        Flint::FlintLog::LogError("GodWordMenu: the template lacks its pages or cards",
                                  Flint::FlintLogType::UI);
        return;
    }
    // The distance between neighbouring pages. A cell width of 160 with two cards a line gives
    // 320.
    _pageWidth = static_cast<int>(std::lround(prefab->CellWidth() * prefab->MaxPerLine()));
    InstantiateGodWordBoxes();
    platform::WeakRef<GodWordMenu> self = this;
    if (auto* spring = _pageSpring.Get()) {
        _subscriptions.Add(
            spring->CurrentPage.SkipLatestValueOnSubscribe().Subscribe([self](int page) {
                if (!self)
                    return;
                if (auto* points = self->_pointsGroup.Get(self->GetGameObject()))
                    points->SwitchTo(page);
            }));
    }
    // Subscribed after the cards are built: words already owned get theirs in InitPages, later
    // ones through AddGodWord.
    _subscriptions.Add(Data::UserData::Instance().GodWords()->ObserveAdd().Subscribe(
        [self](const platform::rx::CollectionAddEvent<std::shared_ptr<Data::GodWordData>>& e) {
            if (self)
                self->AddGodWord(e.Value);
        }));
}

// Makes the first page by hand, as UpdatePages places each further page relative to the last one.
// The page count must be set before InitPages, and the cards sorted before the first one can be
// selected.
void GodWordMenu::InstantiateGodWordBoxes() {
    GameObject* view = _gridView.Get(GetGameObject());
    GameObject* page =
        Flint::FlintExtensions::Clone(_gridPrefab.Get(GetGameObject())->GetGameObject());
    page->GetTransform()->SetParent(view->GetTransform(), false);
    page->SetActive(true);
    page->GetTransform()->SetLocalPosition({0, 0, 0});
    _grids.push_back(page->GetComponent<platform::ui::UiGrid>());
    // The component sits on the view, which Clear keeps, so a rebuilt page finds the one added
    // earlier.
    UI::UIPageRespring* spring = view->GetComponent<UI::UIPageRespring>();
    if (!spring)
        spring = view->AddComponent<UI::UIPageRespring>();
    spring->Init();
    _pageSpring = spring;
    _pageCount = WantedPages();
    InitPages();
    SwitchToBox(0);
}

void GodWordMenu::InitPages() {
    UpdatePages();
    for (const auto& word : *Data::UserData::Instance().GodWords())
        InstantiateGodWordBox(word);
    // The null word makes the add card under key 0. All cards exist before the single Reposition
    // that places them.
    InstantiateGodWordBox(nullptr);
    Reposition();
}

// Adds pages until _pageCount is reached and takes none away. It needs at least one page in
// _grids, whose position it continues: with a width of 320 and a first page at x 0, the next lie
// at 320 and 640.
void GodWordMenu::UpdatePages() {
    GameObject* view = _gridView.Get(GetGameObject());
    const auto* prefab = _gridPrefab.Get(GetGameObject());
    while (static_cast<int>(_grids.size()) < _pageCount) {
        const platform::Vector3 last = _grids.back()->GetTransform()->LocalPosition();
        GameObject* page = Flint::FlintExtensions::Clone(prefab->GetGameObject());
        page->GetTransform()->SetParent(view->GetTransform(), false);
        page->SetActive(true);
        page->GetTransform()->SetLocalPosition(
            {last.x + static_cast<float>(_pageWidth), last.y, last.z});
        _grids.push_back(page->GetComponent<platform::ui::UiGrid>());
    }
    if (auto* spring = _pageSpring.Get())
        spring->UpdatePages();
    InitPoints();
}

void GodWordMenu::InitPoints() {
    if (auto* points = _pointsGroup.Get(GetGameObject()))
        points->InitPoints(_pageCount);
}

void GodWordMenu::InstantiateGodWordBox(const std::shared_ptr<Data::GodWordData>& godWord) {
    const std::uint32_t key = godWord ? godWord->Id() : 0;
    // One card per id: a second call for the same word would otherwise leave a stray card and a
    // doubled change subscription.
    if (_godWordBoxes.contains(key))
        return;
    GameObject* view = _gridView.Get(GetGameObject());
    GameObject* go = Flint::FlintExtensions::Clone(_godWordBoxPrefab.Get(GetGameObject()));
    // The view is a first parent only; Reposition moves the card to its page.
    go->GetTransform()->SetParent(view->GetTransform(), false);
    go->SetActive(true);
    auto* box = go->GetComponent<GodWordBox>();
    platform::WeakRef<GodWordMenu> self = this;
    box->SetDescription(godWord, [self](const std::shared_ptr<Data::GodWordData>& word) {
        if (self)
            self->OnBoxClick(word);
    });
    // Drags reach the object that takes the card's touches.
    auto* button = box->BtnArrange();
    auto* listener = platform::ui::UiEventListener::Get(button ? button->GetGameObject() : go);
    listener->onDrag.Replace([self](GameObject* dragged, platform::Vector2 delta) {
        if (self)
            self->OnDrag(dragged, delta);
    });
    listener->onDragEnd.Replace([self](GameObject* dragged) {
        if (self)
            self->OnDragEnd(dragged);
    });
    _godWordBoxes[key] = box;
    if (godWord) {
        // The first seven notifications are passed over; from the eighth on, each change sorts the
        // cards anew. The selection is then restored by id, as its position may have moved.
        _subscriptions.Add(godWord->ObserveChanges().Skip(7).Subscribe([self](platform::rx::Unit) {
            if (!self)
                return;
            self->Reposition();
            self->SwitchToBoxById(self->_lastSelectedId);
        }));
        return;
    }
    // The guides find the add button on the vault menu.
    if (auto* vault = GetComponentInParent<UI::VaultHost>(true))
        vault->godWordBox_1 = box->BtnArrange();
}

// Sorts the owned words, puts the add card last and deals the cards out to the pages in that
// order. Cards and pages must exist beforehand: an entry lacking either is skipped.
void GodWordMenu::Reposition() {
    std::vector<std::shared_ptr<Data::GodWordData>> words;
    for (const auto& word : *Data::UserData::Instance().GodWords())
        words.push_back(word);
    std::vector<std::array<std::int32_t, 3>> keys;
    for (const auto& w : words)
        keys.push_back(
            {w->GetSortOrder(SortType::Rank), CareerKey(*w), w->GetSortOrder(SortType::Special)});
    std::vector<std::size_t> order(words.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Arrays compare element by element, so rank decides first, then career, then the special
    // order, larger values in front: {3, 1, 0} comes before {2, 9, 9}. Equal words keep their
    // order in the collection.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] > keys[b]; });
    _sortedGodWord.clear();
    for (std::size_t i : order)
        _sortedGodWord.push_back(words[i]->Id());
    _sortedGodWord.push_back(0);
    GameObject* view = _gridView.Get(GetGameObject());
    for (std::size_t k = 0; k < _sortedGodWord.size(); ++k) {
        GodWordBox* box = Box(_sortedGodWord[k]);
        const std::size_t page = k / kPerPage;
        if (!box || page >= _grids.size() || !_grids[page])
            continue;
        platform::Transform* t = box->GetGameObject()->GetTransform();
        // The detour over the view takes the card out of its page first, so that it rejoins behind
        // the cards already dealt, even when its page stays the same.
        t->SetParent(view->GetTransform(), false);
        t->SetParent(_grids[page]->GetTransform(), false);
    }
    for (auto& grid : _grids) {
        if (grid)
            grid->Reposition();
    }
}

// Selects the card at a sorted position and turns to its page. Positions out of range are clamped,
// which OnDragEnd relies on at both ends.
void GodWordMenu::SwitchToBox(std::int32_t index) {
    if (_sortedGodWord.empty())
        return;
    index = std::clamp(index, 0, static_cast<std::int32_t>(_sortedGodWord.size()) - 1);
    const std::uint32_t id = _sortedGodWord[static_cast<std::size_t>(index)];
    // The add card becomes selected only while no god word is. Otherwise just the page turns, and
    // the selected word stays marked and shown.
    if (id != 0 || _lastSelectedId == 0) {
        // Unmarking comes before marking: when the same card is selected again, the reverse order
        // would leave it unmarked.
        if (GodWordBox* previous = Box(_lastSelectedId))
            previous->SetSelected(false);
        GodWordBox* box = Box(id);
        if (box)
            box->SetSelected(true);
        ShowGodWord(box ? box->Data() : nullptr);
        _lastSelectedId = id;
    }
    ShowPageOf(index);
}

void GodWordMenu::ShowPageOf(std::int32_t index) {
    auto* spring = _pageSpring.Get();
    if (!spring)
        return;
    // The spring counts only shown pages: under a hidden vault tab it learns them late.
    spring->Init();
    spring->UpdatePages();
    // The spring counts pages from 1: with four cards to a page, position 5 gives 5 / 4 + 1 = page
    // 2.
    spring->PageTo(index / kPerPage + 1);
}

// Turns to the selected card's page again once the page is shown. Before Init the sorted list is
// empty and nothing happens.
void GodWordMenu::OnEnable() {
    const auto found = std::find(_sortedGodWord.begin(), _sortedGodWord.end(), _lastSelectedId);
    if (found != _sortedGodWord.end())
        ShowPageOf(static_cast<std::int32_t>(found - _sortedGodWord.begin()));
}

// An id missing from the list falls back to the first card.
void GodWordMenu::SwitchToBoxById(std::uint32_t id) {
    const auto found = std::find(_sortedGodWord.begin(), _sortedGodWord.end(), id);
    SwitchToBox(found == _sortedGodWord.end()
                    ? 0
                    : static_cast<std::int32_t>(found - _sortedGodWord.begin()));
}

void GodWordMenu::OnBoxClick(const std::shared_ptr<Data::GodWordData>& godWord) {
    // A card without a god word is the add card, which opens the creation panel instead of being
    // selected.
    if (godWord) {
        SwitchToBoxById(godWord->Id());
        return;
    }
    if (auto* create = _create.Get(GetGameObject()))
        create->Show();
}

void GodWordMenu::OnDrag(GameObject*, platform::Vector2 delta) {
    _dragDelta.x += delta.x;
    _dragDelta.y += delta.y;
}

void GodWordMenu::OnDragEnd(GameObject*) {
    const auto found = std::find(_sortedGodWord.begin(), _sortedGodWord.end(), _lastSelectedId);
    const auto p = found == _sortedGodWord.end()
                       ? 0
                       : static_cast<std::int32_t>(found - _sortedGodWord.begin());
    // Starts from the selected card's page, not from the page in view. With four to a page and
    // position 5 selected, a drag to the left gives 4 + 4 = 8, one to the right 0, and one without
    // sideways movement 4, the first card of the same page.
    SwitchToBox(p / kPerPage * kPerPage - Sign(_dragDelta.x) * kPerPage);
    _dragDelta = {};
}

// The order matters: the new page must exist before Reposition can fill it, and the word must be
// in the sorted list before it can be selected by id.
void GodWordMenu::AddGodWord(const std::shared_ptr<Data::GodWordData>& godWord) {
    _pageCount = WantedPages();
    UpdatePages();
    InstantiateGodWordBox(godWord);
    Reposition();
    SwitchToBoxById(godWord->Id());
}

void GodWordMenu::ShowGodWord(const std::shared_ptr<Data::GodWordData>& godWord) {
    const GameObject* root = GetGameObject();
    UiTools::SetActive(_haveGodWord.Get(root), godWord != nullptr);
    UiTools::SetActive(_noGodWord.Get(root), godWord == nullptr);
    // Without a word the two panels keep their last content, hidden along with their parent.
    if (!godWord)
        return;
    if (auto* evolve = _evolve.Get(root))
        evolve->Show(godWord);
    if (auto* entry = _entry.Get(root))
        entry->Show(godWord);
}

}  // namespace Orvex::GodWords
