// The god-word requests of OXRestClient and their reply handlers. Replies go through the artifact
// reply rule (the god word in place, then the item totals) or the tavern rule for an activation.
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

namespace Orvex::Net {
namespace {

using Message::GodWordMsg;

constexpr std::int32_t kEvolveFailedText = 10236;  // "进阶失败"

// Logs an accepted reply and writes it into the store; false (logged by the rule) for a refusal.
bool Applied(const GodWordMsg& reply) {
    // Only a successful reply is logged here, but the rule below runs for both outcomes and its
    // result is what callers see.
    if (reply.success())
        Flint::FlintLog::Log(RestRequestLog::ReplyText(reply),
                             Flint::FlintLogType::RPC | Flint::FlintLogType::MiddlePriority);
    return Data::ArtifactReplyRules::ApplyGodWordMsg(reply, Data::StoreSinks::Artifact());
}

RestRequest<GodWordMsg> GodWord(const char* operation) {
    return RestRequest<GodWordMsg>("GodWord", operation);
}

}  // namespace

// The handler captures nothing, so the reply can be applied whatever has become of the caller. The
// result of Applied is dropped, so the caller learns of the outcome only through the store.
void OXRestClient::InsertGodWord(std::uint32_t godWordId, std::int32_t index) {
    RestRequest<GodWordMsg> request = GodWord("Insert");
    request.AddParameter("godWordId", godWordId);
    request.AddParameter("index", index);
    Call<GodWordMsg>(
        std::move(request), [](const GodWordMsg& reply) { Applied(reply); }, true, {}, nullptr, 0);
}

// The callback may be empty. It runs for refused replies as well, so it has to test success()
// itself.
void OXRestClient::CompoundGodWord(std::uint32_t target,
                                   std::function<void(const GodWordMsg&)> callback) {
    RestRequest<GodWordMsg> request = GodWord("Compound");
    request.AddParameter("target", target);
    Call<GodWordMsg>(
        std::move(request),
        [callback = std::move(callback)](const GodWordMsg& reply) {
            // The store is written first, so the callback already sees the state after the reply.
            Applied(reply);
            if (callback)
                callback(reply);
        },
        true, {}, nullptr, 0);
}

void OXRestClient::EvolveGodWord(std::uint32_t godWordId) {
    RestRequest<GodWordMsg> request = GodWord("Evolve");
    request.AddParameter("godWordId", godWordId);
    Call<GodWordMsg>(
        std::move(request),
        [](const GodWordMsg& reply) {
            // A refusal shows the failure text and returns, so no activity points are refreshed
            // for an evolution that did not happen.
            if (!Applied(reply)) {
                Data::StateTargets::Current().PopFloatingBar(
                    UI::TranslationManager::GetTransResultById(kEvolveFailedText));
                return;
            }
            // One evolution can count towards both point types. Each is checked on its own, and
            // one that needs no update is skipped without stopping the other.
            for (const auto type :
                 {Config::ActivityPointType::GodWord, Config::ActivityPointType::GodWordLv3}) {
                const auto points = static_cast<std::int32_t>(type);
                if (Config::ConfigsExtensions::ShouldUpdateActivityPoint(points))
                    Data::UserDataServices::Current().RefreshActivityPointState(points);
            }
        },
        true, {}, nullptr, 0);
}

// Uses the tavern message and rule rather than the god-word ones, so Applied plays no part here.
platform::Task<Message::TavernMsg> OXRestClient::RequestActiveSupporterGodWord(
    std::uint32_t supporterId) {
    using Op = Data::TavernReplyRules::Operation;
    // The operation name and the reply rule below use the same Op value; they must stay paired, or
    // a reply would be applied under another operation's rule.
    RestRequest<Message::TavernMsg> request(
        "Tavern", Data::TavernReplyRules::OperationName(Op::ActiveSupporterGodWord));
    request.AddParameter("supporterId", supporterId);
    // The rule adds the god word before the supporter names it.
    ReplyPolicy<Message::TavernMsg> policy{.Rule = [](const Message::TavernMsg& reply) {
        Data::TavernReplyRules::Apply(Op::ActiveSupporterGodWord, reply,
                                      Data::StoreSinks::Tavern());
    }};
    // The reply is returned without being examined, so the awaiting caller has to check success().
    // The client is passed by reference and must outlive the wait.
    Message::TavernMsg reply = co_await AwaitWith(*this, std::move(request), std::move(policy));
    co_return reply;
}

}  // namespace Orvex::Net
