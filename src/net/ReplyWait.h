// What a run that drives the game clock waits for before each frame: the HTTP replies on their way
// (one posted to the main thread is run by the next frame's drain), a socket still connecting, the
// frames the client has written that the peer has not handled yet (a slow handler must not let
// frames run on) and the frames the peer has written that the socket has not read yet. The battle's
// waits run on game time, so a loaded machine answering late must not run them out. The threads
// that move these counts notify platform::ProgressSignal, which the wait sleeps on; while only
// socket frames are awaited from a single client, the wait sleeps on that socket and reads the
// answers itself.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace Orvex::Net {

class ReplyWait {
public:
    // The frames the peer (an in-process server) has written in all and those it has read and
    // handled, or none to leave the socket's frames out; counts from the moment they are set.
    // Like the client's counts they leave out the frames of connections closed since, and
    // `closed` counts those connections: a frame lost with its connection is not waited for, once
    // both sides have closed it. Main thread.
    static void SetPeer(std::function<std::uint64_t()> written,
                        std::function<std::uint64_t()> handled,
                        std::function<std::uint64_t()> closed = {});
    // True while something the next frame would need is on its way. Any thread.
    static bool Pending();
    // Waits until nothing is pending or `guard` has passed (a peer that never answers); false then,
    // and the socket counts start again from there.
    static bool Await(std::chrono::steady_clock::duration guard = std::chrono::seconds(60));
    // What the last wait that gave up waited for, named for its error line (empty before one).
    static std::string GaveUpOn();

    // How long a driven run waits, on the wall clock, for what is pending before the next frame.
    // Its game clock stands still meanwhile, so load cannot make a reply late in game time; an
    // answer from the in-process server that takes this long is lost, and a run that waited
    // longer would only run into its own time limit without saying what it waited for.
    static constexpr std::chrono::seconds DrivenLimit{90};
};

}  // namespace Orvex::Net
