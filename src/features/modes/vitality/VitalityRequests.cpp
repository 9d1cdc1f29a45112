// The hunt economy's requests: every reply logged and handed to the caller, the hunt's report and
// the bonus applied to the player's state first.
#include "features/modes/vitality/VitalityRequests.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/SearchMapMsg.pb.h"
#include "Messages/VitalityMsg.pb.h"
#include "battle/flow/BattleAnswers.h"
#include "battle/treasure_map/TreasureMapTile.h"
#include "data/modes/SearchMapBoard.h"
#include "features/modes/vitality/VitalityMenuLogic.h"
#include "data/modes/SearchMapRules.h"
#include "data/core/ConfigsExtensions.h"
#include "data/progression/SystemUnlockType.h"
#include "state/sinks/SinkTargets.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "framework/schema/SchemaCodec.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/SearchMapDataDefine.h"
#include "state/sinks/StoreAppliers.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Vitality {

using Data::HuntFinished;
using Data::SupporterArtifactProto;
using Data::TreasureMapTile;
using Data::UserData;

namespace {

using Flint::FlintLog;
using Net::CallWith;
using Net::OXRestClient;
using Net::RestRequest;

// No treasure-map record: no tile battle runs.
constexpr std::int32_t kNoTile = -1;

// The reply logged, then the caller's callback either way.
template <class Reply>
void SendVitality(OXRestClient& rest, RestRequest<Reply> request,
                  std::function<void(const Reply&)> callback) {
    // Only Settled is given and no Rule, so this path stores nothing from the reply. A request
    // that has to change the player's state first calls CallWith itself, as VitalityStart does.
    CallWith<Reply>(rest, std::move(request), {.Settled = std::move(callback)});
}

}  // namespace

// The reply is passed on as it came: the new stored hunt is not written to UserData here, so the
// callback has to act on it.
void VitalityAddHP(OXRestClient& rest,
                   std::function<void(const Message::CommonMsgWithParam&)> callback) {
    SendVitality(rest, RestRequest<Message::CommonMsgWithParam>("Vitality", "AddHP"),
                 std::move(callback));
}

// `itemId` stays in the signature but has no effect on the request; two calls with different items
// send the same thing. The raised cap in the reply is left to the callback.
void VitalityExpansion(OXRestClient& rest, std::uint32_t itemId,
                       std::function<void(const Message::VitalityMsg&)> callback) {
    (void)itemId;  // the server knows the price
    SendVitality(rest, RestRequest<Message::VitalityMsg>("Vitality", "ExpandMaxHP"),
                 std::move(callback));
}

// Sends the hunt's start and, on an accepted reply, updates the stored hunts before `callback`
// runs. A refused reply changes no state but still reaches `callback`, which must look at
// success() itself.
void VitalityStart(OXRestClient& rest, std::int32_t index, std::uint32_t battleCfgId,
                   std::function<void(const Message::VitalityMsg&)> callback) {
    RestRequest<Message::VitalityMsg> request("Vitality", "Start");
    request.AddParameter("index", index);
    request.AddParameter("battleCfgId", battleCfgId);
    const auto& map = Data::UserData::Instance().SearchMapData();
    // The tile is read when the request is built, so the server gets the tile battle running at
    // this moment, not the one at the time of the reply.
    request.AddParameter("tile", map ? map->InMonsterGame() : kNoTile);
    CallWith<Message::VitalityMsg>(
        rest, std::move(request),
        {.Rule =
             [](const Message::VitalityMsg& reply) {
                 // The spent hunt and the time the next one counts from, as the server stores
                 // them: the shown count and its refill countdown follow.
                 if (!reply.success())
                     return;
                 UserData& user = UserData::Instance();
                 user.VitalityHP()->SetValue(reply.vitalityhp());
                 // A reply without a time keeps the stored one; reading the unset field would give
                 // its default and move the start of the countdown.
                 if (reply.has_vitalityhptime())
                     user.SetVitalityHPTime(Flint::ClientTime::FromServer(reply.vitalityhptime()));
                 // Comes last, once both the count and the time are in place, because the
                 // regeneration is to follow the new values and not those before the hunt.
                 user.StartHuntRegeneration();
             },
         .Settled = std::move(callback)});
}

