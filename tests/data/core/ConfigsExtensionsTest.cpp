/*
 * Checks the static helpers of ConfigsExtensions by setting up small data and comparing the
 * answers with fixed expectations. The fixture owns three fakes and installs pointers to them in
 * CE before a test body runs; the test then changes their plain fields and calls the same helper
 * again, so an answer reflects the state at that moment. Helpers that take a table, a row or a
 * piece as an argument get local structs or rows loaded from JSON instead. What the setters
 * install is static state that outlives a single test, so it has to be removed afterwards.
 */
#include "data/core/ConfigsExtensions.h"

#include <gtest/gtest.h>

#include "ConfigsExtensionsTestSupport.h"
#include "DataStructs/UserData.pb.h"
#include "data/core/ConfigsExtensionsFakeFriend.h"
#include "data/core/ItemTable.h"
#include "data/gear/EquipBasicTable.h"
#include "data/gear/EquipTable.h"
#include "framework/ClientTime.h"

namespace Orvex::Config {
namespace {

using CoreTest::ErrorOf;
using CE = ConfigsExtensions;
using E = ElementType;

// The sources installed for one test, removed after it.
class ConfigsExtensionsTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so the fakes start with empty fields here. No
    // translation provider is installed, which means texts come from the built-in strings until a
    // test sets one.
    void SetUp() override {
        CE::SetPlayer(&player);
        CE::SetTaskTables(&tasks);
        CE::SetActivityPoints(&points);
    }
    // CE keeps bare pointers to members of this fixture, so they are cleared before the members
    // are destroyed. The translation provider is cleared too, although SetUp does not set it,
    // because some tests install a local one. Running this twice does no harm, and one test relies
    // on that by calling it by hand.
    void TearDown() override {
        CE::SetPlayer(nullptr);
        CE::SetTaskTables(nullptr);
        CE::SetActivityPoints(nullptr);
        CE::SetTranslationProvider(nullptr);
    }

    // Gives write access to the record behind the installed player. FakePlayer returns its
    // character by reference, so a change made here is seen by the next helper call without
    // installing anything again.
    Data::CharacterDataProto& Record() { return player.character.Record(); }

    CoreTest::FakePlayer player;
    CoreTest::FakeTaskTables tasks;
    CoreTest::FakeActivityPoints points;
};

// The fixed data is built at its first use, in the language current then. Its suite runs in a
// process of its own (ALONE in CMakeLists.txt), so it uses the data first whatever the order.
class ConfigsExtensionsFirstUseTest : public ConfigsExtensionsTest {};

TEST_F(ConfigsExtensionsFirstUseTest, FixedDataIsBuiltOnceInTheLanguageOfItsFirstUse) {
    CoreTest::TaggedTranslation zh("zh"), en("en");
    CE::SetTranslationProvider(&zh);
    // Both friends are requested while "zh" is installed, before the switch below. If either were
    // first used after the switch, its name would carry the "en" tag.
    const CE::FakeFriend& f1 = CE::FAKE_FRIEND1();
    const CE::FakeFriend& f2 = CE::FAKE_FRIEND2();
    CE::SetTranslationProvider(&en);
    EXPECT_EQ(CE::FAKE_FRIEND1().Name, "zh:10717");
    EXPECT_EQ(f2.Name, "zh:10718");

    // Addresses are compared, not values: the list has to refer to the two shared objects
    // themselves. ASSERT is used because the loop below dereferences these pointers.
    ASSERT_EQ(CE::FAKE_FRIENDS()[0], &f1);
    ASSERT_EQ(CE::FAKE_FRIENDS()[1], &f2);
    EXPECT_EQ(f1.ID, 0u);  // chosen for an encounter, either sends friend id 0
    EXPECT_EQ(f2.ID, 0u);
    EXPECT_EQ(f1.Avatar, "headmale");
    EXPECT_EQ(f2.Avatar, "headfemale");
    EXPECT_EQ(f1.Gender, 0u);
    EXPECT_EQ(f2.Gender, 1u);
    for (const CE::FakeFriend* f : CE::FAKE_FRIENDS()) {
        EXPECT_EQ(f->Level, 2u);
        EXPECT_EQ(f->CurrentLevel, 20u);
        EXPECT_EQ(f->Exp, 24015.0);
        EXPECT_EQ(f->CombatPoint, 46536u);
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(f->Upgrade[i], 20u);
            EXPECT_EQ(f->EquipEvolveLevel[i], 1u);
            const auto& piece = f->Equip[i];
            // Position i holds the piece with ID and EID i + 1, so index 0 has 1 and index 7 has
            // 8.
            EXPECT_EQ(piece.ID, i + 1);
            EXPECT_EQ(piece.EID, i + 1);
            EXPECT_EQ(piece.Level, 20u);
            EXPECT_EQ(piece.Quality, 1u);
            EXPECT_EQ(piece.DropLevel, 2u);
            // Has to stop the test on a wrong size, because the next lines index Equips up to 7
            // and a shorter vector would be read past its end.
            ASSERT_EQ(f->Equips.size(), 8u);
            EXPECT_EQ(f->Equips[i].ID, piece.ID);
            EXPECT_NE(&f->Equips[i], &piece);  // separate objects with the same values
        }
        ASSERT_EQ(f->Artifacts.size(), 1u);
        EXPECT_EQ(f->Artifacts[0].ID, f->Artifact.ID);
        EXPECT_EQ(f->Artifact.Level, 1u);
    }
    // Reduces skills to their ids in the given order, so the comparisons below check order as well
    // as content.
    auto ids = [](const std::vector<CE::FakeFriend::SkillData>& skills) {
        std::vector<std::uint32_t> v;
        for (const auto& s : skills)
            v.push_back(s.ID);
        return v;
    };
    EXPECT_EQ(ids({f1.Skill1, f1.Skill2, f1.Skill3}), (std::vector<std::uint32_t>{2, 11, 14}));
    EXPECT_EQ(ids(f1.Skills), (std::vector<std::uint32_t>{2, 11, 14}));
    EXPECT_EQ(ids({f2.Skill1, f2.Skill2, f2.Skill3}), (std::vector<std::uint32_t>{17, 15, 16}));
    // The list order differs from the fields here: Skill2 and Skill3 are 15 and 16, while Skills
    // has 16 before 15. Filling one from the other in order would break this expectation, whereas
    // for the first friend both orders agree.
    EXPECT_EQ(ids(f2.Skills), (std::vector<std::uint32_t>{17, 16, 15}));
    EXPECT_EQ(f1.Artifact.ID, 5u);
    EXPECT_EQ(f2.Artifact.ID, 2u);

