/*
 * Runs the screen that puts supporters into a mission's slots, and the card list beside them. The
 * reactive slots in Supporters are the shared state: the cards, the automatic choice and the slot
 * boxes write ids into them, and subscribers refresh the chance, the submit button, the slot boxes
 * and the card frames. Init makes those slots, so it has to run before Initialize, which loads the
 * mission, subscribes and then hands over to the card list. Submitting checks the party locally,
 * sends the request and closes the menu when the reply reports success.
 */
#include "features/progression/tasks/AssignMission.h"

#include <algorithm>
#include <exception>

#include "Messages/MissionMsg.pb.h"
#include "data/progression/MissionChance.h"
#include "data/progression/MissionTable.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "features/progression/tasks/MissionMenuLogic.h"
#include "features/progression/tasks/MissionRecords.h"
#include "features/progression/tasks/MissionViews.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/RestException.h"
#include "platform/engine/Task.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "features/progression/tasks/TaskRequests.h"

namespace Orvex::Tasks {
namespace {

using Data::UserData;
using namespace MissionViews;

// Null references are dropped here, so callers may pass lookups that found nothing, and the result
// can be shorter than the input or empty.
std::vector<Config::MissionPartyMember> Members(
    const std::vector<AssignMission::SupporterRef>& supporters) {
    std::vector<Config::MissionPartyMember> party;
    for (const auto& s : supporters) {
        if (s)
            party.push_back(MissionRecords::Member(*s));
    }
    return party;
}

}  // namespace

void AssignMission::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    MissionName = UI::PartAt<UiLabel>(root, "MissionName");
    MissionLevel = UI::PartAt<UiLabel>(root, "MissionLevel");
    MissionRank = UI::PartAt<UiLabel>(root, "MissionRank");
    MissionDescription = UI::PartAt<UiLabel>(root, "MissionDescription");
    MissionSkill.clear();
    MissionSkillLevel.clear();
    SupportersView.clear();
    SupportersEmpty.clear();
    for (int i = 0; i < kSlots; ++i) {
        const std::string n = std::to_string(i);
        MissionSkill.push_back(UI::PartAt<UiSprite>(root, "Skill" + n));
        MissionSkillLevel.push_back(UI::PartAt<UiLabel>(root, "Skill" + n + "/Level"));
        SupportersView.push_back(UI::PartAt<GameObject>(root, "Slot" + n + "/View"));
        SupportersEmpty.push_back(UI::PartAt<GameObject>(root, "Slot" + n + "/Empty"));
    }
    btnAutoAssign = UI::PartAt<UiButton>(root, "btnAutoAssign");
    btnSubmit = UI::PartAt<UiButton>(root, "btnSubmit");
    btnReturn = UI::PartAt<UiButton>(root, "btnReturn");
    BaseReward = UI::PartAt<UI::ItemBox>(root, "BaseReward");
    ExtraReward1 = UI::PartAt<UI::ItemBox>(root, "ExtraReward1");
    ExtraReward2 = UI::PartAt<UI::ItemBox>(root, "ExtraReward2");
    FloatHint = UI::PartAt<GameObject>(root, "FloatHint");
    _chance = UI::PartAt<UiLabel>(root, "Chance");
    _chanceBar = UI::PartAt<platform::ui::UiProgressBar>(root, "ChanceBar");
    _arrange = UI::PartAt<ArrangeSupporter>(root, "CardList");
}

void AssignMission::OnDestroy() {
    _openSubs.Dispose();
    _missionSubs.Dispose();
    UI::MenuBase::OnDestroy();
}

void AssignMission::OnMenuFocusChange(bool isCurrentFocus) {
    GetGameObject()->SetActive(isCurrentFocus);
}

