/*
 * Drives the table reload that follows a login with twelve small tables, and checks when it
 * pauses, reports progress, releases assets and frees replaced tables. The read hook serves empty
 * tables and logs each name; the progress and release hooks note how many reads came before them,
 * so timing is asserted as a position in that log. Time moves when a test steps the engine, which
 * makes the pauses repeatable. Table state is static per type, so it is reset before and after a
 * test.
 */
#include "data/config_pipeline/ConfigLoginReload.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Configs/ItemTypeConfig.pb.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/engine/Engine.h"

namespace Orvex::Config {
namespace {

// The position is the table's number, so "T05" is the table of index 5 in the checks below.
constexpr std::string_view kNames[] = {"T00", "T01", "T02", "T03", "T04", "T05",
                                       "T06", "T07", "T08", "T09", "T10", "T11"};

// Twelve distinct table types over one schema.
template <int N>
class NumberedTable final : public ConfigSingleton<NumberedTable<N>, ItemTypeConfig> {
public:
    static constexpr std::string_view kTableName = kNames[N];
    // Each N is a type of its own with its own flag, so one table can fail while the others load.
    static inline bool failPrepare = false;
    void Prepare() override {
        if (failPrepare)
            throw std::runtime_error("bad rows");
    }
};

// A braced list keeps the order of the pack, so the entries run from table 0 to table 11.
template <int... N>
std::vector<ConfigTableEntry> EntriesOf(std::integer_sequence<int, N...>) {
    return {ConfigRegistry::EntryOf<NumberedTable<N>>()...};
}

// The published table and the translation hook belong to the type, not to an object, so a
// temporary object is enough to clear the hook.
template <int... N>
void ResetAll(std::integer_sequence<int, N...>) {
    ((NumberedTable<N>::failPrepare = false, NumberedTable<N>::Dispose(),
      NumberedTable<N>().SetTranslationFunc(nullptr)),
     ...);
}

using Twelve = std::make_integer_sequence<int, 12>;

class ConfigLoginReloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        ResetAll(Twelve{});
        // An empty string still loads as a table without rows; nullopt would mean that there is no
        // file.
        ConfigReader::SetReadFunc([this](const std::string& name) -> std::optional<std::string> {
            reads.push_back(name);
            return std::string();  // an empty table
        });
        hooks.SetProgress = [this](float p) {
            progress.push_back({p, static_cast<int>(reads.size())});
        };
        hooks.ReleaseUnusedAssets = [this] { releases.push_back(static_cast<int>(reads.size())); };
        hooks.Translation = [](const std::string& key) { return "tr:" + key; };
    }
    void TearDown() override {
        ResetAll(Twelve{});
        ConfigReader::ResetForTests();
    }
    void Step(float seconds) { platform::Engine::Instance().Step(seconds); }

    ConfigReloadHooks hooks;
    std::vector<std::string> reads;
    std::vector<std::pair<float, int>> progress;  // value, tables read when it was set
    std::vector<int> releases;                    // tables read when assets were released
};

