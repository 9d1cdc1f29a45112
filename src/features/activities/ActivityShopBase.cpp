/*
 * Runs an activity shop: a panel that lists the goods of one turn, and cells that each show a good
 * with its price, purchases left and time left. Init ties the panel to a record, starts its hourly
 * check and follows the current turn and the coins. ShowTurn takes goods from GetGoods, orders
 * them through SortData and hands them to the scroll list as _data. A cell passes its buy click up
 * to the panel's OnBuyClicked, which checks, charges, sends the request and refreshes the list.
 * _cachedGoods holds the entries by turn, and CheckData renews those of the current one.
 */
#include "features/activities/ActivityShopBase.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

#include "Messages/ActivityRaidMsg.pb.h"
#include "data/activities/ActivityShopTable.h"
#include "data/core/DateHelper.h"
#include "features/activities/ActivityRequests.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitUntil.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserData.h"
#include "state/records/ActivityShopData.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/BuyCountInputer.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/RewardDescription.h"

namespace Orvex::Activities {
namespace {

using platform::GameObject;

// Texts with a {0} go through FormatById, the others through GetTransResultById.
constexpr std::int32_t kTimesText = 30000;      // "{0}次"
constexpr std::int32_t kUnlimitedText = 30001;  // "无限"
constexpr std::int32_t kNotOpenText = 30002;    // "尚未开启兑换"
constexpr std::int32_t kEndedText = 30003;      // "兑换已结束 "
constexpr std::int32_t kDaysText = 30004;       // "{0}天"
constexpr std::int32_t kHoursText = 30005;      // "{0}时"
constexpr std::int32_t kMinutesText = 30006;    // "{0}分"
constexpr std::int32_t kSecondsText = 30007;    // "{0}秒"
constexpr std::int32_t kTurnText = 30008;       // "第{0}轮奖励"
constexpr std::int32_t kTurnsText = 30009;      // "商店当前共{0}轮奖励"
constexpr std::int32_t kLimitText = 10609;      // "购买次数已达上限"
constexpr std::int32_t kLackText = 10403;       // "资源不足"

platform::DateTime Now() {
    return Flint::ClientTime::Now();
}

// Turns the exceptions of the table lookups into a logged null, so that one bad turn or good costs
// a cell or a list row and does not stop the caller.
const Config::ActivityShopGood* GoodOf(const Config::ActivityShopTable& table,
                                       const Config::OneActivityShop& shop, std::int32_t turn,
                                       std::uint32_t id) {
    try {
        return table.GetGood(table.GetTurnConfig(shop, turn), id);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("activity shop: ") + e.what());
        return nullptr;
    }
}

bool ExchangeOpen(const Config::ActivityShopTable& table, const Config::ActivityShopGood& good) {
    return table.GoodExchangeTime(good).IsTimeMatch(Now(), Flint::ClientTime::ServerOpenTime);
}

// Accepts a null button, so callers need not check whether the layout has one.
void Enable(GameObject* btn, bool enabled) {
    if (!btn)
        return;
    if (enabled)
        Flint::FlintExtensions::BeColours(btn);
    else
        Flint::FlintExtensions::BeGray(btn, false);
}

void Bar(std::int32_t id) {
    ::Orvex::Data::StateTargets::Current().PopFloatingBar(
        UI::TranslationManager::GetTransResultById(id));
}

}  // namespace

// ---- the cell --------------------------------------------------------------------------------------

void ActivityShopEntryBox::FindWidgets() {
    // Runs on each Init of the cell. A child that is missing leaves its pointer null, and later
    // code tests for that before use.
    GameObject* root = GetGameObject();
    auto box = [root](const char* name) -> UI::ItemBox* {
        GameObject* go = root->Find(name);
        return go ? go->GetComponent<UI::ItemBox>() : nullptr;
    };
    auto label = [root](const char* name) -> platform::ui::UiLabel* {
        GameObject* go = root->Find(name);
        return go ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
    };
    _item = box("item");
    _cost = box("cost");
    _leftCount = label("leftCount");
    _leftTime = label("leftTime");
    _mask = root->Find("mask");
    _btnCost = root->Find("btnCost");
}

platform::ui::UiWidget* ActivityShopEntryBox::Widget() const {
    return GetGameObject()->GetComponent<platform::ui::UiWidget>();
}

