/*
 * Turns plain values into the guild menu's answers: what a typed text means, whether a request is
 * refused and with which text, how members and guilds are ordered, and how far the activity bar is
 * filled. Nothing is kept between calls, and the time, the diamonds and the member cache come in
 * as arguments. An empty optional means "go ahead" from the refusal checks but "unusable text"
 * from the parsers. CandidateActives yields the descending list that ClaimRefusal indexes, so the
 * two belong together.
 */
#include "features/social/guild/menu/GuildMenuRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "DataStructs/UserData.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "data/social/SociatyTable.h"
#include "state/records/GuildData.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Guild {
namespace {

constexpr std::int32_t kDaysText = 10429;     // "天前"
constexpr std::int32_t kHoursText = 10430;    // "小时前"
constexpr std::int32_t kMinutesText = 10431;  // "分钟前"
constexpr std::int32_t kJustNowText = 10432;  // "刚刚"
constexpr std::int32_t kOnlineText = 10433;   // "[00FF00]在线[-]"
constexpr std::int32_t kMonthsText = 10435;   // "月前"
// Unlike the other units this text stands alone, with no number in front of it.
constexpr std::int32_t kLongAgoText = 10464;  // over 360 days

std::string Text(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

}  // namespace

std::optional<std::uint32_t> GuildMenuRules::ParseGuildId(const std::string& text) {
    // The digit test runs over the whole text first, so signs, spaces and letters are refused
    // anywhere in it. Leading zeros pass: "007" is guild 7.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint32_t id = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;  // digits beyond 32 bits
    return id;
}

std::optional<GuildMenuText> GuildMenuRules::JoinRefusal(const Data::GuildData* own,
                                                         std::uint32_t guildId,
                                                         platform::DateTime now) {
    if (own == nullptr)
        return std::nullopt;
    // The checks run from general to specific: the count of applications, the wait that holds for
    // every guild, then the hour that holds for this guild alone. The first that applies decides
    // the text.
    if (own->ApplyCount()->Value() >= kApplyLimit)
        return GuildMenuText{kApplyLimitText, std::nullopt};
    const platform::TimeSpan wait = own->NextRequestTime() - now;
    if (wait.Ticks() > 0) {
        if (wait.Hours() >= 1)
            return GuildMenuText{kWaitHoursText, wait.Hours()};
        return GuildMenuText{kWaitMinutesText, wait.Minutes()};
    }
    if (const auto* sent = own->RequestTimes()->Find(guildId)) {
        // A request blocks another to the same guild for one hour. Sent at 12:00 and tried again
        // at 12:40, 20 minutes are left; at 13:00 exactly `left` is zero and the join may go out.
        const platform::TimeSpan left = *sent + platform::TimeSpan::FromHours(1) - now;
        if (left.Ticks() > 0) {
            const auto* state = own->IsApplying()->Find(guildId);
            // Both the map entry and the pointer it holds may be null; either way the player reads
            // the plain waiting text. Only the value -1 selects the declined text, with the same
            // minutes.
            const bool declined = state != nullptr && *state && (*state)->Value() == -1;
            return GuildMenuText{declined ? kDeclinedText : kWaitMinutesText, left.Minutes()};
        }
    }
    return std::nullopt;
}

std::optional<GuildMenuText> GuildMenuRules::CreateRefusal(std::int64_t diamonds,
                                                           const std::string& name) {
    // Exactly kCreatePrice diamonds are enough. Only an empty name is caught here; a name of
    // blanks passes.
    if (diamonds < kCreatePrice)
        return GuildMenuText{kNoDiamondText, std::nullopt};
    if (name.empty())
        return GuildMenuText{kEmptyNameText, std::nullopt};
    return std::nullopt;
}

std::string GuildMenuRules::LeaveTime(bool online, double seconds) {
    if (online)
        return Text(kOnlineText);
    // Each unit is rounded down, so 1.9 days read as 1. A negative `seconds` falls through days
    // and hours and ends as "just now".
    const auto days = static_cast<std::int64_t>(std::floor(seconds / 86400.0));
    if (days >= 1) {
        if (days > 360)
            return Text(kLongAgoText);
        // Months count 30 days but start at day 31: 30 days still read as days, 31 as 1 month, 360
        // as 12 months, and 361 takes the long-ago text.
        if (days >= 31)
            return std::to_string(days / 30) + Text(kMonthsText);
        return std::to_string(days) + Text(kDaysText);
    }
    const auto hours = static_cast<std::int64_t>(std::floor(seconds / 3600.0));
    if (hours >= 1)
        return std::to_string(hours) + Text(kHoursText);
    const auto minutes = static_cast<std::int64_t>(std::floor(seconds / 60.0));
    // 5 minutes 59 seconds is still "just now"; the first number shown is 6.
    if (minutes < 6)
        return Text(kJustNowText);
    return std::to_string(minutes) + Text(kMinutesText);
}

std::vector<std::shared_ptr<Data::GuildProto>> GuildMenuRules::SuggestedOrder(
    std::vector<std::shared_ptr<Data::GuildProto>> guilds) {
    // The comparison below dereferences both sides, so null entries must go first.
    std::erase(guilds, nullptr);
    std::sort(guilds.begin(), guilds.end(), [](const auto& a, const auto& b) {
        if (a->active() != b->active())
            return a->active() > b->active();
        return a->id() < b->id();
    });
    return guilds;
}

std::vector<std::shared_ptr<Message::GuildMemberMsg>> GuildMenuRules::MemberRows(
    const std::vector<std::uint32_t>& members, const MemberCache& cache, std::uint32_t owner,
    bool byActive) {
    std::vector<std::shared_ptr<Message::GuildMemberMsg>> rows;
    for (std::uint32_t id : members) {
        // The owner is left out of the sort and put in front afterwards, whatever their activity
        // or ATK.
        if (id == owner)
            continue;
        const auto it = cache.find(id);
        // A member without a cached record gets no row, and an id listed twice gets one. The scan
        // of `rows` for each id makes this quadratic in the number of members.
        if (it != cache.end() && it->second &&
            std::none_of(rows.begin(), rows.end(), [id](const auto& r) { return r->id() == id; }))
            rows.push_back(it->second);
    }
    const auto key = [byActive](const Message::GuildMemberMsg& m) {
        return byActive ? m.active() : m.atk();
    };
    std::sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        if (key(*a) != key(*b))
            return key(*a) > key(*b);
        // std::sort does not keep the order of equal elements, so the id decides ties and the page
        // does not reshuffle between refreshes.
        return a->id() < b->id();
    });
    // Without the owner's record the page lists the others (logged by the page).
    if (const auto it = cache.find(owner); it != cache.end() && it->second)
        rows.insert(rows.begin(), it->second);
    return rows;
}

