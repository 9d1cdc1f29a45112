// What the statuses tell the battle's event log: every admission, refusal, replacement and end, with
// the actor, the config key and the row's ID. The battle flow installs the sink that writes the
// lines (frames and time are its own); without one the events are dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Orvex::Data {

class Person;

struct StatusEvent {
    enum class Kind { Admitted, Refused, Replaced, Ended };
    Kind kind = Kind::Admitted;
    Person* actor = nullptr;
    std::uint32_t key = 0;  // the config key asked for, or that the status was admitted under
    std::uint32_t ID = 0;   // the row's ID; 0 when the key has no row

    // "status <kind> <actor> key <key> ID <ID>", the text of the log line.
    std::string ToString() const;
};

class StatusEventLog {
public:
    using Sink = std::function<void(const StatusEvent&)>;

    // Replaces the sink and returns the previous one; an empty sink drops the events.
    static Sink SetSink(Sink sink);
    static void Write(StatusEvent::Kind kind, Person* actor, std::uint32_t key, std::uint32_t ID);
};

}  // namespace Orvex::Data
