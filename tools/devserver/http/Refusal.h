// A request the game's rules refuse: thrown inside the record's transaction, so nothing of the
// request is stored, and answered as Success false with the reason (not an HTTP error).
#pragma once

#include <string>
#include <type_traits>

#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevState.h"

namespace devserver {

struct Refusal {
    std::string Text;  // the reply's Message
    // The refusal answers the reply as filled so far (what the client reads on a refusal too, such
    // as a countdown's start) instead of a fresh one; only stored values may be filled before it.
    bool KeepsReply = false;
};

// A refusal answered without a transaction: Success false with the text the client shows.
template <class Reply>
Reply RefusedReply(const std::string& text) {
    Reply reply;
    reply.set_message(text);
    return reply;
}

// Runs `body(reply)` and answers Success true; a Refusal thrown by it answers a fresh reply (or the
// one filled so far, KeepsReply) with its text (thrown inside a transaction, it stores nothing).
template <class Reply, class Body>
Reply AnswerOrRefuse(Body body) {
    Reply reply;
    try {
        body(reply);
        reply.set_success(true);
    } catch (const Refusal& refusal) {
        if (!refusal.KeepsReply)
            reply = Reply();
        reply.set_success(false);
        reply.set_message(refusal.Text);
    }
    return reply;
}

// Runs `change(record, reply)` on the signed-in character's record in one transaction and answers
// Success true; a Refusal thrown inside stores nothing and answers a fresh reply with its text. A
// change that returns a bool returns false when it left the record as it was (nothing to store).
template <class Reply, class Change>
Reply Transact(const DevRequest& request, Change change) {
    return AnswerOrRefuse<Reply>([&](Reply& reply) {
        using Result = std::invoke_result_t<Change&, Orvex::Data::CharacterDataProto&, Reply&>;
        if constexpr (std::is_same_v<Result, bool>) {
            ChangeStoredRecordIf(request, [&](Orvex::Data::CharacterDataProto& record) {
                return change(record, reply);
            });
        } else {
            ChangeStoredRecord(
                request, [&](Orvex::Data::CharacterDataProto& record) { change(record, reply); });
        }
    });
}

// As Transact, for a change that reads only the record, the request and the tables (no other use
// of the state): in an endpoint that defers the state it runs first ahead of the state's lock
// (ChangeStoredRecordAhead), and again under it when the record changed meanwhile.
template <class Reply, class Change>
Reply TransactAhead(const DevRequest& request, Change change) {
    return AnswerOrRefuse<Reply>([&](Reply& reply) {
        ChangeStoredRecordAhead(
            request, [&](Orvex::Data::CharacterDataProto& record) { change(record, reply); });
    });
}

// Runs `change(reply)` in one transaction of the state and answers Success true: a change of several
// records (guild rows, other characters' records, mail, friends) stored together. A Refusal thrown
// inside stores none of them and answers a fresh reply (or, KeepsReply, the one filled so far) with
// its text. Pushes that tell others of the change go after it, on a successful reply.
template <class Reply, class Change>
Reply Transact(DevState& state, Change change) {
    return AnswerOrRefuse<Reply>([&](Reply& reply) { state.Transaction([&] { change(reply); }); });
}

}  // namespace devserver