GuildMenuRules::Bar GuildMenuRules::ActivityBar(const Config::SociatyTable& table,
                                                std::uint32_t active) {
    std::uint32_t maxLevel = 0;
    // The top level is taken from the table's largest key, so the table's order does not matter.
    for (const auto& entry : table.Contents())
        maxLevel = std::max(maxLevel, entry.key());
    const double maxActive = table.GetGuildConfigByLevel(maxLevel).active();
    // GetLevelByActive gets a signed 32-bit number; larger activity is capped, as a plain cast
    // would turn it negative.
    const auto clamped = static_cast<std::int32_t>(
        std::min<std::uint32_t>(active, std::numeric_limits<std::int32_t>::max()));
    const std::uint32_t level = table.GetLevelByActive(clamped);
    // At the top level `next` is capped back to `level`, which is how the full bar is recognised.
    // With levels 1 to 5, level 5 gives next 5 and a value held at that level's requirement, while
    // level 3 aims at level 4's.
    const std::uint32_t next = std::min(level + 1, maxLevel);
    if (next == level)
        return {std::min(maxActive, static_cast<double>(active)), maxActive};
    return {static_cast<double>(active),
            static_cast<double>(table.GetGuildConfigByLevel(next).active())};
}

std::vector<std::shared_ptr<Message::GuildMemberMsg>> GuildMenuRules::KickoutRows(
    const std::vector<std::uint32_t>& members, const MemberCache& cache, std::uint32_t owner) {
    auto rows = MemberRows(members, cache, owner, true);
    // MemberRows puts a cached owner in front; erasing that row keeps the sorted order of the
    // rest.
    std::erase_if(rows, [owner](const auto& r) { return r->id() == owner; });
    return rows;
}

