/*
 * Runs the online gift menu from opening to claim. Init fixes the series' day and subscribes to
 * the claimed-reward count, which picks the next table entry and starts a one-second timer with
 * that entry's wait. Each tick compares the time since the last reward with the wait and stores
 * the outcome in the claimable flag of Config::OnlineGiftDay, which ShowBtn reads to choose the
 * button. A claim goes to the server, and its reply closes the menu. Callbacks hold weak
 * references because they can arrive after the menu is gone.
 */
#include "features/activities/OnlineGiftMenuLogic.h"

#include <cstdio>
#include <string>

#include "Messages/OnlineRewardMsg.pb.h"
#include "data/activities/OnlineGiftDay.h"
#include "data/activities/SignInRewardTables.h"
#include "data/core/ItemTable.h"
#include "features/activities/ActivityRequests.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Activities {

namespace {

using platform::GameObject;

}  // namespace

std::int32_t OnlineGiftMenuLogic::GetOnlineRewardDay() {
    // The device's calendar, not the server clock: the day turns at 05:00 on the phone.
    const platform::DateTime registered = Data::UserData::Instance().RegisterTime().ToLocalTime();
    // Both times are local here; mixing a UTC registration time with the device's clock would
    // shift the day boundary by the zone's offset.
    return Config::OnlineGiftDay::GetOnlineRewardDay(registered, platform::DateTime::Now());
}

std::vector<Config::ItemInfo> OnlineGiftMenuLogic::GetOnlineRewardItem(std::int32_t day,
                                                                       std::int32_t time) {
    std::vector<Config::ItemInfo> out;
    const auto table = Config::OnlineRewardTable::Instance();
    if (!table || time < 0)
        return out;
    const auto* row = table->Contents().Find(day);
    // Entries count from zero: with three entries, times 0 to 2 are valid and 3, reached once all
    // are claimed, gives an empty list.
    if (!row || time >= row->value().online_size())
        return out;
    for (const auto& reward : row->value().online(time).rewards())
        out.push_back(reward);
    return out;
}

// Called from both OnAwake and Init, whichever comes first; fields already filled are kept, so the
// second call only looks up what is still empty.
void OnlineGiftMenuLogic::FindWidgets() {
    GameObject* root = GetGameObject();
    auto find = [root](platform::WeakRef<GameObject>& field, const char* name) {
        if (!field)
            field = root->Find(name);
    };
    find(btnSure, "btnSure");
    find(btnGet, "btnGet");
    find(_countDown, "countDown");
    find(_canGet, "canGet");
    // Cells that are missing or have no ItemBox are skipped, which moves later ones up: without
    // item1, item2 becomes the second box and shows the second reward.
    if (OnlineRewardItem.empty()) {
        for (int i = 0; i < 3; ++i) {
            GameObject* cell = root->Find("items/item" + std::to_string(i));
            if (auto* box = cell ? cell->GetComponent<UI::ItemBox>() : nullptr)
                OnlineRewardItem.emplace_back(box);
        }
    }
}

void OnlineGiftMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    FindWidgets();
}

platform::Routine OnlineGiftMenuLogic::Init() {
    FindWidgets();
    // Must precede the subscription and InitItems, since both look up the table by this day.
    _day = GetOnlineRewardDay();
    platform::WeakRef<OnlineGiftMenuLogic> self = this;
    _watches.Add(Data::UserData::Instance().OnlineRewardCount()->Subscribe([self](std::int32_t c) {
        if (!self)
            return;
        const auto table = Config::OnlineRewardTable::Instance();
        const auto* entry = table ? table->HaveNextReward(self->_day, c) : nullptr;
        if (!entry)
            return;
        const std::int32_t wait = entry->time();
        // The serial disposable drops the previous timer when given a new one, so a changed count
        // never leaves two timers ticking with different waits.
        self->_timer.SetDisposable(
            platform::rx::Timer(0.0, 1.0).Subscribe([self, wait](std::int64_t) {
                if (self)
                    self->Tick(wait);
            }));
    }));
    InitItems();
    ShowBtn();
    return UI::MenuBase::Init();
}

