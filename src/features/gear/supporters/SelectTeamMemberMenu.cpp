/*
 * Puts a chosen supporter into one of seven line-up slots, three for the team and four for
 * assists, and moves, swaps or removes whoever is affected. Init takes the target slot as its
 * parameter and makes a card for each supporter in the player's list; a click goes through
 * OnBoxClick to ApplyChoice, which writes straight into the slots of UserData. An applied choice
 * is sent and closes the menu, while a refused one shows a message and leaves it open. Slots are
 * compared by identity, so the parameter must be the very slot object that UserData holds.
 * SelectTeamMemberBox is a separate display card for one supporter.
 */
#include "features/gear/supporters/SelectTeamMemberMenu.h"

#include <algorithm>
#include <any>
#include <array>
#include <string>
#include <utility>

#include "data/gear/SupportTable.h"
#include "data/hero/CombatPointBatch.h"
#include "data/hero/SkillTable.h"
#include "features/gear/supporters/SortableSupporterMenu.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/SupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/SorterAndFilter.h"
#include "ui/widgets/SupporterCardSeams.h"
#include "features/gear/supporters/SupporterRequests.h"

namespace Orvex::Supporters {
namespace {

using Data::UserData;
using Slot = SelectTeamMemberMenu::Slot;
using SupporterRef = SelectTeamMemberMenu::SupporterRef;

// Gives 0 for a null slot and for an empty one, so callers can compare ids without checking either
// first.
std::uint32_t IdIn(const Slot& slot) {
    return slot && slot->Value() ? slot->Value()->ID() : 0;
}

// The slot's supporter, then `value` in its place.
SupporterRef Take(const Slot& slot, SupporterRef value = nullptr) {
    SupporterRef held = slot->Value();
    slot->SetValue(std::move(value));
    return held;
}

}  // namespace

bool SelectTeamMemberMenu::Filled(const Slot& slot) {
    return IdIn(slot) != 0;
}

// Asks whether this is one of the three team slot objects; who stands in it does not matter.
bool SelectTeamMemberMenu::IsTeamSupporter(const Slot& slot) {
    const UserData& user = UserData::Instance();
    return slot &&
           (slot == user.Supporter(1) || slot == user.Supporter(2) || slot == user.Supporter(3));
}

bool SelectTeamMemberMenu::IsLineUpSlot(const Slot& slot) {
    const UserData& user = UserData::Instance();
    if (IsTeamSupporter(slot))
        return true;
    // Assist slots count from 0 to 3, team slots from 1 to 3.
    for (int n = 0; n < 4; ++n) {
        if (slot && slot == user.AssistSupporter(n))
            return true;
    }
    return false;
}

// Pairs team slot n with assist slot n, in both directions, for n from 1 to 3. Assist slot 0
// belongs to no team slot and gives null, as does a null slot, so check the result unless the
// argument is known to be a team slot.
Slot SelectTeamMemberMenu::GetRelevantPosition(const Slot& slot) {
    const UserData& user = UserData::Instance();
    for (int n = 1; n <= 3; ++n) {
        if (!slot)
            break;
        if (slot == user.Supporter(n))
            return user.AssistSupporter(n);
        if (slot == user.AssistSupporter(n))
            return user.Supporter(n);
    }
    return nullptr;
}

// Finds the slot that holds this very record. Six slots are checked and the seventh, assist slot
// 3, is assumed when none matches, so call it only for a supporter already known to be in the
// line-up.
Slot SelectTeamMemberMenu::GetEquipedPosition(const SupporterRef& data) {
    const UserData& user = UserData::Instance();
    const std::array<const Slot*, 6> order{&user.Supporter(1),       &user.Supporter(2),
                                           &user.Supporter(3),       &user.AssistSupporter(0),
                                           &user.AssistSupporter(1), &user.AssistSupporter(2)};
    for (const Slot* slot : order) {
        if ((*slot)->Value() == data)
            return *slot;
    }
    return user.AssistSupporter(3);
}

// Exchanges two slots and then the slots paired with them. With A and assist X in team slot 1, and
// B and assist Y in slot 2, the result is B with Y in slot 1 and A with X in slot 2. Meant for two
// team slots: given a team slot and its own assist, the second exchange would undo the first.
void SelectTeamMemberMenu::Swap(const Slot& a, const Slot& b) {
    // The argument b->Value() is read before Take overwrites a, and b is written last, so neither
    // supporter is lost.
    b->SetValue(Take(a, b->Value()));
    const Slot pairA = GetRelevantPosition(a);
    const Slot pairB = GetRelevantPosition(b);
    if (pairA && pairB)
        pairB->SetValue(Take(pairA, pairB->Value()));
}

// Decides by three questions: does the target already hold the chosen supporter, is the supporter
// elsewhere in the line-up, and is the target filled. A refusal returns before any slot is
// written. A null choice has id 0, which counts as neither current nor in battle, so it simply
// empties the target.
SelectTeamMemberMenu::Choice SelectTeamMemberMenu::ApplyChoice(const Slot& target,
                                                               const SupporterRef& chosen) {
    UserData& user = UserData::Instance();
    const std::uint32_t id = chosen ? chosen->ID() : 0;
    const bool current = Filled(target) && IdIn(target) == id;
    // Indexes 0 to 2 take the team's ids and 3 to 6 the assists'. Empty places may hold 0, which
    // is why inBattle also asks for a non-zero id.
    std::array<std::uint32_t, 7> ids{};
    const auto team = user.GetSupportersInTeam();
    const auto assists = user.GetAssistSupporters();
    std::copy(team.begin(), team.end(), ids.begin());
    std::copy(assists.begin(), assists.end(), ids.begin() + 3);
    const bool inBattle = id != 0 && std::find(ids.begin(), ids.end(), id) != ids.end();

    // Choosing the supporter who already stands in the target removes them.
    if (current) {
        if (target == user.Supporter(1)) {
            if (Filled(user.Supporter(2))) {
                // The inner Take runs first, so the team moves up by one: A, B, C becomes B, C,
                // empty. The assists in slots 1 to 3 move the same way, so A's assist leaves the
                // line-up and B and C keep theirs. Assist slot 0 is not touched.
                user.Supporter(1)->SetValue(Take(user.Supporter(2), Take(user.Supporter(3))));
                user.AssistSupporter(1)->SetValue(
                    Take(user.AssistSupporter(2), Take(user.AssistSupporter(3))));
            } else {
                // Slot 2 is empty, so slot 3 moves directly to the front: A, empty, C becomes C,
                // empty, empty. If slot 3 is empty as well, the team ends up empty.
                user.Supporter(1)->SetValue(Take(user.Supporter(3)));
                user.AssistSupporter(1)->SetValue(Take(user.AssistSupporter(3)));
            }
            return Choice::Applied;
        }
        target->SetValue(nullptr);
        // An assist does not stay behind without its team supporter.
        if (IsTeamSupporter(target))
            GetRelevantPosition(target)->SetValue(nullptr);
        return Choice::Applied;
    }
    if (!inBattle) {
        target->SetValue(chosen);
        return Choice::Applied;
    }
    // Must be found before any slot is written, while the supporter still stands in the old place.
    const Slot from = GetEquipedPosition(chosen);
    if (Filled(target)) {
        // Two team slots carry their assists along; any other pair exchanges the two alone.
        if (IsTeamSupporter(from) && IsTeamSupporter(target))
            Swap(from, target);
        else
            target->SetValue(Take(from, target->Value()));
        return Choice::Applied;
    }
    // The target is empty here, so moving the captain would leave slot 1 with nobody. With a
    // filled target the captain can move, because the exchange puts someone else in slot 1.
    if (id == IdIn(user.Supporter(1)))
        return Choice::RefusedCaptain;
    if (IsTeamSupporter(target)) {
        // `chosen` is a reference; it survives this clearing because OnBoxClick passes its own
        // copy of the pointer and not the slot's.
        from->SetValue(nullptr);
        target->SetValue(chosen);
        // A supporter going from team slot 2 to an empty slot 3 takes the assist from assist slot
        // 2 to assist slot 3.
        if (IsTeamSupporter(from))
            GetRelevantPosition(target)->SetValue(Take(GetRelevantPosition(from)));
        return Choice::Applied;
    }
    // The supporter would become the assist of the team slot they are just leaving. Assist slot 0
    // has no pair, so this does not refuse it.
    if (from == GetRelevantPosition(target))
        return Choice::RefusedAssisted;
    from->SetValue(nullptr);
    target->SetValue(chosen);
    // The supporter gives up a team slot to become an assist, so the assist they had there is
    // removed.
    if (IsTeamSupporter(from))
        GetRelevantPosition(from)->SetValue(nullptr);
    return Choice::Applied;
}

void SelectTeamMemberMenu::Bind() {
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _btnReturn, "btnReturn");
    UI::FindPart(root, _grid, "Sorter/View/Grid");
    UI::FindPart(root, _supporterTeamBoxPrefab, "Sorter/CardTemplate");
    UI::FindPart(root, _sorter, "Sorter");
}

