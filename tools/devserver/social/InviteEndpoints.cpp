// The account centre's invite codes ("Invite/InviteMe"): the signed-in account enters the code of a
// character of another account on the given server; each account is rewarded once, its character
// on that server marked GotInviteReward and the inviter's use count raised.
#include <cstdint>
#include <optional>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/DevState.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Message::CommonMsg;

std::optional<CharacterDataProto> Record(const DevState& state, std::uint32_t id) {
    const auto character = state.FindCharacter(id);
    if (!character)
        return std::nullopt;
    CharacterDataProto record;
    if (!record.ParseFromString(character->Data))
        return std::nullopt;
    return record;
}

CommonMsg InviteMe(const DevRequest& request) {
    const DevSession& session = request.RequireSession();
    const std::string code = request.Text("code");
    const std::int64_t serverId = request.Int("serverId");
    DevState& state = request.State();
    if (code.empty())
        return RefusedReply<CommonMsg>("请输入正确的招待码");
    // The use is checked and recorded in one transaction: an account is rewarded once.
    return Transact<CommonMsg>(state, [&](CommonMsg&) {
        if (!state
                 .Select("SELECT 1 FROM invite_uses WHERE account = ?",
                         {std::int64_t{session.AccountId}})
                 .empty())
            throw Refusal{"你已经使用过招待码了"};
        std::optional<std::uint32_t> own;
        std::optional<std::uint32_t> inviter;
        for (const auto& row : state.Select(
                 "SELECT id, account_id FROM characters WHERE server_id = ?", {serverId})) {
            const auto id = static_cast<std::uint32_t>(std::get<std::int64_t>(row[0]));
            const auto account = static_cast<std::uint32_t>(std::get<std::int64_t>(row[1]));
            if (account == session.AccountId) {
                own = id;
                continue;
            }
            if (const auto record = Record(state, id); record && record->invitecode() == code)
                inviter = id;
        }
        if (!own)
            throw Refusal{"没有角色"};
        if (!inviter)
            throw Refusal{"招待码不存在"};
        auto mine = Record(state, *own).value_or(CharacterDataProto());
        mine.set_gotinvitereward(true);
        state.SetCharacterData(*own, mine.SerializeAsString());
        auto theirs = Record(state, *inviter).value_or(CharacterDataProto());
        theirs.set_invitecodeusecount(theirs.invitecodeusecount() + 1);
        state.SetCharacterData(*inviter, theirs.SerializeAsString());
        state.Execute("INSERT INTO invite_uses (account) VALUES (?)",
                      {std::int64_t{session.AccountId}});
    });
}

}  // namespace

DEVSERVER_ENDPOINT(Center, "Invite", "InviteMe", CommonMsg, InviteMe);

}  // namespace devserver
