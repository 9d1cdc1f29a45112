// The gem requests and their reply handlers: composing one gem or many, the
// count check that comes before a one-key compose, and taking gems out of the
// sockets in one go.
#include "features/gear/equipment/EquipRequests.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/GemMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/gear/EquipReplyRules.h"
#include "data/shop/ReplyText.h"
#include "features/gear/equipment/EquipReplies.h"
#include "features/gear/equipment/EquipSlots.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/StoreSinks.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Equipment {
namespace {

using Config::ConfigsExtensions;
using Data::UserData;
using Message::GemMsg;
using Net::AwaitWith;
using Net::CallWith;
using Net::OXRestClient;
using Net::ReplyPolicy;
using Net::RestRequest;

// A compose reply sets the gem totals and the melting currency; a refusal shows
// its Message; the caller hears whether it was accepted (refused when the rule threw).
void ApplyCompose(const GemMsg& reply) {
    // The reply carries totals, not differences, so anything that needs the old counts has to read
    // them before this rule runs.
    Data::EquipReplyRules::ApplyGemMsg(reply, Data::StoreSinks::ItemCounts());
}
// Wraps the caller's callback as a refusal handler. The reply is ignored here because its text is
// shown through ShowsRefusal, and an empty callback is allowed.
std::function<void(const GemMsg&)> Refusal(BoolCallback callback) {
    return [callback = std::move(callback)](const GemMsg&) {
        if (callback)
            callback(false);
    };
}

}  // namespace

// Sends one compose and works out the reward from the reply itself. The callback is copied into
// both the success and the refusal handler, so it must not be moved into either.
void ComposeGem(OXRestClient& rest, std::uint32_t key, std::int32_t /*cost*/,
                BoolCallback callback) {
    RestRequest<GemMsg> request("Gem", "Compose");
    request.AddParameter("key", key);
    // What rose is measured against the counts held before the totals are
    // written.
    CallWith<GemMsg, EquipReplies::Items>(
        rest, std::move(request),
        {.Before =
             [](const GemMsg& reply) {
                 EquipReplies::Items gains;
                 const UserData& user = UserData::Instance();
                 for (const Data::ItemProto& gem : reply.gems()) {
                     const std::int64_t held = user.GetItemCount(gem.id());
                     // Only gems whose total went up count as gained. If 4 are held and the reply
                     // says 5, the gain is 1; the gems used up, say from 10 down to 7, are left
                     // out, which also avoids negative rewards.
                     if (held < gem.count())
                         gains.emplace_back(gem.id(), gem.count() - held);
                 }
                 return gains;
             },
         .Rule = ApplyCompose,
         .Succeeded =
             [callback](const GemMsg&, const EquipReplies::Items& gains) {
                 EquipReplies::Reward(gains);
                 if (callback)
                     callback(true);
             },
         .ShowsRefusal = true,
         .Refused = Refusal(callback)});
}

// Asks the server to confirm the local counts of a gem and of the melting currency. The callback's
// verdict comes from `agreed`, which stays false unless the reply starts with a readable true.
void GemSync(OXRestClient& rest, std::uint32_t key, std::uint32_t count, std::uint32_t mCount,
             BoolCallback callback) {
    RestRequest<std::string> request("Gem", "Sync");
    request.AddParameter("key", key);
    request.AddParameter("count", count);
    request.AddParameter("mCount", mCount);
    // The policy logs the reply text.
    auto agreed = std::make_shared<bool>(false);
    CallWith<std::string>(
        rest, std::move(request),
        {.Rule =
             [key, agreed](const std::string& body) {
                 // An empty body changes no counts and leaves the verdict at false.
                 if (body.empty())
                     return;
                 const std::string text = EquipReplies::Unquoted(body);
                 const auto comma = text.find(',');
                 // Without a comma the whole text is taken as the word. "true" agrees and leaves
                 // the local counts alone; "false,12,340" disagrees and sets the gem to 12 and the
                 // currency to 340.
                 const auto word = EquipReplies::ParseBool(text.substr(0, comma));
                 // The server's counts are adopted only after a plain false with both
                 // counts.
                 std::optional<std::vector<std::int64_t>> counts;
                 // The word has to be readable and false. An unreadable word followed by numbers
                 // must not overwrite the local counts.
                 if (word.has_value() && !*word && comma != std::string::npos)
                     counts = Data::ReplyText::Integers(text.substr(comma + 1), 2, "Gem/Sync");
                 // The first number belongs to the gem and the second to the melting currency, the
                 // same order as count and mCount in the request.
                 if (counts) {
                     Data::Rewards::SetLocalItemData(key, (*counts)[0], true);
                     Data::Rewards::SetLocalItemData(ConfigsExtensions::Melting_ID, (*counts)[1],
                                                     true);
                 } else if (!word.value_or(false) && (!word || comma == std::string::npos)) {
                     Data::ReplyText::LogUnreadable("Gem/Sync", text);
                 }
                 *agreed = word.value_or(false);
             },
         .Settled = EquipReplies::Verdict(agreed, std::move(callback))});
}

