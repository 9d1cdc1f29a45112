// The guild raid chest on the client: a stock count per chest item, the members' open applications
// by item, the list of grants and the player's own pending application, kept in step by the chest
// replies and the pushes 196 to 198. Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "DataStructs/UserData.pb.h"

namespace Orvex::Message {
class CommonMsgWithParam;
class GuildRaidChestApplyMsg;
}  // namespace Orvex::Message

namespace Orvex::Config {
class GuildBossTable;
}  // namespace Orvex::Config

namespace Orvex::Data {

class GuildChest {
public:
    using Apply = GuildRaidChestApplyProto::OneApply;

    static constexpr std::uint8_t SyncGuildReward = 196;
    static constexpr std::uint8_t SyncGuildRequest = 197;
    static constexpr std::uint8_t SyncGuildRecord = 198;

    // The chest's items: the distinct reward item ids of every difficulty of the bosses whose id is
    // at most the cap, in table order.
    static std::vector<std::uint32_t> ChestItems(const Config::GuildBossTable& bosses,
                                                 std::uint32_t cap);

    // A chest of those items, each counted 0 with no application.
    GuildChest(std::uint32_t playerId, const std::vector<std::uint32_t>& items);

    const std::map<std::uint32_t, std::int64_t>& Stock() const { return _stock; }
    // The open applications for one chest item in arrival order (null for any other item).
    const std::vector<Apply>* Applications(std::uint32_t item) const;
    const std::vector<Apply>& Grants() const { return _grants; }
    // The player's own pending application; none, or one with ItemID 0, when there is none.
    const std::optional<Apply>& Own() const { return _own; }

    // "/Guild/GetRaidChestRewards" when Success: counts of held items (others logged), the
    // applications, the own first entry. Answers Success.
    bool ApplyRewardsReply(const Message::GuildRaidChestApplyMsg& reply);
    // "/Guild/GetRaidChestRewardRecord" when Success: the grants replaced.
    bool ApplyRecordReply(const Message::GuildRaidChestApplyMsg& reply);
    // Pushes 196, 197 and 198 from their wire bodies; a body that does not parse changes nothing.
    bool ApplyPush(std::uint8_t cmd, std::string_view body);
    // "/Guild/RewardApply": type 1 stores the Param's application as an application and the own one;
    // any other type's success withdraws the own application.
    bool ApplyRewardApplyReply(std::int32_t type, const Message::CommonMsgWithParam& reply);

private:
    void Store(const Apply& apply);       // created or replaced under its item; other items ignored
    void Withdraw(std::uint32_t member);  // from the first item that holds one

    std::uint32_t _playerId;
    std::map<std::uint32_t, std::int64_t> _stock;
    std::map<std::uint32_t, std::vector<Apply>> _applications;
    std::vector<Apply> _grants;
    std::optional<Apply> _own;
};

}  // namespace Orvex::Data