void OnlineGiftMenuLogic::Tick(std::int32_t waitMinutes) {
    const platform::TimeSpan waited =
        Flint::ClientTime::Now() - Data::UserData::Instance().LastOnlineRewardTime();
    if (waited.TotalMinutes() >= waitMinutes) {
        UI::Show(_countDown, false);
        UI::Show(_canGet, false);
        // Set before ShowBtn, which reads this flag to swap the buttons.
        Config::OnlineGiftDay::SetCanGetReward(true);
        ShowBtn();
        _timer.Dispose();
        return;
    }
    UI::Show(_countDown, true);
    UI::Show(_canGet, true);
    Config::OnlineGiftDay::SetCanGetReward(false);
    // Positive here, as the finished wait returned above. A wait of 10 minutes with 3:20 passed
    // leaves 6:40, shown as "06:40".
    const platform::TimeSpan left = platform::TimeSpan::FromMinutes(waitMinutes) - waited;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", left.Minutes(), left.Seconds());
    if (_countDown) {
        if (auto* label = _countDown->GetComponent<platform::ui::UiLabel>())
            label->SetText(text);
    }
}

void OnlineGiftMenuLogic::InitItems() {
    // The number of rewards already claimed doubles as the index of the next one: after two
    // claims, entry 2, the third, is shown.
    const auto rewards =
        GetOnlineRewardItem(_day, Data::UserData::Instance().OnlineRewardCount()->Value());
    const auto items = Config::ItemTable::Instance();
    for (std::size_t i = 0; i < OnlineRewardItem.size() && i < 3; ++i) {
        UI::ItemBox* box = OnlineRewardItem[i].Get();
        // With no entry for this day and count, the boxes keep the look they had.
        if (!box || rewards.empty())
            continue;
        // An entry of fewer rewards than boxes leaves the rest hidden rather than stale.
        if (i >= rewards.size()) {
            box->GetGameObject()->SetActive(false);
            continue;
        }
        const auto* row = items ? items->Contents().Find(rewards[i].item()) : nullptr;
        if (!row) {
            Flint::FlintLog::LogError("ActivityOnlineGift: item " +
                                      std::to_string(rewards[i].item()) + " not found");
            continue;
        }
        box->GetGameObject()->SetActive(true);
        box->SetDescription(&row->value(), rewards[i].num());
    }
    platform::WeakRef<OnlineGiftMenuLogic> self = this;
    if (btnSure)
        platform::ui::UiEventListener::ReplaceClick(btnSure.Get(), [self] {
            if (self)
                self->unpopMe();
        });
    if (btnGet)
        platform::ui::UiEventListener::ReplaceClick(btnGet.Get(), [self] {
            if (self)
                self->ReceiveOnlineReward();
        });
}

// Exactly one of the two buttons is on show: claim when the flag is set, otherwise the one that
// just closes the menu.
void OnlineGiftMenuLogic::ShowBtn() {
    const bool canGet = Config::OnlineGiftDay::CanGetReward();
    UI::Show(btnGet, canGet);
    UI::Show(btnSure, !canGet);
}

void OnlineGiftMenuLogic::ReceiveOnlineReward() {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest) {
        Flint::FlintLog::LogError("ActivityOnlineGift: no request client");
        return;
    }
    platform::WeakRef<OnlineGiftMenuLogic> self = this;
    Activities::ReceiveOnlineGift(*rest, [self](const Message::OnlineRewardMsg& reply) {
        // Checked before the menu itself, so a failed claim is reported even if the menu has been
        // closed meanwhile. Success and failure both close it.
        if (!reply.success())
            Data::StateTargets::Current().PopFloatingBar(
                UI::TranslationManager::GetTransResultById(kClaimFailedTextId));
        if (self)
            self->unpopMe();
    });
}

// Stops the ticks and the count watch before the base class tears the menu down.
void OnlineGiftMenuLogic::OnDestroy() {
    _timer.Dispose();
    _watches.Dispose();
    UI::MenuBase::OnDestroy();
}

}  // namespace Orvex::Activities
