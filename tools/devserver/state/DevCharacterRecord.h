// The signed-in player's character on this server as a record to change: loaded, changed by the
// handler and stored in one transaction, so a failed handler stores nothing.
#pragma once

#include <functional>

#include "DataStructs/UserData.pb.h"
#include "devserver/http/DevRequest.h"

namespace platform {
class DateTime;
}

namespace devserver {

using ChangedItems = google::protobuf::RepeatedPtrField<Orvex::Data::ItemProto>;

// A holding of the record: resources (gold, coin, diamonds) live in their own fields, every other
// item in the item list.
std::int64_t Holding(const Orvex::Data::CharacterDataProto& record, std::uint32_t item);
// Adds delta (negative: spends; an item never below 0) and lists the new total in `changed` (null:
// not listed), resources included as their item ids.
void AddHolding(Orvex::Data::CharacterDataProto& record, std::uint32_t item, std::int64_t delta,
                ChangedItems* changed);
void SetTimestamp(google::protobuf::Timestamp* stamp, const platform::DateTime& t);

// The stored record of the session's character on this server, to read; 400 without one.
Orvex::Data::CharacterDataProto StoredRecord(const DevRequest& request);

// Loads the record of the session's character on this server, runs `change` on it and stores it, in
// one transaction (nothing is stored when `change` throws); 400 without a character. Transact's
// step (http/Refusal.h): endpoints change a record through Transact, which answers refusals.
void ChangeStoredRecord(const DevRequest& request,
                        const std::function<void(Orvex::Data::CharacterDataProto&)>& change);

}  // namespace devserver
