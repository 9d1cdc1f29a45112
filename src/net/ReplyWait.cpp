#include "net/ReplyWait.h"

#include <thread>
#include <utility>

#include "net/ReactiveSocketClient.h"
#include "platform/web/WebRequest.h"

namespace Orvex::Net {

namespace {

std::function<std::uint64_t()> peerWritten;
std::uint64_t peerBase = 0;     // written when the peer was set
std::uint64_t handledBase = 0;  // read then

}  // namespace

void ReplyWait::SetPeerFramesWritten(std::function<std::uint64_t()> written) {
    peerWritten = std::move(written);
    peerBase = peerWritten ? peerWritten() : 0;
    handledBase = ReactiveSocketClient::FramesHandled();
}

bool ReplyWait::Pending() {
    if (platform::WebRequest::Unposted() > 0)
        return true;
    if (!peerWritten)
        return false;
    if (ReactiveSocketClient::AnyConnecting())
        return true;
    return ReactiveSocketClient::FramesHandled() - handledBase < peerWritten() - peerBase;
}

bool ReplyWait::Await(std::chrono::steady_clock::duration guard) {
    const auto until = std::chrono::steady_clock::now() + guard;
    while (Pending()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace Orvex::Net
