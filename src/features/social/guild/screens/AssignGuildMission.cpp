/*
 * Drives the guild mission panel, where the player sees the current mission and picks supporters
 * to send on it. Init wires the buttons and the broker subscriptions once; OnEnable fetches a
 * mission if none is held. Both paths lead to ShowMission, which redraws the panel and ends in
 * UpdateSupporters. The picking state lives in _choice, whose card numbers also index
 * _allSupporters and _supporterBoxs, so these have to be rebuilt together. A press changes _choice
 * first, then the boxes, slots and progress are redrawn from it.
 */
#include "features/social/guild/records/GuildRequests.h"
#include "features/social/guild/screens/AssignGuildMission.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "Messages/GuildMissionMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "data/social/GuildMissionRewardTable.h"
#include "data/social/GuildMissionTable.h"
#include "features/social/guild/records/GuildReplies.h"
#include "features/social/guild/screens/GuildMissionMemberViews.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "features/progression/tasks/MissionViews.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/WaitUntil.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildInfo.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Guild {
namespace {

using Data::UserData;
using platform::GameObject;
using Tasks::MissionViews::Enable;
using UI::SetText;
using UI::Show;

// Takes a value that is already a percentage, not a fraction: 37.5 gives "37.5%" and 0.5 gives
// "0.5%".
std::string OneDecimalPercent(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(value));
    return text;
}

std::shared_ptr<Data::GuildInfo> HeldGuild() {
    return Data::GameManager::CurrentGuildInfo().Value();
}

// Null when the table is not there or has no such mission, so callers must test it.
const Config::OneGuildMission* MissionRow(const Data::GuildMissionProto& mission) {
    const auto table = Config::GuildMissionTable::Instance();
    return table ? table->GetGuildMissionConfig(mission.missionid()) : nullptr;
}

// The highest step of the reward table, handed to _choice as the full mark for the progress bar; 0
// without a table.
float FullProgress() {
    const auto table = Config::GuildMissionRewardTable::Instance();
    return table ? static_cast<float>(table->HighestNeeded()) : 0.0f;
}

}  // namespace

void AssignGuildMission::Awake() {
    FindParts();
}

// Called from both Awake and Init, whichever comes first, and does its work once. A part that is
// not found stays null, which is why later code tests the pointers before use.
void AssignGuildMission::FindParts() {
    if (_partsFound)
        return;
    _partsFound = true;
    GameObject* root = GetGameObject();
    _profession = UI::PartAt<platform::ui::UiSprite>(root, "Profession");
    _leftTime = UI::PartAt<platform::ui::UiLabel>(root, "LeftTime");
    _description = UI::PartAt<platform::ui::UiLabel>(root, "Description");
    _selfProgress = UI::PartAt<platform::ui::UiLabel>(root, "SelfProgress");
    _totalProgress = UI::PartAt<platform::ui::UiLabel>(root, "TotalProgress");
    _normalReward = UI::PartAt<UI::ItemBox>(root, "NormalReward");
    _progress = UI::PartAt<platform::ui::UiProgressBar>(root, "Progress");
    _btnOneKey = UI::PartAt<platform::ui::UiButton>(root, "btnOneKey");
    _btnArrange = UI::PartAt<platform::ui::UiButton>(root, "btnArrange");
    _btnDetail = UI::PartAt<platform::ui::UiButton>(root, "btnDetail");
    _btnExtraRewardDetail = UI::PartAt<platform::ui::UiButton>(root, "btnExtraRewardDetail");
    _membersView = UI::PartAt<GuildMissionMembersView>(root, "MembersView");
    _extraRewardDetail = UI::PartAt<GuildMissionExtraRewardDetail>(root, "ExtraRewardDetail");
    _grid = UI::PartAt<platform::ui::UiGrid>(root, "Supporters/Grid");
    _supporterBoxPrefab = root->Find("SupporterBoxPrefab");
    _noEmptySlot = root->Find("NoEmptySlot");
    _targetProgress.clear();
    // Takes Target0, Target1 and so on up to the first missing number, so a gap ends the list:
    // with Target0, Target1 and Target3 only two labels are used.
    for (int i = 0;
         auto* label = UI::PartAt<platform::ui::UiLabel>(root, "Target" + std::to_string(i)); ++i)
        _targetProgress.push_back(label);
    _supportersInMission.clear();
    // Unlike the targets, a missing slot is kept as a null entry, so index i still means Slot i.
    for (int i = 0; i < kSlots; ++i) {
        _supportersInMission.push_back(
            UI::PartAt<Supporters::TeamSupporterBox>(root, "Slot" + std::to_string(i)));
    }
}

