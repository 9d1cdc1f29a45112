/*
 * Fills and updates the tavern's three panels: the line-up with its summed team buffs, the list of
 * supporters, and the assist page with its attribute blocks. Each panel's Init reads the shared
 * user data and subscribes to its slots, so a changed slot redraws the parts that depend on it.
 * The list builds a card per table row and, when the tavern is destroyed, parks reusable cards in
 * a static store from which the next BuildCards takes them. Card clicks in the list and on the
 * assist page's members end in OpenSupporterDetail, which passes on the list's current order.
 * Subscriptions hold weak references to their panel and are cleared in OnDestroy.
 */
#include "features/gear/supporters/TavernPanels.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "data/gear/SupportTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "features/gear/supporters/PlayerBoxInTeam.h"
#include "features/gear/supporters/SortableSupporterMenu.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "features/gear/supporters/TavernMenuLogic.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "framework/ChildRefList.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/SupporterData.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/widgets/AttributeEntry.h"
#include "ui/widgets/SorterAndFilter.h"
#include "ui/widgets/SupporterCardSeams.h"

namespace Orvex::Supporters {
namespace {

using Config::SystemUnlockConfigTable;
using Config::SystemUnlockType;
using Data::UserData;
using Rules = Config::BattlePointRules;

template <class T>
std::vector<PanelRef<T>> CopyList(const std::vector<PanelRef<T>>& refs,
                                  const platform::GameObject* source) {
    return Flint::ChildRefList<T>::Copy(refs, source);
}

// The list's cards kept between openings of the tavern, by supporter id, under an inactive object
// of their own; valid for the supporter table they were described from.
struct ParkedCards {
    // Weak, because the object belongs to the scene; ParkCards creates a new one when this is gone
    // or being destroyed.
    platform::WeakRef<platform::GameObject> holder;
    // Compared with the current table to detect a reload. Being weak, it does not keep an old
    // table alive, and an expired one compares unequal to a live table.
    std::weak_ptr<const Config::SupportTable> table;
    std::map<std::uint32_t, platform::WeakRef<SupporterBoxTavern>> cards;
};

ParkedCards& Parked() {
    static ParkedCards parked;
    return parked;
}

// Empties the store but leaves the holder and the recorded table, so the next parking can use the
// same holder.
void DropParked(ParkedCards& parked) {
    for (auto& [id, card] : parked.cards) {
        if (card)
            platform::GameObject::Destroy(card->GetGameObject());
    }
    parked.cards.clear();
}

// The kept card of `id` when it can stand in for a fresh copy described as owned (or not); a
// kept card that cannot goes.
SupporterBoxTavern* TakeParked(ParkedCards& parked, std::uint32_t id, bool owned) {
    const auto found = parked.cards.find(id);
    if (found == parked.cards.end())
        return nullptr;
    SupporterBoxTavern* card = found->second.Get();
    // The entry leaves the store before the card is tested, so one card cannot be handed out twice
    // and a rejected one leaves no stale entry.
    parked.cards.erase(found);
    if (!card || card->GetGameObject()->IsDestroying())
        return nullptr;
    if (card->CanReuseFor(owned))
        return card;
    // A card described for the wrong ownership is destroyed here; the null result makes BuildCards
    // copy the template instead.
    platform::GameObject::Destroy(card->GetGameObject());
    return nullptr;
}

// The lock of a line-up card from its unlock flag, decided once: the first condition's text as
// its hint.
void Lock(TeamSupporterBox* card, SystemUnlockType type) {
    if (!card)
        return;
    // The flag is read once, without a subscription: an unlock gained while the panel is open
    // shows after the next Init. The hint is looked up for an unlocked card too.
    const bool locked = !SystemUnlockConfigTable::IsSystemUnlocked(
        UserData::Instance().SystemUnlock()->Value(), type);
    card->SetLockDescription(locked, FirstUnlockHint(type));
}

}  // namespace

// Turns a failed lookup into a log entry and an empty text, so a bad configuration row cannot stop
// a panel's Init or a click halfway.
std::string FirstUnlockHint(SystemUnlockType type) {
    try {
        return Config::FirstUnlockDescription(type);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("tavern unlock hint: ") + e.what(),
                                  Flint::FlintLogType::UI);
    }
    return {};
}