    EXPECT_EQ(CE::TwoHourGoldCost, std::make_pair(CE::DIAMOND_ID, 60));
    EXPECT_EQ(CE::TwentyHourGoldCost, std::make_pair(100003u, 540));
}

TEST_F(ConfigsExtensionsTest, BossEnvironmentsMatchSceneNamesExactly) {
    // Copied into a vector of pairs so that one comparison covers names, ids, the number of
    // entries and the order in which BossEnv iterates.
    std::vector<std::pair<std::string, std::uint32_t>> rows(CE::BossEnv().begin(),
                                                            CE::BossEnv().end());
    EXPECT_EQ(rows,
              (std::vector<std::pair<std::string, std::uint32_t>>{{"Map_Ice", 110000},
                                                                  {"Map_Library", 120000},
                                                                  {"Map_Forest", 130000},
                                                                  {"Map_Fire", 140000},
                                                                  {"Map_Dungeon_New", 150000}}));
    struct Row {
        std::string name;
        const std::string& scene() const { return name; }
    };
    // Stands in for the map style table. The helper accepts any type with a fitting GetScene, and
    // the ids it asks for are recorded; asked is mutable because GetScene is const.
    struct MapStyles {
        mutable std::vector<std::uint32_t> asked;
        const Row& GetScene(std::uint32_t id) const {
            asked.push_back(id);
            // Static because a reference to it is returned and must stay valid after the call.
            static const Row boss{"Map_Ice_Boss"};
            return boss;
        }
    } styles;
    // The scene name selects the id and the table supplies the row: "Map_Forest" gives 130000,
    // GetScene(130000) is called once, and the row it returns is the result.
    EXPECT_EQ(CE::GetBossFightEnvironment(styles, Row{"Map_Forest"}).name, "Map_Ice_Boss");
    EXPECT_EQ(styles.asked, std::vector<std::uint32_t>{130000});
    EXPECT_THROW(CE::GetBossFightEnvironment(styles, Row{"map_forest"}), std::out_of_range);
}

