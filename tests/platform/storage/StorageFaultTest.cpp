/*
 * Damages, replaces or interrupts store files on purpose and checks what the storage layer does
 * next. Bad files are made by plain file writes or direct SQL, then met by a storage call that
 * must throw and move the file aside, which ExpectMovedAside checks in one place. Interrupted
 * saves use the before-commit hook, which either throws in this process or ends a forked child,
 * after which the parent reads the file again. The hook stays set across calls, so a test clears
 * it before it expects saves to succeed in the same process.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "StorageFixture.h"
#include "platform/io/Files.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StorageTestHooks.h"

using platform::Bytes;
using platform::Files;
using platform::Storage;
using platform::StorageError;
using platform::StorageErrorKind;
using platform::StorageTestHooks;

namespace {

// Ends in "tag=", so a test names an entry by appending its tag: Data + "x" is the entry x of the
// encrypted 1Data.db.
const std::string Data = "1Data.db?encrypt=true&password=QvTrainLoop&tag=";

// Works through a connection of its own, past the storage layer, so it can change rows and header
// fields that Storage would not. SQLite creates the file if the path is free.
void Sql(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // The caller of sqlite3_exec has to free the message it allocates. On success the pointer is
    // still null, which sqlite3_free accepts.
    sqlite3_free(error);
    sqlite3_close(db);
}

class StorageFaultTest : public StorageFixture {
protected:
    // Runs a load on a bad file and checks the whole contract: the kind, a message without the
    // password, the file moved aside byte for byte, and defaults afterwards.
    void ExpectMovedAside(const std::string& id, StorageErrorKind kind,
                          const std::function<void()>& call) {
        const std::filesystem::path path =
            Storage::FilePath(platform::StorageIdentifier::Parse(id));
        // Read before the call, since the call renames the file; the bytes are compared with the
        // moved copy below.
        const Bytes before = Files::ReadAllBytes(path);
        try {
            call();
            // FAIL returns from this helper, so a call that does not throw skips the remaining
            // checks.
            FAIL() << "no error for " << ToString(kind);
        } catch (const StorageError& e) {
            EXPECT_EQ(e.Kind(), kind) << e.what();
            EXPECT_EQ(std::string(e.what()).find("QvTrainLoop"), std::string::npos) << e.what();
            ASSERT_FALSE(e.MovedTo().empty());
            EXPECT_EQ(e.MovedTo().parent_path(), path.parent_path());
            EXPECT_EQ(e.MovedTo().filename().string().rfind(path.filename().string() + ".bad-", 0),
                      0u);
            EXPECT_EQ(Files::ReadAllBytes(e.MovedTo()), before);
        }
        // The original name must be free again. The load then answers its default of -9, where a
        // bad file still in place would make it throw a second time.
        EXPECT_FALSE(Storage::Exists(id));
        EXPECT_EQ(Storage::Load<std::int32_t>(id, -9), -9);
    }
};

// Three mismatches between file and identifier share one error kind: another password, an
// encrypted file opened without encryption, and a plain file opened with it. The folder ends up
// with two moved copies of 1Data.db and one of plain.db.
TEST_F(StorageFaultTest, WrongPasswordOrSwitchMovesTheFileAside) {
    Storage::Save(Data + "TimeScale", std::int32_t{2});
    ExpectMovedAside(
        "1Data.db?encrypt=true&password=Other&tag=TimeScale", StorageErrorKind::WrongPassword,
        [] { Storage::Load<std::int32_t>("1Data.db?encrypt=true&password=Other&tag=TimeScale"); });

    // The first file has been moved away, so this save makes a new one for the next mismatch.
    Storage::Save(Data + "TimeScale", std::int32_t{2});
    ExpectMovedAside("1Data.db?tag=TimeScale", StorageErrorKind::WrongPassword,
                     [] { Storage::KeyExists("1Data.db?tag=TimeScale"); });

    Storage::Save("plain.db?tag=a", true);
    const std::string encryptedPlain = "plain.db?encrypt=true&password=QvTrainLoop&tag=a";
    ExpectMovedAside(encryptedPlain, StorageErrorKind::WrongPassword,
                     [&] { Storage::Load<bool>(encryptedPlain); });
    // Bad files moved within one second get distinct names; nothing is overwritten.
    EXPECT_EQ(Listing().size(), 3u);
}

// The planted files come closer to a store step by step: plain text, a valid SQLite database with
// a table of its own, and a real store in which only user_version was changed.
TEST_F(StorageFaultTest, ForeignFilesAreMovedAside) {
    Files::WriteAllText(File("1Data.db"), "{\"LastLoginTime\":12} written by something else");
    ExpectMovedAside(Data + "LastLoginTime", StorageErrorKind::Foreign,
                     [] { Storage::Load<std::int32_t>(Data + "LastLoginTime"); });

    Sql(File("1Data.db"), "CREATE TABLE other(x); INSERT INTO other VALUES(1);");
    ExpectMovedAside(Data + "x", StorageErrorKind::Foreign, [] { Storage::KeyExists(Data + "x"); });

    // A store of a newer format version is not ours to read or overwrite.
    Storage::Save(Data + "x", true);
    // The call that meets this file is a save, so the helper also proves that a refused save
    // leaves the bytes untouched.
    Sql(File("1Data.db"), "PRAGMA user_version=2;");
    ExpectMovedAside(Data + "x", StorageErrorKind::Foreign,
                     [] { Storage::Save(Data + "x", false); });
}

TEST_F(StorageFaultTest, DamagedFilesAreMovedAside) {
    // A sealed value changed on disk fails its authentication.
    Storage::Save(Data + "LastGuildID", std::uint32_t{77});
    // The cast matters: SQLite never treats a text literal as equal to a blob, so without it the
    // update would succeed but change no row. zeroblob keeps the length, which leaves only the
    // content wrong.
    Sql(File("1Data.db"),
        "UPDATE entries SET value = zeroblob(length(value)) WHERE tag = CAST('LastGuildID' AS "
        "BLOB);");
    ExpectMovedAside(Data + "LastGuildID", StorageErrorKind::Corrupt,
                     [] { Storage::Load<std::uint32_t>(Data + "LastGuildID"); });

    // A value copied to another tag does not open there (the tag is part of the seal).
    Storage::Save(Data + "SingleDrawCount", std::int32_t{1});
    Storage::Save(Data + "DailyEncounterCount", std::int32_t{999});
    // Both entries come from the same file and password, so the copied value is intact in itself
    // and only its place is wrong.
    Sql(File("1Data.db"),
        "UPDATE entries SET value = (SELECT value FROM entries WHERE tag = "
        "CAST('DailyEncounterCount' AS BLOB)) "
        "WHERE tag = CAST('SingleDrawCount' AS BLOB);");
    ExpectMovedAside(Data + "SingleDrawCount", StorageErrorKind::Corrupt,
                     [] { Storage::Load<std::int32_t>(Data + "SingleDrawCount"); });

    // A plain value that is not one value of its kind.
    Storage::Save("GlobalSettings.ini?tag=CGPlayed", true);
    // The file holds a single entry, so the update needs no WHERE clause.
    Sql(File("GlobalSettings.ini"), "UPDATE entries SET value = X'07';");
    ExpectMovedAside("GlobalSettings.ini?tag=CGPlayed", StorageErrorKind::Corrupt,
                     [] { Storage::Load<bool>("GlobalSettings.ini?tag=CGPlayed"); });

    // Pages cut off the end of the database.
    for (int i = 0; i < 20; ++i)
        Storage::Save(Data + "k" + std::to_string(i), std::string(3000, 'v'));
    // Twenty values of 3000 characters, about 60,000 bytes, make the store large enough that
    // cutting it in half takes stored data with it.
    const Bytes whole = Files::ReadAllBytes(File("1Data.db"));
    Files::WriteAllBytes(File("1Data.db"), Bytes(whole.begin(), whole.begin() + whole.size() / 2));
    ExpectMovedAside(Data + "k15", StorageErrorKind::Corrupt,
                     [] { Storage::Load<std::string>(Data + "k15"); });
}

TEST_F(StorageFaultTest, SaveAfterAMovedFileStartsAFreshOne) {
    Files::WriteAllText(File("GlobalSettings.ini"), "not a store");
    // The save that meets the bad file throws and stores nothing; the caller has to repeat it, and
    // the repeat lands in a fresh file. PlayerPrefs differs here, as it carries out the change
    // itself.
    EXPECT_THROW(Storage::Save("GlobalSettings.ini?tag=CGPlayed", true), StorageError);
    Storage::Save("GlobalSettings.ini?tag=CGPlayed", true);
    EXPECT_TRUE(Storage::Load<bool>("GlobalSettings.ini?tag=CGPlayed"));
}

TEST_F(StorageFaultTest, CrashInsideASaveLosesNeitherSave) {
    Storage::Save(Data + "MonsterKillCount", std::int32_t{10});
    Storage::Save(Data + "LastRaidDifficulty", std::int32_t{1});
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The process dies with the second save written but not committed.
        Storage::Save(Data + "MonsterKillCount", std::int32_t{11});
        // _exit ends the child at once without running destructors, so the save stays uncommitted
        // and the fixture in the child does not remove the folder the parent still needs.
        StorageTestHooks::SetBeforeCommit([] { _exit(42); });
        Storage::Save(Data + "LastRaidDifficulty", std::int32_t{2});
        // Reached only if the hook did not run. The status 0 then fails the parent's check for 42,
        // and the child never goes on into the parent's part of the test.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child exited normally and was not killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 42);

    // The child's first save was committed, so 10 became 11. Its second was not, so the difficulty
    // is still 1 and not 2.
    EXPECT_EQ(Storage::Load<std::int32_t>(Data + "MonsterKillCount"), 11);
    EXPECT_EQ(Storage::Load<std::int32_t>(Data + "LastRaidDifficulty"), 1);
    Storage::Save(Data + "LastRaidDifficulty", std::int32_t{2});
    EXPECT_EQ(Storage::Load<std::int32_t>(Data + "LastRaidDifficulty"), 2);
    // Once the parent has used the file again, neither a journal nor a moved copy may remain.
    EXPECT_EQ(Listing(), std::vector<std::string>{"1Data.db"});
}

// No save comes before the crash, so it also hits the creation of the file. What is left must
// count as a store without entries, not as a damaged one.
TEST_F(StorageFaultTest, CrashInTheFirstSaveLeavesAnEmptyReadableFile) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        StorageTestHooks::SetBeforeCommit([] { _exit(42); });
        Storage::Save(Data + "IsHaveSkipedGuide", true);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 42);
    EXPECT_FALSE(Storage::KeyExists(Data + "IsHaveSkipedGuide"));
    EXPECT_FALSE(Storage::Load<bool>(Data + "IsHaveSkipedGuide"));
    Storage::Save(Data + "IsHaveSkipedGuide", true);
    EXPECT_TRUE(Storage::Load<bool>(Data + "IsHaveSkipedGuide"));
}

TEST_F(StorageFaultTest, AbortedSaveKeepsThePreviousValue) {
    Storage::Save(Data + "GuideState", std::map<std::uint32_t, std::int32_t>{{1, 0}});
    // Unlike the forked cases, the exception travels back through Save in the same process, so the
    // storage must undo the open change and stay usable.
    StorageTestHooks::SetBeforeCommit([] { throw std::runtime_error("disk gone"); });
    EXPECT_THROW(
        Storage::Save(Data + "GuideState", std::map<std::uint32_t, std::int32_t>{{1, 1}, {2, 0}}),
        std::runtime_error);
    // The hook is still set and stops raw appends as well; the read below shows that nothing of
    // the line was kept.
    EXPECT_THROW(Storage::AppendRaw("1Chat.db", "\r\tline"), std::runtime_error);
    StorageTestHooks::SetBeforeCommit({});
    EXPECT_EQ((Storage::Load<std::map<std::uint32_t, std::int32_t>>(Data + "GuideState")),
              (std::map<std::uint32_t, std::int32_t>{{1, 0}}));
    EXPECT_TRUE(Storage::ReadRaw("1Chat.db").empty());
}

// Several entries saved as one change commit once; a crash or a failure before the commit leaves
// every one of them as it was, and the entries saved before stay.
TEST_F(StorageFaultTest, ASaveOfSeveralEntriesIsWholeOrNothing) {
    // The identifier has no tag, because each entry passed to SaveAll brings its own.
    const auto file =
        platform::StorageIdentifier::Parse("1Data.db?encrypt=true&password=QvTrainLoop");
    Storage::Save(Data + "MonsterKillCount", std::int32_t{10});
    Storage::Save(Data + "SubLineStory", std::map<std::string, bool>{{"a", true}});
    // All three values follow from the arguments, so a partly applied change would show: two(11,
    // false) gives 11, {"a": false} and 1100.
    const auto two = [](std::int32_t kills, bool story) {
        return std::vector<platform::StorageEntry>{
            Storage::Entry("MonsterKillCount", kills),
            Storage::Entry("SubLineStory", std::map<std::string, bool>{{"a", story}}),
            Storage::Entry("LastLoginTime", kills * 100)};
    };
    const auto expectKept = [&](std::int32_t kills, bool story, std::int32_t login) {
        EXPECT_EQ(Storage::Load<std::int32_t>(Data + "MonsterKillCount"), kills);
        EXPECT_EQ((Storage::Load<std::map<std::string, bool>>(Data + "SubLineStory")),
                  (std::map<std::string, bool>{{"a", story}}));
        EXPECT_EQ(Storage::Load<std::int32_t>(Data + "LastLoginTime", -1), login);
    };

    int commits = 0;
    StorageTestHooks::SetBeforeCommit([&] { ++commits; });
    Storage::SaveAll(file, two(11, false));
    // Three entries must cost one commit, and the empty list after them none, so the count stays
    // at 1.
    EXPECT_EQ(commits, 1);
    Storage::SaveAll(file, {});
    EXPECT_EQ(commits, 1);
    expectKept(11, false, 1100);

    StorageTestHooks::SetBeforeCommit([] { throw std::runtime_error("disk gone"); });
    EXPECT_THROW(Storage::SaveAll(file, two(12, true)), std::runtime_error);
    StorageTestHooks::SetBeforeCommit({});
    // The state of the last complete save is the yardstick: neither the attempt with 12, which
    // throws, nor the one with 13, whose process dies, may alter any of the three entries.
    expectKept(11, false, 1100);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        StorageTestHooks::SetBeforeCommit([] { _exit(42); });
        Storage::SaveAll(file, two(13, true));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 42);
    expectKept(11, false, 1100);
    Storage::SaveAll(file, two(14, true));
    expectKept(14, true, 1400);
    EXPECT_EQ(Listing(), std::vector<std::string>{"1Data.db"});
}

}  // namespace
