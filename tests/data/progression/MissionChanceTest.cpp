// The success chance of a party on a mission and the extra rewards a chance earns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/TableRows.h"
#include "data/progression/MissionChance.h"
#include "data/progression/MissionTable.h"

namespace Orvex::Config {
namespace {

using Party = std::vector<MissionPartyMember>;
// These values are compared with the Type of a mission's skills. The missions below ask only for
// types 1 and 3, so an Archer can add rank but never a skill.
constexpr std::int32_t Warrior = 1, Mage = 3, Archer = 4;

class MissionChanceTest : public ::testing::Test {
protected:
    // One level whose missions are (id, rank, weight, skills as "[{...}]").
    void SetUp() override {
        // Weight is the percentage given to rank, and what is left of 100 is split evenly among
        // the skills. Missions 5 and 6 go above 100 only to produce halves for the rounding rows.
        missions = Tables.Load<MissionTable>(R"({"Contents": {"1": {"Quality": "q", "Cost": 10,
            "Item": 100001, "Num": "1", "Detail": [
            {"Id": 1, "Rank": 10, "Weight": 60, "Skill": [{"Type": 1, "Param": 5}, {"Type": 3, "Param": 4}]},
            {"Id": 2, "Rank": 10, "Weight": 60},
            {"Id": 3, "Rank": 10, "Weight": 100, "Skill": [{"Type": 1, "Param": 1}]},
            {"Id": 4, "Rank": 10, "Weight": 0, "Skill": [{"Type": 1, "Param": 6}]},
            {"Id": 5, "Rank": 2, "Weight": 125},
            {"Id": 6, "Rank": 2, "Weight": 127}]}}})");
    }
    // Party members are written as rank, level, career.
    std::int32_t Chance(std::uint32_t mission, const Party& party) const {
        return MissionChance::CalculateRewardChance(*missions, missions->GetMissionById(mission),
                                                    party);
    }

    TestSupport::TableRows Tables;
    std::shared_ptr<const MissionTable> missions;
};

TEST_F(MissionChanceTest, SharesOfRankAndSkillsSplitByWeight) {
    struct Case {
        const char* name;
        std::uint32_t mission;
        Party party;
        std::int32_t chance;
    };
    // Each ratio is capped at 2: rank 30 against 10 counts as 2 x 60 = 120, and the full cap is
    // 120 + 40 + 40 = 200. In the rounding rows half the rank gives 125 / 2 = 62.5 and 127 / 2 =
    // 63.5.
    const Case cases[] = {
        // 12 / 10 x 60 = 72; one skill's share 20: Warrior 3 / 5 x 20 = 12, Mage 2 x 20 = 40.
        {"the worked example", 1, {{6, 3, Warrior}, {6, 8, Mage}}, 124},
        {"no supporters", 1, {}, 0},
        {"rank three times the mission's counts twice", 2, {{30, 1, Archer}}, 120},
        {"Weight 100 leaves the skills nothing", 3, {{10, 9, Warrior}}, 100},
        {"Weight 0 leaves the rank nothing", 4, {{40, 6, Warrior}}, 100},
        {"two of one career add their levels", 4, {{1, 3, Warrior}, {1, 3, Warrior}}, 100},
        {"an unmatched career adds nothing", 1, {{10, 9, Archer}}, 60},
        {"every share at its cap", 1, {{20, 10, Warrior}, {20, 8, Mage}}, 200},
        {"62.5 rounds to the even 62", 5, {{1, 1, Archer}}, 62},
        {"63.5 rounds to the even 64", 6, {{1, 1, Archer}}, 64},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chance(c.mission, c.party), c.chance) << c.name;
    // Levels of the same career are added, 3 + 4 = 7, and careers keep the order of first
    // appearance.
    const auto skills =
        MissionChance::GetAllSkills({{1, 3, Warrior}, {1, 2, Mage}, {1, 4, Warrior}});
    EXPECT_EQ(skills,
              (std::vector<std::pair<std::int32_t, std::uint32_t>>{{Warrior, 7}, {Mage, 2}}));
}

TEST_F(MissionChanceTest, OneExtraRewardPerFullHundredAndTheRestByTheRoll) {
    struct Case {
        std::int32_t chance, roll, rewards;
    };
    // 150 is one full hundred with 50 left over. The roll must be strictly below the remainder, so
    // 49 earns the second reward and 50 does not. With nothing left over, even a roll of 0 adds
    // nothing.
    for (const Case& c : {Case{150, 49, 2}, Case{150, 50, 1}, Case{40, 0, 1}, Case{40, 40, 0},
                          Case{200, 99, 2}, Case{0, 0, 0}, Case{100, 0, 1}}) {
        EXPECT_EQ(MissionChance::ExtraRewards(c.chance, c.roll), c.rewards)
            << c.chance << " rolled " << c.roll;
    }
}

}  // namespace
}  // namespace Orvex::Config
