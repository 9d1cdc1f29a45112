// The guild menu's decisions without widgets: the search text, the join and founding refusals,
// the last-login line, the list orders, the activity bar's target, and what a logout drops.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "data/social/SociatyTable.h"
#include "features/social/guild/menu/GuildMenuLayer.h"
#include "features/social/guild/menu/GuildMenuLayout.h"
#include "features/social/guild/menu/GuildMenuRules.h"
#include "features/social/guild/records/GuildInfoFetch.h"
#include "platform/engine/Engine.h"
#include "state/records/GuildData.h"
#include "support/TableRows.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Guild::test {
namespace {

using platform::DateTime;
using platform::TimeSpan;
using Rules = GuildMenuRules;

// The rules take the current time as an argument, so the tests pass this fixed instant and count
// their offsets from it; no result depends on the machine's clock.
const DateTime kNow(2026, 3, 10, 12, 0, 0, platform::DateTimeKind::Utc);

// Expected captions are looked up by id instead of being written out, so a case checks which text
// is chosen and not its wording. The join test hides this helper behind a type alias of the same
// name.
std::string Text(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

// The parse is all or nothing: one blank, sign or letter refuses the whole input instead of
// keeping the digits before it, while leading zeros are accepted, so "007" gives 7.
TEST(GuildMenuRulesTest, SearchTakesDecimalDigitsThatFitThirtyTwoBits) {
    // The edge is the largest unsigned 32-bit value: 4294967295 is taken, and one more is refused
    // instead of wrapping round to 0. The twenty-digit case would not fit 64 bits either, so a
    // parser that adds up in a wider integer and checks its range at the end would still fail
    // here.
    const struct {
        std::string text;
        std::optional<std::uint32_t> id;
    } cases[] = {{"12a", std::nullopt},
                 {"", std::nullopt},
                 {"007", 7u},
                 {" 7", std::nullopt},
                 {"-1", std::nullopt},
                 {"4294967295", 4294967295u},
                 {"4294967296", std::nullopt},
                 {"99999999999999999999", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(Rules::ParseGuildId(c.text), c.id) << c.text;
}

TEST(GuildMenuRulesTest, JoinIsRefusedByCountThenWaitAfterLeavingThenAnHourPerGuild) {
    using Text = GuildMenuText;
    // Builds the player's record for one case. The application to guild 5 goes into two maps under
    // the same key, its send time and its state, and only when sentAgo is given; without it the
    // state argument has no effect.
    const auto with = [](std::uint32_t count, TimeSpan wait, std::optional<TimeSpan> sentAgo,
                         std::int32_t state) {
        auto own = std::make_shared<Data::GuildData>();
        own->ApplyCount()->SetValue(count);
        own->SetNextRequestTime(kNow + wait);
        if (sentAgo) {
            own->RequestTimes()->Add(5, kNow - *sentAgo);
            own->IsApplying()->Add(5, Data::MakeReactive<std::int32_t>(state));
        }
        return own;
    };
    // One second in the past, so the wait after leaving has already run out and the case tests a
    // different refusal.
    const TimeSpan none = TimeSpan::FromSeconds(-1);
    // The figure shown is worked out from kNow: an application sent 20 minutes ago leaves 60 - 20
    // = 40 minutes, and one sent 61 minutes ago no longer holds the player back. State -1 changes
    // the text to the declined one but keeps the same 40. The count refuses at 20 and lets 19
    // through.
    const struct {
        std::shared_ptr<Data::GuildData> own;
        std::optional<Text> refusal;
    } cases[] = {
        {with(20, none, {}, 0), Text{Rules::kApplyLimitText, {}}},
        {with(19, none, {}, 0), std::nullopt},
        {with(0, TimeSpan::FromMinutes(125), {}, 0), Text{Rules::kWaitHoursText, 2}},
        {with(0, TimeSpan::FromMinutes(59), {}, 0), Text{Rules::kWaitMinutesText, 59}},
        {with(0, TimeSpan::FromHours(25), {}, 0), Text{Rules::kWaitHoursText, 1}},
        {with(0, none, TimeSpan::FromMinutes(20), 0), Text{Rules::kWaitMinutesText, 40}},
        {with(0, none, TimeSpan::FromMinutes(20), -1), Text{Rules::kDeclinedText, 40}},
        {with(0, none, TimeSpan::FromMinutes(61), 0), std::nullopt},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Rules::JoinRefusal(cases[i].own.get(), 5, kNow), cases[i].refusal) << i;
    // Another guild is not held back by the application to guild 5; no record sends at once.
    EXPECT_EQ(Rules::JoinRefusal(cases[5].own.get(), 6, kNow), std::nullopt);
    EXPECT_EQ(Rules::JoinRefusal(nullptr, 5, kNow), std::nullopt);
}

// Founding needs 100 diamonds. The case with 99 and an empty name breaks both rules at once, so
// the text it expects is what fixes their order.
TEST(GuildMenuRulesTest, FoundingChecksDiamondsBeforeTheName) {
    EXPECT_EQ(Rules::CreateRefusal(99, "Oak"), (GuildMenuText{Rules::kNoDiamondText, {}}));
    EXPECT_EQ(Rules::CreateRefusal(99, ""), (GuildMenuText{Rules::kNoDiamondText, {}}));
    EXPECT_EQ(Rules::CreateRefusal(100, ""), (GuildMenuText{Rules::kEmptyNameText, {}}));
    EXPECT_EQ(Rules::CreateRefusal(100, "Oak"), std::nullopt);
}

// Online wins over the elapsed time, even at 400 days. Offline, five minutes still give the
// unnumbered text and six are the first to be counted. Thirty days are still shown as days; beyond
// that, months of 30 days are cut to whole ones, so 45 days give 1 and 360 give 12, and day 361
// switches to the year text.
TEST(GuildMenuRulesTest, LastLoginShowsTheLargestUnitAndAYearPastAsOneText) {
    const double minute = 60, hour = 3600, day = 86400;
    const struct {
        bool online;
        double seconds;
        std::string shown;
    } cases[] = {
        {true, 400 * day, Text(10433)},         {false, 5 * minute, Text(10432)},
        {false, 6 * minute, "6" + Text(10431)}, {false, 3 * hour, "3" + Text(10430)},
        {false, 30 * day, "30" + Text(10429)},  {false, 45 * day, "1" + Text(10435)},
        {false, 360 * day, "12" + Text(10435)}, {false, 361 * day, Text(10464)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rules::LeaveTime(c.online, c.seconds), c.shown) << c.seconds;
}

// Sets just the two fields the suggestion order depends on; the logout test uses it as well, to
// have something to drop.
std::shared_ptr<Data::GuildProto> Guild(std::uint32_t id, std::uint32_t active) {
    auto g = std::make_shared<Data::GuildProto>();
    g->set_id(id);
    g->set_active(active);
    return g;
}

// Activity falls from 50 (4, 7) over 10 (2, 9) to 0 (1), with the smaller id first inside each
// pair. The null entry has to be dropped by the rule, since the loop reads an id from each result.
TEST(GuildMenuRulesTest, SuggestionsByActivityThenId) {
    std::vector<std::uint32_t> ids;
    for (const auto& g : Rules::SuggestedOrder(
             {Guild(9, 10), Guild(4, 50), nullptr, Guild(2, 10), Guild(7, 50), Guild(1, 0)}))
        ids.push_back(g->id());
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{4, 7, 2, 9, 1}));
}

TEST(GuildMenuRulesTest, MemberRowsPutTheOwnerFirstThenSortByStrengthOrActivity) {
    // Records are kept by id, apart from the guild's own list of member ids. A row needs both: 99
    // has a record but is not listed, 4 is listed without a record, and neither appears.
    Rules::MemberCache cache;
    const auto member = [&cache](std::uint32_t id, std::uint32_t atk, std::uint32_t active) {
        auto m = std::make_shared<Message::GuildMemberMsg>();
        m->set_id(id);
        m->set_atk(atk);
        m->set_active(active);
        cache[id] = m;
    };
    member(1, 10, 900);  // the owner, weakest
    member(5, 300, 20);
    member(3, 300, 40);
    member(8, 500, 40);
    member(99, 999, 999);                                        // cached but no longer listed
    const std::vector<std::uint32_t> members = {8, 5, 1, 3, 4};  // 4 has no record
    const auto ids = [](const auto& rows) {
        std::vector<std::uint32_t> out;
        for (const auto& r : rows)
            out.push_back(r->id());
        return out;
    };
    // By strength 8 leads with 500, ahead of the two members at 300. By activity 3 and 8 tie at 40
    // and 3 comes first although 8 is stronger, so strength does not settle that tie. The owner
    // heads both orders despite the weakest strength.
    EXPECT_EQ(ids(Rules::MemberRows(members, cache, 1, false)),
              (std::vector<std::uint32_t>{1, 8, 3, 5}));
    EXPECT_EQ(ids(Rules::MemberRows(members, cache, 1, true)),
              (std::vector<std::uint32_t>{1, 3, 8, 5}));
    cache.erase(1);  // without the owner's record the others are listed
    EXPECT_EQ(ids(Rules::MemberRows(members, cache, 1, false)),
              (std::vector<std::uint32_t>{8, 3, 5}));
}

TEST(GuildMenuRulesTest, TheMemberListLeavesOutOnlyTheLeaderAndTheClaimHasTwoRules) {
    Rules::MemberCache cache;
    // The leader gets the highest activity on purpose: if either rule failed to leave it out, it
    // would come first in the result.
    for (const auto& [id, active] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
             {1, 900}, {7, 50}, {4, 50}, {9, 80}}) {
        auto m = std::make_shared<Message::GuildMemberMsg>();
        m->set_id(id);
        m->set_active(active);
        cache[id] = m;
    }
    std::vector<std::uint32_t> rows;
    // Member 12 is listed without a record and must be skipped, as in the other member list.
    for (const auto& r : Rules::KickoutRows({1, 7, 4, 9, 12}, cache, 1))
        rows.push_back(r->id());
    EXPECT_EQ(rows, (std::vector<std::uint32_t>{9, 4, 7}));  // equal activity: by id
    // Just the activities come back, highest first and with duplicates kept, because the claim
    // rule below picks the third-highest by position.
    EXPECT_EQ(Rules::CandidateActives({1, 7, 4, 9}, cache, 1),
              (std::vector<std::uint32_t>{80, 50, 50}));

    // Exactly three days, the shortest absence that lets the claim through; 2 days and 23 hours
    // are still refused, even for a player with activity 999.
    const DateTime away = kNow.AddDays(-3);
    const std::optional<GuildMenuText> refused =
        GuildMenuText{Rules::kTempOwnerRefusedText, std::nullopt};
    // With the activities 90, 80, 70 and 60 the bar is the third value, 70: a player at 70 passes
    // and one at 69 does not. With three candidates a player at 0 passes too.
    const struct {
        std::vector<std::uint32_t> candidates;
        std::uint32_t mine;
        std::optional<DateTime> leaderLogin;
        std::optional<GuildMenuText> expected;
    } cases[] = {
        // Three candidates or fewer: only the three days count.
        {{80, 50, 50}, 0, away, std::nullopt},
        {{80, 50, 50}, 999, kNow.AddDays(-2).AddHours(-23), refused},
        // More than three: at least the third-highest.
        {{90, 80, 70, 60}, 70, away, std::nullopt},
        {{90, 80, 70, 60}, 69, away, refused},
        // No record of the leader: nothing to judge by.
        {{}, 999, std::nullopt, refused},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rules::ClaimRefusal(c.candidates, c.mine, c.leaderLogin, kNow), c.expected)
            << c.mine;
}

// The arguments are the number of selected members, whether the selected one is a vice leader, and
// how many vice leaders there are. Two vice leaders fill the places, so a further appointment is
// greyed while a removal stays possible. With none or several selected the caption falls back to
// appointing.
TEST(GuildMenuRulesTest, TheViceButtonActsOnExactlyOneSelectedMember) {
    using Vice = Rules::ViceButton;
    EXPECT_EQ(Rules::ViceButtonOf(0, false, 0), (Vice{false, Rules::kAppointViceText}));
    EXPECT_EQ(Rules::ViceButtonOf(2, true, 1), (Vice{false, Rules::kAppointViceText}));
    EXPECT_EQ(Rules::ViceButtonOf(1, false, 1), (Vice{true, Rules::kAppointViceText}));
    EXPECT_EQ(Rules::ViceButtonOf(1, false, 2), (Vice{false, Rules::kAppointViceText}));
    EXPECT_EQ(Rules::ViceButtonOf(1, true, 2), (Vice{true, Rules::kRemoveViceText}));
}

TEST(GuildMenuRulesTest, TheContributionIsCorrectedToWhatIsMissingAndHeld) {
    using Change = Rules::InputChange;
    // The first part of the expected change is the text to write back and the second is whether
    // the button is enabled; an empty part leaves that side as it is. An amount is cut to the
    // smaller of what is missing and what is held: 700 with 200 missing gives "200", and 50 with
    // 30 diamonds gives "30".
    const struct {
        std::string typed;
        std::int64_t remaining, diamonds;
        Change expected;
    } cases[] = {
        {"0", 500, 1000, {"1", std::nullopt}},
        {"1", 500, 1000, {std::nullopt, true}},
        {"700", 200, 1000, {"200", true}},
        {"50", 500, 30, {"30", true}},
        {"-3", 500, 30, {"1", std::nullopt}},
        {"abc", 500, 30, {std::nullopt, false}},
        {"", 500, 30, {std::nullopt, false}},
        {"abc", -50, 30, {std::nullopt, std::nullopt}},
        {"20", 0, 30, {"0", std::nullopt}},
        // Nothing to take: "0" and greyed, and writing "0" back changes nothing more.
        {"20", 500, 0, {"0", false}},
        {"0", 500, 0, {std::nullopt, false}},
        {"20", -50, 100, {"0", false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rules::ContributionInput(c.typed, c.remaining, c.diamonds), c.expected)
            << c.typed << " " << c.remaining << " " << c.diamonds;
}

TEST(GuildMenuRulesTest, ActivityBarTargetsTheNextLevelAndFillsAtTheTop) {
    TestSupport::TableRows tables;
    const auto levels = tables.Load<Config::SociatyTable>(
        R"({"Contents":{"1":{"Active":0},"2":{"Active":100},"3":{"Active":300}}})");
    // With thresholds 0, 100 and 300, an activity of 150 stands at level 2 and aims at 300. From
    // 300 on there is no next level, so value and target both stay at 300 and the bar reads full.
    const struct {
        std::uint32_t active;
        double value, target;
    } cases[] = {{0, 0, 100}, {150, 150, 300}, {300, 300, 300}, {5000, 300, 300}};
    for (const auto& c : cases) {
        const auto bar = Rules::ActivityBar(*levels, c.active);
        EXPECT_EQ(bar.Value, c.value) << c.active;
        EXPECT_EQ(bar.Target, c.target) << c.active;
    }
    // A level the totals reach without its next row: the table's error.
    const auto gap =
        tables.Load<Config::SociatyTable>(R"({"Contents":{"1":{"Active":0},"3":{"Active":300}}})");
    // Activity 10 has reached level 1, whose next row would be 2. The lookup has to throw instead
    // of skipping on to level 3.
    EXPECT_ANY_THROW(Rules::ActivityBar(*gap, 10));
}

TEST(GuildMenuRulesTest, LogoutDropsTheSuggestionsAndTheRefreshFlags) {
    // The suggestions and the refresh flags are static and outlive a single test, so the engine is
    // reset before the layout is installed.
    platform::Engine::Instance().Reset();
    GuildMenuLayout::Install();
    GuildMenuLayer::SuggestedGuilds().Add(Guild(3, 1));
    GuildMenuLayer::EnableRefresh();
    GuildMenuLayer::SetRefresh(GuildMenuLayer::RecruitmentLayer, true);
    // The resets are run through the game manager's logout list and not called on the guild
    // classes directly, so the test also fails if the guild menu is no longer hooked into logout.
    for (const auto& [name, reset] : Data::GameManager::LogoutResets())
        reset();
    EXPECT_EQ(GuildMenuLayer::SuggestedGuilds().Count(), 0);
    // Keys 10 and 11 are the member list and the applicants page; the flags were raised both by
    // the general call and by the single one above.
    for (int key : {0, 1, 10, 11})
        EXPECT_FALSE(GuildMenuLayer::NeedsRefresh(key)) << key;
    EXPECT_FALSE(GuildInfoFetch::IsConnecting());
}

}  // namespace
}  // namespace Orvex::Guild::test
