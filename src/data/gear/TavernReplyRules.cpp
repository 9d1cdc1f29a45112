/*
 * Turns a server reply into calls on the player's state sink. Apply decides whether the writes are
 * grouped in one CombatPointBatch, and ApplyReply then picks, by operation and success flag, which
 * helpers run and in what order. The helpers carry parts of the message to the sink. Nothing is
 * kept here between replies; a complete surplus list is compared with the ids the sink already
 * holds.
 */
#include "data/gear/TavernReplyRules.h"

#include <charconv>
#include <string>
#include <unordered_set>

#include "Messages/TavernMsg.pb.h"
#include "data/gear/ITavernStateSink.h"
#include "data/gear/SupportTable.h"
#include "data/hero/CombatPointBatch.h"
#include "data/idle/TowerLoadedTable.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Data {
namespace {

using Message::TavernMsg;
using Op = TavernReplyRules::Operation;

void Items(const TavernMsg& msg, ITavernStateSink& sink) {
    sink.SetItemCounts(msg.item());
}

// An absent message field reads as a default record, so without the presence test a reply with no
// supporter would write an empty one.
void Supporter(const TavernMsg& msg, ITavernStateSink& sink) {
    if (msg.has_supporter())
        sink.SetSupporter(msg.supporter());
}

void Supporters(const TavernMsg& msg, ITavernStateSink& sink) {
    for (const SupporterProto& s : msg.supporters())
        sink.SetSupporter(s);
}

void Artifact(const TavernMsg& msg, ITavernStateSink& sink) {
    if (msg.has_supporterartifact())
        sink.SetSupporterArtifact(msg.supporterartifact());
}

void SoldArtifacts(const TavernMsg& msg, ITavernStateSink& sink) {
    for (std::uint32_t id : msg.soldsupporterartifacts())
        sink.RemoveSupporterArtifact(id);
}

// complete: the list is the whole surplus stock, so a supporter missing from it has none left.
void Surplus(const TavernMsg& msg, ITavernStateSink& sink, bool complete) {
    TavernReplyRules::ApplySurplus(msg.superfluoussupporters(), complete, sink);
}

// The sink gets the records sent with the line-up before the line-up itself. The seven ids are
// passed without a presence test, so the whole line-up is handed over, not a change to it.
void Team(const TavernMsg& msg, ITavernStateSink& sink) {
    Supporters(msg, sink);
    sink.SetTeam({msg.supporter1(), msg.supporter2(), msg.supporter3()},
                 {msg.assistsupporter0(), msg.assistsupporter1(), msg.assistsupporter2(),
                  msg.assistsupporter3()});
}

// The god word activated on the reply's supporter starts with the supporter's default entry, level 1.
void ActivatedGodWord(const TavernMsg& msg, ITavernStateSink& sink) {
    if (!msg.has_supporter() || msg.supporter().godwordid() == 0)
        return;
    const auto supporters = Config::TowerLoadedTable::Of<Config::SupportTable>();
    const auto& row = supporters->GetSupporterConfigById(msg.supporter().id());
    sink.AddGodWord(msg.supporter().godwordid(), Config::SupportTable::GetDefaultGodWordEid(row),
                    1);
}

}  // namespace

const char* TavernReplyRules::OperationName(Operation operation) {
    switch (operation) {
        case Op::EquipSupporterArtifact:
            return "EquipSupporterArtifact";
        case Op::SellSupporter:
            return "SellSupporter";
        case Op::SellSupporterArtifact:
            return "SellSupporterArtifact";
        case Op::UpgradeArtifact:
            return "UpgradeArtifact";
        case Op::LockSupporterArtifact:
            return "LockSupporterArtifact";
        case Op::Evolve:
            return "Evolve";
        case Op::Upgrade:
            return "Upgrade";
        case Op::OneKeyUpgrade:
            return "OneKeyUpgrade";
        case Op::UpgradeSkill:
            return "UpgradeSkill";
        case Op::Inherit:
            return "Inherit";
        case Op::ConfirmInherit:
            return "ConfirmInherit";
        case Op::ActiveSupporterGodWord:
            return "ActiveSupporterGodWord";
        case Op::SetTeam:
            return "SetTeam";
    }
    // Reached only by a value outside the enumeration; with no default label a compiler can point
    // out an enumerator added without a name.
    return "";
}