// Disposing is final for both members, so neither a broker message nor a countdown tick reaches
// the panel afterwards.
void AssignGuildMission::OnDestroy() {
    _subs.Dispose();
    _timer.Dispose();
}

// A second run would subscribe to the broker again and handle each message twice, hence the flag.
void AssignGuildMission::Init() {
    if (_initialised)
        return;
    _initialised = true;
    // The guild menu initialises the panel while it is still hidden, before its first Awake.
    FindParts();
    // The callbacks below hold the panel weakly and test it first, since a press or a message may
    // come after the panel is gone.
    platform::WeakRef<AssignGuildMission> self = this;
    if (_btnOneKey) {
        _btnOneKey->SetOnClick([self] {
            if (self)
                self->OneKeyArrange();
        });
    }
    if (_btnArrange) {
        _btnArrange->SetOnClick([self] {
            if (self)
                self->StartCoroutine(self->OnArrangeClicked());
        });
    }
    if (_btnDetail) {
        _btnDetail->SetOnClick([self] {
            if (self && self->_membersView)
                self->_membersView->GetGameObject()->SetActive(true);
        });
    }
    if (_btnExtraRewardDetail) {
        _btnExtraRewardDetail->SetOnClick([self] {
            if (self)
                self->OnExtraRewardClicked();
        });
    }
    if (_extraRewardDetail)
        _extraRewardDetail->Init();
    if (_membersView) {
        // Its labels now, for the mission shown before it is; its list on the main runner once the
        // view first shows, as its pool warms on the view's own routines.
        _membersView->TakeParts();
        // The view is passed as a parameter, not captured. Parameters are copied into the
        // coroutine's frame, while captures would vanish with the temporary lambda at the end of
        // this statement, with the routine still waiting.
        platform::RoutineRunner::Main().StartCoroutine(
            [](platform::WeakRef<GuildMissionMembersView> view) -> platform::Routine {
                // Also true once the view is gone, so the wait ends instead of running on; the
                // test after it then leaves.
                const auto shown = [view] { return !view || view->IsActiveAndEnabled(); };
                co_await platform::WaitUntil{shown};
                if (!view)
                    co_return;
                platform::Task<void> ready = view->InitAsync();
                co_await ready;
            }(_membersView));
    }
    auto& broker = platform::rx::MessageBroker::Default();
    // A new mission redraws the whole panel, even while it is hidden; a null one hides it.
    _subs.Add(broker.Receive<std::shared_ptr<Data::GuildMissionProto>>().Subscribe(
        [self](const std::shared_ptr<Data::GuildMissionProto>& mission) {
            if (self)
                self->ShowMission(mission);
        }));
    // The message content is not read. It only signals that the supporters need redrawing, and the
    // mission is taken from the player's state.
    _subs.Add(broker.Receive<std::shared_ptr<const Message::GuildMissionMsg>>().Subscribe(
        [self](const std::shared_ptr<const Message::GuildMissionMsg>&) {
            if (self)
                self->UpdateSupporters(UserData::Instance().GuildMission());
        }));
}

void AssignGuildMission::OnEnable() {
    StartCoroutine(LoadAndShow());
}

platform::Routine AssignGuildMission::LoadAndShow() {
    // The panel may be destroyed during the fetch, so it is tested again before ShowMission.
    platform::WeakRef<AssignGuildMission> self = this;
    // A mission already held is shown without asking the server. After a fetch the state is read
    // again, and if it still has no mission, ShowMission hides the panel.
    if (!UserData::Instance().GuildMission()) {
        if (auto* rest = Net::OXRestClient::Instance())
            co_await Guild::GetGuildMission(*rest);
    }
    if (self)
        self->ShowMission(UserData::Instance().GuildMission());
}

