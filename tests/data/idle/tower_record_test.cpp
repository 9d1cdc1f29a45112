// The tower character record: its view answers and its wire and JSON forms.
#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/idle/TowerCharacterDataView.h"
#include "IdleTestSupport.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Data {
namespace {

using Slots = std::array<std::uint32_t, 3>;

// Checks what the view answers for a stored tower character and how such records look as bytes and
// as JSON. Most records are parsed from a JSON literal, wrapped in a view and asked for
// supporters, artifact and passive skills. Supporter answers are arrays of three slots in which 0
// marks an empty one, and their ranks also need the supporter and upgrade tables, which are loaded
// first. The last test leaves the view aside and looks at the serialized forms.
class TowerRecordTest : public ::testing::Test {
protected:
    IdleTest::TableSet tables;

    static TowerCharacterDataProto Record(const std::string& json) {
        return SchemaCodec::ParseJson<TowerCharacterDataProto>(json);
    }
};

TEST_F(TowerRecordTest, SupporterArraysKeepThreeSlotsAndRanksComeFromTheTables) {
    tables.Load<Config::SupportTable>(R"({"Contents":{"21":{"Quality":4}}})");
    // The upgrade row is found by the supporter's quality: 21 has quality 4, which leads to the
    // row under key 4.
    tables.Load<Config::SupportUpgradeTable>(
        R"({"Contents":{"4":{"RankExp":[{"Rank":1,"Exp":100},{"Rank":2,"Exp":300},{"Rank":3,"Exp":600}]}}})");
    const auto record = Record(
        R"({"Supporter1":{"ID":21,"Exp":150,"SkillLevel":2},"Supporter2":{"ID":0,"SkillLevel":5},
                                 "Supporter3":{"ID":21,"Exp":700,"SkillLevel":3}})");
    const TowerCharacterDataView view(record);
    EXPECT_EQ(view.GetSupporters(), (Slots{21, 0, 21}));
    // 150 lies between the ends 100 and 300, so the rank is 2; 700 is past the last end and stays
    // at the top rank, 3.
    EXPECT_EQ(view.GetSupporterRanks(), (Slots{2, 0, 3}));
    // The second slot has the id 0, so it counts as empty and its stored skill level of 5 is
    // ignored.
    EXPECT_EQ(view.GetSupporterSkillLevels(), (Slots{2, 0, 3}));

    // Without Supporter2 the third supporter must stay at index 2; moving it up would pair it with
    // another slot's data. A skill level left out reads as 0.
    const auto gap = Record(R"({"Supporter1":{"ID":21},"Supporter3":{"ID":21,"SkillLevel":1}})");
    EXPECT_EQ(TowerCharacterDataView(gap).GetSupporters(), (Slots{21, 0, 21}));
    EXPECT_EQ(TowerCharacterDataView(gap).GetSupporterSkillLevels(), (Slots{0, 0, 1}));

    const auto unknown = Record(R"({"Supporter2":{"ID":99}})");
    // An id missing from the table throws, so a rank of 0 stands for an empty slot and not for an
    // unknown supporter.
    EXPECT_ANY_THROW(TowerCharacterDataView(unknown).GetSupporterRanks());
}

TEST_F(TowerRecordTest, AnEmptyRecordAnswersZerosAndNeedsNoTable) {
    const TowerCharacterDataProto record;
    const TowerCharacterDataView view(record);
    EXPECT_EQ(view.GetSupporters(), (Slots{0, 0, 0}));
    EXPECT_EQ(view.GetSupporterRanks(), (Slots{0, 0, 0}));  // no table is loaded: none is read
    EXPECT_EQ(view.GetSupporterSkillLevels(), (Slots{0, 0, 0}));
    // A missing artifact is an error and doesn't answer 0, unlike an empty supporter slot.
    EXPECT_THROW(view.GetArtifactId(), std::logic_error);
    EXPECT_THROW(view.GetArtifactLevel(), std::logic_error);
}

TEST_F(TowerRecordTest, PlainAnswersComeFromTheRecord) {
    const auto record =
        Record(R"({"CurrentLevel":4,"Floor":12,"TowerWeeklyBuffProgress":2,"MagicCoreConsume":350.5,
                                 "Artifact":{"ID":1000,"Level":3},"PassiveSkills":[{"Id":7,"Level":1},{"Id":2,"Level":3},{"Id":7,"Level":2}]})");
    const TowerCharacterDataView view(record);
    // The rank is the record's CurrentLevel as stored, so no table is loaded for it.
    EXPECT_EQ(view.GetRank(), 4u);
    EXPECT_EQ(view.GetFloor(), 12u);
    EXPECT_EQ(view.GetWeeklyBuffProgress(), 2u);
    EXPECT_EQ(view.GetMagicCoreConsume(), 350.5);
    EXPECT_EQ(view.GetArtifactId(), 1000u);
    EXPECT_EQ(view.GetArtifactLevel(), 3u);
    using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    EXPECT_EQ(view.GetPassiveSkills(),
              (Pairs{{7, 1}, {2, 3}, {7, 2}}));  // a repeated id stays, in list order
}

TEST_F(TowerRecordTest, DefaultsStayOffTheWireAndNamesAreTheFieldNames) {
    TowerCharacterDataProto zeros;
    // Asking for the mutable artifact is enough to make it present, although none of its fields is
    // set.
    zeros.mutable_artifact();
    // The first two bytes are the tag, 56 × 8 + 2 = 450 as a varint, and the third is the length
    // 0. The explicit size of 3 is needed because the literal contains a zero byte, where the
    // string would otherwise end.
    EXPECT_EQ(zeros.SerializeAsString(),
              std::string("\xc2\x03\x00", 3));  // only the present artifact (field 56)

    const auto box =
        SchemaCodec::ParseJson<TowerBoxProto>(R"({"Id":5,"RewardType":3,"Undefined":true})");
    EXPECT_TRUE(box.undefined());
    EXPECT_TRUE(box.runes().empty());  // a rune box still to be defined
    const auto week = SchemaCodec::ParseJson<UpdateTowerWeekMsg>(
        R"({"WeekUpdated":true,"LastFloor":30,"Progress":2,"Week":5,"CurrentWeek":6,"IsDrawn":false})");
    // IsDrawn is in the input but not in the output, since false is its default. Comparing the
    // whole text also fixes the order of the fields.
    EXPECT_EQ(SchemaCodec::ToJson(week),
              R"({"WeekUpdated":true,"LastFloor":30,"Progress":2,"Week":5,"CurrentWeek":6})");
}

}  // namespace
}  // namespace Orvex::Data
