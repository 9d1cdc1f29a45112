// The state's tables per area: a file without versions (written before them) keeps its rows and is
// stamped, an area's steps run once each, in order and all or nothing, and a file of a newer
// server is refused as it is.
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "devserver/state/DevSchema.h"
#include "devserver/state/DevState.h"

namespace devserver {
namespace {

class StateSchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        _path = std::filesystem::temp_directory_path() /
                ("state-schema-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        std::filesystem::remove(_path);
    }
    void TearDown() override { std::filesystem::remove(_path); }

    std::string Path() const { return _path.string(); }

    // Runs statements on the file with SQLite alone, as another server would have.
    void Write(const std::vector<std::string>& statements) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
        for (const std::string& statement : statements)
            ASSERT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
                << statement << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    std::string Bytes() const {
        std::ifstream in(_path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static std::int64_t Version(DevState& state, const std::string& area) {
        const auto rows =
            state.Select("SELECT version FROM schema_versions WHERE area = ?", {area});
        return rows.empty() ? -1 : std::get<std::int64_t>(rows[0][0]);
    }

    static bool Holds(DevState& state, const std::string& table) {
        return !state
                    .Select("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?",
                            {table})
                    .empty();
    }

private:
    std::filesystem::path _path;
};

// The statements the server ran before versions, for a file that met a few endpoints.
const std::vector<std::string> kUnversionedFile = {
    "PRAGMA journal_mode=WAL",
    "CREATE TABLE accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, passport TEXT NOT NULL UNIQUE, "
    "channel TEXT NOT NULL, created INTEGER NOT NULL DEFAULT (strftime('%s','now')))",
    "CREATE TABLE tokens (hash TEXT PRIMARY KEY, account_id INTEGER NOT NULL REFERENCES "
    "accounts(id), issued INTEGER NOT NULL DEFAULT (strftime('%s','now')))",
    "CREATE TABLE characters (id INTEGER PRIMARY KEY AUTOINCREMENT, account_id INTEGER NOT NULL "
    "REFERENCES accounts(id), server_id INTEGER NOT NULL, name TEXT NOT NULL, data BLOB NOT NULL "
    "DEFAULT x'')",
    "CREATE TABLE guild_levels (guild INTEGER PRIMARY KEY, level INTEGER NOT NULL)",
    // The rankings' scores as first kept, before the launch lists' figures.
    "CREATE TABLE character_scores (id INTEGER PRIMARY KEY, server INTEGER NOT NULL, combat "
    "INTEGER NOT NULL, floor INTEGER NOT NULL)",
    "CREATE TABLE floor_clears (character_id INTEGER NOT NULL, floor INTEGER NOT NULL, seconds "
    "REAL NOT NULL, message TEXT NOT NULL DEFAULT '', PRIMARY KEY (character_id, floor))",
    "INSERT INTO accounts (passport, channel) VALUES ('kept', 'local')",
    "INSERT INTO characters (account_id, server_id, name) VALUES (1, 1, 'Hero')",
    "INSERT INTO guild_levels VALUES (7, 3)",
    "INSERT INTO character_scores VALUES (1, 1, 900, 12)",
    "INSERT INTO floor_clears VALUES (1, 12, 31.5, 'hi')",
};

TEST_F(StateSchemaTest, AFileWithoutVersionsKeepsItsRowsAndIsStampedAtEveryArea) {
    Write(kUnversionedFile);
    {
        DevState state(Path());
        EXPECT_EQ(state.Characters(1).at(0).Name, "Hero");
        EXPECT_EQ(state.FindOrCreateAccount("kept", "local"), 1u);
        EXPECT_EQ(std::get<std::int64_t>(
                      state.Select("SELECT level FROM guild_levels WHERE guild = 7").at(0).at(0)),
                  3);
        EXPECT_EQ(
            std::get<std::string>(state.Select("SELECT message FROM floor_clears").at(0).at(0)),
            "hi");
        // The old scores row has the later figures beside it, empty, and is indexed.
        const auto score = state.Select("SELECT combat, tower, duel FROM character_scores");
        ASSERT_EQ(score.size(), 1u);
        EXPECT_EQ(std::get<std::int64_t>(score[0][0]), 900);
        EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(score[0][1]));
        EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(score[0][2]));
        EXPECT_TRUE(!state
                         .Select("SELECT 1 FROM sqlite_master WHERE name = "
                                 "'character_scores_tower'")
                         .empty());
        // A table no endpoint had made yet is there before any request.
        EXPECT_TRUE(Holds(state, "mails"));
        for (const AreaSchema* area : DevSchemas::All())
            EXPECT_EQ(Version(state, area->Area), area->Version()) << area->Area;
    }
    // Opened again, nothing runs: every area is at its version.
    DevState again(Path());
    EXPECT_EQ(again.TotalChanges(), 0);
    EXPECT_EQ(again.Characters(1).size(), 1u);
}

// Steps that count themselves into a table, the second failing on demand.
struct CountedArea {
    bool FailSecond = false;
    AreaSchema Schema{"counted",
                      {SchemaStatements({"CREATE TABLE IF NOT EXISTS counted (step INTEGER)",
                                         "INSERT INTO counted VALUES (1)"}),
                       [this](DevState& state) {
                           state.Execute("INSERT INTO counted VALUES (2)");
                           if (FailSecond)
                               throw std::runtime_error("second step failed");
                       }}};
    std::vector<std::int64_t> Ran(DevState& state) const {
        std::vector<std::int64_t> steps;
        for (const auto& row : state.Select("SELECT step FROM counted ORDER BY rowid"))
            steps.push_back(std::get<std::int64_t>(row[0]));
        return steps;
    }
};

TEST_F(StateSchemaTest, AnAreasStepsRunOncePastItsVersionAllOrNothing) {
    DevState state(Path());
    CountedArea area;
    // A failing step leaves neither its area's tables nor a version.
    area.FailSecond = true;
    EXPECT_THROW(DevSchemas::Apply(state, Path(), {&area.Schema}), std::runtime_error);
    EXPECT_FALSE(Holds(state, "counted"));
    EXPECT_EQ(Version(state, "counted"), -1);

    area.FailSecond = false;
    DevSchemas::Apply(state, Path(), {&area.Schema});
    EXPECT_EQ(area.Ran(state), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(Version(state, "counted"), 2);
    DevSchemas::Apply(state, Path(), {&area.Schema});
    EXPECT_EQ(area.Ran(state), (std::vector<std::int64_t>{1, 2}));

    // A file stamped at 1 runs the second step alone.
    state.Execute("UPDATE schema_versions SET version = 1 WHERE area = 'counted'");
    DevSchemas::Apply(state, Path(), {&area.Schema});
    EXPECT_EQ(area.Ran(state), (std::vector<std::int64_t>{1, 2, 2}));
    EXPECT_EQ(Version(state, "counted"), 2);
}

TEST_F(StateSchemaTest, AFileOfANewerServerIsRefusedAndLeftAsItWas) {
    { DevState made(Path()); }
    const std::string newer = std::to_string(DevSchemas::All().back()->Version() + 1);
    const std::string area = DevSchemas::All().back()->Area;
    Write({"UPDATE schema_versions SET version = " + newer + " WHERE area = '" + area + "'",
           "DROP TABLE accounts"});
    const std::string before = Bytes();
    try {
        DevState refused(Path());
        FAIL() << "a newer version was opened";
    } catch (const StateFileError& e) {
        EXPECT_NE(std::string(e.what()).find("version " + newer + " of the " + area + " tables"),
                  std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("left unchanged"), std::string::npos) << e.what();
    }
    // Not even the state's own missing table was made again.
    EXPECT_EQ(Bytes(), before);
}

}  // namespace
}  // namespace devserver
