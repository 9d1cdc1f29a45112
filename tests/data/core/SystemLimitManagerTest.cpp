/*
 * Checks where each game cap comes from: the limit table when it is loaded, otherwise the
 * feature's own table or source slot, otherwise a fixed default. The getters are static and take
 * no table, so a test steers them through shared state: tables loaded through the fixture, and the
 * function slots of SystemLimitSources, which the fixture points at its own lists. A test fills
 * the lists, loads what it needs and then asks. The trial cap departs from the usual order, as it
 * needs the trial source even when the limits are loaded.
 */
#include "data/core/SystemLimitManager.h"

#include <gtest/gtest.h>

#include "ConfigsExtensionsTestSupport.h"
#include "data/core/SystemLimitSources.h"
#include "data/core/SystemLimitTable.h"
#include "data/gear/GemTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/SkillUnlockTable.h"

namespace Orvex::Config {
namespace {

using CoreTest::ErrorOf;
using LimitSources = SystemLimitSources;

// The five building caps all differ, so a getter that reads the wrong field shows at once. One
// test edits this text by searching for exact pieces of it, so spacing around the colons matters.
constexpr const char* kLimits = R"({"Contents":{"1":{
    "MaxLevel":40,"MaxFloor":0,"MaxLibraryLevel":15,"MaxVaultLevel":16,"MaxTavernLevel":14,
    "MaxMainCastleLevel":13,"MaxSmithyLevel":12,
    "SkillLevelLimit":[{"BuildingLevel":1,"Level":5},{"BuildingLevel":3,"Level":9}],
    "ArtifactLevelLimit":[{"BuildingLevel":2,"Level":30}],
    "GodWordLimit":0,"GemLevelLimit":8,"SupporterArtifactLimit":150,"MonsterFestivalLimit":9,
    "TrialLimit":2,"GuildBossLimit":6,"OfflineFloorLimit":0}}})";

// Fallback slots over plain lists; "not loaded" unless given.
class SystemLimitManagerTest : public ::testing::Test {
protected:
    // The slots read the fixture's members when they are called, not when they are installed, so a
    // test may change a list at any later point.
    void SetUp() override {
        LimitSources::StageKeys = [this] { return stage; };
        // Two optionals are nested here. An empty outer one means the building table is not
        // loaded; an empty inner one means it is loaded but lacks this building. A listed building
        // gives its levels, which may themselves be an empty list.
        LimitSources::BuildingLevels =
            [this](std::uint32_t id) -> std::optional<LimitSources::Values> {
            if (!buildingsLoaded)
                return std::nullopt;
            auto it = buildings.find(id);
            if (it == buildings.end())
                return LimitSources::Values{};
            return LimitSources::Values{it->second};
        };
        LimitSources::GodWordsLimitKeys = [this] { return godWords; };
        LimitSources::BossFightKeys = [this] { return bossFights; };
        LimitSources::GuildBossKeys = [this] { return guildBosses; };
        LimitSources::TrialKeys = [this] { return trials; };
        // The result carries the id it was asked for, so a test can tell which trial was looked
        // up: id 2 gives 515, id 4 gives 1027.
        LimitSources::TrialMaxFloor = [](std::uint32_t id) {
            return static_cast<std::int32_t>(id * 256 + 3);
        };
    }
    // The slots are static and outlive the fixture, while their lambdas hold its address; left in
    // place, they would point at a destroyed object.
    void TearDown() override {
        LimitSources::StageKeys = {};
        LimitSources::BuildingLevels = {};
        LimitSources::GodWordsLimitKeys = {};
        LimitSources::BossFightKeys = {};
        LimitSources::GuildBossKeys = {};
        LimitSources::TrialKeys = {};
        LimitSources::TrialMaxFloor = {};
    }

    CoreTest::TableRows tables;
    // These start without a value, which means "not loaded". Assigning an empty vector means
    // something else, a loaded table with no rows, and the getters treat the two differently.
    LimitSources::Values stage, godWords, bossFights, guildBosses, trials;
    bool buildingsLoaded = false;
    std::map<std::uint32_t, std::vector<std::uint32_t>> buildings;
};

