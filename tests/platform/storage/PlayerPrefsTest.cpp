#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "StorageFixture.h"

using platform::PlayerPrefs;

namespace {

class PlayerPrefsTest : public StorageFixture {};

TEST_F(PlayerPrefsTest, ValuesByKeyWithDefaults) {
    EXPECT_EQ(PlayerPrefs::GetInt("LAST_LOGIN_TYPE0"), 0);
    EXPECT_FALSE(PlayerPrefs::TryGetString("Language").has_value());
    EXPECT_EQ(PlayerPrefs::GetString("Language", "en"), "en");
    EXPECT_TRUE(Listing().empty());

    PlayerPrefs::SetInt("LAST_LOGIN_TYPE0", 3);
    PlayerPrefs::SetInt("NewMonster12", -1);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("LanguageQuilloLanguages", "中文,English");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("LAST_LOGIN_TYPE0"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("NewMonster12"), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("LanguageQuilloLanguages"), "中文,English");
    EXPECT_EQ(PlayerPrefs::TryGetString("empty"), std::string());
    // Another type than stored answers the default.
    EXPECT_EQ(PlayerPrefs::GetInt("volume", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetString("NewMonster12", "d"), "d");
    // Keys are any text, '&' and '=' included.
    PlayerPrefs::SetInt("a&tag=b", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a&tag=b"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(Listing(), std::vector<std::string>{PlayerPrefs::FileName});
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("PublicChOff7", 1);
    PlayerPrefs::SetInt("GuildChOff7", 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("PublicChOff7"));
    PlayerPrefs::DeleteKey("PublicChOff7");
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("PublicChOff7"));
    EXPECT_TRUE(PlayerPrefs::HasKey("GuildChOff7"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("GuildChOff7"));
    PlayerPrefs::SetInt("after", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
}

}  // namespace