TEST_F(ConfigsExtensionsTest, RestraintFollowsTheGrid) {
    // Rows owner, columns target, None to 6; SA super attack, SD super defend, A attack, D defend.
    const char* grid[7][7] = {
        //    None Fire Water Wood Light Dark  6
        {"-", "-", "-", "-", "-", "-", "-"},    // None
        {"-", "-", "SD", "SA", "D", "-", "-"},  // Fire
        {"-", "SA", "-", "SD", "D", "-", "-"},  // Water
        {"-", "SD", "SA", "-", "D", "-", "-"},  // Wood
        {"-", "-", "-", "-", "-", "A", "-"},    // Light
        {"-", "A", "A", "A", "A", "-", "-"},    // Dark
        {"-", "-", "-", "-", "-", "-", "-"},    // 6
    };
    // Walks the 49 pairs of values 0 to 6, including 6, which lies past Dark and has no relation
    // to anything. At most one of the four checks is true for a pair: Fire (1) against Wood (3) is
    // "SA", so only IsSuperAttackRestrain holds.
    for (int o = 0; o < 7; ++o) {
        for (int t = 0; t < 7; ++t) {
            const E owner = static_cast<E>(o), target = static_cast<E>(t);
            // A std::string, so that == below compares the text and not the addresses of two
            // literals.
            const std::string expected = grid[o][t];
            EXPECT_EQ(CE::IsSuperAttackRestrain(owner, target), expected == "SA") << o << "," << t;
            EXPECT_EQ(CE::IsSuperDefendRestrain(owner, target), expected == "SD") << o << "," << t;
            EXPECT_EQ(CE::IsAttackRestrain(owner, target), expected == "A") << o << "," << t;
            EXPECT_EQ(CE::IsDefendRestrain(owner, target), expected == "D") << o << "," << t;
            // Super defend is super attack seen from the other side: Water against Fire is SA, so
            // Fire against Water is SD. The plain relations have no such mirror: Dark against Fire
            // is A, yet Fire against Dark is nothing.
            EXPECT_EQ(CE::IsSuperDefendRestrain(owner, target),
                      CE::IsSuperAttackRestrain(target, owner));
        }
    }
}

TEST_F(ConfigsExtensionsTest, ColourCodesByRank) {
    struct Case {
        std::int32_t rank;
        const char* color;
        const char* draw;
    };
    // Ranks 2 to 5 have colours of their own, and the values on either side fall back to white.
    // The draw colour differs from the normal one at ranks 3 and 4 only.
    const Case cases[] = {{-1, "[ffffff]", "[ffffff]"}, {0, "[ffffff]", "[ffffff]"},
                          {1, "[ffffff]", "[ffffff]"},  {2, "[009209]", "[009209]"},
                          {3, "[249bff]", "[00F4FF]"},  {4, "[ff00ff]", "[FD87FF]"},
                          {5, "[ff9d00]", "[ff9d00]"},  {6, "[ffffff]", "[ffffff]"}};
    for (const Case& c : cases) {
        EXPECT_EQ(CE::GetColorString(c.rank), c.color) << c.rank;
        // The same rank passed as unsigned. Here -1 turns into 4294967295, which must also end in
        // the white fallback.
        EXPECT_EQ(CE::GetColorString(static_cast<std::uint32_t>(c.rank)), c.color) << c.rank;
        EXPECT_EQ(CE::GetDrawColorString(c.rank), c.draw) << c.rank;
    }
}

