/*
 * Fills one charge gift's page and keeps its buy button in step with the purchase count. `_key`
 * selects everything: the gift row, the charge row with the price, the watched purchase record and
 * the order sent on a click. Start must resolve the widgets first, because InitRewards draws into
 * `_pref` and `_cost`. The click handler only places the order; the button's look changes through
 * the watches that Subscribe puts in `_watches`, which OnDestroy disposes of.
 */
#include "features/activities/Activity21Logic.h"

#include <cstdlib>

#include "data/core/ItemTable.h"
#include "data/shop/ChargeGiftTable.h"
#include "data/shop/ChargeTable.h"
#include "features/activities/ActivityWidgets.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/GiftData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"
#include "ui/localization/UIStyleHelper.h"
#include "features/shop/charge/ChargeRequests.h"
#include "ui/widgets/CaptionLooks.h"

namespace Orvex::Activities {

namespace {

using platform::GameObject;

// The slot's icon and its "desc" amount; the icon only for plain items.
void FillSlot(GameObject* slot, const Config::ItemInfo& reward) {
    // Written ahead of the type and table checks, so a reward that gets no icon still shows its
    // amount.
    if (auto* desc = slot->Find("desc"); desc && desc->GetComponent<platform::ui::UiLabel>())
        desc->GetComponent<platform::ui::UiLabel>()->SetText("x" + std::to_string(reward.num()));
    GameObject* icon = slot->Find("icon");
    auto* sprite = icon ? icon->GetComponent<platform::ui::UiSprite>() : nullptr;
    if (!sprite || reward.type() > 1)
        return;
    const auto items = Config::ItemTable::Instance();
    const auto* row = items ? items->Contents().Find(reward.item()) : nullptr;
    if (!row)
        return;
    sprite->SetSpriteName(Config::ItemTable::GetAni(row->value()));
    // What the icon is: a bare count under a picture does not say it.
    if (auto* name = slot->Find("name"); name && name->GetComponent<platform::ui::UiLabel>())
        name->GetComponent<platform::ui::UiLabel>()->SetText(items->GetName(row->value()));
}

}  // namespace

// Splits the amount into whole units and a remainder, then drops a trailing zero: 600 gives "6",
// 1250 gives "12.5", 1205 gives "12.05" and -50 gives "-0.5". The sign is added by hand because
// -50 / 100 is 0 and would lose it.
std::string Activity21Logic::PriceText(std::int32_t hundredths) {
    // Widened first, as the magnitude of the lowest 32-bit value does not fit in 32 bits.
    const std::int64_t value = hundredths;
    const std::int64_t magnitude = std::llabs(value);
    std::string text = (value < 0 ? "-" : "") + std::to_string(magnitude / 100);
    std::int64_t cents = magnitude % 100;
    if (cents != 0) {
        text += '.';
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0)
            text += static_cast<char>('0' + cents % 10);
    }
    return text;
}

void Activity21Logic::Start() {
    // A page copied from its template finds its parts by name.
    GameObject* root = GetGameObject();
    if (!_btnGet)
        _btnGet = root->Find("btnGet");
    if (!_cost) {
        if (GameObject* cost = root->Find("cost"))
            _cost = cost->GetComponent<platform::ui::UiLabel>();
    }
    // Child order matters here: child i becomes the slot for reward i in InitRewards.
    if (_pref.empty()) {
        if (GameObject* slots = root->Find("rewards")) {
            for (int i = 0; i < slots->GetTransform()->ChildCount(); ++i)
                _pref.emplace_back(slots->GetTransform()->GetChild(i)->GetGameObject());
        }
    }
    if (_btnGet) {
        platform::WeakRef<Activity21Logic> self = this;
        platform::WeakRef<GameObject> button = _btnGet;
        platform::ui::UiEventListener::ReplaceClick(_btnGet.Get(), [self, button] {
            if (self)
                self->BtnGetClicked(button.Get());
        });
    }
    Subscribe();
    InitRewards();
    Data::UserData& user = Data::UserData::Instance();
    // One gift id has its own red point; every other key shares the second condition.
    const auto condition = _key == Config::ChargeGiftTable::GREEN_HAND_GIFT_ID
                               ? Data::RedPointCondition::Activity_Xinshou
                               : Data::RedPointCondition::Activity_Haohua;
    auto& points = user.RedPointSubjects();
    if (const auto flag = points.find(condition);
        flag != points.end() && flag->second && flag->second->Value()) {
        // Opening the page counts as having seen the gift, so a raised flag is lowered before the
        // red points are updated for that condition.
        flag->second->SetValue(false);
        user.UpdateBClassRedpoint({condition});
    }
}

