// How the client applies the play-method replies of the trial, boss-fight and raid-attempt requests.
// Every listed field is taken as the new value (a field left at its default sets 0). A refused reply
// logs Message and changes nothing, except a refused trial finish, which still sets the item totals
// and a Progress other than 0 (a 0 would wipe the trial code).
#pragma once

#include <cstdint>
#include <string_view>

namespace Orvex::Message {
class PlayMethodMsg;
}

namespace Orvex::Data {

class IPlayMethodStateSink;

class PlayMethodReplyRules {
public:
    enum class Operation {
        EnterTrial,         // "Trial/EnterTrial"
        BuyTrialTimes,      // "Trial/BuyTrialTimes"
        FinishTrial,        // "Trial/FinishTrial"
        EnterBossFight,     // "BossFight/EnterBossFight"
        BuyBossFightTimes,  // "BossFight/BuyBossFightTimes"
        FinishBossFight,    // "BossFight/FinishBossFight"
        BuyChance,          // "Raid/BuyChance"
    };

    // Applies the reply of operation; answers Success.
    static bool Apply(Operation operation, const Message::PlayMethodMsg& reply,
                      IPlayMethodStateSink& sink);
    // The reply's JSON text: a text that does not parse raises SchemaError before anything changes.
    static bool ApplyJson(Operation operation, std::string_view json, IPlayMethodStateSink& sink);
};

}  // namespace Orvex::Data
