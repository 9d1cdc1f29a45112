// The charge, card, VIP, gift-code and rebate requests and the appliers of their pushes. Goods are
// granted only by the server's pushes; the orders here start payment and keep no state.
#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/timestamp.pb.h>
#include <google/protobuf/util/time_util.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/AccountMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/ChargeMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/MailRewardMsg.pb.h"
#include "Messages/OrderMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "app/AppManager.h"
#include "app/bridges/GameLogManager.h"
#include "app/bridges/ILoginChain.h"
#include "app/bridges/SDKEventHandler.h"
#include "data/shop/ChargeRules.h"
#include "data/shop/ChargeTable.h"
#include "data/shop/GiftChargeTable.h"
#include "data/shop/ItemReplyRoute.h"
#include "data/shop/VipTable.h"
#include "battle/hud/BattleMenuLogic.h"
#include "features/shop/charge/ActivityMonthCardLogic.h"
#include "features/shop/charge/ChargeFeature.h"
#include "features/shop/charge/ChargeRequests.h"
#include "features/shop/charge/SubscriptionMenuLogic.h"
#include "features/shop/charge/VipMenuLogic.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/RefusalShow.h"
#include "net/ReplyPolicy.h"
#include "state/model/ExtraParamData.h"
#include "state/model/UserData.h"
#include "state/records/FashionData.h"
#include "state/records/GiftData.h"
#include "state/sinks/StoreAppliers.h"
#include "state/updates/ChargeHandlers.h"
#include "state/updates/Proto2Local.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "state/updates/RewardAppliers.h"
#include "battle/idle/IdleRequests.h"