bool ActivityShopEntryBox::SoldOut() const {
    // A limit of 0 means unlimited and is never sold out; with a limit of 3, the third purchase
    // makes this true.
    return _cfg && _entry && _cfg->limit() > 0 && _entry->Times()->Value() >= _cfg->limit();
}

// Ties the cell to a new entry. Cells are reused, so all that belonged to the previous good has to
// be ended or overwritten here.
void ActivityShopEntryBox::Init(std::shared_ptr<UI::IReusableData<ShopEntry>> data) {
    FindWidgets();
    // Ended before _entry and _cfg change, so the old good's timer and counter cannot write into a
    // cell that already shows the new one.
    _timer.Dispose();
    _countSub.Dispose();
    _uiData = data;
    _entry = data ? data->Data() : nullptr;
    const auto table = Config::ActivityShopTable::Instance();
    const auto* shop = table && _entry ? table->GetBigActivityConfig(_entry->Key()) : nullptr;
    _cfg = shop ? GoodOf(*table, *shop, _entry->Turn(), _entry->Id()) : nullptr;
    // An entry whose shop, turn or good is not in the table hides the cell, and no timer or
    // subscription is started for it.
    if (!_cfg) {
        GetGameObject()->SetActive(false);
        return;
    }
    if (_cost)
        _cost->SetDescription(_cfg->coinid(), _cfg->price());
    platform::WeakRef<ActivityShopEntryBox> self = this;
    if (_btnCost)
        platform::ui::UiEventListener::ReplaceClick(_btnCost, [self] {
            if (self && self->OnBuyClicked && self->_entry)
                self->OnBuyClicked(self->_entry);
        });
    UI::MenuBaseExtensions::SetDescription(_item, _cfg->type(), _cfg->itemid(), _cfg->num());
    // Keeps count, mask and button in step with the purchases made. With a limit of 5 and 3 bought
    // it shows 2 left; max keeps the number from going below 0 if more were bought than the limit
    // allows.
    _countSub = _entry->Times()->Subscribe([self](std::int32_t times) {
        if (!self || !self->_cfg)
            return;
        const auto shops = Config::ActivityShopTable::Instance();
        const bool open = shops && ExchangeOpen(*shops, *self->_cfg);
        const std::int32_t limit = self->_cfg->limit();
        if (limit > 0) {
            if (self->_leftCount)
                self->_leftCount->SetText(
                    UI::TranslationManager::FormatById(kTimesText, std::max(0, limit - times)));
            if (self->_mask)
                self->_mask->SetActive(times >= limit);
            Enable(self->_btnCost, times < limit && open);
        } else {
            if (self->_leftCount)
                self->_leftCount->SetText(
                    UI::TranslationManager::GetTransResultById(kUnlimitedText));
            if (self->_mask)
                self->_mask->SetActive(false);
            Enable(self->_btnCost, open);
        }
    });
    // Comes after the count subscription because it also requires the entry's turn to be the
    // current one, which the count handler does not test. Goods of a later turn thus end up grey.
    RefreshLeftTime();
    _timer = platform::rx::Interval(1.0).Subscribe([self](std::int64_t) {
        if (self)
            self->RefreshLeftTime();
    });
    // OnReuse or an entry without a good may have hidden this cell earlier.
    GetGameObject()->SetActive(true);
}

