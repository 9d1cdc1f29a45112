/*
 * Runs the static preference calls against a real file in a temporary folder that StorageFixture
 * sets up anew for each test. The first two tests cover typed reads with defaults and deletion.
 * The last one plants garbage where the file belongs, lets a different first call meet it in each
 * round, and collects logged errors through a sink to count the reports.
 */
#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/EngineLog.h"

#include "StorageFixture.h"

using platform::PlayerPrefs;

namespace {

class PlayerPrefsTest : public StorageFixture {};

TEST_F(PlayerPrefsTest, ValuesByKeyWithDefaults) {
    EXPECT_EQ(PlayerPrefs::GetInt("LAST_LOGIN_TYPE0"), 0);
    EXPECT_FALSE(PlayerPrefs::TryGetString("Language").has_value());
    EXPECT_EQ(PlayerPrefs::GetString("Language", "en"), "en");
    // Reads of unset keys must not create the file, so the folder is still empty here.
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
    // A stored empty string is a value: the optional holds "" and is not nullopt.
    EXPECT_EQ(PlayerPrefs::TryGetString("empty"), std::string());
    // Another type than stored answers the default.
    EXPECT_EQ(PlayerPrefs::GetInt("volume", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetString("NewMonster12", "d"), "d");
    // Keys are any text, '&' and '=' included.
    PlayerPrefs::SetInt("a&tag=b", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a&tag=b"), 1);
    // The key is kept whole and not split at '&', so no shorter key comes into being.
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(Listing(), std::vector<std::string>{PlayerPrefs::FileName});
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("PublicChOff7", 1);
    PlayerPrefs::SetInt("GuildChOff7", 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("PublicChOff7"));
    PlayerPrefs::DeleteKey("PublicChOff7");
    // Deleting a key that was never set passes without an error.
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("PublicChOff7"));
    EXPECT_TRUE(PlayerPrefs::HasKey("GuildChOff7"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("GuildChOff7"));
    PlayerPrefs::SetInt("after", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
}

// Preferences never stop the game: a damaged file is kept aside and logged, reads answer their
// defaults, and the change that met the damage is made on a fresh file.
TEST_F(PlayerPrefsTest, ADamagedFileIsKeptAsideAndThePreferencesGoOnAfresh) {
    std::vector<std::string> errors;
    platform::EngineLog::SetSink([&](platform::LogType type, const std::string& message) {
        if (type == platform::LogType::Error)
            errors.push_back(message);
    });
    const std::string garbage = "not a store, garbled by something";
    using Step = std::function<void()>;
    // Each entry gets its own round as the first call to meet the damage, so no call can profit
    // from the recovery done by another.
    const std::pair<const char*, Step> firstCalls[] = {
        {"read", [] { EXPECT_EQ(PlayerPrefs::GetInt("LAST_LOGIN_TYPE0", 4), 4); }},
        {"has", [] { EXPECT_FALSE(PlayerPrefs::HasKey("LAST_LOGIN_TYPE0")); }},
        {"write", [] { PlayerPrefs::SetString("Language", "Korean"); }},
        {"delete", [] { PlayerPrefs::DeleteKey("Language"); }},
    };
    for (const auto& [name, call] : firstCalls) {
        SCOPED_TRACE(name);
        // Clears the copy set aside in the previous round too, so the search below can only find
        // the one from this round.
        for (const std::string& file : Listing())
            std::filesystem::remove(File(file));
        platform::Files::WriteAllText(File(PlayerPrefs::FileName), garbage);
        errors.clear();
        call();
        // Stops here on any other count, because the next line indexes the first error.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("moved aside"), std::string::npos) << errors[0];
        const std::vector<std::string> files = Listing();
        const auto bad = std::find_if(files.begin(), files.end(), [](const std::string& f) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            return f.rfind("PlayerPrefs.db.bad-", 0) == 0;
        });
        ASSERT_NE(bad, files.end());
        EXPECT_EQ(platform::Files::ReadAllText(File(*bad)), garbage);
        if (std::string(name) == "write") {
            EXPECT_EQ(PlayerPrefs::GetString("Language"), "Korean");
        }
        // The fresh file takes further changes without a second report, so the error count stays
        // at one.
        PlayerPrefs::SetInt("after", 2);
        EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
        EXPECT_EQ(errors.size(), 1u);
    }
    // The sink holds a reference to the local vector of errors, so it must not stay installed
    // after this test.
    platform::EngineLog::SetSink({});
}

}  // namespace
