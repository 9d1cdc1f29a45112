#include "net/ReplyWait.h"

#include <utility>

#include "net/ReactiveSocketClient.h"
#include "platform/base/ProgressSignal.h"
#include "platform/web/WebRequest.h"

namespace Orvex::Net {

namespace {

std::function<std::uint64_t()> peerWritten;
std::function<std::uint64_t()> peerHandled;
std::uint64_t peerBase = 0;         // written by the peer when it was set
std::uint64_t handledBase = 0;      // read by the client then
std::uint64_t peerHandledBase = 0;  // handled by the peer then
std::uint64_t sentBase = 0;         // written by the client then

// The socket counts from now on: a frame that will never be answered (its connection closed under
// it) then holds up one wait, not every later one.
void Rebase() {
    peerBase = peerWritten ? peerWritten() : 0;
    peerHandledBase = peerHandled ? peerHandled() : 0;
    handledBase = ReactiveSocketClient::FramesHandled();
    sentBase = ReactiveSocketClient::FramesSent();
}

}  // namespace

void ReplyWait::SetPeer(std::function<std::uint64_t()> written,
                        std::function<std::uint64_t()> handled) {
    peerWritten = std::move(written);
    peerHandled = std::move(handled);
    Rebase();
}

bool ReplyWait::Pending() {
    if (platform::WebRequest::Unposted() > 0)
        return true;
    if (!peerWritten)
        return false;
    if (ReactiveSocketClient::AnyConnecting())
        return true;
    // The peer's count first: once it has handled a frame, that frame's answer is in `written`.
    if (peerHandled &&
        ReactiveSocketClient::FramesSent() - sentBase > peerHandled() - peerHandledBase)
        return true;
    return ReactiveSocketClient::FramesHandled() - handledBase < peerWritten() - peerBase;
}

bool ReplyWait::Await(std::chrono::steady_clock::duration guard) {
    const auto until = std::chrono::steady_clock::now() + guard;
    for (;;) {
        const std::uint64_t seen = platform::ProgressSignal::Generation();
        if (!Pending())
            return true;
        if (std::chrono::steady_clock::now() >= until) {
            Rebase();
            return false;
        }
        // Asleep until a socket, server or request thread reports a step: no yielding or spinning,
        // which on a loaded machine (several driven clients at once, or one core for every thread)
        // hands the core to anything but the threads being waited for. The timeout bounds a change
        // nobody reports (a connection attempt failing).
        platform::ProgressSignal::WaitPast(seen, std::chrono::milliseconds(1));
    }
}

}  // namespace Orvex::Net
