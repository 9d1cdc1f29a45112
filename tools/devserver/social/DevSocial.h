// The local server's social area (friends, mails, rankings, encounters; one endpoint file per
// contract): the mail table, this server's characters, the checks its requests share, and the
// summaries of socket command 204.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <google/protobuf/timestamp.pb.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"

namespace devserver {

class DevRequest;
class DevServer;
class DevState;

struct DevSocial {
    // The request's field as a character id (400 when it is not one).
    static std::uint32_t Id(const DevRequest& request, const char* field);
    static google::protobuf::Timestamp Now();
    // The caller's character on this server (404 without one).
    static std::uint32_t Self(const DevRequest& request);
    // A character of this game server (404 for any other id).
    static void RequireCharacter(const DevRequest& request, std::uint32_t id);
    // The summaries of the ids that exist, in order.
    static Orvex::Message::SeveralPlayerMsg Players(DevState& state,
                                                    const std::vector<std::uint32_t>& ids);
    // Stores a mail for the character (sent now) and announces it by push 17; answers its id.
    static std::int64_t DeliverMail(const DevRequest& request, std::uint32_t player,
                                    Orvex::Data::MailProto mail);
    // The character's stored mails, oldest first: each with its row's id and `IsRead` set once
    // opened.
    static std::vector<Orvex::Data::MailProto> StoredMails(DevState& state, std::uint32_t player);
    // The stored mails as a serialized record holding only its `Mails`: appended to a serialized
    // character record, the login's record carries them with their read state.
    static std::string LoginMails(DevState& state, std::uint32_t player);
    // The characters of this game server, by id.
    static std::vector<std::uint32_t> CharacterIds(const DevRequest& request);
    // Command 204: the summaries of the wanted players that exist, in the order asked.
    static Orvex::Message::SeveralPlayerMsg GetSimpleData(DevServer& server,
                                                          const Orvex::Message::RepeatedIdMsg& ids);
};

}  // namespace devserver
