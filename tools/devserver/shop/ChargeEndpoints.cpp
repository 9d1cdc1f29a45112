// The real-money side of the local servers: the account centre's orders for a charge product, the
// local payment stand-in's completion (which credits the product and pushes ChargeResult, 12), the
// public-beta rebate (pushed as Rebate, 209), and the game server's limited and on-sale gift
// purchases. Local rules where the game server's are not given are in the README.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <google/protobuf/util/time_util.h>
#include <nlohmann/json.hpp>

#include "DataStructs/UserData.pb.h"
#include "Messages/ChargeMsg.pb.h"
#include "Messages/MailRewardMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/LimitGiftMsg.pb.h"
#include "Messages/OrderMsg.pb.h"
#include "Messages/RebateMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/shop/ChargeTable.h"
#include "data/shop/ChargeGiftTable.h"
#include "data/shop/DailyGiftTable.h"
#include "data/shop/GiftTable.h"
#include "data/shop/GiftChargeTable.h"
#include "data/shop/LimitGiftTable.h"
#include "data/shop/SaleGiftTable.h"
#include "devserver/state/ActivityClock.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/state/ModeRecord.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/shop/MarketGift.h"
#include "devserver/shop/ShopPush.h"
#include "devserver/social/DevSocial.h"
#include "devserver/state/DevState.h"
#include "devserver/state/DevTables.h"
#include "net/RPCCmd.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"
#include "platform/io/Files.h"
#include "platform/sdk/PayNotice.h"