// Updates the time text and the buy button from the good's exchange window. It runs every second,
// so a window that opens or closes while the cell is on screen is noticed.
void ActivityShopEntryBox::RefreshLeftTime() {
    const auto table = Config::ActivityShopTable::Instance();
    if (!table || !_cfg || !_entry)
        return;
    const auto& window = table->GoodExchangeTime(*_cfg);
    const platform::DateTime open = Flint::ClientTime::ServerOpenTime;
    const platform::DateTime now = Now();
    if (window.IsTimeMatch(now, open)) {
        const platform::TimeSpan left = window.GetEndTime(open) - now;
        if (_leftTime) {
            std::string text;
            // Shows the largest unit that is at least 1 and drops the rest: 26 hours read as 1
            // day, 90 minutes as 1 hour, 59 seconds as 59 seconds.
            if (left.TotalDays() >= 1)
                text = UI::TranslationManager::FormatById(kDaysText, left.Days());
            else if (left.TotalHours() >= 1)
                text = UI::TranslationManager::FormatById(kHoursText, left.Hours());
            else if (left.TotalMinutes() >= 1)
                text = UI::TranslationManager::FormatById(kMinutesText, left.Minutes());
            else
                text = UI::TranslationManager::FormatById(kSecondsText, left.Seconds());
            _leftTime->SetText(text);
        }
        const auto record = ::Orvex::Data::UserData::Instance().GetActivityShopData(_entry->Key());
        // A good can be bought when it is not sold out and belongs to the record's current turn;
        // later turns can be looked at but not bought from.
        Enable(_btnCost, !SoldOut() && _entry->Turn() == record->CurrentTurn()->Value());
        return;
    }
    if (_leftTime)
        _leftTime->SetText(UI::TranslationManager::GetTransResultById(
            window.GetStartTime(open) >= now ? kNotOpenText : kEndedText));
    Enable(_btnCost, false);
}

void ActivityShopEntryBox::OnReuse() {
    // The cell goes back for reuse: it is hidden and its timer and counter stop, so it does no
    // work until the next Init.
    GetGameObject()->SetActive(false);
    _uiData.reset();
    _timer.Dispose();
    _countSub.Dispose();
}

void ActivityShopEntryBox::OnDestroy() {
    _timer.Dispose();
    _countSub.Dispose();
}

// ---- the panel -------------------------------------------------------------------------------------

void ActivityShopBase::FindParts() {
    TakeOwnParts("CellTemplate", "NoItem");
    // The title, arrows, inputer and coin boxes are looked up under the parent, so they sit beside
    // the panel and not inside it. Without a parent they stay null.
    platform::Transform* parent = GetTransform()->Parent();
    if (!parent)
        return;
    auto find = [parent](const std::string& name) -> GameObject* {
        platform::Transform* t = parent->Find(name);
        return t ? t->GetGameObject() : nullptr;
    };
    if (GameObject* go = find("title"))
        _title = go->GetComponent<platform::ui::UiLabel>();
    if (GameObject* go = find("totalTurns"))
        _totalTurns = go->GetComponent<platform::ui::UiLabel>();
    _btnLeft = find("btnLeft");
    _btnRight = find("btnRight");
    if (GameObject* go = find("inputer"))
        _inputer = go->GetComponent<UI::BuyCountInputer>();
    _coins.clear();
    // Coin boxes must be numbered without gaps: with coin0, coin1 and coin3 the search stops after
    // two.
    for (int i = 0;; ++i) {
        GameObject* go = find("coin" + std::to_string(i));
        if (!go)
            break;
        // A box without the component is kept as null, so that positions still match _coinIds.
        _coins.push_back(go->GetComponent<UI::ItemBox>());
    }
}

// Gives -1 without a table or config, which makes ShowTurn hide the right arrow.
std::int32_t ActivityShopBase::MaxTurn() const {
    const auto table = Config::ActivityShopTable::Instance();
    return table && _cfg ? table->GetMaxTurn(*_cfg, Now(), Flint::ClientTime::ServerOpenTime) : -1;
}

