/*
 * Draws the daily gift page and sends its purchase and refresh requests. The wake and start hooks
 * find the widgets, wire the clicks, start a one-second countdown and fill the boxes from the
 * player's gift record and the gift table. New offers arrive along two paths: the page's own
 * refresh request, sent at start when the red point is lit and again when the countdown runs out,
 * and the record's refresh flag, which redraws through a watch. Callbacks that touch the page hold
 * a weak reference and do nothing once it is gone.
 */
#include "features/activities/ActivityDailyGiftLogic.h"

#include <string>

#include "Messages/CommonMsg.pb.h"
#include "app/AppManager.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/shop/ChargeTable.h"
#include "data/shop/DailyGiftTable.h"
#include "features/activities/ActivityRequests.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "state/records/DailyGiftData.h"
#include "state/updates/RedPointCondition.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Activities {

namespace {

using platform::DateTime;
using platform::GameObject;

// The charge row that prices the page: one price, written on every buy button.
constexpr std::uint32_t kDailyGiftCharge = 23;

void SetText(GameObject* go, const std::string& text) {
    if (auto* label = go ? go->GetComponent<platform::ui::UiLabel>() : nullptr)
        label->SetText(text);
}

// The red point flag of the daily gift, or null before the player state made it.
platform::rx::ReactiveProperty<bool>* DailyGiftPoint() {
    auto& points = Data::UserData::Instance().RedPointSubjects();
    const auto flag = points.find(Data::RedPointCondition::Activity_DailyGift);
    return flag != points.end() && flag->second ? flag->second.get() : nullptr;
}

// Acts only on a lit flag, so repeated calls do not update the red points again.
void ClearDailyGiftPoint() {
    if (auto* flag = DailyGiftPoint(); flag && flag->Value()) {
        flag->SetValue(false);
        Data::UserData::Instance().UpdateBClassRedpoint(
            {Data::RedPointCondition::Activity_DailyGift});
    }
}

}  // namespace

// The result is always later than `now`, which lets Tick set the next deadline at the very moment
// one is reached.
DateTime ActivityDailyGiftLogic::NextRefreshTime(DateTime now) {
    const DateTime today = now.Date();
    if (now.Hour() < STARTTIME)
        return today.AddHours(STARTTIME);
    if (now >= today.AddHours(ENDTIME))
        return today.AddDays(1).AddHours(STARTTIME);
    // Only hours 10 to 21 get here. Odd hours go up by one and even ones by two: 11:20 gives
    // 12:00, 12:00 sharp gives 14:00, 21:30 gives 22:00.
    const int hour = now.Hour();
    return today.AddHours(hour % 2 == 1 ? hour + 1 : hour + 2);
}

DateTime ActivityDailyGiftLogic::GetNextRefreshTime() const {
    return NextRefreshTime(Flint::ClientTime::Now());
}

// Seconds are dropped and nothing is padded, so 3 h 5 min 40 s reads "3h:5m" and the last minute
// "0h:0m". The longest wait, 22:00 to 10:00, is 12 hours, so no days are lost.
std::string ActivityDailyGiftLogic::LeftText(platform::TimeSpan left) {
    const std::string hours = std::to_string(left.Hours());
    const std::string minutes = std::to_string(left.Minutes());
    if (App::AppManager::IsJapanese())
        return hours + "時間" + minutes + "分";
    return hours + "h:" + minutes + "m";
}

// Runs from both OnAwake and onStart. Fields already set are kept, and the gift lists are built
// only while _rewards is empty, so a second call adds no duplicates.
void ActivityDailyGiftLogic::FindWidgets() {
    GameObject* root = GetGameObject();
    auto find = [root](platform::WeakRef<GameObject>& field, const char* name) {
        if (!field)
            field = root->Find(name);
    };
    find(_remainningTime, "remainningTime");
    find(_remainningBuyCount, "remainningBuyCount");
    find(_mask, "mask");
    find(_btnReturn, "btnReturn");
    if (!_rewards.empty())
        return;
    GameObject* gifts = root->Find("gifts");
    for (int i = 0; gifts && i < gifts->GetTransform()->ChildCount(); ++i) {
        GameObject* gift = gifts->GetTransform()->GetChild(i)->GetGameObject();
        // The three lists grow together, with an empty entry for a missing part, so index i means
        // the same gift in each of them.
        GameObject* box = gift->Find("reward");
        _rewards.emplace_back(box ? box->GetComponent<UI::ItemBox>() : nullptr);
        _btnBuy.emplace_back(gift->Find("btnBuy"));
        _costs.emplace_back(gift->Find("btnBuy/cost"));
    }
}

void ActivityDailyGiftLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    FindWidgets();
}

void ActivityDailyGiftLogic::onStart() {
    UI::MenuBase::onStart();
    FindWidgets();
    platform::WeakRef<ActivityDailyGiftLogic> self = this;
    for (const auto& closer : {_mask, _btnReturn}) {
        if (closer)
            platform::ui::UiEventListener::ReplaceClick(closer.Get(), [self] {
                if (self)
                    self->unpopMe();
            });
    }
    Data::UserData& user = Data::UserData::Instance();
    const auto& gift = user.DailyGiftData();
    for (std::size_t i = 0; i < _btnBuy.size(); ++i) {
        if (!_btnBuy[i])
            continue;
        const auto index = static_cast<std::int32_t>(i);
        // The handler captures the index alone and reads the record at the time of the tap, so the
        // count it tests is current. With no record the request is still sent.
        platform::ui::UiEventListener::ReplaceClick(_btnBuy[i].Get(), [index] {
            const auto& record = Data::UserData::Instance().DailyGiftData();
            if (record && record->BuyCount()->Value() >= TOTALBUYCOUNT) {
                Data::StateTargets::Current().PopFloatingBar(
                    UI::TranslationManager::GetTransResultById(kSoldOutTextId));
                return;
            }
            if (auto* rest = Net::OXRestClient::Instance())
                Activities::Activity_DailyGiftSelect(*rest, index);
        });
    }
    const auto charges = Config::ChargeTable::Instance();
    if (charges && charges->Contents().Contains(kDailyGiftCharge)) {
        const std::string price = UI::TranslationManager::FormatById(
            kPriceTextId,
            Config::ChargeTable::PriceUnits(charges->GetChargeConfig(kDailyGiftCharge)));
        for (const auto& cost : _costs)
            SetText(cost.Get(), price);
    } else {
        Flint::FlintLog::LogError("DailyGiftMenu: no charge row " +
                                  std::to_string(kDailyGiftCharge));
    }
    // Must precede the timer: its first tick is due at once and compares the clock with _next.
    _next = GetNextRefreshTime();
    _timer.SetDisposable(platform::rx::Timer(0.0, 1.0).Subscribe([self](std::int64_t) {
        if (self)
            self->Tick();
    }));
    WatchRecord();
    // The flag is read before it is cleared below; the other way round this request would never be
    // sent.
    if (auto* flag = DailyGiftPoint(); flag && flag->Value())
        Refresh();
    ClearDailyGiftPoint();
    if (gift)
        gift->IsNeedRefresh()->SetValue(false);
    // Draws what the record holds now; a successful refresh reply draws again.
    InitUI();
}

// Called at start and after each successful refresh. Comparing the record's address with _watched
// keeps one record from being subscribed twice.
void ActivityDailyGiftLogic::WatchRecord() {
    const auto& gift = Data::UserData::Instance().DailyGiftData();
    if (!gift || _watched == gift.get())
        return;
    // A record the first refresh made is watched from then on.
    _watched = gift.get();
    platform::WeakRef<ActivityDailyGiftLogic> self = this;
    _watches.Add(gift->BuyCount()->Subscribe([self](std::int32_t bought) {
        // The label counts down from the daily limit: 2 bought of 6 shows 4.
        if (self)
            SetText(self->_remainningBuyCount.Get(), std::to_string(TOTALBUYCOUNT - bought));
    }));
    // The reset below notifies again with false; only a server update redraws.
    _watches.Add(gift->IsNeedRefresh()->Subscribe([self](bool need) {
        if (!self || !need)
            return;
        if (const auto& record = Data::UserData::Instance().DailyGiftData())
            record->IsNeedRefresh()->SetValue(false);
        self->InitUI();
    }));
}

