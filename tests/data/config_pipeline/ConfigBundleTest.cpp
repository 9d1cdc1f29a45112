/*
 * Exercises the path of a config bundle from download to disk and back: a body is inflated and
 * parsed, an override is merged into it, the result is written as one bundle file plus raw table
 * files, and the login token is computed from what the disk holds. The base fixture gives a test
 * its own folder and resets the process-wide engine and reader state around it. The derived
 * fixture adds canned download bodies and a log of fetched addresses, so that out-of-date replies
 * can be driven without a network.
 */
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Messages/ConfigFilesMsg.pb.h"
#include "data/config_pipeline/ConfigBundleCache.h"
#include "data/config_pipeline/ConfigBundleSync.h"
#include "data/config_pipeline/ConfigReader.h"
#include "framework/schema/SchemaError.h"
#include "platform/engine/Engine.h"
#include "platform/io/Deflate.h"
#include "platform/io/Files.h"
#include "platform/io/Hashes.h"

namespace Orvex::Config {
namespace {

using Orvex::Message::ConfigFileMsg;
namespace fs = std::filesystem;

// Entries keep the given order, and a key given twice is added twice, which the duplicate and
// token checks rely on.
ConfigFileMsg BundleOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    ConfigFileMsg bundle;
    for (const auto& [k, v] : entries) {
        auto* e = bundle.add_configs();
        e->set_key(k);
        e->set_value(v);
    }
    return bundle;
}

std::vector<std::string> Entries(const ConfigFileMsg& bundle) {
    std::vector<std::string> out;
    for (const auto& e : bundle.configs())
        out.push_back(e.key() + "=" + e.value());
    return out;
}

// Gives a body in the form DecodeDownload expects: the serialized bundle, compressed as one
// stream.
std::string Deflated(const ConfigFileMsg& bundle) {
    const std::string bytes = bundle.SerializeAsString();
    platform::Bytes d = platform::Deflate::Compress(platform::AsBytes(bytes));
    return std::string(d.begin(), d.end());
}

class ConfigBundleTest : public ::testing::Test {
protected:
    // The process id and the test name go into the folder name, so tests running in parallel
    // processes do not share files. Leftovers of an earlier run under the same name are removed
    // first.
    void SetUp() override {
        platform::Engine::Instance().Reset();
        ConfigReader::ResetForTests();
        folder = fs::temp_directory_path() /
                 ("config_bundle_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        ConfigReader::ResetForTests();
        fs::remove_all(folder);
    }
    std::string Read(const std::string& name) {
        return platform::Files::ReadAllText(folder / name);
    }

    fs::path folder;
};

TEST_F(ConfigBundleTest, TokenOfTheEmptyBundle) {
    try {
        // Asking for the token before one has been computed is an error, not an empty string.
        ConfigReader::MD5Short();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "msg is null!");
    }
    ConfigBundleCache cache(folder);
    EXPECT_EQ(cache.PrepareLoginToken(), "D41D8CD98F");  // no "Configs.oxcfg"
    // PrepareLoginToken also stores its result in ConfigReader, so the call that threw above now
    // answers.
    EXPECT_EQ(ConfigReader::MD5Short(), "D41D8CD98F");
}

TEST_F(ConfigBundleTest, WritingTheBundleWritesRawTablesAndTheWholeBundle) {
    ConfigBundleCache cache(folder);
    platform::Files::WriteAllText(folder / "Gone.js", "old");
    // Two names can become files and three are refused: two hold a path separator and one is
    // empty. Skill has an empty value and still gets its file.
    auto bundle = std::make_shared<const ConfigFileMsg>(
        BundleOf({{"Item", std::string("\x0a\x02\x08\x01", 4)},
                  {"../Evil", "x"},
                  {"a/b", "y"},
                  {"", "z"},
                  {"Skill", ""}}));
    std::vector<float> progress;
    cache.WriteCfgToDisk(bundle, [&](float p) { progress.push_back(p); });

    EXPECT_EQ(Read("Item.js"),
              std::string("\x0a\x02\x08\x01", 4));  // raw table bytes despite ".js"
    EXPECT_EQ(Read("Skill.js"), "");
    // Joined to the folder unchecked, "../Evil" would land one level up, so that is where to look
    // for it.
    EXPECT_FALSE(fs::exists(folder.parent_path() / "Evil.js"));
    EXPECT_FALSE(fs::exists(folder / "a"));
    EXPECT_EQ(Read("Gone.js"), "old");  // a table the bundle no longer holds keeps its file
    EXPECT_EQ(platform::Files::List(folder),
              (std::vector<std::string>{"Configs.oxcfg", "Gone.js", "Item.js", "Skill.js"}));
    // Refused names count as progress too: five entries give five reports, from 0.12 to 0.2, which
    // fits an even step of 0.02.
    ASSERT_EQ(progress.size(), 5u);
    EXPECT_FLOAT_EQ(progress.front(), 0.12f);
    EXPECT_FLOAT_EQ(progress.back(), 0.2f);

    // "Configs.oxcfg" holds the whole bundle, refused names included, so the token matches the server's.
    const std::string file = Read("Configs.oxcfg");
    EXPECT_EQ(file, bundle->SerializeAsString());
    const std::string written = ConfigReader::MD5Short();
    EXPECT_EQ(written, platform::Hashes::Md5Hex(file, true).substr(0, 10));
    // Forgets the token in memory, so the equal value below has to come from the file on disk.
    ConfigReader::ResetForTests();
    EXPECT_EQ(cache.PrepareLoginToken(), written);
    EXPECT_EQ(Entries(*cache.ReadCachedBundle()).size(), 5u);

    // The installed hook takes a table name without its extension and answers nullopt for a
    // missing file instead of throwing.
    cache.InstallReadFunc();
    EXPECT_EQ(ConfigReader::ReadFunc()("Item"), std::string("\x0a\x02\x08\x01", 4));
    EXPECT_EQ(ConfigReader::ReadFunc()("Absent"), std::nullopt);
}

TEST_F(ConfigBundleTest, AnUnparseableCachedBundleCountsAsOutOfDateAndIsKeptAside) {
    platform::Files::WriteAllText(folder / "Configs.oxcfg", "\x0a\x7f");
    ConfigBundleCache cache(folder);
    // Reading the cache directly reports the parse failure by throwing, while PrepareLoginToken
    // turns the same failure into a token that leads to a new download.
    EXPECT_THROW(cache.ReadCachedBundle(), Orvex::Data::SchemaError);
    EXPECT_EQ(cache.PrepareLoginToken(),
              "D41D8CD98F");  // the empty bundle's: the server sends anew
    const std::vector<std::string> files = platform::Files::List(folder);
    ASSERT_EQ(files.size(), 1u);
    // A find backwards from position 0 can match only at the start, so this is a prefix test; the
    // rest of the name is left open.
    EXPECT_EQ(files[0].rfind("Configs.oxcfg.bad-", 0), 0u) << files[0];
    EXPECT_EQ(Read(files[0]), "\x0a\x7f");
}

// A table file that is not the bundle's bytes would leave its table unloaded after the login: the
// cache counts as out of date (the empty bundle's token), each such file is kept aside, and the
// intact ones stay as they were.
TEST_F(ConfigBundleTest, ADamagedOrMissingTableFileCountsAsOutOfDateAndIsKeptAside) {
    ConfigBundleCache cache(folder);
    const std::string item("\x0a\x02\x08\x01", 4);
    // The damage runs after a good write. A file that was deleted leaves nothing to keep aside,
    // hence the flag.
    struct Case {
        const char* name;
        std::function<void()> damage;
        bool keptAside;
    } cases[] = {
        {"garbled", [&] { platform::Files::WriteAllText(folder / "Item.js", "\x0a\x7f"); }, true},
        {"cut short", [&] { platform::Files::WriteAllText(folder / "Item.js", item.substr(0, 2)); },
         true},
        {"gone", [&] { fs::remove(folder / "Item.js"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from an empty folder, or the ".bad-" file of the case before would be counted
        // again.
        fs::remove_all(folder);
        fs::create_directories(folder);
        cache.WriteCfgToDisk(
            std::make_shared<const ConfigFileMsg>(BundleOf({{"Item", item}, {"Skill", "s"}})));
        // Drops the token that the write left in memory, so the intact one is computed from disk.
        ConfigReader::ResetForTests();
        const std::string intact = cache.PrepareLoginToken();
        EXPECT_NE(intact, "D41D8CD98F");
        c.damage();
        EXPECT_EQ(cache.PrepareLoginToken(), "D41D8CD98F");  // downloaded again at this login
        std::vector<std::string> aside;
        for (const std::string& file : platform::Files::List(folder)) {
            if (file.rfind("Item.js.bad-", 0) == 0)
                aside.push_back(file);
        }
        EXPECT_EQ(aside.size(), c.keptAside ? 1u : 0u);
        EXPECT_FALSE(fs::exists(folder / "Item.js"));
        // One bad table does not cost its neighbour the file.
        EXPECT_EQ(Read("Skill.js"), "s");
    }
}

TEST_F(ConfigBundleTest, OverrideReplacesValuesInPlaceAndDropsUnknownKeys) {
    ConfigFileMsg full = BundleOf({{"A", "1"}, {"B", "2"}, {"C", "3"}});
    // The order of the override has no effect: C and A are replaced where they stand in the full
    // bundle, and Z, which the full bundle lacks, is not added.
    ConfigBundleCache::MergeOverride(&full, BundleOf({{"Z", "9"}, {"C", "30"}, {"A", "10"}}));
    EXPECT_EQ(Entries(full), (std::vector<std::string>{"A=10", "B=2", "C=30"}));
    EXPECT_EQ(ConfigReader::TokenOf(full),
              ConfigReader::TokenOf(BundleOf({{"A", "10"}, {"B", "2"}, {"C", "30"}})));
    // The same entries in another order give another token, so a merge that moved A behind B would
    // no longer match.
    EXPECT_NE(ConfigReader::TokenOf(full),
              ConfigReader::TokenOf(BundleOf({{"B", "2"}, {"A", "10"}, {"C", "30"}})));
}

TEST_F(ConfigBundleTest, DownloadBodiesAreBoundedRawDeflate) {
    // The key occurs twice on purpose; after decoding one entry is left, with the later value.
    const ConfigFileMsg bundle = BundleOf({{"Item", std::string(5000, 'x')}, {"Item", "dup"}});
    EXPECT_EQ(Entries(ConfigBundleCache::DecodeDownload(Deflated(bundle))),
              (std::vector<std::string>{"Item=dup"}));
    // The bound applies to the inflated size: 5000 equal characters compress to far fewer than
    // 1000 bytes, so checking the body's own length would let them through.
    EXPECT_ANY_THROW(
        ConfigBundleCache::DecodeDownload(Deflated(bundle), 1000));  // inflates past the bound
    EXPECT_ANY_THROW(ConfigBundleCache::DecodeDownload("not deflate"));
    // Bytes after the end of a complete stream make the whole body invalid.
    EXPECT_ANY_THROW(ConfigBundleCache::DecodeDownload(Deflated(BundleOf({})) + "x"));
    const std::string garbage = "\x0a\x7f";
    // Here the compression is valid and the content is not, so the error is the parser's
    // SchemaError and not one from inflating.
    platform::Bytes d = platform::Deflate::Compress(platform::AsBytes(garbage));
    EXPECT_THROW(ConfigBundleCache::DecodeDownload(std::string(d.begin(), d.end())),
                 Orvex::Data::SchemaError);
}

// The login chain's download: answers come from a table of addresses.
class ConfigSyncTest : public ConfigBundleTest {
protected:
    // Each address is logged before the lookup, so a failed fetch counts too. An address without a
    // body answers nullopt, as a failed download would.
    ConfigBundleSync Sync() {
        return ConfigBundleSync(cache, [this](const std::string& url, bool) {
            fetched.push_back(url);
            auto it = bodies.find(url);
            return platform::Task<std::optional<std::string>>::FromResult(
                it == bodies.end() ? std::nullopt : std::optional<std::string>(it->second));
        });
    }
    template <class T>
    static T Await(platform::Task<T> task) {
        // Ten frames are the limit, so a task that never completes ends the loop instead of
        // hanging the run.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i)
            platform::Engine::Instance().Step(0.01f);
        return task.Result();
    }

    // Member initializers run before SetUp has chosen the folder, so the cache can't be given the
    // right one here.
    ConfigBundleCache cache{fs::temp_directory_path()};  // replaced in each test
    std::map<std::string, std::string> bodies;
    std::vector<std::string> fetched;
};

TEST_F(ConfigSyncTest, ThirdOutOfDateReplyInARowGivesUp) {
    cache = ConfigBundleCache(folder);
    bodies["full"] = Deflated(BundleOf({{"A", "1"}, {"B", "2"}}));
    // B exists in the full bundle and is replaced; Z does not and is dropped, so no Z.js may
    // appear.
    bodies["over"] = Deflated(BundleOf({{"B", "9"}, {"Z", "0"}}));
    ConfigBundleSync sync = Sync();
    EXPECT_EQ(Await(sync.OnOutOfDate("full", "over")), ConfigSyncResult::Downloaded);
    EXPECT_EQ(Read("B.js"), "9");
    EXPECT_FALSE(fs::exists(folder / "Z.js"));
    EXPECT_EQ(ConfigReader::MD5Short(), ConfigReader::TokenOf(BundleOf({{"A", "1"}, {"B", "9"}})));
    // An equal second reply downloads again; the count of replies decides when to stop, not
    // whether the bundle changed.
    EXPECT_EQ(Await(sync.OnOutOfDate("full", "over")), ConfigSyncResult::Downloaded);
    EXPECT_EQ(Await(sync.OnOutOfDate("full", "over")), ConfigSyncResult::GaveUp);
    EXPECT_EQ(fetched.size(), 4u);  // two downloads of two bodies, none for the third reply
    sync.Reset();
    EXPECT_EQ(sync.OutOfDateCount(), 0);
}

TEST_F(ConfigSyncTest, BadDownloadsWriteNothing) {
    cache = ConfigBundleCache(folder);
    ConfigBundleSync sync = Sync();
    bodies["over"] = Deflated(BundleOf({{"A", "9"}}));
    // An override alone is not enough, even though its body is available here.
    EXPECT_ANY_THROW(Await(sync.OnOutOfDate("missing", "over")));  // no full bundle
    bodies["bad"] = "garbage";
    EXPECT_ANY_THROW(Await(sync.OnOutOfDate("bad", "over")));
    EXPECT_TRUE(platform::Files::List(folder).empty());

    // A new object starts its count at zero; two replies have already gone to the first one, and a
    // third would give up instead of downloading.
    ConfigBundleSync again = Sync();
    bodies["full"] = Deflated(BundleOf({{"A", "1"}}));
    EXPECT_ANY_THROW(
        Await(again.OnOutOfDate("full", "bad")));  // an override that came but is broken
    EXPECT_TRUE(platform::Files::List(folder).empty());
    EXPECT_EQ(Await(again.OnOutOfDate("full", "none")),
              ConfigSyncResult::Downloaded);  // no override: ignored
    EXPECT_EQ(Read("A.js"), "1");
}

}  // namespace
}  // namespace Orvex::Config
