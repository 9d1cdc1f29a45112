/*
 * Fills a panel of pooled piece boxes and turns clicks into equip requests or caller callbacks.
 * Each opening method stores the close callback, gathers candidate ids and gives Layout a fill
 * function; Layout takes boxes from PrepareBoxes, places and fills them, then shows the panel. The
 * openings share one numbering: box 0 is the current piece when its id is not 0, and the
 * candidates follow. Init has to run beforehand, since it wires the close button.
 */
#include "features/gear/blessings/BlessSuitList.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "Configs/BlessSuitConfig.pb.h"
#include "data/gear/BlessSuitConfigTable.h"
#include "data/gear/BlessSuitsExtensions.h"
#include "features/gear/blessings/BlessPieces.h"
#include "features/gear/blessings/BlessRequests.h"
#include "features/gear/blessings/BlessSuitDescriptionBox.h"
#include "features/gear/blessings/BlessSuitMenuLogic.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserData.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Blessings {

using Data::UserData;
using platform::GameObject;

namespace {

// The socket of a piece by its position; a piece the table lacks is logged and has none.
std::optional<std::int32_t> SocketOf(std::uint32_t id) {
    // Table positions count from one and sockets from zero, so position 3 gives socket 2. The
    // exception ends here, so the click handlers test an optional and need no try block.
    try {
        return static_cast<std::int32_t>(BlessPieces::Entry(id).position()) - 1;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what(), Flint::FlintLogType::UI);
        return std::nullopt;
    }
}

}  // namespace

// The box pool, the close callback, _used and _hasTop are not copied, so a clone starts empty and
// builds its own boxes on its first opening.
BlessSuitList::BlessSuitList(const BlessSuitList& other) : Flint::FlintBehaviour(other) {
    const GameObject* source = other.GetGameObject();
    _btnClose.CopyFrom(other._btnClose, source);
    _cacheList.CopyFrom(other._cacheList, source);
    _suitDescriptionPrefab.CopyFrom(other._suitDescriptionPrefab, source);
    _noBlessTip.CopyFrom(other._noBlessTip, source);
    _suitGrid.CopyFrom(other._suitGrid, source);
    _topWidget.CopyFrom(other._topWidget, source);
}

void BlessSuitList::Init() {
    platform::WeakRef<BlessSuitList> self = this;
    if (auto* close = Part(_btnClose)) {
        close->SetOnClick([self] {
            if (!self)
                return;
            // The panel hides before the callback runs, so a callback that opens the list again
            // leaves it visible.
            self->GetGameObject()->SetActive(false);
            // Runs once: the next opening brings its own.
            if (auto onClose = std::exchange(self->_onClose, {}))
                onClose();
        });
    }
    GetGameObject()->SetActive(false);
}

// Null for an index outside the pool, and also for a box destroyed since, because the pool holds
// weak references.
BlessSuitDescriptionBox* BlessSuitList::Box(int i) const {
    if (i < 0 || i >= static_cast<int>(_cachedBoxes.size()))
        return nullptr;
    return _cachedBoxes[static_cast<std::size_t>(i)].Get();
}

std::vector<BlessSuitDescriptionBox*> BlessSuitList::Boxes() const {
    std::vector<BlessSuitDescriptionBox*> boxes;
    for (int i = 0; i < _used; ++i)
        boxes.push_back(Box(i));
    return boxes;
}

