/*
 * Books a delivered charge into the shop state and reports it, and turns an opened order into a
 * channel payment. The two paths do not call each other: ApplyOrder ends by handing the order to
 * the channel, while ApplyCharge works from a charge result and ends in ReportCharge and the
 * reward display. Nothing is kept here, since every state change goes through the sink.
 * ReportCharge needs a loaded charge table.
 */
#include "data/shop/ChargeRules.h"

#include <stdexcept>

#include "Messages/ChargeMsg.pb.h"
#include "Messages/OrderMsg.pb.h"
#include "data/shop/ChargeTable.h"
#include "data/shop/IShopStateSink.h"
#include "data/shop/ShopStore.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/sdk/IAnalytics.h"
#include "platform/sdk/IChannelSdk.h"
#include "platform/sdk/Sdk.h"

namespace Orvex::Data {

bool ChargeRules::ApplyCharge(const Message::ChargeMsg& msg, IShopStateSink& sink) {
    Flint::FlintLog::Log("ChargeMsg: " + SchemaCodec::ToJson(msg));
    if (!msg.success())
        return false;
    // The message has two diamond figures: diamond() goes to the store here, while diamondreward()
    // is what gets reported and shown below. kUnchanged fills the resources this result does not
    // set.
    ShopStore::SetLocalResourceData(sink, ShopStore::kUnchanged, msg.diamond(),
                                    ShopStore::kUnchanged, ShopStore::kUnchanged,
                                    ShopStore::kUnchanged, ShopStore::kChargeSource);
    sink.SetCounter(ShopCounter::VipPoint, msg.vippoint(), true);
    sink.SetCounter(ShopCounter::VipRewardDaily, msg.viprewarddaily() ? 1 : 0, true);
    // Listed in package order because package n reads flags[n - 1]; a swapped entry would mark the
    // wrong pack as charged.
    const bool flags[] = {msg.isdiamond1charged(), msg.isdiamond2charged(), msg.isdiamond3charged(),
                          msg.isdiamond4charged(), msg.isdiamond5charged(), msg.isdiamond6charged(),
                          msg.isdiamond7charged()};
    for (int package = 1; package <= 7; ++package)
        sink.SetDiamondCharged(package, flags[package - 1]);
    sink.SetCounter(ShopCounter::ValuableDiamond, msg.valuablediamond());
    ReportCharge(std::to_string(msg.orderid()), msg.goodid(), msg.diamondreward());
    sink.ShowChargeReward(msg.diamondreward());
    Flint::FlintLog::Log("ChargeSuccess");
    return true;
}

bool ChargeRules::ApplyOrder(const Message::OrderCreateMsg& order, std::uint32_t goodId,
                             const platform::sdk::RoleInfo& role) {
    if (!order.success()) {
        Flint::FlintLog::LogError(order.message());
        return false;
    }
    Flint::FlintLog::Log("Order Number: " + std::to_string(order.id()));
    platform::sdk::OrderInfo pay;
    pay.goodsID = std::to_string(goodId);
    pay.cpOrderID = std::to_string(order.id());
    pay.count = 1;
    // With the count fixed at 1 the total equals the unit price, so both fields take the same
    // figure.
    pay.price = order.price();
    pay.amount = order.price();
    platform::sdk::Sdk::Channel().Pay(pay, role);
    return true;
}

void ChargeRules::ReportCharge(const std::string& orderId, std::uint32_t goodId,
                               std::int64_t virtualCurrency) {
    const auto table = Config::ChargeTable::Instance();
    if (!table)
        throw std::logic_error("Charge is not loaded");
    const auto& row = table->GetChargeConfig(goodId);
    // PriceUnits divides in whole numbers, so a row price of 199 is reported as "1", not "1.99".
    platform::sdk::Sdk::Analytics().TrackEvent(
        kChargeEvent, {{"orderId", orderId},
                       {"goodId", std::to_string(goodId)},
                       {"amount", std::to_string(Config::ChargeTable::PriceUnits(row))},
                       {"currency", "CNY"},
                       {"virtualCurrency", std::to_string(virtualCurrency)},
                       {"paymentType", "渠道支付"},
                       {"quantity", "1"}});
}

}  // namespace Orvex::Data