TEST_F(SystemLimitManagerTest, LoadedLimitsAnswerAsTheyStand) {
    ASSERT_NE(tables.Load<SystemLimitTable>(kLimits), nullptr);
    // The trial source must be loaded for the limit to count. The cap then follows TrialLimit 2
    // and gives 515, not the highest listed trial 3, which would give 771.
    trials = std::vector<std::uint32_t>{1, 2, 3};
    EXPECT_EQ(SystemLimitManager::GetMaxPlayerLevel(), 40u);
    EXPECT_EQ(SystemLimitManager::GetMaxFloor(), 0u);         // 0 is a value, not "absent"
    EXPECT_EQ(SystemLimitManager::GetMaxOfflineFloor(), 0u);  // 0 means MaxFloor
    EXPECT_EQ(SystemLimitManager::GetMaxGodWordLevel(), 0u);
    EXPECT_EQ(SystemLimitManager::GetMaxGemLevel(), 8u);
    EXPECT_EQ(SystemLimitManager::GetMaxSupporterArtifactEquipLevel(), 150u);
    EXPECT_EQ(SystemLimitManager::GetMaxMonsterFestivalId(), 9u);
    EXPECT_EQ(SystemLimitManager::GetMaxGuildBossId(), 6u);
    EXPECT_EQ(SystemLimitManager::GetMaxTrialLevel(), 2 * 256 + 3);

    // Ids 2 to 6 take the smithy, castle, tavern, library and vault fields in that order; an id
    // outside them gets 1.
    const std::pair<std::uint32_t, std::uint32_t> buildingCases[] = {
        {2, 12}, {3, 13}, {4, 14}, {5, 15}, {6, 16}, {1, 1}, {7, 1}, {0, 1}};
    for (auto [id, level] : buildingCases)
        EXPECT_EQ(SystemLimitManager::GetMaxBuildingLevel(id), level) << id;

    struct UpgradeCase {
        std::uint32_t building, level, expected;
    };
    // Building 5 reads SkillLevelLimit and building 6 ArtifactLevelLimit. A level between two
    // entries does not take the lower one: library level 2 gives 1, not the 5 listed for level 1.
    const UpgradeCase upgradeCases[] = {
        {5, 1, 5},  {5, 3, 9}, {5, 2, 1},  {5, 4, 1},  // exactly listed library levels, else 1
        {6, 2, 30}, {6, 1, 1}, {3, 10, 1}, {4, 1, 1},
    };
    for (const UpgradeCase& c : upgradeCases) {
        EXPECT_EQ(SystemLimitManager::GetMaxUpgradeLevelByBuildingLevel(c.building, c.level),
                  c.expected)
            << c.building << "/" << c.level;
    }
    // The overload accepts a type that offers just these two methods; id 5 at level 3 leads to the
    // same 9 as the pair above.
    struct Building {
        std::uint32_t ID() const { return 5; }
        std::uint32_t GetLevel() const { return 3; }
    };
    EXPECT_EQ(SystemLimitManager::GetMaxUpgradeLevelByBuildingLevel(Building{}), 9u);
}

TEST_F(SystemLimitManagerTest, OfflineFloorLimitWinsWhenSet) {
    std::string json = kLimits;
    // The lengths 21 and 12 cover the searched texts exactly, including quotes, colon and the 0.
    // If a text were not found, replace would throw. MaxFloor is set to 90 so that the 7 cannot
    // have come from it.
    json.replace(json.find("\"OfflineFloorLimit\":0"), 21, "\"OfflineFloorLimit\":7");
    json.replace(json.find("\"MaxFloor\":0"), 12, "\"MaxFloor\":90");
    tables.Load<SystemLimitTable>(json);
    EXPECT_EQ(SystemLimitManager::GetMaxOfflineFloor(), 7u);
    EXPECT_EQ(SystemLimitManager::GetMaxFloor(), 90u);
}