platform::Routine SelectTeamMemberMenu::Init(Param parameters) {
    Bind();
    platform::WeakRef<SelectTeamMemberMenu> self = this;
    // Set before the checks below, so the menu can still be closed when its list is missing.
    if (_btnReturn)
        _btnReturn->SetOnClick([self] {
            if (self)
                self->unpopMe();
        });
    // The cast gives null when the parameter holds another type, so a wrong type and a missing
    // parameter take the same way out.
    const Slot* slot = parameters.empty() ? nullptr : std::any_cast<Slot>(&parameters.front());
    if (!slot || !IsLineUpSlot(*slot)) {
        Flint::FlintLog::LogError("SelectTeamMemberMenu: the first parameter is no line-up slot",
                                  Flint::FlintLogType::UI);
        unpopMe();
        co_return;
    }
    _targetSupporter = *slot;
    if (!_sorter || !_grid || !_supporterTeamBoxPrefab) {
        Flint::FlintLog::LogError("SelectTeamMemberMenu: the layout lacks its list",
                                  Flint::FlintLogType::UI);
        co_await UI::MenuBase::Init();
        co_return;
    }
    _sorter->Init();
    UI::SorterAndFilter* sorter = _sorter->Sorter();
    auto* panel = _grid->GetComponent<platform::ui::UiPanel>();
    // One above the grid's panel: a panel depth of 50 gives 51, and no panel gives 1.
    const std::int32_t depth = (panel ? panel->Depth() : 0) + 1;
    const std::uint32_t current = IdIn(_targetSupporter);
    for (const SupporterRef& sd : *UserData::Instance().Supporters()) {
        platform::GameObject* go = platform::GameObject::Instantiate(
            _supporterTeamBoxPrefab->GetGameObject(), _grid.Get());
        go->SetActive(true);
        auto* card = go->GetComponent<SupporterBoxTavern>();
        card->Init(current, sorter, depth);
        platform::WeakRef<SupporterBoxTavern> cardRef = card;
        // The card keeps this handler, so it holds the menu and the card itself weakly.
        card->SetDescription(sd, [self, cardRef] {
            if (self && cardRef)
                self->OnBoxClick(cardRef.Get());
        });
        _sorter->AddBox(card, false);
    }
    // Marked once after the loop, when all cards have been added.
    if (sorter)
        sorter->MarkDirty();
    const auto boxes = _sorter->Boxes();
    btnArrange_1 =
        boxes.empty() ? nullptr : boxes.front()->btnArrange.Get(boxes.front()->GetGameObject());
    co_await UI::MenuBase::Init();
}

