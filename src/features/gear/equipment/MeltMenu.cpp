/*
 * Runs the melting panel from the bag to the reward pop-up. Init wires the buttons once and has
 * PickSix read the bag, fill the boxes and open the panel for clicks. A melt press sends the first
 * pieces of that snapshot; the reply starts one flying effect per visible box, then a delayed
 * refill that accepts clicks again. Alongside this runs a walk over the body slots, which opens
 * the equipment list for one slot at a time and continues from the list's close callback. Both
 * paths share the bag snapshot and the click flag, and callbacks and coroutines hold the menu
 * weakly because it may be destroyed before they run.
 */
#include "features/gear/equipment/MeltMenu.h"

#include <algorithm>
#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Configs/GuideEntryConfig.pb.h"
#include "Messages/MeltMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "features/gear/equipment/EquipList.h"
#include "features/gear/equipment/EquipPanelParts.h"
#include "features/progression/guide/GuideManager2.h"
#include "framework/CommonExtensions.h"
#include "framework/FlintExtensions.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "state/model/ItemData.h"
#include "state/model/UserData.h"
#include "state/records/EquipData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/RedPointHelper.h"
#include "ui/widgets/RedPointManager.h"
#include "features/gear/equipment/EquipRequests.h"

namespace Orvex::Equipment {
namespace {

using Data::UserData;
using platform::GameObject;
using EquipRefs = std::vector<std::shared_ptr<Data::EquipData>>;

// `slot` counts from 0 and is added to Equip_Better1, so 0 asks for the first slot's condition and
// 7 for the eighth; this needs the eight conditions to have consecutive values. A condition that
// the store lacks, or holds as null, counts as off.
bool BetterEquipWaits(std::int32_t slot) {
    const auto& subjects = UserData::Instance().RedPointSubjects();
    const auto found = subjects.find(static_cast<Data::RedPointCondition>(
        static_cast<std::int32_t>(Data::RedPointCondition::Equip_Better1) + slot));
    return found != subjects.end() && found->second && found->second->Value();
}

// The select button of the first row of the list's normal grid, else of its big grid.
platform::ui::UiButton* FirstRowButton(EquipList& list) {
    const GameObject* self = list.GetGameObject();
    for (auto* grid : {list.EquipGrid.Get(self), list.EquipGridBig.Get(self)}) {
        // An empty normal grid passes the search on to the big one, but the first grid that has a
        // child decides the result, even if that child carries no EquipListItem and the answer is
        // null.
        if (!grid || grid->GetTransform()->ChildCount() == 0)
            continue;
        auto* row =
            grid->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<EquipListItem>();
        return row ? row->BtnSelect.Get(row->GetGameObject()) : nullptr;
    }
    return nullptr;
}

}  // namespace

// ---- MeltEffectPlayer ----

MeltEffectPlayer::MeltEffectPlayer(const MeltEffectPlayer& other)
    : Flint::FlintBehaviour(other),
      _tweenTime(other._tweenTime),
      _disappearTime(other._disappearTime) {
    const GameObject* source = other.GetGameObject();
    _effect1.CopyFrom(other._effect1, source);
    _effect2.CopyFrom(other._effect2, source);
    _effect3.CopyFrom(other._effect3, source);
}

void MeltEffectPlayer::Play(const platform::Transform* source, const platform::Transform* target) {
    GameObject* self = GetGameObject();
    if (source)
        self->GetTransform()->SetPosition(source->Position());
    // Read after the object has moved to the source: without a target the end point is the
    // object's own new position, and the piece flies nowhere.
    const platform::Vector3 to = target ? target->Position() : self->GetTransform()->Position();
    for (auto* part : {_effect1.Get(self), _effect2.Get(self)}) {
        if (part)
            part->GetTransform()->SetLocalPosition({0, 0, 0});
    }
    // Placed in world space after the root has moved, since moving the root would carry this child
    // along.
    if (GameObject* end = _effect3.Get(self))
        end->GetTransform()->SetPosition(to);
    // Everything is hidden first, whatever state the prefab left it in. The third part stays off
    // until Run reaches the target.
    for (auto* part : {_effect1.Get(self), _effect2.Get(self), _effect3.Get(self)})
        UI::Show(part, false);
    UI::Show(_effect1.Get(self), true);
    UI::Show(_effect2.Get(self), true);
    StartCoroutine(Run(to));
}

platform::Routine MeltEffectPlayer::Run(platform::Vector3 target) {
    platform::WeakRef<MeltEffectPlayer> player = this;
    if (GameObject* flying = _effect2.Get(GetGameObject())) {
        platform::Transform* t = flying->GetTransform();
        const platform::Vector3 from = t->Position();
        // The middle point is halfway between the ends, so the path does not bend: from (0, 0) to
        // (4, 2) it is (2, 1).
        platform::Routine move = Flint::CommonExtensions::MoveBezier(
            t, _tweenTime, from, (from + target) * 0.5f, target);
        co_await std::move(move);
        // The object may be destroyed during the flight, so neither its members nor the flying
        // part may be touched before this test.
        if (!player)
            co_return;
        t->SetPosition(target);
        UI::Show(flying, false);
    }
    // Also reached directly when there is no second part; the end effect then shows without a
    // flight.
    UI::Show(_effect3.Get(GetGameObject()), true);
    co_await platform::WaitForSeconds{_disappearTime};
    if (player)
        platform::Component::Destroy(GetGameObject());
}

// ---- MeltMenu ----

MeltMenu::MeltMenu(const MeltMenu& other)
    : Flint::FlintBehaviour(other), _showEquipInterval(other._showEquipInterval) {
    const GameObject* source = other.GetGameObject();
    btnMelt.CopyFrom(other.btnMelt, source);
    for (const auto& box : other.Equip_) {
        Equip_.emplace_back();
        Equip_.back().CopyFrom(box, source);
    }
    NoEquipTip.CopyFrom(other.NoEquipTip, source);
    _betterEquipHintGo.CopyFrom(other._betterEquipHintGo, source);
    _meltEffectPrefab.CopyFrom(other._meltEffectPrefab, source);
    _btnRefuseChangeEquip.CopyFrom(other._btnRefuseChangeEquip, source);
    _btnChangeEquip.CopyFrom(other._btnChangeEquip, source);
    _equipList.CopyFrom(other._equipList, source);
    _itemHave.CopyFrom(other._itemHave, source);
}

void MeltMenu::Init() {
    GameObject* self = GetGameObject();
    if (auto* have = _itemHave.Get(self))
        have->SetDescription(
            UserData::Instance().GetItemSafely(Config::ConfigsExtensions::Melting_ID), false);
    // Handlers are added to a list, not replaced, so a second Init without this flag would make
    // one press act twice.
    if (!_wired) {
        _wired = true;
        platform::WeakRef<MeltMenu> menu = this;
        if (auto* button = btnMelt.Get(self))
            button->OnClickList.Add([menu] {
                if (menu)
                    menu->Melt();
            });
        if (auto* button = _btnRefuseChangeEquip.Get(self))
            button->OnClickList.Add([menu] {
                if (menu)
                    menu->HideHint();
            });
        if (auto* button = _btnChangeEquip.Get(self))
            button->OnClickList.Add([menu] {
                if (menu)
                    menu->PopChangeEquipPanel(0);
            });
    }
    PickSix(true);
    auto* guides = Guide::GuideManager2::Instance();
    const auto* current = guides ? guides->CurrentGuide() : nullptr;
    // Has to follow PickSix(true), which turns the hint on. The hint stays when no guide is
    // running or when the running one is either of the two hint guides.
    if (current && current->id() != HintGuideA && current->id() != HintGuideB)
        HideHint();
}

void MeltMenu::ShowHint(bool shown) {
    UI::Show(_betterEquipHintGo.Get(GetGameObject()), shown);
}

void MeltMenu::HideHint() {
    ShowHint(false);
}

// An open list wins over the hint. An active hint object is not enough for StateHint: one of its
// red-point conditions must be on too, otherwise the state is 0.
std::int32_t MeltMenu::GetMenuState() const {
    const GameObject* self = GetGameObject();
    if (EquipList* list = _equipList.Get(self); list && list->GetGameObject()->ActiveSelf())
        return StateListOpen;
    GameObject* hint = _betterEquipHintGo.Get(self);
    if (!hint || !hint->ActiveSelf())
        return 0;
    auto* dot = hint->GetComponentInChildren<UI::RedPointHelper>(true);
    auto* manager = UI::RedPointManager::Instance();
    if (dot && manager && !manager->GetActivated(dot->Conditions()).empty())
        return StateHint;
    return 0;
}

EquipRefs MeltMenu::MeltOrder(const EquipRefs& bag) {
    EquipRefs ordered;
    // Null entries are dropped before the sort because the comparison dereferences both sides.
    // Qualities 3, 1, 2, 1 become 1, 1, 2, 3, with the two 1s still in bag order.
    for (const auto& piece : bag) {
        if (piece)
            ordered.push_back(piece);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->Quality() < b->Quality(); });
    return ordered;
}