void OpenSupporterDetail(std::uint32_t supporterId) {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (!main) {
        Flint::FlintLog::LogError("tavern: no main menu group for the supporter detail",
                                  Flint::FlintLogType::UI);
        return;
    }
    // The order is taken now, at the click, not when the detail has loaded.
    std::vector<std::uint32_t> order;
    // Without an open tavern or its list the order stays empty, and the detail is still opened.
    if (auto* list = TavernMenuLogic::SupporterList())
        order = list->GetOrderedId();
    // The callback owns the order by value, so it stays usable even if the tavern has closed by
    // the time the callback runs.
    main->popMenu<UI::MenuBase>(
        "SupporterDetailMenu",
        [order = std::move(order)](UI::MenuBase* detail) {
            if (const auto& init = SupporterCardSeams::Current().InitDetailOrderWith)
                init(detail, order);
            else
                SupporterCardSeams::Skipped("InitDetailOrderWith");
        },
        true, UI::MenuBase::Param{supporterId});
}

// ---- SupporterTeamMenu ----

SupporterTeamMenu::SupporterTeamMenu(const SupporterTeamMenu& other)
    : Flint::FlintBehaviour(other) {
    // The panel references are tied to the object that holds them: copying takes the source's
    // object, and later reads pass the panel's own object to Get.
    const platform::GameObject* source = other.GetGameObject();
    _playerBox.CopyFrom(other._playerBox, source);
    _supporter1.CopyFrom(other._supporter1, source);
    _supporter2.CopyFrom(other._supporter2, source);
    _supporter3.CopyFrom(other._supporter3, source);
    _teamAttrDes = CopyList(other._teamAttrDes, source);
    _teamAttrNum = CopyList(other._teamAttrNum, source);
}

void SupporterTeamMenu::OnDestroy() {
    _slotObservers.Clear();
    Flint::FlintBehaviour::OnDestroy();
}

void SupporterTeamMenu::Init(TavernMenuLogic* tavern) {
    _tavern = tavern;
    platform::GameObject* go = GetGameObject();
    TeamSupporterBox* first = _supporter1.Get(go);
    // Hands the first card's arrange button to the menu as a guide target; with no card the target
    // keeps its former value.
    if (tavern && first)
        tavern->btnTeamMember1 = first->btnArrange.Get(first->GetGameObject());
    UserData& user = UserData::Instance();
    if (auto* hero = _playerBox.Get(go))
        hero->Init(user);
    const std::array<TeamSupporterBox*, 3> cards{first, _supporter2.Get(go), _supporter3.Get(go)};
    // Slots count from 1 and the array from 0, so slot 3 is cards[2].
    for (int n = 1; n <= 3; ++n) {
        if (TeamSupporterBox* card = cards[static_cast<std::size_t>(n - 1)])
            card->Init(user.Supporter(n));
    }
    // With a season card the ThirdHero flag governs the first assist slot instead (see
    // AssistTeamMenu::Init), so the third line-up card is tied to FakeThirdHero here.
    Lock(cards[2],
         user.HaveSeasonCard() ? SystemUnlockType::FakeThirdHero : SystemUnlockType::ThirdHero);
    // Drawn once by hand because the subscriptions below skip the current value; otherwise the
    // seven of them would each redraw the same summary during Init.
    ShowTeamAttribute();
    _slotObservers.Clear();
    platform::WeakRef<SupporterTeamMenu> self = this;
    auto redraw = [self](const auto&) {
        if (self)
            self->ShowTeamAttribute();
    };
    for (int n = 1; n <= 3; ++n)
        _slotObservers.Add(user.Supporter(n)->SkipLatestValueOnSubscribe().Subscribe(redraw));
    for (int n = 0; n < 4; ++n)
        _slotObservers.Add(user.AssistSupporter(n)->SkipLatestValueOnSubscribe().Subscribe(redraw));
}