TEST_F(SystemLimitManagerTest, WithoutLimitsTheFeatureTablesAnswer) {
    // The keys are out of order on purpose: 3 is the highest, but 2 comes last and is the answer.
    tables.Load<HeroUpgradeTable>(R"({"Contents":{"1":{"RankExp":[{"Rank":1,"Exp":10}]},
      "3":{"RankExp":[{"Rank":1,"Exp":10}]},"2":{"RankExp":[{"Rank":1,"Exp":10}]}}})");
    EXPECT_EQ(SystemLimitManager::GetMaxPlayerLevel(), 2u);  // the last key in file order

    // The largest value stands in the middle, so taking the first or the last key would fail.
    stage = std::vector<std::uint32_t>{3, 12, 7};
    godWords = std::vector<std::uint32_t>{1, 5};
    tables.Load<GemTable>(
        R"({"Contents":{"102001":{"Level":4,"Type":1},"102002":{"Level":2,"Type":2}}})");
    tables.Load<SupportArtifactTable>(
        R"({"Contents":{"1":{"EquipRank":120},"2":{"EquipRank":240},"3":{}}})");
    guildBosses = std::vector<std::uint32_t>{2, 4, 3};
    // The list must be given a value, even an empty one, before elements are added through the
    // optional.
    bossFights = std::vector<std::uint32_t>{};
    for (std::uint32_t k = 1; k <= 20; ++k)
        bossFights->push_back(k);
    bossFights->push_back(1001);
    trials = std::vector<std::uint32_t>{4, 2};
    buildingsLoaded = true;
    buildings[5] = {1, 8, 3};

    EXPECT_EQ(SystemLimitManager::GetMaxFloor(), 12u);
    EXPECT_EQ(SystemLimitManager::GetMaxOfflineFloor(), 12u);
    EXPECT_EQ(SystemLimitManager::GetMaxGodWordLevel(), 5u);
    EXPECT_EQ(SystemLimitManager::GetMaxGemLevel(), 4u);
    EXPECT_EQ(SystemLimitManager::GetMaxSupporterArtifactEquipLevel(), 240u);
    EXPECT_EQ(SystemLimitManager::GetMaxMonsterFestivalId(), 20u);  // 1001 is not a festival boss
    EXPECT_EQ(SystemLimitManager::GetMaxGuildBossId(), 4u);
    EXPECT_EQ(SystemLimitManager::GetMaxTrialLevel(), 4 * 256 + 3);
    EXPECT_EQ(SystemLimitManager::GetMaxBuildingLevel(5), 8u);
    EXPECT_EQ(SystemLimitManager::GetMaxBuildingLevel(6), 1u);  // a building the table lacks

    // Without limits the library's cap is one more than the longest UpgradeCost: four costs give
    // 5. The building level plays no part, as 0 and 9 answer alike.
    tables.Load<SkillUnlockTable>(R"({"Contents":{"1":{"SkillID":501,"UpgradeCost":[1,2]},
      "2":{"SkillID":502,"UpgradeCost":[1,2,3,4]},"3":{"SkillID":503}}})");
    EXPECT_EQ(SystemLimitManager::GetMaxUpgradeLevelByBuildingLevel(5, 0), 5u);
    EXPECT_EQ(SystemLimitManager::GetMaxUpgradeLevelByBuildingLevel(5, 9), 5u);
}

// The caps of the feature tables when none of them is loaded.
void ExpectFeatureDefaults() {
    // Shared by two tests: one has the slots installed but reporting "not loaded", the other has
    // no slots at all. Both must give the same numbers.
    EXPECT_EQ(SystemLimitManager::GetMaxFloor(), 0u);
    EXPECT_EQ(SystemLimitManager::GetMaxOfflineFloor(), 0u);
    EXPECT_EQ(SystemLimitManager::GetMaxBuildingLevel(3), 1u);
    EXPECT_EQ(SystemLimitManager::GetMaxGodWordLevel(), 1u);
    EXPECT_EQ(SystemLimitManager::GetMaxGemLevel(), 1u);
    EXPECT_EQ(SystemLimitManager::GetMaxSupporterArtifactEquipLevel(), 300u);
    EXPECT_EQ(SystemLimitManager::GetMaxMonsterFestivalId(), 11u);
    EXPECT_EQ(SystemLimitManager::GetMaxGuildBossId(), 15u);
    EXPECT_EQ(SystemLimitManager::GetMaxTrialLevel(), 1283);
}

TEST_F(SystemLimitManagerTest, WithoutAnyTableTheDefaultsAnswer) {
    EXPECT_EQ(SystemLimitManager::GetMaxPlayerLevel(), 4u);
    ExpectFeatureDefaults();
    EXPECT_EQ(SystemLimitManager::GetMaxUpgradeLevelByBuildingLevel(5, 3), 1u);

    // The vault's formula needs no table: 20 more every 5 levels, from 21.
    const std::pair<std::uint32_t, std::uint32_t> vault[] = {
        {0, 21}, {4, 21}, {5, 41}, {9, 41}, {12, 61}};
    // The division drops the remainder: level 12 holds two full steps of five, so 21 + 2 * 20 =
    // 61, while level 4 holds none and stays at 21.
    for (auto [level, expected] : vault) {
        EXPECT_EQ(SystemLimitManager::GetMaxUpgradeLevelByBuildingLevel(6, level), expected)
            << level;
    }
    EXPECT_EQ(SystemLimitManager::GetMaxUpgradeLevelByBuildingLevel(3, 10), 1u);
}

