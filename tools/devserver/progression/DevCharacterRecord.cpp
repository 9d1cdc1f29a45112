/*
 * Reads and changes one stored character record, with item amounts addressed by id.
 * ChangeCharacterRecord parses the record, hands it to a callback and writes it back inside one
 * state transaction. Gold, coin and diamond sit in fields of their own while other ids sit in the
 * item list, so Holding and AddHolding switch on the same ids and must be changed together.
 */
#include "devserver/progression/DevCharacterRecord.h"

#include "data/core/CharacterData.h"
#include "data/core/ConfigsExtensions.h"
#include "devserver/DevServer.h"
#include "platform/base/DateTime.h"
#include "devserver/http/DevHttpError.h"

namespace devserver {

void ChangeCharacterRecord(const DevRequest& request,
                           const std::function<void(Orvex::Data::CharacterDataProto&)>& change) {
    const DevSession& session = request.RequireSession();
    DevState& state = request.State();
    state.Transaction([&] {
        for (const DevCharacter& c : state.Characters(session.AccountId)) {
            if (c.ServerId != request.Server().Options().ServerId)
                continue;
            Orvex::Data::CharacterDataProto record;
            if (!record.ParseFromString(c.Data))
                throw DevHttpError(500, "stored character record does not parse");
            // The write comes after the callback, so an exception thrown by it leaves before
            // SetCharacterData is reached.
            change(record);
            state.SetCharacterData(c.Id, record.SerializeAsString());
            return;
        }
        throw DevHttpError(400, "no character on this server");
    });
}

std::int64_t Holding(const Orvex::Data::CharacterDataProto& record, std::uint32_t item) {
    using Orvex::Config::ConfigsExtensions;
    switch (item) {
        case ConfigsExtensions::GOLD_ID:
            return record.gold();
        case ConfigsExtensions::COIN_ID:
            return record.coin();
        case ConfigsExtensions::DIAMOND_ID:
            return record.diamond();
        default:
            for (const auto& i : record.items()) {
                if (i.id() == item)
                    return i.count();
            }
            // An item without an entry counts as zero, so callers can compare a cost without a
            // separate lookup.
            return 0;
    }
}

void AddHolding(Orvex::Data::CharacterDataProto& record, std::uint32_t item, std::int64_t delta,
                ChangedItems* changed) {
    using Orvex::Config::ConfigsExtensions;
    switch (item) {
        case ConfigsExtensions::GOLD_ID:
            record.set_gold(record.gold() + delta);
            break;
        case ConfigsExtensions::COIN_ID:
            record.set_coin(record.coin() + delta);
            break;
        case ConfigsExtensions::DIAMOND_ID:
            record.set_diamond(record.diamond() + delta);
            break;
        default: {
            // The wrapper needs a shared_ptr, but the record belongs to the caller; the empty
            // deleter keeps the wrapper from destroying it.
            Orvex::Data::CharacterData c(std::shared_ptr<Orvex::Data::CharacterDataProto>(
                &record, [](Orvex::Data::CharacterDataProto*) {}));
            c.InitCache();
            c.AddItem(item, delta);
            break;
        }
    }
    // The list receives the new total, not the delta: 5 gold plus 3 is listed as 8.
    if (changed != nullptr) {
        Orvex::Data::ItemProto* total = changed->Add();
        total->set_id(item);
        total->set_count(Holding(record, item));
    }
}

void SetTimestamp(google::protobuf::Timestamp* stamp, const platform::DateTime& t) {
    std::int64_t seconds = 0;
    std::int32_t nanos = 0;
    t.ToTimestamp(seconds, nanos);
    stamp->set_seconds(seconds);
    stamp->set_nanos(nanos);
}

}  // namespace devserver