void SupporterTeamMenu::ShowTeamAttribute() {
    Rules::BuffDictionary buffs;
    Rules::AddTeamBuff(UserData::Instance(), buffs);
    const auto des =
        Flint::ChildRefList<platform::ui::UiLabel>::Live(_teamAttrDes, GetGameObject());
    const auto num =
        Flint::ChildRefList<platform::ui::UiLabel>::Live(_teamAttrNum, GetGameObject());
    // A row needs both a description and a number label, so the shorter list sets the count: 5
    // descriptions and 4 numbers give 4 rows.
    const std::size_t rows = std::min(des.size(), num.size());
    std::size_t shown = 0;
    for (const auto& [id, value] : buffs) {
        // Buffs beyond the last row are dropped: with 6 buffs and 4 rows, the first four that can
        // be written are shown.
        if (shown >= rows)
            break;
        try {
            UI::MenuBaseExtensions::SetBuffLabels(id, value, des[shown], num[shown]);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("team summary: ") + e.what(),
                                      Flint::FlintLogType::UI);
            // shown is not advanced, so the next buff takes over the same row and a failure leaves
            // no gap.
            continue;
        }
        des[shown]->GetGameObject()->SetActive(true);
        num[shown]->GetGameObject()->SetActive(true);
        ++shown;
    }
    // Rows may still be visible from an earlier, longer summary. With 2 buffs and 4 rows, rows 2
    // and 3 are switched off.
    for (std::size_t i = shown; i < rows; ++i) {
        des[i]->GetGameObject()->SetActive(false);
        num[i]->GetGameObject()->SetActive(false);
    }
}

// ---- AllSupporterMenu ----

AllSupporterMenu::AllSupporterMenu(const AllSupporterMenu& other) : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    _sorter.CopyFrom(other._sorter, source);
    _allSupporterBoxPrafab.CopyFrom(other._allSupporterBoxPrafab, source);
    _grid.CopyFrom(other._grid, source);
    _btnSell.CopyFrom(other._btnSell, source);
}

void AllSupporterMenu::OnDestroy() {
    _observers.Clear();
    Flint::FlintBehaviour::OnDestroy();
}

void AllSupporterMenu::Init(TavernMenuLogic* tavern) {
    platform::GameObject* go = GetGameObject();
    if (auto* sell = _btnSell.Get(go))
        sell->SetOnClick([] {
            if (auto* main = UI::MainMenuUIGroupManager::Instance())
                main->popMenu<UI::MenuBase>("SellSupporterMenu", {}, true);
        });
    SortableSupporterMenu* sorter = _sorter.Get(go);
    // Without the sorter nothing below can run: BuildCards uses it unchecked, and no subscriptions
    // are made.
    if (!sorter) {
        Flint::FlintLog::LogError("AllSupporterMenu: the layout lacks its sorter",
                                  Flint::FlintLogType::UI);
        return;
    }
    // The sorter comes first because BuildCards hands its inner sorter to the cards.
    sorter->Init();
    BuildCards();
    UserData& user = UserData::Instance();
    platform::WeakRef<AllSupporterMenu> self = this;
    _observers.Clear();
    // The list has cards for supporters the player does not own yet, so a gained one needs no new
    // card: the existing one is described again from the record and the order is marked for
    // renewal.
    _observers.Add(user.Supporters()->ObserveAdd().Subscribe([self](const auto& added) {
        if (!self || !added.Value)
            return;
        const auto found = self->_supporterBoxes.find(added.Value->ID());
        if (found == self->_supporterBoxes.end() || !found->second)
            return;
        SupporterBoxTavern* card = found->second.Get();
        platform::WeakRef<SupporterBoxTavern> cardRef = card;
        card->SetDescription(added.Value, [self, cardRef] {
            if (self && cardRef)
                self->OnBoxClick(cardRef.Get());
        });
        if (auto* s = self->_sorter.Get(self->GetGameObject()); s && s->Sorter())
            s->Sorter()->MarkDirty();
    }));
    // The current value is skipped on subscribing, so building the list does not trigger a full
    // refresh for each of the three slots.
    auto refresh = [self](const auto&) {
        if (self)
            self->Refresh();
    };
    for (int n = 1; n <= 3; ++n)
        _observers.Add(user.Supporter(n)->SkipLatestValueOnSubscribe().Subscribe(refresh));
    // Needs the finished cards: the guide target is the arrange button of the card that comes
    // first in the sorted order, not of the lowest id.
    const auto order = GetOrderedId();
    if (tavern && !order.empty()) {
        const auto found = _supporterBoxes.find(order.front());
        if (found != _supporterBoxes.end() && found->second)
            tavern->Hero1 = found->second->btnArrange.Get(found->second->GetGameObject());
    }
}

