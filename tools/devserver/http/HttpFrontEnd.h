// The HTTP listener of the local server (Boost.Beast over Asio, on 127.0.0.1 only): protocol POSTs under the
// account centre's and the game server's paths go to DevServer::HandlePost, GETs to its routes.
#pragma once

#include <memory>

namespace devserver {

class DevServer;

class HttpFrontEnd {
public:
    explicit HttpFrontEnd(DevServer& server);
    ~HttpFrontEnd();

    int Listen(
        int port);  // binds and starts serving; returns the bound port; throws when it cannot bind
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace devserver
