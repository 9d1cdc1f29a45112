// The gem requests of OXRestClient and their reply handlers: composing one gem or many, the count
// check that comes before a one-key compose, and taking gems out of the sockets in one go.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/GemMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/gear/EquipReplyRules.h"
#include "data/shop/ReplyText.h"
#include "features/equipment/EquipReplies.h"
#include "features/equipment/EquipSlots.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Net {
namespace {

using Config::ConfigsExtensions;
using Data::UserData;
using Equipment::EquipReplies;
using Equipment::EquipSlots;
using Message::GemMsg;

// A compose reply: the gem totals and the melting currency set, or the refusal logged and shown.
bool ApplyCompose(const GemMsg& reply) {
    if (!Data::EquipReplyRules::ApplyGemMsg(reply, Data::StoreSinks::ItemCounts())) {
        EquipReplies::FloatingBar(reply.message());
        return false;
    }
    return true;
}

}  // namespace

// Only the key is sent; the cost stays out of the request. The callback runs for a refusal as well
// as a success, after the totals are stored and the reward is shown, so it can read the new
// counts.
void OXRestClient::GemCompose(std::uint32_t key, std::int32_t /*cost*/, BoolCallback callback) {
    RestRequest<GemMsg> request("Gem", "Compose");
    request.AddParameter("key", key);
    Call<GemMsg>(
        std::move(request),
        [callback = std::move(callback)](const GemMsg& reply) {
            // What rose is measured against the counts held before the totals are written.
            EquipReplies::Items gains;
            if (reply.success()) {
                const UserData& user = UserData::Instance();
                for (const Data::ItemProto& gem : reply.gems()) {
                    // The reply carries totals, not gains: with 5 held and a count of 7 the gain
                    // is 2. A gem whose total fell or stayed the same, such as one used up by the
                    // compose, adds nothing to the reward.
                    const std::int64_t held = user.GetItemCount(gem.id());
                    if (held < gem.count())
                        gains.emplace_back(gem.id(), gem.count() - held);
                }
                EquipReplies::LogReply(RestRequestLog::ReplyText(reply));
            }
            // This is the step that writes the totals, so it has to follow the loop above; run
            // earlier, held would equal the new count and no gain would be found.
            if (ApplyCompose(reply))
                EquipReplies::Reward(gains);
            if (callback)
                callback(reply.success());
        },
        true, {}, nullptr, 0);
}

// Asks the server whether it agrees with the local counts of the gem and of the melting currency.
// The callback gets true only for a reply that reads as true; an empty body, an unreadable one or
// a plain false gives false, so the caller does not go on to compose on counts that differ.
void OXRestClient::GemSync(std::uint32_t key, std::uint32_t count, std::uint32_t mCount,
                           BoolCallback callback) {
    RestRequest<std::string> request("Gem", "Sync");
    request.AddParameter("key", key);
    request.AddParameter("count", count);
    request.AddParameter("mCount", mCount);
    Call<std::string>(
        std::move(request),
        [this, key, callback = std::move(callback)](const std::string& body) {
            bool agreed = false;
            if (!body.empty()) {
                const std::string text = EquipReplies::Unquoted(body);
                EquipReplies::LogReply(text);
                // A bare "true" has no comma; find then gives npos and substr takes the whole
                // text.
                const auto comma = text.find(',');
                const auto word = EquipReplies::ParseBool(text.substr(0, comma));
                agreed = word.value_or(false);
                // The server's counts are adopted only after a plain false with both counts.
                std::optional<std::vector<std::int64_t>> counts;
                if (word.has_value() && !*word && comma != std::string::npos)
                    counts = Data::ReplyText::Integers(text.substr(comma + 1), 2, "Gem/Sync");
                if (counts) {
                    // For "false,12,340" the gem's count becomes 12 and the melting currency's
                    // 340. The last argument is true because these are totals; OneKeyGemUnload
                    // passes false with the number of gems taken out.
                    SetLocalItemData(key, (*counts)[0], true);
                    SetLocalItemData(ConfigsExtensions::Melting_ID, (*counts)[1], true);
                } else if (!agreed && (!word || comma == std::string::npos)) {
                    Data::ReplyText::LogUnreadable("Gem/Sync", text);
                }
            }
            if (callback)
                callback(agreed);
        },
        true, {}, nullptr, 0);
}

// Unlike GemCompose, the reward is not measured from the totals: it shows the target gem with the
// count that was asked for. A count of 0 still stores the totals but shows no reward.
void OXRestClient::OneKeyGemCompose(std::uint32_t key, std::uint32_t targetGemID,
                                    std::uint32_t count, BoolCallback callback) {
    RestRequest<GemMsg> request("Gem", "OneKeyCompose");
    request.AddParameter("key", key);
    request.AddParameter("count", count);
    Call<GemMsg>(
        std::move(request),
        [targetGemID, count, callback = std::move(callback)](const GemMsg& reply) {
            if (reply.success())
                EquipReplies::LogReply(RestRequestLog::ReplyText(reply));
            if (ApplyCompose(reply) && count != 0)
                EquipReplies::Reward({{targetGemID, count}});
            if (callback)
                callback(reply.success());
        },
        true, {}, nullptr, 0);
}

// The server answers only yes or no, so on a yes the client repeats the unloading on its own
// store: it empties the matching sockets and then returns the gems to the bag. On a no the store
// is left as it was.
void OXRestClient::OneKeyGemUnload(std::uint32_t key, bool all, BoolCallback callback) {
    RestRequest<std::string> request("Gem", "OneKeyUnload");
    request.AddParameter("key", key);
    request.AddParameter("all", all);
    Call<std::string>(
        std::move(request),
        [this, key, all, callback = std::move(callback)](const std::string& body) {
            const bool unloaded = EquipReplies::ReadBool(body, "Gem/OneKeyUnload");
            if (unloaded) {
                // Per gem id, in the order the sockets first show it. An empty socket holds no gem,
                // whatever key was asked for.
                EquipReplies::Items tally;
                UserData& user = UserData::Instance();
                for (std::uint32_t socket = 0; socket < EquipSlots::Sockets; ++socket) {
                    const auto& gem = user.Gem(EquipSlots::GemMember(socket));
                    // Copied before the socket is set to 0, since the tally below still needs the
                    // id.
                    const std::uint32_t id = gem->Value();
                    if (id == 0 || (!all && id != key))
                        continue;
                    gem->SetValue(0);
                    // A linear search keeps the order of first appearance, which a map would lose.
                    // Sockets holding 3, 5, 3 with `all` set give (3, 2) and (5, 1).
                    auto it = std::find_if(tally.begin(), tally.end(),
                                           [id](const auto& entry) { return entry.first == id; });
                    if (it == tally.end())
                        tally.emplace_back(id, 1);
                    else
                        ++it->second;
                }
                // Credited once per gem id after the loop, so two equal gems make one change of 2
                // rather than two changes of 1.
                for (const auto& [id, n] : tally)
                    SetLocalItemData(id, n, false);
            }
            if (callback)
                callback(unloaded);
        },
        true, {}, nullptr, 0);
}

}  // namespace Orvex::Net