TEST_F(ConfigsExtensionsTest, ColourStringsOfMapStyles) {
    using Color = CE::Color;
    struct Case {
        const char* text;
        Color expected;
        std::size_t errors;
    };
    // Each pair of hex digits is one channel in the order red, green, blue, alpha, divided by 255:
    // 80 is 128, giving 128 / 255. A leading # and spaces are ignored. Fewer than four pairs gives
    // black silently, while text that is not hex gives black and one logged error.
    const Case cases[] = {
        {"FFFFFF80", Color(1, 1, 1, 128 / 255.0f), 0},
        {"FF8000FF", Color(1, 128 / 255.0f, 0, 1), 0},
        {"#FF8000FF", Color(1, 128 / 255.0f, 0, 1), 0},
        {"ff 80 00 ff", Color(1, 128 / 255.0f, 0, 1), 0},
        {"FF8000", Color::Black(), 0},
        {"", Color::Black(), 0},
        {"FFZZFFFF", Color::Black(), 1},
        {"0000FF80FFFFFF", Color(0, 0, 1, 128 / 255.0f), 0},  // seven pairs: the first four
        {"FFFFFFFF中文", Color::Black(), 1},                  // word characters beyond ASCII
    };
    // GetColor takes a row and a function that reads the text from it; here the row is the text
    // itself.
    auto self = [](const std::string& s) { return s; };
    for (const Case& c : cases) {
        // Created anew for each case, so the count belongs to that case alone.
        CoreTest::ErrorLog log;
        EXPECT_EQ(CE::GetColor(std::string(c.text), self), c.expected) << c.text;
        EXPECT_EQ(log.lines.size(), c.errors) << c.text;
    }
    CoreTest::ErrorLog log;
    // An exception from the reading function does not reach the caller: the result is black and
    // one error is logged.
    const Color failed =
        CE::GetColor(0, [](int) -> std::string { throw std::runtime_error("no string"); });
    EXPECT_EQ(failed, Color::Black());
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ConfigsExtensionsTest, ElementAndRaceNames) {
    const std::tuple<E, const char*, const char*> elements[] = {
        {E::Fire, "Fire", "火"},     {E::Water, "Water", "水"}, {E::Wood, "Wood", "木"},
        {E::Light, "Light", "光"},   {E::Dark, "Dark", "暗"},   {E::None, "", ""},
        {static_cast<E>(6), "", ""},
    };
    // These are the texts without a provider. None and the out-of-range value 6 give empty
    // strings, not an error.
    for (const auto& [type, name, text] : elements) {
        EXPECT_EQ(CE::GetNameByElementType(type), name);
        EXPECT_EQ(CE::GetChNameByElementType(type), text);
    }
    const std::pair<MonsterRacial, const char*> races[] = {
        {MonsterRacial::Dragon, "龙族"},  {MonsterRacial::Orc, "兽族"},
        {MonsterRacial::Demon, "恶魔族"}, {MonsterRacial::Undead, "亡灵族"},
        {MonsterRacial::Elf, "精灵族"},   {MonsterRacial::Giant, "巨人族"},
        {MonsterRacial::None, "无"},      {static_cast<MonsterRacial>(9), "无"},
    };
    // Unlike elements, races have a text for None, and the unknown value 9 shares it.
    for (const auto& [racial, text] : races)
        EXPECT_EQ(CE::ToSpecialString(racial), text);
    EXPECT_EQ(CE::GetSpriteNameByRacialType(MonsterRacial::Giant), "Racial6");
    EXPECT_EQ(CE::GetSpriteNameByRacialType(MonsterRacial::None), "Racial0");

    // With the localization layer the texts come by id in the current language.
    CoreTest::TaggedTranslation en("en");
    CE::SetTranslationProvider(&en);
    EXPECT_EQ(CE::GetChNameByElementType(E::Dark), "en:10720");
    EXPECT_EQ(CE::GetChNameByElementType(E::Light), "en:10722");
    // Still empty with a provider installed. TaggedTranslation would have returned a text starting
    // with "en:", so no translated text is used for an unknown element.
    EXPECT_EQ(CE::GetChNameByElementType(static_cast<E>(6)), "");
    EXPECT_EQ(CE::ToSpecialString(MonsterRacial::Orc), "en:10727");
    EXPECT_EQ(CE::ToSpecialString(MonsterRacial::None), "en:10646");
}

TEST_F(ConfigsExtensionsTest, CostTypesAndTableMembership) {
    EXPECT_EQ(CE::ItemIdToCostType(100001), 0u);
    EXPECT_EQ(CE::ItemIdToCostType(100002), 1u);
    EXPECT_EQ(CE::ItemIdToCostType(100003), 2u);
    // Ids outside the three special ones come back unchanged, so the result is either a small type
    // number or the item id itself.
    EXPECT_EQ(CE::ItemIdToCostType(100004), 100004u);
    EXPECT_EQ(CE::HonorPoint_ID, CE::FORCE_OF_FAITH);

    // The keys under "Contents" are the row ids. Each id below exists in exactly one of the two
    // tables, so each check is tried with a hit and a miss.
    CoreTest::TableRows tables;
    auto items = tables.Load<ItemTable>(R"({"Contents":{"100003":{"Type":3}}})");
    auto equips = tables.Load<EquipTable>(R"({"Contents":{"1001":{"Type":1,"Rank":2}}})");
    EXPECT_TRUE(CE::IsItem(*items, 100003));
    EXPECT_FALSE(CE::IsItem(*items, 1001));
    EXPECT_TRUE(CE::IsEquip(*equips, 1001));
    EXPECT_FALSE(CE::IsEquip(*equips, 100003));
}