// Needs both a mission and a held guild and otherwise switches the panel off. Nothing in here
// switches it on again; that is left to whoever opens it, and OnEnable then loads and shows anew.
void AssignGuildMission::ShowMission(const std::shared_ptr<Data::GuildMissionProto>& mission) {
    const auto guild = HeldGuild();
    if (!mission || !guild) {
        GetGameObject()->SetActive(false);
        return;
    }
    if (_membersView)
        _membersView->InitData(*mission);
    // Without a row the profession, description and reward keep what they showed before, and the
    // rest of the panel is still filled.
    if (const auto* row = MissionRow(*mission)) {
        if (_profession) {
            _profession->SetSpriteName(Tasks::MissionViews::CareerName(
                static_cast<std::uint32_t>(Config::GuildMissionTable::GetNeededCareer(*row))));
        }
        SetText(_description, row->des());
        if (_normalReward)
            _normalReward->SetDescription(row->item(), static_cast<double>(row->num()));
    } else {
        Flint::FlintLog::LogError("GuildMission has no row " +
                                  std::to_string(mission->missionid()));
    }
    // Labels and table entries are paired in table order, a key of 50 showing as "50%". With three
    // entries and five labels the last two labels are hidden; entries beyond the last label are
    // left out.
    if (const auto rewards = Config::GuildMissionRewardTable::Instance()) {
        std::size_t i = 0;
        for (const auto& e : rewards->Contents()) {
            if (i >= _targetProgress.size())
                break;
            Show(_targetProgress[i]->GetGameObject(), true);
            SetText(_targetProgress[i], std::to_string(e.key()) + "%");
            ++i;
        }
        for (; i < _targetProgress.size(); ++i)
            Show(_targetProgress[i]->GetGameObject(), false);
    }
    // Set only when the player is already among the mission's members. It must be settled before
    // the calls below, which use it to choose between showing what was sent and offering a choice.
    // Clearing it first keeps an entry from an earlier mission from lingering.
    _self.reset();
    const std::uint32_t me = UserData::Instance().ID()->Value();
    for (const auto& member : mission->members()) {
        if (member.playerid() == me) {
            // A copy, so it stays valid when the state's mission is replaced.
            _self = member;
            break;
        }
    }
    ShowProgress();
    ShowCountDown(
        GuildMissionChoice::PeriodEnd(Flint::ClientTime::Now(), guild->IsPromoted()->Value()));
    // Once the player has an entry in this mission, neither arranging button can be used.
    Enable(_btnArrange, !_self);
    Enable(_btnOneKey, !_self);
    UpdateSupporters(mission);
}

// Shows the time left until `end` and refreshes it each second, replacing any countdown already
// running. The time is worked out from the clock on each tick rather than counted down, so late
// ticks add no error.
void AssignGuildMission::ShowCountDown(platform::DateTime end) {
    auto show = [this, end] {
        platform::TimeSpan left = end - Flint::ClientTime::Now();
        // Past the end the label stays at zero: three seconds late gives -3, which is shown as no
        // time left.
        if (left.TotalSeconds() < 0)
            left = platform::TimeSpan();
        UI::MenuBaseExtensions::ShowCountDown(left, _leftTime);
    };
    // Emptied, not disposed: a disposed slot would end every later countdown at once.
    _timer.SetDisposable(platform::rx::Disposable::Empty());
    // The interval's first tick comes only after a second, so the label is filled now.
    show();
    platform::WeakRef<AssignGuildMission> self = this;
    // `show` holds a bare pointer to the panel, so it may run only after the weak reference has
    // been tested.
    _timer.SetDisposable(platform::rx::Interval(1.0).Subscribe([self, show](std::int64_t) {
        if (self)
            show();
    }));
}

// Adds up the progress of all members, the player's own included: 20, 15.5 and 4 give 39.5.
// _choice then turns the sum into the two labels and the bar.
void AssignGuildMission::ShowProgress() {
    float total = 0;
    if (const auto& mission = UserData::Instance().GuildMission()) {
        for (const auto& member : mission->members())
            total += member.progress();
    }
    // Left empty until the player has joined, so that _choice can tell an entry with zero progress
    // from no entry at all.
    std::optional<float> own;
    if (_self)
        own = _self->progress();
    const auto shown = _choice.Progress(total, FullProgress(), own);
    SetText(_selfProgress, OneDecimalPercent(shown.Own));
    SetText(_totalProgress, OneDecimalPercent(shown.Total));
    if (_progress)
        _progress->SetValue(shown.Bar);
}

