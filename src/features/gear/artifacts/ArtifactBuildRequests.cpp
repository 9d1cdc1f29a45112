// The smithy's build requests on the tavern contract and their reply handling: the build and
// finish replies go through the artifact reply rule, the marks into the player's marked entries.
#include <cctype>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "DataStructs/RankData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/BuildArtifactMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/gear/ArtifactReplyRules.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "framework/schema/SchemaCodec.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/TaskData.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Artifacts {
namespace {

using Data::ArtifactReplyRules;
using Message::BuildArtifactMsg;
using Message::CommonMsg;
using Net::AwaitWith;
using Net::OXRestClient;
using Net::ReplyPolicy;
using Net::RestRequest;
using Op = ArtifactReplyRules::BuildOperation;

// Fixes the service name for the requests below, so that each caller gives just the operation and
// the reply type.
template <class T>
RestRequest<T> Tavern(const char* operation) {
    return RestRequest<T>("Tavern", operation);
}

// The artifact rule of a build operation, for the reply policy.
std::function<void(const BuildArtifactMsg&)> Rule(Op operation) {
    // The operation is captured by value, so the returned rule stays valid after this function has
    // ended, when the reply arrives.
    return [operation](const BuildArtifactMsg& reply) {
        ArtifactReplyRules::ApplyBuildArtifactMsg(operation, reply, Data::StoreSinks::Artifact());
    };
}

}  // namespace

// The parameters rest and materials are references, so the caller has to keep both alive until the
// task has ended.
platform::Task<BuildArtifactMsg> BuildArtifact(OXRestClient& rest,
                                               const std::vector<std::int64_t>& materials,
                                               std::int64_t gold) {
    RestRequest<BuildArtifactMsg> request = Tavern<BuildArtifactMsg>("NewBuild");
    // One call per amount, all under the same name and in the vector's order: three amounts make
    // three calls, an empty vector none.
    for (std::int64_t amount : materials)
        request.AddParameter("materials", amount);
    request.AddParameter("gold", gold);
    ReplyPolicy<BuildArtifactMsg> policy{.Rule = Rule(Op::NewBuild), .ShowsRefusal = true};
    BuildArtifactMsg reply = co_await AwaitWith(rest, std::move(request), std::move(policy));
    co_return reply;
}

platform::Task<BuildArtifactMsg> FinishBuildArtifact(OXRestClient& rest) {
    ReplyPolicy<BuildArtifactMsg> policy{
        .Rule = Rule(Op::Finish),
        .Succeeded =
            [](const BuildArtifactMsg&) {
                // Finishing a build counts one step of the daily melting task. BuildArtifact has
                // no such hook, so starting a build does not count.
                Data::UserData::Instance().UpdateDailyTask(
                    static_cast<std::uint32_t>(Data::TaskData::Type::Melting), 1);
            },
        .ShowsRefusal = true};
    BuildArtifactMsg reply =
        co_await AwaitWith(rest, Tavern<BuildArtifactMsg>("Finish"), std::move(policy));
    co_return reply;
}

platform::Task<Data::ArtifactBuildListProto> GetArtifactBuildList(OXRestClient& rest) {
    // A plain record: the policy logs it and hands it over as it came.
    ReplyPolicy<Data::ArtifactBuildListProto> policy{};
    co_return co_await AwaitWith(rest, Tavern<Data::ArtifactBuildListProto>("GetList"),
                                 std::move(policy));
}

// Rewrites the record's JSON with lower-case first letters: {"Id":5} becomes {"id":5}. The
// remaining letters of a name are untouched.
std::string MarkInfoText(const Data::ArtifactBuildInfo& info) {
    // The standard form names fields as the schema spells them ("Id"); the server reads "id".
    const nlohmann::ordered_json standard =
        nlohmann::ordered_json::parse(Data::SchemaCodec::ToJson(info));
    // The ordered form keeps fields in insertion order, so the text lists them as the standard
    // form does.
    nlohmann::ordered_json lowered = nlohmann::ordered_json::object();
    // Walks the top level only; keys inside a nested object are copied with their value and keep
    // their spelling.
    for (const auto& [key, value] : standard.items()) {
        std::string name = key;
        // The empty check guards the access to the first character. The cast to unsigned char is
        // needed because std::tolower is undefined for negative values other than EOF.
        if (!name.empty())
            name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        lowered[name] = value;
    }
    return lowered.dump();
}

// The info pointer must not be null, since it is dereferenced to build the request.
platform::Task<CommonMsg> Mark(OXRestClient& rest, std::shared_ptr<Data::ArtifactBuildInfo> info) {
    RestRequest<CommonMsg> request = Tavern<CommonMsg>("Mark");
    request.AddParameter("info", MarkInfoText(*info));
    // The rule shares ownership of info, so the record outlives the wait and the very object the
    // caller passed joins the marked entries.
    ReplyPolicy<CommonMsg> policy{
        .Rule =
            [info](const CommonMsg&) { Data::UserData::Instance().MarkedBuildInfos()->Add(info); },
        .ShowsRefusal = true};
    CommonMsg reply = co_await AwaitWith(rest, std::move(request), std::move(policy));
    co_return reply;
}

platform::Task<CommonMsg> Unmark(OXRestClient& rest, std::uint32_t infoid) {
    RestRequest<CommonMsg> request = Tavern<CommonMsg>("Unmark");
    request.AddParameter("infoid", infoid);
    ReplyPolicy<CommonMsg> policy{
        .Rule =
            [infoid](const CommonMsg&) {
                Data::UserData& user = Data::UserData::Instance();
                // An id without a marked entry leaves the collection as it is.
                if (const auto cached = user.GetMarkedArtifactBuildInfo(infoid))
                    user.MarkedBuildInfos()->Remove(cached->Shared());
            },
        .ShowsRefusal = true};
    CommonMsg reply = co_await AwaitWith(rest, std::move(request), std::move(policy));
    co_return reply;
}

}  // namespace Orvex::Artifacts