void SelectTeamMemberMenu::OnBoxClick(SupporterBoxTavern* box) {
    if (!box || !_targetSupporter)
        return;
    Choice choice = Choice::Applied;
    const SupporterRef chosen = box->Data();
    // The lambda writes `choice` by reference and the next line reads it, so the batch has to run
    // it before returning. The batch spans all the slot writes of one choice.
    Data::CombatPointBatch::Apply([&] { choice = ApplyChoice(_targetSupporter, chosen); });
    if (choice != Choice::Applied) {
        UI::KZExtensions::PopFloatingBar(UI::TranslationManager::GetTransResultById(
            choice == Choice::RefusedCaptain ? kEmptyWithCaptainTextId : kEmptyWithAssistedTextId));
        return;
    }
    // Reached once the slots hold the new line-up, which is what gets sent. Without a client the
    // local change stays and the menu still closes.
    if (auto* rest = Net::OXRestClient::Instance())
        Supporters::RequestSetSupporterTeam(*rest);
    else
        Flint::FlintLog::LogError("SelectTeamMemberMenu: no request client to send the line-up",
                                  Flint::FlintLogType::UI);
    unpopMe();
}

SelectTeamMemberBox::SelectTeamMemberBox(const SelectTeamMemberBox& other)
    : Flint::FlintBehaviour(other), supporter(other.supporter) {
    const platform::GameObject* source = other.GetGameObject();
    Frame.CopyFrom(other.Frame, source);
    Avatar.CopyFrom(other.Avatar, source);
    SkillIcon.CopyFrom(other.SkillIcon, source);
    BackGround.CopyFrom(other.BackGround, source);
    Name.CopyFrom(other.Name, source);
    Rank.CopyFrom(other.Rank, source);
    Level.CopyFrom(other.Level, source);
    Attribute1Des.CopyFrom(other.Attribute1Des, source);
    Attribute1Num.CopyFrom(other.Attribute1Num, source);
    Attribute2Des.CopyFrom(other.Attribute2Des, source);
    Attribute2Num.CopyFrom(other.Attribute2Num, source);
    btnEnterLabel.CopyFrom(other.btnEnterLabel, source);
    SkillDes1.CopyFrom(other.SkillDes1, source);
    SkillDes2.CopyFrom(other.SkillDes2, source);
    btnEnter.CopyFrom(other.btnEnter, source);
    Legend.CopyFrom(other.Legend, source);
}

