// The hero's and the supporters' shares of a player's aggregate, and adding a value by id.
#include <gtest/gtest.h>

#include <vector>

#include "battle/buffs/BuffsManager.h"
#include "data/hero/BuffData.h"

namespace Orvex::Data::Test {
namespace {

using List = std::vector<BuffData>;

// (id, value) pairs, compared in order.
std::vector<std::pair<std::uint32_t, float>> Pairs(const List& list) {
    // Comparing these pairs tests the floats for exact equality, so expected sums are written as
    // the same float additions, such as 0.2f + 0.7f.
    std::vector<std::pair<std::uint32_t, float>> out;
    for (const BuffData& b : list)
        out.emplace_back(b.ID, b.value);
    return out;
}
using P = std::vector<std::pair<std::uint32_t, float>>;

TEST(BuffConversionsTest, ATeamBuffJoinsTheOwnBuffOfItsTargetWhereTheTargetFirstAppeared) {
    const List list{{400, 0.1f}, {101, 0.2f}, {105, 50}};
    // Buff 400 feeds 101 and stands first, so 101 takes the first place, ahead of 105. The hero's
    // own 101 then adds to that entry: 0.1 + 0.2 = 0.3.
    const List hero = BuffsManager::ConvertToPlayerBuff(list, false);
    ASSERT_EQ(hero.size(), 2u);
    EXPECT_EQ(hero[0].ID, 101u);
    EXPECT_FLOAT_EQ(hero[0].value, 0.3f);
    EXPECT_EQ(hero[1].ID, 105u);
    // The supporter takes the team buff, not the hero's own 101 and 105.
    EXPECT_EQ(Pairs(BuffsManager::ConvertToSupportBuff(list, false)), (P{{101, 0.1f}}));
}

// Buffs 418 and 402 both feed 106, and only 418 is halved: 0.2 + 0.2 = 0.4 normally, 0.1 + 0.2 =
// 0.3 in a duel.
TEST(BuffConversionsTest, Buff418CountsHalfInADuelForHeroAndSupportersAlike) {
    const List list{{418, 0.2f}, {402, 0.2f}};
    for (const bool duel : {false, true}) {
        // Halving 0.2f gives exactly 0.1f, so the exact comparison holds in the duel case too.
        const float half = duel ? 0.1f : 0.2f;
        const P expected{{106, half + 0.2f}};
        EXPECT_EQ(Pairs(BuffsManager::ConvertToPlayerBuff(list, duel)), expected) << duel;
        EXPECT_EQ(Pairs(BuffsManager::ConvertToSupportBuff(list, duel)), expected) << duel;
    }
}

TEST(BuffConversionsTest, EachIdRangeReachesOnlyItsReceivers) {
    const List list{{300, 0.05f}, {301, 0.05f}, {303, 2},    {100, 10},   {350, 0.1f}, {356, 5},
                    {364, 0.3f},  {365, 1},     {406, 0.2f}, {407, 0.3f}, {415, 0.4f}, {416, 0.5f},
                    {417, 0.6f},  {419, 0.7f},  {420, 1},    {449, 1},    {450, 1},    {9999, 1}};
    // The hero keeps 300, 301, 303 and 100 under their own ids and gets nothing from 350, 356 and
    // 364. Buffs 406 and 419 merge into 203 at the place of 406, the earlier one. 365, 420, 449,
    // 450 and 9999 reach neither receiver.
    EXPECT_EQ(Pairs(BuffsManager::ConvertToPlayerBuff(list, false)), (P{{300, 0.05f},
                                                                        {301, 0.05f},
                                                                        {303, 2},
                                                                        {100, 10},
                                                                        {203, 0.2f + 0.7f},
                                                                        {204, 0.3f},
                                                                        {160, 0.4f},
                                                                        {163, 0.5f},
                                                                        {164, 0.6f}}));
    // The supporters lose the hero's four own entries and instead take 350 as 101, 356 as 201 and
    // 364 as 159. The entries from 203 on match the hero's, in the same order.
    EXPECT_EQ(Pairs(BuffsManager::ConvertToSupportBuff(list, false)), (P{{101, 0.1f},
                                                                         {201, 5},
                                                                         {159, 0.3f},
                                                                         {203, 0.2f + 0.7f},
                                                                         {204, 0.3f},
                                                                         {160, 0.4f},
                                                                         {163, 0.5f},
                                                                         {164, 0.6f}}));
}

// The list is changed in place. The first 101 goes from 1 to 1.5 while the second stays at 3, so
// duplicates are not merged; 110 is not there yet and goes to the end with its full value.
TEST(BuffConversionsTest, AddToBuffAddsToTheFirstOfADoubledIdOrAppends) {
    List list{{101, 1}, {105, 2}, {101, 3}};
    BuffsManager::AddToBuff(list, 101, 0.5f);
    BuffsManager::AddToBuff(list, 110, 4);
    EXPECT_EQ(Pairs(list), (P{{101, 1.5f}, {105, 2}, {101, 3}, {110, 4}}));
}

}  // namespace
}  // namespace Orvex::Data::Test