TEST_F(ConfigsExtensionsTest, HeroTaskCheck) {
    constexpr std::int64_t kTrial = 512;  // a system flag
    // Maps a kind to its system flag and custom number; the call has to match one of them. The
    // growth entries below map a task id to its kind and target count, so task 10 is of kind 1
    // with target 3.
    tasks.kinds = {{1, {kTrial, 0}}, {2, {0, 1011}}, {3, {0, 1022}}, {4, {0, 1081}},
                   {5, {0, 1091}},   {6, {0, 1130}}, {7, {0, 1090}}, {1000, {kTrial, 1090}}};
    tasks.growthEntries = {{10, {1, 3}},    {20, {2, 4}},  {30, {3, 10}}, {40, {4, 5}},
                           {50, {5, 6}},    {60, {6, 50}}, {61, {6, 50}}, {70, {7, 2}},
                           {80, {1000, 9}}, {90, {1, 3}}};
    // Task 90 is done, task 80 is of the untracked entry type, task 99 has no entry.
    player.heroTasks = {{99, 0}, {80, 0}, {90, 3}};
    // Kind 1000 carries both the flag and the number 1090, so task 80 would match either call if
    // its kind were tracked. Task 90 has progress 3 of 3, and task 99 must be skipped without an
    // error.
    EXPECT_FALSE(CE::ShouldUpdateHeroTask(kTrial, 0, 0));
    EXPECT_FALSE(CE::ShouldUpdateHeroTask(0, 1090, 1));

    // Param is compared differently per kind. Kinds 2 and 3 accept a param equal to the target and
    // refuse one above it: target 4 takes 4, not 5. Kind 5 takes its target 6 but not 5. Kind 6
    // compares with the recorded progress instead: with 7 recorded, 8 passes and 7 does not.
    struct Case {
        std::vector<ConfigsExtensionsPlayer::HeroTask> records;
        std::int64_t system;
        std::int32_t custom;
        std::int32_t param;
        bool expected;
    };
    // n = Count - 1 = 4: trial 2, floor 2, progress 100 -> 2 x 65536 + 2 x 256 + 100 = 131684.
    const Case cases[] = {
        {{{10, 2}}, kTrial, 0, 0, true},
        {{{10, 2}}, 0, 0, 0, false},
        {{{10, 2}}, 1024, 0, 0, false},
        {{{20, 0}}, 0, 1011, 4, true},
        {{{20, 0}}, 0, 1011, 5, false},
        {{{30, 0}}, 0, 1022, 10, true},
        {{{30, 0}}, 0, 1022, 11, false},
        {{{40, 0}}, 0, 1081, 131684, true},
        {{{40, 0}}, 0, 1081, 131683, false},
        {{{50, 0}}, 0, 1091, 6, true},
        {{{50, 0}}, 0, 1091, 5, false},
        {{{70, 0}}, 0, 1090, -7, true},  // other kinds: any param
        {{{70, 0}}, 0, 1011, 2, false},  // the kind must be the asked one
        {{{60, 7}}, 0, 1130, 8, true},
        {{{60, 7}, {61, 0}}, 0, 1130, 7, false},  // the first Upgrade task decides alone
        {{{90, 3}, {61, 0}}, 0, 1130, 7, true},   // a done task does not decide
    };
    for (const Case& c : cases) {
        // Replaces the whole record list, so a row is not influenced by the ones before it. Order
        // within a list matters for Upgrade tasks.
        player.heroTasks = c.records;
        EXPECT_EQ(CE::ShouldUpdateHeroTask(c.system, c.custom, c.param), c.expected)
            << c.records[0].TaskId << " " << c.system << " " << c.custom << " " << c.param;
    }

    tasks.growthEntries[10] = {77, 3};  // a kind without row: the table's error reaches the caller
    player.heroTasks = {{10, 0}};
    EXPECT_EQ(ErrorOf([] { CE::ShouldUpdateHeroTask(kTrial, 0, 0); }),
              "没有类型为77的英雄支线任务条件");
}

