/*
 * Covers the life of a config table: load on first use, reload, publication, translation and
 * disposal, and then how the registry orders tables that read each other. Bytes are put in an
 * in-memory map, the read hook serves them by table name, and a reload parses them, runs Prepare
 * and publishes the new object. Instances are shared pointers, so a caller that holds one keeps
 * its rows after a reload. The published table and the translation hook are static per type, so
 * the fixture clears them after a test.
 */
#include "data/config_pipeline/ConfigSingleton.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Configs/ServerList.pb.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/config_pipeline/ConfigRegistry.h"

namespace Orvex::Config {
namespace {

// A table of message rows over a schema of the table form; its Prepare records what it saw.
class ServersTable final : public ConfigSingleton<ServersTable, ServerList> {
public:
    static constexpr std::string_view kTableName = "TestServers";
    // Static because a reload builds a new object; a plain member would start from zero each time.
    static inline int prepares = 0;
    static inline bool failPrepare = false;

    // The counter goes up before the throw, so a failed Prepare is counted as well.
    void Prepare() override {
        ++prepares;
        if (failPrepare)
            throw std::runtime_error("prepare failed");
        for (const auto& e : Contents())
            order.push_back(e.key());
    }
    const ServerListItem& GetServer(std::uint32_t id) const {
        // The two texts go before and after the id in the error message.
        return RowOrThrow(id, "没有ID为", "的服务器");
    }

    std::vector<std::uint32_t> order;  // keys in the order Prepare walked them
};

// A type nothing else touches, for the first-use load.
class FirstUseTable final : public ConfigSingleton<FirstUseTable, ServerList> {
public:
    static constexpr std::string_view kTableName = "TestFirstUse";
};

// Table bytes as a file holds them: entries in the given order, duplicates included.
std::string TableBytes(const std::vector<std::pair<std::uint32_t, std::string>>& rows) {
    // The repeated field takes a key twice without merging, so the bytes can hold duplicates that
    // the table has to resolve when it loads.
    ServerList list;
    for (const auto& [key, name] : rows) {
        auto* e = list.add_contents();
        e->set_key(key);
        e->mutable_value()->set_name(name);
    }
    return list.SerializeAsString();
}

class ConfigSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServersTable::prepares = 0;
        ServersTable::failPrepare = false;
        InstallHook();
    }
    // The table and the translation hook would otherwise carry over into the next test; the hook
    // is cleared through a temporary object since it belongs to the type.
    void TearDown() override {
        ConfigReader::ResetForTests();
        ServersTable::Dispose();
        ServersTable().SetTranslationFunc(nullptr);
    }
    // Kept apart from SetUp so that a test can remove the hook and put it back.
    void InstallHook() {
        ConfigReader::SetReadFunc([this](const std::string& name) -> std::optional<std::string> {
            // Counts attempts, so a read that finds no file is included.
            ++reads;
            auto it = files.find(name);
            if (it == files.end())
                return std::nullopt;
            return it->second;
        });
    }

    std::map<std::string, std::string> files;  // table name -> bytes of "<name>.js"
    int reads = 0;
};

TEST_F(ConfigSingletonTest, AbsentFileAnswersNullUntilAReloadFindsIt) {
    ConfigReader::SetReadFunc(nullptr);  // before start-up installed the hook
    ServersTable::ReloadConfigStatic();
    EXPECT_EQ(ServersTable::Instance(), nullptr);

    InstallHook();
    EXPECT_EQ(ServersTable::Instance(), nullptr);  // no file
    files["TestServers"] = TableBytes({{1, "a"}});
    // A failed load is remembered: Instance() does not look again by itself, so a file that
    // appears later stays unseen until a reload.
    EXPECT_EQ(ServersTable::Instance(), nullptr);  // still null: nothing reloaded
    ServersTable::ReloadConfigStatic();
    ASSERT_NE(ServersTable::Instance(), nullptr);
    EXPECT_EQ(ServersTable::Instance()->GetServer(1).name(), "a");
}

