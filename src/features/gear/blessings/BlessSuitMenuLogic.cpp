/*
 * Runs the blessing menu, from wiring the buttons to paging between graphs. Init sets _blessId
 * early, as the lock checks, sockets and graphs depend on it. The arrows just write
 * _currentSelected; the subscription made in InitGraphs hands the old and new ids to
 * OnGraphChange, which updates the arrows, loads neighbouring graphs and starts the slides. It
 * also calls VerifyCurrent, which fills the name and tiers and, for the player's current blessing,
 * follows the worn pieces. _pagingDis and _suitsDis own these two subscriptions.
 */
#include "features/gear/blessings/BlessSuitMenuLogic.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "Configs/Bless.pb.h"
#include "data/gear/BlessReplyRules.h"
#include "data/gear/BlessShopTable.h"
#include "data/gear/BlessTable.h"
#include "data/hero/BattlePointRules.h"
#include "data/hero/BuffsPropertyTable.h"
#include "features/gear/blessings/BlessGraph.h"
#include "features/gear/blessings/BlessPieces.h"
#include "features/gear/blessings/BlessSuitList.h"
#include "features/gear/blessings/BlessSuitShop.h"
#include "features/gear/blessings/BlessSuitSocketBox.h"
#include "features/gear/blessings/ConvertSuit.h"
#include "framework/ChildRefList.h"
#include "framework/FlintLog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/Factories.h"
#include "platform/rx/ObservableOperators.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Blessings {

using Data::UserData;
using platform::GameObject;

namespace {

constexpr int kSlideLayer = 2;

// The smallest bless id of the table (0 without rows).
std::uint32_t FirstBless(const Config::BlessTable& table) {
    std::uint32_t first = 0;
    // The flag marks the first row, so the rows need no order and a key of 0 would still count:
    // keys 5, 3, 4 give 3.
    bool any = false;
    for (const auto& e : table.Contents()) {
        if (!any || e.key() < first)
            first = e.key();
        any = true;
    }
    return first;
}

void Slide(BlessGraph* graph, const char* state) {
    if (!graph)
        return;
    if (auto* animator = graph->Animator()) {
        animator->SetEnabled(true);
        animator->Play(state, kSlideLayer, 0.0f);
    }
}

}  // namespace

// _blessId, the graph maps, the selection and both subscriptions keep their defaults, so a clone
// has no blessing or graphs until its own Init.
BlessSuitMenuLogic::BlessSuitMenuLogic(const BlessSuitMenuLogic& other)
    : UI::MenuBase(other),
      _colorActivated(other._colorActivated),
      _colorInactivated(other._colorInactivated) {
    const GameObject* source = other.GetGameObject();
    _blessName.CopyFrom(other._blessName, source);
    _btnReturn.CopyFrom(other._btnReturn, source);
    _btnForge.CopyFrom(other._btnForge, source);
    _btnArrowLeft.CopyFrom(other._btnArrowLeft, source);
    _btnArrowRight.CopyFrom(other._btnArrowRight, source);
    _btnBuy.CopyFrom(other._btnBuy, source);
    for (std::size_t i = 0; i < _soctets.size(); ++i)
        _soctets[i].CopyFrom(other._soctets[i], source);
    _suitList.CopyFrom(other._suitList, source);
    _convert.CopyFrom(other._convert, source);
    _blessGraphPrefabs = Flint::ChildRefList<BlessGraph>::Copy(other._blessGraphPrefabs, source);
    _bless.CopyFrom(other._bless, source);
    _hideWhenFull.CopyFrom(other._hideWhenFull, source);
    // The three lists may differ in length; each is sized to its own source first, and
    // VerifyCurrent later goes by the shortest.
    for (auto [from, to] : {std::pair{&other._tierAttributeDes, &_tierAttributeDes},
                            std::pair{&other._tierAttributeNum, &_tierAttributeNum},
                            std::pair{&other._tierAttributeLabel, &_tierAttributeLabel}}) {
        to->resize(from->size());
        for (std::size_t i = 0; i < from->size(); ++i)
            (*to)[i].CopyFrom((*from)[i], source);
    }
    _itemHave.CopyFrom(other._itemHave, source);
    _blessShop.CopyFrom(other._blessShop, source);
}

BlessSuitMenuLogic::~BlessSuitMenuLogic() {
    _pagingDis.Dispose();
    _suitsDis.Dispose();
}

