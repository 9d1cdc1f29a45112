// The local server's table of socket commands: one handler per command byte, each turning a request
// body into a reply body (or no reply, for the client's fire-and-forget commands).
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

    // Typed form: the body is parsed as TReq (an empty body gives a default TReq); the handler returns
    // the reply message, or std::optional of it (nullopt for "no message"), or void for no reply.
    template <class TReq, class F>
    void On(std::uint8_t cmd, F handler);

    const SocketCommandHandler* Find(std::uint8_t cmd) const;
    bool Contains(std::uint8_t cmd) const { return Find(cmd) != nullptr; }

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
