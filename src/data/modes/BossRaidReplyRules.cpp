/*
 * Carries boss replies and pushes into the client's state. Successful replies are written to the
 * state sink, with the operation deciding which fields count, while pushes are decoded and
 * published on the message broker. WorldBossFight is a separate running copy of one fight:
 * FromJoin must come first, because Apply scales each push's damage by the MaxHp stored there.
 */
#include "data/modes/BossRaidReplyRules.h"

#include <algorithm>

#include "Messages/WorldBossMsg.pb.h"
#include "data/modes/IBossRaidStateSink.h"
#include "data/modes/ReplyText.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

namespace {

using Operation = BossRaidReplyRules::Operation;

}  // namespace

// The answer follows the reply's success flag even for operations that write nothing to the sink,
// such as GetWorldBoss and Join.
bool BossRaidReplyRules::Apply(Operation operation, const Message::WorldBossMsg& reply,
                               IBossRaidStateSink& sink) {
    if (!reply.success())
        return false;
    switch (operation) {
        case Operation::BuyWorldBossChance:
            sink.SetWorldBossChance(reply.worldbosschance());
            sink.SetWorldBossBuyDaily(reply.worldbossbuydaily());
            sink.SetItemCounts(reply.items());
            break;
        case Operation::FinishWorldBoss:
            sink.SetWorldBossChance(reply.worldbosschance());
            sink.SetItemCounts(reply.items());
            break;
        default:
            break;  // the view and the manager read the rest
    }
    return true;
}

// Hit points and defeat count are stored per activityId; the chance and purchase counters are set
// without it.
bool BossRaidReplyRules::Apply(Operation operation, const Message::SingleBossMsg& reply,
                               std::uint32_t activityId, IBossRaidStateSink& sink) {
    if (!reply.success())
        return false;
    switch (operation) {
        case Operation::BuySingleBossChance:
            sink.SetSingleBossChance(reply.singlebosschance());
            sink.SetSingleBossBuyDaily(reply.singlebossbuydaily());
            sink.SetItemCounts(reply.items());
            break;
        // Entering refreshes only the boss's hit points; the remaining chances are updated by the
        // finish reply.
        case Operation::EnterSingleBossFight:
            sink.SetSingleBossHp(activityId, reply.bosshppercent());
            break;
        case Operation::FinishSingleBoss:
            sink.SetSingleBossChance(reply.singlebosschance());
            sink.SetItemCounts(reply.items());
            sink.SetSingleBossHp(activityId, reply.bosshppercent());
            sink.SetSingleBossDefeatedTimes(activityId, reply.defeatedtimes());
            break;
        default:
            break;
    }
    return true;
}

std::optional<Message::WorldBossMsg> BossRaidReplyRules::ParseWorldBoss(std::string_view json) {
    return ParseReplyText<Message::WorldBossMsg>(json);
}

std::optional<Message::SingleBossMsg> BossRaidReplyRules::ParseSingleBoss(std::string_view json) {
    return ParseReplyText<Message::SingleBossMsg>(json);
}

std::optional<MessageParamWorldBoss> BossRaidReplyRules::ParsePush(std::uint8_t cmd,
                                                                   std::string_view body) {
    // Works as a range test because the three commands are consecutive; 209 or 213 gives nothing
    // and is not logged.
    if (cmd < WorldBossJoin || cmd > WorldBossRebirth)
        return std::nullopt;
    auto msg = std::make_shared<Message::WorldBossMsg>();
    if (!msg->ParseFromArray(body.data(), static_cast<int>(body.size()))) {
        Flint::FlintLog::LogError("world-boss push " + std::to_string(cmd) +
                                  " dropped: the body does not parse");
        return std::nullopt;
    }
    return MessageParamWorldBoss{cmd, std::move(msg)};
}

std::optional<MessageParamWorldBoss> BossRaidReplyRules::PublishPush(std::uint8_t cmd,
                                                                     std::string_view body) {
    auto push = ParsePush(cmd, body);
    // Nothing is logged for an empty result, as ParsePush has already reported a body that did not
    // parse.
    if (push)
        platform::rx::MessageBroker::Default().Publish(*push);
    return push;
}

WorldBossFight WorldBossFight::FromJoin(const Message::WorldBossMsg& join) {
    WorldBossFight fight;
    fight.MaxHp = join.bosshpvalue();
    // The join reply states the remaining hit points in percent, so 2000 at 35 percent gives about
    // 700.
    fight.Hp = join.bosshpvalue() * join.bosshppercent() * 0.01f;
    for (const auto& member : join.members())
        fight.Members.push_back(member.id());
    return fight;
}

void WorldBossFight::Apply(const Message::WorldBossMsg& push) {
    if (!push.success())
        return;
    // Damage is a fraction of MaxHp here, not a percentage: 0.05 of 2000 takes off 100. No lower
    // bound applies to this copy, unlike in HitPointsAfter.
    Hp -= push.damage() * MaxHp;
    // Leavers go before the newcomer is added, so an id that is in both ends up as a member, at
    // the end of the list.
    for (std::uint32_t id : push.quiteduser())
        Members.erase(std::remove(Members.begin(), Members.end(), id), Members.end());
    // An absent joineduser would read as a default message with id 0, hence the presence test; the
    // search keeps a repeated join from listing a player twice.
    if (push.has_joineduser() &&
        std::find(Members.begin(), Members.end(), push.joineduser().id()) == Members.end()) {
        Members.push_back(push.joineduser().id());
    }
}

float WorldBossFight::HitPointsAfter(float hitPoints, float damage, float maxHp) {
    // With 50 hit points left, damage 0.05 and maxHp 2000 the difference is -50, so the result is
    // 1.
    return std::max(1.0f, hitPoints - damage * maxHp);
}

}  // namespace Orvex::Data