// Expects a sorter, which Init has checked. A missing template, grid or table leaves the list
// empty.
void AllSupporterMenu::BuildCards() {
    platform::GameObject* go = GetGameObject();
    SortableSupporterMenu* sorter = _sorter.Get(go);
    platform::GameObject* templ = _allSupporterBoxPrafab.Get(go);
    platform::GameObject* grid = _grid.Get(go);
    const auto table = Config::SupportTable::Instance();
    if (!templ || !grid || !table)
        return;
    ParkedCards& parked = Parked();
    // Cards described from another table may show outdated data, so they are destroyed before the
    // loop can pick them up.
    if (parked.table.lock() != table)
        DropParked(parked);
    const UserData& user = UserData::Instance();
    const platform::Transform* place = templ->GetTransform();
    auto* panel = grid->GetComponent<platform::ui::UiPanel>();
    // Cards are placed one step above the grid's panel: a panel at depth 20 gives 21, and a grid
    // without a panel gives 1.
    const std::int32_t depth = (panel ? panel->Depth() : 0) + 1;
    platform::WeakRef<AllSupporterMenu> self = this;
    for (const auto& [id, row] : table->GetSupportersOrderById()) {
        (void)row;
        platform::GameObject* copy = nullptr;
        // A kept card, never shown and described the same way, is what a copy of the template
        // becomes once described: it only takes the template's place.
        if (SupporterBoxTavern* kept = TakeParked(parked, id, user.GetSupporter(id) != nullptr)) {
            copy = kept->GetGameObject();
            platform::Transform* t = copy->GetTransform();
            // The local transform is not converted on reparenting, and the template's position,
            // rotation and scale are then set, so a reused card starts where a fresh copy would.
            t->SetParent(grid->GetTransform(), false);
            t->SetLocalPosition(place->LocalPosition());
            t->SetLocalRotation(place->LocalRotation());
            t->SetLocalScale(place->LocalScale());
        } else {
            copy = platform::GameObject::Instantiate(templ, grid);
        }
        copy->SetActive(true);
        auto* card = copy->GetComponent<SupporterBoxTavern>();
        card->Init(0, sorter->Sorter(), depth);
        platform::WeakRef<SupporterBoxTavern> cardRef = card;
        // Replaces the click handler on a reused card as well; its earlier one pointed to the list
        // it was parked from. Both references are weak because a card can outlive its list and a
        // list its card.
        card->SetDescription(id, [self, cardRef] {
            if (self && cardRef)
                self->OnBoxClick(cardRef.Get());
        });
        sorter->AddBox(card, false);
        _supporterBoxes[id] = card;
    }
    // One request after the loop covers the whole batch of cards.
    if (sorter->Sorter())
        sorter->Sorter()->MarkDirty();
}

// Moves reusable cards out of the menu's tree so that they survive its destruction. With no table
// they stay put and are destroyed with the menu.
void AllSupporterMenu::ParkCards() {
    // Stopped first, so that no change of the user data reaches the cards while they are being
    // moved.
    _observers.Clear();
    const auto table = Config::SupportTable::Instance();
    if (!table)
        return;
    ParkedCards& parked = Parked();
    // The store must hold cards of one table only: older ones are destroyed before the new table
    // is recorded.
    if (parked.table.lock() != table) {
        DropParked(parked);
        parked.table = table;
    }
    platform::GameObject* holder = parked.holder.Get();
    if (!holder || holder->IsDestroying()) {
        // Inactive, so cards beneath it are neither shown nor active, and kept across scene loads,
        // so the store outlasts the scene of the tavern.
        holder = platform::GameObject::Create("ParkedSupporterCards");
        holder->SetActive(false);
        platform::GameObject::DontDestroyOnLoad(holder);
        parked.holder = holder;
    }
    for (auto& [id, ref] : _supporterBoxes) {
        SupporterBoxTavern* card = ref.Get();
        if (!card || card->GetGameObject()->IsDestroying() || !card->CanBeParked())
            continue;  // goes with the list
        card->Park();
        card->GetTransform()->SetParent(holder->GetTransform(), false);
        platform::WeakRef<SupporterBoxTavern>& slot = parked.cards[id];
        // If the store already has another card for this id, that one is destroyed, since
        // overwriting its reference would leave it under the holder with no owner. The test
        // against card keeps a card from destroying itself.
        if (slot && slot.Get() != card)
            platform::GameObject::Destroy(slot->GetGameObject());
        slot = card;
    }
    // The cards belong to the store now; with an empty map a late Refresh or a second parking
    // cannot touch them.
    _supporterBoxes.clear();
}

