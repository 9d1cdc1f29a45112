// Writes the game server's tavern replies into the player's state: what each of the thirteen
// supporter and supporter-artifact operations takes of a TavernMsg, and the result code that an
// inheritance reply carries in its Message.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "google/protobuf/repeated_ptr_field.h"

namespace Orvex::Message {
class TavernMsg;
}

namespace Orvex::Data {

class ITavernStateSink;
class SuperfluousSupporterProto;

class TavernReplyRules {
public:
    enum class Operation {
        EquipSupporterArtifact,
        SellSupporter,
        SellSupporterArtifact,
        UpgradeArtifact,
        LockSupporterArtifact,
        Evolve,
        Upgrade,
        OneKeyUpgrade,
        UpgradeSkill,
        Inherit,
        ConfirmInherit,
        ActiveSupporterGodWord,
        SetTeam,
    };

    // The request operation name ("Evolve", "SetTeam" ...) of operation.
    static const char* OperationName(Operation operation);

    // Applies the reply of operation; answers Success. A refused reply (its Message logged by the
    // reply policy the requests send through) changes nothing, except for EquipSupporterArtifact and SetTeam, whose Supporters and team the server
    // sends in its own state either way. Records absent from the reply are not applied. Those two
    // apply inside one CombatPointBatch.
    static bool Apply(Operation operation, const Message::TavernMsg& msg, ITavernStateSink& sink);
    // The same from the reply's JSON text; text that is no TavernMsg throws SchemaError and changes nothing.
    static bool ApplyJson(Operation operation, std::string_view json, ITavernStateSink& sink);

    // Surplus counts of a reply, in order; with isAll the list is the whole surplus stock, so every
    // held record it does not name goes to 0 first (and stays).
    static void ApplySurplus(
        const google::protobuf::RepeatedPtrField<SuperfluousSupporterProto>& current, bool isAll,
        ITavernStateSink& sink);

    // The result code of a successful "Inherit" (0 failed, 1-6 raised, 7 replacement offered, 11 new
    // skill); none when Message is not a whole decimal number.
    static std::optional<std::int32_t> InheritResult(const Message::TavernMsg& msg);

private:
    static bool ApplyReply(Operation operation, const Message::TavernMsg& msg,
                           ITavernStateSink& sink);
};

}  // namespace Orvex::Data
