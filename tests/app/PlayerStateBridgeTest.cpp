// The app's view of the player state over the real store, and the lower layers' managers added by
// name at start-up and after login.
#include "AppFixture.h"

#include "app/bridges/AppPlayerState.h"
#include "app/bridges/AppStateTargets.h"
#include "app/bridges/NotificationManager.h"
#include "app/bridges/CoreManagers.h"
#include "state/local/LocalData.h"
#include "state/model/UserData.h"
#include "state/records/GuideData.h"
#include "state/tower/TowerUserData.h"
#include "state/updates/StateTargets.h"

namespace Orvex::App::test {
namespace {

using Orvex::Data::LocalData;
using Orvex::Data::TowerUserData;
using Orvex::Data::UserData;

// Fills the process-wide player stores directly and reads them back through AppPlayerState, then
// goes the other way and lets calls from the lower layers arrive in the app. The stores, the tower
// model and the manager installers are all static, so each test works on shared state and TearDown
// empties it, whether or not that test touched it.
class PlayerStateBridgeTest : public AppFixture {
protected:
    void TearDown() override {
        UserData::Instance().Clear();
        TowerUserData::SetInstance(nullptr);
        LocalData::Unload();
        for (const char* name : ManagerNames)
            AppManager::RemoveManagerInstaller(name);
        AppFixture::TearDown();
    }
    // Shared by the test that adds these managers and by TearDown, which removes their installers;
    // a name added here is covered by both.
    static constexpr const char* ManagerNames[] = {"PlayerPrefsManager", "LocalizationManager",
                                                   "RemoteImgManager", "RedPointManager"};
    AppPlayerState Player;
};

TEST_F(PlayerStateBridgeTest, ReadsTheStoreAndKeepsTheLastGuildInThePlayersLocalStore) {
    UserData& user = UserData::Instance();
    user.ID()->SetValue(42);
    user.Level()->SetValue(3);
    user.CurrentLevel()->SetValue(17);
    user.TotalRecharge()->SetValue(6);
    // The one is widened to 64 bits before the shift, since shifting an int by 37 is undefined.
    user.SystemUnlock()->SetValue(std::int64_t{1} << 37);
    EXPECT_EQ(Player.Id(), 42u);
    EXPECT_EQ(Player.Level(), 3);
    EXPECT_EQ(Player.CurrentLevel(), 17);
    EXPECT_EQ(Player.TotalRecharge(), 6.0);
    EXPECT_EQ(Player.GuildId(), 0u);  // in no guild
    EXPECT_EQ(Player.GuildName(), "");
    EXPECT_TRUE(Player.IsSystemUnlocked(37));
    // 36 is the direct neighbour of the set bit, 32 lies just past a 32-bit word, and -1 and 64
    // are outside the mask and must answer false.
    for (int bit : {36, 32, -1, 64})
        EXPECT_FALSE(Player.IsSystemUnlocked(bit)) << bit;

    EXPECT_FALSE(Player.HasUnfinishedGuides());
    auto guide = std::make_shared<Orvex::Data::GuideData>();
    guide->SetID(9);
    guide->State()->SetValue(1);
    user.Guides()->Add(guide);
    EXPECT_FALSE(Player.HasUnfinishedGuides());
    // The store holds the same guide object through the shared pointer, so this change is seen
    // without adding it again. State 0 counts as unfinished, 1 does not.
    guide->State()->SetValue(0);
    EXPECT_TRUE(Player.HasUnfinishedGuides());

    Player.SetLastGuildId(77);
    // Set to a value other than 0 first, so that the reset has something to change.
    LocalData::Instance().SetDailyEncounterCount(5);
    Player.ResetDailyEncounterCount();
    EXPECT_EQ(LocalData::Instance().LastGuildID(), 77u);
    EXPECT_EQ(LocalData::Instance().DailyEncounterCount(), 0);
}

TEST_F(PlayerStateBridgeTest, ClearDropsTheTowerModelAndThePerPlayerStores) {
    TowerUserData::SetInstance(std::make_shared<TowerUserData>());
    LocalData::Instance().SetLastGuildID(5);  // unsaved
    ASSERT_TRUE(LocalData::IsLoaded());
    Player.Clear();
    EXPECT_EQ(TowerUserData::Instance(), nullptr);
    // Must be asked before the next line, because Instance() loads the store again.
    EXPECT_FALSE(LocalData::IsLoaded());
    EXPECT_EQ(LocalData::Instance().LastGuildID(), 0u);  // read anew, the unsaved value is gone
    Player.Clear();                                      // nothing left to clear
}

TEST_F(PlayerStateBridgeTest, TheLowerLayersManagersAreAddedByNameOnce) {
    // The installers have to be registered before AddManagerByName can find a manager by its name.
    CoreManagers::Install();
    AppManager* app = CreateApp();
    for (const char* name : ManagerNames) {
        Flint::IManager* first = app->AddManagerByName(name);
        ASSERT_NE(first, nullptr) << name;
        EXPECT_EQ(app->AddManagerByName(name), first) << name;  // the one object is kept
        const auto managers = app->Managers();
        // The same pointer coming back does not rule out a second entry in the list, so the
        // entries are counted too.
        EXPECT_EQ(std::count(managers.begin(), managers.end(), first), 1) << name;
    }
    EXPECT_EQ(Count("no RedPointManager in this build"), 0);
}

TEST_F(PlayerStateBridgeTest, TheStoresRemindersAndLogMaskReachTheApp) {
    AppStateTargets::Install();
    AppManager* app = CreateApp();
    // Empties the queue, so the single entry expected below can only be the reminder added here.
    NotificationManager::ResetRun();
    Data::StateTargets& targets = Data::StateTargets::Current();
    const platform::DateTime at(2025, 6, 2, 5, 0, 0, platform::DateTimeKind::Local);
    targets.AddLocalNotification("在线奖励", "可以领取了", at, false);
    ASSERT_EQ(NotificationManager::Queued().size(), 1u);
    EXPECT_EQ(NotificationManager::Queued()[0].Title, "在线奖励");
    EXPECT_FALSE(NotificationManager::Queued()[0].IsRepeat);
    targets.SetCaptureLogMask(6);
    EXPECT_EQ(app->CaptureLogMask, 6u);
    NotificationManager::ResetRun();
    // The installed targets are static as well and TearDown does not remove them, so the test
    // does.
    Data::StateTargets::Install(nullptr);
}

}  // namespace
}  // namespace Orvex::App::test
