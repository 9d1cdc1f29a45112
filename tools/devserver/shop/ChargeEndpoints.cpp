// The real-money side of the local servers: the account centre's orders for a charge product, the
// local payment stand-in's completion (which credits the product and pushes ChargeResult, 12), the
// public-beta rebate (pushed as Rebate, 209), and the game server's limited and on-sale gift
// purchases. Local rules where the game server's are not given are in the README.
#include <cstdint>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/ChargeMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/LimitGiftMsg.pb.h"
#include "Messages/OrderMsg.pb.h"
#include "Messages/RebateMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/shop/ChargeTable.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/progression/DevCharacterRecord.h"
#include "devserver/shop/ShopPush.h"
#include "devserver/state/DevState.h"
#include "devserver/state/DevTables.h"
#include "net/RPCCmd.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Config::ChargeTable;
using Orvex::Config::ConfigsExtensions;
using Orvex::Data::CharacterDataProto;
using Orvex::Message::ChargeMsg;
using Orvex::Message::ClientRebateMsg;
using Orvex::Message::CommonMsg;
using Orvex::Message::LimitGiftMsg;
using Orvex::Message::OnsaleGiftMsg;
using Orvex::Message::OrderCreateMsg;
using Orvex::Net::RPCCmd;
using platform::DateTime;

constexpr std::int64_t kGiftPrice = 60;         // diamonds per limited or on-sale gift
constexpr std::int64_t kRebateDiamonds = 1000;  // the public-beta rebate
constexpr int kDiamondPacks = 7;                // charge rows 1 to 7 keep a first-purchase flag

void EnsureTables(DevState& state) {
    state.Execute(
        "CREATE TABLE IF NOT EXISTS charge_orders (id INTEGER PRIMARY KEY AUTOINCREMENT, account "
        "INTEGER NOT NULL, good INTEGER NOT NULL, price INTEGER NOT NULL, paid INTEGER NOT NULL)");
    state.Execute("CREATE TABLE IF NOT EXISTS rebates (account INTEGER PRIMARY KEY)");
}

// --- orders ------------------------------------------------------------------------------------------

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
    const auto table = ServerTable<ChargeTable>(request.Server());
    const auto* row = table->Contents().Find(good);
    if (row == nullptr) {
        reply.set_message("没有ID为" + std::to_string(good) + "的钻石充值配置");
        return reply;
    }
    DevState& state = request.State();
    EnsureTables(state);
    state.Execute(
        "INSERT INTO charge_orders (account, good, price, paid) VALUES (?, ?, ?, 0)",
        {static_cast<std::int64_t>(request.RequireSession().AccountId),
         static_cast<std::int64_t>(good), static_cast<std::int64_t>(row->value().price())});
    reply.set_success(true);
    reply.set_id(static_cast<std::uint32_t>(state.LastInsertId()));
    reply.set_price(row->value().price());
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

