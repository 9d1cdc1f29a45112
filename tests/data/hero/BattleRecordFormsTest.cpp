/*
 * Checks the two forms battle records travel in: a detailed record as JSON text with unset fields
 * left out, and a raid summary as binary. Each test fills a message, converts it, reads it back
 * and compares the serialized bytes, so a field lost on the way shows up. A null record becomes an
 * empty text.
 */
#include "data/hero/BattleRecordForms.h"

#include <gtest/gtest.h>

#include "DataStructs/BattleInfo.pb.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Data {
namespace {

using DataStructs::DetailPlayerBattleInfo;

TEST(BattleRecordFormsTest, DetailedRecordTextLeavesDefaultsOut) {
    DetailPlayerBattleInfo record;
    record.set_time(12.5f);
    record.set_combatpoint(1500);
    EXPECT_EQ(BattleRecordForms::ToFormText(&record), R"({"Time":12.5,"CombatPoint":1500})");

    // A supporter whose first event was a heal carries all five event records.
    auto* supporter = record.add_supportinfo();
    supporter->set_key(1001);
    auto* entry = supporter->mutable_value();
    entry->set_id(1001);
    // Calling the mutable accessor is enough to mark a sub-record as present, so the four empty
    // ones are written as {} instead of being left out.
    entry->mutable_dealtnormal();
    entry->mutable_takennormal();
    entry->mutable_dealtskill();
    entry->mutable_takenskill();
    entry->mutable_healed()->set_totalvalue(30);
    entry->mutable_healed()->set_count(1);
    // Filled last yet written first: the text follows the message's own field order, not the order
    // of the calls.
    auto* hero = record.mutable_playerinfo();
    hero->set_id(77);
    hero->set_deathreason(999);
    EXPECT_EQ(
        BattleRecordForms::ToFormText(&record),
        R"({"PlayerInfo":{"ID":77,"DeathReason":999},)"
        R"("SupportInfo":{"1001":{"ID":1001,"DealtNormal":{},"TakenNormal":{},"DealtSkill":{},"TakenSkill":{},)"
        R"("Healed":{"TotalValue":30,"Count":1}}},"Time":12.5,"CombatPoint":1500})");
    EXPECT_EQ(BattleRecordForms::ToFormText(nullptr), "");  // a lost tower battle sends no record
    EXPECT_EQ(SchemaCodec::ParseJson<DetailPlayerBattleInfo>(BattleRecordForms::ToFormText(&record))
                  .SerializeAsString(),
              record.SerializeAsString());
}

TEST(BattleRecordFormsTest, RaidSummaryTravelsAsBinary) {
    DataStructs::MultiPlayerBattleInfo summary;
    for (std::uint32_t player : {7u, 8u}) {
        auto* info = summary.add_playerinfos();
        info->mutable_playerinfo()->set_id(player);
        info->mutable_playerinfo()->set_dealt(100.0f * player);
        info->set_time(30.0f);
        auto* s = info->add_supportinfo();
        s->set_key(1001);
        s->mutable_value()->set_healed(5.0f);
    }
    const auto back = BattleRecordForms::FromBody(BattleRecordForms::ToBody(summary));
    EXPECT_EQ(back.SerializeAsString(), summary.SerializeAsString());
    // The second entry is player 8, so 100·8 = 800 also shows that the order of players is kept.
    EXPECT_EQ(back.playerinfos(1).playerinfo().dealt(), 800.0f);
}

}  // namespace
}  // namespace Orvex::Data
