// The local server's friends, mails, rankings and encounters (FriendMailEndpoints.cpp): the mail
// table, this server's characters, and the summaries of socket command 204.
#pragma once

#include <cstdint>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"

namespace devserver {

class DevRequest;
class DevServer;
class DevState;

struct DevSocial {
    static void Ensure(DevState& state);
    // Stores a mail for the character (sent now) and announces it by push 17; answers its id.
    static std::int64_t DeliverMail(const DevRequest& request, std::uint32_t player,
                                    Orvex::Data::MailProto mail);
    // The characters of this game server, by id.
    static std::vector<std::uint32_t> CharacterIds(const DevRequest& request);
    // Command 204: the summaries of the wanted players that exist, in the order asked.
    static Orvex::Message::SeveralPlayerMsg GetSimpleData(DevServer& server,
                                                          const Orvex::Message::RepeatedIdMsg& ids);
};

}  // namespace devserver