std::vector<std::uint32_t> GuildMenuRules::CandidateActives(
    const std::vector<std::uint32_t>& members, const MemberCache& cache, std::uint32_t owner) {
    std::vector<std::uint32_t> actives;
    // Walking the cache rather than `members` counts an id once even when it is listed twice.
    for (const auto& [id, record] : cache)
        if (id != owner && record && std::find(members.begin(), members.end(), id) != members.end())
            actives.push_back(record->active());
    std::stable_sort(actives.begin(), actives.end(), std::greater<>());
    return actives;
}

std::optional<GuildMenuText> GuildMenuRules::ClaimRefusal(
    const std::vector<std::uint32_t>& candidates, std::uint32_t mine,
    std::optional<platform::DateTime> leaderLogin, platform::DateTime now) {
    const GuildMenuText refused{kTempOwnerRefusedText, std::nullopt};
    // `candidates` must be sorted highest first, as index 2 is read as the third place. With 90,
    // 70, 50, 10 a player with 50 may claim and one with 49 may not; with three candidates or
    // fewer the rank is not checked.
    if (candidates.size() > kClaimCandidates && mine < candidates[kClaimCandidates - 1])
        return refused;
    // A login exactly three days old no longer blocks the claim.
    if (!leaderLogin || now < leaderLogin->AddDays(kTempOwnerDays))
        return refused;
    return std::nullopt;
}

GuildMenuRules::ViceButton GuildMenuRules::ViceButtonOf(std::size_t selected, bool firstIsVice,
                                                        std::size_t vices) {
    // The default answer is a disabled button with the appoint label, for no selection as well as
    // for several members.
    if (selected != 1)
        return {};
    // Removal comes before the count, so a vice leader can be removed while both places are taken.
    // Appointing is enabled with 0 or 1 vice leaders and greyed with 2.
    if (firstIsVice)
        return {true, kRemoveViceText};
    return {vices < kMaxVices, kAppointViceText};
}

std::optional<std::int64_t> GuildMenuRules::ParseAmount(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts a leading minus but no plus or spaces, so "-5" is a number here and
    // ContributionInput corrects it. Comparing `ptr` with the end refuses trailing characters such
    // as "12a".
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

GuildMenuRules::InputChange GuildMenuRules::ContributionInput(const std::string& text,
                                                              std::int64_t remaining,
                                                              std::int64_t diamonds) {
    InputChange change;
    const auto amount = ParseAmount(text);
    // Unreadable text is not rewritten, so the player can clear the field and type on.
    if (!amount) {
        if (remaining > 0)
            change.ContributeEnabled = false;
        return change;
    }
    const auto write = [&](std::string shown) {
        // Text is set only when it differs from what is typed. Writing it back may raise another
        // change, and that one then finds nothing to correct.
        if (shown != text)
            change.Text = std::move(shown);
    };
    if (remaining == 0) {
        write("0");
        return change;
    }
    // With 300 missing and 120 held the upper limit is 120, so "800" becomes "120". A remainder
    // below zero also gives a limit under 1 and takes the branch below.
    const std::int64_t upper = std::min(remaining, diamonds);
    if (upper < 1) {
        write("0");
        change.ContributeEnabled = false;
        return change;
    }
    write(std::to_string(std::clamp<std::int64_t>(*amount, 1, upper)));
    // The typed amount decides, not the corrected one. "0" is rewritten to "1" with the button
    // left as it was, and a call with "1" then enables it.
    if (*amount >= 1)
        change.ContributeEnabled = true;
    return change;
}

}  // namespace Orvex::Guild