TEST_F(ConfigsExtensionsTest, ActivityPointCheck) {
    player.registerTime = platform::DateTime(2024, 3, 1, 8, 0, 0, platform::DateTimeKind::Utc);
    points.startDay = 1;
    points.endDay = 8;
    // The window is counted in days from the registration time, keeping the time of day:
    // registered on 1 March at 08:00, it runs from 2 March 08:00 to 9 March 08:00. Both ends are
    // excluded, hence the checks one tick around the start.
    const platform::DateTime start = player.registerTime.AddDays(1),
                             end = player.registerTime.AddDays(8);
    points.byType = {{5, {1, 2}}, {8, {3}}, {9, {4}},  {10, {5}},
                     {20, {6}},   {7, {7}}, {16, {8}}, {21, {9}}};
    // Each entry is {target, kind}, while the player's records below are {id, progress}. Task 1
    // has 10 of 10 and is done; task 2 has 3 of 10 and is open. One open task in a kind is enough
    // for true.
    points.tasks = {{1, {10, 5}},  {2, {10, 5}}, {3, {10, 8}},  {4, {10, 9}}, {5, {10, 10}},
                    {6, {10, 20}}, {7, {3, 7}},  {8, {10, 16}}, {9, {10, 21}}};
    player.pointTasks = {{1, {1, 10}}, {2, {2, 3}}, {3, {3, 4}}, {4, {4, 2}}, {5, {5, 1}},
                         {6, {6, 1}},  {7, {7, 9}}, {8, {8, 0}}, {9, {9, 0}}};

    // The helper reads the current time from ClientTime, so the test moves that clock instead of
    // passing a time.
    auto at = [](const platform::DateTime& now) { Flint::ClientTime::setTime(now); };
    at(start.AddTicks(-1));
    EXPECT_FALSE(CE::ShouldUpdateActivityPoint(5));
    at(start);
    EXPECT_FALSE(CE::ShouldUpdateActivityPoint(5));
    at(end);
    EXPECT_FALSE(CE::ShouldUpdateActivityPoint(5));
    at(start.AddTicks(1));
    EXPECT_TRUE(CE::ShouldUpdateActivityPoint(5));  // task 1 done, task 2 open

    // Well inside the window, so the answers from here on depend on the tasks alone.
    at(start.AddDays(2));
    EXPECT_FALSE(CE::ShouldUpdateActivityPoint(3));   // a kind without tasks
    // Tasks 8 and 9 have progress 0 of 10 and are open, so false here comes from the kind, not
    // from the progress.
    EXPECT_FALSE(CE::ShouldUpdateActivityPoint(16));  // rare and epic artifact kinds stop at once
    EXPECT_FALSE(CE::ShouldUpdateActivityPoint(21));
    // Task 7 has progress 9 against a target of 3 and the answer is still true.
    EXPECT_TRUE(CE::ShouldUpdateActivityPoint(7));  // duel tasks are never done here

    // Measured kinds: true while the progress is below the player's own measure.
    EXPECT_FALSE(CE::ShouldUpdateActivityPoint(8));  // no tower state yet
    // Task 3 has progress 4. A best floor of 4 adds nothing, since 4 < 4 is false; floor 5 makes
    // it true.
    player.towerBestFloor = 4;
    EXPECT_FALSE(CE::ShouldUpdateActivityPoint(8));
    player.towerBestFloor = 5;
    EXPECT_TRUE(CE::ShouldUpdateActivityPoint(8));

    EXPECT_FALSE(CE::ShouldUpdateActivityPoint(9));  // no god words
    player.godWordLevels = {1, 3, 2};
    EXPECT_TRUE(CE::ShouldUpdateActivityPoint(9));    // 2 < 3
    EXPECT_FALSE(CE::ShouldUpdateActivityPoint(20));  // one god word above level 2, progress 1

    auto* a = Record().add_artifacts();
    a->set_id(1);
    a->set_level(31);
    EXPECT_FALSE(CE::ShouldUpdateActivityPoint(10));  // one artifact above 30, progress 1
    // The second artifact above level 30 raises the measure to 2, so progress 1 is now below it.
    a = Record().add_artifacts();
    a->set_id(2);
    a->set_level(40);
    EXPECT_TRUE(CE::ShouldUpdateActivityPoint(10));

    player.pointTasks.erase(3);  // a listed task the player has no record of
    // Without a best floor this kind answered false earlier, so the true below can come only from
    // the erased record.
    player.towerBestFloor.reset();
    EXPECT_TRUE(CE::ShouldUpdateActivityPoint(8));
}