namespace Orvex::Charge {
namespace {

using Message::CommonMsg;
using Message::CommonMsgWithParamList;
using Message::OrderCreateMsg;
using Net::AwaitWith;
using Net::CallWith;
using Net::OXRestClient;
using Net::ReplyPolicy;
using Net::RestRequest;

constexpr auto kRefusalLog = Flint::FlintLogType::RPC | Flint::FlintLogType::HighPriority;
constexpr std::int32_t kRewardTitle = 10184;      // "获得"
constexpr std::int32_t kCodeAccepted = 10185;     // "兑换成功！"
constexpr std::int32_t kVipRewardFailed = 10234;  // "领取失败"
constexpr std::uint32_t kMonthCountMask = 0xFFu;  // bits 0 to 7 of MonthCardPurchaseCount
// Adding this raises the count above the low 8 bits and leaves the month count alone: 0x0203
// stands for 2 season and 3 month purchases, and one more season card makes it 0x0303.
constexpr std::uint32_t kSeasonCountStep = 0x100u;
constexpr const char* kGiftChargeSource = "现金礼包";
constexpr const char* kNoviceGiftSource = "新手豪华礼包";
constexpr const char* kVipRewardSource = "VIP每日奖励";

// Fetched at each use rather than kept, so whichever target is current at that moment gets the
// call.
Data::StateTargets& Targets() {
    return Data::StateTargets::Current();
}

void FloatText(std::int32_t id) {
    Targets().PopFloatingBar(UI::TranslationManager::GetTransResultById(id));
}

// Without an SDK the channel is an empty string, so requests still carry the parameter.
std::string ChannelName() {
    auto* sdk = App::SDKEventHandler::Instance();
    return sdk ? sdk->ChannelName() : std::string();
}

// The cut-off of a card message (Param[1], a JSON Timestamp) on the server clock; none (logged)
// when the message has no second entry or it is no RFC 3339 time.
std::optional<platform::DateTime> CardCutOff(const CommonMsgWithParamList& r) {
    if (r.param_size() < 2) {
        Flint::FlintLog::LogError("card result without a cut-off", kRefusalLog);
        return std::nullopt;
    }
    // The JSON form of a Timestamp: an RFC 3339 time in double quotes.
    std::string text = r.param(1);
    // Quotes come off only as a pair: a quoted text of 22 characters becomes the 20 between them.
    // The size test keeps a lone quote from counting as both ends; it stays in the text and fails
    // the parse below.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    google::protobuf::Timestamp stamp;
    // The error logs the entry as received, with its quotes, not the stripped text.
    if (!google::protobuf::util::TimeUtil::FromString(text, &stamp)) {
        Flint::FlintLog::LogError("card cut-off " + r.param(1) + " is no RFC 3339 time",
                                  kRefusalLog);
        return std::nullopt;
    }
    return Flint::ClientTime::FromServer(stamp);
}

// MinValue stands for no card. Dates are compared without the time of day, so the last day counts
// in full: a card that ends at 08:00 today is still held at 20:00.
bool HaveSeasonCard(const Data::UserData& user) {
    return user.SeasonCardCutOff() != platform::DateTime::MinValue() &&
           user.SeasonCardCutOff().Date() >= Flint::ClientTime::Today().Date();
}

// A card result: a refusal shows its Message; else the cut-off is set, smart idle fighting turned
// on for a card not held before, and the purchase counted.
void ApplyCardResult(const CommonMsgWithParamList& r, bool month) {
    if (!r.success()) {
        Net::ShowServerText(r);
        return;
    }
    // Without a readable cut-off nothing at all changes: no date, no idle fighting, no page
    // refresh and no count. CardCutOff has logged the reason.
    const auto cutOff = CardCutOff(r);
    if (!cutOff)
        return;
    Data::UserData& user = Data::UserData::Instance();
    // Must be read before the cut-off is stored. Afterwards the new date would make a first card
    // look as if it had been held already, and idle fighting would not start.
    const bool held = month ? user.HaveMonthCard() : HaveSeasonCard(user);
    if (month) {
        user.SetMonthCardCutOff(*cutOff);
    } else {
        user.SetSeasonCardCutOff(*cutOff);
        // The season card raises the daily fast-battle allowance the HUD counts against.
        if (Data::BattleMenuLogic* hud = Data::BattleMenuLogic::Instance())
            hud->OnDailyFastBattleCountChange(user.DailyFastBattleCount()->Value());
    }
    // A renewal skips this, since the card was already held when the result came.
    if (!held)
        Data::IdleRequests::StartAutoFight();
    // Comes after the setters, because the page redraws its dates from the user data. With no page
    // alive the result still applies in full.
    if (auto* page = ActivityMonthCardLogic::Current()) {
        if (month)
            page->OnMonthCardSuccess();
        else
            page->OnPermanentCardSuccess();
    }
    // Both counts share one number. From 0x01FE a month card gives 0x01FF, and a further one
    // changes nothing; a season card then gives 0x02FF.
    const std::uint32_t count = user.MonthCardPurchaseCount()->Value();
    if (!month)
        user.MonthCardPurchaseCount()->SetValue(count + kSeasonCountStep);
    else if ((count & kMonthCountMask) != kMonthCountMask)
        // The month count has 8 bits: at 255 it stays, so it never spills into the season count.
        user.MonthCardPurchaseCount()->SetValue(count + 1);
}

// Turns a protobuf repeated field into a vector of copies, the form in which GrantRecordsAndShow
// takes items and hands lists to the reward popup.
template <class T>
std::vector<T> ListOf(const google::protobuf::RepeatedPtrField<T>& field) {
    return {field.begin(), field.end()};
}

// The supporters, surplus supporters, artifacts and fashions of a charge push, then its reward list
// with `items`; fashions already owned are skipped when asked.
void GrantRecordsAndShow(const Message::MailRewardMsg& msg,
                         const std::vector<Data::ItemProto>& items, bool skipOwnedFashions);

// Push 215: the window's purchase counter, the items (added, "现金礼包"), supporters, surplus
// supporters, supporter artifacts and fashions, then the reward list. A refusal, or an ID of no
// GiftCharge row (logged), shows or changes nothing else.
void GiftChargeCallBack(const Message::MailRewardMsg& msg) {
    if (!msg.success()) {
        Net::ShowServerText(msg);
        return;
    }
    // The table is needed to find the counter's key, so a missing one throws before any state has
    // changed.
    const auto gifts = Config::GiftChargeTable::Instance();
    if (!gifts)
        throw std::logic_error("GiftCharge is not loaded");
    // The counter is kept under the CurId worked out from the row, which is not the same thing as
    // the id in the message.
    const std::uint32_t curId = gifts->CurId(gifts->GetGiftChargeConfig(msg.id()));
    Data::UserData& user = Data::UserData::Instance();
    std::shared_ptr<Data::ExtraParamData> counter;
    // Runs through the whole list without stopping, so if a key occurs twice the later record is
    // used. Null entries are passed over.
    for (const auto& param : *user.ExtraParams())
        if (param && param->Key() == curId)
            counter = param;
    // A counter at 3 goes to 4. A first purchase gets a new record, filled with its key and 1
    // before it is added, so whoever watches the list meets it complete.
    if (counter) {
        counter->Value()->SetValue(counter->Value()->Value() + 1);
    } else {
        auto added = std::make_shared<Data::ExtraParamData>();
        added->SetKey(curId);
        added->Value()->SetValue(1);
        user.ExtraParams()->Add(added);
    }
    std::vector<std::pair<std::uint32_t, std::int64_t>> items;
    for (const auto& reward : msg.rewards())
        items.emplace_back(reward.id(), reward.count());
    // The counts here are amounts to add, unlike the totals that a novice pack carries, so the
    // same list can also be shown as the gain.
    Data::Rewards::AddItem(&items, kGiftChargeSource);
    // The false leaves the ownership test without effect: each fashion in the message is added.
    GrantRecordsAndShow(msg, ListOf(msg.rewards()), false);
}

// Push 58, a novice pack paid: Message names the gift, whose purchase record gets BoughtTime 1
// (added when missing); the item totals ("新手豪华礼包") with their gains, the supporters, surplus
// supporters, artifacts and fashions not yet owned, then the reward list. A refusal shows its
// Message; a Message that names no gift is logged and changes nothing.
void NoviceGiftCallback(const Message::MailRewardMsg& msg) {
    if (!msg.success()) {
        Net::ShowServerText(msg);
        return;
    }
    std::uint32_t key = 0;
    const std::string& text = msg.message();
    // The whole text has to be one unsigned 32-bit number. "123" passes; "123a" stops before the
    // end, " 123" and "-1" do not parse, and 4294967296 is out of range. The key is used only
    // after this test.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        Flint::FlintLog::LogError("ChargeResultXinShou: \"" + text + "\" names no gift");
        return;
    }
    Data::UserData& user = Data::UserData::Instance();
    // Looks for an existing purchase record by gift id, so a repeated push updates that record
    // instead of adding a second.
    auto gift =
        Data::FindFirst(user.Gifts(), [key](const Data::GiftData& g) { return g.ID() == key; });
    if (gift) {
        // Set to 1, not raised by 1, so applying the same push again leaves the same value.
        gift->BoughtTime()->SetValue(1);
    } else {
        auto added = std::make_shared<Data::GiftData>();
        added->SetID(key);
        added->BoughtTime()->SetValue(1);
        user.Gifts()->Add(added);
    }
    // Totals: the gain is the new count over the one held.
    std::vector<Data::ItemProto> gains;
    for (const auto& item : msg.items()) {
        Data::ItemProto& gain = gains.emplace_back();
        gain.set_id(item.id());
        // The held count must be read before SetLocalItemData replaces it. With 5 held and a total
        // of 8 in the message, the gain is 3 and the local count becomes 8; in the other order the
        // gain would come out as 0.
        gain.set_count(item.count() - user.GetItemCount(item.id()));
        Data::Rewards::SetLocalItemData(item.id(), item.count(), true, kNoviceGiftSource);
    }
    // The popup gets the gains, not the message's totals. The true keeps a fashion the player
    // already owns from being added twice.
    GrantRecordsAndShow(msg, gains, true);
}

// Shared end of both charge pushes. The items were already applied by the caller and are passed in
// only to be shown; the other records are stored here, and the popup comes last, when the player's
// data is up to date.
void GrantRecordsAndShow(const Message::MailRewardMsg& msg,
                         const std::vector<Data::ItemProto>& items, bool skipOwnedFashions) {
    Data::UserData& user = Data::UserData::Instance();
    Data::Rewards::UpdateSupporters(msg.supporters());
    Data::Rewards::UpdateSuperfluousSupporters(msg.superfluoussupporters(), false);
    for (const auto& artifact : msg.supporterartifacts())
        Data::StoreAppliers::SetLocalSupporterArtifact(artifact);
    for (const auto& fashion : msg.fashions()) {
        const bool owned = std::any_of(user.Fashions().begin(), user.Fashions().end(),
                                       [&](const auto& f) { return f && f->ID() == fashion.id(); });
        // Skipped only if the caller asked for it and the fashion is owned; with skipOwnedFashions
        // false, ownership makes no difference.
        if (!(skipOwnedFashions && owned))
            user.Fashions().push_back(Data::Proto2Local<Data::FashionData>(&fashion));
    }
    // Built from the message, so the popup also lists fashions that were skipped above as owned.
    // The lists are named locals because the popup call takes their addresses.
    const auto supporters = ListOf(msg.supporters());
    const auto surplus = ListOf(msg.superfluoussupporters());
    const auto artifacts = ListOf(msg.supporterartifacts());
    const auto fashions = ListOf(msg.fashions());
    Targets().PopRewardLists(&items, &supporters, &surplus, &artifacts, &fashions, kRewardTitle);
}

}  // namespace

