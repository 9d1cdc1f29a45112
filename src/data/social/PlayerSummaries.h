// The summaries of other players the client keeps: its friends' and other players' by id (filled by
// every summary batch), and players of other game servers by server id, then id.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "DataStructs/SimpleUserData.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"

namespace Orvex::Data {

class PlayerSummaries {
public:
    static constexpr const char* kNetworkErrorText = "网络错误，请重试";  // text 10794
    static constexpr const char* kNoSuchPlayerText = "不存在该角色";      // text 10440

    // A friend list, fan list, suggestion or refresh reply: every summary in under its id,
    // replacing an older one.
    void Store(const Message::SeveralPlayerMsg& batch);
    // "/Friend/GetOther" and "/Friend/Search": the first summary stored under the asked id and
    // handed back; none when the reply lists nobody (the caller shows its text).
    std::optional<SimpleUserData> StoreOne(std::uint32_t askedId,
                                           const Message::SeveralPlayerMsg& reply);
    // The summary of a player of another game server (command 16), kept by server and id.
    void StoreOtherServer(std::int32_t serverId, const SimpleUserData& summary);

    const SimpleUserData* Find(std::uint32_t id) const;
    const SimpleUserData* FindOtherServer(std::int32_t serverId, std::uint32_t id) const;

private:
    std::map<std::uint32_t, SimpleUserData> _byId;
    std::map<std::pair<std::int32_t, std::uint32_t>, SimpleUserData> _otherServers;
};

}  // namespace Orvex::Data