platform::Routine AssignMission::Init() {
    platform::WeakRef<AssignMission> self = this;
    if (btnReturn) {
        btnReturn->SetOnClick([self] {
            if (self)
                self->unpopMe();
        });
    }
    // Clear drops the subscriptions of an earlier opening but leaves the groups usable, where
    // Dispose in OnDestroy is final.
    _openSubs.Clear();
    _missionSubs.Clear();
    for (int i = 0; i < kSlots; ++i) {
        // A new cell per opening starts the slot at 0, which stands for an empty slot throughout
        // this class. Initialize and the card list dereference these cells, so they must exist
        // before either runs.
        Supporters[static_cast<std::size_t>(i)] = Data::MakeReactive<std::uint32_t>(0);
        SupporterValues[static_cast<std::size_t>(i)] = 0;
        // SupporterValues is a plain copy of the slot ids for code that scans all slots at once.
        // This subscription is made before those of Initialize, which rely on being notified after
        // it: CalculateSuccessChance and the submit check read the copy, not the cells.
        _openSubs.Add(
            Supporters[static_cast<std::size_t>(i)]->Subscribe([self, i](std::uint32_t id) {
                if (self)
                    self->SupporterValues[static_cast<std::size_t>(i)] = id;
            }));
    }
    SuccessChance = Data::MakeReactive<std::int32_t>(0);
    _openSubs.Add(SuccessChance->Subscribe([self](std::int32_t chance) {
        if (!self)
            return;
        UI::SetText(self->_chance, Percent(static_cast<float>(chance)));
        // The bar is full at 200, not 100: a chance of 150 fills 0.75 of it, while the label gets
        // 150 itself.
        if (self->_chanceBar)
            self->_chanceBar->SetValue(static_cast<float>(chance) / 200.0f);
    }));
    co_await UI::MenuBase::Init();
}

// Binds the opened menu to one mission. Order matters: MissionId is set before the description is
// built from it, the description fills AllSupporters, and the card list comes last because it
// builds its cards from that list and seeds its frames from the slots.
void AssignMission::Initialize(std::uint32_t missionId) {
    platform::WeakRef<AssignMission> self = this;
    if (btnAutoAssign) {
        btnAutoAssign->SetOnClick([self] {
            if (self)
                self->AutoChooseSupporters();
        });
    }
    if (btnSubmit) {
        btnSubmit->SetOnClick([self] {
            if (self)
                self->SubmitArrange();
        });
    }
    MissionId = missionId;
    SetMissionDescription();
    // Dropping the earlier mission's subscriptions keeps a second call from running the handler
    // twice for one slot change.
    _missionSubs.Clear();
    for (int i = 0; i < kSlots; ++i) {
        _missionSubs.Add(
            Supporters[static_cast<std::size_t>(i)]->Subscribe([self, i](std::uint32_t id) {
                if (!self)
                    return;
                self->CalculateSuccessChance();
                if (id == 0) {
                    self->ShowEmpty(i);
                    const auto& v = self->SupporterValues;
                    // Clearing one slot must not block a party that still has members: with slots
                    // 7, 0, 9, clearing the first leaves 9 and submit stays enabled; clearing that
                    // one too disables it.
                    Enable(self->btnSubmit,
                           std::any_of(v.begin(), v.end(), [](auto s) { return s != 0; }));
                } else {
                    Enable(self->btnSubmit, true);
                    self->ShowSupporter(i, id);
                    self->SetState(1);
                }
            }));
    }
    if (_arrange)
        _arrange->Initialze(this, 0);
}

void AssignMission::SetMissionDescription() {
    // Sorted ahead of the checks below, so the card list still has supporters to show when the
    // mission is not held or its config fails to load.
    SortSupporters();
    const auto* held = UserData::Instance().Missions()->Find(MissionId);
    if (held == nullptr || !*held) {
        Flint::FlintLog::LogError("Userdata's mission doesn't contains key " +
                                  std::to_string(MissionId));
        return;
    }
    try {
        const auto table = MissionRecords::Table();
        _config = &table->GetMissionById(MissionId);
        MissionRecords::ShowHeading(*table, *_config, MissionName, MissionLevel, MissionRank);
        UI::SetText(MissionDescription, table->GetDescription(*_config));
        const auto& level = table->GetMissionLevelCfg(table->GetLevel(*_config));
        if (BaseReward)
            BaseReward->SetDescription(level.item(), level.num());
        const auto& demands = table->GetMissionSkillDemands(*_config);
        ShowSkills(MissionSkill, MissionSkillLevel, {demands.begin(), demands.end()});
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        return;
    }
    const Data::MissionData& mission = **held;
    if (ExtraReward1 && mission.Reward1())
        ExtraReward1->SetDescription(mission.Reward1()->item(), mission.Reward1()->num());
    if (ExtraReward2 && mission.Reward2())
        ExtraReward2->SetDescription(mission.Reward2()->item(), mission.Reward2()->num());
}

