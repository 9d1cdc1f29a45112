/*
 * Applies raid, resource-raid and hunt replies to client state and returns what the caller shows
 * or plays next. Each function tests success before it touches a sink, then stores the reply's
 * values. The two finishing replies differ in where the reward comes from: ApplyWin copies the
 * list the reply carries, while ApplyResourceRaidFinish works it out from old and new item totals.
 */
#include "data/modes/RaidReplyRules.h"

#include "Messages/ActivityRaidMsg.pb.h"
#include "Messages/RaidMsg.pb.h"
#include "Messages/VitalityMsg.pb.h"
#include "data/modes/BonusHunterTable.h"
#include "data/modes/IRaidStateSink.h"
#include "data/modes/IResourceRaidStateSink.h"
#include "data/modes/ReplyText.h"
#include "data/modes/TeamWorkTable.h"
#include "data/progression/HeroTaskTriggers.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Data {

namespace {}  // namespace

bool RaidReplyRules::ApplyEnter(const Message::RaidMsg& reply, IRaidStateSink& sink) {
    if (!reply.success()) {
        Flint::FlintLog::LogError(reply.message());
        return false;
    }
    sink.SetItemCounts(reply.items());
    return true;
}

std::int32_t RaidReplyRules::RaidWinParam(std::int32_t mapId) {
    // The sum is unsigned so that extreme codes wrap instead of overflowing a signed integer. An
    // index of 2 in series 2 gives 2 + 3 x 2 - 3 = 5.
    const std::uint32_t index =
        static_cast<std::uint32_t>(Config::TeamWorkTable::ParseIndex(mapId));
    return static_cast<std::int32_t>(index + 3u * Config::TeamWorkTable::ParseMapId(mapId) - 3u);
}

std::vector<ItemProto> RaidReplyRules::ApplyWin(const Message::RaidMsg& reply, std::int32_t mapId,
                                                bool isWin, IRaidStateSink& sink) {
    if (!reply.success()) {
        Flint::FlintLog::LogError(reply.message());
        return {};
    }
    sink.SetRaidChance(reply.raidchance());
    sink.SetRaidAssistantChance(reply.raidassistantchance());
    sink.SetRaidCount(reply.raidcount());
    // A lost raid skips only this step and the reward list; its chances, counter, item totals and
    // hero-task trigger are handled as for a won one.
    if (isWin)
        sink.AdvanceAssistTask(1);
    sink.SetItemCounts(reply.items());
    // Runs after the counters and item totals are stored, so that a refresh works on the new
    // state. The check passes on only kind and param; its first argument is not used.
    Config::HeroTaskTriggers::After(
        Config::HeroTaskAction::RaidWin, {.RaidMapId = mapId}, [&sink] { sink.RefreshHeroTasks(); },
        [&sink](std::int64_t, std::int32_t kind, std::int32_t param) {
            return sink.ShouldUpdateHeroTask(kind, param);
        });
    if (!isWin)
        return {};
    return {reply.rewards().begin(), reply.rewards().end()};
}

std::vector<ItemProto> RaidReplyRules::ApplyWinJson(std::string_view json, std::int32_t mapId,
                                                    bool isWin, IRaidStateSink& sink) {
    const auto reply = ParseReplyText<Message::RaidMsg>(json);
    // Without a parsed reply the sink stays untouched. An empty list therefore does not tell the
    // caller whether the raid was lost, refused or had no reply.
    if (!reply)
        return {};
    return ApplyWin(*reply, mapId, isWin, sink);
}

bool RaidReplyRules::ApplyResourceRaidBuy(const Message::ResourceRaidMsg& reply,
                                          IResourceRaidStateSink& sink) {
    if (!reply.success()) {
        Flint::FlintLog::LogError(reply.message());
        return false;
    }
    sink.SetResourceRaidChance(reply.resourceraidchance());
    sink.SetResourceRaidBuyDaily(reply.resourceraidbuydaily());
    sink.SetItemCounts(reply.items());
    return true;
}

std::vector<ItemProto> RaidReplyRules::ApplyResourceRaidFinish(
    const Message::ResourceRaidMsg& reply, IResourceRaidStateSink& sink) {
    if (!reply.success()) {
        Flint::FlintLog::LogError(reply.message());
        return {};
    }
    sink.SetResourceRaidChance(reply.resourceraidchance());
    std::vector<ItemProto> gains;
    for (const auto& item : reply.items()) {
        ItemProto& gain = gains.emplace_back();
        gain.set_id(item.id());
        // The held count has to be read before SetItemCount replaces it, or the gain would be
        // lost. A new total of 150 over a held 120 gives 30, and a total below the held count
        // gives a negative gain.
        gain.set_count(
            static_cast<std::int64_t>(static_cast<std::uint64_t>(item.count()) -
                                      static_cast<std::uint64_t>(sink.ItemCount(item.id()))));
        sink.SetItemCount(item.id(), item.count());
    }
    return gains;
}

const Config::HunterDifficultyConfig* RaidReplyRules::StartedHunt(
    const Message::VitalityMsg& reply, Config::BonusHunterType type,
    const Config::BonusHunterTable& table) {
    if (!reply.success())
        return nullptr;
    // Points at the entry the table hands out, not at a copy, so it must not be used after the
    // table drops that row.
    return &table.GetDifficulty(type, reply.diffculty());
}

}  // namespace Orvex::Data
