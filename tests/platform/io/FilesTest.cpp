/*
 * Runs Files against real files in a temporary folder and checks the folder settings of Paths.
 * Besides the contents, the write tests list the folder afterwards to catch stray temporary files.
 * Failures are checked through IoError's path, error number and message.
 */
#include "platform/io/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>

#include "TempFolder.h"
#include "platform/io/IoError.h"
#include "platform/io/Paths.h"

using platform::Bytes;
using platform::Files;
using platform::IoError;

namespace {

class FilesTest : public ::testing::Test {
protected:
    TempFolder dir;
};

TEST_F(FilesTest, WriteThenReadRoundTripsAndShorterWriteLeavesExactLength) {
    const auto path = dir / "image.png";
    Files::WriteAllBytes(path, Bytes(1000, 0xAB));
    // Three bytes over a thousand: writing in place without truncating would leave the old tail.
    Files::WriteAllBytes(path, Bytes{1, 2, 3});
    EXPECT_EQ(Files::ReadAllBytes(path), (Bytes{1, 2, 3}));
    // The length is given because a string built from the bare literal would stop at the zero
    // byte.
    Files::WriteAllText(path, std::string("a\0b", 3));
    EXPECT_EQ(Files::ReadAllText(path), std::string("a\0b", 3));
    Files::WriteAllBytes(path, Bytes{});
    EXPECT_TRUE(Files::ReadAllBytes(path).empty());
    // Only the target remains: no temporary file is left behind.
    EXPECT_EQ(Files::List(dir.Path()), std::vector<std::string>{"image.png"});
}

TEST_F(FilesTest, FailedAtomicWriteKeepsOldContentAndLeavesNoTemporary) {
    const auto path = dir / "Configs.oxcfg";
    Files::WriteAllText(path, "old content");

    // A file size limit makes the write itself fail half-way (EFBIG), as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit sends SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns EFBIG instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. An unprivileged process can raise it again up to the hard
    // limit, but could not raise a lowered hard limit.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Stays 0 if nothing is thrown. It is checked only after the limit and the handler are
    // restored, since both apply to the whole process and would also hit test output sent to a
    // file.
    int error = 0;
    try {
        Files::WriteAllBytes(path, Bytes(1 << 20, 0x55));
    } catch (const IoError& e) {
        error = e.ErrorNumber();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(Files::ReadAllText(path), "old content");
    EXPECT_EQ(Files::List(dir.Path()), std::vector<std::string>{"Configs.oxcfg"});
}

TEST_F(FilesTest, ErrorsNameThePathAndTheSystemReason) {
    const auto missing = dir / "missing.js";
    try {
        Files::ReadAllBytes(missing);
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.Path(), missing);
        EXPECT_EQ(e.ErrorNumber(), ENOENT);
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("No such file"), std::string::npos);
    }
    // The Try forms answer an unreadable path with no value where the plain forms throw.
    EXPECT_FALSE(Files::TryReadAllBytes(missing).has_value());
    EXPECT_FALSE(Files::TryReadAllText(dir.Path()).has_value());  // a folder is not a file
    EXPECT_THROW(Files::ReadAllText(dir.Path()), IoError);
    // Writing does not create the parent folder.
    EXPECT_THROW(Files::WriteAllText(dir / "no-folder" / "x.js", "x"), IoError);
    Files::WriteAllText(dir / "x.js", "x");
    EXPECT_EQ(Files::TryReadAllText(dir / "x.js"), "x");
}

TEST_F(FilesTest, AppendCreatesThenExtends) {
    const auto path = dir / "1Chat.log";
    Files::AppendAllText(path, "\r\t{\"ID\":1}");
    Files::AppendAllText(path, "\r\t{\"ID\":2}");
    EXPECT_EQ(Files::ReadAllText(path), "\r\t{\"ID\":1}\r\t{\"ID\":2}");
}

TEST_F(FilesTest, FolderOperations) {
    Files::CreateDirectories(dir / "a" / "b");
    Files::CreateDirectories(dir / "a" / "b");  // existing is fine
    EXPECT_TRUE(Files::DirectoryExists(dir / "a" / "b"));
    Files::WriteAllText(dir / "a" / "z.txt", "z");
    Files::WriteAllText(dir / "a" / "B.txt", "b");
    // Names come without their path, files and folders together, in byte order: 'B' sorts before
    // 'b'.
    EXPECT_EQ(Files::List(dir / "a"), (std::vector<std::string>{"B.txt", "b", "z.txt"}));
    EXPECT_TRUE(Files::Exists(dir / "a" / "z.txt"));
    EXPECT_FALSE(Files::Exists(dir / "a" / "b"));  // a folder is not a file
    EXPECT_THROW(Files::CreateDirectories(dir / "a" / "z.txt"), IoError);
    EXPECT_THROW(Files::List(dir / "none"), IoError);

    EXPECT_TRUE(Files::Delete(dir / "a" / "z.txt"));
    // Deleting a file that is already gone answers false and does not throw.
    EXPECT_FALSE(Files::Delete(dir / "a" / "z.txt"));
    EXPECT_FALSE(Files::Exists(dir / "a" / "z.txt"));
}

TEST_F(FilesTest, MoveNeverReplacesAnExistingFile) {
    Files::WriteAllText(dir / "a", "A");
    Files::WriteAllText(dir / "b", "B");
    try {
        // A plain POSIX rename would silently replace b. The refused move also leaves a in place,
        // because the move to c below still finds it.
        Files::MoveNoReplace(dir / "a", dir / "b");
        FAIL() << "replaced";
    } catch (const IoError& e) {
        EXPECT_EQ(e.ErrorNumber(), EEXIST);
    }
    EXPECT_EQ(Files::ReadAllText(dir / "b"), "B");
    Files::MoveNoReplace(dir / "a", dir / "c");
    EXPECT_FALSE(Files::Exists(dir / "a"));
    EXPECT_EQ(Files::ReadAllText(dir / "c"), "A");
}

// The settings are static, so this relies on nothing earlier in the process having set the
// streaming-assets folder.
TEST(PathsTest, FoldersAreSettingsAndUnsetIsAnError) {
    try {
        platform::Paths::StreamingAssetsPath();
        FAIL() << "unset folder answered";
    } catch (const IoError& e) {
        EXPECT_STREQ(e.what(), "the streaming-assets folder is not set");
    }
    TempFolder dir;
    platform::Paths::SetPersistentDataPath(dir.Path());
    platform::Paths::SetStreamingAssetsPath(dir / "assets");
    platform::Paths::SetDataPath(dir / "data");
    EXPECT_EQ(platform::Paths::PersistentDataPath(), dir.Path());
    EXPECT_EQ(platform::Paths::StreamingAssetsPath(), dir / "assets");
    EXPECT_EQ(platform::Paths::DataPath(), dir / "data");
    // The paths point into dir, which goes out of scope here, and would otherwise stay set for
    // later tests.
    platform::Paths::SetStreamingAssetsPath({});
    platform::Paths::SetDataPath({});
}

}  // namespace