void BlessSuitList::PrepareBoxes(int count) {
    auto* grid = Part(_suitGrid);
    GameObject* gridGo = grid ? grid->GetGameObject() : GetGameObject();
    GameObject* cache = Part(_cacheList);
    // Dead references go first: the loop below dereferences Box(i) without a test, and the
    // remaining boxes must be numbered from 0 without gaps.
    std::erase_if(_cachedBoxes, [](const auto& box) { return !box; });
    for (int i = 0; i < static_cast<int>(_cachedBoxes.size()); ++i) {
        GameObject* go = Box(i)->GetGameObject();
        go->SetActive(false);
        // With five pooled boxes and a count of 3, boxes 0 to 2 go to the grid, 3 and 4 to the
        // cache. This also brings back a box that the last opening put on top.
        GameObject* parent = i < count ? gridGo : (cache ? cache : gridGo);
        go->GetTransform()->SetParent(parent->GetTransform(), false);
    }
    GameObject* templ = Part(_suitDescriptionPrefab);
    while (templ && static_cast<int>(_cachedBoxes.size()) < count) {
        GameObject* go = GameObject::Instantiate(templ, gridGo);
        go->SetActive(false);
        _cachedBoxes.emplace_back(go->GetComponent<BlessSuitDescriptionBox>());
    }
    // Without a template the pool cannot grow: a count of 5 with two boxes leaves _used at 2, and
    // the remaining pieces are not drawn.
    _used = std::min(count, static_cast<int>(_cachedBoxes.size()));
}

void BlessSuitList::Layout(bool withCurrent, int candidates,
                           const std::function<void(BlessSuitDescriptionBox&, int)>& fill) {
    auto* top = Part(_topWidget);
    PrepareBoxes(candidates + (withCurrent ? 1 : 0));
    _hasTop = withCurrent && Box(0);
    if (_hasTop) {
        BlessSuitDescriptionBox* first = Box(0);
        platform::Transform* t = first->GetGameObject()->GetTransform();
        // Moved out of the grid so that Reposition does not give it a cell. This has to follow
        // PrepareBoxes, which puts box 0 in the grid.
        t->SetParent(GetGameObject()->GetTransform(), false);
        if (top) {
            // The copied position is a local one, so the top widget is expected to be a direct
            // child of the panel, as the box now is. From y 200 the box lands at 190.
            platform::Vector3 at = top->GetGameObject()->GetTransform()->LocalPosition();
            at.y -= TopGap;
            t->SetLocalPosition(at);
            if (auto* widget = first->GetGameObject()->GetComponent<platform::ui::UiWidget>())
                top->SetHeight(widget->Height());
        }
    } else if (top) {
        top->SetHeight(0);
    }
    for (int i = 0; i < _used; ++i) {
        if (BlessSuitDescriptionBox* box = Box(i)) {
            try {
                fill(*box, i);
            } catch (const std::exception& e) {
                // A piece the tables lack stays hidden; the others still show.
                Flint::FlintLog::LogError(e.what(), Flint::FlintLogType::UI);
            }
        }
    }
    // Counts candidates alone: a worn piece on top of an empty grid still shows the tip.
    UI::Show(Part(_noBlessTip), candidates == 0);
    if (auto* grid = Part(_suitGrid))
        grid->Reposition();
    GetGameObject()->SetActive(true);
    // The scroll view is reset last, once the grid is laid out and the panel active. It is looked
    // for on the grid's direct parent.
    if (auto* grid = Part(_suitGrid)) {
        platform::Transform* parent = grid->GetGameObject()->GetTransform()->Parent();
        if (auto* view = parent
                             ? parent->GetGameObject()->GetComponent<platform::ui::UiScrollView>()
                             : nullptr)
            view->ResetPosition();
    }
}

void BlessSuitList::InitBlessEquipList(std::uint32_t blessId, std::int32_t index,
                                       std::function<void()> onClose) {
    _onClose = std::move(onClose);
    UserData& user = UserData::Instance();
    // `index` is a zero-based socket used directly as a subscript, so the caller must pass a valid
    // one. A value of 0 means the socket is empty.
    const std::uint32_t worn = user.BlessSuits()[static_cast<std::size_t>(index)]->Value();
    std::vector<std::uint32_t> candidates;
    if (const auto suits = Config::BlessSuitConfigTable::Instance()) {
        Config::BlessSuitSelection all(suits->GetSuitsByBlessId(blessId));
        for (const std::uint32_t id : Config::BlessSuitsExtensions::SelectId(
                 Config::BlessSuitsExtensions::SelectPosition(all, index), *suits)) {
            if (id != worn && user.GetItemCount(id) > 0)
                candidates.push_back(id);
        }
    }
    platform::WeakRef<BlessSuitList> self = this;
    const int offset = worn != 0 ? 1 : 0;
    // With a worn piece and three candidates, box 3 shows candidates[2]. The fill function can
    // capture locals by reference because Layout runs it before returning; the click callbacks may
    // outlive this call, so they hold the panel weakly.
    Layout(worn != 0, static_cast<int>(candidates.size()),
           [&](BlessSuitDescriptionBox& box, int i) {
               if (i < offset) {
                   box.SetDescription(worn, true, [self](std::uint32_t id) {
                       if (self)
                           self->UnequipSuit(id);
                   });
                   return;
               }
               box.SetDescription(candidates[static_cast<std::size_t>(i - offset)], false,
                                  [self](std::uint32_t id) {
                                      if (self)
                                          self->EquipSuit(id);
                                  });
           });
}