// Rebuilds the cards from the player's supporters, which drops the current selection. Without a
// mission the old cards stay as they are.
void AssignGuildMission::UpdateSupporters(const std::shared_ptr<Data::GuildMissionProto>& mission) {
    if (!mission)
        return;
    const int empty = static_cast<int>(UserData::Instance().FindEmpty().size());
    std::vector<GuildMissionChoice::Candidate> candidates;
    std::vector<SupporterRef> owned;
    const auto* row = MissionRow(*mission);
    for (const auto& s : *UserData::Instance().Supporters()) {
        if (!s)
            continue;
        GuildMissionChoice::Candidate c;
        c.Id = s->ID();
        c.InMission = s->InMission()->Value();
        c.Exp = static_cast<std::int64_t>(s->Exp()->Value());
        // A supporter whose contribution cannot be worked out is logged and still listed, so one
        // bad entry does not cost the player the whole list.
        try {
            c.Contribution = row ? Config::GuildMissionTable::Calculate(*row, *s) : 0.0f;
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what());
        }
        candidates.push_back(c);
        owned.push_back(s);
    }
    _choice.Reset(GuildMissionChoice::Order(std::move(candidates)), empty, _self.has_value());
    _allSupporters.clear();
    // Brings _allSupporters into the order of the cards, matching by id because Order may have
    // moved them. Owned ids 4, 8, 6 ordered as 8, 6, 4 make card 0 supporter 8 in both lists. A
    // press passes only the card number, so a mismatch would pick the wrong supporter.
    for (const auto& c : _choice.Cards()) {
        for (const auto& s : owned) {
            if (s->ID() == c.Id) {
                _allSupporters.push_back(s);
                break;
            }
        }
    }
    ShowInMissionSupporter();
    ShowAllSupporter();
}

// Each slot has one of three sources: nothing when _choice reports no empty slot, the supporters
// already sent when the player has an entry, else the current choice. In the last case, with one
// card chosen and two empty slots, slot 0 shows the card, slot 1 a locked blank box, and slot 2 is
// hidden.
void AssignGuildMission::ShowInMissionSupporter() {
    const bool none = _choice.ShowsNoEmptySlot();
    Show(_noEmptySlot, none);
    for (std::size_t i = 0; i < _supportersInMission.size(); ++i) {
        auto* slot = _supportersInMission[i];
        if (!slot)
            continue;
        if (none) {
            Show(slot->GetGameObject(), false);
            continue;
        }
        if (_self) {
            const bool shown = i < static_cast<std::size_t>(_self->supporters_size());
            Show(slot->GetGameObject(), shown);
            if (shown) {
                // The empty callback and the lock make a sent supporter display only.
                slot->SetDescription(
                    UserData::Instance().GetSupporter(_self->supporters(static_cast<int>(i)).id()),
                    {});
                slot->SetLocked(true);
            }
            continue;
        }
        const auto& chosen = _choice.Chosen();
        if (i < chosen.size()) {
            Show(slot->GetGameObject(), true);
            platform::WeakRef<AssignGuildMission> self = this;
            // The card number is captured, not the slot number. With cards 4 and 1 chosen,
            // pressing slot 0 acts on card 4, just as pressing its box in the grid does.
            const std::size_t card = chosen[i];
            slot->SetDescription(_allSupporters[card], [self, card] {
                if (self)
                    self->OnSupporterSelected(card);
            });
            slot->SetLocked(false);
        } else if (static_cast<int>(i) < _choice.EmptySlots()) {
            Show(slot->GetGameObject(), true);
            slot->SetDescription(SupporterRef{}, {});
            slot->SetLocked(true);
        } else {
            Show(slot->GetGameObject(), false);
        }
    }
}

