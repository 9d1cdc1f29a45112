// The local server's chat side: a chat socket on its own loopback port that the account centre's
// "/ChatCenter/GetStatus" lists with two public channels. A connection logs in with the account
// centre's token and speaks as that account's character of this game server; its lines and raid
// invitations reach their receivers as pushes, the sender always stamped from the login, never from
// the body. Connections that have not logged in are not answered.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "Messages/ChatMsg.pb.h"
#include "devserver/DevServerPart.h"

namespace devserver {

namespace socket {
class SocketServer;
}  // namespace socket

class DevChatPart : public DevServerPart {
public:
    DevChatPart();
    ~DevChatPart() override;

    std::string_view Name() const override { return "chat"; }
    void Start(DevServer& server) override;
    void Stop() override;

    std::uint16_t Port() const;  // 0 until started
    // The directory: this one chat server with its public channels.
    Orvex::Message::ChatServerStatusMsg Directory() const;
    socket::SocketServer* Socket() { return _socket.get(); }

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
    std::unique_ptr<socket::SocketServer> _socket;
};

}  // namespace devserver