namespace devserver {
namespace {

using Orvex::Config::ChargeTable;
using Orvex::Config::ConfigsExtensions;
using Orvex::Config::GiftChargeTable;
using Orvex::Data::CharacterDataProto;
using Orvex::Message::ChargeMsg;
using Orvex::Message::ClientRebateMsg;
using Orvex::Message::CommonMsg;
using Orvex::Message::CommonMsgWithParam;
using Orvex::Message::CommonMsgWithParamList;
using Orvex::Message::LimitGiftMsg;
using Orvex::Message::MailRewardMsg;
using Orvex::Message::OnsaleGiftMsg;
using Orvex::Message::OrderCreateMsg;
using Orvex::Net::RPCCmd;
using platform::DateTime;

constexpr std::int64_t kRebateDiamonds = 1000;  // the public-beta rebate
constexpr int kDiamondPacks = 7;                // charge rows 1 to 7 keep a first-purchase flag
constexpr int kMonthCardDays = 30;
constexpr int kSeasonCardDays = 90;
constexpr int kFreeMonthCardDays = 1;
constexpr std::uint32_t kGiftChargeSwitch =
    24;  // the charge row that only switches gift charges on

// --- orders ------------------------------------------------------------------------------------------

// Whether a good is one the charge rows name for themselves: a diamond pack, a card, the novice,
// luxury and daily gifts or the gift-charge switch.
bool NamedGood(std::uint32_t good) {
    return good <= ChargeTable::SEASON_CARD_ID ||
           (good >= ConfigsExtensions::NewPlayerGift_Key && good <= kGiftChargeSwitch);
}

// The gift-charge row of a good, with its first offer (the one on sale). Its charge row of the same
// key prices the order and the client's report of the delivery; a named good is never a gift.
const Orvex::Config::OneGiftCharge* GiftChargeOffer(const DevRequest& request, std::uint32_t good) {
    if (NamedGood(good) ||
        ServerTable<ChargeTable>(request.Server())->Contents().Find(good) == nullptr)
        return nullptr;
    const auto gifts = ServerTable<GiftChargeTable>(request.Server());
    const auto* row = gifts->Contents().Find(good);
    if (row == nullptr || row->value().gift_size() == 0)
        return nullptr;
    return &row->value().gift(0);
}

// The market gift pack a charge row sells for money: a pack key of the gift table that is none of the
// named goods (packs, cards, the novice and daily gifts, the gift-charge switch).
const Orvex::Config::OneGiftEntry* PaidMarketGift(const DevRequest& request, std::uint32_t good) {
    if (NamedGood(good) ||
        ServerTable<ChargeTable>(request.Server())->Contents().Find(good) == nullptr)
        return nullptr;
    const auto* row =
        ServerTable<Orvex::Config::GiftTable>(request.Server())->Contents().Find(good);
    return row != nullptr ? &row->value() : nullptr;
}

// Whether the record has no purchase left of that pack.
bool MarketGiftSoldOut(const DevRequest& request, const Orvex::Config::OneGiftEntry& row,
                       std::uint32_t good) {
    return GiftOfferLeft(*ServerTable<Orvex::Config::GiftTable>(request.Server()), row,
                         ModeRecord::Read(request), good) == nullptr;
}

// The charge row's price; none for a good no charge row sells.
std::optional<std::int32_t> OrderPrice(const DevRequest& request, std::uint32_t good) {
    if (const auto* row = ServerTable<ChargeTable>(request.Server())->Contents().Find(good))
        return row->value().price();
    return std::nullopt;
}

// "server", "channel", "good": an order of the signed-in account at the good's price.
OrderCreateMsg CreateOrder(const DevRequest& request) {
    const std::int64_t server = request.Int("server");
    request.Text("channel");
    const auto good = static_cast<std::uint32_t>(request.Int("good"));
    OrderCreateMsg reply;
    if (server != request.Server().Options().ServerId) {
        reply.set_message("没有该服务器");
        return reply;
    }
    const auto price = OrderPrice(request, good);
    if (!price) {
        reply.set_message("没有ID为" + std::to_string(good) + "的钻石充值配置");
        return reply;
    }
    if (const auto* pack = PaidMarketGift(request, good);
        pack && MarketGiftSoldOut(request, *pack, good)) {
        reply.set_message("礼包已售罄");
        return reply;
    }
    DevState& state = request.State();
    state.Execute("INSERT INTO charge_orders (account, good, price, paid) VALUES (?, ?, ?, 0)",
                  {static_cast<std::int64_t>(request.RequireSession().AccountId),
                   static_cast<std::int64_t>(good), static_cast<std::int64_t>(*price)});
    reply.set_success(true);
    reply.set_id(static_cast<std::uint32_t>(state.LastInsertId()));
    reply.set_price(*price);
    return reply;
}

// The record's first-purchase flags of packs 1 to 7, in order.
void SetPackFlag(CharacterDataProto& r, std::uint32_t good) {
    switch (good) {
        case 1:
            r.set_isdiamond1charged(true);
            break;
        case 2:
            r.set_isdiamond2charged(true);
            break;
        case 3:
            r.set_isdiamond3charged(true);
            break;
        case 4:
            r.set_isdiamond4charged(true);
            break;
        case 5:
            r.set_isdiamond5charged(true);
            break;
        case 6:
            r.set_isdiamond6charged(true);
            break;
        case 7:
            r.set_isdiamond7charged(true);
            break;
        default:
            break;
    }
}

bool PackCharged(const CharacterDataProto& r, std::uint32_t good) {
    const bool flags[] = {r.isdiamond1charged(), r.isdiamond2charged(), r.isdiamond3charged(),
                          r.isdiamond4charged(), r.isdiamond5charged(), r.isdiamond6charged(),
                          r.isdiamond7charged()};
    return good >= 1 && good <= kDiamondPacks && flags[good - 1];
}

void FillCharge(const CharacterDataProto& r, ChargeMsg& push) {
    push.set_success(true);
    push.set_diamond(r.diamond());
    push.set_dailycharge(r.dailyrecharge());
    push.set_totalcharge(r.totalrecharge());
    push.set_vippoint(r.vippoint());
    push.set_viprewarddaily(r.viprewarddaily());
    push.set_isdiamond1charged(r.isdiamond1charged());
    push.set_isdiamond2charged(r.isdiamond2charged());
    push.set_isdiamond3charged(r.isdiamond3charged());
    push.set_isdiamond4charged(r.isdiamond4charged());
    push.set_isdiamond5charged(r.isdiamond5charged());
    push.set_isdiamond6charged(r.isdiamond6charged());
    push.set_isdiamond7charged(r.isdiamond7charged());
    push.set_valuablediamond(r.valuablediamond());
}

// A card's new cut-off: `days` past the later of now and the held one.
void ExtendCard(google::protobuf::Timestamp* held, int days) {
    DateTime from = DateTime::UtcNow();
    if (held->seconds() != 0 || held->nanos() != 0) {
        const DateTime current = DateTime::FromTimestamp(held->seconds(), held->nanos());
        if (current > from)
            from = current;
    }
    SetTimestamp(held, from + platform::TimeSpan::FromDays(days));
}

std::string TimestampJson(const google::protobuf::Timestamp& stamp) {
    return "\"" + google::protobuf::util::TimeUtil::ToString(stamp) + "\"";
}

// The month count in bits 0 to 7 (kept at 255), the season count above them.
std::uint32_t CountCard(std::uint32_t count, bool month) {
    if (!month)
        return count + 256;
    return (count & 0xFFu) == 0xFFu ? count : count + 1;
}

// What one paid order pushes, by its good.
struct Grant {
    RPCCmd Command = RPCCmd::ChargeResult;
    ChargeMsg Charge;
    CommonMsgWithParamList Card;
    MailRewardMsg Gift;
    Orvex::Message::SuperMarketGiftMsg DailyGift;
    Orvex::Message::SuperMarketGiftMsg MarketGift;
    // UpdateChargeInfo: "daily,total" after the grant.
    CommonMsgWithParam Totals;

