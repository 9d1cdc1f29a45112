// The local server's sample rows of the tables combat power reads, with the default weapon 1000
// added to the artifact table, published for one test.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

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
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/gear/WordsTable.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/hero/SkillTable.h"
#include "platform/io/Files.h"
#include "support/TableRows.h"

namespace Orvex::Data::ModelTest {

// Publishes the rows in its constructor, so a fixture holding this class as a member has its
// tables in place before its own SetUp runs. Most tables take the sample rows unchanged, the two
// god-word tables take rows written here, and the artifact table is read, extended in memory and
// loaded last.
class SampleTables {
public:
    SampleTables() {
        rows.LoadSample<Config::ItemTable>();
        rows.LoadSample<Config::BlessSuitConfigTable>();
        rows.LoadSample<Config::BlessTable>();
        rows.LoadSample<Config::EquipBasicTable>();
        rows.LoadSample<Config::EquipTable>();
        rows.LoadSample<Config::GemTable>();
        // The sample has no god-word parts: god word 1 with six parts of its own.
        rows.Load<Config::WordsTable>(
            R"({"Contents":{"1":{"ItemId":300001,"Buff":[1]},"2":{"ItemId":300002,"Buff":[2]},
      "3":{"ItemId":300003,"Buff":[3]},"4":{"ItemId":300004},"5":{"ItemId":300005},"6":{"ItemId":300006}}})");
        // The compound numbers are the ItemId values of the parts above, not their row keys, so
        // both literals must change together. From level 1 to level 2 the first two parts go from
        // 300001 and 300002 to 300003 and 300004; the other four stay.
        rows.Load<Config::GodWordsTable>(R"({"Contents":{"1":{"Property":[2],"GodWords":[
      {"Level":1,"Compound1":300001,"Compound2":300002,"Compound3":300004,"Compound4":300004,"Compound5":300005,"Compound6":300006},
      {"Level":2,"Compound1":300003,"Compound2":300004,"Compound3":300004,"Compound4":300004,"Compound5":300005,"Compound6":300006}]}}})");
        rows.LoadSample<Config::ShowTable>();
        rows.LoadSample<Config::SupportArtifactTable>();
        rows.LoadSample<Config::SupportTable>();
        rows.LoadSample<Config::SupportUpgradeTable>();
        rows.LoadSample<Config::BattlePointTable>();
        rows.LoadSample<Config::BuffsPropertyTable>();
        rows.LoadSample<Config::HeroUpgradeTable>();
        rows.LoadSample<Config::PromotionConfigTable>();
        rows.LoadSample<Config::SkillTable>();
        auto artifacts = nlohmann::json::parse(platform::Files::ReadAllText(
            TestSupport::TableRows::SampleFile(Config::ArtifactTable::TableName())));
        // A copy, not a reference, so the new ID and Mod leave row 7 as it is. Row 7 has to exist
        // in the sample: on a missing key this would yield null, and row 1000 would end up with
        // nothing but those two fields.
        auto weapon = artifacts["Contents"]["7"];
        weapon["ID"] = 1000;
        weapon["Mod"] = "weapon_1000";
        // Tests that build a model without an artifact expect id 1000 and the model name
        // "weapon_1000", which come from this row.
        artifacts["Contents"]["1000"] = weapon;
        rows.Load<Config::ArtifactTable>(artifacts.dump());
    }

    // Holds the loaded rows for as long as the owning fixture lives.
    TestSupport::TableRows rows;
};

}  // namespace Orvex::Data::ModelTest