// Walks the longer of the two widget lists, so leftovers are hidden and a missing sprite or label
// does not stop the other. With three places and two demands the third pair is hidden; demands
// beyond the last place are not shown.
void AssignMission::ShowSkills(const std::vector<UiSprite*>& missionSkill,
                               const std::vector<UiLabel*>& missionSkillLevel,
                               const std::vector<std::pair<std::uint32_t, std::uint32_t>>& skills) {
    for (std::size_t i = 0; i < missionSkill.size() || i < missionSkillLevel.size(); ++i) {
        UiSprite* sprite = i < missionSkill.size() ? missionSkill[i] : nullptr;
        UiLabel* label = i < missionSkillLevel.size() ? missionSkillLevel[i] : nullptr;
        const bool shown = i < skills.size();
        UI::Show(sprite, shown);
        UI::Show(label, shown);
        if (!shown)
            continue;
        if (sprite)
            sprite->SetSpriteName(CareerName(skills[i].first));
        UI::SetText(label, std::to_string(skills[i].second));
    }
}

// Rebuilds AllSupporters in the order that both the cards and the automatic choice use: free
// before busy, then higher chance, then more Exp. The chance is that of each supporter alone on
// this mission, not of a party.
void AssignMission::SortSupporters() {
    AllSupporters.clear();
    std::vector<std::pair<SupporterRef, std::int32_t>> ranked;
    for (const auto& s : *UserData::Instance().Supporters()) {
        if (s)
            ranked.emplace_back(s, CalculateRewardChance(MissionId, {s}));
    }
    // With one free at 40, one free at 60 and one busy at 90, the order is 60, 40, 90; a full tie
    // keeps the order of the user's list.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        const bool busyA = a.first->InMission()->Value();
        const bool busyB = b.first->InMission()->Value();
        if (busyA != busyB)
            return !busyA;
        if (a.second != b.second)
            return a.second > b.second;
        return a.first->Exp()->Value() > b.first->Exp()->Value();
    });
    for (auto& [s, chance] : ranked)
        AllSupporters.push_back(s);
}

void AssignMission::CalculateSuccessChance() {
    std::vector<SupporterRef> party;
    for (std::uint32_t id : SupporterValues) {
        if (id != 0)
            party.push_back(UserData::Instance().GetSupporter(id));
    }
    SuccessChance->SetValue(CalculateRewardChance(MissionId, party));
}

std::int32_t AssignMission::CalculateRewardChance(std::uint32_t missionId,
                                                  const std::vector<SupporterRef>& supporters) {
    const auto party = Members(supporters);
    return party.empty() ? 0 : MissionRecords::Chance(missionId, party);
}

AssignMission::Skills AssignMission::GetAllSkills(const std::vector<SupporterRef>& supporters) {
    return Config::MissionChance::GetAllSkills(Members(supporters));
}

AssignMission::Skills AssignMission::GetTeamSkills(const std::vector<std::uint32_t>& supporters) {
    std::vector<SupporterRef> owned;
    for (std::uint32_t id : supporters) {
        if (auto s = UserData::Instance().GetSupporter(id))
            owned.push_back(std::move(s));
    }
    return GetAllSkills(owned);
}

// The two shares add up to 100: a weight of 30 gives the level 30 and the skills 70. Before a
// mission config is loaded the weight counts as 0, so the skills get 100.
void AssignMission::ShowWeight(UiLabel* levelWeight, UiLabel* skillWeight) const {
    const std::int32_t weight = _config ? _config->weight() : 0;
    UI::SetText(levelWeight, Percent(weight));
    UI::SetText(skillWeight, Percent(100 - weight));
}

