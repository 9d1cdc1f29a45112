/*
 * Builds one box per available gift record and runs the purchase that a tap on a box starts. Init
 * hands InitAsync to a coroutine host; for each record it clones a box, whose SetDescription
 * overload finds the config row and passes it to the shared Fill, which draws the cells and starts
 * the countdown. A tap returns through the box's callback to one of the two click routines, which
 * look the row up again by key, pay, and only then send the buy request. The menu's callbacks and
 * waiting routines hold it by weak reference and test that before touching it.
 */
#include "features/shop/blackmarket/LimitGiftMenu.h"

#include <string>
#include <utility>
#include <vector>

#include "Messages/LimitGiftMsg.pb.h"
#include "data/core/ItemTable.h"
#include "data/shop/LimitGiftTable.h"
#include "data/shop/SaleGiftTable.h"
#include "features/shop/blackmarket/BlackMarketRequests.h"
#include "features/shop/blackmarket/BlackMarketTexts.h"
#include "framework/AtlasManager.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/GiftAvailability.h"
#include "state/records/LimitGiftData.h"
#include "state/records/OnsaleGiftData.h"
#include "state/updates/RedPointCondition.h"
#include "state/updates/StateTargets.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::BlackMarket {
namespace {

using platform::GameObject;

constexpr std::int32_t kRewardTitle = 10184;  // "获得"
constexpr const char* kCountdown = "LimitGiftCountdown";

// Works for both row types, since it needs only reward() entries with item() and num(). The list
// comes from the config row, not from the server's reply, and is only shown here, not added to the
// player's data.
template <class Row>
void PopRowRewards(const Row& row) {
    std::vector<std::pair<std::uint32_t, std::int64_t>> shown;
    for (const auto& reward : row.reward())
        shown.emplace_back(reward.item(), static_cast<std::int64_t>(reward.num()));
    Data::StateTargets::Current().PopReward(shown, kRewardTitle);
}

}  // namespace

// Child references go through CopyFrom together with the source's object, while Order is a plain
// copy. A field left out here would start at its default in the clone, so each new reference needs
// its own line.
LimitGiftBox::LimitGiftBox(const LimitGiftBox& other)
    : Flint::FlintBehaviour(other), Order(other.Order) {
    const GameObject* source = other.GetGameObject();
    _title.CopyFrom(other._title, source);
    _cost.CopyFrom(other._cost, source);
    _leftTime.CopyFrom(other._leftTime, source);
    _discount.CopyFrom(other._discount, source);
    _icon.CopyFrom(other._icon, source);
    for (std::size_t i = 0; i < _rewardItems.size(); ++i)
        _rewardItems[i].CopyFrom(other._rewardItems[i], source);
    _btnBuy.CopyFrom(other._btnBuy, source);
}

void LimitGiftBox::SetDescription(const Data::LimitGiftData* data,
                                  std::function<void(std::uint32_t)> onClick) {
    // Stopped before anything else, so a box given another record, or hidden below, does not go on
    // counting towards the former end.
    StopCoroutine(kCountdown);
    const auto table = Config::LimitGiftTable::Instance();
    // A null record, a table that is not loaded and a key without a row all end in a null row, so
    // the single test below covers the three.
    const auto* row = data && table ? table->GetLimitGiftConfig(data->Key()) : nullptr;
    if (row == nullptr) {
        GetGameObject()->SetActive(false);
        return;
    }
    // Copied out so that the click callback carries the key itself and does not depend on the
    // record still existing.
    const std::uint32_t key = data->Key();
    // The end is the unlock time plus the row's time in minutes: unlocked at 10:00 with a time of
    // 120, the gift ends at 12:00.
    Fill(*row, row->price(), data->UnlockTime() + platform::TimeSpan::FromMinutes(row->time()),
         [onClick = std::move(onClick), key] {
             if (onClick)
                 onClick(key);
         });
}

