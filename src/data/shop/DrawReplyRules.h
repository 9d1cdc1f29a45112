// How the client applies DrawMsg, the reply of the pool draws ("Draw"/"Single", "TenConsecutively",
// "TowerDraw"), the New-Year draw ("Activity"/"NewYearDraw") and an activity challenge's reward
// ("Activity2"/"GetChallengeReward"), and the daily gift's refresh and select replies (CommonMsg, the
// record's JSON in Message). A refused reply logs Message and changes nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace Orvex::Message {
class CommonMsg;
class DrawMsg;
class DrawRewardMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class IDrawStateSink;
class IShopStateSink;

enum class DrawRoute { Single, TenConsecutively, TowerDraw, NewYearDraw, GetChallengeReward };

class DrawReplyRules {
public:
    // `key` is the request's pool id ("poolId") for Single and TenConsecutively, the challenge index
    // ("index") for GetChallengeReward, else 0. The draws store, in order: the three draw counters,
    // diamonds, diamonds spent, the two activity fields, the ticket, Items, then every Rewards entry
    // (supporter set, duplicate stock set, artifact added, item count set), and count the draw in
    // the pool's record; the challenge applies the two counts of Message ("a,b") and only the first
    // Rewards entry.
    static bool Apply(DrawRoute route, const Message::DrawMsg& reply, IDrawStateSink& sink,
                      std::uint32_t key = 0);
    // The reply's JSON text; one that does not parse raises SchemaError before anything changes.
    static bool ApplyJson(DrawRoute route, std::string_view json, IDrawStateSink& sink,
                          std::uint32_t key = 0);
    // What every draw stores (the Apply steps before the pool count): the pool draws, the tower
    // draw and the activity draws share it. A refused reply logs Message and changes nothing.
    static bool ApplyDraw(const Message::DrawMsg& reply, IDrawStateSink& sink);
    // One Rewards entry: supporter set, duplicate stock set, artifact added, item count set.
    static void ApplyReward(const Message::DrawRewardMsg& reward, IShopStateSink& sink);

    // "Activity/DailyGiftRefresh" and "Activity/DailyGiftSelect": Message carries the new
    // DailyGiftDataProto as JSON; a text that does not parse is logged and stores nothing.
    static bool ApplyDailyGift(const Message::CommonMsg& reply, IShopStateSink& sink);
};

}  // namespace Orvex::Data
