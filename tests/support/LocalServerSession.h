// A player's session with an in-process local server, on the shared signed calls: sign-in with a new
// character, the socket login, and the server's sample bundle as the client's table source.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Messages/LoginMsg.Proto.pb.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/core/MapEntries.h"
#include "devserver/config_pipeline/ConfigBundleBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/GuestCredentials.h"
#include "support/LocalServerCalls.h"

namespace Orvex::TestSupport {

class LocalServerSession : public LocalServerCalls {
public:
    explicit LocalServerSession(const devserver::DevServer& server)
        : LocalServerCalls(server), _server(server) {}

    // Signs the local channel's guest uid in at the account centre and creates a character from the
    // creation form param; the session takes the token. Answers the creation reply.
    Message::LoginMsg SignInAndCreate(const std::string& uid, const std::string& param) {
        const auto auth = Post<Message::CenterAuthMsg>(
            "/UlmarchCenter/ChannelBase/Auth2",
            {{"uid", uid},
             {"token", platform::sdk::GuestCredentials::Token(
                           platform::sdk::GuestCredentials::DefaultKey, uid)},
             {"channelId", "1"},
             {"channelName", "local"},
             {"deviceid", "d"},
             {"prefix", "local"}});
        EXPECT_TRUE(auth.success());
        token = auth.token();
        return Post<Message::LoginMsg>("/UlmarchGame/Login/Create",
                                       {{"deviceid", "d"}, {"channel", "local"}, {"param", param}});
    }

    // A socket manager logged in with the session's token (null when the login did not complete).
    Net::OXTCPManager* ConnectSocket(platform::rx::CompositeDisposable& subscriptions) const {
        auto* manager = platform::GameObject::Create("TCP")->AddComponent<Net::OXTCPManager>();
        manager->Init("127.0.0.1", _server.SocketPort(), "127.0.0.1");
        Net::OXTCPManager::Token = token;
        bool authenticated = false;
        manager->OneTimeAuthenticatedObservable()
            .Subscribe([&](bool) { authenticated = true; })
            .AddTo(subscriptions);
        manager->StartClient();
        return StepUntil([&] { return authenticated; }) ? manager : nullptr;
    }

    // Makes the tables read the server's sample bundle (reload the ones a test uses); `edit`, when
    // given, may change a table's bytes (by its name) before the tables read them.
    void ReadTablesFromBundle(
        const std::function<void(const std::string&, std::string&)>& edit = {}) const {
        auto bundle = devserver::ConfigBundleBuilder::BuildConfigBundle(_server.Options().DataDir);
        if (edit) {
            for (auto& entry : *bundle.mutable_configs())
                edit(entry.key(), *entry.mutable_value());
        }
        Config::ConfigReader::SetReadFunc(
            [bundle](const std::string& table) -> std::optional<std::string> {
                const auto* entry = Data::MapEntries::Find(bundle.configs(), table);
                if (entry == nullptr)
                    return std::nullopt;
                return entry->value();
            });
    }

private:
    const devserver::DevServer& _server;
};

}  // namespace Orvex::TestSupport
