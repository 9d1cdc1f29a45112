/*
 * Finds a character's purchase record of a gift pack, decides whether the offer of its turn can
 * still be bought, and hands out that offer's rewards. OpenGiftOffer comes first; the caller then
 * checks Offer for null and takes the price before DeliverGiftOffer runs.
 */
#include "devserver/shop/MarketGift.h"

#include "devserver/state/DevCharacterRecord.h"

namespace devserver {

const Orvex::Config::OneTurnGift* GiftOfferLeft(const Orvex::Config::GiftTable& table,
                                                const Orvex::Config::OneGiftEntry& row,
                                                const Orvex::Data::CharacterDataProto& record,
                                                std::uint32_t id) {
    std::int32_t turn = 1, bought = 0;
    for (const auto& r : record.gifts()) {
        if (r.id() == id) {
            turn = r.turn();
            bought = r.boughttime();
            break;
        }
    }
    const auto* offer = table.GetGiftConfig(row, turn);
    // With a limit of 3, two purchases still return the offer and three return null.
    return offer != nullptr && bought < offer->limit() ? offer : nullptr;
}

MarketGiftOffer OpenGiftOffer(const Orvex::Config::GiftTable& table,
                              const Orvex::Config::OneGiftEntry& row,
                              Orvex::Data::CharacterDataProto& record, std::uint32_t id) {
    MarketGiftOffer open;
    for (auto& r : *record.mutable_gifts()) {
        if (r.id() == id) {
            open.Bought = &r;
            break;
        }
    }
    // Bought points into the record's own gifts, so it is valid only while that entry stays in the
    // record.
    if (open.Bought == nullptr) {
        open.Bought = record.add_gifts();
        open.Bought->set_id(id);
        open.Bought->set_turn(1);
    }
    open.Offer = GiftOfferLeft(table, row, record, id);
    return open;
}

// Both pointers in open must be set, as they are dereferenced unchecked.
void DeliverGiftOffer(const Orvex::Config::GiftTable& table, const MarketGiftOffer& open,
                      Orvex::Data::CharacterDataProto& record, std::uint32_t id,
                      Orvex::Message::SuperMarketGiftMsg& reply) {
    for (const auto& [item, count] : table.GetRewards(*open.Offer)) {
        AddHolding(record, item, count, reply.mutable_items());
        auto* shown = reply.add_rewards();
        shown->set_id(item);
        shown->set_count(count);
    }
    open.Bought->set_boughttime(open.Bought->boughttime() + 1);
    reply.set_id(id);
    reply.set_boughttime(open.Bought->boughttime());
    // Read after the loop, so the reply carries the totals left once the rewards are added.
    reply.set_diamond(record.diamond());
    reply.set_diamondconsume(record.diamondconsume());
}

}  // namespace devserver
