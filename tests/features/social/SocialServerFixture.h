// The signed-in player on the local server with the full client (store filled from the stored
// record, the request client and the socket manager with the battle manager's state targets), a
// menu root for the mail menu, and a second player as a bare protocol peer.
#pragma once

#include <memory>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "app/AppManager.h"
#include "battle/flow/GameManager.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "data/activities/ActivitySources.h"
#include "data/core/ConfigsExtensions.h"
#include "data/progression/ProgressionSources.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "data/hero/BattlePointPopGate.h"
#include "features/social/friends/FriendSocketRequests.h"
#include "framework/ClientTime.h"
#include "net/OXRestClient.h"
#include "platform/ui/UiDriver.h"
#include "state/model/ModelFixture.h"
#include "state/model/SampleLogin.h"
#include "state/model/UserDataIncludes.h"
#include "state/tower/TowerTargets.h"
#include "state/updates/StateTargets.h"
#include "support/LocalServerSession.h"
#include "support/MenuRoot.h"
#include "support/SocketPeer.h"
#include "support/TableRows.h"
#include "ui/menu/MenuSeams.h"
#include "ui/popups/PopupSeams.h"

namespace Orvex::Social::test {

class SocialServer : public Data::ModelTest::SampleLogin {
protected:
    void SetUp() override {
        SampleLogin::SetUp();
        // Every table from the server's sample bundle, as the client has them after login (a
        // table read by another's Prepare may load after it: a second pass settles those).
        TestSupport::LocalServerSession(server).ReadTablesFromBundle();
        for (int pass = 0; pass < 2; ++pass) {
            for (const Config::ConfigTableEntry& table : Config::ConfigRegistry::All()) {
                try {
                    table.ReloadConfigStatic();
                } catch (const std::exception&) {
                    // left unpublished, as a table the bundle cannot give
                }
            }
        }
        Config::InstallProgressionSources();
        Config::ActivitySources::Install();
        Data::UserDataConfigsPlayer::Install();
        Data::GameManager::Install();
        // The friend pushes (relation, interaction) reach the friends area, as the executable
        // installs them.
        Friends::InstallFriendPushes();
        main = TestSupport::MakeMainMenuRoot();
    }
    void TearDown() override {
        peer.reset();
        Data::UserData::Instance().Clear();
        Data::GameManager::Clear();
        Config::ConfigsExtensions::SetPlayer(nullptr);
        Config::ConfigsExtensions::SetActivityPoints(nullptr);
        Data::StateTargets::Install(nullptr);
        Data::StateTargets::InstallFriendPushes({});
        Data::TowerTargets::Install(nullptr);
        Data::BattlePointPopGate::Install(nullptr);
        UI::PopupSeams::Reset();
        UI::MenuSeams::Reset();
        App::AppManager::RemoveManagerInstaller("GameManager");
        SampleLogin::TearDown();
    }

    // The player "Ann" with the sample gear and `diamonds`, her record in the store and the
    // request client.
    void SignIn(std::int64_t diamonds = 0) {
        characterId = SampleCharacter("ann");
        GiveDiamonds(characterId, diamonds);
        const auto fetched = FetchRecord();
        ASSERT_TRUE(fetched);
        Flint::ClientTime::setTime(platform::DateTime::UtcNow());
        Data::UserData::Instance().InitWithProto(*fetched);
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(token);
    }
    // The peer "Bob": a character of his own and a bare socket logged in.
    void JoinPeer() {
        bob = std::make_unique<TestSupport::LocalServerSession>(server);
        const auto created = bob->SignInAndCreate("bob", R"({"Name":"Bob"})");
        ASSERT_TRUE(created.success()) << created.message();
        bobId = static_cast<std::uint32_t>(std::stoul(created.message()));
        peer = std::make_unique<TestSupport::SocketPeer>(server, bob->token);
        ASSERT_TRUE(StepUntil([&] { return peer->LoggedIn(); }));
    }

    Data::CharacterDataProto Stored(std::uint32_t id) {
        Data::CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(id)->Data);
        return record;
    }
    // Sets the stored diamonds of a character.
    void GiveDiamonds(std::uint32_t id, std::int64_t diamonds) {
        Data::CharacterDataProto record = Stored(id);
        record.set_diamond(diamonds);
        server.State().SetCharacterData(id, record.SerializeAsString());
    }
    static void Step(int frames = 1) { platform::ui::UiDriver::Step(frames); }

    TestSupport::TableRows rows;
    Data::ModelTest::PersistentFolder folder{"social_local_server"};
    std::uint32_t characterId = 0;
    Net::OXRestClient* rest = nullptr;
    UI::MainMenuUIGroupManager* main = nullptr;
    std::unique_ptr<TestSupport::LocalServerSession> bob;
    std::unique_ptr<TestSupport::SocketPeer> peer;
    std::uint32_t bobId = 0;
};

}  // namespace Orvex::Social::test