void ActivityDailyGiftLogic::Refresh() {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest) {
        Flint::FlintLog::LogError("DailyGiftMenu: no request client");
        return;
    }
    platform::WeakRef<ActivityDailyGiftLogic> self = this;
    // The reply can come after the page has closed. Only the redraw needs the page, so the red
    // point is cleared either way; a failed reply changes nothing.
    Activities::Activity_DailyGiftRefresh(*rest, [self](const Message::CommonMsg& reply) {
        if (!reply.success())
            return;
        if (self) {
            // The record may first exist now, so it is watched before it is drawn.
            self->WatchRecord();
            self->InitUI();
        }
        ClearDailyGiftPoint();
    });
}

// Runs once a second. The label is written before the deadline test, so it is updated on the
// deadline tick too.
void ActivityDailyGiftLogic::Tick() {
    const platform::TimeSpan left = _next - Flint::ClientTime::Now();
    SetText(_remainningTime.Get(), LeftText(left));
    if (left.Ticks() > 0)
        return;
    Refresh();
    // Moving the deadline on without waiting for the reply limits this to one request per slot:
    // the tick at 12:00 sends it and sets 14:00, and the 12:01 tick only updates the label.
    _next = GetNextRefreshTime();
}

// Box i takes its day from Key[i] and its reward from Indexes[i]. With Key[1] = 3 and Indexes[1] =
// 2, box 1 shows reward 2 of pool 1 in the entry for day 3. A box whose data is missing is logged
// and skipped, and the others are still drawn.
void ActivityDailyGiftLogic::InitUI() {
    const auto& gift = Data::UserData::Instance().DailyGiftData();
    const auto table = Config::DailyGiftTable::Instance();
    if (!gift || !table) {
        Flint::FlintLog::LogError("DailyGiftMenu: no gift record or DailyGift table");
        return;
    }
    for (std::size_t i = 0; i < _rewards.size(); ++i) {
        UI::ItemBox* box = _rewards[i].Get();
        if (!box)
            continue;
        const auto slot = static_cast<int>(i);
        // A record shorter than the boxes leaves the rest as drawn.
        if (slot >= gift->Key()->Count() || slot >= gift->Indexes()->Count()) {
            Flint::FlintLog::LogError("DailyGiftMenu: no offer for box " + std::to_string(i));
            continue;
        }
        const auto& entry = table->GetDailyGiftEntryByDay((*gift->Key())[slot]);
        const int offered = (*gift->Indexes())[slot];
        // The index comes from the record and the pool from the local table, so both are checked
        // before use; the two need not agree.
        if (slot >= entry.pool_size() || offered < 0 || offered >= entry.pool(slot).reward_size()) {
            Flint::FlintLog::LogError("DailyGiftMenu: no reward " + std::to_string(offered) +
                                      " in pool " + std::to_string(i));
            continue;
        }
        const auto& reward = entry.pool(slot).reward(offered);
        // The type selects the table that item() is looked up in. Only type 1 passes on the
        // reward's number; the others use 1. An unknown type or a missing row leaves the box as it
        // was.
        switch (reward.type()) {
            case 1:
                box->SetDescription(reward.item(), static_cast<std::int64_t>(reward.num()));
                break;
            case 2:
                if (const auto t = Config::SupportTable::Instance();
                    t && t->Contents().Contains(reward.item()))
                    box->SetSupportDescription(&t->GetSupporterConfigById(reward.item()), 1);
                break;
            case 3:
                if (const auto t = Config::SupportArtifactTable::Instance()) {
                    if (const auto* row = t->Contents().Find(reward.item()))
                        box->SetSupporterArtifactDescription(&row->value(), 1);
                }
                break;
            case 4:
                if (const auto t = Config::ShowTable::Instance()) {
                    if (const auto* row = t->Contents().Find(reward.item()))
                        box->SetFashionDescription(&row->value(), 1);
                }
                break;
            default:
                break;
        }
    }
}

// The watches sit on the player's record, which is not owned by the page, so they are ended here
// along with the timer.
void ActivityDailyGiftLogic::OnDestroy() {
    _timer.Dispose();
    _watches.Dispose();
    UI::MenuBase::OnDestroy();
}

}  // namespace Orvex::Activities