TEST_F(ConfigLoginReloadTest, PausesAfterEveryFifthTableAndReleasesAssetsAfterTheFirst) {
    platform::Task<bool> reload = ConfigLoginReload::Run(hooks, EntriesOf(Twelve{}));

    // Started at once: table 0 is rebuilt, then the first pause.
    EXPECT_EQ(reads, (std::vector<std::string>{"T00"}));
    // 40 ms of the 50 ms pause have passed, so the second table must not have been read yet.
    Step(0.04f);
    EXPECT_EQ(reads.size(), 1u);  // other main-thread work runs during the 50 ms
    EXPECT_FALSE(reload.IsCompleted());
    // Thirty frames of 20 ms allow 0.6 s, well above the three pauses of 50 ms.
    for (int frame = 0; frame < 30 && !reload.IsCompleted(); ++frame)
        Step(0.02f);

    ASSERT_TRUE(reload.IsCompleted());
    EXPECT_TRUE(reload.Result());
    ASSERT_EQ(progress.size(), 3u);
    // The values follow 0.2 + 0.3 * index / 12: index 0 gives 0.2, index 5 gives 0.325 and index
    // 10 gives 0.45.
    EXPECT_FLOAT_EQ(progress[0].first, 0.2f);
    EXPECT_FLOAT_EQ(progress[1].first, 0.325f);
    EXPECT_FLOAT_EQ(progress[2].first, 0.45f);
    EXPECT_EQ(progress[1].second, 6);   // after the table of index 5
    EXPECT_EQ(progress[2].second, 11);  // after the table of index 10
    EXPECT_EQ(releases, (std::vector<int>{1}));
    EXPECT_EQ(reads.size(), 12u);
    EXPECT_EQ(reads.back(), "T11");
    // The first and the last table both have the hook, so the pass that installs it covered the
    // whole list.
    EXPECT_EQ(NumberedTable<0>::Instance()->GetTranslation("k"), "tr:k");
    EXPECT_EQ(NumberedTable<11>::Instance()->GetTranslation("k"), "tr:k");
}

TEST_F(ConfigLoginReloadTest, AnErrorSkipsTheRestAndKeepsEarlierHooks) {
    NumberedTable<9>().SetTranslationFunc([](const std::string& key) { return "old:" + key; });
    // Table 3 fails in Prepare, which runs after its bytes were read, so its name is still in the
    // log. The task reports this as false rather than by throwing.
    NumberedTable<3>::failPrepare = true;
    platform::Task<bool> reload = ConfigLoginReload::Run(hooks, EntriesOf(Twelve{}));
    for (int frame = 0; frame < 30 && !reload.IsCompleted(); ++frame)
        Step(0.02f);
    ASSERT_TRUE(reload.IsCompleted());
    EXPECT_FALSE(reload.Result());
    EXPECT_EQ(reads.size(), 4u);                                        // T00..T03, then nothing
    // Without a hook a key is its own translation.
    EXPECT_EQ(NumberedTable<0>::Instance()->GetTranslation("k"), "k");  // step 3 never ran
    EXPECT_EQ(NumberedTable<9>().GetTranslation("k"), "old:k");
}

TEST_F(ConfigLoginReloadTest, ReplacedTablesAreFreedOnTheFrameAfterTheirReload) {
    platform::Task<bool> first = ConfigLoginReload::Run(hooks, EntriesOf(Twelve{}));
    for (int frame = 0; frame < 30 && !first.IsCompleted(); ++frame)
        Step(0.02f);
    ASSERT_TRUE(first.IsCompleted());
    // Weak pointers watch the old tables without keeping them alive; a shared pointer here would
    // hide whether the reload frees them.
    std::weak_ptr<const NumberedTable<0>> old0 = NumberedTable<0>::Instance();
    std::weak_ptr<const NumberedTable<11>> old11 = NumberedTable<11>::Instance();
    std::shared_ptr<const NumberedTable<5>> held5 = NumberedTable<5>::Instance();

    platform::Task<bool> second = ConfigLoginReload::Run(hooks, EntriesOf(Twelve{}));
    // Run replaces table 0 before it returns, yet the old object must last until the next frame.
    ASSERT_FALSE(old0.expired());  // replaced on this frame, not yet freed
    EXPECT_NE(NumberedTable<0>::Instance(), old0.lock());
    Step(0.02f);
    EXPECT_TRUE(old0.expired());
    for (int frame = 0; frame < 30 && !second.IsCompleted(); ++frame)
        Step(0.02f);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_TRUE(second.Result());
    // The last table is replaced shortly before the task completes, so its old object needs one
    // more frame.
    Step(0.02f);
    EXPECT_TRUE(old11.expired());
    EXPECT_NE(NumberedTable<5>::Instance(), held5);
    EXPECT_EQ(held5->Data().contents_size(), 0);  // a holder keeps its table
}

}  // namespace
}  // namespace Orvex::Config
