// Account-centre sign-in: channel authentication and static (device) accounts. Both answer the
// centre's auth reply with a fresh session token, the game server's API path, the account with its
// characters per server and the server list of this one local game server.
#include "Messages/LoginMsg.Proto.pb.h"
#include "devserver/DevServer.h"
#include "devserver/config_pipeline/DevServerList.h"
#include "devserver/http/ControlCharacters.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "platform/sdk/GuestCredentials.h"

namespace devserver {

namespace {

using Orvex::Message::CenterAuthMsg;

CenterAuthMsg SignIn(const DevRequest& request, const std::string& passport,
                     const std::string& channel) {
    DevState& state = request.State();
    std::uint32_t accountId = state.FindOrCreateAccount(passport, channel);
    CenterAuthMsg reply;
    reply.set_success(true);
    reply.set_rpc(request.Server().ApiUrl());
    reply.set_token(state.IssueToken(accountId));
    auto* account = reply.mutable_account();
    account->set_id(accountId);
    account->set_passport(passport);
    account->set_channel(channel);
    for (const auto& character : state.Characters(accountId)) {
        Orvex::Message::AccountMsg::CharactersEntry* entry = nullptr;
        for (auto& existing : *account->mutable_characters()) {
            if (existing.key() == character.ServerId)
                entry = &existing;
        }
        if (entry == nullptr) {
            entry = account->add_characters();
            entry->set_key(character.ServerId);
        }
        entry->mutable_value()->add_characters(character.Id);
    }
    *reply.mutable_serverlist() = DevServerList::Build(request.Server());
    return reply;
}

// The local channel SDK's guest token is a keyed hash of its uid; nothing signs in without it.
CenterAuthMsg Auth2(const DevRequest& request) {
    const std::string uid = request.TextOr("uid", "");
    const std::string channel = request.TextOr("channelName", "");
    if (uid.empty() || channel.empty())
        return RefusedReply<CenterAuthMsg>("uid and channelName are required");
    if (channel.size() + uid.size() > request.Server().Options().MaxPassportBytes)
        return RefusedReply<CenterAuthMsg>("passport too long");
    if (HasControlCharacter(channel) || HasControlCharacter(uid))
        return RefusedReply<CenterAuthMsg>("passport contains control characters");
    if (!platform::sdk::GuestCredentials::Check(request.Server().Options().ChannelTokenKey, uid,
                                                request.TextOr("token", "")))
        return RefusedReply<CenterAuthMsg>("channel token refused");
    return SignIn(request, channel + uid, channel);
}

CenterAuthMsg AuthStatic(const DevRequest& request) {
    const std::string passport = request.TextOr("passport", "");
    if (passport.empty())
        return RefusedReply<CenterAuthMsg>("passport is required");
    if (passport.size() + 6 > request.Server().Options().MaxPassportBytes)
        return RefusedReply<CenterAuthMsg>("passport too long");
    if (HasControlCharacter(passport))
        return RefusedReply<CenterAuthMsg>("passport contains control characters");
    return SignIn(request, "Kelmar" + passport, "Kelmar");
}

}  // namespace

DEVSERVER_ENDPOINT(Center, "ChannelBase", "Auth2", CenterAuthMsg, Auth2);
DEVSERVER_ENDPOINT(Center, "Kelmar", "AuthStatic", CenterAuthMsg, AuthStatic);

}  // namespace devserver