void ActivityShopBase::Init(std::shared_ptr<::Orvex::Data::ActivityShopData> record) {
    // Further calls do nothing until Clear resets _inited, so timers and subscriptions are not
    // doubled.
    if (_inited || !record)
        return;
    _inited = true;
    FindParts();
    _record = record;
    platform::WeakRef<ActivityShopBase> self = this;
    if (_btnLeft)
        platform::ui::UiEventListener::ReplaceClick(_btnLeft, [self] {
            if (self)
                self->ShowTurn(
                    std::max(self->_record->CurrentTurn()->Value(), self->_showedTurn - 1));
        });
    if (_btnRight)
        platform::ui::UiEventListener::ReplaceClick(_btnRight, [self] {
            if (self)
                self->ShowTurn(std::min(self->MaxTurn(), self->_showedTurn + 1));
        });
    _cachedGoods = {{record->CurrentTurn()->Value(), record->Goods()}};
    const auto table = Config::ActivityShopTable::Instance();
    // Has to be set before CheckData and ShowTurn, which both read it.
    _cfg = table ? table->GetBigActivityConfig(record->Key()) : nullptr;
    CheckData();
    // Hourly from the next whole hour.
    ::Orvex::Data::DateHelper::Hours hours;
    for (std::int32_t h = 0; h < 24; ++h)
        hours.push_back(h);
    // With all 24 hours listed, the next target is the next whole hour. At 14:25 the timer first
    // fires after 2100 seconds and then every 3600.
    const platform::DateTime next = ::Orvex::Data::DateHelper::GetNextTargetTime(Now(), hours);
    _timer =
        platform::rx::Timer((next - Now()).TotalSeconds(), 3600.0).Subscribe([self](std::int64_t) {
            if (self)
                self->CheckData();
        });
    ShowTurn(record->CurrentTurn()->Value());
    // The first notification is dropped, because ShowTurn has just drawn the current turn. The
    // flag lives in the lambda, which is why the lambda is mutable.
    bool first = true;
    _turnSub = record->CurrentTurn()->Subscribe([self, first](std::int32_t turn) mutable {
        if (first) {
            first = false;
            return;
        }
        // Waiting a frame keeps ShowTurn out of the notification itself; a change raised by
        // CheckData inside ShowTurn would otherwise start a second one halfway through the first.
        // Panel and turn are passed as parameters because those are copied into the coroutine,
        // while the captures of a temporary lambda would be gone after the first suspension.
        platform::RoutineRunner::Main().StartCoroutine(
            [](platform::WeakRef<ActivityShopBase> panel, std::int32_t t) -> platform::Routine {
                co_await platform::NextFrame{};
                if (panel)
                    panel->ShowTurn(t);
            }(self, turn));
    });
    // Shared by both loops: the first fills boxes while there are ids, the second hides the rest.
    // Two ids and three boxes leave the third hidden.
    std::size_t i = 0;
    auto& user = ::Orvex::Data::UserData::Instance();
    for (; i < _coinIds.size() && i < _coins.size(); ++i) {
        if (_coins[i]) {
            _coins[i]->GetGameObject()->SetActive(true);
            // The coin may be a resource the player holds outside the bag (the diamonds): its
            // count is followed where the player keeps it, and the box stays at zero.
            const std::uint32_t id = _coinIds[i];
            platform::WeakRef<UI::ItemBox> box = _coins[i];
            _coinSubs.Add(user.GetItemCountObservable(id).Subscribe([box, id](std::int64_t n) {
                if (!box)
                    return;
                box->SetDescription(id, n);
                box->GetGameObject()->SetActive(true);
            }));
        }
    }
    for (; i < _coins.size(); ++i) {
        if (_coins[i])
            _coins[i]->GetGameObject()->SetActive(false);
    }
    GetGameObject()->SetActive(true);
    platform::RoutineRunner::Main().StartCoroutine(
        [](platform::WeakRef<ActivityShopBase> panel) -> platform::Routine {
            // The menu opens the panel before it shows itself: the list starts once shown.
            auto shown = [panel] { return !panel || panel->GetGameObject()->ActiveInHierarchy(); };
            co_await platform::WaitUntil(shown);
            // The panel may have been destroyed or cleared during the wait, and the list must not
            // start then.
            if (!panel || !panel->_inited)
                co_return;
            platform::Task<void> ready = panel->InitAsync();
            co_await ready;
        }(self));
}

// Brings the record up to date and copies its goods into the cache. Runs at Init, each hour and on
// each ShowTurn.
void ActivityShopBase::CheckData() {
    if (!_record)
        return;
    const auto table = Config::ActivityShopTable::Instance();
    try {
        _record->Check();
        // A record made on the player's first visit holds entries only for the goods its check
        // reached: every good of the current turn gets its entry, bought 0 times.
        if (table && _cfg) {
            for (const auto& good :
                 table->GetTurnConfig(*_cfg, _record->CurrentTurn()->Value()).goods())
                _record->GetOrAddEntry(good.id());
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("activity shop: ") + e.what());
    }
    // Stands outside the try, so the cache follows the record even when the check has thrown.
    // Lists of other turns are left as they are.
    _cachedGoods[_record->CurrentTurn()->Value()] = _record->Goods();
}

