/*
 * Covers the storage layer in normal use: typed values saved under tags, raw text appended and
 * replaced, and the answers given when there is nothing to find. The round-trip suite runs over a
 * plain and an encrypted file by placing its parameter between file name and tag. The other tests
 * look past the storage calls where needed, at the folder listing or the bytes on disk. Saving and
 * loading must agree on the type, since a mismatch is an error and not a conversion.
 */
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "StorageFixture.h"
#include "platform/storage/StorageError.h"

using platform::Bytes;
using platform::Storage;
using platform::StorageError;
using platform::StorageErrorKind;

namespace {

// Each kind round-trips with its edge values, plain and encrypted.
class StorageRoundTrip : public StorageFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Both parameters end in a separator, '?' or '&', so the tag option can follow directly:
    // "1Data.db" + "?" + "tag=b0".
    std::string Id(const std::string& tag) const {
        return std::string("1Data.db") + GetParam() + "tag=" + tag;
    }

    // T comes from the argument, so the exact type at the call decides what is stored; hence
    // spellings such as std::int32_t{-1} and 0.35f.
    template <class T>
    void Check(const std::string& tag, const T& value) {
        Storage::Save(Id(tag), value);
        // TryLoad tells a missing entry from a stored one. With Load, a lost false or 0 would look
        // the same as the default.
        const std::optional<T> back = Storage::TryLoad<T>(Id(tag));
        ASSERT_TRUE(back.has_value()) << tag;
        EXPECT_EQ(*back, value) << tag;
    }
};

TEST_P(StorageRoundTrip, EveryKindKeepsItsValue) {
    Check("b0", false);
    Check("b1", true);
    Check("EquipAutoSell", std::vector<bool>{true, false, false, true, true});
    Check("emptyBools", std::vector<bool>{});
    Check("longBools", std::vector<bool>(1000, true));
    Check("SoundVolume", 0.35f);
    Check("fmax", std::numeric_limits<float>::max());
    Check("fdenorm", std::numeric_limits<float>::denorm_min());
    Check("fneg", -1.0e-20f);
    Check("LastLoginId", std::numeric_limits<std::uint32_t>::max());
    Check("u0", std::uint32_t{0});
    Check("i32min", std::numeric_limits<std::int32_t>::min());
    Check("i32neg", std::int32_t{-1});
    Check("SystemUnlockLocal", std::numeric_limits<std::int64_t>::min());
    Check("i64max", std::numeric_limits<std::int64_t>::max());
    Check("s", std::string("公告 \r\t{\"ID\":1}"));
    Check("sEmpty", std::string());
    // The explicit length keeps the zero byte and the 'b' behind it; built from the literal alone,
    // the string would end after 'a'.
    Check("sNul", std::string("a\0b", 3));
    Check("bytes", Bytes{0, 255, 1, 0});
    Check("bytesEmpty", Bytes{});
    Check("bytesLarge", Bytes(300000, 0x5A));
    Check("Announcement", std::map<std::string, bool>{{"", false}, {"标题", true}, {"b", false}});
    // 4000000000 does not fit a signed 32-bit integer, so this key shows that unsigned keys keep
    // their full range.
    Check("FailTipsCount", std::map<std::uint32_t, std::int32_t>{{0, -5}, {4000000000u, 7}});
    Check("RedPointState", std::map<std::int32_t, bool>{{-3, true}, {71000, false}});
    Check("emptyMap", std::map<std::int32_t, bool>{});
    // Insertion-ordered maps keep their order through the file.
    tsl::ordered_map<std::uint32_t, std::int32_t> guides;
    // 30, 2, 17 is neither ascending nor descending, so any sorting on the way through the file
    // would show.
    guides[30] = 1;
    guides[2] = 0;
    guides[17] = 1;
    Check("GuideState", guides);
    const auto back =
        Storage::Load<tsl::ordered_map<std::uint32_t, std::int32_t>>(Id("GuideState"));
    EXPECT_EQ(std::vector<std::uint32_t>({30, 2, 17}),
              (std::vector<std::uint32_t>{back.begin()->first, std::next(back.begin())->first,
                                          std::prev(back.end())->first}));
    // The two map forms read each other.
    EXPECT_EQ((Storage::Load<std::map<std::uint32_t, std::int32_t>>(Id("GuideState"))),
              (std::map<std::uint32_t, std::int32_t>{{2, 0}, {17, 1}, {30, 1}}));
}

TEST_P(StorageRoundTrip, FloatBitsAreKept) {
    // Check cannot cover these two: NaN is unequal even to itself, and -0.0 equals 0.0, so a lost
    // sign would go unnoticed.
    Storage::Save(Id("nan"), std::numeric_limits<float>::quiet_NaN());
    Storage::Save(Id("negzero"), -0.0f);
    EXPECT_TRUE(std::isnan(Storage::Load<float>(Id("nan"))));
    EXPECT_TRUE(std::signbit(Storage::Load<float>(Id("negzero"))));
}

INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, StorageRoundTrip,
                         ::testing::Values("?", "?encrypt=true&password=QvTrainLoop&"));

class StorageTest : public StorageFixture {};

// Reads, checks and deletes must all notice the missing file first, since SQLite by default
// creates a file that it is asked to open. The deletes answer false because they removed nothing.
TEST_F(StorageTest, MissingFileGivesDefaultsAndCreatesNothing) {
    const std::string id = "0Settings.ini?encrypt=true&password=JqPebbleCorner&tag=SmartOnHook";
    EXPECT_FALSE(Storage::Exists(id));
    EXPECT_FALSE(Storage::KeyExists(id));
    EXPECT_TRUE(Storage::Load<bool>(id, true));
    EXPECT_FALSE(Storage::TryLoad<std::int32_t>(id).has_value());
    EXPECT_TRUE(Storage::ReadRaw("0Chat.db?encrypt=true&password=QvTrainLoop").empty());
    EXPECT_FALSE(Storage::DeleteKey(id));
    EXPECT_FALSE(Storage::DeleteFile(id));
    EXPECT_TRUE(Listing().empty());
}

// Connections stay open between calls, yet a file removed, replaced or closed behind them is seen.
TEST_F(StorageTest, OpenConnectionsFollowTheFileOnDisk) {
    const std::string id = "1Data.db?encrypt=true&password=JqPebbleCorner&tag=Gold";
    Storage::Save(id, std::int32_t{5});
    // On a POSIX system an open connection can still read a file after its name is gone, so
    // without a look at the disk the next load would answer 5.
    std::filesystem::remove(File("1Data.db"));
    EXPECT_FALSE(Storage::TryLoad<std::int32_t>(id).has_value());
    Storage::Save(id, std::int32_t{6});
    EXPECT_EQ(Storage::Load<std::int32_t>(id), 6);

    const std::filesystem::path copy = File("copy.db");
    // The copy holds 6, and the live file then moves on to 7. After the rename a load must give 6;
    // 7 would come from the old connection.
    std::filesystem::copy_file(File("1Data.db"), copy);
    Storage::Save(id, std::int32_t{7});
    std::filesystem::rename(copy, File("1Data.db"));  // an older file put in its place
    EXPECT_EQ(Storage::Load<std::int32_t>(id), 6);

    Storage::CloseAll();
    EXPECT_EQ(Storage::Load<std::int32_t>(id), 6);
    // The file has just been opened with the right password, and that open connection must not
    // answer for a wrong one.
    EXPECT_THROW(Storage::TryLoad<std::int32_t>("1Data.db?encrypt=true&password=Other&tag=Gold"),
                 StorageError);
}

TEST_F(StorageTest, SavingOneTagLeavesTheOthers) {
    const std::string base = "1Data.db?encrypt=true&password=QvTrainLoop&tag=";
    Storage::Save(base + "MonsterKillCount", std::int32_t{120});
    Storage::Save(base + "LastRaidDifficulty", std::int32_t{3});
    Storage::Save(base + "MonsterKillCount", std::int32_t{121});
    // Exists asks about the file and ignores the tag, so a tag that was never saved still gives
    // true; KeyExists asks about the entry.
    EXPECT_TRUE(Storage::Exists(base + "anything"));
    EXPECT_TRUE(Storage::KeyExists(base + "MonsterKillCount"));
    EXPECT_FALSE(Storage::KeyExists(base + "FastBattleTipCount"));
    EXPECT_EQ(Storage::Load<std::int32_t>(base + "MonsterKillCount"), 121);
    EXPECT_EQ(Storage::Load<std::int32_t>(base + "LastRaidDifficulty"), 3);
    EXPECT_EQ(Storage::Load<std::int32_t>(base + "FastBattleTipCount", 7),
              7);  // missing tag keeps the default
    // The untagged entry is one entry among the others.
    Storage::Save(std::string("1Data.db?encrypt=true&password=QvTrainLoop"),
                  std::string("{\"names\":[]}"));
    EXPECT_EQ(Storage::Load<std::string>("1Data.db?encrypt=true&password=QvTrainLoop"),
              "{\"names\":[]}");
    // True means that an entry was removed. The load below shows that its neighbour stays.
    EXPECT_TRUE(Storage::DeleteKey(base + "LastRaidDifficulty"));
    EXPECT_FALSE(Storage::KeyExists(base + "LastRaidDifficulty"));
    EXPECT_EQ(Storage::Load<std::int32_t>(base + "MonsterKillCount"), 121);
    // One file, no journal left behind.
    EXPECT_EQ(Listing(), std::vector<std::string>{"1Data.db"});
}