    const google::protobuf::MessageLite& Body() const {
        if (Command == RPCCmd::ChargeResultDailyGift)
            return DailyGift;
        if (Command == RPCCmd::ChargeResultGift)
            return MarketGift;
        if (Command == RPCCmd::ChargeResultCard)
            return Card;
        if (Command == RPCCmd::GiftCharge || Command == RPCCmd::ChargeResultXinShou)
            return Gift;
        return Charge;
    }
};

// Grants the open, unpaid order `order` of the request's account, once: packs push ChargeResult
// (diamonds, VIP points at one per 0.1 of the price, the pack's first-purchase flag), cards ChargeResultCard (the cut-off moved, the purchase counted), gift charges GiftCharge
// (the offer's rewards, the window's purchase counter), the novice packs ChargeResultXinShou (their
// items), market gift packs ChargeResultGift (the offer of the record's turn; sold out since the
// order was made: nothing granted, the order left open); every grant then pushes the new recharge
// totals (UpdateChargeInfo). `amount` (when given) must be the order's price. False when there is
// no such order.
bool GrantOrder(const DevRequest& request, std::int64_t order, std::optional<std::int64_t> amount) {
    const auto account = static_cast<std::int64_t>(request.RequireSession().AccountId);
    DevState& state = request.State();
    Grant grant;
    bool granted = false;
    state.Transaction([&] {
        const auto rows = state.Select(
            "SELECT good, price FROM charge_orders WHERE id = ? AND account = ? AND paid = 0",
            {order, account});
        if (rows.empty())
            return;
        const auto good = static_cast<std::uint32_t>(std::get<std::int64_t>(rows[0][0]));
        const auto price = std::get<std::int64_t>(rows[0][1]);
        if (amount && *amount != price)
            return;
        const auto table = ServerTable<ChargeTable>(request.Server());
        const auto* gift = GiftChargeOffer(request, good);
        const auto novices = ServerTable<Orvex::Config::ChargeGiftTable>(request.Server());
        const auto* novice = novices->Contents().Find(good);
        const auto* pack = PaidMarketGift(request, good);
        const auto marketGifts = ServerTable<Orvex::Config::GiftTable>(request.Server());
        const CommonMsg stored = Transact<CommonMsg>(request, [&](CharacterDataProto& r,
                                                                  CommonMsg&) {
            // Sold out since the order was made: nothing is granted and the order stays open.
            if (pack != nullptr && GiftOfferLeft(*marketGifts, *pack, r, good) == nullptr)
                throw Refusal{"礼包已售罄"};
            r.set_dailyrecharge(r.dailyrecharge() + static_cast<std::int32_t>(price / 100));
            r.set_totalrecharge(r.totalrecharge() + static_cast<std::int32_t>(price / 100));
            grant.Totals.set_param(std::to_string(r.dailyrecharge()) + "," +
                                   std::to_string(r.totalrecharge()));
            r.set_vippoint(r.vippoint() + static_cast<std::uint32_t>(price / 10));
            if (good == ChargeTable::MONTH_CARD_ID || good == ChargeTable::SEASON_CARD_ID) {
                const bool month = good == ChargeTable::MONTH_CARD_ID;
                auto* cutOff = month ? r.mutable_monthcardcutoff() : r.mutable_seasoncardcutoff();
                ExtendCard(cutOff, month ? kMonthCardDays : kSeasonCardDays);
                r.set_monthcardpurchasecount(CountCard(r.monthcardpurchasecount(), month));
                grant.Command = RPCCmd::ChargeResultCard;
                grant.Card.set_success(true);
                grant.Card.set_message("{\"order\":\"" + std::to_string(order) + "\",\"good\":\"" +
                                       std::to_string(good) + "\"}");
                grant.Card.add_param(month ? "1" : "3");
                grant.Card.add_param(TimestampJson(*cutOff));
            } else if (gift != nullptr) {
                const auto gifts = ServerTable<GiftChargeTable>(request.Server());
                const auto& row = gifts->GetGiftChargeConfig(good);
                const std::uint32_t curId = gifts->CurId(row);
                Orvex::Data::ExtraParamProto* counter = nullptr;
                for (auto& p : *r.mutable_extraparams())
                    if (p.key() == curId)
                        counter = &p;
                if (counter == nullptr) {
                    counter = r.add_extraparams();
                    counter->set_key(curId);
                }
                counter->set_value(counter->value() + 1);
                for (const auto& [item, count] : gifts->GetRewards(*gift)) {
                    AddHolding(r, item, count, nullptr);
                    auto* reward = grant.Gift.add_rewards();
                    reward->set_id(item);
                    reward->set_count(count);
                }
                grant.Command = RPCCmd::GiftCharge;
                grant.Gift.set_success(true);
                grant.Gift.set_id(good);
                grant.Gift.set_message(row.name());
            } else if (good == ChargeTable::DAILY_GIFT_ID) {
                // The selected slot's offered reward as new totals, the gift state in Message.
                auto& data = *r.mutable_dailygiftdata();
                const auto gifts = ServerTable<Orvex::Config::DailyGiftTable>(request.Server());
                const auto& row = gifts->GetDailyGiftEntryByDay(1);
                const std::int32_t slot = data.selected();
                if (slot >= 0 && slot < row.pool_size() && slot < data.indexes_size()) {
                    const auto& pool = row.pool(slot);
                    const std::int32_t offered = data.indexes(slot);
                    if (offered >= 0 && offered < pool.reward_size()) {
                        const auto& reward = pool.reward(offered);
                        AddHolding(r, reward.item(), reward.num(), grant.DailyGift.mutable_items());
                    }
                }
                data.set_buycount(data.buycount() + 1);
                grant.Command = RPCCmd::ChargeResultDailyGift;
                grant.DailyGift.set_success(true);
                grant.DailyGift.set_message(Orvex::Data::SchemaCodec::ToJson(data));
            } else if (novice != nullptr) {
                // A novice pack: its item rewards as new totals, its id in Message.
                for (const auto& reward : novice->value().reward()) {
                    if (reward.type() == 1)
                        AddHolding(r, reward.item(), reward.num(), grant.Gift.mutable_items());
                }
                grant.Command = RPCCmd::ChargeResultXinShou;
                grant.Gift.set_success(true);
                grant.Gift.set_message(std::to_string(good));
            } else if (pack != nullptr) {
                // A market pack paid with money: the offer of the record's turn, as a purchase in
                // the market delivers it, the order id in Message.
                const MarketGiftOffer open = OpenGiftOffer(*marketGifts, *pack, r, good);
                DeliverGiftOffer(*marketGifts, open, r, good, grant.MarketGift);
                grant.Command = RPCCmd::ChargeResultGift;
                grant.MarketGift.set_success(true);
                grant.MarketGift.set_message(std::to_string(order));
            } else {
                const auto& row = table->GetChargeConfig(good);
                const std::int64_t diamonds = table->OrderDiamonds(row, PackCharged(r, good));
                r.set_diamond(r.diamond() + diamonds);
                r.set_valuablediamond(r.valuablediamond() + diamonds);
                SetPackFlag(r, good);
                FillCharge(r, grant.Charge);
                grant.Charge.set_diamondreward(diamonds);
                grant.Charge.set_orderid(static_cast<std::uint32_t>(order));
                grant.Charge.set_goodid(good);
            }
        });
        if (!stored.success())
            return;
        state.Execute("UPDATE charge_orders SET paid = 1 WHERE id = ?", {order});
        granted = true;
    });
    if (granted) {
        PushToAccount(request, grant.Command, grant.Body());
        // The grant's push carries no totals the client reads: they come as their own push.
        PushToAccount(request, RPCCmd::UpdateChargeInfo, grant.Totals);
    }
    return granted;
}

// "order": the tests' shortcut to the grant of the signed-in account's open order.
CommonMsg CompleteOrder(const DevRequest& request) {
    CommonMsg reply;
    if (GrantOrder(request, request.Int("order"), std::nullopt))
        reply.set_success(true);
    else
        reply.set_message("没有该订单");
    return reply;
}

// The channel's pay notice ("order", "amount", "sign" under the channel key): the signed order of
// that amount, open and unpaid, is granted once to the account that created it. Anything else
// grants nothing and answers a refusal.
CommonMsg FinishPay(const DevRequest& request) {
    const std::string& orderText = request.Text("order");
    const std::int64_t order = request.Int("order");
    const std::int64_t amount = request.Int("amount");
    const std::string& sign = request.Text("sign");
    CommonMsg reply;
    if (!platform::sdk::PayNotice::Check(request.Server().PayNoticeKey(), orderText, amount,
                                         sign)) {
        reply.set_message("签名不正确");
        return reply;
    }
    DevState& state = request.State();
    const auto owner = state.Select("SELECT account FROM charge_orders WHERE id = ?", {order});
    if (owner.empty()) {
        reply.set_message("没有该订单");
        return reply;
    }
    devserver::DevSession session;
    session.AccountId = static_cast<std::uint32_t>(std::get<std::int64_t>(owner[0][0]));
    const DevRequest asOwner(request.Server(), request.Service(), request.Resource(),
                             request.Fields(), std::string(), 0, session);
    if (GrantOrder(asOwner, order, amount))
        reply.set_success(true);
    else
        reply.set_message("订单已处理或金额不符");
    return reply;
}

// --- cards -------------------------------------------------------------------------------------------

// The free month card, once per character: a day past the later of now and the held cut-off.
CommonMsgWithParamList FreeMonthCard(const DevRequest& request) {
    return Transact<CommonMsgWithParamList>(
        request, [&](CharacterDataProto& r, CommonMsgWithParamList& reply) {
            if (r.isbuyfreemonthcard()) {
                throw Refusal{"已领取过免费月卡"};
            }
            ExtendCard(r.mutable_monthcardcutoff(), kFreeMonthCardDays);
            r.set_isbuyfreemonthcard(true);
            reply.set_success(true);
            reply.add_param("1");
            reply.add_param(TimestampJson(r.monthcardcutoff()));
        });
}

// "channel": an order of the season card for the signed-in account, as "Order"/"Create" makes it.
OrderCreateMsg PermanentCard(const DevRequest& request) {
    request.TextOr("channel", "");
    OrderCreateMsg reply;
    const auto price = OrderPrice(request, ChargeTable::SEASON_CARD_ID);
    if (!price) {
        reply.set_message("没有ID为9的钻石充值配置");
        return reply;
    }
    DevState& state = request.State();
    state.Execute("INSERT INTO charge_orders (account, good, price, paid) VALUES (?, ?, ?, 0)",
                  {static_cast<std::int64_t>(request.RequireSession().AccountId),
                   static_cast<std::int64_t>(ChargeTable::SEASON_CARD_ID),
                   static_cast<std::int64_t>(*price)});
    reply.set_success(true);
    reply.set_id(static_cast<std::uint32_t>(state.LastInsertId()));
    reply.set_price(*price);
    return reply;
}

// "good": a gift charge on sale now whose window's purchases are under its offer's Limit.
CommonMsg CheckGiftCharge(const DevRequest& request) {
    const auto good = static_cast<std::uint32_t>(request.Int("good"));
    const auto* offer = GiftChargeOffer(request, good);
    if (offer == nullptr)
        return RefusedReply<CommonMsg>("礼包不存在");
    const auto gifts = ServerTable<GiftChargeTable>(request.Server());
    const auto& row = gifts->GetGiftChargeConfig(good);
    if (!gifts->ActivityTime(row).IsTimeMatch(ActivityClock::Now(),
                                              ActivityClock::ServerOpenTime()))
        return RefusedReply<CommonMsg>("礼包不在出售时间");
    const std::uint32_t curId = gifts->CurId(row);
    // A check: it reads the record and changes nothing.
    const CharacterDataProto r = StoredRecord(request);
    std::int32_t bought = 0;
    for (const auto& p : r.extraparams())
        if (p.key() == curId)
            bought = p.value();
    if (bought >= offer->limit())
        return RefusedReply<CommonMsg>("礼包已达购买上限");
    CommonMsg reply;
    reply.set_success(true);
    return reply;
}

// --- gift codes --------------------------------------------------------------------------------------

// The codes file ("CDKeys.json" beside the sample data): {"CODE": [{"Item": id, "Num": n}, ...]}.
std::optional<nlohmann::json> CodeGoods(const DevRequest& request, const std::string& code) {
    const auto path = std::filesystem::path(request.Server().Options().DataDir) / "CDKeys.json";
    if (!std::filesystem::exists(path))
        return std::nullopt;
    const auto codes = nlohmann::json::parse(platform::Files::ReadAllText(path));
    const auto it = codes.find(code);
    if (it == codes.end() || !it->is_array())
        return std::nullopt;
    return *it;
}

// The longest code the table may hold; a longer one is not looked up.
constexpr std::size_t kMaxCodeLength = 32;

// "cdkey": a code of the table, once per character; its goods (the table's, never the client's)
// come by mail to the account's character on this server. The reply carries no goods. The check,
// the mark and the mail are one transaction, so a code is never marked without its mail.
Orvex::Message::SuperMarketGiftMsg ApplyCDKey(const DevRequest& request) {
    const std::string& code = request.Text("cdkey");
    Orvex::Message::SuperMarketGiftMsg reply;
    const auto goods =
        code.size() <= kMaxCodeLength ? CodeGoods(request, code) : std::optional<nlohmann::json>();
    if (!goods) {
        reply.set_message("兑换码不存在");
        return reply;
    }
    const auto account = static_cast<std::int64_t>(request.RequireSession().AccountId);
    DevState& state = request.State();
    std::optional<std::uint32_t> player;
    for (const auto& c : state.Characters(static_cast<std::uint32_t>(account)))
        if (c.ServerId == request.Server().Options().ServerId)
            player = c.Id;
    if (!player)
        throw DevHttpError(400, "no character on this server");
    Orvex::Data::MailProto mail;
    mail.set_title("兑换码奖励");
    mail.set_subtitle("兑换码的奖励已送达，请领取附件。");
    for (const auto& good : *goods) {
        mail.add_itemid(good.at("Item").get<std::uint32_t>());
        mail.add_itemcount(good.at("Num").get<std::int64_t>());
        mail.add_itemtype(1);
    }
    state.Transaction([&] {
        const std::int64_t character = *player;
        if (!state
                 .Select("SELECT character FROM cdkeys_redeemed WHERE character = ? AND code = ?",
                         {character, code})
                 .empty() ||
            !state
                 .Select("SELECT account FROM cdkeys_used WHERE account = ? AND code = ?",
                         {account, code})
                 .empty()) {
            reply.set_message("兑换码已使用");
            return;
        }
        state.Execute("INSERT INTO cdkeys_redeemed (character, code) VALUES (?, ?)",
                      {character, code});
        DevSocial::DeliverMail(request, *player, std::move(mail));
        reply.set_success(true);
    });
    return reply;
}

// --- rebate ------------------------------------------------------------------------------------------

// "account", "character", "serverId" are sent by the client; the account is the signed-in one (the
// form fields name no one the server trusts). Once per account: diamonds and both card expiries a
// month on, pushed as Rebate.
CommonMsg PublicBetaRebate(const DevRequest& request) {
    request.TextOr("account", "");
    request.TextOr("character", "");
    request.TextOr("serverId", "");
    const auto account = static_cast<std::int64_t>(request.RequireSession().AccountId);
    DevState& state = request.State();
    ClientRebateMsg push;
    const CommonMsg reply = Transact<CommonMsg>(request, [&](CharacterDataProto& r, CommonMsg&) {
        if (!state.Select("SELECT account FROM rebates WHERE account = ?", {account}).empty())
            throw Refusal{"返还已领取"};
        r.set_diamond(r.diamond() + kRebateDiamonds);
        const DateTime cutOff = DateTime::UtcNow() + platform::TimeSpan::FromDays(30);
        SetTimestamp(r.mutable_monthcardcutoff(), cutOff);
        SetTimestamp(r.mutable_seasoncardcutoff(), cutOff);
        push.set_diamond(r.diamond());
        *push.mutable_monthcardcutoff() = r.monthcardcutoff();
        *push.mutable_seasoncardcutoff() = r.seasoncardcutoff();
        push.set_message("公测返还已发放");
        state.Execute("INSERT INTO rebates (account) VALUES (?)", {account});
    });
    if (reply.success())
        PushToAccount(request, RPCCmd::Rebate, push);
    return reply;
}

// --- limited and on-sale gifts -----------------------------------------------------------------------

bool Open(const google::protobuf::Timestamp& start, const google::protobuf::Timestamp& end,
          std::int64_t now) {
    return start.seconds() <= now && now < end.seconds();
}

std::int64_t NowSeconds() {
    std::int64_t seconds = 0;
    std::int32_t nanos = 0;
    DateTime::UtcNow().ToTimestamp(seconds, nanos);
    return seconds;
}

// Pays the gift's price and grants its rewards, each total in `items`; false (nothing changed) when
// the player holds less than the price.
template <class Rewards>
bool PayGift(CharacterDataProto& r, std::uint32_t coin, std::int64_t price, const Rewards& rewards,
             ChangedItems* items) {
    if (price < 0 || Holding(r, coin) < price)
        return false;
    AddHolding(r, coin, -price, items);
    if (coin == ConfigsExtensions::DIAMOND_ID)
        r.set_diamondconsume(r.diamondconsume() + price);
    for (const auto& reward : rewards)
        AddHolding(r, reward.item(), reward.num(), items);
    return true;
}

// "key": the stored limited gift of that key, on offer now, at its row's price.
LimitGiftMsg BuyLimitGift(const DevRequest& request) {
    const auto key = static_cast<std::uint32_t>(request.Int("key"));
    const auto table = ServerTable<Orvex::Config::LimitGiftTable>(request.Server());
    const auto* row = table->GetLimitGiftConfig(key);
    if (row == nullptr)
        return RefusedReply<LimitGiftMsg>("没有该礼包");
    return Transact<LimitGiftMsg>(request, [&](CharacterDataProto& r, LimitGiftMsg& reply) {
        for (auto& gift : *r.mutable_limitgifts()) {
            if (gift.key() != key)
                continue;
            if (!table->IsAvailable(gift, DateTime::UtcNow()) ||
                !PayGift(r, row->coinid(), row->price(), row->reward(), reply.mutable_items()))
                break;
            gift.set_isbought(true);
            *reply.mutable_targetlimitgift() = gift;
            return;
        }
        throw Refusal{"礼包不可购买"};
    });
}

// "key", "entryId": the entry of the stored on-sale gift, open now and not bought, at its row's
// price.
OnsaleGiftMsg BuyOnsaleGift(const DevRequest& request) {
    const auto key = static_cast<std::uint32_t>(request.Int("key"));
    const std::int64_t entryId = request.Int("entryId");
    if (entryId < 0 || entryId > INT32_MAX)
        throw DevHttpError(400, "entryId outside an index");
    const auto table = ServerTable<Orvex::Config::SaleGiftTable>(request.Server());
    const auto* row = table->GetGiftByKey(key);
    if (row == nullptr || entryId >= row->gift_size())
        return RefusedReply<OnsaleGiftMsg>("没有该礼包");
    const auto& offer = row->gift(static_cast<int>(entryId));
    return Transact<OnsaleGiftMsg>(request, [&](CharacterDataProto& r, OnsaleGiftMsg& reply) {
        for (auto& gift : *r.mutable_onsalegifts()) {
            if (gift.key() != key)
                continue;
            for (auto& entry : *gift.mutable_gifts()) {
                if (entry.id() != entryId)
                    continue;
                if (entry.isbought() || !Open(entry.starttime(), entry.endtime(), NowSeconds()) ||
                    !PayGift(r, offer.coinid(), offer.price(), offer.reward(),
                             reply.mutable_items()))
                    throw Refusal{"礼包不可购买"};
                entry.set_isbought(true);
                *reply.mutable_targetonsalegiftentry() = entry;
                return;
            }
        }
        throw Refusal{"礼包不可购买"};
    });
}

// "key": unlocks that limited gift now (a bought or earlier record of it starts again) and pushes
// it as SyncLimitGift.
CommonMsg UnlockLimitGift(const DevRequest& request) {
    const auto key = static_cast<std::uint32_t>(request.Int("key"));
    const auto table = ServerTable<Orvex::Config::LimitGiftTable>(request.Server());
    if (table->GetLimitGiftConfig(key) == nullptr)
        return RefusedReply<CommonMsg>("没有该礼包");
    Orvex::Data::LimitGiftProto unlocked;
    const CommonMsg reply = Transact<CommonMsg>(request, [&](CharacterDataProto& r, CommonMsg&) {
        Orvex::Data::LimitGiftProto* gift = nullptr;
        for (auto& g : *r.mutable_limitgifts())
            if (g.key() == key)
                gift = &g;
        if (gift == nullptr) {
            gift = r.add_limitgifts();
            gift->set_key(key);
        }
        gift->set_isbought(false);
        SetTimestamp(gift->mutable_unlocktime(), DateTime::UtcNow());
        unlocked = *gift;
    });
    PushLimitGifts(request, {unlocked});
    return reply;
}

}  // namespace

DEVSERVER_ENDPOINT(Center, "Order", "Create", OrderCreateMsg, CreateOrder, SessionRule::Required);
DEVSERVER_ENDPOINT(Center, "Order", "Complete", CommonMsg, CompleteOrder, SessionRule::Required);
DEVSERVER_ENDPOINT(Center, "Local", "FinishPay", CommonMsg, FinishPay, SessionRule::SignedNotice);
DEVSERVER_ENDPOINT(Center, "Rebate", "PublicBetaRebate", CommonMsg, PublicBetaRebate,
                   SessionRule::Required);
DEVSERVER_ENDPOINT(Center, "CDKey", "Apply", Orvex::Message::SuperMarketGiftMsg, ApplyCDKey,
                   SessionRule::Required);
DEVSERVER_ENDPOINT(Game, "Activity", "FreeMonthCard", CommonMsgWithParamList, FreeMonthCard);
DEVSERVER_ENDPOINT(Game, "Activity", "PermanentCard", OrderCreateMsg, PermanentCard);
DEVSERVER_ENDPOINT(Game, "SuperMarket", "CheckGiftCharge", CommonMsg, CheckGiftCharge);
DEVSERVER_ENDPOINT(Game, "LimitGift", "Buy", LimitGiftMsg, BuyLimitGift);
DEVSERVER_ENDPOINT(Game, "LimitGift", "BuyOnsaleGift", OnsaleGiftMsg, BuyOnsaleGift);
DEVSERVER_ENDPOINT(Game, "Dev", "UnlockLimitGift", CommonMsg, UnlockLimitGift);

}  // namespace devserver
