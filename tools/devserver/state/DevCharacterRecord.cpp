#include "devserver/state/DevCharacterRecord.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "data/core/CharacterData.h"
#include "data/core/ConfigsExtensions.h"
#include "devserver/DevServer.h"
#include "platform/base/DateTime.h"
#include "devserver/http/DevHttpError.h"

namespace devserver {

namespace {

// A change of the record; false when it left the record exactly as it was.
using Change = std::function<bool(Orvex::Data::CharacterDataProto&)>;

using RecordProto = Orvex::Data::CharacterDataProto;

// The stored bytes, parsed; 500 when they do not parse.
std::shared_ptr<RecordProto> Parsed(const std::string& stored) {
    auto record = std::make_shared<RecordProto>();
    if (!record->ParseFromString(stored))
        throw DevHttpError(500, "stored character record does not parse");
    return record;
}

Change Always(const std::function<void(Orvex::Data::CharacterDataProto&)>& change) {
    return [&change](RecordProto& record) {
        change(record);
        return true;
    };
}

// `record` as `change` leaves it, in bytes; none when the change says it left it as `stored`.
std::optional<std::string> Changed(RecordProto& record, const Change& change,
                                   const std::string& stored) {
    if (!change(record))
        return std::nullopt;
    std::string bytes = record.SerializeAsString();
    if (bytes == stored)
        return std::nullopt;
    return bytes;
}

// The record stored (or read, when the change left it as it was) is kept, parsed, as the one the
// next change starts from: a player's next request, under the lock or ahead of it, then neither
// reads nor parses it again.
void ChangeRecord(const DevRequest& request, const Change& change) {
    const DevSession& session = request.RequireSession();
    DevState& state = request.State();
    const std::int32_t server = request.Server().Options().ServerId;
    state.Transaction([&] {
        state.ExpectWrite();
        std::uint32_t id = 0;
        std::shared_ptr<const std::string> stored;
        std::shared_ptr<RecordProto> record;
        // The record the last change left, when the character still holds exactly it: compared
        // where it is stored instead of read out (a record is the largest value a request reads).
        if (auto seen = state.SeenRecord(session.AccountId, server);
            seen && state.CharacterHolds(session.AccountId, server, seen->Id, *seen->Data)) {
            id = seen->Id;
            stored = std::move(seen->Data);
            record = state.TakeParsed(session.AccountId, server, stored);
        } else {
            auto c = state.CharacterOn(session.AccountId, server);
            if (!c)
                throw DevHttpError(400, "no character on this server");
            id = c->Id;
            // The record an earlier change left parsed, when these are still its bytes.
            record = state.TakeParsed(session.AccountId, server, c->Data);
            stored = std::make_shared<const std::string>(std::move(c->Data));
        }
        if (record == nullptr)
            record = Parsed(*stored);
        // A record that comes out as it went in is not written again (nor indexed, nor its
        // answer kept: the request changed nothing).
        if (auto bytes = Changed(*record, change, *stored)) {
            state.SetCharacterData(id, *bytes, record.get());
            stored = std::make_shared<const std::string>(std::move(*bytes));
        }
        state.SeeRecord(session.AccountId, server, {id, std::move(stored), std::move(record)});
    });
}

}  // namespace

void ChangeStoredRecord(const DevRequest& request,
                        const std::function<void(Orvex::Data::CharacterDataProto&)>& change) {
    ChangeRecord(request, Always(change));
}

void ChangeStoredRecordIf(const DevRequest& request,
                          const std::function<bool(Orvex::Data::CharacterDataProto&)>& change) {
    ChangeRecord(request, change);
}

void ChangeStoredRecordAhead(const DevRequest& request,
                             const std::function<void(Orvex::Data::CharacterDataProto&)>& change) {
    AheadChange* ahead = request.Ahead();
    if (ahead == nullptr) {
        ChangeRecord(request, Always(change));
        return;
    }
    const DevSession& session = request.RequireSession();
    const std::int32_t server = request.Server().Options().ServerId;
    const auto seen = request.State().SeenRecord(session.AccountId, server);
    if (!seen)
        throw DevState::UsedAhead{};  // nothing to run on: the change runs under the lock
    ahead->AccountId = session.AccountId;
    ahead->ServerId = server;
    ahead->Id = seen->Id;
    ahead->Seen = seen->Data;
    ahead->Computed = true;  // a refusal thrown next is kept as long as the record is still seen
    // The record the last change left, parsed, when it is still the one seen (a change that
    // throws half-way drops it).
    std::shared_ptr<RecordProto> record =
        request.State().TakeParsed(session.AccountId, server, seen->Data);
    if (record == nullptr)
        record = Parsed(*seen->Data);
    ahead->Bytes = Changed(*record, Always(change), *seen->Data);
    ahead->Parsed = std::move(record);
}

Orvex::Data::CharacterDataProto StoredRecord(const DevRequest& request) {
    const DevSession& session = request.RequireSession();
    const auto c =
        request.State().CharacterOn(session.AccountId, request.Server().Options().ServerId);
    if (!c)
        throw DevHttpError(400, "no character on this server");
    Orvex::Data::CharacterDataProto record;
    if (!record.ParseFromString(c->Data))
        throw DevHttpError(500, "stored character record does not parse");
    return record;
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
            return 0;
    }
}

namespace {

// Counts stop at the ends of their range rather than wrap: a grant past the largest count keeps the
// largest, never turns into a debt.
std::int64_t ClampedSum(std::int64_t held, std::int64_t delta) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(held, delta, &sum))
        return delta > 0 ? std::numeric_limits<std::int64_t>::max()
                         : std::numeric_limits<std::int64_t>::min();
    return sum;
}

}  // namespace

void AddHolding(Orvex::Data::CharacterDataProto& record, std::uint32_t item, std::int64_t delta,
                ChangedItems* changed) {
    using Orvex::Config::ConfigsExtensions;
    switch (item) {
        case ConfigsExtensions::GOLD_ID:
            record.set_gold(ClampedSum(record.gold(), delta));
            break;
        case ConfigsExtensions::COIN_ID:
            record.set_coin(ClampedSum(record.coin(), delta));
            break;
        case ConfigsExtensions::DIAMOND_ID:
            record.set_diamond(ClampedSum(record.diamond(), delta));
            break;
        default: {
            Orvex::Data::ItemProto* held = nullptr;
            for (auto& i : *record.mutable_items()) {
                if (i.id() == item) {
                    held = &i;
                    break;
                }
            }
            if (held == nullptr) {
                held = record.add_items();
                held->set_id(item);
            }
            held->set_count(ClampedSum(held->count(), delta));
            break;
        }
    }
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
