// A local-server test that signs in, creates a character with the sample gear and fetches its record
// over the socket, as the player-state tests against the local server start.
#pragma once

#include <memory>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "app/login/LoginSocketRequests.h"
#include "net/OXTCPManager.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/GuestCredentials.h"
#include "support/LocalServerCalls.h"

namespace Orvex::Data::ModelTest {

class SampleLogin : public TestSupport::LocalServerTest {
protected:
    using LocalServerTest::LocalServerTest;

    // Signs in as guest `uid`, creates "Ann" and gives her the sample gear; her character id.
    std::uint32_t SampleCharacter(const std::string& uid) {
        using Message::CenterAuthMsg;
        const auto auth =
            Post<CenterAuthMsg>("/UlmarchCenter/ChannelBase/Auth2",
                                {{"uid", uid},
                                 {"token", platform::sdk::GuestCredentials::Token(
                                               platform::sdk::GuestCredentials::DefaultKey, uid)},
                                 {"channelId", "1"},
                                 {"channelName", "local"},
                                 {"deviceid", "d"},
                                 {"prefix", "local"}});
        EXPECT_TRUE(auth.success());
        token = auth.token();
        accountId = auth.account().id();
        const auto created = Post<Message::LoginMsg>(
            "/UlmarchGame/Login/Create", {{"deviceid", "d"},
                                          {"channel", "local"},
                                          {"param", R"({"Name":"Ann","Gender":true})"}});
        EXPECT_TRUE(created.success()) << created.message();
        EXPECT_TRUE(Post<Message::CommonMsg>("/UlmarchGame/Dev/SampleCharacter",
                                             {{"CID", created.message()}})
                        .success());
        return static_cast<std::uint32_t>(std::stoul(created.message()));
    }

    // The signed-in player's record over the socket; null when it did not arrive.
    std::shared_ptr<CharacterDataProto> FetchRecord() {
        auto* manager = platform::GameObject::Create("TCP")->AddComponent<Net::OXTCPManager>();
        manager->Init("127.0.0.1", server.SocketPort(), "127.0.0.1");
        Net::OXTCPManager::Token = token;
        bool authenticated = false;
        manager->OneTimeAuthenticatedObservable()
            .Subscribe([&](bool) { authenticated = true; })
            .AddTo(subscriptions);
        manager->StartClient();
        if (!StepUntil([&] { return authenticated; }))
            return nullptr;
        auto task = Orvex::App::LoginSocketRequests::GetCharacterDataAsync(*manager);
        if (!StepUntil([&] { return task.IsCompleted(); }))
            return nullptr;
        return task.Result();
    }

    std::uint32_t accountId = 0;
};

}  // namespace Orvex::Data::ModelTest
