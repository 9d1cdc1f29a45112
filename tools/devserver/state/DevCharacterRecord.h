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

// As ChangeStoredRecord, for a change that reads only the record, the request and the tables: it
// runs first before the state's lock, on the record this function last stored or read of the
// character, and is kept if the stored record is still that one once the lock is held. Otherwise
// (another change came between, none was seen yet, the change used the state or threw) `restart`
// empties what it filled and it runs again, as ChangeStoredRecord runs it. It may thus run twice.
void ChangeStoredRecordAhead(const DevRequest& request,
                             const std::function<void(Orvex::Data::CharacterDataProto&)>& change,
                             const std::function<void()>& restart);

}  // namespace devserver
