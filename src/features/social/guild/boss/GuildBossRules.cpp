/*
 * Turns guild records into the numbers, orders and texts that the boss screens show. The functions
 * keep no state: what they need, the current time and the test for known members included, comes
 * in as arguments. Both ranking lists start from the same damage order and differ in how a member
 * who is not known affects the numbering.
 */
#include "features/social/guild/boss/GuildBossRules.h"

#include <algorithm>
#include <cmath>

#include "DataStructs/UserData.pb.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/TimeSpan.h"
#include "state/records/GuildInfo.h"

namespace Orvex::Guild {

float GuildBossRules::HpRatio(float hp, float initHp) {
    // The test also keeps the division from a zero or negative divisor.
    return initHp > 0.0f ? hp / initHp : 0.0f;
}

std::string GuildBossRules::PercentText(float ratio) {
    // Keeps a boss that is barely alive from showing 0%: 0.004 is lifted to 0.01 and gives "1%",
    // while exactly 0 stays "0%". The upper end has no such guard, so 0.996 gives "100%".
    if (ratio > 0.0f && ratio <= 0.01f)
        ratio = 0.01f;
    return std::to_string(std::llround(static_cast<double>(ratio) * 100.0)) + "%";
}

std::string GuildBossRules::WholeText(double value) {
    return std::to_string(std::llround(value));
}

std::vector<GuildBossRules::DamageRow> GuildBossRules::ByDamage(
    const Data::GuildBossFightProto& raid) {
    std::vector<DamageRow> rows;
    rows.reserve(static_cast<std::size_t>(raid.damage_size()));
    for (const auto& entry : raid.damage())
        rows.push_back({0, entry.key(), static_cast<double>(entry.value().totaldamage())});
    // The sort must be stable, or fighters with equal damage could change places between two
    // builds of the list.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const DamageRow& a, const DamageRow& b) { return a.Damage > b.Damage; });
    return rows;
}

std::vector<GuildBossRules::DamageRow> GuildBossRules::TopPositions(
    const Data::GuildBossFightProto& raid, const Known& known) {
    std::vector<DamageRow> shown;
    std::uint32_t position = 0;
    for (DamageRow& row : ByDamage(raid)) {
        if (position >= kMainRankPositions)
            break;
        // Counted before the member test, so a gap stays visible: with the second fighter unknown,
        // the rows shown carry the numbers 1 and 3.
        ++position;
        if (!known(row.Id))
            continue;
        row.Number = position;
        shown.push_back(row);
    }
    return shown;
}

std::vector<GuildBossRules::DamageRow> GuildBossRules::SelfRows(
    const Data::GuildBossFightProto& raid, const Known& known) {
    std::vector<DamageRow> shown;
    for (DamageRow& row : ByDamage(raid)) {
        if (shown.size() >= kSelfRankRows)
            break;
        if (!known(row.Id)) {
            Flint::FlintLog::LogError("GuildBossRankMenuLogic:" + std::to_string(row.Id) +
                                      " GuildMemberMsg not found!");
            continue;
        }
        // Numbered by the rows already kept, so gaps close: with the second fighter unknown, the
        // third gets number 2.
        row.Number = static_cast<std::uint32_t>(shown.size() + 1);
        shown.push_back(row);
    }
    return shown;
}

std::vector<std::uint32_t> GuildBossRules::UnknownFighters(const Data::GuildBossFightProto& raid,
                                                           const Known& known) {
    std::vector<std::uint32_t> ids;
    for (const auto& entry : raid.damage()) {
        // The search in `ids` keeps an id from being listed, and so fetched, twice.
        if (!known(entry.key()) && std::find(ids.begin(), ids.end(), entry.key()) == ids.end())
            ids.push_back(entry.key());
    }
    return ids;
}

std::string GuildBossRules::TrophyCountdown(const platform::DateTime& now) {
    // Cuts the time down to its hour and adds one: 14:20:15 leads to 15:00:00 and gives "39:45".
    // AddHours also carries the last hour of a day over into the next day.
    const platform::DateTime next =
        platform::DateTime(now.Year(), now.Month(), now.Day(), now.Hour(), 0, 0, now.Kind())
            .AddHours(1);
    const platform::TimeSpan left = next - now;
    return std::to_string(left.Minutes()) + ":" + std::to_string(left.Seconds());
}

std::string GuildBossRules::ApplyCountdown(const platform::DateTime& now) {
    // Runs from 60 on the full hour down to 1 at minute 59; seconds do not count, so 14:20:50
    // still gives 40.
    return std::to_string(60 - now.Minute());
}

std::vector<std::uint32_t> GuildBossRules::Queue(const Applications& applications) {
    std::vector<std::pair<std::uint32_t, platform::DateTime>> timed;
    // An applicant without application data stays in the queue and is sorted by a default
    // DateTime.
    for (const auto& [id, apply] : applications)
        timed.emplace_back(id, apply ? apply->Time() : platform::DateTime());
    std::stable_sort(timed.begin(), timed.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<std::uint32_t> ids;
    for (const auto& entry : timed)
        ids.push_back(entry.first);
    return ids;
}

std::size_t GuildBossRules::PlaceOf(const std::vector<std::uint32_t>& queue, std::uint32_t self) {
    const auto it = std::find(queue.begin(), queue.end(), self);
    // The added 1 leaves 0 free for "absent": in the queue 7, 4, 9 the id 4 has place 2.
    return it == queue.end() ? 0 : static_cast<std::size_t>(it - queue.begin()) + 1;
}

std::string GuildBossRules::DateLine(const platform::DateTime& time, std::int32_t suffixId,
                                     const char* suffix) {
    return time.ToString(Flint::FlintExtensions::TextById(10452, "yy年M月d日   HH:mm")) +
           Flint::FlintExtensions::TextById(suffixId, suffix);
}

GuildBossRules::Refusal GuildBossRules::ChallengeRefusal(std::int32_t attempts, float bossHp) {
    // Tested first, so a player with 0 attempts before a boss at 0 hit points gets NoAttempts.
    if (attempts < 1)
        return Refusal::NoAttempts;
    if (bossHp <= 0.0f)
        return Refusal::Defeated;
    return Refusal::None;
}

std::string GuildBossRules::LevelPrefix(const std::vector<std::string>& colors,
                                        std::uint32_t level) {
    // Level 0 is ruled out before the unsigned subtraction, which would wrap. With three colours,
    // level 3 takes the last one and level 4 gets an empty prefix.
    return level >= 1 && level <= colors.size() ? colors[level - 1] : std::string();
}

}  // namespace Orvex::Guild