void LimitGiftBox::SetDescription(const Data::OnsaleGiftEntryData* data, std::uint32_t key,
                                  std::function<void(std::uint32_t, std::int32_t)> onClick) {
    StopCoroutine(kCountdown);
    const auto table = Config::SaleGiftTable::Instance();
    const auto* set = data && table ? table->GetGiftByKey(key) : nullptr;
    // Id is an index into the set's gifts: a set of 3 takes 0 to 2. The null test must stand
    // first, because a null record also leaves set null and its Id may not be read.
    if (set == nullptr || data->Id() < 0 || data->Id() >= set->gift_size()) {
        GetGameObject()->SetActive(false);
        return;
    }
    const auto& row = set->gift(data->Id());
    const std::int32_t id = data->Id();
    // The end is taken from the record as it is, with no duration from the row. The callback needs
    // both key and id, as neither names the gift alone.
    Fill(row, row.price(), data->EndTime(), [onClick = std::move(onClick), key, id] {
        if (onClick)
            onClick(key, id);
    });
}

// Shared by both SetDescription overloads, so the two row types must offer the same accessors.
// Each cell is looked up and skipped when the template lacks it, which lets templates differ.
template <class Row>
void LimitGiftBox::Fill(const Row& row, std::int64_t price, platform::DateTime end,
                        std::function<void()> onClick) {
    GameObject* go = GetGameObject();
    // SortBox reads this value, so it has to be set before the menu repositions the grid.
    Order = row.order();
    if (auto* icon = _icon.Get(go))
        icon->SetSpriteName(row.icon());
    if (auto* title = _title.Get(go))
        title->SetText(Flint::FlintExtensions::ToLocalization(row.name()));
    if (auto* cost = _cost.Get(go))
        cost->SetText(std::to_string(price));
    // The price's currency beside it, where the template has its icon: a bare number names none.
    if (GameObject* holder = go->Find("CostIcon")) {
        const auto coin = static_cast<std::uint32_t>(row.coinid());
        auto* icon = holder->GetComponent<platform::ui::UiSprite>();
        const auto items = Config::ItemTable::Instance();
        // The icon is hidden when it has no sprite component or the coin is no known item.
        // Otherwise the atlas manager sets it, and without a manager the item's own sprite name is
        // used.
        if (icon == nullptr || !items || !items->ContainsItem(coin))
            holder->SetActive(false);
        else if (const auto* atlases = Flint::AtlasManager::Instance())
            atlases->SetSpriteByItemId(coin, icon);
        else
            icon->SetSpriteName(Config::ItemTable::GetAni(items->GetItemById(coin)));
    }
    if (auto* discount = _discount.Get(go))
        discount->SetText(BlackMarketTexts::GiftBadge(row.discount()));
    const std::size_t rewards = static_cast<std::size_t>(row.reward_size());
    // Runs over the cells, not the rewards, so spare cells are switched off: with 2 rewards, cells
    // 2 and 3 are hidden. A row with more than 4 rewards shows its first 4 here, while the reward
    // popup lists them all.
    for (std::size_t i = 0; i < _rewardItems.size(); ++i) {
        auto* cell = _rewardItems[i].Get(go);
        if (!cell)
            continue;
        cell->GetGameObject()->SetActive(i < rewards);
        if (i < rewards) {
            const auto& reward = row.reward(static_cast<int>(i));
            cell->SetDescription(reward.item(), static_cast<std::int64_t>(reward.num()));
        }
    }
    if (auto* buy = _btnBuy.Get(go)) {
        // Enabled before the countdown is drawn, because ShowCountDown only ever turns the button
        // off. In the other order a gift already past its end would become buyable again.
        buy->SetIsEnabled(true);
        buy->SetOnClick(std::move(onClick));
    }
    if (_leftTime.Get(go)) {
        // Drawn once at once, as Countdown waits a second before its first update.
        ShowCountDown(end - Flint::ClientTime::Now());
        // A box that is not active in the hierarchy gets no routine and keeps the time just drawn.
        if (go->ActiveInHierarchy())
            StartCoroutine(kCountdown, Countdown(end));
    }
}

// Has no end of its own and runs until it is stopped from outside. The time left is worked out
// from the fixed end on each pass rather than lowered by a second, so late ticks do not add up.
platform::Routine LimitGiftBox::Countdown(platform::DateTime end) {
    for (;;) {
        co_await platform::WaitForSeconds{1.0f};
        ShowCountDown(end - Flint::ClientTime::Now());
    }
}