TEST_F(ConfigsExtensionsTest, BlackMarketRefreshAsksTheAttemptAfterFreeRefreshes) {
    EXPECT_EQ(CE::BlackMarketAttempt(0), 1u);
    EXPECT_EQ(CE::BlackMarketAttempt(4), 5u);
    // The attempt is the number of refreshes made plus one, less the whole part of buff 303, and
    // at least 1. With 2.7, two are free: 4 + 1 - 2 = 3, and 0 + 1 - 2 is raised to 1. Using the
    // later 10.0 would give 1 for both.
    player.buffs = {{12, 9.0f}, {303, 2.7f}, {303, 10.0f}};  // the first entry of 303 counts
    EXPECT_EQ(CE::BlackMarketAttempt(0), 1u);
    EXPECT_EQ(CE::BlackMarketAttempt(4), 3u);
    // A negative buff counts as no free refreshes; subtracting it would give 8 instead of 5.
    player.buffs = {{303, -3.0f}};
    EXPECT_EQ(CE::BlackMarketAttempt(4), 5u);

    // A ticket table that records its questions and has a price up to attempt 5. The helper needs
    // the nested TicketType with a BlackMarket value.
    struct Tickets {
        enum class TicketType { Shop = 0, BlackMarket = 1 };
        mutable std::vector<std::pair<TicketType, std::uint32_t>> asked;
        bool GetCostByIdAndTimes(const Data::ICharacterData&, TicketType type, std::uint32_t times,
                                 std::pair<std::uint32_t, std::int64_t>& cost) const {
            asked.emplace_back(type, times);
            cost = {100003, 20};
            return times <= 5;
        }
    } tickets;
    EXPECT_TRUE(CE::GetBlackMarketFreshCostByTryTime(tickets, 4));
    player.buffs.clear();
    // With no buffs, 5 refreshes ask for attempt 6. The table refuses it, and that refusal is what
    // the helper returns.
    EXPECT_FALSE(CE::GetBlackMarketFreshCostByTryTime(tickets, 5));
    EXPECT_EQ(tickets.asked,
              (std::vector<std::pair<Tickets::TicketType, std::uint32_t>>{
                  {Tickets::TicketType::BlackMarket, 5}, {Tickets::TicketType::BlackMarket, 6}}));
}

TEST_F(ConfigsExtensionsTest, EndOfGuideChains) {
    // Maps a guide to its successor, with 0 marking the end: 1 leads to 2, then 3, and 3 is the
    // answer.
    tasks.nextGuide = {{1, 2}, {2, 3}, {3, 0}, {7, 0}, {8, 9}, {9, 8}};
    CoreTest::ErrorLog log;
    EXPECT_EQ(CE::GetEndGuideId(1), 3u);
    EXPECT_EQ(CE::GetEndGuideId(7), 7u);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(CE::GetEndGuideId(5), 5u);  // unknown: the id itself, logged once
    EXPECT_EQ(log.lines.size(), 1u);
    tasks.nextGuide[3] = 4;  // a chain that runs into a missing entry ends there
    EXPECT_EQ(CE::GetEndGuideId(1), 4u);
    EXPECT_EQ(CE::GetEndGuideId(8), 9u);  // a loop stops at the id that leads back
    // One line each for the unknown start 5, the missing entry 4 and the loop between 8 and 9.
    EXPECT_EQ(log.lines.size(), 3u);
}

// An equipment piece of the player model.
struct Piece {
    // The order matters for the brace initialisers below: {11, 5, 2} is equipment id 11 at level 5
    // with drop level 2. The attribute helpers read a piece through the three accessors.
    std::uint32_t eid, level, dropLevel;
    std::uint32_t EID() const { return eid; }
    std::uint32_t Level() const { return level; }
    std::uint32_t DropLevel() const { return dropLevel; }
};