void BlessSuitMenuLogic::OnDestroy() {
    _pagingDis.Dispose();
    _suitsDis.Dispose();
    UI::MenuBase::OnDestroy();
}

platform::Routine BlessSuitMenuLogic::Init() {
    platform::WeakRef<BlessSuitMenuLogic> self = this;
    // The actions are plain function pointers, so the weak `self` is the handler's one link to the
    // menu, and a click after the menu is gone does nothing.
    const auto wire = [self](platform::ui::UiButton* button, void (*action)(BlessSuitMenuLogic&)) {
        if (button) {
            button->SetOnClick([self, action] {
                if (self)
                    action(*self);
            });
        }
    };
    wire(Part(_btnReturn), [](BlessSuitMenuLogic& m) { m.unpopMe(); });
    wire(Part(_btnForge), [](BlessSuitMenuLogic& m) { m.Forge(); });
    // No range check here: OnGraphChange hides the left arrow at the first blessing and the right
    // one at the current blessing.
    wire(Part(_btnArrowLeft), [](BlessSuitMenuLogic& m) { m.Select(m.Selected() - 1); });
    wire(Part(_btnArrowRight), [](BlessSuitMenuLogic& m) { m.Select(m.Selected() + 1); });
    wire(Part(_btnBuy), [](BlessSuitMenuLogic& m) { m.ShowBlessSuitShop(); });

    UserData& user = UserData::Instance();
    const std::uint32_t current = user.GetCurrentBlessID();
    const auto shops = Config::BlessShopTable::Instance();
    const Config::OneLevelBlessShop* shop = shops ? shops->GetBlessShopConfig(current) : nullptr;
    _blessId = current;
    BlessPieces::Enable(Part(_btnBuy), shop != nullptr);
    // The conversion panel is prepared for a blessing only: before the first one it could not
    // be closed.
    Lock(Part(_btnForge), !HasBlessing());
    // Must come after the Enable call above. Lock disables but never enables, so without a shop
    // the button stays disabled even when a blessing exists.
    Lock(Part(_btnBuy), !HasBlessing());
    if (shop)
        if (auto* panel = Part(_blessShop))
            panel->Init(*shop);
    if (auto* have = Part(_itemHave))
        have->SetDescription(user.GetItemSafely(BlessPieces::MeltingId), false);

    if (!HasBlessing()) {
        // Before the first blessing only the buttons, the shop state and the stock show.
        for (const auto& socket : _soctets)
            UI::Show(BlessPieces::GameObjectOf(Part(socket)), false);
        UI::Show(BlessPieces::GameObjectOf(Part(_suitList)), false);
        UI::Show(BlessPieces::GameObjectOf(Part(_convert)), false);
    } else {
        for (std::size_t i = 0; i < _soctets.size(); ++i) {
            if (auto* socket = Part(_soctets[i]))
                socket->SetDescription(static_cast<std::int32_t>(i), _blessId,
                                       [self](std::int32_t index) {
                                           if (self)
                                               self->OnEquipSuitClicked(index);
                                       });
        }
        InitGraphs();
        auto* list = Part(_suitList);
        if (list)
            list->Init();
        if (auto* convert = Part(_convert))
            convert->Init(list);
        // Only the first socket decides the guide state here; if it already holds a piece, the
        // state is left as it was.
        const std::int32_t socket = user.BlessSocket()->Value();
        if (!Data::BlessReplyRules::IsSlotUnlocked(socket, 0))
            SetState(StateUnpunched);
        else if (user.BlessSuits()[0]->Value() == 0)
            SetState(StatePunchedEmpty);
    }
    co_await UI::MenuBase::Init();
}

void BlessSuitMenuLogic::ShowBlessSuitShop() {
    if (auto* shop = Part(_blessShop))
        shop->GetGameObject()->SetActive(true);
}

// An id without a table row counts as no blessing, and so does a missing table.
bool BlessSuitMenuLogic::HasBlessing() const {
    const auto blessings = Config::BlessTable::Instance();
    return blessings && blessings->GetOneBlessConfig(_blessId);
}

void BlessSuitMenuLogic::Lock(platform::ui::UiButton* button, bool locked) {
    if (!button)
        return;
    if (locked)
        BlessPieces::Enable(button, false);
    if (GameObject* tip = button->GetGameObject()->Find(LockTipName))
        tip->SetActive(locked);
}

