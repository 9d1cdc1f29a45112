#include "devserver/socket/SocketServerPart.h"

#include "devserver/DevServer.h"

namespace devserver::socket {

SocketServer::TokenValidator SocketServerPart::AccountOfToken(DevState& state) {
    return [&state](const std::string& token) -> std::optional<PlayerId> {
        const auto session = state.LookupToken(token);
        if (!session)
            return std::nullopt;
        return static_cast<PlayerId>(session->AccountId);
    };
}

void SocketServerPart::Start(DevServer& server) {
    SocketServer::Settings settings;
    settings.Limits = server.Options().Socket;
    settings.Port = static_cast<std::uint16_t>(server.Options().SocketPort);
    _socket = std::make_unique<SocketServer>(AccountOfToken(server.State()), settings);
    RegisterSocketCommands(_socket->Commands(), server);
    _socket->Start();
    server.SetSocketPort(_socket->Port());
}

void SocketServerPart::Stop() {
    if (_socket)
        _socket->Stop();
}

DEVSERVER_PART(SocketServerPart);

}  // namespace devserver::socket
