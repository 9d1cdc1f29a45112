// A second player's bare game socket for tests beside a running client: logged in with its own
// session token and keeping the pushes it receives, without the client's push dispatcher, so the
// pushes meant for the peer never reach the client's store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Messages/LoginMsg.Proto.pb.h"
#include "net/OXSocketClient.h"
#include "net/RPCCmd.h"
#include "platform/rx/CompositeDisposable.h"
#include "support/LocalServerCalls.h"

namespace Orvex::TestSupport {

class SocketPeer {
public:
    struct Push {
        std::uint8_t Cmd = 0;
        std::string Body;
    };

    // Connects to the server's socket and logs in with `token`; LoggedIn() tells when done.
    SocketPeer(const devserver::DevServer& server, const std::string& token)
        : _client(std::make_unique<Net::OXSocketClient>("127.0.0.1", server.SocketPort(),
                                                        "127.0.0.1")) {
        _client->PushCommandObservable()
            .Subscribe([this](const Net::OXSocketClient::PushCommand& push) {
                Pushes.push_back({push.Cmd, push.Body
                                                ? std::string(push.Body->begin(), push.Body->end())
                                                : std::string()});
            })
            .AddTo(_subscriptions);
        _client->NetworkConnectivityObservable()
            .Subscribe([this, token](bool connected) {
                if (!connected)
                    return;
                auto request = std::make_shared<Message::LoginReqMsg>();
                request->set_token(token);
                _client
                    ->RPC<Message::LoginMsg>(static_cast<std::uint8_t>(Net::RPCCmd::Login), request)
                    .Subscribe([this](const std::shared_ptr<Message::LoginMsg>& reply) {
                        _loggedIn = reply && reply->success();
                    })
                    .AddTo(_subscriptions);
            })
            .AddTo(_subscriptions);
        _client->Start();
    }
    ~SocketPeer() { _subscriptions.Dispose(); }

    bool LoggedIn() const { return _loggedIn; }
    // The pushes of one command, in arrival order.
    std::vector<std::string> Bodies(std::uint8_t cmd) const {
        std::vector<std::string> out;
        for (const Push& p : Pushes) {
            if (p.Cmd == cmd)
                out.push_back(p.Body);
        }
        return out;
    }

    std::vector<Push> Pushes;

private:
    platform::rx::CompositeDisposable _subscriptions;
    std::unique_ptr<Net::OXSocketClient> _client;
    bool _loggedIn = false;
};

}  // namespace Orvex::TestSupport