// Composes a series in one request. Unlike ComposeGem it does not measure the gain: the reward
// shown is the targetGemID and count given by the caller, while the stored totals still come from
// the reply.
void OneKeyGemCompose(OXRestClient& rest, std::uint32_t key, std::uint32_t targetGemID,
                      std::uint32_t count, BoolCallback callback) {
    RestRequest<GemMsg> request("Gem", "OneKeyCompose");
    request.AddParameter("key", key);
    request.AddParameter("count", count);
    CallWith<GemMsg>(rest, std::move(request),
                     {.Rule = ApplyCompose,
                      .Succeeded =
                          [targetGemID, count, callback](const GemMsg&) {
                              // A count of 0 shows no reward, yet the caller is still told that
                              // the request was accepted.
                              if (count != 0)
                                  EquipReplies::Reward({{targetGemID, count}});
                              if (callback)
                                  callback(true);
                          },
                      .ShowsRefusal = true,
                      .Refused = Refusal(callback)});
}

// Empties the local sockets only after the server has accepted, then returns the gems to the bag.
// With `all` set, key is sent but plays no part in choosing sockets.
void OneKeyGemUnload(OXRestClient& rest, std::uint32_t key, bool all, BoolCallback callback) {
    RestRequest<std::string> request("Gem", "OneKeyUnload");
    request.AddParameter("key", key);
    request.AddParameter("all", all);
    auto unloaded = std::make_shared<bool>(false);
    CallWith<std::string>(
        rest, std::move(request),
        {.Rule =
             [key, all, unloaded](const std::string& body) {
                 // Anything but a readable true leaves sockets, bag and verdict untouched.
                 if (!EquipReplies::ReadBool(body, "Gem/OneKeyUnload"))
                     return;
                 // Per gem id, in the order the sockets first show it. An empty socket
                 // holds no gem, whatever key was asked for.
                 EquipReplies::Items tally;
                 UserData& user = UserData::Instance();
                 // Sockets are counted from 0 here and GemMember turns the index into the member
                 // number that Gem expects.
                 for (std::uint32_t socket = 0; socket < EquipSlots::Sockets; ++socket) {
                     const auto& gem = user.Gem(EquipSlots::GemMember(socket));
                     // The id is copied before the socket is set to 0, because the tally below
                     // still needs it.
                     const std::uint32_t id = gem->Value();
                     if (id == 0 || (!all && id != key))
                         continue;
                     gem->SetValue(0);
                     // With sockets 7, 9, 7 and key 7 the tally becomes (7, 2) and the 9 stays in
                     // place; with `all` it is (7, 2), (9, 1).
                     auto it = std::find_if(tally.begin(), tally.end(),
                                            [id](const auto& entry) { return entry.first == id; });
                     if (it == tally.end())
                         tally.emplace_back(id, 1);
                     else
                         ++it->second;
                 }
                 // The bag is updated after the loop, so whoever watches it sees the sockets
                 // already emptied. Here n is just the number of gems taken out, not a total as in
                 // GemSync, hence the different last argument.
                 for (const auto& [id, n] : tally)
                     Data::Rewards::SetLocalItemData(id, n, false);
                 *unloaded = true;
             },
         .Settled = EquipReplies::Verdict(unloaded, std::move(callback))});
}

}  // namespace Orvex::Equipment
