// One delivery of a market gift pack, shared by the market's in-game purchase and the paid order
// of a pack (pushed as ChargeResultGift).
#pragma once

#include <cstdint>

#include "Configs/Gift.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/shop/GiftTable.h"

namespace devserver {

// The pack's offer for the record's turn of pack `id` (turn 1 before its first purchase) while
// purchases are left, else null.
const Orvex::Config::OneTurnGift* GiftOfferLeft(const Orvex::Config::GiftTable& table,
                                                const Orvex::Config::OneGiftEntry& row,
                                                const Orvex::Data::CharacterDataProto& record,
                                                std::uint32_t id);

// The record's purchase record of pack `id` (added at turn 1 when missing) and GiftOfferLeft.
struct MarketGiftOffer {
    Orvex::Data::GiftProto* Bought = nullptr;
    const Orvex::Config::OneTurnGift* Offer = nullptr;
};
MarketGiftOffer OpenGiftOffer(const Orvex::Config::GiftTable& table,
                              const Orvex::Config::OneGiftEntry& row,
                              Orvex::Data::CharacterDataProto& record, std::uint32_t id);

// Adds the offer's contents (new totals in `Items`, the amounts in `Rewards`), counts the purchase
// and fills the reply's `ID`, `BoughtTime`, `Diamond` and `DiamondConsume`. The price is the
// caller's.
void DeliverGiftOffer(const Orvex::Config::GiftTable& table, const MarketGiftOffer& open,
                      Orvex::Data::CharacterDataProto& record, std::uint32_t id,
                      Orvex::Message::SuperMarketGiftMsg& reply);

}  // namespace devserver