TEST_F(ConfigsExtensionsTest, EquipmentAttributeLists) {
    using Values = CE::AttributeList;
    CoreTest::TableRows tables;
    // The returned table is not kept, because the attribute helpers find the loaded tables
    // themselves and receive only the piece.
    tables.Load<EquipTable>(
        R"({"Contents":{"11":{"Type":3,"Rank":1},"15":{"Type":3,"Rank":5},"19":{"Type":9}}})");
    // Drop level 2 holds the piece's own formulas, promotion level 4 (the player's) the upgrade ones.
    tables.Load<EquipBasicTable>(R"({"Contents":{
      "2":{"Attribute":[{"Slot":3,
          "Intrinsic":[{"Type":101,"Numerator":4,"Denominator":2,"Constant":10},{"Type":102,"Numerator":1,"Denominator":2,"Constant":1}],
          "Upgrade":[{"Type":999,"Numerator":1,"Denominator":1,"Constant":1}],
          "Special":[{"Type":201,"Numerator":1,"Denominator":1,"Constant":1},{"Type":202,"Numerator":1,"Denominator":1,"Constant":2},
                     {"Type":203,"Numerator":1,"Denominator":1,"Constant":3},{"Type":204,"Numerator":1,"Denominator":1,"Constant":4},
                     {"Type":205,"Numerator":1,"Denominator":1,"Constant":5},{"Type":206,"Numerator":1,"Denominator":1,"Constant":6}]},
        {"Slot":9}]},
      "4":{"Attribute":[{"Slot":3,"Upgrade":[{"Type":301,"Numerator":3,"Denominator":1,"Constant":7},{"Type":302,"Denominator":1,"Constant":8}]},
        {"Slot":9}]}}})");
    Record().set_level(4);

    // A typed null pointer, since the piece type cannot be deduced from a plain nullptr. The null
    // check has to come before any table is read for it.
    const Piece* none = nullptr;
    EXPECT_TRUE(CE::GetEquipBaseAttributes(none, 0).empty());
    EXPECT_TRUE(CE::GetEquipSpecialAttributes(none, 1).empty());
    EXPECT_TRUE(CE::GetEquipUpgradeAttributes(none, 1).empty());

    const Piece common{11, 5, 2}, legendary{15, 5, 2};
    // A value is Numerator x (level - 1) / Denominator + Constant, with the second argument added
    // to the level. At level 5 the first formula gives 4 x 4 / 2 + 10 = 18; one level more gives 4
    // x 5 / 2 + 10 = 20. The half in 3.5 shows that the division is not cut to an integer.
    EXPECT_EQ(CE::GetEquipBaseAttributes(&common, 0), (Values{{101, 18.0f}, {102, 3.0f}}));
    EXPECT_EQ(CE::GetEquipBaseAttributes(&common, 1), (Values{{101, 20.0f}, {102, 3.5f}}));
    EXPECT_TRUE(CE::GetEquipSpecialAttributes(&common, 0).empty());  // rank 1: none
    EXPECT_EQ(CE::GetEquipSpecialAttributes(&legendary, 0),
              (Values{{201, 5.0f}, {202, 6.0f}, {203, 7.0f}, {204, 8.0f}}));  // rank 5: four of six

    EXPECT_TRUE(CE::GetEquipUpgradeAttributes(&common, 0).empty());  // slot upgrade level 0
    EXPECT_EQ(CE::GetEquipUpgradeAttributes(&common, 1),
              (Values{{301, 7.0f}, {302, 8.0f}}));  // the Constants
    // The level used here is the player's upgrade of the slot, not the piece's own level;
    // equipment 11 has Type 3, so upgrade3 applies. At 5 the first value is 3 x 4 + 7 = 19, and
    // the second has no Numerator and stays at 8.
    Record().set_upgrade3(5);
    EXPECT_EQ(CE::GetEquipUpgradeAttributes(&common, 0), (Values{{301, 19.0f}, {302, 8.0f}}));
    Record().set_level(3);  // a hero rank without attribute row
    EXPECT_EQ(ErrorOf([&] { CE::GetEquipUpgradeAttributes(&common, 0); }),
              "未找到晋升等级为3时的equip basic配置");

    // A slot outside 1 to 8 is an index error; an unknown equipment id is the table's error.
    const Piece badSlot{19, 1, 2};
    EXPECT_THROW(CE::GetEquipUpgradeAttributes(&badSlot, 1), std::out_of_range);
    const Piece unknown{12, 1, 2};
    EXPECT_EQ(ErrorOf([&] { CE::GetEquipBaseAttributes(&unknown, 0); }),
              "未找到id为12的装备配置信息 ");
    // Equipment 11 exists, so the lookup gets past the Equip table and fails at the drop level
    // row.
    const Piece wrongDrop{11, 1, 7};
    EXPECT_EQ(ErrorOf([&] { CE::GetEquipBaseAttributes(&wrongDrop, 0); }),
              "未找到晋升等级为7时的equip basic配置");
}

TEST_F(ConfigsExtensionsTest, HelpersWithoutTheirSourcesFailClearly) {
    // Removes the sources that SetUp has just installed; the fixture runs the same function again
    // after the test.
    TearDown();
    EXPECT_EQ(ErrorOf([] { CE::ShouldUpdateHeroTask(1, 0, 0); }),
              "ConfigsExtensions: no task tables (SetTaskTables) is installed");
    // Installed one at a time to fix the order of the checks: with the task tables present, the
    // next source reported missing is the player.
    CE::SetTaskTables(&tasks);
    EXPECT_EQ(ErrorOf([] { CE::ShouldUpdateHeroTask(1, 0, 0); }),
              "ConfigsExtensions: no player state (SetPlayer) is installed");
    // The player is missing as well at this point, so the message also fixes that the activity
    // points are checked first.
    EXPECT_EQ(ErrorOf([] { CE::ShouldUpdateActivityPoint(5); }),
              "ConfigsExtensions: no activity-point table (SetActivityPoints) is installed");
    const Piece piece{11, 1, 1};
    EXPECT_EQ(ErrorOf([&] { CE::GetEquipBaseAttributes(&piece, 0); }),
              "ConfigsExtensions: the Equip table is not loaded");
}

}  // namespace
}  // namespace Orvex::Config
