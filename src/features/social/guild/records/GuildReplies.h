// What the guild replies write: the current guild (GameManager.GuildInfo), its applicants, the join
// page's guild list and the player's membership and balances. The request methods call these; a
// Param that is no record of its kind is logged and writes nothing. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rx/ReactiveCollection.h"

namespace Orvex::Message {
class CommonMsg;
class CommonMsgWithParam;
class CommonMsgWithParamList;
class GuildMsg;
class GuildRaidChestApplyMsg;
class TaskRewardMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {
class GuildInfo;
class GuildProto;
}  // namespace Orvex::Data

namespace Orvex::Guild {

class GuildReplies {
public:
    // Prices lowered locally on success (the server charges its own copy).
    static constexpr std::int64_t kCreateCost = 100;
    static constexpr std::int64_t kRenameCost = 1000;
    static constexpr std::int64_t kReportCoins = 180;

    // The held guild, or null.
    static std::shared_ptr<Data::GuildInfo> Current();
    static void SetCurrent(std::shared_ptr<Data::GuildInfo> guild);
    // GuildMenuLayer.SuggestedGuilds: the guilds of the join page.
    static platform::rx::ReactiveCollection<std::shared_ptr<Data::GuildProto>>& SuggestedGuilds();
    // GuildMenuLayer.EnableRefresh: the member and applicant pages rebuild (installed by the guild
    // screens; nothing until then).
    static void SetRefreshHandler(std::function<void()> refresh);
    static void EnableRefresh();

    // A JSON Param as a record; none (logged) when it is no record of that kind.
    template <class T>
    static std::optional<T> ParseParam(const std::string& param, const char* what);

    static bool ApplyGuildInfo(const Message::CommonMsgWithParam& reply);
    static bool ApplyMembers(const Message::GuildMsg* reply);
    static void ApplySomeMembers(const Message::GuildMsg& reply);
    static void ApplyApplicants(const Message::GuildMsg* reply);
    static void ApplySuggested(const Message::GuildMsg* reply);
    static bool ApplyCreate(const Message::CommonMsgWithParam& reply);
    static void ApplyModify(const std::string& type, const std::string& msg,
                            const Message::CommonMsg& reply);
    static std::optional<Data::GuildProto> ApplySearch(std::uint32_t guildId,
                                                       const Message::CommonMsgWithParam& reply);
    static void ApplyJoin(const Message::CommonMsgWithParam& reply);
    static void ApplyLeave(const Message::CommonMsgWithParam& reply);
    static void ApplyContribution(const Message::CommonMsgWithParam& reply);
    static void ApplyGuildReward(const Message::TaskRewardMsg& reply);
    static void ApplyKick(const std::vector<std::uint32_t>& ids, const Message::CommonMsg& reply);
    static void ApplyAccept(const Message::CommonMsgWithParamList& reply);
    static void ApplyDecline(std::uint32_t otherId, bool oneKey, const Message::CommonMsg& reply);
    static void ApplyDissolve(const Message::CommonMsg& reply);

    // The guild boss replies and the chest pushes 196 to 198.
    static void ApplyGuildRaid(const Message::CommonMsgWithParam& reply);
    static void ApplyReport(const Message::CommonMsgWithParam& reply);
    static void ApplyChestRewards(const Message::GuildRaidChestApplyMsg& reply);
    static void ApplyChestRecord(const Message::GuildRaidChestApplyMsg& reply);
    static void ApplyRewardApply(std::int32_t type, const Message::CommonMsgWithParam& reply);
    static void ApplyChestPush(std::uint8_t command, const Message::GuildRaidChestApplyMsg& msg);

    // A server text through the reply policy's one show (escaped: it may carry player names).
    static void ShowText(std::int32_t id, const char* fallback);
};

}  // namespace Orvex::Guild