void AllSupporterMenu::DropParkedCards() {
    DropParked(Parked());
}

std::vector<std::uint32_t> AllSupporterMenu::GetOrderedId() const {
    const SortableSupporterMenu* sorter = _sorter.Get(GetGameObject());
    return sorter ? sorter->GetOrderedId() : std::vector<std::uint32_t>{};
}

void AllSupporterMenu::Refresh() {
    // Marks are cleared first and then set from the current line-up, so a supporter who has left
    // loses the mark without the old slot value being known.
    for (auto& [id, card] : _supporterBoxes) {
        if (card)
            card->SetIsInBattle(false);
    }
    const UserData& user = UserData::Instance();
    std::vector<std::uint32_t> ids;
    for (std::uint32_t id : user.GetSupportersInTeam())
        ids.push_back(id);
    for (std::uint32_t id : user.GetAssistSupporters())
        ids.push_back(id);
    // Ids without a card are passed over, and one that appears twice is just marked again. With
    // team ids 4 and 9 and assist id 12, those three cards end up marked.
    for (std::uint32_t id : ids) {
        const auto found = _supporterBoxes.find(id);
        if (found != _supporterBoxes.end() && found->second)
            found->second->SetIsInBattle(true);
    }
    const SortableSupporterMenu* sorter = _sorter.Get(GetGameObject());
    if (sorter && sorter->Sorter())
        sorter->Sorter()->MarkDirty();
}

void AllSupporterMenu::OnBoxClick(SupporterBoxTavern* box) {
    if (box)
        OpenSupporterDetail(box->Id());
}

// ---- AssistTeamMenu ----

AssistTeamMenu::AssistTeamMenu(const AssistTeamMenu& other)
    : Flint::FlintBehaviour(other), _numX(other._numX) {
    // The references and _numX are carried over, but not the buffs, the subscriptions or
    // _initialized, so a copy needs its own Init before OnEnable has an effect.
    const platform::GameObject* source = other.GetGameObject();
    _supporter1.CopyFrom(other._supporter1, source);
    _supporter2.CopyFrom(other._supporter2, source);
    _supporter3.CopyFrom(other._supporter3, source);
    _assistSupporter0.CopyFrom(other._assistSupporter0, source);
    _assistSupporter1.CopyFrom(other._assistSupporter1, source);
    _assistSupporter2.CopyFrom(other._assistSupporter2, source);
    _assistSupporter3.CopyFrom(other._assistSupporter3, source);
    _avatar.CopyFrom(other._avatar, source);
    _nums = CopyList(other._nums, source);
    _attr0 = CopyList(other._attr0, source);
    _attr1 = CopyList(other._attr1, source);
    _attr2 = CopyList(other._attr2, source);
    _attr3 = CopyList(other._attr3, source);
}

void AssistTeamMenu::OnDestroy() {
    _observers.Clear();
    Flint::FlintBehaviour::OnDestroy();
}

// Slot 0 is the block fed by the player's own buffs; slots 1 to 3 belong to the line-up members.
// Any other number also falls back to block 0.
const std::vector<PanelRef<UI::AttributeEntry>>& AssistTeamMenu::Block(int slot) const {
    switch (slot) {
        case 1:
            return _attr1;
        case 2:
            return _attr2;
        case 3:
            return _attr3;
        default:
            return _attr0;
    }
}

// Expects 1 to 3: there is no member card for slot 0, and any number other than 1 or 2 yields the
// third card.
SupporterBoxBase* AssistTeamMenu::MemberCard(int slot) const {
    const auto& ref = slot == 1 ? _supporter1 : slot == 2 ? _supporter2 : _supporter3;
    return ref.Get(GetGameObject());
}

TeamSupporterBox* AssistTeamMenu::AssistCard(int slot) const {
    const auto& ref = slot == 0   ? _assistSupporter0
                      : slot == 1 ? _assistSupporter1
                      : slot == 2 ? _assistSupporter2
                                  : _assistSupporter3;
    return ref.Get(GetGameObject());
}

