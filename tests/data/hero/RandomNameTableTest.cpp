/*
 * Checks how the name parts of the rows are gathered into pools and joined into a random name. The
 * first and third parts have separate male and female pools, the second part is shared, and an
 * empty pool is passed over without a draw. The numbers come from FlintRandom, whose state is
 * shared through static functions, so the tests seed it, replay the same draws by hand and compare
 * the number that follows.
 */
#include "data/hero/RandomNameTable.h"

#include <gtest/gtest.h>

#include "HeroTables.h"
#include "data/core/FlintRandom.h"

namespace Orvex::Config {
namespace {

using Data::FlintRandom;

class RandomNameTableTest : public HeroTables {};

TEST_F(RandomNameTableTest, EmptyAndNullCellsAddNothing) {
    auto table = Load<RandomNameTable>(R"({"Contents":{
    "1":{"FirstMale":"A","Second":"Null","ThirdMale":"C","ThirdFemale":"Null"},
    "2":{"FirstFemale":"null","Second":"NULL"}}})");
    EXPECT_EQ(table->FirstMaleList(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(table->FirstFemaleList(),
              (std::vector<std::string>{"null"}));  // only "Null" is no part
    EXPECT_EQ(table->SecondList(), (std::vector<std::string>{"NULL"}));
    EXPECT_TRUE(table->ThirdFemaleList().empty());

    auto single = Load<RandomNameTable>(
        R"({"Contents":{"1":{"FirstMale":"A","Second":"Null","ThirdMale":"C","ThirdFemale":"Null"}}})");
    // One entry in each filled pool leaves the draw no choice, so the name is fixed.
    EXPECT_EQ(single->GetRandomName(true), "AC");
    // All three pools a female name uses are empty here, which gives an empty name and no error.
    EXPECT_EQ(single->GetRandomName(false), "");
    EXPECT_EQ(Load<RandomNameTable>(R"({})")->GetRandomName(true), "");
}

TEST_F(RandomNameTableTest, PartsKeepTheirRepeatsAndEachNonEmptyPoolDrawsOnce) {
    auto table = Load<RandomNameTable>(R"({"Contents":{
    "1":{"FirstMale":"A","Second":"X","ThirdMale":"M"},
    "2":{"FirstMale":"A","Second":"Y","ThirdMale":"N"}}})");
    // A repeated part stays in the pool twice, so it weighs double in the draw and the pool size
    // is 2, the bound replayed below.
    EXPECT_EQ(table->FirstMaleList(), (std::vector<std::string>{"A", "A"}));
    // The name uses three draws in the order first, second, third.
    FlintRandom::Seed(11);
    const std::string name = table->GetRandomName(true);
    // The number after the name shows where the generator stands; a name that took more or fewer
    // draws would shift it.
    const std::int32_t after = FlintRandom::Next(1000);
    FlintRandom::Seed(11);
    const std::int32_t first = FlintRandom::Next(2), second = FlintRandom::Next(2),
                       third = FlintRandom::Next(2);
    EXPECT_EQ(name, std::string("A") + (second ? "Y" : "X") + (third ? "N" : "M"));
    (void)first;
    EXPECT_EQ(FlintRandom::Next(1000), after);

    // Without middle parts only two draws are made.
    auto twoPools = Load<RandomNameTable>(
        R"({"Contents":{"1":{"FirstMale":"A","ThirdMale":"M"},"2":{"FirstMale":"B"}}})");
    FlintRandom::Seed(5);
    const std::string shortName = twoPools->GetRandomName(true);
    const std::int32_t next = FlintRandom::Next(1000);
    FlintRandom::Seed(5);
    const std::int32_t pick = FlintRandom::Next(2);
    // The third pool holds only M but still costs a draw, so the replay has to make it too.
    FlintRandom::Next(1);
    EXPECT_EQ(shortName, std::string(pick ? "B" : "A") + "M");
    EXPECT_EQ(FlintRandom::Next(1000), next);
}

}  // namespace
}  // namespace Orvex::Config
