/*
 * Draws the day slots and the claim button from one integer of state bits, and sends the claim.
 * Bit i belongs to the i-th table entry, and the bit just past the last day tells whether today is
 * signed. Awake collects the widgets, then watches the integer; a value it receives goes to Draw,
 * which sets the button and has InitRewards redraw the slots. The claim's reply handler reports
 * the outcome but marks no slot: the marks follow from the watched bits.
 */
#include "features/activities/ActivitySignInLogic.h"

#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/activities/SignInRewardTables.h"
#include "features/activities/ActivityRequests.h"
#include "features/activities/ActivityWidgets.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/CaptionLooks.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Activities {

namespace {

using platform::GameObject;

constexpr std::int32_t kClaimTextId = 10294;      // "领取"
constexpr std::int32_t kClaimedTextId = 10300;    // "已领取"
constexpr std::int32_t kFailedTextId = 10234;     // "领取失败"
constexpr std::int32_t kReceivedTitleId = 10184;  // "获得"

void Caption(GameObject* btn, std::int32_t textId) {
    if (GameObject* txt = btn->Find("txt")) {
        if (auto* label = txt->GetComponent<platform::ui::UiLabel>())
            label->SetText(UI::TranslationManager::GetTransResultById(textId));
    }
}

std::int32_t DayCount() {
    const auto table = Config::DailyLoginTable::Instance();
    return table ? static_cast<std::int32_t>(table->Contents().size()) : 0;
}

}  // namespace

// Shifts the bits down until the wanted day is at the bottom. With 7 days and bits 135 (days 0 to
// 2 plus the today bit 7), the low pair reads 3, 3, then 1, a signed day followed by an unsigned
// one, so the result is 2. With bits 7 and today false, the first clear bit gives 3. The days - 1
// bound ends the search on the last slot, and zero days give 0.
std::int32_t ActivitySignInLogic::GetTodayIndex(std::int32_t bits, bool today, std::int32_t days) {
    std::int32_t i = 0;
    auto value = static_cast<std::uint32_t>(bits);
    while (i < days - 1 && (today ? (value & 3u) != 1u : (value & 1u) != 0u)) {
        value >>= 1;
        ++i;
    }
    return i;
}

void ActivitySignInLogic::Awake() {
    GameObject* root = GetGameObject();
    if (!_btnGet)
        _btnGet = root->Find("btnGet");
    // Slots already assigned are kept. They must be in place before the watch below is added,
    // since its callback draws them.
    if (_items.empty()) {
        if (GameObject* slots = root->Find("items")) {
            for (int i = 0; i < slots->GetTransform()->ChildCount(); ++i)
                _items.emplace_back(slots->GetTransform()->GetChild(i)->GetGameObject());
        }
    }
    platform::WeakRef<ActivitySignInLogic> self = this;
    _watches.Add(Data::UserData::Instance().DailySignRewardGet()->Subscribe([self](std::int32_t v) {
        if (self)
            self->Draw(v);
    }));
    if (_btnGet)
        platform::ui::UiEventListener::ReplaceClick(_btnGet.Get(), [self] {
            if (self)
                self->OnBtnGetClicked(self->_btnGet.Get());
        });
}

void ActivitySignInLogic::OnDestroy() {
    _watches.Dispose();
}

void ActivitySignInLogic::Draw(std::int32_t bits) {
    const std::int32_t days = DayCount();
    if (GameObject* btn = _btnGet.Get()) {
        // The bit at index days is the today flag, 128 for 7 days. The limit of 31 keeps the shift
        // off the sign bit of a 32-bit int.
        if (days < 31 && (bits & (1 << days)) != 0) {
            UI::GreyButton(btn);
            Caption(btn, kClaimedTextId);
        } else {
            UI::ColourBigButton(btn);
            Caption(btn, kClaimTextId);
        }
    }
    InitRewards();
}

void ActivitySignInLogic::InitRewards() {
    const auto table = Config::DailyLoginTable::Instance();
    if (!table) {
        Flint::FlintLog::LogError("DailySign: the DailyLogin table is not loaded");
        return;
    }
    const auto days = static_cast<std::int32_t>(table->Contents().size());
    const std::int32_t bits = Data::UserData::Instance().DailySignRewardGet()->Value();
    const bool today = days < 31 && (bits & (1 << days)) != 0;
    const std::int32_t k = GetTodayIndex(bits, today, days);
    // The shorter of table and slot list ends the loop, so a mismatch leaves the surplus slots
    // untouched.
    for (std::int32_t i = 0; i < days && i < static_cast<std::int32_t>(_items.size()); ++i) {
        GameObject* slot = _items[i].Get();
        if (!slot)
            continue;
        const auto& rewards = table->Contents().EntryAt(i).value().reward();
        if (!rewards.empty()) {
            if (auto* box = slot->GetComponent<UI::ItemBox>())
                box->SetDescription(rewards[0].item(), static_cast<std::int64_t>(rewards[0].num()));
        }
        // Today's slot is lit either way but marked only once signed: bits 135 of 7 days mark
        // slots 0 to 2 and light 2, while bits 7 mark the same three and light 3.
        const bool marked = i < k || (i == k && today);
        UI::ShowAt(slot, "Mask", marked);
        UI::ShowAt(slot, "Finish", marked);
        UI::ShowAt(slot, "Light", i == k);
    }
}

void ActivitySignInLogic::OnBtnGetClicked(GameObject* btn) {
    // Greyed before the reply arrives; a failed claim colours it again, while after a successful
    // one it waits for the next Draw.
    if (btn)
        UI::GreyButton(btn);
    auto* rest = Net::OXRestClient::Instance();
    if (!rest) {
        Flint::FlintLog::LogError("DailySign: no request client");
        return;
    }
    platform::WeakRef<ActivitySignInLogic> self = this;
    Activities::GetRewardDailySign(*rest, [self](const Message::SuperMarketGiftMsg& reply,
                                                 const std::vector<Data::ItemProto>& rewards) {
        // A success without rewards is handled as a failure too.
        if (!reply.success() || rewards.empty()) {
            Data::StateTargets::Current().PopFloatingBar(
                UI::TranslationManager::GetTransResultById(kFailedTextId));
            // The page may be gone by the time of the reply; the messages do not depend on it, the
            // button does.
            if (self && self->_btnGet)
                UI::ColourBigButton(self->_btnGet.Get());
            return;
        }
        std::vector<Data::ItemProto> shown;
        for (const auto& reward : rewards) {
            Data::ItemProto copy;
            copy.set_id(reward.id());
            copy.set_count(reward.count());
            shown.push_back(copy);
        }
        UI::KZExtensions::PopReward(UI::TranslationManager::GetTransResultById(kReceivedTitleId),
                                    shown);
    });
}

}  // namespace Orvex::Activities