void LimitGiftBox::ShowCountDown(platform::TimeSpan left) {
    GameObject* go = GetGameObject();
    // Strictly below zero: with exactly no time left the button stays on, and the next tick turns
    // it off.
    if (left < platform::TimeSpan{})
        if (auto* buy = _btnBuy.Get(go))
            buy->SetIsEnabled(false);
    if (auto* label = _leftTime.Get(go))
        label->SetText(BlackMarketTexts::GiftLeftTime(left));
}

LimitGiftMenu::LimitGiftMenu(const LimitGiftMenu& other) : MenuBase(other) {
    const GameObject* source = other.GetGameObject();
    _limitGiftPrefab.CopyFrom(other._limitGiftPrefab, source);
    _grid.CopyFrom(other._grid, source);
    _btnReturn.CopyFrom(other._btnReturn, source);
}

platform::Routine LimitGiftMenu::Init() {
    GameObject* go = GetGameObject();
    // The sort is set before InitAsync starts, since that routine repositions the grid after each
    // box.
    if (auto* grid = _grid.Get(go)) {
        grid->SetSorting(platform::ui::UiGrid::Sorting::Custom);
        grid->OnCustomSort = SortBox;
    }
    platform::WeakRef<LimitGiftMenu> self = this;
    if (auto* back = _btnReturn.Get(go))
        back->SetOnClick([self] {
            if (self)
                self->unpopMe();
        });
    // The menu object is still inactive here: the boxes are added from the base menu manager.
    if (auto* base = UI::UIManager::BaseInstance())
        base->StartCoroutine(InitAsync());
    else
        StartCoroutine(InitAsync());
    auto& user = Data::UserData::Instance();
    auto& points = user.RedPointSubjects();
    // Opening the menu counts as having seen the hint. A flag that is missing or already off is
    // left alone, so no needless refresh runs; one that is on is cleared first, so that the update
    // after it meets the new value.
    if (const auto flag = points.find(Data::RedPointCondition::Limit_Gift);
        flag != points.end() && flag->second && flag->second->Value()) {
        flag->second->SetValue(false);
        user.UpdateBClassRedpoint({Data::RedPointCondition::Limit_Gift});
    }
    co_await UI::MenuBase::Init();
}

// Returns null when the template, the grid or the clone's LimitGiftBox component is missing;
// InitAsync then passes over that record.
LimitGiftBox* LimitGiftMenu::AddBox() {
    GameObject* root = GetGameObject();
    GameObject* templ = _limitGiftPrefab.Get(root);
    auto* grid = _grid.Get(root);
    if (!templ || !grid)
        return nullptr;
    GameObject* box = GameObject::Instantiate(templ, grid->GetGameObject());
    // Switched on explicitly, so the clone shows even if the template itself is kept inactive.
    box->SetActive(true);
    return box->GetComponent<LimitGiftBox>();
}