TEST_F(SystemLimitManagerTest, TrialLevelAsksTheTrialTableFirst) {
    tables.Load<SystemLimitTable>(kLimits);
    EXPECT_EQ(SystemLimitManager::GetMaxTrialLevel(), 1283);  // no trial table, limits or not
    // The list only has to count as loaded. Its single id 1 is not the one looked up: the error
    // names id 2, which comes from TrialLimit, and reaches the caller unchanged.
    trials = std::vector<std::uint32_t>{1};
    // The return type must be written out, since a body that only throws would be deduced as void
    // and would not fit the slot.
    LimitSources::TrialMaxFloor = [](std::uint32_t id) -> std::int32_t {
        throw std::runtime_error("没有Id为" + std::to_string(id) + "的试炼配置");
    };
    EXPECT_EQ(ErrorOf([] { SystemLimitManager::GetMaxTrialLevel(); }), "没有Id为2的试炼配置");
}

// A table that is loaded but yields no candidate is an error, whereas one that is not loaded gives
// the default. Only the presence of a message is checked, not its wording.
TEST_F(SystemLimitManagerTest, LoadedButEmptyFallbackTablesFail) {
    stage = std::vector<std::uint32_t>{};
    // Both ids lie outside the festival range, so the list has entries but none is left to choose
    // from.
    bossFights = std::vector<std::uint32_t>{1000, 1001};
    buildingsLoaded = true;
    // This creates an entry with no levels, unlike a building missing from the map, which answers
    // 1.
    buildings[2] = {};
    EXPECT_NE(ErrorOf([] { SystemLimitManager::GetMaxFloor(); }), "");
    EXPECT_NE(ErrorOf([] { SystemLimitManager::GetMaxMonsterFestivalId(); }), "");
    EXPECT_NE(ErrorOf([] { SystemLimitManager::GetMaxBuildingLevel(2); }), "");
    tables.Load<HeroUpgradeTable>("{}");
    EXPECT_NE(ErrorOf([] { SystemLimitManager::GetMaxPlayerLevel(); }), "");
}

TEST_F(SystemLimitManagerTest, BadLimitTablesAreNotPublished) {
    // The limits are read from the row with key 1, so a table holding only row 2 is refused while
    // loading.
    EXPECT_THROW(tables.Load<SystemLimitTable>(R"({"Contents":{"2":{"MaxLevel":9}}})"),
                 std::out_of_range);
    EXPECT_EQ(SystemLimitTable::Instance(), nullptr);
    // Building level 1 is listed twice, which would leave its cap ambiguous; the load throws and
    // no table is installed.
    EXPECT_THROW(tables.Load<SystemLimitTable>(R"({"Contents":{"1":{"SkillLevelLimit":[
      {"BuildingLevel":1,"Level":2},{"BuildingLevel":1,"Level":3}]}}})"),
                 std::invalid_argument);
    EXPECT_EQ(SystemLimitTable::Instance(), nullptr);
    EXPECT_EQ(SystemLimitManager::GetMaxPlayerLevel(), 4u);  // the caps fall back
}

TEST_F(SystemLimitManagerTest, HeroLevelTableAnswersItsMaximumThroughTheLimits) {
    auto heroUpgrade =
        tables.Load<HeroUpgradeTable>(R"({"Contents":{"1":{"RankExp":[{"Rank":1,"Exp":10}]},
      "2":{"RankExp":[{"Rank":1,"Exp":10}]}}})");
    tables.Load<SystemLimitTable>(kLimits);
    // The hero table's own last key is 2, so the 40 comes from the limits. Dropping them changes
    // the next answer, which shows that the maximum is not kept from the first call.
    EXPECT_EQ(heroUpgrade->MaxLevel(), 40u);
    tables.Drop<SystemLimitTable>();
    EXPECT_EQ(heroUpgrade->MaxLevel(), 2u);
}

// Areas not built install no slot: their caps answer the defaults, with or without the limit table
// for the trial level.
TEST_F(SystemLimitManagerTest, UninstalledSourcesAnswerTheDefaults) {
    // Called by hand to clear the slots SetUp installed. The framework calls it again after the
    // test, which does no harm because it only assigns empty functions.
    TearDown();
    ExpectFeatureDefaults();
    tables.Load<SystemLimitTable>(kLimits);
    EXPECT_EQ(SystemLimitManager::GetMaxTrialLevel(), 1283);
}

}  // namespace
}  // namespace Orvex::Config