void BlessSuitMenuLogic::Forge() {
    // Route 52 lands here as well: without a blessing the panel has nothing to convert.
    if (!HasBlessing())
        return;
    if (auto* convert = Part(_convert))
        convert->Show(UserData::Instance().GetCurrentBlessID());
}

void BlessSuitMenuLogic::OnEquipSuitClicked(std::int32_t index) {
    SetState(StateListOpen);
    if (auto* list = Part(_suitList))
        list->InitBlessEquipList(_blessId, index, {});
}

BlessGraph* BlessSuitMenuLogic::Graph(std::uint32_t blessId) const {
    auto it = _cachedGraphs.find(blessId);
    return it == _cachedGraphs.end() ? nullptr : it->second.Get();
}

void BlessSuitMenuLogic::InitGraphs() {
    _graphPrefabs.clear();
    for (const auto& ref : _blessGraphPrefabs) {
        if (BlessGraph* templ = Part(ref))
            _graphPrefabs[templ->ID()] = templ;
    }
    InstantiateGraph(_blessId);
    // InstantiateGraph leaves graphs inactive, and the first OnGraphChange returns before it would
    // activate one.
    if (BlessGraph* graph = Graph(_blessId))
        graph->GetGameObject()->SetActive(true);
    _currentSelected.SetValue(_blessId);
    // The property delivers the new value alone, so the handler keeps the last one itself: going
    // from 5 to 4, it reads 5 and stores 4.
    auto previous = std::make_shared<std::uint32_t>(_blessId);
    platform::WeakRef<BlessSuitMenuLogic> self = this;
    _pagingDis.Dispose();
    _pagingDis = _currentSelected.SkipLatestValueOnSubscribe().Subscribe(
        [self, previous](std::uint32_t selected) {
            const std::uint32_t before = std::exchange(*previous, selected);
            if (self)
                self->OnGraphChange(before, selected);
        });
    // The subscription skips the present value, so the first draw is made by hand; a previous id
    // of 0 tells OnGraphChange not to slide.
    OnGraphChange(0, _blessId);
}

void BlessSuitMenuLogic::InstantiateGraph(std::uint32_t blessId) {
    if (Graph(blessId))
        return;
    auto it = _graphPrefabs.find(blessId);
    GameObject* parent = Part(_bless);
    if (it == _graphPrefabs.end() || !it->second)
        return;
    GameObject* go = GameObject::Instantiate(it->second->GetGameObject(), parent);
    go->SetActive(false);
    _cachedGraphs[blessId] = go->GetComponent<BlessGraph>();
}

void BlessSuitMenuLogic::RemoveGraph(std::uint32_t id) {
    // The current blessing's graph stays however far back the player pages.
    if (id == _blessId)
        return;
    auto it = _cachedGraphs.find(id);
    if (it == _cachedGraphs.end())
        return;
    if (BlessGraph* graph = it->second.Get())
        GameObject::Destroy(graph->GetGameObject());
    _cachedGraphs.erase(it);
}

void BlessSuitMenuLogic::OnGraphChange(std::uint32_t previous, std::uint32_t current) {
    const auto blessings = Config::BlessTable::Instance();
    const std::uint32_t first = blessings ? FirstBless(*blessings) : 0;
    // With ids from 1 and a current blessing of 5, viewing 5 shows just the left arrow, 1 just the
    // right, and 3 both.
    UI::Show(BlessPieces::GameObjectOf(Part(_btnArrowLeft)), current > first);
    UI::Show(BlessPieces::GameObjectOf(Part(_btnArrowRight)), current < _blessId);
    VerifyCurrent(current);
    InstantiateGraph(current - 1);
    // The comparison is strict because the graph of _blessId itself is built by InitGraphs and
    // kept by RemoveGraph.
    if (current + 1 < _blessId)
        InstantiateGraph(current + 1);
    // The arrows move one step, so just the graph two away drops out: from 4 to 3 that is 5,
    // unless it is the current blessing's. For id 1 the subtraction wraps to 4294967295, which
    // matches no cached graph.
    RemoveGraph(current - 2);
    RemoveGraph(current + 2);
    if (previous == 0)
        return;
    BlessGraph* before = Graph(previous);
    BlessGraph* now = Graph(current);
    // Activated before its slide, as an animator on an inactive object would not play. The old
    // graph is left active so that its own slide can be seen.
    if (now)
        now->GetGameObject()->SetActive(true);
    // A higher id lies to the right: from 3 to 4 the old graph leaves to the left and the new one
    // enters from the right.
    const bool right = previous < current;
    Slide(before, right ? "BlessGraphOutToLeft" : "BlessGraphOutToRight");
    Slide(now, right ? "BlessGraphInFromRight" : "BlessGraphInFromLeft");
}

