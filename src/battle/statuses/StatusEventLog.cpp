/*
 * Hands status events straight to one process-wide sink, which SetSink swaps and Write reads
 * through TheSink, and renders an event as text.
 */
#include "battle/statuses/StatusEventLog.h"

#include <utility>

#include "battle/actors/Person.h"

namespace Orvex::Data {

namespace {

StatusEventLog::Sink& TheSink() {
    static StatusEventLog::Sink sink;
    return sink;
}

const char* KindName(StatusEvent::Kind kind) {
    switch (kind) {
        case StatusEvent::Kind::Admitted:
            return "admit";
        case StatusEvent::Kind::Refused:
            return "refuse";
        case StatusEvent::Kind::Replaced:
            return "replace";
        case StatusEvent::Kind::Ended:
            return "end";
    }
    return "?";
}

}  // namespace

std::string StatusEvent::ToString() const {
    std::string line = "status ";
    line += KindName(kind);
    line += ' ';
    // An event without an actor still gives a full line, such as "status end none key 1000 ID 1".
    line += actor != nullptr ? actor->Name() : std::string("none");
    line += " key " + std::to_string(key) + " ID " + std::to_string(ID);
    return line;
}

StatusEventLog::Sink StatusEventLog::SetSink(Sink sink) {
    return std::exchange(TheSink(), std::move(sink));
}

void StatusEventLog::Write(StatusEvent::Kind kind, Person* actor, std::uint32_t key,
                           std::uint32_t ID) {
    // The event is a temporary, so a sink that keeps it must copy it.
    if (const auto& sink = TheSink())
        sink(StatusEvent{kind, actor, key, ID});
}

}  // namespace Orvex::Data