void AssignMission::AutoChooseSupporters() {
    Flint::FlintLog::Log("Auto choose supporters.");
    // Only the number of free supporters is needed, because SortSupporters put them at the front:
    // the first n entries are the best-ranked free ones. Five free give n = 3; two give n = 2, and
    // the third slot is not written.
    const auto free = std::count_if(AllSupporters.begin(), AllSupporters.end(),
                                    [](const SupporterRef& s) { return !s->InMission()->Value(); });
    const int n = static_cast<int>(std::clamp<std::ptrdiff_t>(free, 0, kSlots));
    if (n == 0) {
        UI::MenuBaseExtensions::ShowFloatHint(nullptr, FloatHint, Text(kNoneFreeText));
        return;
    }
    for (int i = 0; i < n; ++i)
        Supporters[static_cast<std::size_t>(i)]->SetValue(
            AllSupporters[static_cast<std::size_t>(i)]->ID());
}

void AssignMission::SubmitArrange() {
    // Empty slots are filtered out, so a party of one or two goes out without gaps: 7, 0, 9
    // becomes 7, 9.
    std::vector<std::uint32_t> chosen;
    for (std::uint32_t id : SupporterValues) {
        if (id != 0)
            chosen.push_back(id);
    }
    if (chosen.empty()) {
        UI::MenuBaseExtensions::ShowFloatHint(nullptr, FloatHint, Text(kChooseFirstText));
        return;
    }
    // Two counts are checked before the request against the same limit, kMostRunning: first
    // RunningCount, then MissionArrangeCount, each with its own hint.
    if (MissionRecords::RunningCount() >= MissionMenuLogic::kMostRunning) {
        UI::MenuBaseExtensions::ShowFloatHint(nullptr, FloatHint,
                                              Text(MissionMenuLogic::kRunningFullText));
        return;
    }
    if (UserData::Instance().MissionArrangeCount() >= MissionMenuLogic::kMostRunning) {
        UI::MenuBaseExtensions::ShowFloatHint(nullptr, FloatHint,
                                              Text(MissionMenuLogic::kCycleFullText));
        return;
    }
    Arrange(std::move(chosen));
}

platform::Task<void> AssignMission::Arrange(std::vector<std::uint32_t> chosen) {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        co_return;
    // The menu may be destroyed during the request, so after the await only this weak reference is
    // used, while MissionId is read before it.
    platform::WeakRef<AssignMission> self = this;
    Message::MissionMsg reply;
    try {
        reply = co_await Tasks::ApplyArrangeSupporter(*rest, MissionId, std::move(chosen));
    } catch (const Net::RestException&) {
        co_return;  // the request client logged it and offered the retry
    }
    if (reply.success() && self)
        self->unpopMe();
}

void AssignMission::ShowSupporter(int index, std::uint32_t id) {
    const auto i = static_cast<std::size_t>(index);
    GameObject* view = i < SupportersView.size() ? SupportersView[i] : nullptr;
    UI::Show(view, true);
    UI::Show(i < SupportersEmpty.size() ? SupportersEmpty[i] : nullptr, false);
    auto* card = Flint::FlintExtensions::GetSafeComponent<Supporters::TeamSupporterBox>(view);
    if (!card)
        return;
    platform::WeakRef<AssignMission> self = this;
    // Removal goes through the slot cell rather than hiding the card directly: setting 0 runs the
    // subscribers, which call ShowEmpty, recompute the chance and switch off the frame in the card
    // list.
    card->SetDescription(UserData::Instance().GetSupporter(id), [self, i] {
        if (self)
            self->Supporters[i]->SetValue(0);
    });
}

void AssignMission::ShowEmpty(int i) {
    const auto k = static_cast<std::size_t>(i);
    UI::Show(k < SupportersView.size() ? SupportersView[k] : nullptr, false);
    UI::Show(k < SupportersEmpty.size() ? SupportersEmpty[k] : nullptr, true);
}

// ---- Cards ----

