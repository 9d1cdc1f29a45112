// The combat-power change pop-up both aggregates share: when it shows, its title, its changed,
// added and removed lines and the rise sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/hero/BattlePointChangePopup.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffData.h"
#include "framework/AudioManager.h"
#include "platform/engine/AudioClipCatalog.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/AudioPlayLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Paths.h"
#include "support/CheckoutPaths.h"
#include "support/TableRows.h"

namespace Orvex::Data::Test {
namespace {

using List = std::vector<BuffData>;
using Lines = std::vector<BattlePointChange>;

// Pop-ups are caught through callbacks and the rise sound is read back from the shared audio play
// log. The engine is reset before and after each test, so no objects carry over.
class BattlePointChangePopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        // 100 counts whole, 101 as a ratio; 102 has no weight row.
        rows.Load<Config::BattlePointTable>(R"({"Contents":{
            "1":{"BuffId":100,"Denominator":1,"Name":"BP_100","BuffPoint":[{"Lv":1,"Point":1}]},
            "2":{"BuffId":101,"Denominator":0.01,"Name":"BP_101","BuffPoint":[{"Lv":1,"Point":1}]}}})");
        // The data path is set before the reload, so that the clip catalogue is read with the
        // checkout's assets folder in place.
        platform::Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
        platform::AudioClipCatalog::Reload();
        platform::GameObject::Create("Audio")->AddComponent<Flint::AudioManager>();
        platform::Engine::Instance().Step(1.0f / 30);  // the manager makes its sources
        // Clearing comes last, so anything logged while the manager started is dropped and Rises
        // counts from zero in each test.
        platform::AudioPlayLog::Clear();
    }
    void TearDown() override { platform::Engine::Instance().Reset(); }

    // The pop-ups one Show makes, with the plain number text.
    std::vector<std::pair<std::string, Lines>> Shown(const List& previous, const List& current,
                                                     std::uint32_t from, std::uint32_t to,
                                                     bool canPop = true) {
        // An empty result means that no pop-up was made; one entry with empty lines means a pop-up
        // with only a title.
        std::vector<std::pair<std::string, Lines>> shown;
        // The last callback writes to a local vector by reference, so Show has to call it before
        // returning. A deferred pop-up would be missing from the result and would write to a dead
        // vector.
        BattlePointChangePopup::Show(
            previous, current, from, to, [canPop] { return canPop; },
            [](std::int32_t n) { return std::to_string(n); },
            [&](const std::string& title, const Lines& lines) {
                shown.emplace_back(title, lines);
            });
        return shown;
    }
    // The count runs from SetUp and not from the latest Show, so a test with several calls sees
    // their sum.
    static long Rises() {
        const auto clips = platform::AudioPlayLog::Clips();
        return std::count(clips.begin(), clips.end(), "up");
    }

    TestSupport::TableRows rows;
};

// The title comes from the two totals (1250 - 1000 gives "+250") and the line from the buff values
// (20 - 10 gives "+10"); neither is worked out from the other.
TEST_F(BattlePointChangePopupTest, ARiseShowsItsTitleAndSoundsAFallOnlyShows) {
    const List before{{100, 10}}, after{{100, 20}};
    auto shown = Shown(before, after, 1000, 1250);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "+250");
    EXPECT_EQ(shown[0].second, (Lines{{true, "BP_100", "+10"}}));
    EXPECT_EQ(Rises(), 1);

    shown = Shown(after, before, 1250, 1000);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "-250");
    EXPECT_EQ(shown[0].second, (Lines{{false, "BP_100", "-10"}}));
    // Still 1 because the log was not cleared after the rise: the fall added no sound.
    EXPECT_EQ(Rises(), 1);
}

