// The local stores: file names by player id, what is saved when, and the smart idle rule.
#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/io/Paths.h"
#include "state/local/GlobalSettings.h"
#include "state/local/LocalData.h"
#include "state/local/LocalSettings.h"
#include "state/local/PlayerPrefsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StorageTestHooks.h"
#include "state/model/ModelFixture.h"

namespace Orvex::Data::ModelTest {
namespace {

// Checks the stores by saving, unloading and reading back. Unload drops the in-memory object, so
// the next Instance() shows what reached the disk and not what a setter left in memory.
class LocalStoresTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder; within one process each test reuses the path, so it is emptied first.
        folder =
            std::filesystem::temp_directory_path() / ("state_stores_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::Paths::SetPersistentDataPath(folder);
    }
    // The stores outlive a test, so they are unloaded here or their values would leak into the
    // next one. This comes before the path is cleared and the folder deleted, while their files
    // are still in place.
    void TearDown() override {
        LocalData::Unload();
        LocalSettings::Unload();
        GlobalSettings::Unload();
        platform::Paths::SetPersistentDataPath({});
        std::filesystem::remove_all(folder);
        ModelFixture::TearDown();
    }
    std::filesystem::path folder;
};

TEST_F(LocalStoresTest, FilesByPlayerAndWhatIsSaved) {
    LocalData::Instance().Save();
    EXPECT_TRUE(std::filesystem::exists(folder / "0Data.db"));  // before a login: player 0
    LocalData::Unload();

    // The id changes while no LocalData is loaded, so the next Instance() starts out as player
    // 42's store.
    UserData::Instance().ID()->SetValue(42);
    LocalData::Instance().WriteMonsterKillCount(9);  // written at once
    LocalData::Instance().SetFastBattleTipCount(2);  // not saved: lost at logout
    // Unload does not save. The kill count 9 survives because its own call wrote it, while the tip
    // count falls back from 2 to 0.
    LocalData::Unload();
    EXPECT_EQ(LocalData::Instance().MonsterKillCount(), 9);
    EXPECT_EQ(LocalData::Instance().FastBattleTipCount(), 0);

    GlobalSettings::Loaded().SetMusicVolume(0.25f);
    GlobalSettings::Instance().Save();
    GlobalSettings::Unload();
    EXPECT_FLOAT_EQ(GlobalSettings::Instance().MusicVolume(), 0.25f);
    EXPECT_TRUE(std::filesystem::exists(folder / "GlobalSettings.ini"));
}

// A store is saved in one transaction: a write that fails leaves every member as saved before.
TEST_F(LocalStoresTest, AStoreIsSavedWholeOrNotAtAll) {
    LocalData& local = LocalData::Instance();
    local.SetFastBattleTipCount(1);
    local.SetSubLineStory({{"1001", true}});
    // Two members were changed above, so a count of 1 shows that both went through the same
    // commit.
    int commits = 0;
    platform::StorageTestHooks::SetBeforeCommit([&] { ++commits; });
    local.Save();
    EXPECT_EQ(commits, 1);

    local.SetFastBattleTipCount(2);
    local.SetSubLineStory({{"1001", true}, {"1002", true}});
    // The hook throws after Save has begun but before the commit, so the new values 2 and "1002"
    // must be rolled back together. The exception also has to reach the caller.
    platform::StorageTestHooks::SetBeforeCommit([] { throw std::runtime_error("disk gone"); });
    EXPECT_THROW(local.Save(), std::runtime_error);
    // The hook is shared by the whole process; left in place it would throw at later commits too.
    platform::StorageTestHooks::SetBeforeCommit({});
    LocalData::Unload();
    EXPECT_EQ(LocalData::Instance().FastBattleTipCount(), 1);
    EXPECT_EQ(LocalData::Instance().SubLineStory(), (LocalData::TextFlags{{"1001", true}}));
}

TEST_F(LocalStoresTest, SmartIdleStaysOnOnlyWhileThePlayerMayUseIt) {
    LocalSettings& settings = LocalSettings::Instance();
    settings.SetSmartOnHook(true);
    EXPECT_FALSE(settings.SmartOnHook());  // ignored without the unlock
    UserData::Instance().SystemUnlock()->SetValue(0x40000);
    settings.SetSmartOnHook(true);
    EXPECT_TRUE(settings.SmartOnHook());
    UserData::Instance().SystemUnlock()->SetValue(0);
    EXPECT_FALSE(settings.SmartOnHook());
    // With the unlock back, a false result can only come from the stored value, not from the check
    // on the unlock.
    UserData::Instance().SystemUnlock()->SetValue(0x40000);
    EXPECT_FALSE(settings.SmartOnHook());  // the read reset the stored value
}

TEST_F(LocalStoresTest, PreferenceKeysEndInThePlayerId) {
    auto* prefs =
        platform::GameObject::Create("PlayerPrefsManager")->AddComponent<PlayerPrefsManager>();
    ASSERT_EQ(PlayerPrefsManager::Instance(), prefs);
    prefs->SetInt("LAST_LOGIN_TYPE", 1);  // before a login
    // The id follows the name without a separator, and is 0 before a login.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("LAST_LOGIN_TYPE0"), 1);
    UserData::Instance().ID()->SetValue(42);
    // The id is read at each call, so the same component now looks for LAST_LOGIN_TYPE42. A
    // missing number reads as 0, a missing string as no value.
    EXPECT_EQ(prefs->GetInt("LAST_LOGIN_TYPE"), 0);  // missing for player 42
    EXPECT_FALSE(prefs->GetString("PublicChOff"));
    prefs->SetString("PublicChOff", "1");
    EXPECT_EQ(prefs->GetString("PublicChOff"), "1");
    EXPECT_EQ(platform::PlayerPrefs::GetString("PublicChOff42"), "1");
    prefs->DeleteKey("PublicChOff");
    EXPECT_FALSE(prefs->GetString("PublicChOff"));
    // DeleteKey removed only player 42's entry; player 0's LAST_LOGIN_TYPE0 is still stored and
    // must not reach other tests.
    platform::PlayerPrefs::DeleteAll();
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