// Asks the server for an order and, once it succeeds, hands the order's id and price to the SDK
// for payment. A successful return from here therefore means only that the request went out, not
// that anything was paid.
void ApplyAnOrder(OXRestClient& rest, std::uint32_t goodId) {
    RestRequest<OrderCreateMsg> request("Order", "Create");
    request.AddParameter("server", App::LoginChain::Current().ServerId());
    request.AddParameter("channel", ChannelName());
    request.AddParameter("good", goodId);
    CallWith<OrderCreateMsg>(rest, std::move(request),
                             {.Succeeded =
                                  [goodId](const OrderCreateMsg& reply) {
                                      // The log is given the price divided by 100, while Pay below
                                      // gets the reply's price as it came. goodId is captured by
                                      // value because this runs after ApplyAnOrder has returned.
                                      App::GameLogManager::OnChargeRequest(
                                          std::to_string(reply.id()), std::to_string(goodId),
                                          static_cast<double>(reply.price() / 100), "CNY", 0.0,
                                          "支付宝");
                                      // Without an SDK the order is created and logged, but no
                                      // payment starts.
                                      if (auto* sdk = App::SDKEventHandler::Instance())
                                          sdk->Pay(reply.id(), reply.price(), goodId);
                                  }},
                             true, {}, &rest.center());
}

