// The battle's event log: one line per battle event with the frames and the game time since the
// battle began, the kind, the actors' names and the numbers, never a date, so that one seed gives the
// same text on every run. Deaths and wave clears are taken from the message broker between Begin and
// End; the actors add their own kinds (spawn, respawn, ...).
//   "  152    5.067 death Goblin_Melee Player(Clone) 0"
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Orvex::Data {

class BattleEventLog {
public:
    // A new log from this frame on (the battle start calls it); the old lines go.
    static void Begin();
    // Stops following the broker; the lines stay until the next Begin or the engine's reset.
    static void End();
    static void Add(std::string_view kind, std::initializer_list<std::string_view> actors,
                    std::initializer_list<double> numbers = {});
    static const std::vector<std::string>& Lines();
    // The lines, each ended by a line feed.
    static std::string Text();
};

}  // namespace Orvex::Data
