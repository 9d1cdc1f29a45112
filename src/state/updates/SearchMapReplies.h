// The treasure-map replies applied to the signed-in player's store: the reply rules run on the
// plain board (or task record) taken from the store's records, and the result is written back, so
// the board and the task list hear exactly what changed.
#pragma once

#include <cstdint>

#include "data/modes/SearchMapRules.h"

namespace Orvex::Message {
class SearchMapMsg;
class SuperMarketGiftMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

struct SearchMapReplies {
    // "SearchMap/Process" of tile index; an accepted reply also restarts the action-point
    // countdown from the reply's moment. The battle's tile is the board's to set when the battle
    // really starts, so a fight answer leaves it.
    static SearchMapRules::Outcome ApplyProcess(std::int32_t index,
                                                const Message::SearchMapMsg& reply);
    // The results of a tile battle ("Vitality/Success", "PVP/FinishEncounter"): the battle's
    // tile settled, the artifact carried (none when absent) kept for the menu to show once.
    static bool ApplyHuntResult(bool won, const Message::SearchMapMsg& reply);
    static bool ApplyEncounterResult(bool won, const Message::SearchMapMsg& reply);
    // "SearchMap/GetReward" of task id: a refusal shows its message; otherwise the task is taken,
    // the totals set and the gains shown (an unchanged total is listed with 0).
    static bool ApplyWeekTaskReward(std::uint32_t id, const Message::SuperMarketGiftMsg& reply);
};

}  // namespace Orvex::Data