void ArrangeSupporter::Initialze(AssignMission* am, int index) {
    _assignMission = am;
    if (!Grid)
        Grid = UI::PartAt<platform::ui::UiGrid>(GetGameObject(), "Grid");
    if (!SupporterBoxInMissionPrefab)
        SupporterBoxInMissionPrefab = UI::PartAt<GameObject>(am->GetGameObject(), "CardTemplate");
    // The cards come before the subscriptions, whose handlers look them up in _boxes to switch
    // frames. _assignMission must be set by then, because InitPages reads the supporters through
    // it.
    InitPages(index);
    _subs.Clear();
    platform::WeakRef<ArrangeSupporter> self = this;
    for (int i = 0; i < AssignMission::kSlots; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Remembers whom the slot held, since a change reports only the new id and the old card's
        // frame has to go off.
        _lastSelected[k] = am->SupporterValues[k];
        _subs.Add(am->Supporters[k]->Subscribe([self, k](std::uint32_t id) {
            if (!self)
                return;
            const auto frame = [&](std::uint32_t supporter, bool shown) {
                const auto box = self->_boxes.find(supporter);
                if (box != self->_boxes.end())
                    UI::Show(box->second->SelectFrame.Get(box->second->GetGameObject()), shown);
            };
            // The old frame goes off before the new one comes on: if a slot is set to the id it
            // already held, the frame ends up shown.
            if (self->_lastSelected[k] != 0)
                frame(self->_lastSelected[k], false);
            if (id != 0)
                frame(id, true);
            self->_lastSelected[k] = id;
        }));
    }
    btnArrange = nullptr;
    if (!_boxes.empty() && !am->AllSupporters.empty()) {
        Supporters::TeamSupporterBox* first = _boxes[am->AllSupporters.front()->ID()];
        btnArrange = first ? first->btnArrange.Get(first->GetGameObject()) : nullptr;
    }
}

void ArrangeSupporter::InitPages(int index) {
    // A reused menu rebuilds its cards: each supporter holds one card.
    for (auto& [id, box] : _boxes) {
        if (box)
            GameObject::DestroyImmediate(box->GetGameObject());
    }
    _boxes.clear();
    if (!_assignMission || !Grid)
        return;
    for (const auto& s : _assignMission->AllSupporters)
        _boxes[s->ID()] = ShowSupporterBox(s, index, Grid->GetGameObject());
    Grid->Reposition();
}

Supporters::TeamSupporterBox* ArrangeSupporter::ShowSupporterBox(
    const AssignMission::SupporterRef& supporterData, int index, GameObject* grid) {
    if (!SupporterBoxInMissionPrefab)
        return nullptr;
    GameObject* go = Flint::FlintExtensions::Clone(SupporterBoxInMissionPrefab);
    go->SetActive(true);
    go->SetName("Supporter" + std::to_string(supporterData->ID()));
    Flint::FlintExtensions::setParent(go, grid->GetTransform(), 1.0f);
    auto* card = go->GetComponent<Supporters::TeamSupporterBox>();
    if (!card)
        return nullptr;
    card->SetDescription(supporterData, {});
    UI::Show(card->SelectFrame.Get(go), false);
    UiButton* button = card->btnArrange.Get(go);
    // Read once while building: a card does not follow later changes of InMission until the list
    // is rebuilt.
    const bool busy = supporterData->InMission()->Value();
    Enable(button, !busy);
    UI::Show(card->Mask.Get(go), busy);
    if (busy || !button)
        return card;
    platform::WeakRef<ArrangeSupporter> self = this;
    const std::uint32_t id = supporterData->ID();
    button->SetOnClick([self, id, index] {
        if (!self || !self->_assignMission)
            return;
        AssignMission& am = *self->_assignMission;
        auto& values = am.SupporterValues;
        // A click toggles. With slots 7, 0, 9 a click on 9 clears the third slot and a click on 5
        // fills the second; with 7, 5, 9 a click on 4 replaces the slot at index, which Initialize
        // passes as 0, so 7 leaves. Testing for the held id first keeps a click from putting one
        // supporter in two slots.
        if (const auto held = std::find(values.begin(), values.end(), id); held != values.end()) {
            am.Supporters[static_cast<std::size_t>(held - values.begin())]->SetValue(0);
        } else if (const auto empty = std::find(values.begin(), values.end(), 0u);
                   empty != values.end()) {
            am.Supporters[static_cast<std::size_t>(empty - values.begin())]->SetValue(id);
        } else {
            am.Supporters[static_cast<std::size_t>(index)]->SetValue(id);
        }
    });
    return card;
}

}  // namespace Orvex::Tasks
