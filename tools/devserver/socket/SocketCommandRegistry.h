// The local server's table of socket commands: one handler per command byte, each turning a request
// body into a reply body (or no reply, for the client's fire-and-forget commands). A game command is
// named by the client's own table (net/RPCCmd.h), so the two cannot number it differently; each area
// adds its commands with one DEVSERVER_SOCKET_COMMANDS line, as its HTTP endpoints register.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <google/protobuf/message_lite.h>

#include "net/RPCCmd.h"

namespace devserver {
class DevServer;
}  // namespace devserver

namespace devserver::socket {

using PlayerId = std::int64_t;

class SocketServer;

// One request as a handler sees it, on one of the server's worker threads.
struct SocketRequest {
    SocketServer& Server;
    PlayerId Player;  // the logged-in player of the connection
    std::uint8_t Cmd;
    const std::string* Body;  // null when the frame had no body
};

// The serialized reply; an empty string is a reply with no body ("no message"), nullopt sends nothing.
using SocketReply = std::optional<std::string>;
using SocketCommandHandler = std::function<SocketReply(const SocketRequest&)>;

class SocketCommandRegistry {
public:
    // Raw form: the handler sees the body bytes and writes the reply bytes.
    void Register(std::uint8_t cmd, SocketCommandHandler handler);
    void Register(Orvex::Net::RPCCmd cmd, SocketCommandHandler handler) {
        Register(static_cast<std::uint8_t>(cmd), std::move(handler));
    }

    // Typed form: the body is parsed as TReq (an empty body gives a default TReq); the handler returns
    // the reply message, or std::optional of it (nullopt for "no message"), or void for no reply.
    template <class TReq, class F>
    void On(std::uint8_t cmd, F handler);
    template <class TReq, class F>
    void On(Orvex::Net::RPCCmd cmd, F handler) {
        On<TReq>(static_cast<std::uint8_t>(cmd), std::move(handler));
    }

    const SocketCommandHandler* Find(std::uint8_t cmd) const;
    bool Contains(std::uint8_t cmd) const { return Find(cmd) != nullptr; }

    // An area's commands, added to every server's table at start-up (DEVSERVER_SOCKET_COMMANDS,
    // which names the source file that adds them).
    using AreaCommands = void (*)(SocketCommandRegistry& commands, DevServer& server);
    static bool AddAreaCommands(AreaCommands add, const char* file);
    // Every area's commands into this table; a command two areas answer throws.
    void RegisterAreaCommands(DevServer& server);
    // Each command an area adds, with the name of the source file that adds it (its path as
    // compiled), by command; the handlers are made for `server` and dropped.
    static std::map<std::uint8_t, std::string> CommandFiles(DevServer& server);

private:
    std::map<std::uint8_t, SocketCommandHandler> Handlers_;
};

// A request body that does not parse as the command's message type; the connection is dropped.
class SocketBadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class TReq, class F>
void SocketCommandRegistry::On(std::uint8_t cmd, F handler) {
    Register(cmd, [handler = std::move(handler)](const SocketRequest& request) -> SocketReply {
        TReq message;
        if (request.Body && !message.ParseFromString(*request.Body))
            throw SocketBadRequest("request of command " + std::to_string(request.Cmd) +
                                   " does not parse");
        using R = std::invoke_result_t<const F&, const SocketRequest&, const TReq&>;
        if constexpr (std::is_void_v<R>) {
            handler(request, message);
            return std::nullopt;
        } else if constexpr (std::is_base_of_v<google::protobuf::MessageLite, R>) {
            return handler(request, message).SerializeAsString();
        } else {
            auto reply = handler(request, message);  // std::optional<Message>
            return reply ? reply->SerializeAsString() : std::string();
        }
    });
}

}  // namespace devserver::socket

#define DEVSERVER_SOCKET_JOIN_INNER(a, b) a##b
#define DEVSERVER_SOCKET_JOIN(a, b) DEVSERVER_SOCKET_JOIN_INNER(a, b)
// One line per area: DEVSERVER_SOCKET_COMMANDS(RegisterGroupRoomCommands), the function adding the
// area's commands to a server's table.
#define DEVSERVER_SOCKET_COMMANDS(add)                                                 \
    [[maybe_unused]] static const bool DEVSERVER_SOCKET_JOIN(devserverSocketCommands_, \
                                                             __COUNTER__) =            \
        ::devserver::socket::SocketCommandRegistry::AddAreaCommands(add, __FILE__)
