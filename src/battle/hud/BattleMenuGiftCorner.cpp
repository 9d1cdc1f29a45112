// The battle HUD's gift corner: the online-time gift and the limited-time packs take turns in one
// corner; a claimable gift first, then the soonest-ending pack's countdown, then the countdown to
// the next gift, else nothing. One countdown runs at a time.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/HudMenuState.h"
#include "data/activities/OnlineGiftDay.h"
#include "data/activities/SignInRewardTables.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/shop/LimitGiftTable.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/records/GiftAvailability.h"
#include "state/records/LimitGiftData.h"
#include "state/records/OnsaleGiftData.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Data {

using Config::SystemUnlockConfigTable;
using Config::SystemUnlockType;
using platform::DateTime;
using platform::GameObject;

namespace {

// Decides which of two buttons the gift corner shows and keeps its countdown running.
// InitGiftCorner wires the clicks and the changes in user data that call for a new decision; these
// lead to UpdateOnlineRewardBtn, which stops the old timer, picks a state and starts a timer if
// that state counts down. A tick either rewrites the text or, once its state has run out, calls
// UpdateOnlineRewardBtn again. The helpers read UserData and the config tables afresh on each
// call, so what is remembered here is just the timer and the last unlock flags.
constexpr double kGiftTick = 1;

bool Unlocked(SystemUnlockType type) {
    return SystemUnlockConfigTable::IsSystemUnlocked(UserData::Instance().SystemUnlock()->Value(),
                                                     type);
}

// The next online gift of today's series day after the gifts claimed today; null for none.
const Config::OneOnlineRewardEntry* NextOnlineGift() {
    const auto table = Config::OnlineRewardTable::Instance();
    if (!table)
        return nullptr;
    auto& user = UserData::Instance();
    // The device's calendar: the series day turns at 05:00 on the phone.
    const std::int32_t day = Config::OnlineGiftDay::GetOnlineRewardDay(
        user.RegisterTime().ToLocalTime(), DateTime::Now());
    return table->HaveNextReward(day, user.OnlineRewardCount()->Value());
}

// The wait counts from the last reward time: 12:00 with an entry of 10 minutes gives 12:10.
DateTime NextGiftTime(const Config::OneOnlineRewardEntry& entry) {
    return UserData::Instance().LastOnlineRewardTime() +
           platform::TimeSpan::FromMinutes(entry.time());
}

// The null test comes first because NextGiftTime dereferences the entry. A gift counts as
// claimable from the exact moment its time is reached.
bool Claimable(const Config::OneOnlineRewardEntry* entry) {
    return entry != nullptr && Unlocked(SystemUnlockType::OnlineGift) &&
           NextGiftTime(*entry) <= Flint::ClientTime::Now();
}

// The earliest end among the packs on offer; none when nothing is on offer.
std::optional<DateTime> EarliestGiftEnd() {
    std::optional<DateTime> end;
    // The optional stays empty until a first end arrives; after that a strictly earlier one
    // replaces it, so the order of the two loops does not matter.
    const auto keep = [&end](DateTime at) {
        if (!end || at < *end)
            end = at;
    };
    auto& user = UserData::Instance();
    const auto limitTable = Config::LimitGiftTable::Instance();
    if (const auto gifts = user.LimitGifts())
        for (int i = 0; i < gifts->Count(); ++i)
            if (const auto& gift = (*gifts)[i]; gift && GiftAvailability::Available(*gift))
                if (const auto* row =
                        limitTable ? limitTable->GetLimitGiftConfig(gift->Key()) : nullptr)
                    keep(gift->UnlockTime() + platform::TimeSpan::FromMinutes(row->time()));
    if (const auto sets = user.OnsaleGifts())
        for (int i = 0; i < sets->Count(); ++i)
            if (const auto& set = (*sets)[i])
                for (const auto& entry : set->Gifts())
                    if (entry && GiftAvailability::Available(*entry))
                        keep(entry->EndTime());
    return end;
}

}  // namespace

