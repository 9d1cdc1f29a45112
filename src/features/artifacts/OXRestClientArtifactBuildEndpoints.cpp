// The smithy's build requests of OXRestClient on the tavern contract and their reply handling: the
// build and finish replies go through the artifact reply rule, the marks into the player's marked
// entries.
#include <cctype>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "DataStructs/RankData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/BuildArtifactMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/gear/ArtifactReplyRules.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "framework/schema/SchemaCodec.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/TaskData.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Net {
namespace {

using Data::ArtifactReplyRules;
using Message::BuildArtifactMsg;
using Message::CommonMsg;
using Op = ArtifactReplyRules::BuildOperation;

// Starts a request on the "Tavern" contract; T is the reply type and the operation name picks the
// call.
template <class T>
RestRequest<T> Tavern(const char* operation) {
    return RestRequest<T>("Tavern", operation);
}

// Logs an accepted reply and writes it into the store; the rule logs a refusal.
bool Applied(Op operation, const BuildArtifactMsg& reply) {
    if (reply.success())
        Flint::FlintLog::Log(RestRequestLog::ReplyText(reply),
                             Flint::FlintLogType::RPC | Flint::FlintLogType::MiddlePriority);
    // Refusals go through the rule as well. Its result is passed on so that follow-ups, such as
    // the daily task in FinishBuildArtifact, run for applied replies only.
    return ArtifactReplyRules::ApplyBuildArtifactMsg(operation, reply,
                                                     Data::StoreSinks::Artifact());
}

}  // namespace

platform::Task<BuildArtifactMsg> OXRestClient::BuildArtifact(
    const std::vector<std::int64_t>& materials, std::int64_t gold) {
    RestRequest<BuildArtifactMsg> request = Tavern<BuildArtifactMsg>("NewBuild");
    // Each amount is added under the same name in list order, zeros included: 5, 0, 3 makes three
    // "materials" parameters. Leaving out a zero would move the later amounts to other positions.
    for (std::int64_t amount : materials)
        request.AddParameter("materials", amount);
    request.AddParameter("gold", gold);
    platform::Task<BuildArtifactMsg> call =
        CallAsync<BuildArtifactMsg>(std::move(request), true, nullptr, kAsyncTries);
    BuildArtifactMsg reply = co_await call;
    // The outcome is not passed on separately: the caller receives the reply whether it was
    // applied or refused, and has to look at its success itself.
    Applied(Op::NewBuild, reply);
    co_return reply;
}

platform::Task<BuildArtifactMsg> OXRestClient::FinishBuildArtifact() {
    platform::Task<BuildArtifactMsg> call =
        CallAsync<BuildArtifactMsg>(Tavern<BuildArtifactMsg>("Finish"), true, nullptr, kAsyncTries);
    BuildArtifactMsg reply = co_await call;
    // Counts one step of the daily melting task, after the store has taken the reply; a refused
    // finish counts nothing.
    if (Applied(Op::Finish, reply))
        Data::UserData::Instance().UpdateDailyTask(
            static_cast<std::uint32_t>(Data::TaskData::Type::Melting), 1);
    co_return reply;
}

platform::Task<Data::ArtifactBuildListProto> OXRestClient::GetArtifactBuildList() {
    platform::Task<Data::ArtifactBuildListProto> call = CallAsync<Data::ArtifactBuildListProto>(
        Tavern<Data::ArtifactBuildListProto>("GetList"), true, nullptr, kAsyncTries);
    // The list goes to the caller as received; nothing is written into the store here.
    co_return co_await call;
}

// Turns the entry into JSON and rebuilds the object with the first letter of each top-level key
// lowered: "Id" becomes "id", and a key "BuildTime" would become "buildTime". Values, nested keys
// included, are copied unchanged.
std::string OXRestClient::MarkInfoText(const Data::ArtifactBuildInfo& info) {
    // The standard form names fields as the schema spells them ("Id"); the server reads "id".
    const nlohmann::ordered_json standard =
        nlohmann::ordered_json::parse(Data::SchemaCodec::ToJson(info));
    // The ordered form keeps the fields in the order of the source text; the plain json type would
    // sort them by key.
    nlohmann::ordered_json lowered = nlohmann::ordered_json::object();
    for (const auto& [key, value] : standard.items()) {
        std::string name = key;
        // An empty key has no first letter to change. The cast to unsigned char is needed because
        // tolower is undefined for negative char values.
        if (!name.empty())
            name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        lowered[name] = value;
    }
    return lowered.dump();
}

// `info` must not be null, as it is dereferenced for the request text. The rule captures the
// shared pointer, which keeps the entry alive until the reply, and hands that same object to the
// marked entries.
platform::Task<CommonMsg> OXRestClient::Mark(std::shared_ptr<Data::ArtifactBuildInfo> info) {
    RestRequest<CommonMsg> request = Tavern<CommonMsg>("Mark");
    request.AddParameter("info", MarkInfoText(*info));
    ReplyPolicy<CommonMsg> policy{.Rule = [info](const CommonMsg&) {
        Data::UserData::Instance().MarkedBuildInfos()->Add(info);
    }};
    CommonMsg reply = co_await AwaitWith(*this, std::move(request), std::move(policy));
    co_return reply;
}

platform::Task<CommonMsg> OXRestClient::Unmark(std::uint32_t infoid) {
    RestRequest<CommonMsg> request = Tavern<CommonMsg>("Unmark");
    request.AddParameter("infoid", infoid);
    ReplyPolicy<CommonMsg> policy{.Rule = [infoid](const CommonMsg&) {
        Data::UserData& user = Data::UserData::Instance();
        // Looked up when the rule runs and not when the request is sent, as the marked entries may
        // change in between. An id that is no longer marked leaves them as they are.
        if (const auto cached = user.GetMarkedArtifactBuildInfo(infoid))
            user.MarkedBuildInfos()->Remove(cached->Shared());
    }};
    CommonMsg reply = co_await AwaitWith(*this, std::move(request), std::move(policy));
    co_return reply;
}

}  // namespace Orvex::Net
