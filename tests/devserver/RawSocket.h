// A bare socket client of the local server for tests: frames out, frames in (their bodies), reads
// bounded by a receive timeout, and the login with a session token.
#pragma once

#include <sys/socket.h>

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "Messages/LoginMsg.Proto.pb.h"
#include "ServerProcess.h"
#include "net/SocketFrame.h"
#include "net/SocketFrameReader.h"

namespace devserver {

class RawSocket {
public:
    explicit RawSocket(int port) : _fd(ConnectTo(port)) {
        timeval wait{5, 0};
        ::setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~RawSocket() { ::close(_fd); }

    void Send(std::uint8_t cmd, std::uint8_t rpcId, const std::string& body) {
        const auto frame = Orvex::Net::SocketFrame::EncodeClientFrame(
            cmd, rpcId, {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()});
        ::send(_fd, frame.data(), frame.size(), MSG_NOSIGNAL);
    }
    // A client frame's bytes, for a test that sends them in pieces.
    static std::string Frame(std::uint8_t cmd, std::uint8_t rpcId, const std::string& body) {
        const auto frame = Orvex::Net::SocketFrame::EncodeClientFrame(
            cmd, rpcId, {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()});
        return {frame.begin(), frame.end()};
    }
    void SendBytes(std::string_view bytes) {
        ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    // The login frame's bytes for a session token.
    static std::string LoginFrame(const std::string& token) {
        Orvex::Message::LoginReqMsg login;
        login.set_token(token);
        return Frame(1, 2, login.SerializeAsString());
    }
    // Whether the server closed this connection (a read that ends, not one that times out).
    bool ClosedByServer() {
        char byte;
        const ssize_t n = ::recv(_fd, &byte, 1, MSG_PEEK);
        return n == 0;
    }

    // The next frame's body, or none when nothing came in time.
    std::optional<std::string> Next() {
        auto frame = NextFrame();
        if (!frame)
            return std::nullopt;
        return frame->Body ? std::string(frame->Body->begin(), frame->Body->end()) : "";
    }
    // The body of the next reply (a frame with an rpc id), pushes before it passed over.
    std::optional<std::string> NextReply() {
        for (;;) {
            auto frame = NextFrame();
            if (!frame)
                return std::nullopt;
            if (frame->RpcId != 0)
                return frame->Body ? std::string(frame->Body->begin(), frame->Body->end()) : "";
        }
    }
    // The login reply's Success: the game socket answers a LoginMsg, the chat a ChatLoginMsg.
    template <class Reply = Orvex::Message::LoginMsg>
    bool LogIn(const std::string& token) {
        Orvex::Message::LoginReqMsg login;
        login.set_token(token);
        Send(1, 2, login.SerializeAsString());
        Reply reply;
        const auto body = Next();
        return body && reply.ParseFromString(*body) && reply.success();
    }

private:
    std::optional<Orvex::Net::SocketFrame::Frame> NextFrame() {
        while (_frames.empty()) {
            const auto space = _reader.FreeSpace();
            const ssize_t n = ::recv(_fd, space.data(), space.size(), 0);
            if (n <= 0)
                return std::nullopt;
            _reader.Commit(static_cast<std::size_t>(n), [&](Orvex::Net::SocketFrame::Frame&& f) {
                _frames.push_back(std::move(f));
            });
        }
        auto frame = std::move(_frames.front());
        _frames.pop_front();
        return frame;
    }

    int _fd;
    Orvex::Net::SocketFrameReader _reader{Orvex::Net::SocketFrameReader::Format::ServerFrames};
    std::deque<Orvex::Net::SocketFrame::Frame> _frames;
};

}  // namespace devserver
