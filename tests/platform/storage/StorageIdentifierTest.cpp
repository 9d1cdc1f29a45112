/*
 * Checks how a text such as "a.db?tag=x" is taken apart into file name, password and tag, refused
 * when malformed, and printed with its password masked. Tables of accepted and refused texts drive
 * Parse without touching any file. The last test goes through Storage::Save in a temporary folder
 * to show that a refused name leaves nothing on disk.
 */
#include "platform/storage/StorageIdentifier.h"

#include <gtest/gtest.h>

#include <string>

#include "StorageFixture.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageError.h"

using platform::StorageError;
using platform::StorageErrorKind;
using platform::StorageIdentifier;

namespace {

// Text is the input and the other three are the expected parts; an empty string stands for an
// option that is absent or empty.
struct Good {
    std::string Text, File, Password, Tag;
};

TEST(StorageIdentifierTest, ParsesTheOptionsInAnyOrder) {
    // An option splits at its first '=' only, and a later '?' belongs to the value, so
    // "password=p=q?r" yields "p=q?r". "TRUE" counts as true, and empty pieces around '&' are
    // skipped.
    const Good cases[] = {
        {"GlobalSettings.ini", "GlobalSettings.ini", "", ""},
        {"imgver.js?encrypt=true&password=ZtHarbor", "imgver.js", "ZtHarbor", ""},
        {"12Settings.ini?encrypt=true&password=JqPebbleCorner&tag=EquipAutoSell", "12Settings.ini",
         "JqPebbleCorner", "EquipAutoSell"},
        {"a.db?tag=T&password=p=q?r&encrypt=TRUE", "a.db", "p=q?r", "T"},
        {"a.db?encrypt=false&tag=", "a.db", "", ""},
        {"a.db?&tag=x&", "a.db", "", "x"},
        {"a.db?", "a.db", "", ""},
    };
    for (const Good& c : cases) {
        const StorageIdentifier id = StorageIdentifier::Parse(c.Text);
        EXPECT_EQ(id.FileName(), c.File) << c.Text;
        EXPECT_EQ(id.Password(), c.Password) << c.Text;
        // The table needs no column for encryption, because its encrypted rows are exactly those
        // with a password.
        EXPECT_EQ(id.Encrypt(), !c.Password.empty()) << c.Text;
        EXPECT_EQ(id.Tag(), c.Tag) << c.Text;
    }
}

TEST(StorageIdentifierTest, BadIdentifiersAreClearErrorsWithThePasswordMasked) {
    // Each reason is a fragment the message must contain. The sample passwords all start with
    // "Secret", so one search further down catches any of them, including both in the row that
    // gives two.
    const std::pair<std::string, std::string> cases[] = {
        {"", "empty name"},
        {"?tag=x", "empty name"},
        {"../Settings.ini?tag=x", "folder separator"},
        {"..?tag=x", "relative folder reference"},
        {"sub/Data.db", "folder separator"},
        {"/abs.db", "folder separator"},
        {"a.db?encrypt=true", "encrypt=true needs a password"},
        {"a.db?encrypt=true&password=", "encrypt=true needs a password"},
        {"a.db?password=Secret1", "a password is given without encrypt=true"},
        {"a.db?encrypt=yes&password=Secret1", "encrypt must be true or false"},
        {"a.db?tag=a&tag=b", "tag given twice"},
        {"a.db?encrypt=true&password=Secret1&password=Secret2", "password given twice"},
        {"a.db?encrypt=true&password=Secret1&mode=x", "unknown option \"mode\""},
        {"a.db?encrypt=true&password=Secret1&tag", "has no value"},
    };
    for (const auto& [text, reason] : cases) {
        try {
            StorageIdentifier::Parse(text);
            FAIL() << "accepted " << text;
        } catch (const StorageError& e) {
            EXPECT_EQ(e.Kind(), StorageErrorKind::BadIdentifier);
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("Secret"), std::string::npos) << e.what();
        }
    }
}

TEST(StorageIdentifierTest, PrintedFormsMaskThePassword) {
    const StorageIdentifier id =
        StorageIdentifier::Parse("1Data.db?encrypt=true&password=QvTrainLoop&tag=TimeScale");
    EXPECT_EQ(id.ToString(), "1Data.db?encrypt=true&password=***&tag=TimeScale");
    // An empty tag drops the whole "&tag=" part from the printed form.
    EXPECT_EQ(id.WithTag("").ToString(), "1Data.db?encrypt=true&password=***");
    EXPECT_EQ(StorageIdentifier::Parse("a.db?tag=x").ToString(), "a.db?tag=x");
    // Masked works on the bare text, even one that Parse refuses for its second password, and
    // hides every occurrence.
    EXPECT_EQ(StorageIdentifier::Masked("x?password=abc&tag=t&password=def"),
              "x?password=***&tag=t&password=***");
    // The constructor checks the file name as well, so going round Parse does not admit a folder
    // separator.
    EXPECT_THROW(StorageIdentifier("a/b", "", "t"), StorageError);
}

class StorageNameTest : public StorageFixture {};

TEST_F(StorageNameTest, RefusedNamesTouchNoFile) {
    for (const char* id : {"../escape.db?tag=a", "sub/x.db?tag=a", "..?tag=a"}) {
        try {
            platform::Storage::Save(id, true);
            FAIL() << "saved " << id;
        } catch (const StorageError& e) {
            EXPECT_EQ(e.Kind(), StorageErrorKind::BadIdentifier);
        }
    }
    EXPECT_TRUE(Listing().empty());
    // The first name would land one level above the test folder, where the listing cannot see it,
    // so that place is checked separately.
    EXPECT_FALSE(platform::Files::Exists(dir.parent_path() / "escape.db"));
}

}  // namespace
