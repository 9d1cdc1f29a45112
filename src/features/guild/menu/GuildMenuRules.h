// The guild menu's decisions without widgets: the search text, the join and founding refusals, the
// member's last-login text, the list orders and the activity bar's target. Text ids are the
// language data's; the pages show what these answer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/DateTime.h"

namespace Orvex::Message {
class GuildMemberMsg;
}
namespace Orvex::Data {
class GuildData;
class GuildProto;
}  // namespace Orvex::Data
namespace Orvex::Config {
class SociatyTable;
}

namespace Orvex::Guild {

// A floating-bar text: its id and the number it is formatted with, when it takes one.
struct GuildMenuText {
    std::int32_t Id = 0;
    std::optional<std::int64_t> Arg;
    bool operator==(const GuildMenuText&) const = default;
};

struct GuildMenuRules {
    static constexpr std::int32_t kBadSearchText = 10487;
    static constexpr std::int32_t kNoDiamondText = 10411;
    static constexpr std::int32_t kEmptyNameText = 10485;
    static constexpr std::int32_t kCreateConfirmText = 10486;
    static constexpr std::int32_t kApplyLimitText = 10488;
    static constexpr std::int32_t kWaitHoursText = 10489;
    static constexpr std::int32_t kWaitMinutesText = 10490;
    static constexpr std::int32_t kDeclinedText = 10491;
    static constexpr std::int64_t kCreatePrice = 100;
    static constexpr std::uint32_t kApplyLimit = 20;

    // The guild id typed in the search box: decimal digits only, fitting 32 bits; none (text
    // 10487) for anything else, an empty text included.
    static std::optional<std::uint32_t> ParseGuildId(const std::string& text);

    // Why a join of `guildId` is refused on the client at `now`, or none to send it. No membership
    // record sends at once.
    static std::optional<GuildMenuText> JoinRefusal(const Data::GuildData* own,
                                                    std::uint32_t guildId, platform::DateTime now);
    // Why founding is refused before the confirmation (diamonds first, then the name), or none.
    static std::optional<GuildMenuText> CreateRefusal(std::int64_t diamonds,
                                                      const std::string& name);

    // The last-login line of a member: online, else the largest unit of the time since the last
    // login (`seconds`), everything past 360 days one text.
    static std::string LeaveTime(bool online, double seconds);

    // Suggested guilds by activity, highest first, ties by ascending id.
    static std::vector<std::shared_ptr<Data::GuildProto>> SuggestedOrder(
        std::vector<std::shared_ptr<Data::GuildProto>> guilds);

    using MemberCache = std::map<std::uint32_t, std::shared_ptr<Message::GuildMemberMsg>>;
    // The rows of a member page: the owner first (when cached), then the other listed members with a
    // cached record by ATK (`byActive`: by Active), highest first, ties by ascending id.
    static std::vector<std::shared_ptr<Message::GuildMemberMsg>> MemberRows(
        const std::vector<std::uint32_t>& members, const MemberCache& cache, std::uint32_t owner,
        bool byActive);

    // The activity bar of a guild with `active` points: shown value and target. At the top level
    // the top level's requirement out of itself; else the next level's requirement. A level
    // missing from the table throws (the table's own error).
    struct Bar {
        double Value = 0;
        double Target = 0;
    };
    static Bar ActivityBar(const Config::SociatyTable& table, std::uint32_t active);
};

}  // namespace Orvex::Guild