TEST_F(StorageTest, WrongKindIsAClearErrorAndKeepsTheFile) {
    const std::string id =
        "GlobalSettings.ini?encrypt=true&password=KwMarbleFounder&tag=SoundVolume";
    Storage::Save(id, 0.5f);
    try {
        Storage::Load<std::int32_t>(id);
        FAIL() << "loaded a float as int32";
    } catch (const StorageError& e) {
        // Asking for the wrong type is the caller's mistake and no damage to the file, so nothing
        // is moved aside and the float still loads afterwards.
        EXPECT_EQ(e.Kind(), StorageErrorKind::WrongKind);
        // The whole message is compared, so any change to its wording, or to how the password is
        // masked in it, has to be made here too.
        EXPECT_STREQ(e.what(),
                     "entry \"GlobalSettings.ini?encrypt=true&password=***&tag=SoundVolume\" holds "
                     "a float, not a int32");
        EXPECT_TRUE(e.MovedTo().empty());
    }
    EXPECT_EQ(Storage::Load<float>(id), 0.5f);
    // Saving another kind under the tag replaces the entry.
    Storage::Save(id, std::int32_t{2});
    EXPECT_EQ(Storage::Load<std::int32_t>(id), 2);
}

TEST_F(StorageTest, EncryptedFilesHoldNeitherValuesNorPasswordInClear) {
    // The searched text sits in a map key, which shows that keys are sealed along with the values.
    Storage::Save("1Data.db?encrypt=true&password=QvTrainLoop&tag=SubLineStory",
                  std::map<std::string, bool>{{"7preVisibleStoryName", true}});
    Storage::AppendRaw("1Chat.db?encrypt=true&password=QvTrainLoop",
                       "\r\t{\"Message\":\"VisibleChatLine\"}");
    for (const char* name : {"1Data.db", "1Chat.db"}) {
        const std::string bytes = platform::Files::ReadAllText(File(name));
        EXPECT_EQ(bytes.find("VisibleStoryName"), std::string::npos);
        EXPECT_EQ(bytes.find("VisibleChatLine"), std::string::npos);
        EXPECT_EQ(bytes.find("QvTrainLoop"), std::string::npos);
    }
    // The same value saved twice is sealed under fresh nonces.
    Storage::Save("x.db?encrypt=true&password=p&tag=a", std::string("same"));
    // The whole file is compared before and after an identical save, so the bytes must differ
    // although the stored text does not.
    const Bytes first = platform::Files::ReadAllBytes(File("x.db"));
    Storage::Save("x.db?encrypt=true&password=p&tag=a", std::string("same"));
    EXPECT_NE(first, platform::Files::ReadAllBytes(File("x.db")));
}

TEST_F(StorageTest, RawTextAppendsInOrderAndReplacesAtOnce) {
    for (const char* id : {"5Chat.db?encrypt=true&password=QvTrainLoop", "6Chat.db"}) {
        Storage::AppendRaw(id, "\r\t{\"ID\":1}");
        EXPECT_TRUE(Storage::Exists(id));
        // Appending empty text is allowed and adds nothing to what is read back.
        Storage::AppendRaw(id, "");
        Storage::AppendRaw(id, "\r\t{\"ID\":2,\"Message\":\"你好\"}");
        const Bytes raw = Storage::ReadRaw(id);
        EXPECT_EQ(std::string(raw.begin(), raw.end()),
                  "\r\t{\"ID\":1}\r\t{\"ID\":2,\"Message\":\"你好\"}");
        // Both earlier pieces must go: only the new text may be read back.
        Storage::ReplaceRaw(id, "\r\t{\"ID\":2}");
        const Bytes replaced = Storage::ReadRaw(id);
        EXPECT_EQ(std::string(replaced.begin(), replaced.end()), "\r\t{\"ID\":2}");
        // The file is deleted right after use, while its connection may still be open. The read
        // that follows must find nothing and must not bring the file back, which the empty listing
        // at the end confirms.
        EXPECT_TRUE(Storage::DeleteFile(id));
        EXPECT_FALSE(Storage::Exists(id));
        EXPECT_TRUE(Storage::ReadRaw(id).empty());
    }
    EXPECT_TRUE(Listing().empty());
}

TEST_F(StorageTest, UnsetPersistentFolderIsAnIoError) {
    // Without a folder there is no place to look, so the load throws instead of answering its
    // default as it does for a missing file. The fixture still removes its folder, because it
    // keeps the path in a member of its own.
    platform::Paths::SetPersistentDataPath({});
    try {
        Storage::Load<bool>("GlobalSettings.ini?tag=CGPlayed");
        FAIL() << "no error";
    } catch (const StorageError& e) {
        EXPECT_EQ(e.Kind(), StorageErrorKind::Io);
    }
}

}  // namespace
