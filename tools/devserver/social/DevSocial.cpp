// The social area's shared parts: the mail table, this server's characters, the checks and
// summaries its requests share, and the summaries of socket command 204.
#include "devserver/state/PlayerRecords.h"
#include "devserver/social/DevSocial.h"

#include <iostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "data/social/MailBox.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/state/ModeRecord.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "devserver/socket/SocketCommandRegistry.h"
#include "devserver/social/DevGuilds.h"
#include "devserver/state/DevState.h"
#include "platform/base/DateTime.h"

namespace devserver {

using Orvex::Data::MailProto;
using Orvex::Message::CommonMsg;
using Orvex::Message::SeveralPlayerMsg;

// Reads the field as a signed 64-bit number and checks the range before narrowing: 4294967296
// would otherwise turn into id 0. 0 itself passes, and whether a character has the id is left to
// RequireCharacter.
std::uint32_t DevSocial::Id(const DevRequest& request, const char* field) {
    const std::int64_t v = request.Int(field);
    if (v < 0 || v > 0xFFFFFFFFll)
        throw DevHttpError(400, std::string(field) + " is not an id");
    return static_cast<std::uint32_t>(v);
}

// Whole seconds only, so mails sent within one second share a time; StoredMails orders by row id
// instead.
google::protobuf::Timestamp DevSocial::Now() {
    google::protobuf::Timestamp t;
    t.set_seconds(platform::DateTime::UtcNow().ToUnixTimeSeconds());
    return t;
}

std::uint32_t DevSocial::Self(const DevRequest& request) {
    return ModeRecord::Read(request).id();
}

// A character found under another server id gets the same 404 as an id nobody has.
void DevSocial::RequireCharacter(const DevRequest& request, std::uint32_t id) {
    const auto c = request.State().FindCharacter(id);
    if (!c || c->ServerId != request.Server().Options().ServerId)
        throw DevHttpError(404, "no character " + std::to_string(id));
}

// Ids without a summary are skipped, so the reply can be shorter than `ids` and its positions need
// not match. Repeated ids are answered repeatedly; GetSimpleData removes them beforehand.
SeveralPlayerMsg DevSocial::Players(DevState& state, const std::vector<std::uint32_t>& ids) {
    SeveralPlayerMsg reply;
    for (std::uint32_t id : ids) {
        if (auto summary = PlayerRecords::Summary(state, id))
            *reply.add_playersdata() = std::move(*summary);
    }
    return reply;
}

// Any send time the caller set is overwritten. The row is stored before the push, so a client that
// reacts to the push finds the mail.
std::int64_t DevSocial::DeliverMail(const DevRequest& request, std::uint32_t player,
                                    MailProto mail) {
    *mail.mutable_sendtime() = Now();
    DevState& state = request.State();
    // The mail is serialized before its row id exists; StoredMails fills in the id from the row
    // when reading.
    state.Execute("INSERT INTO mails (player, mail, opened) VALUES (?, ?, 0)",
                  {std::int64_t{player}, DevBlob{mail.SerializeAsString()}});
    // Read directly after the insert, as a later insert would change the answer.
    const std::int64_t id = state.LastInsertId();
    CommonMsg push;
    push.set_message("1");
    DevGuilds::Push(request.Server(), {player}, Orvex::Data::MailBox::NewMail, push);
    return id;
}

std::vector<MailProto> DevSocial::StoredMails(DevState& state, std::uint32_t player) {
    std::vector<MailProto> mails;
    for (const auto& row :
         state.Select("SELECT id, mail, opened FROM mails WHERE player = ? ORDER BY id",
                      {std::int64_t{player}})) {
        MailProto& m = mails.emplace_back();
        // Parsing clears the message first, so the id and read flag must be set after it; the
        // columns win over whatever the blob holds.
        m.ParseFromString(std::get<DevBlob>(row[1]).Bytes);
        m.set_id(static_cast<std::uint32_t>(std::get<std::int64_t>(row[0])));
        m.set_isread(std::get<std::int64_t>(row[2]) != 0);
    }
    return mails;
}

// Works because parsing joined protobuf messages appends repeated fields. Without mails the string
// is empty and leaves the record as it was.
std::string DevSocial::LoginMails(DevState& state, std::uint32_t player) {
    Orvex::Data::CharacterDataProto only;
    for (auto& m : StoredMails(state, player))
        *only.add_mails() = std::move(m);
    return only.SerializeAsString();
}

// The fixed order matters to GetEncounter, which takes the first other character with a summary.
std::vector<std::uint32_t> DevSocial::CharacterIds(const DevRequest& request) {
    std::vector<std::uint32_t> ids;
    for (const auto& row :
         request.State().Select("SELECT id FROM characters WHERE server_id = ? "
                                "ORDER BY id",
                                {std::int64_t{request.Server().Options().ServerId}}))
        ids.push_back(static_cast<std::uint32_t>(std::get<std::int64_t>(row[0])));
    return ids;
}

Orvex::Message::SeveralPlayerMsg DevSocial::GetSimpleData(
    DevServer& server, const Orvex::Message::RepeatedIdMsg& ids) {
    // Each id once, at most the list bound of them; a longer list is answered with none.
    std::vector<std::uint32_t> wanted;
    // Holds the full 64-bit ids, so the range is checked before narrowing.
    std::unordered_set<std::uint64_t> seen;
    for (std::uint64_t id : ids.requestids()) {
        // Oversized and repeated ids don't count towards the bound.
        if (id > 0xFFFFFFFFull || !seen.insert(id).second)
            continue;
        wanted.push_back(static_cast<std::uint32_t>(id));
        // Tested after adding, so exactly the bound is allowed: with a bound of 2, 7, 7, 9 gives
        // two summaries at most, while 7, 9, 11 gives none.
        if (wanted.size() > server.Options().MaxListIds) {
            std::clog << "[devserver socket] GetSimpleData lists more than "
                      << server.Options().MaxListIds << " players; answered with none\n";
            return {};
        }
    }
    return Players(server.State(), wanted);
}

namespace {

void RegisterSimpleDataCommands(socket::SocketCommandRegistry& commands, DevServer& server) {
    // The handler keeps a reference to the server, which must outlive it.
    commands.On<Orvex::Message::RepeatedIdMsg>(
        Orvex::Net::RPCCmd::GetSimpleData,
        [&server](const socket::SocketRequest&, const Orvex::Message::RepeatedIdMsg& m) {
            return DevSocial::GetSimpleData(server, m);
        });
}

}  // namespace

DEVSERVER_SOCKET_COMMANDS(RegisterSimpleDataCommands);

}  // namespace devserver