TEST_F(ConfigSingletonTest, RowsFollowFileOrderAndAKeyWrittenTwiceKeepsItsFirstPosition) {
    // Key 7 comes first and third. It keeps slot 0 but takes the value "last", so the walk gives
    // 7, 3, 5 and key 5 has index 2, not 3.
    files["TestServers"] = TableBytes({{7, "first"}, {3, "b"}, {7, "last"}, {5, "c"}});
    ServersTable::ReloadConfigStatic();
    auto table = ServersTable::Instance();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->order, (std::vector<std::uint32_t>{7, 3, 5}));
    EXPECT_EQ(table->Contents().size(), 3u);
    EXPECT_EQ(table->GetServer(7).name(), "last");
    EXPECT_EQ(table->Contents().IndexOf(5), 2);
    // The duplicate is gone from the underlying message too, not just from the view over it.
    EXPECT_EQ(table->Data().contents_size(), 3);
    EXPECT_EQ(ServersTable::prepares, 1);
}

TEST_F(ConfigSingletonTest, FirstUseLoadsOnceAndLookUpsNameTheMissingId) {
    files["TestFirstUse"] = TableBytes({{1, "a"}});
    auto first = FirstUseTable::Instance();
    auto again = FirstUseTable::Instance();
    // The first call reads the file and the second gets the same object without another read.
    EXPECT_EQ(reads, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);

    files["TestServers"] = TableBytes({{1, "a"}});
    ServersTable::ReloadConfigStatic();
    try {
        // Id 0 is an ordinary missing key and appears in the message as the digit 0.
        ServersTable::Instance()->GetServer(0);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "没有ID为0的服务器");
    }
    // A direct lookup in the rows throws out_of_range, whereas RowOrThrow above throws
    // runtime_error with the table's own text.
    EXPECT_THROW(first->Contents().At(9), std::out_of_range);
    FirstUseTable::Dispose();
}

TEST_F(ConfigSingletonTest, BadOrEmptyBytes) {
    files["TestServers"] = TableBytes({{1, "a"}});
    ServersTable::ReloadConfigStatic();
    ASSERT_NE(ServersTable::Instance(), nullptr);

    files["TestServers"] = std::string("\x0a\x09\x08", 3);  // truncated entry
    // A parse failure does not leave the reload as an exception; it shows as a null instance.
    ServersTable::ReloadConfigStatic();
    EXPECT_EQ(ServersTable::Instance(), nullptr);  // a malformed file replaces a good table by null

    files["TestServers"] = "";
    ServersTable::ReloadConfigStatic();
    ASSERT_NE(ServersTable::Instance(), nullptr);  // zero bytes: a table without rows
    EXPECT_TRUE(ServersTable::Instance()->Contents().empty());
    // The good and the empty file make two; the malformed one never got as far as Prepare.
    EXPECT_EQ(ServersTable::prepares, 2);
}

TEST_F(ConfigSingletonTest, AnOldReferenceKeepsItsRowsAfterAReload) {
    files["TestServers"] = TableBytes({{1, "old"}});
    ServersTable::ReloadConfigStatic();
    std::shared_ptr<const ServersTable> held = ServersTable::Instance();
    const ServerListItem& row = held->GetServer(1);
    // Shares ownership with the table while pointing at one row, so the row can be kept without
    // holding the table separately.
    std::shared_ptr<const ServerListItem> kept = held->Keep(row);

    files["TestServers"] = TableBytes({{2, "new"}});
    ServersTable::ReloadConfigStatic();
    EXPECT_EQ(row.name(), "old");
    EXPECT_TRUE(held->Contents().Contains(1));
    EXPECT_FALSE(held->Contents().Contains(2));
    EXPECT_NE(ServersTable::Instance(), held);
    EXPECT_EQ(ServersTable::Instance()->GetServer(2).name(), "new");
    // The local handle is gone and a newer table is published, so the kept pointer is what still
    // holds the old rows.
    held.reset();
    EXPECT_EQ(kept->name(), "old");  // the kept row holds its table
}

TEST_F(ConfigSingletonTest, PrepareErrorPublishesNothing) {
    files["TestServers"] = TableBytes({{1, "kept"}});
    ServersTable::ReloadConfigStatic();
    auto kept = ServersTable::Instance();
    ServersTable::failPrepare = true;
    files["TestServers"] = TableBytes({{2, "x"}});
    // Unlike a parse failure, an error in Prepare reaches the caller, and the table published
    // before stays in place.
    EXPECT_THROW(ServersTable::ReloadConfigStatic(), std::runtime_error);
    EXPECT_EQ(ServersTable::Instance(), kept);
}

