// The local server's sample rows of the gear tables and the test hero presets: every table loads and
// prepares, and each sample preset applies to a fresh character record whose combat power can then
// be computed from the sample tables alone.
#include <filesystem>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "battle_point_fixture.h"
#include "data/core/CharacterData.h"
#include "data/core/ItemTable.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/BlessSuitConfigTable.h"
#include "data/gear/BlessTable.h"
#include "data/gear/EquipBasicTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/GemTable.h"
#include "data/gear/GodWordsTable.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/WordsTable.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/hero/SkillTable.h"
#include "data/hero/SkillUnlockTable.h"
#include "data/hero/TestHeroDataTable.h"
#include "data/hero/TestSupportGodWordTable.h"

namespace Orvex::Config::BattlePointTest {
namespace {

class PresetSampleRowsTest : public HeroTables {};

TEST_F(PresetSampleRowsTest, SamplePresetsApplyAndAreValued) {
    Sample<BuffsPropertyTable>();
    Sample<BattlePointTable>();
    Sample<SkillTable>();
    Sample<HeroUpgradeTable>();
    Sample<PromotionConfigTable>();
    Sample<SkillUnlockTable>();
    Sample<ItemTable>();
    Sample<EquipTable>();
    Sample<EquipBasicTable>();
    Sample<GemTable>();
    Sample<BlessTable>();
    Sample<BlessSuitConfigTable>();
    auto artifacts = Sample<ArtifactTable>();
    auto supporters = Sample<SupportTable>();
    Sample<SupportUpgradeTable>();
    auto supporterArtifacts = Sample<SupportArtifactTable>();
    Sample<WordsTable>();
    auto godWords = Sample<GodWordsTable>();
    Sample<ShowTable>();
    auto tests = Sample<TestSupportGodWordTable>();
    auto presets = Sample<TestHeroDataTable>();
    ASSERT_TRUE(presets && tests && supporters && supporterArtifacts && godWords && artifacts);

    // The test supporters' rows name supporters, supporter artifacts and god words that exist.
    for (const auto& e : tests->Contents()) {
        EXPECT_NO_THROW(supporters->GetSupporterConfigById(e.key()));
        EXPECT_NO_THROW(godWords->GetGodWordSuitConfig(e.value().godwordid()));
        for (std::uint32_t q : {3u, 4u, 5u}) {
            EXPECT_NO_THROW(supporterArtifacts->GetSupporterArtifactConfig(
                TestSupportGodWordTable::GetArtifactIdByQuality(e.value(), q)));
        }
    }

    InstalledGearRecordTables recordTables;
    for (const auto& e : presets->Contents()) {
        auto c = std::make_shared<Data::CharacterData>();
        c->InitCache();
        ASSERT_NO_THROW(presets->Apply(e.value(), *c, e.key() % 2 == 1)) << "preset " << e.key();
        c->Record().set_artifact(1);  // carry artifact 1, which the presets give
        Buffs buffs;
        std::uint32_t power = 0;
        ASSERT_NO_THROW(power = BattlePointRules::CalculateBattlePoint(*c, &buffs))
            << "preset " << e.key();
        EXPECT_GT(power, 5000u) << "preset " << e.key();  // the artifact bonus and more
        EXPECT_FALSE(buffs.empty());
    }
}

}  // namespace
}  // namespace Orvex::Config::BattlePointTest