TEST_F(BattlePointChangePopupTest, NothingShowsForAnEqualPointAFirstComputationOrWhenHeldBack) {
    // Equal totals hold the pop-up back even though buff 100 itself went from 10 to 20.
    EXPECT_TRUE(Shown({{100, 10}}, {{100, 20}}, 1000, 1000).empty());
    EXPECT_TRUE(Shown({}, {{100, 20}}, 0, 1000).empty());
    // The lists and totals are those that show "+250" in the test above, so the refused permission
    // alone stops this one.
    EXPECT_TRUE(Shown({{100, 10}}, {{100, 20}}, 1000, 1250, false).empty());
    EXPECT_EQ(Rises(), 0);
    // A change without lines still shows its title.
    const auto shown = Shown({{102, 1}}, {{102, 2}}, 10, 11);
    // Buff 102 has no weight row and so gives no line, but the total's step from 10 to 11 is
    // enough for a pop-up.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].second.empty());
}

TEST_F(BattlePointChangePopupTest, LinesOfChangedAddedAndRemovedBuffs) {
    struct Case {
        const char* what;
        List previous, current;
        Lines lines;
    };
    // Ratios read in percent, so 0.15 - 0.10 gives "+5%". The flag marks a loss even where the
    // text has no minus, as with the removed "30". In the last case 101 leads because the previous
    // list has it first, although the current list starts with 100; the removed 102 gives no line,
    // having no weight.
    const Case cases[] = {
        {"a ratio rises", {{101, 0.10f}}, {{101, 0.15f}}, {{true, "BP_101", "+5%"}}},
        {"a whole number falls by 12.5", {{100, 30}}, {{100, 17.5f}}, {{false, "BP_100", "-12"}}},
        {"a whole number appears", {{102, 1}}, {{102, 1}, {100, 30}}, {{true, "BP_100", "+30"}}},
        {"a whole number goes", {{100, 30}, {102, 1}}, {{102, 1}}, {{false, "BP_100", "30"}}},
        {"a ratio goes", {{101, 0.05f}, {102, 1}}, {{102, 1}}, {{false, "BP_101", "-5%"}}},
        {"unchanged, zero and unweighted buffs give none",
         {{100, 5}, {102, 1}},
         {{100, 5}, {102, 9}, {101, 0}},
         {}},
        {"changes in the order of the previous list",
         {{101, 0.2f}, {100, 10}, {102, 1}},
         {{100, 11}, {101, 0.1f}},
         {{false, "BP_101", "-10%"}, {true, "BP_100", "+1"}}},
    };
    for (const Case& c : cases) {
        // The totals 1 and 2 are unrelated to the lists; they only differ and start above zero, so
        // that a pop-up appears for every case, including the one without lines.
        const auto shown = Shown(c.previous, c.current, 1, 2);
        ASSERT_EQ(shown.size(), 1u) << c.what;
        EXPECT_EQ(shown[0].second, c.lines) << c.what;
    }
}

// The sample world's weights: every bonus the role page shows in percent weighs and reads as a
// ratio (the physical attack bonus was weighted as a flat number and read "+1" for +100%).
TEST(BattlePointSampleTest, TheRolePagesPercentBonusesWeighAsRatios) {
    // This test has no fixture, so it resets the engine itself at both ends.
    platform::Engine::Instance().Reset();
    std::ifstream file(std::filesystem::path(::TestSupport::SourceDir()) / "tools" / "devserver" /
                       "data" / "BattlePoint.json");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    TestSupport::TableRows rows;
    rows.Load<Config::BattlePointTable>(text.str());
    const auto table = Config::BattlePointTable::Instance();
    ASSERT_TRUE(table);
    for (const std::uint32_t id : {101u, 112u, 113u}) {
        ASSERT_TRUE(table->ContainsId(id)) << id;
        const auto& row = table->GetOneBattlePointConfigByBuffId(id);
        EXPECT_FLOAT_EQ(Config::BattlePointTable::GetDenominator(row), 0.01f) << id;
        // With an empty previous list the buff counts as added, so its whole value is the change:
        // 1.0 at a denominator of 0.01 reads "+100%".
        const Lines lines = BattlePointChangePopup::Lines(
            {}, {{id, 1.0f}}, [](std::int32_t n) { return std::to_string(n); });
        ASSERT_EQ(lines.size(), 1u) << id;
        EXPECT_EQ(lines[0].Change, "+100%") << id;
    }
    platform::Engine::Instance().Reset();
}

}  // namespace
}  // namespace Orvex::Data::Test