TEST_F(ConfigSingletonTest, TranslationHookIsPerTypeAndKeptAcrossLoads) {
    files["TestServers"] = TableBytes({{1, "a"}});
    ServersTable::ReloadConfigStatic();
    auto table = ServersTable::Instance();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetTranslation("Name_1"), "Name_1");
    // Can be called through a pointer to a const table because the hook is not part of the object.
    table->SetTranslationFunc([](const std::string& key) { return "<" + key + ">"; });
    EXPECT_EQ(table->GetTranslation("Name_1"), "<Name_1>");
    ServersTable::ReloadConfigStatic();
    EXPECT_EQ(ServersTable::Instance()->GetTranslation("x"), "<x>");
    EXPECT_EQ(table->GetTranslation("x"), "<x>");  // the hook belongs to the type, not the object
    // Null removes the hook, and a key is its own translation again.
    table->SetTranslationFunc(nullptr);
    EXPECT_EQ(ServersTable::Instance()->GetTranslation("x"), "x");
}

TEST_F(ConfigSingletonTest, DisposeUnpublishesWithoutReading) {
    files["TestServers"] = TableBytes({{1, "a"}});
    ServersTable::ReloadConfigStatic();
    // Instance() after Dispose must not fall back to the load on first use, so the number of reads
    // has to stay the same.
    const int before = reads;
    ServersTable::Dispose();
    EXPECT_EQ(ServersTable::Instance(), nullptr);
    EXPECT_EQ(reads, before);
    ServersTable::ReloadConfigStatic();
    EXPECT_NE(ServersTable::Instance(), nullptr);
}

TEST(ConfigRegistryTest, HoldsEveryMarkedTableOnceInNameOrderEachAfterTheTablesItReads) {
    const auto& all = ConfigRegistry::All();
    ASSERT_FALSE(all.empty());
    std::set<std::string> names;
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(names.insert(*all[i].Name).second) << *all[i].Name;
        // The set holds the names met so far, including this one, so a table it reads must already
        // have appeared in the list.
        for (std::string_view read : all[i].ReadsTables)
            EXPECT_TRUE(names.count(std::string(read))) << *all[i].Name << " comes before " << read;
    }
    const ConfigTableEntry* itemType = ConfigRegistry::Find("ItemTypeConfig");
    ASSERT_NE(itemType, nullptr);
    EXPECT_EQ(itemType->MessageDescriptor()->full_name(), "Orvex.Config.ItemTypeConfig");
    // Defining a table type is not enough to register it: the types in these tests stay unknown to
    // the registry.
    EXPECT_EQ(ConfigRegistry::Find("TestServers"), nullptr);
}

TEST(ConfigRegistryTest, PrepareOrderMovesReadersAfterWhatTheyReadAndSurvivesCycles) {
    // An entry stores a pointer to its name, so the names must be variables that outlive the
    // entries; a temporary string would leave the pointer dangling.
    const std::string a = "A", b = "B", c = "C", d = "D";
    auto entry = [](const std::string& name, std::vector<std::string_view> reads) {
        ConfigTableEntry e{};
        e.Name = &name;
        e.ReadsTables = std::move(reads);
        return e;
    };
    auto names = [](const std::vector<ConfigTableEntry>& entries) {
        std::string out;
        for (const auto& e : entries)
            out += *e.Name;
        return out;
    };
    // A reads C, so C moves ahead of it; "Missing" names no entry and is ignored. B and D keep
    // their places, which gives C, A, B, D.
    EXPECT_EQ(names(ConfigRegistry::PrepareOrder(
                  {entry(a, {"C"}), entry(b, {}), entry(c, {"Missing"}), entry(d, {})})),
              "CABD");
    // A pulls B ahead of it, and B's need for A is dropped because A is already being placed, so
    // the cycle ends as B, A and then C.
    EXPECT_EQ(names(ConfigRegistry::PrepareOrder({entry(a, {"B"}), entry(b, {"A"}), entry(c, {})})),
              "BAC");
}

}  // namespace
}  // namespace Orvex::Config
