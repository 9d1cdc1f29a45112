// The game server's growth-line claim: the line is measured on the stored record with the client's
// own rule over this server's tables; a step not reached, or a line with every step claimed, is
// refused and nothing is stored. An accepted claim grants the step's item and counts the claim.
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/BlessMsg.pb.h"
#include "data/core/CharacterData.h"
#include "data/progression/GrowthTaskConfigTable.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevTables.h"

namespace devserver {
namespace {

using Orvex::Config::GrowthTaskConfigTable;
using Orvex::Data::CharacterDataProto;
using Orvex::Message::BlessMsg;

// The stored line; none for a line never claimed.
Orvex::Data::GrowthTaskProto* LineOf(CharacterDataProto& record, std::uint32_t id) {
    for (auto& line : *record.mutable_growthtasks()) {
        if (line.id() == id)
            return &line;
    }
    return nullptr;
}

BlessMsg GrowthComplete(const DevRequest& request) {
    const auto id = static_cast<std::uint32_t>(request.Int("taskId"));
    const auto lines = ServerTable<GrowthTaskConfigTable>(request.Server());
    const auto* row = lines->Contents().Find(id);
    if (row == nullptr)
        return RefusedReply<BlessMsg>("没有该成长任务");
    return Transact<BlessMsg>(request, [&](CharacterDataProto& record, BlessMsg& reply) {
        const auto* held = LineOf(record, id);
        const std::int32_t claimed = held ? held->reward() : 0;
        if (claimed < 0 || claimed >= row->value().growthtask_size())
            throw Refusal{"成长任务已全部领取"};
        Orvex::Data::CharacterData character(
            std::shared_ptr<CharacterDataProto>(&record, [](CharacterDataProto*) {}));
        character.InitCache();
        if (lines->GetCurrentGrowth(id, character) < lines->GetGrowthTaskTarget(id, claimed))
            throw Refusal{"成长任务未完成"};
        const auto& step = row->value().growthtask(claimed);
        AddHolding(record, step.itemid(), step.num(), nullptr);
        auto* granted = reply.add_items();
        granted->set_id(step.itemid());
        granted->set_count(step.num());
        auto* line = LineOf(record, id);
        if (line == nullptr) {
            line = record.add_growthtasks();
            line->set_id(id);
        }
        line->set_reward(claimed + 1);
    });
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "GrowthTask", "Complete", BlessMsg, GrowthComplete);

}  // namespace devserver
