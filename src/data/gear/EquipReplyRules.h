// Writes the game server's equipment replies into the player's state: the one-key equip, the melt,
// the fashion purchase and gem composing. A refused reply logs its Message and changes nothing.
#pragma once

#include <string_view>

namespace Orvex::Message {
class EquipMsg;
class FashionMsg;
class GemMsg;
class MeltMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class IEquipStateSink;
class IItemCountSink;

class EquipReplyRules {
public:
    // Slot k wears the bag's piece Equipk, or is emptied when the bag holds none with that id.
    static bool ApplyEquipMsg(const Message::EquipMsg& msg, IEquipStateSink& sink);
    // Removes DelectedEquips, adds GeneratedEquips, sets the item totals and the melt count.
    static bool ApplyMeltMsg(const Message::MeltMsg& msg, IEquipStateSink& sink);
    // Sets Diamond and DiamondConsume and adds every fashion gained; Fashion1 to Fashion5 are not read.
    static bool ApplyFashionMsg(const Message::FashionMsg& msg, IEquipStateSink& sink);

    // Sets the smelting currency (item 100004) to Melting and every gem's total ("Compose",
    // "OneKeyCompose").
    static bool ApplyGemMsg(const Message::GemMsg& msg, IItemCountSink& sink);

    // The same from the replies' JSON texts; text that is no such reply throws SchemaError and changes
    // nothing.
    static bool ApplyEquipJson(std::string_view json, IEquipStateSink& sink);
    static bool ApplyMeltJson(std::string_view json, IEquipStateSink& sink);
    static bool ApplyFashionJson(std::string_view json, IEquipStateSink& sink);
    static bool ApplyGemJson(std::string_view json, IItemCountSink& sink);
};

}  // namespace Orvex::Data