// Shows the two largest useful units: 1 day 2 h 30 min fills the days text with 1 and 2, 90
// minutes fills the hours text with 1 and 30, and 59 min 5 s gives "59:05".
std::string BattleMenuLogic::GiftTimeText(platform::TimeSpan span) {
    if (span.TotalDays() >= 1)
        return UI::TranslationManager::FormatById(DaysHoursText, span.Days(), span.Hours());
    if (span.TotalHours() >= 1)
        return UI::TranslationManager::FormatById(HoursMinutesText, span.Hours(), span.Minutes());
    char text[32];
    // A span already past has negative parts; clamping them to 0 shows "00:00" instead of minus
    // signs.
    std::snprintf(text, sizeof text, "%02d:%02d", std::max(span.Minutes(), 0),
                  std::max(span.Seconds(), 0));
    return text;
}

void BattleMenuLogic::ShowToText(platform::TimeSpan span, platform::ui::UiLabel* label) {
    if (label != nullptr)
        label->SetText(GiftTimeText(span));
}

platform::ui::UiLabel* BattleMenuLogic::OnlineCountDown() const {
    GameObject* button = BtnOnLineReward();
    platform::Transform* at =
        button != nullptr ? button->GetTransform()->Find("countDown") : nullptr;
    return at != nullptr ? at->GetGameObject()->GetComponent<platform::ui::UiLabel>() : nullptr;
}

platform::ui::UiLabel* BattleMenuLogic::LimitGiftTime() const {
    GameObject* button = BtnLimitGift();
    platform::Transform* at = button != nullptr ? button->GetTransform()->Find("Time") : nullptr;
    return at != nullptr ? at->GetGameObject()->GetComponent<platform::ui::UiLabel>() : nullptr;
}

// The user data can outlive this HUD, so the handlers that reach back into it hold it weakly. The
// value subscriptions are kept in _sub.
void BattleMenuLogic::InitGiftCorner() {
    platform::WeakRef<BattleMenuLogic> self = this;
    auto& user = UserData::Instance();
    if (GameObject* online = BtnOnLineReward())
        if (auto* button = online->GetComponent<platform::ui::UiButton>())
            button->SetOnClick([self] {
                if (self)
                    self->OnOnLineRewardClicked(self->BtnOnLineReward());
            });
    if (GameObject* limit = BtnLimitGift())
        if (auto* button = limit->GetComponent<platform::ui::UiButton>())
            button->SetOnClick([] {
                // The menu is opened only when its resource is registered; otherwise the click is
                // logged and has no other effect.
                if (auto* group = UI::BattleMenuUIGroupManager::Instance();
                    group != nullptr && platform::Resources::IsRegistered("UI/LimitGiftMenu"))
                    group->popMenu("LimitGiftMenu");
                else
                    Flint::FlintLog::Log("BattleMenu: no menu LimitGiftMenu",
                                         Flint::FlintLogType::UI);
            });
    _sub.Add(user.OnlineRewardCount()->Subscribe([self](std::int32_t) {
        if (self)
            self->UpdateOnlineRewardBtn();
    }));
    // The online-gift flag at every value, the activity flag on every change after the first.
    _sub.Add(user.SystemUnlock()->Subscribe([self](std::int64_t flags) {
        if (!self)
            return;
        constexpr auto online = static_cast<std::int64_t>(SystemUnlockType::OnlineGift);
        constexpr auto activity = static_cast<std::int64_t>(SystemUnlockType::Activity);
        std::int64_t& shown = self->MenuState().shownFlags;
        // A negative value means no flags have been seen yet, which forces one update whatever the
        // flags are.
        const bool first = shown < 0;
        // XOR leaves the bits that differ, and the mask keeps the two that matter here: 6 ^ 4 is
        // 2, so an update follows only if bit 2 belongs to one of these flags. Unlocking some
        // other system does not restart the countdown.
        const bool changed = first || ((shown ^ flags) & (online | activity)) != 0;
        shown = flags;
        if (changed)
            self->UpdateOnlineRewardBtn();
    }));
    // A new pack can end sooner than the one being counted down, or be the first on offer, so the
    // corner is decided again.
    _sub.Add(user.LimitGifts()->ObserveAdd().Subscribe([self](const auto&) {
        if (self)
            self->UpdateOnlineRewardBtn();
    }));
}

void BattleMenuLogic::OnOnLineRewardClicked(platform::GameObject*) {
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    if (group == nullptr || !platform::Resources::IsRegistered("UI/ActivityOnlineGift")) {
        Flint::FlintLog::Log("BattleMenu: no menu ActivityOnlineGift", Flint::FlintLogType::UI);
        return;
    }
    group->popMenu("ActivityOnlineGift");
}

