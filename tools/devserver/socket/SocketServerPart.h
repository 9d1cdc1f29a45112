// Plugs the socket side into the local server: starts a SocketServer on the configured socket port
// after HTTP listens, logs clients in with the session tokens the account centre issued (a player
// is the token's account), and registers the socket commands (SocketCommands.cpp and the areas').
#pragma once

#include <memory>
#include <string_view>

#include "devserver/DevServerPart.h"
#include "devserver/socket/SocketServer.h"

namespace devserver {
class DevState;
}  // namespace devserver

namespace devserver::socket {

class SocketServerPart : public DevServerPart {
public:
    std::string_view Name() const override { return "socket"; }
    void Start(DevServer& server) override;
    void Stop() override;

    SocketServer* Socket() { return _socket.get(); }  // null until started
    // A session token the account centre issued names its account; the chat socket logs in the same.
    static SocketServer::TokenValidator AccountOfToken(DevState& state);

private:
    std::unique_ptr<SocketServer> _socket;
};

// Fills the registry with the commands the local server answers: its own, then every area's.
void RegisterSocketCommands(SocketCommandRegistry& commands, DevServer& server);

}  // namespace devserver::socket
