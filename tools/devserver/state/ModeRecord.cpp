/*
 * Picks the session's character on this server and decodes its stored bytes, or copies fields of a
 * record into a summary; nothing here writes to the state.
 */
#include "devserver/state/ModeRecord.h"

#include <cstdint>

#include "devserver/DevServer.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/DevRequest.h"
#include "devserver/state/DevState.h"
#include "framework/schema/SchemaCodec.h"

namespace devserver {
namespace {

DevCharacter CharacterOf(const DevRequest& request) {
    const DevSession& session = request.RequireSession();
    for (const DevCharacter& c : request.State().Characters(session.AccountId)) {
        // The first character with this server's ServerId wins; an account with none, or only ones
        // on other servers, falls through to the 400.
        if (c.ServerId == request.Server().Options().ServerId)
            return c;
    }
    throw DevHttpError(400, "no character on this server");
}

}  // namespace

Orvex::Data::CharacterDataProto ModeRecord::Read(const DevRequest& request) {
    return Orvex::Data::SchemaCodec::ParseBinary<Orvex::Data::CharacterDataProto>(
        CharacterOf(request).Data);
}

}  // namespace devserver

namespace devserver {

Orvex::Data::SimpleUserData ModeRecord::Summary(const Orvex::Data::CharacterDataProto& r) {
    Orvex::Data::SimpleUserData data;
    data.set_id(r.id());
    data.set_name(r.name());
    data.set_level(r.level());
    // Rank comes from currentlevel, not level: level 5 with currentlevel 10 gives rank 10. Combat
    // power stays unset, unlike in PlayerRecords::Summary.
    data.set_rank(r.currentlevel());
    data.set_internallevel(r.internallevel());
    data.set_avatar(r.avatar());
    data.set_gender(r.gender());
    data.set_floor(r.floor());
    return data;
}

}  // namespace devserver