void BattleMenuLogic::UpdateOnlineRewardBtn() {
    UpdateOnlineRewardBtn(OnlineCountDown());
}

void BattleMenuLogic::UpdateOnlineRewardBtn(platform::ui::UiLabel* label) {
    HudMenuState& state = MenuState();
    // The old countdown is dropped before anything is decided, so the branches that start no timer
    // leave none running and the others never have two writing at once.
    state.giftTimer.SetDisposable(platform::rx::Disposable());
    const Config::OneOnlineRewardEntry* next = nullptr;
    std::optional<DateTime> end;
    // A failure in the gift data is logged and must not break the HUD. If the second call throws,
    // next is already set, so the online gift can still show; if the first throws, both stay empty
    // and the corner is hidden.
    try {
        next = NextOnlineGift();
        end = EarliestGiftEnd();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("BattleMenu: gift corner: ") + e.what());
    }
    platform::WeakRef<BattleMenuLogic> self = this;
    // The label can be destroyed while a timer runs; Get then gives null, which
    // UpdateOnlineRewardBtn and ShowToText both accept.
    platform::WeakRef<platform::ui::UiLabel> countDown = label;
    if (Claimable(next)) {
        UI::Show(BtnOnLineReward(), true);
        UI::Show(BtnLimitGift(), false);
        if (label != nullptr)
            label->GetGameObject()->SetActive(false);
        // A claimable gift needs no timer: the state holds until a claim or another watched change
        // triggers a new decision.
        Config::OnlineGiftDay::SetCanGetReward(true);
        return;
    }
    if (end && Unlocked(SystemUnlockType::Activity)) {
        UI::Show(BtnLimitGift(), true);
        UI::Show(BtnOnLineReward(), false);
        ShowToText(*end - Flint::ClientTime::Now(), LimitGiftTime());
        state.giftTimer.SetDisposable(
            platform::rx::IntervalRealtime(kGiftTick).Subscribe([self, countDown](std::int64_t) {
                if (!self)
                    return;
                // The end is worked out again on each tick, because a pack can stop being
                // available meanwhile and another then becomes the soonest.
                const std::optional<DateTime> soonest = EarliestGiftEnd();
                const DateTime now = Flint::ClientTime::Now();
                // Also gives way to an online gift that becomes claimable during the countdown,
                // keeping its priority over packs.
                if (!soonest || *soonest <= now || Claimable(NextOnlineGift())) {
                    // This call replaces the very subscription whose callback is running, so the
                    // handler returns at once and uses none of its captures afterwards.
                    self->UpdateOnlineRewardBtn(countDown.Get());
                    return;
                }
                self->ShowToText(*soonest - now, self->LimitGiftTime());
            }));
        return;
    }
    if (next != nullptr && Unlocked(SystemUnlockType::OnlineGift)) {
        UI::Show(BtnOnLineReward(), true);
        UI::Show(BtnLimitGift(), false);
        // The target is fixed for the life of this timer; a change in the claimed count starts a
        // new one through its subscription.
        const DateTime target = NextGiftTime(*next);
        if (label != nullptr)
            label->GetGameObject()->SetActive(true);
        ShowToText(target - Flint::ClientTime::Now(), label);
        Config::OnlineGiftDay::SetCanGetReward(false);
        state.giftTimer.SetDisposable(platform::rx::IntervalRealtime(kGiftTick).Subscribe(
            [self, countDown, target](std::int64_t) {
                if (!self)
                    return;
                const DateTime now = Flint::ClientTime::Now();
                // Strictly past, so at the exact second the text reads "00:00" and the next tick
                // makes the gift claimable.
                if (target < now) {
                    self->UpdateOnlineRewardBtn(countDown.Get());
                    return;
                }
                self->ShowToText(target - now, countDown.Get());
                Config::OnlineGiftDay::SetCanGetReward(false);
            }));
        return;
    }
    // Reached with no gift left or its system locked, and no pack that may be shown; no timer
    // runs, so only a subscription or an outside call brings the corner back.
    UI::Show(BtnOnLineReward(), false);
    UI::Show(BtnLimitGift(), false);
}

}  // namespace Orvex::Data
