/*
 * Turns server replies into calls on a state sink. Apply checks success first, then either handles
 * the challenge reply by itself or runs ApplyDraw and counts the draw for the two pool routes.
 * ApplyDraw and the challenge branch both pass their rewards through ApplyReward.
 */
#include "data/shop/DrawReplyRules.h"

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/DrawMsg.pb.h"
#include "data/shop/IDrawStateSink.h"
#include "data/shop/ReplyText.h"
#include "data/shop/ShopStore.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Data {

// The parts are tested independently, so one entry may carry several of them; an absent part
// leaves its state untouched.
void DrawReplyRules::ApplyReward(const Message::DrawRewardMsg& reward, IShopStateSink& sink) {
    if (reward.has_supporter())
        sink.SetSupporter(reward.supporter().id(), reward.supporter());
    if (reward.has_superfluoussupporter())
        sink.SetSuperfluousSupporter(reward.superfluoussupporter());
    if (reward.has_supporterartifact())
        sink.SetSupporterArtifact(reward.supporterartifact());
    if (reward.has_item())
        ShopStore::SetLocalItemData(sink, reward.item().id(), reward.item().count(), true);
}

bool DrawReplyRules::Apply(DrawRoute route, const Message::DrawMsg& reply, IDrawStateSink& sink,
                           std::uint32_t key) {
    // Checked here as well as in ApplyDraw, because the challenge branch never gets there. A
    // refused reply is still logged once, since this returns first.
    if (!reply.success()) {
        Flint::FlintLog::LogError(reply.message());
        return false;
    }
    if (route == DrawRoute::GetChallengeReward) {
        const std::string_view text = reply.message();
        // "3,1" gives success 3 and free 1. Without a comma the first substr takes the whole text
        // and free stays empty.
        const auto comma = text.find(',');
        const auto success =
            ReplyText::Integer(text.substr(0, comma), "Activity2/GetChallengeReward");
        const auto free =
            comma == std::string_view::npos
                ? std::nullopt
                : ReplyText::Integer(text.substr(comma + 1), "Activity2/GetChallengeReward");
        // Both counts are stored together or not at all; the reward below is applied either way.
        if (success && free)
            sink.SetChallengeCounts(key, *success, *free);
        if (reply.rewards_size() > 0)
            ApplyReward(reply.rewards(0), sink);
        // Ends before ApplyDraw, so the counters and diamonds of a challenge reply are not stored.
        return true;
    }
    // The result can be ignored: success was checked above.
    ApplyDraw(reply, sink);
    // Tower and New-Year draws have no pool id in `key`, so they are not counted.
    if (route == DrawRoute::Single || route == DrawRoute::TenConsecutively)
        sink.CountPoolDraw(key, route == DrawRoute::TenConsecutively);
    return true;
}

bool DrawReplyRules::ApplyDraw(const Message::DrawMsg& reply, IDrawStateSink& sink) {
    if (!reply.success()) {
        Flint::FlintLog::LogError(reply.message());
        return false;
    }
    sink.SetDrawCounter(DrawCounter::TotalDrawCount, reply.totaldrawcount());
    sink.SetDrawCounter(DrawCounter::TotalTenConsecutivelyDrawCount,
                        reply.totaltenconsecutivelydrawcount());
    sink.SetDrawCounter(DrawCounter::DailyFreeDrawCount, reply.dailyfreedrawcount());
    sink.SetCounter(ShopCounter::Diamond, reply.diamond());
    sink.SetCounter(ShopCounter::DiamondConsume, reply.diamondconsume());
    // The sink takes numbers, so the flag is stored as 1 or 0.
    sink.SetDrawCounter(DrawCounter::HaveDrawTargetLegendInActivity,
                        reply.havedrawtargetlegendinactivity() ? 1 : 0);
    sink.SetDrawCounter(DrawCounter::DrawCountBeforeLegendInActivity,
                        reply.drawcountbeforelegendinactivity());
    if (reply.has_drawticket())
        ShopStore::SetLocalItemData(sink, reply.drawticket().id(), reply.drawticket().count(),
                                    true);
    ShopStore::UpdateItems(sink, reply.items(), true);
    // Rewards follow Items, so for an item in both the reward's count is written last.
    for (const auto& reward : reply.rewards())
        ApplyReward(reward, sink);
    return true;
}

bool DrawReplyRules::ApplyJson(DrawRoute route, std::string_view json, IDrawStateSink& sink,
                               std::uint32_t key) {
    return Apply(route, SchemaCodec::ParseJson<Message::DrawMsg>(json), sink, key);
}

bool DrawReplyRules::ApplyDailyGift(const Message::CommonMsg& reply, IShopStateSink& sink) {
    if (!reply.success()) {
        Flint::FlintLog::LogError(reply.message());
        return false;
    }
    DailyGiftDataProto data;
    // The result says that the server accepted the request, so it is true even when the text does
    // not parse.
    if (ReplyText::Json(reply.message(), data, "Activity/DailyGift"))
        sink.SetDailyGiftData(data);
    return true;
}

}  // namespace Orvex::Data