bool TavernReplyRules::Apply(Operation operation, const TavernMsg& msg, ITavernStateSink& sink) {
    // A line-up or a supporter's artifacts change several watched values at once: one combat-power
    // change for the whole reply.
    if (operation == Op::EquipSupporterArtifact || operation == Op::SetTeam) {
        // The result leaves the lambda through this captured local, which relies on the batch
        // running the lambda before it returns.
        bool applied = false;
        CombatPointBatch::Apply([&] { applied = ApplyReply(operation, msg, sink); });
        return applied;
    }
    return ApplyReply(operation, msg, sink);
}

bool TavernReplyRules::ApplyReply(Operation operation, const TavernMsg& msg,
                                  ITavernStateSink& sink) {
    // A refusal still writes the state that came with these two operations, yet answers false, so
    // false does not mean that the sink is untouched.
    if (!msg.success()) {
        // The reply policy has logged the refusal.
        if (operation == Op::EquipSupporterArtifact)
            Supporters(msg, sink);
        if (operation == Op::SetTeam)
            Team(msg, sink);
        return false;
    }
    switch (operation) {
        case Op::EquipSupporterArtifact:
            Supporters(msg, sink);
            break;
        case Op::SellSupporter:
            Items(msg, sink);
            Surplus(msg, sink, true);
            break;
        case Op::SellSupporterArtifact:
            Items(msg, sink);
            SoldArtifacts(msg, sink);
            break;
        case Op::UpgradeArtifact:
            // The removed artifacts go first; an id that also stood in the artifact record would
            // be written again afterwards, not lost.
            SoldArtifacts(msg, sink);
            Artifact(msg, sink);
            break;
        case Op::LockSupporterArtifact:
            Artifact(msg, sink);
            break;
        case Op::Evolve:
        case Op::Upgrade:
        case Op::OneKeyUpgrade:
            Supporter(msg, sink);
            Items(msg, sink);
            break;
        case Op::UpgradeSkill:
        case Op::Inherit:
            // The list is partial here, so only the supporters it names change; passing true would
            // set the surplus of all others to 0.
            Surplus(msg, sink, false);
            Supporter(msg, sink);
            Items(msg, sink);
            break;
        case Op::ConfirmInherit:
            Supporter(msg, sink);
            break;
        case Op::ActiveSupporterGodWord:
            // The god word first, so that the supporter's look-up of its god word finds it.
            Items(msg, sink);
            ActivatedGodWord(msg, sink);
            Supporter(msg, sink);
            break;
        case Op::SetTeam:
            Team(msg, sink);
            break;
    }
    return true;
}

void TavernReplyRules::ApplySurplus(
    const google::protobuf::RepeatedPtrField<SuperfluousSupporterProto>& current, bool isAll,
    ITavernStateSink& sink) {
    // With supporters 1, 2 and 3 held and a complete list of 2 with count 5 and 4 with count 1,
    // supporters 1 and 3 go to 0 first, then 2 is set to 5 and 4 to 1. An empty complete list sets
    // all held ones to 0; an empty partial list changes nothing.
    if (isAll) {
        std::unordered_set<std::uint32_t> listed;
        for (const SuperfluousSupporterProto& s : current)
            listed.insert(s.id());
        for (std::uint32_t held : sink.SuperfluousSupporterIds()) {
            if (listed.count(held) == 0)
                sink.SetSuperfluousSupporterCount(held, 0);
        }
    }
    for (const SuperfluousSupporterProto& s : current)
        sink.SetSuperfluousSupporterCount(s.id(), s.count());
}

bool TavernReplyRules::ApplyJson(Operation operation, std::string_view json,
                                 ITavernStateSink& sink) {
    return Apply(operation, SchemaCodec::ParseJson<TavernMsg>(json), sink);
}

std::optional<std::int32_t> TavernReplyRules::InheritResult(const TavernMsg& msg) {
    const std::string& text = msg.message();
    std::int32_t code = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign and stops at the first character that is no
    // digit, so the text counts only when it stops at the end. "7" gives 7 and "-1" gives -1;
    // "7a", " 7" and a number beyond 32 bits give none.
    const auto [at, error] = std::from_chars(text.data(), end, code);
    if (error != std::errc() || at != end || text.empty())
        return std::nullopt;
    return code;
}

}  // namespace Orvex::Data
