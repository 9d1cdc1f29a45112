// Which arguments each counted action tries against the hero-task filter, in which order, and how
// many update requests follow.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "data/progression/HeroTaskTriggers.h"

namespace Orvex::Config {
namespace {

using Tried = std::tuple<std::int64_t, std::int32_t, std::int32_t>;  // system, kind, param

// One row of the table: an action with its facts, the arguments a pretend filter accepts, and what
// must follow. Where an entry of open does not appear in tried, the row proves that the action
// never asked for it, which differs from asking and being refused.
struct Case {
    const char* name;
    HeroTaskAction action;
    HeroTaskActionFacts facts;
    std::vector<Tried> open;   // the arguments the filter accepts
    std::vector<Tried> tried;  // in order
    int requests;
};

// Holds no state of its own. Each row becomes a separate test named after its name field, so names
// must be unique and use only letters and digits.
class HeroTaskTriggersTest : public ::testing::TestWithParam<Case> {};

TEST_P(HeroTaskTriggersTest, TriesItsArgumentsInOrderUntilOnePasses) {
    const Case& c = GetParam();
    // Filled by the filter callback below, so it shows every question asked, including the refused
    // ones.
    std::vector<Tried> tried;
    int requests = 0;
    // Both callbacks capture locals by reference and the results are read right after the call, so
    // After has to finish its work before it returns.
    HeroTaskTriggers::After(
        c.action, c.facts, [&] { ++requests; },
        [&](std::int64_t system, std::int32_t kind, std::int32_t param) {
            // Recorded before the answer is known. Moving this below the loop would lose the
            // arguments that pass.
            tried.emplace_back(system, kind, param);
            for (const Tried& t : c.open) {
                // All three values must match, so a param of 0 is an ordinary value here and not a
                // wildcard.
                if (t == Tried{system, kind, param})
                    return true;
            }
            return false;
        });
    // Comparing vectors checks order and length, so an extra question after the one that passes
    // fails the test as well.
    EXPECT_EQ(tried, c.tried);
    EXPECT_EQ(requests, c.requests);
}

// Equal to 2 to the 35th, which does not fit in 32 bits. This is why the system argument is 64
// bits wide while kind and param are 32.
constexpr std::int64_t kSearch = 34359738368;
// The level shows up again as the param of kind 1130 in the rows that try it.
const HeroTaskActionFacts kLevel12{.HeroLevel = 12};

// Most rows stop at the first accepted argument and send one request. The encounter row goes on
// after its pass and sends two. In the floor report an accepted kind 1001 ends the search even
// when no request follows, as the row with only boss battles shows. A lost duel skips system 1024
// but still tries the rank. The raid row builds its map id from 3, 2 and 1 at bits 16, 8 and 0 and
// expects the param 7.
INSTANTIATE_TEST_SUITE_P(
    Rows, HeroTaskTriggersTest,
    ::testing::Values(
        Case{"MeltWithNoSmithyTask", HeroTaskAction::EquipMelt, {}, {}, {{32, 0, 0}}, 0},
        Case{"MissionRewardCountsForTheCastle",
             HeroTaskAction::MissionReward,
             {},
             {{2, 0, 0}},
             {{2, 0, 0}},
             1},
        Case{"FastBattleStopsAtTheFirstPass",
             HeroTaskAction::FastBattle,
             kLevel12,
             {{0, 1001, 0}},
             {{0, 1001, 0}},
             1},
        Case{"OfflineTriesTheElementsLast",
             HeroTaskAction::OfflineReward,
             kLevel12,
             {{0, 1145, 0}},
             {{0, 1001, 0},
              {0, 1130, 12},
              {0, 1141, 0},
              {0, 1142, 0},
              {0, 1143, 0},
              {0, 1144, 0},
              {0, 1145, 0}},
             1},
        Case{"AwaitedOfflineSkipsTheElements",
             HeroTaskAction::OfflineRewardAsync,
             kLevel12,
             {{0, 1145, 0}},
             {{0, 1001, 0}, {0, 1130, 12}},
             0},
        // A kill-monster task decides the main-floor report alone.
        Case{"FloorReportWithAKillTaskButOnlyBossBattles",
             HeroTaskAction::MainFloorReport,
             kLevel12,
             {{0, 1001, 0}, {0, 1130, 12}},
             {{0, 1001, 0}},
             0},
        Case{"FloorReportWonWithoutBoss",
             HeroTaskAction::MainFloorReport,
             {.HeroLevel = 12, .WonBattleWithoutBoss = true},
             {{0, 1001, 0}},
             {{0, 1001, 0}},
             1},
        Case{"FloorReportWithASuccessiveKillTask",
             HeroTaskAction::MainFloorReport,
             {.SuccessiveKillAboveTwo = true},
             {{0, 1002, 0}},
             {{0, 1001, 0}, {0, 1002, 0}},
             1},
        Case{"FloorReportFallsToTheLevel",
             HeroTaskAction::MainFloorReport,
             kLevel12,
             {{0, 1130, 12}},
             {{0, 1001, 0}, {0, 1002, 0}, {0, 1130, 12}},
             1},
        Case{"BossEntryWithRewardsTriesTheStage",
             HeroTaskAction::BossFightEnter,
             {.RewardsGiven = true, .BossFightProgress = 7},
             {{0, 1011, 3}},
             {{0, 1010, 0}, {0, 1011, 3}},
             1},
        Case{"BossEntryWithoutRewards",
             HeroTaskAction::BossFightEnter,
             {.BossFightProgress = 7},
             {{0, 1011, 3}},
             {{0, 1010, 0}},
             0},
        Case{"TrialTriesTheSystemThenTheCode",
             HeroTaskAction::Trial,
             {.TrialCode = 66048},
             {{0, 1081, 66048}},
             {{512, 0, 0}, {0, 1081, 66048}},
             1},
        Case{"LostDuelSkipsTheWinButTriesTheRank",
             HeroTaskAction::DuelFinish,
             {.BestRank = 9},
             {{1024, 0, 0}, {0, 1022, 9}},
             {{0, 1020, 0}, {0, 1022, 9}},
             1},
        Case{"WonDuel",
             HeroTaskAction::DuelFinish,
             {.Won = true},
             {{1024, 0, 0}},
             {{0, 1020, 0}, {1024, 0, 0}},
             1},
        Case{"EncounterOnAClearedMapSendsTwo",
             HeroTaskAction::EncounterFinish,
             {.Won = true, .TreasureMapCleared = true},
             {{0, 1030, 0}, {kSearch, 0, 0}},
             {{0, 1030, 0}, {kSearch, 0, 0}},
             2},
        Case{"TreasureStepBeforeTheMapIsCleared",
             HeroTaskAction::TreasureMapStep,
             {},
             {{kSearch, 0, 0}},
             {},
             0},
        Case{"RaidWinParamFromTheMapCode",
             HeroTaskAction::RaidWin,
             {.RaidMapId = (3 << 16) + (2 << 8) + 1},
             {{0, 1091, 7}},
             {{0, 1090, 0}, {0, 1091, 7}},
             1},
        Case{"RaidAssistance",
             HeroTaskAction::RaidAssistPush,
             {},
             {{0, 1090, 1}},
             {{0, 1090, 1}},
             1}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvex::Config