// Without a record or a table row, the box logs and keeps the supporter and the texts it had.
void SelectTeamMemberBox::SetData(SupporterRef sd) {
    const auto table = Config::SupportTable::Instance();
    if (!sd || !table || !table->Contents().Find(sd->ID())) {
        Flint::FlintLog::LogError(
            "SelectTeamMemberBox: no supporter row for " + std::to_string(sd ? sd->ID() : 0),
            Flint::FlintLogType::UI);
        return;
    }
    supporter = sd;
    const auto& row = table->GetSupporterConfigById(sd->ID());
    if (auto* frame = Part(Frame))
        frame->SetSpriteName("0_" + std::to_string(row.quality()));
    if (auto* avatar = Part(Avatar))
        avatar->SetSpriteName(row.ani());
    auto text = [this](const Ref<platform::ui::UiLabel>& ref, const std::string& value) {
        if (auto* label = Part(ref))
            label->SetText(value);
    };
    text(Name, table->GetName(row));
    text(Rank, std::to_string(sd->Rank()->Value()));
    text(Level, std::to_string(sd->Level()->Value()));
    text(Attribute1Des, "");
    text(Attribute2Des, "");
    // The legend mark is for quality 5. A row of quality 4 gets the frame "0_4" and no mark.
    if (auto* legend = Part(Legend))
        legend->SetActive(row.quality() == 5);
    const std::uint32_t skill = row.skill().activeskill();
    // A skill id of 0 is taken as no active skill, and the icon and its description are left as
    // they are.
    if (Part(SkillIcon) && skill != 0) {
        if (const auto& seam = SupporterCardSeams::Current().SkillBoxSetDescription)
            seam(Part(SkillIcon), skill, 1);
        else
            SupporterCardSeams::Skipped("SkillBoxSetDescription");
        const auto skills = Config::SkillTable::Instance();
        if (skills && skills->Contents().Find(skill))
            text(SkillDes1, skills->GetDescription(skills->GetSkillInfoById(skill), 1, 0));
    }
}

}  // namespace Orvex::Supporters
