// The god-word requests. Replies go through the artifact reply rule (the god word in place, then
// the item totals) or the tavern rule for an activation.
#include "features/gear/godwords/GodWordRequests.h"

#include <string>
#include <utility>

#include "Messages/GodWordMsg.pb.h"
#include "Messages/TavernMsg.pb.h"
#include "data/activities/ActivityPointType.h"
#include "data/core/ConfigsExtensions.h"
#include "data/gear/ArtifactReplyRules.h"
#include "data/gear/TavernReplyRules.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserDataServices.h"
#include "state/sinks/StoreSinks.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::GodWords {
namespace {

using Message::GodWordMsg;
using Net::OXRestClient;
using Net::RestRequest;

constexpr std::int32_t kEvolveFailedText = 10236;  // "进阶失败"

void Apply(const GodWordMsg& reply) {
    Data::ArtifactReplyRules::ApplyGodWordMsg(reply, Data::StoreSinks::Artifact());
}

RestRequest<GodWordMsg> GodWord(const char* operation) {
    return RestRequest<GodWordMsg>("GodWord", operation);
}

}  // namespace

void InsertGodWord(OXRestClient& rest, std::uint32_t godWordId, std::int32_t index) {
    RestRequest<GodWordMsg> request = GodWord("Insert");
    request.AddParameter("godWordId", godWordId);
    request.AddParameter("index", index);
    Net::CallWith<GodWordMsg>(rest, std::move(request), {.Rule = &Apply});
}

void CompoundGodWord(OXRestClient& rest, std::uint32_t target,
                     std::function<void(const GodWordMsg&)> callback) {
    RestRequest<GodWordMsg> request = GodWord("Compound");
    request.AddParameter("target", target);
    Net::CallWith<GodWordMsg>(rest, std::move(request),
                              {.Rule = &Apply, .Settled = std::move(callback)});
}

void EvolveGodWord(OXRestClient& rest, std::uint32_t godWordId) {
    RestRequest<GodWordMsg> request = GodWord("Evolve");
    request.AddParameter("godWordId", godWordId);
    Net::CallWith<GodWordMsg>(
        rest, std::move(request),
        {.Rule = &Apply,
         .Succeeded =
             [](const GodWordMsg&) {
                 for (const auto type :
                      {Config::ActivityPointType::GodWord, Config::ActivityPointType::GodWordLv3}) {
                     const auto points = static_cast<std::int32_t>(type);
                     if (Config::ConfigsExtensions::ShouldUpdateActivityPoint(points))
                         Data::UserDataServices::Current().RefreshActivityPointState(points);
                 }
             },
         .Refused =
             [](const GodWordMsg&) {
                 Data::StateTargets::Current().PopFloatingBar(
                     UI::TranslationManager::GetTransResultById(kEvolveFailedText));
             }});
}

platform::Task<Message::TavernMsg> RequestActiveSupporterGodWord(OXRestClient& rest,
                                                                 std::uint32_t supporterId) {
    using Op = Data::TavernReplyRules::Operation;
    RestRequest<Message::TavernMsg> request(
        "Tavern", Data::TavernReplyRules::OperationName(Op::ActiveSupporterGodWord));
    request.AddParameter("supporterId", supporterId);
    // The rule adds the god word before the supporter names it.
    Net::ReplyPolicy<Message::TavernMsg> policy{.Rule = [](const Message::TavernMsg& reply) {
        Data::TavernReplyRules::Apply(Op::ActiveSupporterGodWord, reply,
                                      Data::StoreSinks::Tavern());
    }};
    Message::TavernMsg reply = co_await Net::AwaitWith(rest, std::move(request), std::move(policy));
    co_return reply;
}

}  // namespace Orvex::GodWords
