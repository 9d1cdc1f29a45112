// Loopback peers for the socket tests: a scripted server that accepts the client under test and lets
// a test write exact bytes and read the frames it sent, and a raw client for the local server. Waits
// are bounded polls of real loopback I/O.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "net/SocketFrame.h"
#include "net/SocketFrameReader.h"

namespace sockettest {

using Orvex::Net::Bytes;
using Frame = Orvex::Net::SocketFrame::Frame;
using namespace std::chrono_literals;

inline constexpr auto WaitLimit = 5s;

// One TCP connection with a reader thread that keeps every byte and frame it receives.
class PeerConnection {
public:
    ~PeerConnection();
    void Send(const Bytes& bytes);
    void SendServerFrame(std::uint8_t cmd, std::uint8_t rpcId, const Bytes& body,
                         std::size_t compressOver = Orvex::Net::SocketFrame::CompressOver);
    void SendClientFrame(std::uint8_t cmd, std::uint8_t rpcId, const Bytes& body);
    // Waits until at least n frames have arrived; returns all frames so far.
    std::vector<Frame> WaitForFrames(std::size_t n, std::chrono::milliseconds limit = WaitLimit);
    std::vector<Frame> Frames() const;
    Bytes Received() const;
    bool WaitClosed(std::chrono::milliseconds limit = WaitLimit);  // the other side closed
    bool IsClosed() const;
    void Close();

    struct State;
    explicit PeerConnection(std::shared_ptr<State> state);

private:
    std::shared_ptr<State> State_;
};

// Accepts connections on an ephemeral loopback port; the frames it reads are client frames.
class ScriptedServer {
public:
    explicit ScriptedServer(std::uint16_t port = 0);  // 0: an ephemeral port
    ~ScriptedServer();
    std::uint16_t Port() const;
    // Waits until n connections were accepted in all; returns the latest, or null on timeout.
    PeerConnection* WaitForConnection(std::size_t n, std::chrono::milliseconds limit = WaitLimit);
    std::size_t ConnectionCount() const;
    PeerConnection* Connection(std::size_t index) const;

private:
    struct Impl;
    std::unique_ptr<Impl> Impl_;
};

// A loopback port nothing listens on (bound once, then released).
std::uint16_t UnusedPort();

// Connects to a server; the frames it reads are server frames.
std::unique_ptr<PeerConnection> ConnectRawClient(std::uint16_t port);

// Polls cond every millisecond, running step() between polls, until it holds or the limit passes.
template <class Cond, class Step>
bool PollUntil(Cond cond, Step step, std::chrono::milliseconds limit = WaitLimit);

}  // namespace sockettest

#include <thread>

template <class Cond, class Step>
bool sockettest::PollUntil(Cond cond, Step step, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        step();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}