void AssistTeamMenu::Init() {
    _numX = 84.7f;
    for (platform::Transform* t :
         Flint::ChildRefList<platform::Transform>::Live(_nums, GetGameObject())) {
        // Only x is replaced, which aligns the number labels in one column while their own y and z
        // stay.
        platform::Vector3 p = t->LocalPosition();
        p.x = _numX;
        t->SetLocalPosition(p);
    }
    UserData& user = UserData::Instance();
    const bool season = user.HaveSeasonCard();
    const std::array<SystemUnlockType, 4> without{
        SystemUnlockType::FirstAssist, SystemUnlockType::SecondAssist,
        SystemUnlockType::ThirdAssist, SystemUnlockType::FourthAssist};
    const std::array<SystemUnlockType, 4> with{
        SystemUnlockType::ThirdHero, SystemUnlockType::FirstAssist, SystemUnlockType::SecondAssist,
        SystemUnlockType::ThirdAssist};
    // With a season card the conditions move along by one slot: slot 0 waits for ThirdHero and
    // slot 2 for SecondAssist, where without the card slot 2 waits for ThirdAssist.
    for (int k = 0; k < 4; ++k)
        Lock(AssistCard(k), (season ? with : without)[static_cast<std::size_t>(k)]);

    _observers.Clear();
    platform::WeakRef<AssistTeamMenu> self = this;
    // Before the per-slot reactions: on a slot change the team buffs are renewed first.
    _observers.Add(user.Supporter(1)
                       ->Merge(*user.Supporter(2), *user.Supporter(3), *user.AssistSupporter(0),
                               *user.AssistSupporter(1), *user.AssistSupporter(2),
                               *user.AssistSupporter(3))
                       .Skip(6)
                       .Subscribe([self](const SupporterRef&) {
                           // Seven slots are merged and each delivers its current value on
                           // subscribing. Skip(6) swallows six of these and the seventh runs this
                           // once, so _teamBuff is filled before the member subscriptions below
                           // use it. After that, any slot change gets through.
                           if (self)
                               self->CalculateTeamBuff();
                       }));
    // Must be ready before the assist subscriptions, as slot 0's first value already draws
    // _userBuff. The clear keeps a repeated Init from adding to old values.
    _userBuff.clear();
    Rules::CalculateBattlePoint(user, &_userBuff);
    Rules::PreCalBuffs(&_userBuff, true);
    // These subscriptions do not skip the current value, so they also make the first drawing. On a
    // first Init the member blocks appear without an assist part, and the assist subscriptions
    // that follow draw them again with both.
    for (int n = 1; n <= 3; ++n)
        _observers.Add(user.Supporter(n)->Subscribe([self, n](const SupporterRef& sd) {
            if (self)
                self->OnSupporterChanged(n, sd);
        }));
    for (int n = 0; n < 4; ++n)
        _observers.Add(user.AssistSupporter(n)->Subscribe([self, n](const SupporterRef& sd) {
            if (self)
                self->OnAssistSupporterChanged(n, sd);
        }));
    for (int n = 0; n < 4; ++n) {
        if (TeamSupporterBox* card = AssistCard(n))
            card->Init(user.AssistSupporter(n));
    }
    if (auto* avatar = _avatar.Get(GetGameObject()))
        avatar->SetSpriteName(user.Avatar()->Value().value_or(""));
    // Set last, so that an OnEnable before or during Init does not work with unfinished buffs.
    _initialized = true;
}

void AssistTeamMenu::CalculateTeamBuff() {
    _teamBuff.clear();
    Rules::AddTeamBuff(UserData::Instance(), _teamBuff);
}

void AssistTeamMenu::ProcessMainSupporterBuff(std::optional<Buffs>& buffs,
                                              const SupporterRef& supporter) const {
    if (!supporter) {
        // An emptied slot drops its buffs altogether, so the former member no longer counts in the
        // block.
        buffs.reset();
        return;
    }
    // Works on a copy: the member's own buffs and the processing steps must not leak into
    // _teamBuff, which the other members start from too.
    buffs = _teamBuff;
    Rules::AddSupporterBuffs(UserData::Instance(), supporter->ID(), &*buffs);
    Rules::ProcessBuffs(&*buffs);
    Rules::PreCalBuffs(&*buffs, true);
}

