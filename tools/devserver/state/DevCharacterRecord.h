// The signed-in player's character on this server as a record to change: loaded, changed by the
// handler and stored in one transaction, so a failed handler stores nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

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

// As ChangeStoredRecord, for a change that knows when it left the record exactly as it was (a
// repeat of a request already granted): returning false, the record is neither serialized again
// nor stored.
void ChangeStoredRecordIf(const DevRequest& request,
                          const std::function<bool(Orvex::Data::CharacterDataProto&)>& change);

// A record change computed ahead of the state's lock on the record last seen of the character:
// stored only if the character still holds exactly `Seen` once the lock is held.
struct AheadChange {
    std::uint32_t AccountId = 0;
    std::int32_t ServerId = 0;
    std::uint32_t Id = 0;
    std::shared_ptr<const std::string> Seen;
    std::optional<std::string> Bytes;  // none: the change left the record as it was
    std::shared_ptr<Orvex::Data::CharacterDataProto> Parsed;  // the record as the change left it
    bool Computed = false;
};

// As ChangeStoredRecord, for a change that reads only the record, the request and the tables. Run
// ahead (the request's Ahead slot set) it changes the record last stored or read by such a change
// and leaves the result in the slot for the caller to store; it throws DevState::UsedAhead when
// none was seen. Under the lock it is ChangeStoredRecord, and keeps the record as the one seen.
void ChangeStoredRecordAhead(const DevRequest& request,
                             const std::function<void(Orvex::Data::CharacterDataProto&)>& change);

}  // namespace devserver