void BlessSuitList::InitSelectBlessSuitList(const SuitPool& allSuits, std::uint32_t current,
                                            Select selectCallback, std::function<void()> onClose) {
    _onClose = std::move(onClose);
    std::vector<std::uint32_t> candidates;
    for (const auto& [id, count] : allSuits.Entries()) {
        if (id != current && count > 0)
            candidates.push_back(id);
    }
    const int offset = current != 0 ? 1 : 0;
    Layout(current != 0, static_cast<int>(candidates.size()),
           [&](BlessSuitDescriptionBox& box, int i) {
               // The current piece gets an empty callback, so selectCallback is not reached from
               // its box.
               if (i < offset)
                   box.SetBlessDescription(current, {});
               else
                   box.SetBlessDescription(candidates[static_cast<std::size_t>(i - offset)],
                                           selectCallback);
           });
}

void BlessSuitList::InitSelectTargetList(std::uint32_t blessId,
                                         const std::vector<std::uint32_t>& have,
                                         std::uint32_t current, Select selectCallback,
                                         std::function<void()> onClose) {
    _onClose = std::move(onClose);
    std::vector<std::uint32_t> candidates;
    if (const auto suits = Config::BlessSuitConfigTable::Instance()) {
        Config::BlessSuitSelection all(suits->GetSuitsByBlessId(blessId));
        // Holding a piece is no condition here: the blessing's pieces of EpicRank are offered, and
        // `have` decides just the held mark.
        for (const std::uint32_t id : Config::BlessSuitsExtensions::SelectId(
                 Config::BlessSuitsExtensions::SelectQuality(all, BlessPieces::EpicRank, *suits),
                 *suits)) {
            if (id != current)
                candidates.push_back(id);
        }
    }
    const auto held = [&](std::uint32_t id) {
        return std::find(have.begin(), have.end(), id) != have.end();
    };
    const int offset = current != 0 ? 1 : 0;
    Layout(current != 0, static_cast<int>(candidates.size()),
           [&](BlessSuitDescriptionBox& box, int i) {
               if (i < offset) {
                   box.SetBlessDescription(current, held(current), {});
                   return;
               }
               const std::uint32_t id = candidates[static_cast<std::size_t>(i - offset)];
               box.SetBlessDescription(id, held(id), selectCallback);
           });
}

// The list closes even when the piece turns out to be unknown. _onClose does not run on this path;
// it belongs to the close button.
void BlessSuitList::EquipSuit(std::uint32_t id) {
    GetGameObject()->SetActive(false);
    const std::optional<std::int32_t> index = SocketOf(id);
    if (!index)
        return;
    if (auto* rest = Net::OXRestClient::Instance())
        Blessings::EquipBless(*rest, *index, id);
    if (auto* group = UI::MainMenuUIGroupManager::Instance()) {
        if (auto* menu = group->getMenu<BlessSuitMenuLogic>())
            menu->SetState(BlessSuitMenuLogic::StateChosen);
    }
}

// The socket comes from the piece's own table row, so the list need not remember which socket it
// was opened for.
void BlessSuitList::UnequipSuit(std::uint32_t id) {
    GetGameObject()->SetActive(false);
    const std::optional<std::int32_t> index = SocketOf(id);
    if (index)
        if (auto* rest = Net::OXRestClient::Instance())
            Blessings::UnequipBless(*rest, *index);
}

}  // namespace Orvex::Blessings