// Returns the cached list of a turn or builds one from the table. The record supplies the current
// turn's entries; for the others, fresh ones are made so that cells can show them.
const std::vector<ShopEntry>& ActivityShopBase::GetGoods(std::int32_t turn) {
    auto found = _cachedGoods.find(turn);
    if (found != _cachedGoods.end())
        return found->second;
    std::vector<ShopEntry>& entries = _cachedGoods[turn];
    const auto table = Config::ActivityShopTable::Instance();
    if (!table || !_cfg)
        return entries;
    try {
        for (const auto& good : table->GetTurnConfig(*_cfg, turn).goods()) {
            auto entry = std::make_shared<::Orvex::Data::ActivityShopEntryData>();
            entry->SetId(good.id());
            // The cell finds its shop config and record through this key, so it has to be the
            // shop's activity.
            entry->SetKey(static_cast<std::uint32_t>(table->Activity(*_cfg)));
            entry->SetTurn(turn);
            entries.push_back(std::move(entry));
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("activity shop: ") + e.what());
    }
    return entries;
}

// Orders goods for display: open before closed, then available before sold out, then by id.
// Entries whose good is not in the table are dropped.
std::vector<ShopEntry> ActivityShopBase::SortData(std::int32_t turn,
                                                  const std::vector<ShopEntry>& entries) const {
    const auto table = Config::ActivityShopTable::Instance();
    if (!table || !_cfg)
        return {};
    struct Keyed {
        std::tuple<int, int, std::uint32_t> key;
        ShopEntry entry;
    };
    std::vector<Keyed> keyed;
    for (const ShopEntry& entry : entries) {
        const auto* good = entry ? GoodOf(*table, *_cfg, turn, entry->Id()) : nullptr;
        if (!good)
            continue;
        const bool open = ExchangeOpen(*table, *good);
        const bool available = good->limit() == 0 || entry->Times()->Value() < good->limit();
        // Tuples compare from left to right. An open good 7 has (0, 0, 7), an open but sold-out
        // good 2 has (0, 1, 2) and a closed good 1 has (1, 0, 1), so they appear in that order.
        keyed.push_back({{open ? 0 : 1, available ? 0 : 1, good->id()}, entry});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<ShopEntry> out;
    for (auto& k : keyed)
        out.push_back(std::move(k.entry));
    return out;
}

// Draws the arrows, titles and goods for a turn. With turn 2 current, 3 shown and 5 the highest,
// both arrows are visible.
void ActivityShopBase::ShowTurn(std::int32_t turn) {
    if (!_record)
        return;
    const std::int32_t max = MaxTurn();
    if (_btnLeft)
        _btnLeft->SetActive(_record->CurrentTurn()->Value() < turn);
    if (_btnRight)
        _btnRight->SetActive(turn < max);
    if (_title)
        _title->SetText(UI::TranslationManager::FormatById(kTurnText, turn));
    if (_totalTurns) {
        const auto table = Config::ActivityShopTable::Instance();
        const std::int32_t min =
            table && _cfg ? table->GetMinTurn(*_cfg, Now(), Flint::ClientTime::ServerOpenTime) : -1;
        // Both ends count: turns 2 to 5 make 4.
        _totalTurns->SetText(UI::TranslationManager::FormatById(kTurnsText, max - min + 1));
    }
    // Must come before GetGoods, which returns the cached list and would otherwise show the
    // current turn as it was at the last check.
    CheckData();
    const auto sorted = SortData(turn, GetGoods(turn));
    _data.clear();
    for (const ShopEntry& entry : sorted)
        _data.push_back(std::make_shared<UI::ReusableData<ShopEntry>>(entry));
    MarkDirty();
    // The arrow clicks step from this value.
    _showedTurn = turn;
}

ActivityShopBase::Item* ActivityShopBase::InstantiateItem() {
    Item* item = UI::ReuseItemScrollView<ShopEntry>::InstantiateItem();
    if (auto* box = dynamic_cast<ActivityShopEntryBox*>(item)) {
        platform::WeakRef<ActivityShopBase> self = this;
        // Set once when the cell is created and kept through its reuse, because the entry arrives
        // as an argument. The coroutine takes its own copy of the entry, so the purchase keeps it
        // alive even if the cell moves on to another good.
        box->OnBuyClicked = [self](const ShopEntry& entry) {
            if (self)
                platform::RoutineRunner::Main().StartCoroutine(
                    [](platform::WeakRef<ActivityShopBase> panel,
                       ShopEntry e) -> platform::Routine {
                        if (!panel)
                            co_return;
                        platform::Task<void> bought = panel->OnBuyClicked(std::move(e));
                        co_await bought;
                    }(self, entry));
        };
    }
    return item;
}

// Checks turn, limit and coins first, then asks for a count, charges and sends the request. A
// failed check shows its message and ends the purchase before anything is charged.
platform::Task<void> ActivityShopBase::OnBuyClicked(ShopEntry entry) {
    const auto table = Config::ActivityShopTable::Instance();
    if (!entry || !table || !_cfg)
        co_return;
    const auto key = static_cast<std::uint32_t>(table->Activity(*_cfg));
    const auto record = ::Orvex::Data::UserData::Instance().GetActivityShopData(key);
    const auto* good = GoodOf(*table, *_cfg, entry->Turn(), entry->Id());
    // Covers goods of a turn viewed ahead: an entry of turn 3 is refused while turn 2 is current.
    if (entry->Turn() != record->CurrentTurn()->Value() || !good) {
        Bar(kNotOpenText);
        co_return;
    }
    const std::int32_t times = entry->Times()->Value();
    if (good->limit() > 0 && times >= good->limit()) {
        Bar(kLimitText);
        co_return;
    }
    // Tests the price of one unit, as the count is not known yet; the full sum goes to Purchase
    // below.
    if (!::Orvex::Data::UserData::Instance().HaveEnoughItem(good->coinid(), good->price())) {
        Bar(kLackText);
        co_return;
    }
    // The most the player may pick: a limit of 5 with 3 bought leaves 2, and without a limit the
    // largest int stands in.
    const std::int32_t limit =
        good->limit() > 0 ? good->limit() - times : std::numeric_limits<std::int32_t>::max();
    // Stays at 1 in a layout without an inputer, so a click then buys a single unit.
    std::int32_t count = 1;
    if (_inputer) {
        platform::Task<std::int32_t> chosen = _inputer->Show(
            good->itemid(), good->coinid(), good->price(), limit, good->type(), good->num());
        count = co_await chosen;
    }
    if (count < 1)
        co_return;
    // Multiplied in 64 bits, because price times count can pass the 32-bit range: 50000 * 50000 is
    // 2.5 billion, above the limit of about 2.147 billion.
    platform::Task<Net::OXRestClient*> paid = UI::MenuBaseExtensions::Purchase(
        nullptr, good->coinid(), good->price() * static_cast<std::int64_t>(count));
    Net::OXRestClient* rest = co_await paid;
    if (!rest)
        co_return;
    platform::WeakRef<ActivityShopBase> self = this;
    platform::Task<Message::ActivityShopBuyMsg> sent =
        Activities::BuyActivityShopItem(*rest, entry->Id(), entry->Key(), count);
    const Message::ActivityShopBuyMsg reply = co_await sent;
    if (!reply.success())  // the request shows a refusal
        co_return;
    // The panel can be destroyed while the request is under way, and its members must not be
    // touched after that.
    if (!self)
        co_return;
    const auto now = ::Orvex::Data::UserData::Instance().GetActivityShopData(key);
    // The turn may have moved on during the request. The list is then left alone here, and the
    // subscription to the current turn redraws it.
    if (entry->Turn() == now->CurrentTurn()->Value()) {
        _cachedGoods[entry->Turn()] = now->Goods();
        // Sorted again because a good that has just sold out moves behind those still available.
        const auto sorted = SortData(entry->Turn(), now->Goods());
        _data.clear();
        for (const ShopEntry& e : sorted)
            _data.push_back(std::make_shared<UI::ReusableData<ShopEntry>>(e));
        ForceRefresh();
    }
}

void ActivityShopBase::Clear() {
    _timer.Dispose();
    _turnSub.Dispose();
    _coinSubs.Dispose();
    GetGameObject()->SetActive(false);
    // The cache is keyed by turn alone, so the goods of one shop would show up in the next if it
    // were kept.
    _cachedGoods.clear();
    ForceClear();
    // Lets Init run again, and tells a start still waiting for the panel to be shown to give up.
    _inited = false;
}

void ActivityShopBase::OnDestroy() {
    _timer.Dispose();
    _turnSub.Dispose();
}

}  // namespace Orvex::Activities
