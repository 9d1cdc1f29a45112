// A new character's record the whole way: created on the local server, fetched over the socket after
// the socket login, and read through the character view.
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/core/CharacterData.h"
#include "data/core/ItemTable.h"
#include "data/gear/GemTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "devserver/DevServer.h"
#include "../../support/LocalServerCalls.h"
#include "devserver/config_pipeline/ConfigBundleBuilder.h"
#include "net/Integrity.h"
#include "app/login/LoginSocketRequests.h"
#include "net/OXTCPManager.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/sdk/GuestCredentials.h"

namespace Orvex::Data {
namespace {

using Orvex::Message::CenterAuthMsg;
using Orvex::Message::LoginMsg;
using Orvex::Net::OXTCPManager;

// Carries one new character from account login to a readable record. Two HTTP posts log in and
// create the character. The token from the first then authorises the socket, and the record
// fetched there is wrapped in a CharacterData. The order is fixed, since each step uses what the
// one before it produced. The view is read first with no config tables loaded and again after they
// are, so the table state is part of what is tested, and TearDown has to clear it.
class CharacterFromLocalServer : public TestSupport::LocalServerTest {
protected:
    // The tables and the reader are reached through static calls, so tables left loaded would
    // still answer in a later test that expects the missing-table error. The base teardown runs
    // last, once this class has undone its own additions.
    void TearDown() override {
        Config::SupportTable::Dispose();
        Config::SupportUpgradeTable::Dispose();
        Config::GemTable::Dispose();
        Config::HeroUpgradeTable::Dispose();
        Config::ItemTable::Dispose();
        Config::ConfigReader::ResetForTests();
        LocalServerTest::TearDown();
    }
};

TEST_F(CharacterFromLocalServer, ANewCharacterAnswersTheViewFromItsRecord) {
    // The token is made from the same uid that is posted, so the two "21" strings have to change
    // together.
    const auto auth =
        Post<CenterAuthMsg>("/UlmarchCenter/ChannelBase/Auth2",
                            {{"uid", "21"},
                             {"token", platform::sdk::GuestCredentials::Token(
                                           platform::sdk::GuestCredentials::DefaultKey, "21")},
                             {"channelId", "1"},
                             {"channelName", "local"},
                             {"deviceid", "d"},
                             {"prefix", "local"}});
    ASSERT_TRUE(auth.success());
    // Stored on the fixture before the create call; the same value later goes to the socket
    // manager.
    token = auth.token();
    // The param field is itself JSON text. Its name and gender are what the record checks further
    // down look for.
    const auto created = Post<LoginMsg>(
        "/UlmarchGame/Login/Create",
        {{"deviceid", "d"}, {"channel", "local"}, {"param", R"({"Name":"Ann","Gender":true})"}});
    ASSERT_TRUE(created.success()) << created.message();

    auto* manager = platform::GameObject::Create("TCP")->AddComponent<OXTCPManager>();
    manager->Init("127.0.0.1", server.SocketPort(), "127.0.0.1");
    // Token is a static member, set before StartClient so that it is in place when the socket
    // login begins.
    OXTCPManager::Token = token;
    bool authenticated = false;
    // Subscribed before the client starts, because a login that finished earlier than the
    // subscription could be missed and the wait below would then fail.
    manager->OneTimeAuthenticatedObservable()
        .Subscribe([&](bool) { authenticated = true; })
        .AddTo(subscriptions);
    manager->StartClient();
    ASSERT_TRUE(StepUntil([&] { return authenticated; }));
    // The call hands back a task that is not finished yet; stepping until it completes lets the
    // reply arrive.
    auto task = Orvex::App::LoginSocketRequests::GetCharacterDataAsync(*manager);
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
    ASSERT_TRUE(task.Result());

    // Lookups by id go through caches built from the record's lists, so InitCache has to run
    // before the view is asked anything.
    CharacterData data(task.Result());
    data.InitCache();
    // A reference and not a copy, so the level that AddExp changes at the end of the test is
    // visible through r.
    const CharacterDataProto& r = data.Record();
    // The create reply carries the new id as decimal text, which proves that the fetched record
    // belongs to the character just made.
    EXPECT_EQ(std::to_string(r.id()), created.message());
    EXPECT_EQ(r.name(), "Ann");
    EXPECT_EQ(r.gender(), 0u);  // "Gender" true is a male character
    EXPECT_EQ(r.avatar(), "main_role");
    EXPECT_EQ(r.page(), 200);
    EXPECT_TRUE(r.has_registertime());

    const ICharacterData& view = data;
    EXPECT_EQ(view.GetRank(), 1u);
    EXPECT_EQ(view.GetLevel(), (std::array<std::uint32_t, 2>{1, 1}));
    EXPECT_EQ(view.GetAllEquipUpgradeLevels(), (std::array<std::uint32_t, 8>{}));
    EXPECT_EQ(view.GetAllEquipEvolveLevels(), (std::array<std::uint32_t, 8>{}));
    EXPECT_TRUE(view.GetArtifactLevels().empty());
    EXPECT_EQ(view.GetBlessLevel(), 0u);
    EXPECT_EQ(view.GetSupporterCount(), 0);
    EXPECT_TRUE(view.GetSupportersLevel().empty());
    EXPECT_TRUE(view.GetSupportersRank().empty());
    // Answered from the Floor field, whose construction default is 1, so a new character does not
    // report 0.
    EXPECT_EQ(view.GetDungeonProgress(), 1);
    EXPECT_TRUE(view.GetAllSkillsLevel().empty());
    EXPECT_EQ(view.GetPVPWin(), 0);
    EXPECT_EQ(view.GetBuildingLevelByID(1), 0u);
    EXPECT_TRUE(view.GetSkills().empty());
    EXPECT_TRUE(view.GetEquipSkills().empty());  // slots 4, 1 and 15 name no learned skill yet
    EXPECT_TRUE(view.GetRunes().empty());
    // Level, rank and intimacy give -1 for a supporter that is not held, which keeps that case
    // apart from a stored 0. The skill level further down gives 0 instead.
    EXPECT_EQ(view.GetSupporterLevelById(1), -1);
    EXPECT_EQ(view.GetSupporterRankById(1), -1);
    EXPECT_EQ(view.GetSupporterIntimacyById(1), -1);
    EXPECT_EQ(view.GetEquips(), (std::array<std::uint32_t, 8>{}));
    EXPECT_EQ(view.GetEquipedGems(), (std::array<std::uint32_t, 24>{}));
    EXPECT_EQ(view.GetCurrentArtifact(), nullptr);
    EXPECT_TRUE(view.GetArtifacts().empty());
    EXPECT_EQ(view.GetSupportersInTeam(), (std::array<std::uint32_t, 3>{}));
    EXPECT_EQ(view.GetCombatPoint(), 0);
    EXPECT_EQ(view.GetEquipCountInBag(), 0);
    EXPECT_EQ(view.GetEquipLevelById(1), std::nullopt);
    // With no such equip in the bag the answer falls back to the hero's level, here 1.
    EXPECT_EQ(view.GetEquipDropLevel(1), 1u);
    EXPECT_EQ(view.GetEquipEID(1), std::nullopt);
    EXPECT_EQ(view.GetGuildLevel(), 0u);
    EXPECT_FALSE(view.IsGuideFinished(1));
    // Six counters are checked as one sum, so a failure shows that some counter is off but not
    // which.
    EXPECT_EQ(view.GetMeltCount() + view.GetRaidCount() + view.GetBlackMarketBuyCount() +
                  view.GetFastBattleCount() + view.GetMissionCount() + view.GetEncounterCount(),
              0);
    // The construction default of the Trial field, which an untouched record keeps.
    EXPECT_EQ(view.GetTrialProgress(), 65792);
    EXPECT_EQ(view.GetSeniorSupporterCount(), 0);
    EXPECT_EQ(view.GetDuelWinCount() + view.GetTotalDuelWinCount(), 0);
    EXPECT_TRUE(view.GetArtifactsWithExtraAttribute().empty());
    EXPECT_EQ(view.GetBossFightProgress(1), 0);
    EXPECT_EQ(view.GetVipLevel(), 0u);
    EXPECT_FALSE(view.HaveMonthCard());
    EXPECT_FALSE(view.HaveSeasonCard());
    EXPECT_FALSE(view.IsBranchFinished(1000));
    EXPECT_EQ(view.GetGrowthTaskReward(1), 0);
    EXPECT_EQ(view.GetCurrentBlessID(), 0u);
    EXPECT_EQ(view.GetBlessSuits(), (std::array<std::uint32_t, 8>{}));
    EXPECT_EQ(view.GetSupporterSkillLevel(1), 0u);
    EXPECT_EQ(view.GetSuperfluousSupporterCount(1), 0);
    EXPECT_EQ(view.GetTotalLogin(), 0u);
    EXPECT_EQ(view.GetInviteCodeUseCount(), 0);
    EXPECT_EQ(view.GetEquipedSupporterArtifact(1), nullptr);
    EXPECT_EQ(view.GetEquipedSupporterArtifact2(1), nullptr);
    EXPECT_EQ(view.GetEquipedSupporterArtifact3(1), nullptr);
    EXPECT_EQ(view.GetEquipedSupporterArtifact4(1), nullptr);
    EXPECT_EQ(view.GetBagExpansion() + view.GetVitalityExpansion() + view.GetBuildingExpandTimes(1),
              0);
    EXPECT_EQ(view.GetEquipedGodWord(1), nullptr);
    EXPECT_EQ(view.GetFashions(), (std::array<std::uint32_t, 4>{}));
    EXPECT_EQ(view.GetAssistSupporters(), (std::array<std::uint32_t, 4>{}));
    EXPECT_EQ(view.GetSupporterPassive(1), std::nullopt);
    EXPECT_EQ(view.GetArtifact(1), nullptr);
    EXPECT_EQ(view.GetItemCount(100001), 0);
    EXPECT_EQ(view.GetFloor(), 1u);
    EXPECT_EQ(view.GetBestPvpRank(), 0);
    EXPECT_TRUE(view.GetSupporters().empty());
    // Answers that read config tables say which one is missing while it is not loaded.
    EXPECT_THROW(view.GetGemCountByLevel(1), std::logic_error);
    // This throws even with an empty bag, so the table is consulted before the items matter.
    EXPECT_THROW(view.HaveBlessSuit(), std::logic_error);

    // With the server's sample tables loaded, the record's rules read them.
    const auto bundle = devserver::ConfigBundleBuilder::BuildConfigBundle(server.Options().DataDir);
    // The bundle is captured by value, so the installed function stays usable however long the
    // reader keeps it. An unknown table name gives nullopt.
    Config::ConfigReader::SetReadFunc(
        [bundle](const std::string& table) -> std::optional<std::string> {
            for (const auto& entry : bundle.configs()) {
                if (entry.key() == table)
                    return entry.value();
            }
            return std::nullopt;
        });
    // The reloads follow SetReadFunc because the tables get their contents through that function.
    Config::SupportTable::ReloadConfigStatic();
    Config::SupportUpgradeTable::ReloadConfigStatic();
    Config::GemTable::ReloadConfigStatic();
    Config::HeroUpgradeTable::ReloadConfigStatic();
    Config::ItemTable::ReloadConfigStatic();
    // The two calls that threw above now answer on the same view object, so tables are looked up
    // at the time of the call.
    EXPECT_EQ(view.GetGemCountByLevel(1), 0);
    EXPECT_FALSE(view.HaveBlessSuit());
    EXPECT_TRUE(data.GetAllGems().empty());
    // Creating a supporter needs its config rows, so this can only come after the reloads.
    data.AddSupporter(1001);
    const auto upgrade = Config::SupportUpgradeTable::Instance();
    ASSERT_NE(upgrade, nullptr);
    const SupporterProto* supporter = data.GetSupporterById(1001);
    ASSERT_NE(supporter, nullptr);
    // The expected value is taken from the table, so new experience numbers in the sample data do
    // not break the check, while a new quality or start rank for 1001 would.
    EXPECT_EQ(supporter->exp(), upgrade->GetNeededExpByRank(3, 1));  // quality 3, start rank 1
    EXPECT_EQ(view.GetSupportersRank(),
              (ICharacterData::Ids{upgrade->GetRankByTotalExp(3, supporter->exp())}));
    // Adding nothing still recomputes CurrentLevel from the table, here for level 1 with 0
    // experience.
    data.AddExp(0);
    EXPECT_EQ(r.currentlevel(), Config::HeroUpgradeTable::Instance()->GetRankByTotalExp(1, 0));
}

}  // namespace
}  // namespace Orvex::Data