// May run on the base menu manager, so it can outlive this menu. After each frame's wait the weak
// reference is tested before any member is used.
platform::Routine LimitGiftMenu::InitAsync() {
    platform::WeakRef<LimitGiftMenu> self = this;
    auto& user = Data::UserData::Instance();
    const auto gifts = user.LimitGifts();
    // A copy of the list, because the loop waits a frame per box and the player's list may change
    // meanwhile. The shared pointers also keep each record alive until its box is filled.
    const std::vector<std::shared_ptr<Data::LimitGiftData>> limited(gifts->begin(), gifts->end());
    for (const auto& gift : limited) {
        // Tested before the wait, so records that are not shown cost no frame.
        if (!gift || !Data::GiftAvailability::Available(*gift))
            continue;
        co_await platform::NextFrame{};
        if (!self)
            co_return;
        if (LimitGiftBox* box = AddBox()) {
            box->SetDescription(gift.get(), [self](std::uint32_t key) {
                if (self)
                    self->StartCoroutine(self->OnGiftBoxClicked(key));
            });
            // Only after SetDescription has set Order can the new box be sorted into its place.
            _grid.Get(GetGameObject())->Reposition();
        }
    }
    // The count is read anew on each pass, since the waits inside let the list of sets change.
    for (int set = 0; set < user.OnsaleGifts()->Count(); ++set) {
        const auto entries = (*user.OnsaleGifts())[set]->Gifts();
        for (const auto& entry : entries) {
            if (!entry || !Data::GiftAvailability::Available(*entry))
                continue;
            co_await platform::NextFrame{};
            if (!self)
                co_return;
            // The list may have shrunk during the wait: cut from 2 sets to 1 while set is 1,
            // indexing it would run past the end, so the whole routine stops.
            if (set >= user.OnsaleGifts()->Count())
                co_return;
            const std::uint32_t key = (*user.OnsaleGifts())[set]->Key();
            if (LimitGiftBox* box = AddBox()) {
                box->SetDescription(entry.get(), key, [self](std::uint32_t k, std::int32_t id) {
                    if (self)
                        self->StartCoroutine(self->OnOnsaleGiftBoxClicked(k, id));
                });
                _grid.Get(GetGameObject())->Reposition();
            }
        }
    }
}

// Lower Order comes first. A null transform or one without a LimitGiftBox counts as 0, and equal
// values compare false both ways, as a strict ordering needs.
bool LimitGiftMenu::SortBox(const platform::Transform* x, const platform::Transform* y) {
    const auto order = [](const platform::Transform* t) {
        const auto* box = t ? t->GetGameObject()->GetComponent<LimitGiftBox>() : nullptr;
        return box ? box->Order : 0;
    };
    return order(x) < order(y);
}

// Takes only the key and finds the row itself, so coin and price come from the table at the time
// of the tap.
platform::Routine LimitGiftMenu::OnGiftBoxClicked(std::uint32_t key) {
    const auto table = Config::LimitGiftTable::Instance();
    const auto* row = table ? table->GetLimitGiftConfig(key) : nullptr;
    if (row == nullptr)
        co_return;
    platform::WeakRef<LimitGiftMenu> self = this;
    platform::Task<Net::OXRestClient*> paid =
        UI::MenuBaseExtensions::Purchase(this, row->coinid(), row->price());
    Net::OXRestClient* rest = co_await paid;
    // Without a client there is nothing to send with, and if the menu has gone while paying was
    // under way the buy request is not sent.
    if (!rest || !self)
        co_return;
    platform::Task<Message::LimitGiftMsg> bought = BuyLimitGift(*rest, key);
    const Message::LimitGiftMsg reply = co_await bought;
    // A failed buy leaves the menu open with its boxes as they were.
    if (!reply.success())
        co_return;
    // Needs no menu, so the rewards are shown even if the menu went away during the request; only
    // the closing below depends on it.
    PopRowRewards(*row);
    if (self)
        self->unpopMe();
}

// Follows the same steps as OnGiftBoxClicked, but the gift is named by the set's key and an index
// within it, and both go into the buy request.
platform::Routine LimitGiftMenu::OnOnsaleGiftBoxClicked(std::uint32_t key, std::int32_t id) {
    const auto table = Config::SaleGiftTable::Instance();
    const auto* set = table ? table->GetGiftByKey(key) : nullptr;
    // The index was captured when the box was filled, so it is checked again against the set as
    // the table holds it now.
    if (set == nullptr || id < 0 || id >= set->gift_size())
        co_return;
    const auto& row = set->gift(id);
    platform::WeakRef<LimitGiftMenu> self = this;
    platform::Task<Net::OXRestClient*> paid =
        UI::MenuBaseExtensions::Purchase(this, row.coinid(), row.price());
    Net::OXRestClient* rest = co_await paid;
    if (!rest || !self)
        co_return;
    platform::Task<Message::OnsaleGiftMsg> bought = BuyOnsaleGift(*rest, key, id);
    const Message::OnsaleGiftMsg reply = co_await bought;
    if (!reply.success())
        co_return;
    PopRowRewards(row);
    if (self)
        self->unpopMe();
}

}  // namespace Orvex::BlackMarket