void Activity21Logic::OnDestroy() {
    _watches.Dispose();
}

void Activity21Logic::BtnGetClicked(GameObject* button) {
    (void)button;
    if (auto* rest = Net::OXRestClient::Instance())
        Charge::ApplyAnOrder(*rest, _key);
}

void Activity21Logic::ShowBought(std::int32_t boughtTime) {
    GameObject* button = _btnGet.Get();
    if (!button)
        return;
    // A count of 0 keeps the button coloured; 1 or more greys it.
    if (boughtTime < 1)
        UI::ColourBigButton(button);
    else
        UI::GreyButton(button);
}

void Activity21Logic::Subscribe() {
    const auto& gifts = Data::UserData::Instance().Gifts();
    platform::WeakRef<Activity21Logic> self = this;
    // Shared by both paths below: a record already present, and one that arrives while the page is
    // open.
    auto watch = [self](const std::shared_ptr<Data::GiftData>& gift) {
        if (!self)
            return;
        self->_watches.Add(gift->BoughtTime()->Subscribe([self](std::int32_t bought) {
            if (self)
                self->ShowBought(bought);
        }));
    };
    for (const auto& gift : *gifts) {
        if (gift && gift->ID() == _key) {
            watch(gift);
            return;
        }
    }
    // Reached only when no record matches yet. The key is copied so that the add handler can
    // compare ids without touching the page.
    const std::uint32_t key = _key;
    _watches.Add(gifts->ObserveAdd().Subscribe(
        [watch, key](const platform::rx::CollectionAddEvent<std::shared_ptr<Data::GiftData>>& e) {
            if (e.Value && e.Value->ID() == key)
                watch(e.Value);
        }));
}

void Activity21Logic::InitRewards() {
    const auto gifts = Config::ChargeGiftTable::Instance();
    const auto* row = gifts ? gifts->Contents().Find(_key) : nullptr;
    if (!row) {
        Flint::FlintLog::LogError("ChargeGift has no key " + std::to_string(_key));
        return;
    }
    // Points into the table's row; the page does not own it.
    _cfg = &row->value();
    for (int i = 0; i < _cfg->reward_size(); ++i) {
        // Stops at the first reward without a slot: with 4 rewards and 3 slots, rewards 0 to 2 are
        // drawn, one error is logged and the price below is still set.
        if (static_cast<std::size_t>(i) >= _pref.size() || !_pref[static_cast<std::size_t>(i)]) {
            Flint::FlintLog::LogError("charge gift " + std::to_string(_key) +
                                      ": no slot for reward " + std::to_string(i));
            break;
        }
        GameObject* slot = _pref[static_cast<std::size_t>(i)].Get();
        slot->SetActive(true);
        FillSlot(slot, _cfg->reward(i));
    }
    const auto charges = Config::ChargeTable::Instance();
    // The same key is looked up in the charge table, since the price is not taken from the gift
    // row.
    const auto* price = charges ? charges->Contents().Find(_key) : nullptr;
    if (price && _cost)
        _cost->SetText(
            UI::TranslationManager::FormatById(10936, PriceText(price->value().price())));
}

}  // namespace Orvex::Activities