void AssistTeamMenu::ProcessAssistSupporterBuff(std::optional<Buffs>& buffs,
                                                const SupporterRef& supporter) const {
    if (!supporter) {
        buffs.reset();
        return;
    }
    // Starts from nothing instead of the team buffs. In blocks 1 to 3 the member's half already
    // contains those, and ShowMainBuff adds the halves, so they would count twice.
    buffs.emplace();
    Rules::AddAssistSupporterBuffs(UserData::Instance(), supporter->ID(), &*buffs);
}

void AssistTeamMenu::ShowMainBuff(const std::vector<PanelRef<UI::AttributeEntry>>& entries,
                                  const std::optional<Buffs>& member,
                                  const std::optional<Buffs>& assist) {
    const auto rows = Flint::ChildRefList<UI::AttributeEntry>::Live(entries, GetGameObject());
    // The block shows three attributes, so spare rows of the layout are hidden. With three rows or
    // fewer the loop does not run.
    for (std::size_t i = 3; i < rows.size(); ++i)
        rows[i]->GetGameObject()->SetActive(false);
    const std::array<std::uint32_t, 3> ids{kAttack, kMagic, kLife};
    for (std::size_t i = 0; i < std::min<std::size_t>(3, rows.size()); ++i) {
        // An empty half is passed as a null pointer. The small deduction before rounding works
        // like this: 300.00003 becomes about 299.9999 and shows as 300, while 300.4 still shows as
        // 301.
        const float sum = Rules::GetValue(member ? &*member : nullptr, ids[i]) +
                          Rules::GetValue(assist ? &*assist : nullptr, ids[i]);
        // Whole points rounded up, as the role page shows them (505.3333 read as 506); the float
        // sum may land a hair above a whole one, which must not round up.
        const float shown = std::ceil(sum - 1e-4f);
        // Caught per row, so one attribute that cannot be described does not keep the others from
        // being shown.
        try {
            rows[i]->SetDescription(ids[i], shown);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("assist block: ") + e.what(),
                                      Flint::FlintLogType::UI);
        }
    }
}

void AssistTeamMenu::OnSupporterChanged(int slot, const SupporterRef& supporter) {
    if (SupporterBoxBase* card = MemberCard(slot)) {
        // The click keeps the id rather than the record, with 0 standing for an empty slot, whose
        // click does nothing.
        const std::uint32_t id = supporter ? supporter->ID() : 0;
        card->SetDescription(supporter, [id] {
            if (id != 0)
                OpenSupporterDetail(id);
        });
    }
    // The buffs are renewed even if the layout has no card for this slot, and before the block is
    // drawn from them.
    ProcessMainSupporterBuff(_supporterBuff[slot], supporter);
    ShowMainBuff(Block(slot), _supporterBuff[slot], _assistBuff[slot]);
}

void AssistTeamMenu::OnAssistSupporterChanged(int slot, const SupporterRef& supporter) {
    // Only the assist's half is worked out again; the member's half is reused as last computed.
    ProcessAssistSupporterBuff(_assistBuff[slot], supporter);
    if (slot == 0)
        ShowMainBuff(_attr0, _userBuff, _assistBuff[0]);
    else
        ShowMainBuff(Block(slot), _supporterBuff[slot], _assistBuff[slot]);
}

// A slot reaction renews one block, although the team buffs it rests on are shared. Coming back to
// the page therefore recomputes both halves of the member blocks and draws the four blocks again.
void AssistTeamMenu::OnEnable() {
    if (!_initialized)
        return;
    const UserData& user = UserData::Instance();
    // Has to precede the member loop, which copies _teamBuff into each member's buffs.
    CalculateTeamBuff();
    for (int n = 1; n <= 3; ++n)
        ProcessMainSupporterBuff(_supporterBuff[n], user.Supporter(n)->Value());
    for (int n = 0; n < 4; ++n)
        ProcessAssistSupporterBuff(_assistBuff[n], user.AssistSupporter(n)->Value());
    for (int n = 1; n <= 3; ++n)
        ShowMainBuff(Block(n), _supporterBuff[n], _assistBuff[n]);
    // Block 0 pairs assist slot 0 with _userBuff as computed in Init, so it is drawn apart from
    // the member blocks.
    ShowMainBuff(_attr0, _userBuff, _assistBuff[0]);
}

}  // namespace Orvex::Supporters