void MeltMenu::ReadBag() {
    _equipsInBag = MeltOrder(UserData::Instance().EquipsInBag());
    GameObject* self = GetGameObject();
    UI::Show(NoEquipTip.Get(self), _equipsInBag.empty());
    if (auto* button = btnMelt.Get(self))
        button->SetIsEnabled(!_equipsInBag.empty());
}

// Box k shows piece k of the snapshot, so with four pieces and six boxes the last two are hidden.
// Melt takes its pieces by the same index up to MeltCount, so the template needs that many boxes
// for the player to see exactly what is melted.
void MeltMenu::FillBoxes() {
    GameObject* self = GetGameObject();
    for (std::size_t k = 0; k < Equip_.size(); ++k) {
        UI::ItemBox* box = Equip_[k].Get(self);
        if (!box)
            continue;
        if (k < _equipsInBag.size()) {
            box->GetGameObject()->SetActive(true);
            box->SetEquipDescription(_equipsInBag[k]);
        } else {
            box->GetGameObject()->SetActive(false);
        }
    }
}

void MeltMenu::PickSix(bool isShowHint) {
    ReadBag();
    FillBoxes();
    if (isShowHint)
        ShowHint(true);
    _enableClick = true;
}

void MeltMenu::Melt() {
    if (!_enableClick)
        return;
    // Cleared before sending, so a second press cannot send the same pieces again while the reply
    // is pending.
    _enableClick = false;
    std::vector<std::uint32_t> ids;
    // Nine pieces in the bag give six ids, four give four.
    for (std::size_t k = 0; k < _equipsInBag.size() && k < MeltCount; ++k)
        ids.push_back(_equipsInBag[k]->ID());
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        return;
    platform::WeakRef<MeltMenu> menu = this;
    Equipment::MeltEquip(*rest, std::move(ids), [menu](const Message::MeltMsg& reply) {
        if (menu)
            menu->OnMelted(reply);
    });
}

