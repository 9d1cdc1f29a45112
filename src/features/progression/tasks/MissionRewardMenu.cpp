/*
 * Settles one mission and plays its reveal before the player collects. Init brings the record up
 * to date, fills the parts found by OnAwake and stores _missionId, _chance and _cost; the reveal
 * started by OnEnable reads the first two, so Init has to set them beforehand. A _missionId of 0
 * means there is nothing to settle and keeps the reveal from starting. The buttons stay hidden
 * until the reveal ends or Skip cuts it short. Coroutines hold a weak reference to the menu and
 * test it after a wait before using members again, as the menu may be gone by then.
 */
#include "features/progression/tasks/MissionRewardMenu.h"

#include <algorithm>
#include <any>
#include <exception>
#include <string>

#include "Messages/MissionMsg.pb.h"
#include "Messages/MissionRewardMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/progression/MissionTable.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "features/progression/tasks/AssignMission.h"
#include "features/progression/tasks/MissionRecords.h"
#include "features/progression/tasks/MissionViews.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/RefusalShow.h"
#include "net/RestException.h"
#include "platform/engine/Task.h"
#include "platform/engine/Time.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "state/model/UserDataIncludes.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "features/progression/tasks/TaskRequests.h"

namespace Orvex::Tasks {
namespace {

using Data::UserData;
using platform::GameObject;
using platform::ui::UiButton;
using platform::ui::UiLabel;
namespace views = MissionViews;

// Null both for an id without a record and for an entry that holds none. The shared pointer keeps
// the record alive for the caller even if the board drops it meanwhile.
std::shared_ptr<Data::MissionData> Record(std::uint32_t id) {
    const auto* held = UserData::Instance().Missions()->Find(id);
    return held ? *held : nullptr;
}

}  // namespace

void MissionRewardMenu::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    ExtraRewardsBox.clear();
    Supporter.clear();
    _rewardGet.clear();
    // Parts are numbered from 0 and the first missing number ends the search, so Reward0, Reward1
    // and Reward3 give two boxes. The lists were cleared above, so a second call does not double
    // them.
    for (int i = 0; auto* box = UI::PartAt<UI::ItemBox>(root, "Rewards/Reward" + std::to_string(i));
         ++i)
        ExtraRewardsBox.push_back(box);
    for (int i = 0; auto* card = UI::PartAt<Supporters::SupporterBoxBase>(
                        root, "Party/Supporter" + std::to_string(i));
         ++i)
        Supporter.push_back(card);
    for (int i = 0;
         auto* mark = UI::PartAt<GameObject>(root, "Rewards/Reward" + std::to_string(i) + "/Got");
         ++i)
        _rewardGet.push_back(mark);
    btnConfirm = UI::PartAt<UiButton>(root, "btnConfirm");
    btnDouble = UI::PartAt<UiButton>(root, "btnDouble");
    Trigger = UI::PartAt<UiButton>(root, "Trigger");
    _doubleCost = UI::PartAt<UiLabel>(root, "btnDouble/Cost");
    _progressLabel = UI::PartAt<UiLabel>(root, "Progress/Label");
    _progressBar = UI::PartAt<platform::ui::UiProgressBar>(root, "Progress");
}

void MissionRewardMenu::ShowButtons(bool shown) {
    UI::Show(btnConfirm, shown);
    UI::Show(btnDouble, shown);
}

