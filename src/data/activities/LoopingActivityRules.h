// The window rules that the event and the charge activity tables share over their rows' inner
// activities: which looping inner activity is current, when its turn runs, and whether an inner
// activity is open. Texts are read strictly (a text that does not read is a FormatException) and
// durations are added as seconds rounded to the millisecond. A rotation of zero whole seconds has no
// current entry.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include <google/protobuf/util/message_differencer.h>

#include "data/activities/ActivityTimeText.h"
#include "platform/base/DateTime.h"

namespace Orvex::Config {

// Answers for looping entries all come from CurrentTurn, which lays the loop entries end to end in
// enter order, repeats that rotation from its start and picks the entry covering the elapsed time.
// GetLoopIndex turns the pick into a position within the row, and GetLoopTime turns it into dates.
// No state is kept, so each call parses the texts it needs again and can raise on a bad one.
template <class Row>
class LoopingActivityRules {
public:
    using Inner = std::remove_cvref_t<decltype(std::declval<const Row&>().repeatedactivities(0))>;

    static std::int32_t GetLoopIndex(const Row& row, platform::DateTime currentTime,
                                     platform::DateTime serverStartTime) {
        const auto turn = CurrentTurn(row, currentTime, serverStartTime);
        if (!turn)
            return -1;
        const auto& all = row.repeatedactivities();
        for (int i = 0; i < all.size(); ++i) {
            // Entries are compared by content, so among identical ones the first position is
            // returned.
            if (google::protobuf::util::MessageDifferencer::Equals(all.Get(i), *turn->Entry))
                return i;
        }
        return -1;
    }

    static void GetLoopTime(const Row& row, platform::DateTime currentTime,
                            platform::DateTime serverStartTime, platform::DateTime& startTime,
                            platform::DateTime& endTime) {
        // Both outputs are set first, so a caller without a current turn sees MinValue in each.
        startTime = platform::DateTime::MinValue();
        endTime = platform::DateTime::MinValue();
        const auto turn = CurrentTurn(row, currentTime, serverStartTime);
        if (!turn)
            return;
        // Start and end texts are offsets within one rotation. With a cycle of 2 days and 2
        // completed rotations, an entry starting at 1 day starts 5 days after RotationStart.
        const platform::DateTime cycleStart =
            turn->RotationStart.AddSeconds(turn->Cycle * turn->Completed);
        startTime = ActivityTimeText::AddRounded(
            cycleStart, ActivityTimeText::ReadDuration(turn->Entry->starttime()));
        endTime = ActivityTimeText::AddRounded(
            cycleStart, ActivityTimeText::ReadDuration(turn->Entry->endtime()));
    }

    static bool IsInnerActivityEnabled(const Row& row, std::int32_t activityIndex,
                                       platform::DateTime currentTime,
                                       platform::DateTime serverStartTime) {
        if (activityIndex < 0 || activityIndex >= row.repeatedactivities_size())
            throw std::out_of_range(
                "Index was out of range. Must be non-negative and less than the size of the "
                "collection.");
        const Inner& entry = row.repeatedactivities(activityIndex);
        // A looping entry is open exactly while it is the current one, so at most one looping
        // index of a row is open at a time.
        if (entry.isloop())
            return activityIndex == GetLoopIndex(row, currentTime, serverStartTime);
        // The end text is read only once the start has passed, so a bad end text raises from then
        // on and not before.
        if (entry.isrealtime()) {
            return ActivityTimeText::ReadDate(entry.startrealtime()) <= currentTime &&
                   currentTime < ActivityTimeText::ReadDate(entry.endrealtime());
        }
        // An offset of 7 days with start 1 day and end 3 days is open from day 8 up to, but not
        // including, day 10 after the server's start.
        const platform::DateTime base = ActivityTimeText::AddRounded(
            serverStartTime, ActivityTimeText::ReadDuration(entry.loopoffset()));
        return ActivityTimeText::AddRounded(
                   base, ActivityTimeText::ReadDuration(entry.starttime())) <= currentTime &&
               currentTime < ActivityTimeText::AddRounded(
                                 base, ActivityTimeText::ReadDuration(entry.endtime()));
    }

private:
    struct Turn {
        // Points into the row passed in, so a Turn must not outlive that row.
        const Inner* Entry = nullptr;
        platform::DateTime RotationStart;
        // Length of one whole rotation in seconds, with its fraction kept.
        double Cycle = 0;
        std::int32_t Completed = 0;
    };

    static double Length(const Inner& entry) {
        return (ActivityTimeText::ReadDuration(entry.endtime()) -
                ActivityTimeText::ReadDuration(entry.starttime()))
            .TotalSeconds();
    }
    // The clamp comes before the cast because converting a double outside the int32 range is
    // undefined; NaN is handled first, as clamping would not remove it.
    static std::int32_t Truncate(double seconds) {
        if (std::isnan(seconds))
            return 0;
        return static_cast<std::int32_t>(
            std::clamp(std::trunc(seconds), double(INT32_MIN), double(INT32_MAX)));
    }

    // The current loop entry with its rotation; none without loop entries, before the rotation
    // starts, or for a rotation shorter than one whole second.
    static std::optional<Turn> CurrentTurn(const Row& row, platform::DateTime currentTime,
                                           platform::DateTime serverStartTime) {
        std::vector<const Inner*> loop;
        for (const Inner& entry : row.repeatedactivities()) {
            if (entry.isloop())
                loop.push_back(&entry);
        }
        if (loop.empty())
            return std::nullopt;
        // Sorting has to come before the offset is read, since only the first entry's loopoffset
        // sets the rotation's start. The stable sort keeps row order for equal enter orders.
        std::stable_sort(loop.begin(), loop.end(), [](const Inner* a, const Inner* b) {
            return a->enterorder() < b->enterorder();
        });
        Turn turn;
        turn.RotationStart = ActivityTimeText::AddRounded(
            serverStartTime, ActivityTimeText::ReadDuration(loop.front()->loopoffset()));
        if (currentTime < turn.RotationStart)
            return std::nullopt;
        std::vector<double> lengths;
        for (const Inner* entry : loop) {
            lengths.push_back(Length(*entry));
            turn.Cycle += lengths.back();
        }
        const std::int32_t e = Truncate((currentTime - turn.RotationStart).TotalSeconds());
        const std::int32_t c = Truncate(turn.Cycle);
        // This also keeps the remainder and the division below from dividing by zero.
        if (c <= 0)
            return std::nullopt;
        // With lengths 100 and 200 and 750 seconds elapsed, the position is 150 and 2 rotations
        // are complete; the running sum passes 100 and reaches 300, so the second entry is picked.
        const std::int32_t position = e % c;
        turn.Completed = e / c;
        double sum = 0.0;
        for (std::size_t i = 0; i < loop.size(); ++i) {
            sum += lengths[i];
            if (sum >= position) {
                turn.Entry = loop[i];
                return turn;
            }
        }
        return std::nullopt;
    }
};

}  // namespace Orvex::Config
