// The friend requests: summaries of other players (cached for the whole run), greetings, the
// follow, block and profile changes of "/Friend/Get" and battle models of other players.
#include "features/social/friends/FriendRequests.h"

#include <memory>
#include <string>
#include <utility>

#include "DataStructs/SimpleUserData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/activities/ActivityPointType.h"
#include "data/core/ConfigsExtensions.h"
#include "data/progression/HeroTaskTriggers.h"
#include "features/social/friends/FriendRecords.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserDataIncludes.h"
#include "state/model/UserDataServices.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "state/sinks/SinkTargets.h"

namespace Orvex::Friends {
namespace {

using Message::SeveralPlayerMsg;
using Net::CallWith;
using Net::OXRestClient;
using Net::RestRequest;

// The friend queries share this service name and reply type; the caller adds the parameters its
// operation takes.
RestRequest<SeveralPlayerMsg> Players(const char* operation) {
    return RestRequest<SeveralPlayerMsg>("Friend", operation);
}

// The list requests: every summary cached, then the callback.
Net::ReplyPolicy<SeveralPlayerMsg> CachingAll(PlayersCallback callback) {
    // A reply without players stores nothing and is still handed on, so callbacks must cope with
    // an empty list. Summaries cached earlier stay, as StoreSummaries adds or replaces and does
    // not clear.
    return {.Rule = [](const SeveralPlayerMsg& reply) { FriendRecords::StoreSummaries(reply); },
            .Settled = std::move(callback)};
}

}  // namespace

void GetAllFriendDataSimple(OXRestClient& rest, std::uint32_t type, PlayersCallback callback) {
    auto request = Players("GetAllFriendSimple");
    request.AddParameter("type", type);
    CallWith(rest, std::move(request), CachingAll(std::move(callback)));
}

void GetAllFriendData(OXRestClient& rest, std::uint32_t type, PlayersCallback callback,
                      bool isInteractive) {
    auto request = Players("GetAllFriend");
    request.AddParameter("type", type);
    CallWith(rest, std::move(request), CachingAll(std::move(callback)), isInteractive);
}

// start is the position in the fan list from which the next page is wanted; the menu moves on in
// steps of FriendMenuLayer::kFansStep, 10.
void GetAllFansDataSimple(OXRestClient& rest, std::int32_t start, PlayersCallback callback) {
    auto request = Players("GetAllFansSimple");
    request.AddParameter("start", start);
    CallWith(rest, std::move(request), CachingAll(std::move(callback)));
}

void GetOnePlayerSimpleData(OXRestClient& rest, std::uint32_t otherid,
                            std::function<void(const Data::SimpleUserData*)> callback) {
    auto request = Players("GetOther");
    request.AddParameter("otherid", otherid);
    CallWith<SeveralPlayerMsg>(
        rest, std::move(request),
        {.Rule =
             [otherid](const SeveralPlayerMsg& reply) {
                 // Filed under the id that was asked for, so HasSummary(otherid) holds afterwards
                 // even if the summary carries another id.
                 for (const auto& summary : reply.playersdata())
                     FriendRecords::StoreSummary(otherid, summary);
             },
         .Settled =
             [callback = std::move(callback)](const SeveralPlayerMsg& reply) {
                 // The callback gets null when the reply has no player. Otherwise the pointer
                 // leads into the reply itself and must not be kept after the callback returns;
                 // code that needs the data later copies it or reads the cache by id.
                 if (callback)
                     callback(reply.playersdata_size() > 0 ? &reply.playersdata(0) : nullptr);
             }});
}

void GetSuggestedFriends(OXRestClient& rest, PlayersCallback callback) {
    // The false is CallWith's interactive flag, which GetAllFriendData leaves to its caller.
    CallWith(rest, Players("GetSuggested"), CachingAll(std::move(callback)), false);
}

void SearchID(OXRestClient& rest, std::uint32_t id, PlayersCallback callback) {
    auto request = Players("Search");
    request.AddParameter("id", id);
    CallWith<SeveralPlayerMsg>(rest, std::move(request),
                               {.Rule =
                                    [id](const SeveralPlayerMsg& reply) {
                                        // An id nobody has gives an empty list: nothing is cached,
                                        // and the callback recognises the miss by the list's size.
                                        if (reply.playersdata_size() > 0)
                                            FriendRecords::StoreSummary(id, reply.playersdata(0));
                                    },
                                .Settled = std::move(callback)});
}

void Greet(
    OXRestClient& rest, std::uint32_t id,
    std::function<void(const Message::CommonMsgWithParam&, const Data::ItemProto&)> callback) {
    RestRequest<Message::CommonMsgWithParam> request("Friend", "Greet");
    request.AddParameter("id", id);
    // Success and refusal both need the callback. Moving it into one handler would leave the other
    // with an empty function, so both share this one holder.
    auto answer = std::make_shared<decltype(callback)>(std::move(callback));
    CallWith<Message::CommonMsgWithParam>(
        rest, std::move(request),
        {.Rule =
             [id](const Message::CommonMsgWithParam& reply) {
                 // The store is changed in the rule, ahead of the follow-up work, so the caller's
                 // callback already sees the coins, the log entry and the raised count.
                 FriendRecords::ApplyGreet(Data::UserData::Instance(), id, reply.param());
             },
         .Succeeded =
             [answer](const Message::CommonMsgWithParam& reply) {
                 // Hero task progress is refreshed through the passed function, as After decides
                 // when it runs.
                 Config::HeroTaskTriggers::After(Config::HeroTaskAction::GreetFriend, {}, [] {
                     Data::SinkTargets::Current().UpdateHeroTaskProgress();
                 });
                 const auto points = static_cast<std::int32_t>(Config::ActivityPointType::Greet);
                 if (Config::ConfigsExtensions::ShouldUpdateActivityPoint(points))
                     Data::UserDataServices::Current().RefreshActivityPointState(points);
                 // Describes the reward for display, with the same constants ApplyGreet credited:
                 // item 100018, count 6. It grants nothing by itself, so the callback must not add
                 // the coins a second time.
                 Data::ItemProto item;
                 item.set_id(FriendRecords::FriendCoinId);
                 item.set_count(FriendRecords::GreetCoins);
                 if (*answer)
                     (*answer)(reply, item);
             },
         .Refused =
             [answer](const Message::CommonMsgWithParam& reply) {
                 // A refusal hands over an empty item, so a caller can tell from the count of 0
                 // that no coins came.
                 if (*answer)
                     (*answer)(reply, Data::ItemProto());
             }});
}

// Sends one of the act codes of FriendRecords. The rule changes the store, then the outcome picks
// the floating text and the caller's callback runs last, after the bar has been shown. For a
// follow, act 4 with "1", success means a relation change, a summary fetch if none is cached, and
// text 10212.
void Get(OXRestClient& rest, std::uint32_t id, std::uint32_t act, const std::string& param,
         std::function<void(const Message::CommonMsg&)> callback) {
    RestRequest<Message::CommonMsg> request("Friend", "Get");
    request.AddParameter("id", id);
    request.AddParameter("act", act);
    request.AddParameter("param", param);
    // The bar names what was done or refused; a reply whose rule throws reads as refused.
    const auto show = [act, param](bool done) {
        // Acts without a text return 0 and show no bar, whether they succeed or fail.
        if (const std::int32_t text = FriendRecords::GetTextId(act, param, done); text != 0)
            Data::StateTargets::Current().PopFloatingBar(
                UI::TranslationManager::GetTransResultById(text));
    };
    CallWith<Message::CommonMsg>(
        rest, std::move(request),
        {.Rule =
             [id, act, param](const Message::CommonMsg&) {
                 // Used here as a test for a known act: any other code leaves the store untouched,
                 // though the callback is still told the result.
                 if (FriendRecords::GetTextId(act, param, true) != 0)
                     FriendRecords::ApplyGet(Data::UserData::Instance(), id, act, param);
             },
         .Succeeded =
             [&rest, id, act, param, show, callback](const Message::CommonMsg& reply) {
                 // The relation pages can leave out records without a cached summary, so a newly
                 // followed player might not be listed until this fetch lands. Its result is
                 // needed just for the cache, hence the empty callback.
                 if (act == FriendRecords::ActFollow &&
                     FriendRecords::GetTextId(act, param, true) != 0 &&
                     !FriendRecords::HasSummary(id))
                     GetOnePlayerSimpleData(rest, id, {});
                 show(true);
                 if (callback)
                     callback(reply);
             },
         .Refused =
             [show, callback](const Message::CommonMsg& reply) {
                 show(false);
                 if (callback)
                     callback(reply);
             },
         .RefusalTold = true});
}

void GetBattleData(OXRestClient& rest, std::uint32_t id, ModelCallback callback) {
    RestRequest<Data::SimpleUserData> request("CharacterData", "GetBattleData");
    request.AddParameter("id", id);
    // Only success has a handler, so on a refusal the callback is not called and the caller cannot
    // wait on it alone.
    CallWith<Data::SimpleUserData>(
        rest, std::move(request),
        {.Succeeded = [callback = std::move(callback)](const Data::SimpleUserData& reply) {
            // A separate UserData is filled from the reply; the signed-in player's Instance() and
            // the summary cache are not touched. Nothing is stored, so asking again sends a new
            // request.
            auto model = std::make_shared<Data::UserData>();
            model->InitWithSimpleData(reply);
            if (callback)
                callback(model);
        }});
}

void GetSeveralBattleData(OXRestClient& rest, const std::vector<std::uint32_t>& ids,
                          ModelCallback callback, std::function<void()> finalCallback) {
    // With no ids there is nothing to ask: finalCallback runs at once, before this function
    // returns, so callers must have their state ready before the call.
    if (ids.empty()) {
        if (finalCallback)
            finalCallback();
        return;
    }
    RestRequest<SeveralPlayerMsg> request("CharacterData", "GetSeveralBattleData");
    // The parameter is repeated under one name: ids {7, 9} are sent as ids=7 and ids=9.
    for (std::uint32_t id : ids)
        request.AddParameter("ids", id);
    CallWith<SeveralPlayerMsg>(
        rest, std::move(request),
        {.Succeeded =
             [callback = std::move(callback)](const SeveralPlayerMsg& reply) {
                 // Without a callback nobody would receive the models, so none are built.
                 if (!callback)
                     return;
                 // One call per player returned, in the reply's order. Callers should match models
                 // by id, since the reply may hold fewer players than were asked for.
                 for (const auto& summary : reply.playersdata()) {
                     auto model = std::make_shared<Data::UserData>();
                     model->InitWithSimpleData(summary);
                     callback(model);
                 }
             },
         .Settled =
             [finalCallback = std::move(finalCallback)](const SeveralPlayerMsg&) {
                 // Kept apart from the model callback, so the end is reported once even if no
                 // model was delivered.
                 if (finalCallback)
                     finalCallback();
             }});
}

}  // namespace Orvex::Friends