platform::Routine MissionRewardMenu::Init(Param param) {
    platform::WeakRef<MissionRewardMenu> self = this;
    if (Trigger) {
        Trigger->SetOnClick([self] {
            if (self)
                self->Skip();
        });
    }
    // An empty param gives id 0. The element must hold exactly a std::uint32_t, as any_cast throws
    // std::bad_any_cast for another integer type.
    _missionId = param.empty() ? 0 : std::any_cast<std::uint32_t>(param[0]);
    // A reused menu starts with its marks hidden: the reveal only ever shows them.
    for (GameObject* mark : _rewardGet)
        UI::Show(mark, false);
    ShowButtons(false);
    MissionRecords::DropUnownedSupporters(_missionId);

    auto mission = Record(_missionId);
    // A reward of -1 makes the menu fetch the board first; with any other value the held record is
    // shown without a request.
    if (mission && mission->MissionReward() == -1) {
        // Stays false when there is no client, so that case closes the menu by the same path as a
        // refusal.
        bool answered = false;
        std::optional<std::string> refused;
        if (auto* rest = Net::OXRestClient::Instance()) {
            Message::MissionMsg reply;
            bool failed = false;
            try {
                reply = co_await Tasks::GetMissions(*rest);
            } catch (const Net::RestException&) {
                // A catch handler may not contain co_await, so the failure is carried out in a
                // flag and the waiting is done below.
                failed = true;
            }
            // No reply: the menu waits, as it has nothing to settle.
            while (failed && self)
                co_await platform::NextFrame{};
            // With the flag set, the loop above ends only once the menu is gone, so no member may
            // be touched here.
            if (failed)
                co_return;
            answered = reply.success();
            if (!answered)
                refused = reply.message();
        }
        if (!self)
            co_return;
        if (!answered) {
            // A refused fetch closes the menu with the server's word instead of waiting for ever.
            _missionId = 0;
            Net::ShowRefusal(refused.value_or(""));
            unpopMe();
            co_return;
        }
        // Looked up again, because the pointer taken before the fetch may refer to an outdated
        // record.
        mission = Record(_missionId);
    }
    if (!mission) {
        Flint::FlintLog::LogError("no mission " + std::to_string(_missionId) + " to settle");
        _missionId = 0;
        unpopMe();
        co_return;
    }

    std::vector<AssignMission::SupporterRef> party;
    const auto& ids = *mission->Supporters();
    for (std::size_t i = 0; i < Supporter.size(); ++i) {
        Supporters::SupporterBoxBase* card = Supporter[i];
        // At most three cards are shown, however many exist: two ids and four cards leave the
        // third and fourth hidden.
        const bool shown = static_cast<int>(i) < ids.Count() && i < 3;
        UI::Show(card, shown);
        if (shown && card)
            card->SetDescription(ids[static_cast<int>(i)], Supporters::SupporterBoxBase::Click{});
    }
    // The chance is worked out from every listed supporter the player owns, not just those with a
    // card.
    for (int i = 0; i < ids.Count(); ++i) {
        if (auto s = UserData::Instance().GetSupporter(ids[i]))
            party.push_back(std::move(s));
    }
    _chance = AssignMission::CalculateRewardChance(_missionId, party);

    try {
        const auto table = MissionRecords::Table();
        const auto& config = table->GetMissionById(_missionId);
        const auto& level = table->GetMissionLevelCfg(table->GetLevel(config));
        _cost = table->GetCost(config);
        // The base reward takes the first box and the extras the next two. A missing extra still
        // adds a pair of zeros, which keeps the second extra in the third box.
        std::vector<std::pair<std::uint32_t, std::int64_t>> rewards{{level.item(), level.num()}};
        for (const auto& extra : {mission->Reward1(), mission->Reward2()})
            rewards.emplace_back(extra ? extra->item() : 0, extra ? extra->num() : 0);
        for (std::size_t i = 0; i < ExtraRewardsBox.size(); ++i) {
            UI::Show(ExtraRewardsBox[i], i < rewards.size());
            if (i < rewards.size())
                ExtraRewardsBox[i]->SetDescription(rewards[i].first, rewards[i].second);
        }
    } catch (const std::exception& e) {
        // A table or row that cannot be read is only logged: the cost text and the button handlers
        // below are still set.
        Flint::FlintLog::LogError(e.what());
    }
    UI::SetText(_doubleCost, std::to_string(_cost));
    if (btnConfirm) {
        btnConfirm->SetOnClick([self] {
            if (self)
                self->GetNormalReward(self->btnConfirm->GetGameObject());
        });
    }
    if (btnDouble) {
        btnDouble->SetOnClick([self] {
            if (self)
                self->StartCoroutine(self->TryGetDoubleReward(self->btnDouble->GetGameObject()));
        });
    }
    co_await UI::MenuBase::Init();
}

void MissionRewardMenu::OnEnable() {
    if (_missionId == 0)
        return;
    ShowReward();
    UI::MenuBase::OnEnable();
}

void MissionRewardMenu::ShowReward() {
    StartCoroutine(ShowRewardCoroutine());
}

