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

    // ---- the management pages ----
    static constexpr std::int32_t kTempOwnerRefusedText = 10467;
    static constexpr std::int32_t kClaimText = 10468;
    static constexpr std::int32_t kTempManageText = 10469;
    static constexpr std::int32_t kRemoveViceText = 10470;
    static constexpr std::int32_t kAppointViceText = 10471;
    static constexpr std::int32_t kNoSelectionText = 10472;
    static constexpr std::int32_t kKickConfirmText = 10473;
    static constexpr std::int32_t kNotOneSelectedText = 10474;
    static constexpr std::int32_t kTransferConfirmText = 10475;
    static constexpr std::int32_t kRemoveViceConfirmText = 10476;
    static constexpr std::int32_t kAppointViceConfirmText = 10477;
    static constexpr std::int32_t kDissolveConfirmText = 10478;
    static constexpr std::int32_t kNotLeaderText = 10479;
    static constexpr std::int32_t kRenameConfirmText = 10480;
    static constexpr std::int32_t kGuildFullText = 10492;
    static constexpr std::int64_t kRenamePrice = 1000;
    static constexpr int kNameLimit = 7;
    static constexpr int kTextLimit = 50;
    static constexpr int kTempOwnerDays = 3;
    static constexpr std::size_t kClaimCandidates = 3;
    static constexpr std::size_t kMaxVices = 2;
    static constexpr std::int32_t kTempOwnerType = 3, kClaimType = 10;

    // The rows of the member list: the listed members other than the leader with a cached record,
    // by Active, highest first, ties by ascending id.
    static std::vector<std::shared_ptr<Message::GuildMemberMsg>> KickoutRows(
        const std::vector<std::uint32_t>& members, const MemberCache& cache, std::uint32_t owner);
    // The activity of the claim's candidates: the cached members (listed, not the leader), highest
    // first, ties in cache order.
    static std::vector<std::uint32_t> CandidateActives(const std::vector<std::uint32_t>& members,
                                                       const MemberCache& cache,
                                                       std::uint32_t owner);
    // Why the temporary management or leadership claim is refused (10467), or none: with more than
    // three candidates `mine` must reach the third-highest; the leader's last login must be three
    // days back. Without the leader's record nothing can be judged: refused.
    static std::optional<GuildMenuText> ClaimRefusal(const std::vector<std::uint32_t>& candidates,
                                                     std::uint32_t mine,
                                                     std::optional<platform::DateTime> leaderLogin,
                                                     platform::DateTime now);
    // The leader's vice button for a selection of `selected` members, `firstIsVice` telling whether
    // the only one is a vice leader, with `vices` vice leaders now.
    struct ViceButton {
        bool Enabled = false;
        std::int32_t Label = kAppointViceText;
        bool operator==(const ViceButton&) const = default;
    };
    static ViceButton ViceButtonOf(std::size_t selected, bool firstIsVice, std::size_t vices);

    // ---- the promotion page ----
    static constexpr std::int64_t kPromoteTarget = 500;
    static constexpr std::int32_t kContributionRowText = 10494;
    static constexpr std::int32_t kPromotedText = 10495;

    // The contribution typed as a whole number; none for anything else.
    static std::optional<std::int64_t> ParseAmount(const std::string& text);
    // What a change of the contribution input does with `remaining` diamonds missing and `diamonds`
    // held: the text to write back (none: keep it) and the contribute button's state (none: keep
    // it). With nothing to take (no diamonds, target reached or passed) the input reads "0" and the
    // button greys, so writing back settles at once.
    struct InputChange {
        std::optional<std::string> Text;
        std::optional<bool> ContributeEnabled;
        bool operator==(const InputChange&) const = default;
    };
    static InputChange ContributionInput(const std::string& text, std::int64_t remaining,
                                         std::int64_t diamonds);
};

}  // namespace Orvex::Guild