// A gift charge takes two requests: the server first checks that the gift may be bought, and only
// its consent leads to ApplyAnOrder. A refused check is shown to the player and creates no order.
void ApplyAGiftCharge(OXRestClient& rest, std::uint32_t goodId) {
    const auto charges = Config::ChargeTable::Instance();
    // Nothing is sent while the charge table is not loaded or has no gift-charge row.
    if (!charges || charges->Contents().Find(Config::ChargeTable::GIFT_CHARGE_ID) == nullptr)
        return;
    RestRequest<CommonMsg> request("SuperMarket", "CheckGiftCharge");
    request.AddParameter("good", goodId);
    // The client is captured by reference and used again when the check succeeds, so it has to
    // live until that reply.
    CallWith<CommonMsg>(
        rest, std::move(request),
        {.Succeeded = [&rest, goodId](const CommonMsg&) { ApplyAnOrder(rest, goodId); },
         .ShowsRefusal = true});
}

// The bool carries one fact through the call: whether a month card was held before the reply was
// applied. Before returns it and Succeeded receives it as held.
void BuyFreeMonthCard(OXRestClient& rest, ReplyCallback<CommonMsgWithParamList> callback) {
    CallWith<CommonMsgWithParamList, bool>(
        rest, RestRequest<CommonMsgWithParamList>("Activity", "FreeMonthCard"),
        {.Before =
             [](const CommonMsgWithParamList&) {
                 // Has to be evaluated before Rule stores the new cut-off, otherwise a player's
                 // first card would count as already held.
                 return Data::UserData::Instance().HaveMonthCard();
             },
         .Rule =
             [](const CommonMsgWithParamList& reply) {
                 Data::UserData& user = Data::UserData::Instance();
                 // An unreadable cut-off leaves the old date in place, but the free card is still
                 // marked as taken below.
                 if (const auto cutOff = CardCutOff(reply))
                     user.SetMonthCardCutOff(*cutOff);
                 // The month-card page subscribes to this value and swaps its buttons when it
                 // changes, so no call to the page is needed here.
                 user.IsBuyFreeMonthCard()->SetValue(true);
             },
         .Succeeded =
             [](const CommonMsgWithParamList&, const bool& held) {
                 // As with a paid card, idle fighting is started only for a player who did not
                 // hold the card before.
                 if (!held)
                     Data::IdleRequests::StartAutoFight();
             },
         .ShowsRefusal = true,
         .Settled = std::move(callback)});
}