void BlessSuitMenuLogic::ColourTiers(std::size_t active) {
    for (const auto* lines : {&_tierAttributeDes, &_tierAttributeNum, &_tierAttributeLabel}) {
        for (std::size_t i = 0; i < lines->size(); ++i) {
            if (auto* label = Part((*lines)[i]))
                label->SetColor(i < active ? _colorActivated : _colorInactivated);
        }
    }
}

void BlessSuitMenuLogic::VerifyCurrent(std::uint32_t blessId) {
    // Dropped before any return below; otherwise a piece change would recolour a past blessing's
    // tiers with the current one's count.
    _suitsDis.Dispose();
    const auto blessings = Config::BlessTable::Instance();
    const Config::OneBless* row = blessings ? blessings->GetOneBlessConfig(blessId) : nullptr;
    if (!row)
        return;
    UI::SetText(Part(_blessName), blessings->GetTranslation(row->name()));
    // A tier needs one label from each list, so the shortest sets how many fit; surplus tiers of
    // the row are not drawn.
    const std::size_t slots =
        std::min({_tierAttributeDes.size(), _tierAttributeNum.size(), _tierAttributeLabel.size()});
    const std::size_t tiers = static_cast<std::size_t>(row->add_size());
    const auto buffs = Config::BuffsPropertyTable::Instance();
    for (std::size_t i = 0; i < slots && i < tiers; ++i) {
        const auto& tier = row->add(static_cast<int>(i));
        auto* caption = Part(_tierAttributeLabel[i]);
        UI::Show(BlessPieces::GameObjectOf(caption), true);
        UI::SetText(caption, UI::TranslationManager::FormatById(TierCaptionText, tier.group()));
        if (!buffs)
            continue;
        // Caught per tier, so a tier whose buff lookup throws keeps its caption and the next ones
        // are still filled.
        try {
            UI::MenuBaseExtensions::SetAttributeLabel(
                buffs->GetDescriptionByIdAndLevel(tier.addparam(), 1, 1.0f),
                Part(_tierAttributeDes[i]), Part(_tierAttributeNum[i]));
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what(), Flint::FlintLogType::UI);
        }
    }
    for (std::size_t i = tiers; i < slots; ++i)
        UI::Show(BlessPieces::GameObjectOf(Part(_tierAttributeLabel[i])), false);
    // For a blessing other than the current one, all tiers are lit and the worn pieces are not
    // watched.
    if (blessId != _blessId) {
        UI::Show(Part(_hideWhenFull), false);
        ColourTiers(slots);
        return;
    }
    UserData& user = UserData::Instance();
    std::vector<platform::rx::Observable<std::uint32_t>> pieces;
    for (const auto& piece : user.BlessSuits())
        pieces.push_back(*piece);
    platform::WeakRef<BlessSuitMenuLogic> self = this;
    // Each property emits its value on subscribing, so the eight sockets send eight at once.
    // Skipping seven runs the handler once for the starting state and then on each change. The
    // number is one less than the socket count and must move with it.
    _suitsDis = platform::rx::Merge(std::move(pieces)).Skip(7).Subscribe([self](std::uint32_t) {
        if (!self)
            return;
        // The emitted id is ignored: fullness and tier count depend on all the pieces together, so
        // they are read again.
        UserData& player = UserData::Instance();
        const auto worn = player.GetBlessSuits();
        const bool full = std::all_of(worn.begin(), worn.end(), [](std::uint32_t id) {
            return BlessPieces::Rank(id) == BlessPieces::EpicRank;
        });
        UI::Show(self->Part(self->_hideWhenFull), !full);
        // A negative count cast to std::size_t would become huge and light every tier.
        const std::int32_t tiers = Config::BattlePointRules::CalculateBlessTierCount(player);
        self->ColourTiers(static_cast<std::size_t>(std::max(tiers, 0)));
    });
}

}  // namespace Orvex::Blessings
