#include "net/ReplyWait.h"

#include <utility>

#include "net/OXSocketClient.h"
#include "net/ReactiveSocketClient.h"
#include "platform/base/ProgressSignal.h"
#include "platform/web/WebRequest.h"

namespace Orvex::Net {

namespace {

std::function<std::uint64_t()> peerWritten;
std::function<std::uint64_t()> peerHandled;
std::function<std::uint64_t()> peerClosed;
std::uint64_t peerBase = 0;         // written by the peer when it was set
std::uint64_t handledBase = 0;      // read by the client then
std::uint64_t peerHandledBase = 0;  // handled by the peer then
std::uint64_t sentBase = 0;         // written by the client then
std::uint64_t closedBase = 0;       // connections closed by the client then
std::uint64_t peerClosedBase = 0;   // and by the peer

// The socket counts from now on: a frame that will never be answered (its connection closed under
// it) then holds up one wait, not every later one.
void Rebase() {
    peerBase = peerWritten ? peerWritten() : 0;
    peerHandledBase = peerHandled ? peerHandled() : 0;
    handledBase = ReactiveSocketClient::FramesHandled();
    sentBase = ReactiveSocketClient::FramesSent();
    closedBase = ReactiveSocketClient::ConnectionsClosed();
    peerClosedBase = peerClosed ? peerClosed() : 0;
}

// The counts leave out a closed connection's frames once its side has closed it, so they may
// fall: differences are taken modulo and read signed.
std::int64_t Since(std::uint64_t now, std::uint64_t base) {
    return static_cast<std::int64_t>(now - base);
}

// What holds the next frame: an HTTP reply or a connection (their threads report each step), or
// only socket frames, whose answers the main thread can read off the socket itself: frames the
// peer wrote and the socket has not read, or frames the peer has not handled yet.
enum class Holds { Nothing, Other, Unread, Unhandled };

Holds Holding() {
    if (platform::WebRequest::Unposted() > 0)
        return Holds::Other;
    if (!peerWritten)
        return Holds::Nothing;
    if (ReactiveSocketClient::AnyConnecting())
        return Holds::Other;
    // A connection the client closed and the peer has not seen close yet: until both sides have
    // left its frames out, the counts do not compare (the peer's thread reports the close).
    if (peerClosed && Since(ReactiveSocketClient::ConnectionsClosed(), closedBase) >
                          Since(peerClosed(), peerClosedBase))
        return Holds::Other;
    // The peer's count first: once it has handled a frame, that frame's answer is in `written`.
    const bool unhandled = peerHandled && Since(ReactiveSocketClient::FramesSent(), sentBase) >
                                              Since(peerHandled(), peerHandledBase);
    if (Since(ReactiveSocketClient::FramesHandled(), handledBase) < Since(peerWritten(), peerBase))
        return Holds::Unread;
    return unhandled ? Holds::Unhandled : Holds::Nothing;
}

std::string gaveUpOn;

// What is pending now.
std::string Describe() {
    switch (Holding()) {
        case Holds::Nothing:
            return {};
        case Holds::Other:
            if (platform::WebRequest::Unposted() > 0)
                return std::to_string(platform::WebRequest::Unposted()) +
                       " HTTP reply(s) not handed over";
            if (ReactiveSocketClient::AnyConnecting())
                return "a socket connecting";
            return "a closed socket connection the server has not closed";
        case Holds::Unread:
            return std::to_string(Since(peerWritten(), peerBase) -
                                  Since(ReactiveSocketClient::FramesHandled(), handledBase)) +
                   " socket frame(s) the server wrote and the client has not read";
        case Holds::Unhandled:
            break;
    }
    const std::string last = OXSocketClient::LastRequest();
    return std::to_string(Since(ReactiveSocketClient::FramesSent(), sentBase) -
                          Since(peerHandled(), peerHandledBase)) +
           " socket request(s) the server has not handled" +
           (last.empty() ? "" : " (the last sent: " + last + ")");
}

}  // namespace

void ReplyWait::SetPeer(std::function<std::uint64_t()> written,
                        std::function<std::uint64_t()> handled,
                        std::function<std::uint64_t()> closed) {
    peerWritten = std::move(written);
    peerHandled = std::move(handled);
    peerClosed = std::move(closed);
    Rebase();
}

std::string ReplyWait::GaveUpOn() {
    return gaveUpOn;
}

bool ReplyWait::Pending() {
    return Holding() != Holds::Nothing;
}

bool ReplyWait::Await(std::chrono::steady_clock::duration guard) {
    const auto until = std::chrono::steady_clock::now() + guard;
    bool justRead = false;
    for (;;) {
        const std::uint64_t seen = platform::ProgressSignal::Generation();
        const Holds holds = Holding();
        if (holds == Holds::Nothing)
            return true;
        if (std::chrono::steady_clock::now() >= until) {
            gaveUpOn = Describe();
            Rebase();
            return false;
        }
        // Socket frames only: wait on the socket and read the answers here, one thread hand-over
        // less a round trip. Right after a read with nothing left unread, the peer may still be
        // counting the frame it answered, which the socket never reports: that wait is on the signal.
        if (holds == Holds::Unread || (holds == Holds::Unhandled && !justRead)) {
            const auto waited =
                ReactiveSocketClient::AwaitFrames(seen, std::chrono::milliseconds(1));
            if (waited != ReactiveSocketClient::AwaitResult::NotWaited) {
                justRead = waited == ReactiveSocketClient::AwaitResult::Read;
                continue;
            }
        }
        justRead = false;
        // Replies on their way: this thread runs the exchanges itself while it waits, where the
        // web worker would take each request over and hand its reply back (two wake-ups).
        if (holds == Holds::Other && platform::WebRequest::Unposted() > 0) {
            platform::WebRequest::DriveFor(std::chrono::milliseconds(1));
            continue;
        }
        // Asleep until a socket, server or request thread reports a step: no yielding or spinning,
        // which on a loaded machine (several driven clients at once, or one core for every thread)
        // hands the core to anything but the threads being waited for. The timeout bounds a change
        // nobody reports (a connection attempt failing).
        platform::ProgressSignal::WaitPast(seen, std::chrono::milliseconds(1));
    }
}

}  // namespace Orvex::Net
