// A loopback HTTP peer for transport tests that records each request's exact bytes (request line,
// headers in wire order, body) and answers with a canned reply, optionally held back until the
// test releases it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_peer {

// Listens on a kernel-chosen loopback port and serves connections one after another on its own
// thread. Serve accepts a connection, Handle reads one request, records it and answers with a copy
// of the current reply, and the connection is then closed. The test thread works on the same state
// through SetReply, Release and Requests, with _lock guarding the reply, the release flag and the
// recorded requests. A held reply keeps the thread inside Handle, so later connections wait in the
// listen queue until that one ends.
class RawHttpPeer {
public:
    // Tests fill this by position, as in {200, "late", "text/plain", true}, so the order of the
    // fields matters.
    struct Reply {
        int Status = 200;
        std::string Body;
        std::string ContentType = "text/plain";
        bool Hold =
            false;  // answer only after Release() (or never: the client times out or aborts)
    };

    RawHttpPeer() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, which getsockname reads back below.
        address.sin_port = 0;
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_listener, 16);
        socklen_t length = sizeof address;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // Started last: the socket already listens and the members declared after _thread are
        // already constructed when Serve first touches them.
        _thread = std::thread([this] { Serve(); });
    }

    ~RawHttpPeer() {
        // Set before Release() so that a held Handle, once woken, sees it and returns without
        // sending its reply.
        _stopping = true;
        Release();
        ::shutdown(_listener, SHUT_RDWR);
        ::close(_listener);
        _thread.join();
    }

    int Port() const { return _port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    void SetReply(Reply reply) {
        std::lock_guard guard(_lock);
        _reply = std::move(reply);
    }
    // The release is sticky: nothing sets _released back to false, so later replies with Hold set
    // go out without waiting.
    void Release() {
        std::lock_guard guard(_lock);
        _released = true;
        _changed.notify_all();
    }

    std::vector<std::string> Requests() const {  // head and body of each request, as received
        std::lock_guard guard(_lock);
        return _requests;
    }
    std::string LastRequest() const {
        std::lock_guard guard(_lock);
        return _requests.empty() ? std::string() : _requests.back();
    }

private:
    void Serve() {
        while (!_stopping) {
            int connection = ::accept(_listener, nullptr, nullptr);
            if (connection < 0)
                return;
            Handle(connection);
            ::close(connection);
        }
    }

    void Handle(int connection) {
        std::string data;
        char buffer[65536];
        std::size_t headEnd = std::string::npos;
        // Full request length, known once the head is complete: a head of 120 bytes, the 4-byte
        // blank-line separator and Content-Length: 3 give 127.
        std::size_t total = 0;
        for (;;) {
            if (headEnd != std::string::npos && data.size() >= total)
                break;
            ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            // A client that closes or fails before its request is complete leaves no entry in
            // _requests.
            if (n <= 0)
                return;
            data.append(buffer, static_cast<std::size_t>(n));
            if (headEnd == std::string::npos &&
                (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                total = headEnd + 4 + ContentLength(data.substr(0, headEnd));
            }
        }
        Reply reply;
        {
            std::unique_lock guard(_lock);
            // Recorded before any hold, so a test can see that a request has arrived while its
            // reply is still held back.
            _requests.push_back(data.substr(0, total));
            reply = _reply;
            if (reply.Hold) {
                // The wait gives up _lock, so the test thread can call Requests() and Release()
                // meanwhile. After 10 seconds without a release the reply is sent anyway.
                _changed.wait_for(guard, std::chrono::seconds(10), [this] { return _released; });
                if (_stopping)
                    return;
            }
        }
        std::string answer = "HTTP/1.1 " + std::to_string(reply.Status) +
                             " X\r\nContent-Type: " + reply.ContentType +
                             "\r\nContent-Length: " + std::to_string(reply.Body.size()) +
                             "\r\nX-Peer: raw\r\nConnection: close\r\n\r\n" + reply.Body;
        std::size_t sent = 0;
        while (sent < answer.size()) {
            // A large body may take several sends. MSG_NOSIGNAL turns a connection the client has
            // dropped into an error return instead of a SIGPIPE that would end the test process.
            ssize_t n =
                ::send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<std::size_t>(n);
        }
    }

    static std::size_t ContentLength(const std::string& head) {
        std::string lower;
        for (char c : head)
            lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        // Names are matched in lower case, and the leading line break keeps the match at the start
        // of a header line. A missing header counts as an empty body.
        auto at = lower.find("\r\ncontent-length:");
        if (at == std::string::npos)
            return 0;
        // Lowercasing keeps offsets, so the position also fits the original head; 17 is the length
        // of the searched text, and strtoul skips the space before the digits.
        return static_cast<std::size_t>(std::strtoul(head.c_str() + at + 17, nullptr, 10));
    }

    int _listener = -1;
    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _stopping{false};
    mutable std::mutex _lock;
    std::condition_variable _changed;
    Reply _reply;
    bool _released = false;
    std::vector<std::string> _requests;
};

}  // namespace testing_peer