// Uses its own request instead of Order/Create and sends only the channel, as the action itself
// names the card. Payment then starts through the SDK as in ApplyAnOrder, and the caller also gets
// the reply through the callback.
void BuyPermanentCard(OXRestClient& rest, ReplyCallback<OrderCreateMsg> callback) {
    RestRequest<OrderCreateMsg> request("Activity", "PermanentCard");
    request.AddParameter("channel", ChannelName());
    CallWith<OrderCreateMsg>(
        rest, std::move(request),
        {.Succeeded =
             [](const OrderCreateMsg& reply) {
                 App::GameLogManager::OnChargeRequest(std::to_string(reply.id()), "9",
                                                      static_cast<double>(reply.price() / 100),
                                                      "CNY", 0.0, "支付宝");
                 if (auto* sdk = App::SDKEventHandler::Instance())
                     sdk->Pay(reply.id(), reply.price(), Config::ChargeTable::SEASON_CARD_ID);
             },
         .Settled = std::move(callback)});
}

// Stores nothing and shows nothing itself; the card info reaches the caller only through the
// callback.
void GetAccountMonthCardInfo(OXRestClient& rest, ReplyCallback<Message::MonthCardInfo> callback) {
    CallWith<Message::MonthCardInfo>(
        rest, RestRequest<Message::MonthCardInfo>("Account", "GetAccountMonthCardInfo"),
        {.Settled = std::move(callback)});
}

// The server's reply brings the balances, while the reward handed to succeed is put together from
// the Vip row. Both callbacks may be empty, which is why each is tested before its call.
void GetVipDailyReward(OXRestClient& rest, std::function<void(const Data::ItemProto&)> succeed,
                       std::function<void(const std::string&)> failed) {
    CallWith<Message::BuyItemMsg>(
        rest, RestRequest(Data::ItemReplyRows::VipGetReward),
        {.Succeeded =
             [succeed = std::move(succeed)](const Message::BuyItemMsg& reply) {
                 Data::UserData& user = Data::UserData::Instance();
                 const auto vip = Config::VipTable::Instance();
                 if (!vip)
                     throw std::logic_error("Vip is not loaded");
                 // Uses the player's VIP level at the time the reply arrives, not the level when
                 // the request was sent.
                 const auto& row = vip->GetVipConfigByLevel(user.GetVipLevel());
                 Data::ItemProto reward;
                 reward.set_id(row.itemid());
                 reward.set_count(row.num());
                 // The daily flag and the balances are set before succeed runs, so a callback that
                 // redraws the screen reads the new state.
                 user.VipRewardDaily()->SetValue(true);
                 Data::Rewards::SetLocalResourceData(reply.gold(), reply.diamond(), reply.coin(),
                                                     -1, -1, kVipRewardSource);
                 if (succeed)
                     succeed(reward);
             },
         .Refused =
             [failed = std::move(failed)](const Message::BuyItemMsg& reply) {
                 // The refusal's text goes to the caller, who decides how to show it; this call
                 // does not ask for ShowsRefusal as the gift-code request does.
                 if (failed)
                     failed(reply.message());
             }});
}