// Reports the hunt's end. The Rule settles prize, board and hero tasks in that order, so
// `callback` already finds the new state.
void VitalitySuccess(OXRestClient& rest, float radio, bool isSucess,
                     std::function<void(const Message::SearchMapMsg&)> callback) {
    RestRequest<Message::SearchMapMsg> request("Vitality", "Success");
    request.AddParameter("radio", radio);
    request.AddParameter("isSucess", isSucess);
    CallWith<Message::SearchMapMsg>(
        rest, std::move(request),
        {.Rule =
             [isSucess](const Message::SearchMapMsg& reply) {
                 // A result without an artifact leaves no prize to show.
                 const auto& map = Data::UserData::Instance().SearchMapData();
                 // The old prize goes before the reply is applied; cleared afterwards, it would
                 // take away an artifact that this very reply brought.
                 if (map)
                     map->SetMonsterArtifactProto(nullptr);
                 // The running tile battle, if any, settles on the kept board.
                 Data::SearchMapBoard board = map ? map->Board() : Data::SearchMapBoard{};
                 // `board` is a local value, so changes to it reach the record only through Write,
                 // and only when ApplyHuntResult returns true. The call stands before the test of
                 // `map` on purpose: without a record it still runs, on an empty board, and passes
                 // its results to the sinks. Swapping the two operands would skip that.
                 if (Data::SearchMapRules::ApplyHuntResult(board, isSucess, reply,
                                                           Data::StoreSinks::SearchMap()) &&
                     map)
                     map->Write(board);
                 // The server counts a won hunt on the hunt's hero tasks: their progress comes
                 // with an update, which nothing else sends for a hunt.
                 if (isSucess && reply.success() &&
                     Config::ConfigsExtensions::ShouldUpdateHeroTask(
                         static_cast<std::int64_t>(Config::SystemUnlockType::Vitality), 0, 0))
                     Data::SinkTargets::Current().UpdateHeroTaskProgress();
             },
         .Settled = std::move(callback)});
}

// The Rule parses the artifact and Settled hands it on. Both closures share one holder, which
// starts empty, so `callback` gets null unless the parsing succeeded.
void VitalityBonus(
    OXRestClient& rest,
    std::function<void(const Message::CommonMsgWithParam&, const SupporterArtifactProto*)>
        callback) {
    RestRequest<Message::CommonMsgWithParam> request("Vitality", "Bonus");
    // The artifact Param names; none on a refusal or a Param that is no artifact.
    auto artifact = std::make_shared<std::unique_ptr<Data::SupporterArtifactProto>>();
    CallWith<Message::CommonMsgWithParam>(
        rest, std::move(request),
        {.Rule =
             [artifact](const Message::CommonMsgWithParam& reply) {
                 // ParseJson reports an unusable Param by throwing. The early return in the
                 // handler then leaves both the artifact list and the success count as they were.
                 try {
                     *artifact = std::make_unique<Data::SupporterArtifactProto>(
                         Data::SchemaCodec::ParseJson<Data::SupporterArtifactProto>(reply.param()));
                 } catch (const std::exception& e) {
                     FlintLog::LogError(std::string("VitalityBonus: Param is no artifact: ") +
                                        e.what());
                     return;
                 }
                 // Reached only with a parsed artifact: the win count is used up only when there
                 // is a prize to add for it.
                 Data::StoreAppliers::AddSupporterArtifact(**artifact);
                 Data::UserData::Instance().VitalitySucessCount()->SetValue(0);
             },
         .Settled =
             [artifact, callback = std::move(callback)](const Message::CommonMsgWithParam& reply) {
                 // The artifact stays owned by the shared holder. A callback that needs it later
                 // must copy it and not keep the pointer.
                 if (callback)
                     callback(reply, artifact->get());
             }});
}

void InstallVitalityRequests() {
    VitalityMenuLogic::Register();
    // The tile calls through this hook and so needs no knowledge of the request code. `kind` goes
    // out as "index", with 0 as "battleCfgId".
    TreasureMapTile::TileBattles().StartHunt = [](int kind,
                                                  std::function<void(bool, std::int32_t)> done) {
        // The client is looked up at each hunt and not at installation, so this function can run
        // before a client exists.
        auto* rest = Net::OXRestClient::Instance();
        if (rest == nullptr) {
            FlintLog::LogError("treasure map: no request client for the hunt");
            return;
        }
        // `done` is moved into the closure because the reply arrives after this function has
        // returned.
        VitalityStart(*rest, kind, 0, [done = std::move(done)](const Message::VitalityMsg& m) {
            if (done)
                done(m.success(), m.diffculty());
        });
    };
    Data::BattleAnswers::Answer<HuntFinished>([](const HuntFinished& finished) {
        auto* rest = Net::OXRestClient::Instance();
        if (rest == nullptr) {
            FlintLog::LogError("VitalitySuccess: no request client");
            return;
        }
        // Only `answered` is copied out of `finished`, which is a reference and may be gone when
        // the reply comes. It receives the server's verdict r.success(), not whether the hunt was
        // won.
        VitalitySuccess(*rest, finished.ratio, finished.success,
                        [answered = finished.answered](const Message::SearchMapMsg& r) {
                            if (answered)
                                answered(r.success());
                        });
    });
}

}  // namespace Orvex::Vitality