// With a chance of 130 and a reward of 2 the bar runs to 130, pauses and goes on to 200. With a
// chance of 80 and a reward of 0 it stays at 80, since the second run only ever goes up.
platform::Routine MissionRewardMenu::ShowRewardCoroutine() {
    platform::WeakRef<MissionRewardMenu> self = this;
    co_await Lerp(0.0f, static_cast<float>(_chance), _firstLerpTime);
    if (!self)
        co_return;
    const std::int32_t actual = GetActualChance();
    if (_chance < actual) {
        co_await platform::WaitForSeconds{_pauseTime};
        if (!self)
            co_return;
        co_await Lerp(static_cast<float>(_chance), static_cast<float>(actual), _secondLerpTime);
        if (!self)
            co_return;
    }
    ShowButtons(true);
}

// The reward count as a percentage, so 2 becomes 200. A missing record gives 0 and one still at -1
// gives -100, neither of which starts a second run from a chance of 0 or more.
std::int32_t MissionRewardMenu::GetActualChance() const {
    const auto mission = Record(_missionId);
    return mission ? mission->MissionReward() * 100 : 0;
}

// Moves by elapsed time, not by frame count: 0 to 80 over one second shows 20 after a quarter of a
// second at any frame rate. With equal ends it shows the value once and finishes without waiting.
platform::Routine MissionRewardMenu::Lerp(float start, float end, float time) {
    platform::WeakRef<MissionRewardMenu> self = this;
    const float began = platform::Time::time();
    float now = start;
    Show(now);
    const auto onTheWay = [&] {
        return (now < end && now >= start) || (now > end && now <= start);
    };
    while (onTheWay()) {
        co_await platform::NextFrame{};
        if (!self)
            co_return;
        // The clamp makes the last step land on the end value, which stops the loop. A time of
        // zero or less skips the division and jumps to the end after one frame.
        const float t =
            time > 0.0f ? std::clamp((platform::Time::time() - began) / time, 0.0f, 1.0f) : 1.0f;
        now = start + (end - start) * t;
        Show(now);
    }
}

// The bar is full at 200, so a value of 100 fills half of it.
void MissionRewardMenu::Show(float now) {
    UI::SetText(_progressLabel, views::Percent(now));
    if (_progressBar)
        _progressBar->SetValue(now / 200.0f);
    // Converting a negative float to an unsigned type is undefined, hence the floor at 0. The loop
    // includes the reached index, so 0 lights the first mark, 150 the first two and 200 the first
    // three.
    const auto reached = static_cast<std::size_t>(std::max(0.0f, now / 100.0f));
    for (std::size_t i = 0; i <= reached && i < _rewardGet.size(); ++i)
        UI::Show(_rewardGet[i], true);
}

// The running reveal is stopped first, or its next frame would write over the end value. The
// larger of result and chance is the point where the reveal itself would have come to rest.
void MissionRewardMenu::Skip() {
    StopAllCoroutines();
    Show(static_cast<float>(std::max(GetActualChance(), _chance)));
    ShowButtons(true);
}

void MissionRewardMenu::GetNormalReward(GameObject*) {
    Collect(0);
}

platform::Routine MissionRewardMenu::TryGetDoubleReward(GameObject*) {
    platform::WeakRef<MissionRewardMenu> self = this;
    // The doubled collection is sent only when Purchase yields a client; null ends the attempt
    // with the menu still open.
    Net::OXRestClient* const paid =
        co_await UI::MenuBaseExtensions::Purchase(this, Config::ConfigsExtensions::COIN_ID, _cost);
    if (paid && self)
        self->DoubleReward();
}

void MissionRewardMenu::DoubleReward() {
    Collect(1);
}

// The menu closes only on an accepted reply. A refusal or a failed request leaves it open, and
// without a client nothing is sent.
platform::Task<void> MissionRewardMenu::Collect(std::int32_t costType) {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        co_return;
    platform::WeakRef<MissionRewardMenu> self = this;
    Message::MissionRewardMsg reply;
    try {
        reply = co_await Tasks::ApplyMissionReward(*rest, _missionId, costType);
    } catch (const Net::RestException&) {
        co_return;  // the request client logged it and offered the retry
    }
    if (reply.success() && self)
        self->unpopMe();
}

}  // namespace Orvex::Tasks