// "order": the local payment stand-in reports the signed-in account's open order paid. The product
// is credited once (diamonds, VIP points at one per 0.1 of the price, recharge totals, the pack's
// first-purchase flag) and ChargeResult is pushed to the account.
CommonMsg CompleteOrder(const DevRequest& request) {
    const std::int64_t order = request.Int("order");
    const auto account = static_cast<std::int64_t>(request.RequireSession().AccountId);
    DevState& state = request.State();
    EnsureTables(state);
    CommonMsg reply;
    ChargeMsg push;
    state.Transaction([&] {
        const auto rows = state.Select(
            "SELECT good, price FROM charge_orders WHERE id = ? AND account = ? AND paid = 0",
            {order, account});
        if (rows.empty()) {
            reply.set_message("没有该订单");
            return;
        }
        const auto good = static_cast<std::uint32_t>(std::get<std::int64_t>(rows[0][0]));
        const auto price = std::get<std::int64_t>(rows[0][1]);
        const auto table = ServerTable<ChargeTable>(request.Server());
        const auto& row = table->GetChargeConfig(good);
        ChangeCharacterRecord(request, [&](CharacterDataProto& r) {
            const std::int64_t diamonds = table->OrderDiamonds(row, PackCharged(r, good));
            r.set_diamond(r.diamond() + diamonds);
            r.set_valuablediamond(r.valuablediamond() + diamonds);
            r.set_vippoint(r.vippoint() + static_cast<std::uint32_t>(price / 10));
            r.set_dailyrecharge(r.dailyrecharge() + static_cast<std::int32_t>(price / 100));
            r.set_totalrecharge(r.totalrecharge() + static_cast<std::int32_t>(price / 100));
            SetPackFlag(r, good);
            FillCharge(r, push);
            push.set_diamondreward(diamonds);
        });
        state.Execute("UPDATE charge_orders SET paid = 1 WHERE id = ?", {order});
        push.set_orderid(static_cast<std::uint32_t>(order));
        push.set_goodid(good);
        reply.set_success(true);
    });
    if (reply.success())
        PushToAccount(request, RPCCmd::ChargeResult, push);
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
    EnsureTables(state);
    CommonMsg reply;
    ClientRebateMsg push;
    state.Transaction([&] {
        if (!state.Select("SELECT account FROM rebates WHERE account = ?", {account}).empty()) {
            reply.set_message("返还已领取");
            return;
        }
        ChangeCharacterRecord(request, [&](CharacterDataProto& r) {
            r.set_diamond(r.diamond() + kRebateDiamonds);
            const DateTime cutOff = DateTime::UtcNow() + platform::TimeSpan::FromDays(30);
            SetTimestamp(r.mutable_monthcardcutoff(), cutOff);
            SetTimestamp(r.mutable_seasoncardcutoff(), cutOff);
            push.set_diamond(r.diamond());
            *push.mutable_monthcardcutoff() = r.monthcardcutoff();
            *push.mutable_seasoncardcutoff() = r.seasoncardcutoff();
        });
        push.set_message("公测返还已发放");
        state.Execute("INSERT INTO rebates (account) VALUES (?)", {account});
        reply.set_success(true);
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

// "key": the stored limited gift of that key, not yet bought, for kGiftPrice diamonds.
LimitGiftMsg BuyLimitGift(const DevRequest& request) {
    const auto key = static_cast<std::uint32_t>(request.Int("key"));
    LimitGiftMsg reply;
    ChangeCharacterRecord(request, [&](CharacterDataProto& r) {
        for (auto& gift : *r.mutable_limitgifts()) {
            if (gift.key() != key)
                continue;
            if (gift.isbought() || r.diamond() < kGiftPrice)
                break;
            AddHolding(r, ConfigsExtensions::DIAMOND_ID, -kGiftPrice, reply.mutable_items());
            r.set_diamondconsume(r.diamondconsume() + kGiftPrice);
            gift.set_isbought(true);
            *reply.mutable_targetlimitgift() = gift;
            reply.set_success(true);
            return;
        }
    });
    if (!reply.success())
        reply.set_message("礼包不可购买");
    return reply;
}

// "key", "entryId": the entry of the stored on-sale gift, open now and not bought, for kGiftPrice
// diamonds; an entry the record lacks is offered for a day from now.
OnsaleGiftMsg BuyOnsaleGift(const DevRequest& request) {
    const auto key = static_cast<std::uint32_t>(request.Int("key"));
    const std::int64_t entryId = request.Int("entryId");
    if (entryId < 0 || entryId > INT32_MAX)
        throw DevHttpError(400, "entryId outside an index");
    OnsaleGiftMsg reply;
    struct Refused {};
    try {
        ChangeCharacterRecord(request, [&](CharacterDataProto& r) {
            Orvex::Data::OnsaleGiftProto* gift = nullptr;
            for (auto& g : *r.mutable_onsalegifts()) {
                if (g.key() == key) {
                    gift = &g;
                    break;
                }
            }
            if (gift == nullptr) {
                gift = r.add_onsalegifts();
                gift->set_key(key);
            }
            Orvex::Data::OnsaleGiftEntryProto* entry = nullptr;
            for (auto& e : *gift->mutable_gifts()) {
                if (e.id() == entryId) {
                    entry = &e;
                    break;
                }
            }
            if (entry == nullptr) {
                entry = gift->add_gifts();
                entry->set_id(static_cast<std::int32_t>(entryId));
                SetTimestamp(entry->mutable_starttime(), DateTime::UtcNow());
                SetTimestamp(entry->mutable_endtime(),
                             DateTime::UtcNow() + platform::TimeSpan::FromDays(1));
            }
            if (entry->isbought() || !Open(entry->starttime(), entry->endtime(), NowSeconds()) ||
                r.diamond() < kGiftPrice)
                throw Refused{};
            AddHolding(r, ConfigsExtensions::DIAMOND_ID, -kGiftPrice, reply.mutable_items());
            r.set_diamondconsume(r.diamondconsume() + kGiftPrice);
            entry->set_isbought(true);
            *reply.mutable_targetonsalegiftentry() = *entry;
            reply.set_success(true);
        });
    } catch (const Refused&) {
        reply = OnsaleGiftMsg();
        reply.set_message("礼包不可购买");
    }
    return reply;
}

}  // namespace

DEVSERVER_ENDPOINT(Center, "Order", "Create", OrderCreateMsg, CreateOrder, SessionRule::Required);
DEVSERVER_ENDPOINT(Center, "Order", "Complete", CommonMsg, CompleteOrder, SessionRule::Required);
DEVSERVER_ENDPOINT(Center, "Rebate", "PublicBetaRebate", CommonMsg, PublicBetaRebate,
                   SessionRule::Required);
DEVSERVER_ENDPOINT(Game, "LimitGift", "Buy", LimitGiftMsg, BuyLimitGift);
DEVSERVER_ENDPOINT(Game, "LimitGift", "BuyOnsaleGift", OnsaleGiftMsg, BuyOnsaleGift);

}  // namespace devserver