// Sends the code exactly as given and does not run CDKeyRules::Check itself. Success shows only
// the accepted text; no rewards are applied by this function.
void ApplyOneCDKey(OXRestClient& rest, const std::string& input,
                   ReplyCallback<Message::SuperMarketGiftMsg> callback) {
    RestRequest request(Data::ItemReplyRows::CDKeyApply);
    request.AddParameter("cdkey", input);
    CallWith<Message::SuperMarketGiftMsg>(
        rest, std::move(request),
        {.Succeeded = [](const Message::SuperMarketGiftMsg&) { FloatText(kCodeAccepted); },
         .ShowsRefusal = true,
         .Settled = std::move(callback)},
        true, {}, &rest.center());
}

// Returns the reply in both cases, so the caller has to look at success() even though a refusal
// has already been shown. The client is held by reference across the wait and must outlive the
// task.
platform::Task<CommonMsg> Rebate(OXRestClient& rest) {
    RestRequest<CommonMsg> request("Rebate", "PublicBetaRebate");
    request.AddParameter("account", rest.ChannelAccount());
    request.AddParameter("character", Data::UserData::Instance().ID()->Value());
    request.AddParameter("serverId", Data::UserData::ServerId());
    CommonMsg reply =
        co_await rest.CallAsync<CommonMsg>(std::move(request), true, &rest.center(), 3);
    // A refusal is the server's answer to the player (a rebate taken already), shown and no fault.
    if (!reply.success()) {
        Flint::FlintLog::Log("rebate refused: " + reply.message(), Flint::FlintLogType::RPC);
        Net::ShowRefusal(reply.message());
    }
    co_return reply;
}

// Registers the area's two menus and points the push handlers at the appliers above. The handlers
// are assigned, not added to a list, so installing again simply sets them once more. They capture
// nothing and depend on no object's lifetime.
void ChargeFeature::Install() {
    VipMenuLogic::Register();
    SubscriptionMenuLogic::Register();
    Data::ChargeHandlers& handlers = Data::ChargeHandlers::Current();
    handlers.MonthCard = [](const Message::CommonMsgWithParamList& msg) {
        // A push that arrives while no client exists is dropped without touching the player's
        // data; the other three handlers do the same.
        if (Net::OXRestClient::Instance())
            ApplyCardResult(msg, true);
    };
    handlers.SeasonCard = [](const Message::CommonMsgWithParamList& msg) {
        if (Net::OXRestClient::Instance())
            ApplyCardResult(msg, false);
    };
    handlers.GiftCharge = [](const Message::MailRewardMsg& msg) {
        if (Net::OXRestClient::Instance())
            GiftChargeCallBack(msg);
    };
    handlers.NoviceGift = [](const Message::MailRewardMsg& msg) {
        if (Net::OXRestClient::Instance())
            NoviceGiftCallback(msg);
    };
}

int CDKeyRules::Check(std::string_view code) {
    // Needs its own test, because the loop below finds nothing wrong with an empty code and would
    // let it through as 0.
    if (code.empty())
        return EmptyTextId;
    for (const char c : code)
        if (NumChars.find(c) == std::string_view::npos)
            return InvalidTextId;
    return 0;
}

}  // namespace Orvex::Charge
