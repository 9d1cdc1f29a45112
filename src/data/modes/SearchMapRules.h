// How the client applies the treasure-map replies to its board: "SearchMap/Process" (reply steps
// in order, every target bounds-checked), the hunt and encounter results that settle the battle's
// tile, and the action points: the login catch-up and the countdown that the store's 1-second tick
// drives.
#pragma once

#include <cstdint>
#include <string>

#include "data/modes/SearchMapBoard.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

namespace Orvex::Message {
class SearchMapMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class ISearchMapStateSink;

class SearchMapRules {
public:
    enum class Outcome { Refused, Applied, Fight };

    // The reply of opening tile index. Fight: the tile is a monster whose battle may start (it is now
    // the battle's tile); its detail names the battle (0 or 1 a hunt, 2 an encounter).
    // The new action points restart countdown: the reply's moment on the device clock (shifted by
    // serverLead, the server clock's lead over the device's) against deviceNow.
    static Outcome ApplyProcess(SearchMapBoard& board, std::int32_t index,
                                const Message::SearchMapMsg& reply, ISearchMapStateSink& sink,
                                class ActionPointCountdown& countdown, platform::DateTime deviceNow,
                                platform::TimeSpan serverLead);
    // The reply of "Vitality/Success"; answers Success.
    static bool ApplyHuntResult(SearchMapBoard& board, bool won, const Message::SearchMapMsg& reply,
                                ISearchMapStateSink& sink);
    // The reply of "PVP/FinishEncounter"; answers whether the callback runs (Success).
    static bool ApplyEncounterResult(SearchMapBoard& board, bool won,
                                     const Message::SearchMapMsg& reply, ISearchMapStateSink& sink);
    // The battle's tile: a win makes it a chest of one yield, a loss empty; no battle runs after.
    static void Settle(SearchMapBoard& board, bool won);

    // At login below the cap: one point per whole 5 minutes since the reference moment (clamped to
    // 0..150), the moment moved 5 minutes per point added.
    static void CatchUp(SearchMapBoard& board, platform::DateTime now);
};

// The countdown to full action points: set from the points and the reference moment, lowered by
// the store's 1-second tick, adding a point at every whole 300 seconds; stops at the cap.
class ActionPointCountdown {
public:
    void Set(std::int32_t points, platform::DateTime reference, platform::DateTime now);
    // One second passed; answers the points after it.
    std::int32_t Tick();
    bool Running() const { return _points < kMax && _seconds > 0; }
    std::int32_t Points() const { return _points; }
    std::int64_t Seconds() const { return _seconds; }
    // The time to the next point, "{0:D2}m:{1:D2}s".
    std::string NextPointText() const;

    static constexpr std::int32_t kMax = 150;
    static constexpr std::int64_t kSecondsPerPoint = 300;

private:
    std::int32_t _points = kMax;
    std::int64_t _seconds = 0;
};

}  // namespace Orvex::Data