// Boxes are reused and never destroyed. With eight boxes and five supporters, boxes 5 to 7 are
// hidden; if the list later grows to ten, those return and two more are made.
void AssignGuildMission::ShowAllSupporter() {
    ClearAllSelected();
    for (std::size_t i = 0; i < _supporterBoxs.size(); ++i) {
        const bool shown = i < _allSupporters.size();
        Show(_supporterBoxs[i]->GetGameObject(), shown);
        if (shown)
            SetBoxDescription(i);
    }
    // The grid holds every card at once: the list is short (the player's supporters).
    for (std::size_t i = _supporterBoxs.size(); i < _allSupporters.size(); ++i) {
        if (!_supporterBoxPrefab || !_grid)
            break;
        GameObject* go = GameObject::Instantiate(_supporterBoxPrefab, _grid->GetGameObject());
        go->SetActive(true);
        auto* box = go->GetComponent<Supporters::TeamSupporterBox>();
        // Stops rather than skips: a skipped card would shift all later boxes against their card
        // numbers.
        if (!box)
            break;
        _supporterBoxs.push_back(box);
        SetBoxDescription(i);
    }
    if (_grid)
        _grid->Reposition();
}

// Binds the box to a card number, not to a supporter, so it has to run again whenever the cards
// are reordered. `card` must be valid in both _supporterBoxs and _allSupporters.
void AssignGuildMission::SetBoxDescription(std::size_t card) {
    auto* box = _supporterBoxs[card];
    const SupporterRef& supporter = _allSupporters[card];
    platform::WeakRef<AssignGuildMission> self = this;
    box->SetDescription(supporter, [self, card] {
        if (self)
            self->OnSupporterSelected(card);
    });
    Show(box->Mask.Get(box->GetGameObject()), supporter && supporter->InMission()->Value());
    box->SetLocked(_choice.Locked(card));
    box->SetSelected(false);
}

void AssignGuildMission::OnSupporterSelected(std::size_t card) {
    _choice.Press(card);
    // All boxes are redrawn from _choice, not just the pressed one. Both limits are needed: hidden
    // spare boxes can outnumber the cards, and there can be fewer boxes than cards when the prefab
    // or grid is missing.
    for (std::size_t i = 0; i < _supporterBoxs.size() && i < _choice.Cards().size(); ++i)
        _supporterBoxs[i]->SetSelected(_choice.Selected(i));
    ShowInMissionSupporter();
    ShowProgress();
}

// Clears the boxes and _choice together, so that no box looks selected without being chosen.
void AssignGuildMission::ClearAllSelected() {
    for (auto* box : _supporterBoxs)
        box->SetSelected(false);
    _choice.Clear();
}

// Only makes the selection; nothing is sent until the arrange button is pressed.
void AssignGuildMission::OneKeyArrange() {
    if (!_choice.CanArrange())
        return;
    _choice.OneKey();
    for (std::size_t i = 0; i < _supporterBoxs.size() && i < _choice.Cards().size(); ++i)
        _supporterBoxs[i]->SetSelected(_choice.Selected(i));
    ShowInMissionSupporter();
    ShowProgress();
}

void AssignGuildMission::OnExtraRewardClicked() {
    // Holding the shared pointer here keeps the mission alive even if the state swaps it
    // meanwhile.
    const auto mission = UserData::Instance().GuildMission();
    if (!_extraRewardDetail || !mission)
        return;
    _extraRewardDetail->GetGameObject()->SetActive(true);
    // Started on the detail view, so Show runs as that view's routine and not as the panel's.
    _extraRewardDetail->StartCoroutine(_extraRewardDetail->Show(mission));
}

platform::Routine AssignGuildMission::OnArrangeClicked() {
    // AssignMission takes the list by reference. This local lives in the coroutine's frame and so
    // lasts through the wait, whatever happens to _choice in the meantime.
    const auto ids = _choice.ChosenIds();
    // With nothing chosen the player only gets a text, and no request goes out.
    if (ids.empty()) {
        GuildReplies::ShowText(GuildMissionChoice::kNothingChosenText, "请先选择英雄！");
        co_return;
    }
    // The panel is not touched after the wait below, so no weak reference is needed here;
    // redrawing is left to the subscriptions made in Init.
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        co_return;
    // The request shows a refusal.
    co_await Guild::AssignMission(*rest, ids);
}

}  // namespace Orvex::Guild
