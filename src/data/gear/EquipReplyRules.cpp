/*
 * Turns a server reply into calls on a state sink. Each JSON entry point parses its text and
 * passes the message to its typed counterpart, which checks the success flag before its first
 * write. The result tells whether the reply was applied, and no state is kept here between calls.
 */
#include "data/gear/EquipReplyRules.h"

#include <array>

#include "Messages/EquipMsg.pb.h"
#include "Messages/FashionMsg.pb.h"
#include "Messages/GemMsg.pb.h"
#include "Messages/MeltMsg.pb.h"
#include "data/gear/IEquipStateSink.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Data {
namespace {

constexpr std::uint32_t kMeltingId = 100004;  // the smelting currency

// A template because the reply classes share no interface here, only success() and message(). True
// means the caller must stop before touching the sink.
template <class Msg>
bool Refused(const Msg& msg) {
    if (msg.success())
        return false;
    Flint::FlintLog::LogError(msg.message(),
                              Flint::FlintLogType::RPC | Flint::FlintLogType::HighPriority);
    return true;
}

}  // namespace

bool EquipReplyRules::ApplyEquipMsg(const Message::EquipMsg& msg, IEquipStateSink& sink) {
    if (Refused(msg))
        return false;
    const std::array<std::uint32_t, 8> worn{msg.equip1(), msg.equip2(), msg.equip3(), msg.equip4(),
                                            msg.equip5(), msg.equip6(), msg.equip7(), msg.equip8()};
    for (int slot = 1; slot <= 8; ++slot) {
        // Slots count from 1 and the array from 0, so slot 3 reads worn[2], which is equip3.
        const std::uint32_t id = worn[static_cast<std::size_t>(slot - 1)];
        // Every slot is written on each reply, so a piece worn before does not linger. An id that
        // HasEquip does not confirm is written as 0, never as a dangling reference.
        sink.SetWornEquip(slot, id != 0 && sink.HasEquip(id) ? id : 0);
    }
    return true;
}

bool EquipReplyRules::ApplyMeltMsg(const Message::MeltMsg& msg, IEquipStateSink& sink) {
    if (Refused(msg))
        return false;
    // Removal runs before adding, so an id present in both lists ends with the add instead of
    // being deleted.
    for (std::uint32_t id : msg.delectedequips())
        sink.RemoveEquip(id);
    for (const EquipProto& equip : msg.generatedequips())
        sink.AddEquip(equip);
    sink.SetItemCounts(msg.items());
    sink.SetMeltCount(msg.meltcount());
    return true;
}

bool EquipReplyRules::ApplyFashionMsg(const Message::FashionMsg& msg, IEquipStateSink& sink) {
    if (Refused(msg))
        return false;
    sink.SetDiamond(msg.diamond());
    sink.SetDiamondConsume(msg.diamondconsume());
    for (const FashionProto& fashion : msg.fashions())
        sink.AddFashion(fashion.id());
    return true;
}

bool EquipReplyRules::ApplyGemMsg(const Message::GemMsg& msg, IItemCountSink& sink) {
    if (Refused(msg))
        return false;
    // Melting arrives in a field of its own, so it is written under its item id, separately from
    // the gem totals.
    sink.SetItemCount(kMeltingId, msg.melting());
    sink.SetItemCounts(msg.gems());
    return true;
}

// Parsing finishes before ApplyEquipMsg is entered, so a parse exception leaves the sink
// untouched.
bool EquipReplyRules::ApplyEquipJson(std::string_view json, IEquipStateSink& sink) {
    return ApplyEquipMsg(SchemaCodec::ParseJson<Message::EquipMsg>(json), sink);
}
bool EquipReplyRules::ApplyMeltJson(std::string_view json, IEquipStateSink& sink) {
    return ApplyMeltMsg(SchemaCodec::ParseJson<Message::MeltMsg>(json), sink);
}
bool EquipReplyRules::ApplyFashionJson(std::string_view json, IEquipStateSink& sink) {
    return ApplyFashionMsg(SchemaCodec::ParseJson<Message::FashionMsg>(json), sink);
}
bool EquipReplyRules::ApplyGemJson(std::string_view json, IItemCountSink& sink) {
    return ApplyGemMsg(SchemaCodec::ParseJson<Message::GemMsg>(json), sink);
}

}  // namespace Orvex::Data
