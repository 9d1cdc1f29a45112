/*
 * Checks which target a hero gets for the current floor. The rows become a look-up by floor that
 * GetTargetOfFloor reads, and GetTargetByFloor narrows it by the promotion level and floor of the
 * character. Where there is no target, both answer null.
 */
#include "data/hero/TargetConfigTable.h"

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "HeroTables.h"
#include "data/core/CharacterData.h"

namespace Orvex::Config {
namespace {

class TargetConfigTableTest : public HeroTables {
protected:
    // The Description of each floor's target from 0 to last, "-" where there is none.
    std::vector<std::string> Targets(const TargetConfigTable& table, std::uint32_t last) {
        std::vector<std::string> texts;
        for (std::uint32_t f = 0; f <= last; ++f) {
            const OneTargetConfig* t = table.GetTargetOfFloor(f);
            texts.push_back(t ? t->description() : "-");
        }
        return texts;
    }
};

TEST_F(TargetConfigTableTest, EachFloorGetsTheNearestTargetAbove) {
    using V = std::vector<std::string>;
    // A target serves the floors below its own. With B at 5 and A at 10, floors 1 to 4 get B, 5 to
    // 9 get A, and from 10 on there is none. Floor 0 has no target, so a single one at floor 1
    // serves no floor at all. In the last case B shares floor 2 with A and is pushed onto floor 2
    // itself, so C begins at 3.
    struct Case {
        const char* rows;
        std::uint32_t last;
        V expected;
    } cases[] = {
        {R"("1":{"Description":"A","Floor":10},"2":{"Description":"B","Floor":5})", 11,
         V{"-", "B", "B", "B", "B", "A", "A", "A", "A", "A", "-", "-"}},
        {R"("1":{"Description":"A","Floor":8})", 9,
         V{"-", "A", "A", "A", "A", "A", "A", "A", "-", "-"}},
        {R"("1":{"Description":"A","Floor":1})", 2, V{"-", "-", "-"}},
        {R"("1":{"Description":"A","Floor":0})", 1, V{"-", "-"}},
        // Repeated floors lag behind by one floor per extra row.
        {R"("1":{"Description":"A","Floor":2},"2":{"Description":"B","Floor":2},"3":{"Description":"C","Floor":6})",
         6, V{"-", "A", "B", "C", "C", "C", "-"}},
    };
    for (const Case& c : cases) {
        auto table = Load<TargetConfigTable>(std::string(R"({"Contents":{)") + c.rows + "}}");
        EXPECT_EQ(Targets(*table, c.last), c.expected) << c.rows;
    }
}

TEST_F(TargetConfigTableTest, OnlyHeroesUpToPromotionLevelTwoHaveTargets) {
    auto table = Load<TargetConfigTable>(R"({"Contents":{"1":{"Description":"A","Floor":5}}})");
    Data::CharacterData c;
    // Floor 3 lies below the target at 5, so only the level can change the answer until the floor
    // is moved.
    c.Record().set_floor(3);
    for (std::uint32_t level : {0u, 1u, 2u}) {
        c.Record().set_level(level);
        ASSERT_NE(table->GetTargetByFloor(c), nullptr) << level;
    }
    c.Record().set_level(3);
    EXPECT_EQ(table->GetTargetByFloor(c), nullptr);
    c.Record().set_level(1);
    // Level 1 is allowed again, so the null comes from the floor: a hero on floor 5 has reached
    // the last target.
    c.Record().set_floor(5);
    EXPECT_EQ(table->GetTargetByFloor(c), nullptr);

    EXPECT_THROW(Load<TargetConfigTable>(R"({})"),
                 std::out_of_range);  // a table without rows does not load
    // The table loaded at the start of the test is no longer published either.
    EXPECT_EQ(TargetConfigTable::Instance(), nullptr);
}

}  // namespace
}  // namespace Orvex::Config
