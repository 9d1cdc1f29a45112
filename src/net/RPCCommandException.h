// The error of a failed socket request: not connected, not logged in, a frame too long, a failed
// write, a connection lost while waiting. It takes its cause's message and keeps the request's
// command byte and message. Nested in OXSocketClient as OXSocketClient::RPCCommandException.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

namespace google::protobuf {
class Message;
}

namespace Orvex::Net {

class RPCCommandException : public std::runtime_error {
public:
    // Cause texts, kept byte for byte.
    static constexpr const char* Disconnected = "连接已断开";
    static constexpr const char* NotAuthenticated = "尚未通过验证";

    // Message: the cause's text; the cause becomes the inner exception.
    explicit RPCCommandException(std::exception_ptr cause, std::uint8_t cmd = 0,
                                 std::shared_ptr<const google::protobuf::Message> send = nullptr);
    // Shorthand for a cause that is a plain error with this text.
    static RPCCommandException FromText(
        const std::string& text, std::uint8_t cmd = 0,
        std::shared_ptr<const google::protobuf::Message> send = nullptr);

    const std::exception_ptr& InnerException() const { return Inner_; }

    // The text of a failed request's cause: the inner error's of this exception, else the error's own.
    static std::string InnerText(const std::exception_ptr& error);
    // Whether a request failed with this exception (its connection lost, a failed write), not with a
    // time-out or a bad reply.
    static bool IsRequestError(const std::exception_ptr& error);

    std::shared_ptr<const google::protobuf::Message> send;  // the request message, may be none
    std::uint8_t cmd;                                       // the request's command byte

private:
    std::exception_ptr Inner_;
};

}  // namespace Orvex::Net