void MeltMenu::OnMelted(const Message::MeltMsg& reply) {
    GameObject* self = GetGameObject();
    MeltEffectPlayer* prefab = _meltEffectPrefab.Get(self);
    UI::ItemBox* have = _itemHave.Get(self);
    const platform::Transform* target =
        have && have->Count ? have->Count->GetTransform() : (have ? have->GetTransform() : nullptr);
    // The effects start before Refresh, because Refresh hides the boxes whose active state and
    // position are used here.
    for (const auto& ref : Equip_) {
        UI::ItemBox* box = ref.Get(self);
        if (!prefab || !box || !box->GetGameObject()->ActiveSelf())
            continue;
        GameObject* go = Flint::FlintExtensions::Clone(prefab->GetGameObject());
        go->GetTransform()->SetParent(self->GetTransform(), false);
        go->SetActive(true);
        if (auto* player = go->GetComponent<MeltEffectPlayer>())
            player->Play(box->GetTransform(), target);
    }
    StartCoroutine(Refresh());
    if (reply.generatedequips_size() > 0) {
        std::vector<Data::ItemProto> pieces;
        // Each generated piece becomes an entry of its own with count 1, so three equal pieces
        // give three entries rather than one with count 3.
        for (const auto& piece : reply.generatedequips()) {
            Data::ItemProto item;
            item.set_id(piece.eid());
            item.set_count(1);
            pieces.push_back(item);
        }
        UI::KZExtensions::PopReward(PanelParts::Says(RewardTitleTextId), pieces);
    }
}

platform::Routine MeltMenu::Refresh() {
    platform::WeakRef<MeltMenu> menu = this;
    // Clicks stay blocked over the whole interval, since the boxes are hidden while the snapshot
    // already holds the next pieces.
    _enableClick = false;
    ReadBag();
    for (const auto& ref : Equip_)
        UI::Show(ref.Get(GetGameObject()), false);
    co_await platform::WaitForSecondsRealtime{_showEquipInterval};
    if (!menu)
        co_return;
    FillBoxes();
    ShowHint(true);
    _enableClick = true;
    auto* guides = Guide::GuideManager2::Instance();
    if (guides && guides->GuideEnabled && guides->CurrentGuide())
        guides->CheckUnfinishedGuide();
}

// Opens at most one list per call. With better pieces waiting at indexes 2 and 5, a start at 0
// opens 2, closing it restarts at 3 and opens 5, and closing that restarts at 6, finds nothing and
// ends the walk. A missing list ends it as well.
void MeltMenu::PopChangeEquipPanel(std::int32_t startIndex) {
    UserData& user = UserData::Instance();
    for (std::int32_t i = std::max(startIndex, 0); i < 8; ++i) {
        if (!BetterEquipWaits(i))
            continue;
        EquipList* list = _equipList.Get(GetGameObject());
        if (!list)
            break;
        // The loop index counts from 0 while the player's equipment is asked for from 1. Init
        // comes before FirstRowButton, which reads the rows of the list.
        list->Init(user.Equip(i + 1)->Value(), i);
        _guideTarget = FirstRowButton(*list);
        platform::WeakRef<MeltMenu> menu = this;
        // The walk sets the next slot's callback from inside this one: work on copies.
        list->OnBtnCloseClicked = [menu, i] {
            const platform::WeakRef<MeltMenu> walker = menu;
            const std::int32_t next = i + 1;
            if (walker)
                walker->PopChangeEquipPanel(next);
        };
        return;
    }
    HideHint();
    // The bag is read again because the walk may have changed it; false keeps the hint hidden.
    PickSix(false);
}

}  // namespace Orvex::Equipment
