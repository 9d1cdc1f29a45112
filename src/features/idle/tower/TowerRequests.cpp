/*
 * Sends the tower's requests to the game server and passes the replies to the tower character, the
 * user data or the caller. Purchase and rebirth go through SendTower to a rule that OnTower runs
 * on the character's state, while ranking replies go straight to the callback. TowerDraw has
 * separate handlers for accepted and refused replies and updates the shared user data itself.
 * InstallTowerRequests connects the floor report and the draw to the battle and draw code, so it
 * has to run before either is used.
 */
#include "features/idle/tower/TowerRequests.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/DrawMsg.pb.h"
#include "Messages/TowerHookMessage.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "Messages/TowerBuyPassiveMsg.pb.h"
#include "Messages/TowerRebirthMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "battle/flow/BattleAnswers.h"
#include "data/idle/TowerReplyRules.h"
#include "features/idle/tower/TowerBattleRequests.h"
#include "features/shop/draw/DrawSeams.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserData.h"
#include "state/records/GiftData.h"
#include "state/records/TaskData.h"
#include "state/tower/TowerReplyHost.h"
#include "state/tower/TowerUserData.h"
#include "features/shop/draw/DrawRequests.h"

namespace Orvex::Tower {
namespace {

using Flint::FlintLog;

constexpr std::uint32_t kBoughtDrawGoods = 1;  // the tower-shop goods that count bought draws

// Runs a tower rule on the current tower character; without one (a logout meanwhile) the reply is
// dropped, and an error inside the rule (a table row missing) is logged rather than thrown into
// the request client.
template <class Apply>
void OnTower(const char* name, Apply apply) {
    // Looked up when the reply arrives, not when the request was sent, so the rule works on the
    // character that is current at that moment.
    const auto& tower = Data::TowerUserData::Instance();
    if (tower == nullptr) {
        FlintLog::LogError(std::string(name) + ": no tower character; the reply is dropped");
        return;
    }
    try {
        apply(tower->StateSink());
    } catch (const std::exception& e) {
        FlintLog::LogError(std::string(name) + ": " + e.what());
    }
}

// The tower rules read a reply whole, refused or not: they log a refusal and end in the caller's
// callbacks.
template <class Reply>
void SendTower(Net::OXRestClient& rest, Net::RestRequest<Reply> request,
               std::function<void(const Reply&)> handle) {
    // Settled is the only handler set, so whoever receives the reply must tell a refusal from a
    // success.
    Net::CallWith<Reply>(rest, std::move(request), {.Settled = std::move(handle)});
}

// The week's reward draw first; every later draw of the week counts as one bought in the shop.
void CountTowerDraw() {
    const auto& tower = Data::TowerUserData::Instance();
    // A week reward that is missing and one not yet drawn are treated alike: this draw becomes the
    // week's reward draw and no purchase is counted.
    if (tower != nullptr && (tower->WeekReward() == nullptr || !tower->WeekReward()->isdrawn())) {
        tower->MarkWeekRewardDrawn();
        return;
    }
    const auto& bought = Data::UserData::Instance().TowerShopData();
    for (const auto& record : *bought) {
        // Empty entries in the list are skipped.
        if (record && record->ID() == kBoughtDrawGoods) {
            record->BoughtTime()->SetValue(record->BoughtTime()->Value() + 1);
            return;
        }
    }
    // No record exists before the first bought draw, so one is made that already counts it. With
    // an empty shop list, the week's first draw marks the reward, the second creates this record
    // at 1, and the third raises it to 2 in the loop above.
    auto record = std::make_shared<Data::GiftData>();
    record->SetID(kBoughtDrawGoods);
    record->BoughtTime()->SetValue(1);
    bought->Add(std::move(record));
}

}  // namespace

void BuyPassive(Net::OXRestClient& rest, std::uint32_t passiveId, std::function<void()> success) {
    using Reply = Message::TowerBuyPassiveMsg;
    Net::RestRequest<Reply> request("Tower", "BuyPassive");
    // The id is sent here and also kept in the handler, because the rule needs it again when it
    // applies the reply.
    request.AddParameter("passiveId", passiveId);
    SendTower<Reply>(
        rest, std::move(request), [passiveId, success = std::move(success)](const Reply& reply) {
            // Capturing by reference works because OnTower calls this lambda before it returns.
            // The outer handler outlives BuyPassive and therefore owns its copies.
            OnTower("BuyPassive", [&](Data::ITowerStateSink& tower) {
                Data::TowerReplyRules::ApplyBuyPassive(passiveId, reply, tower, success);
            });
        });
}

void TowerRebirth(Net::OXRestClient& rest, std::function<void(double)> success) {
    using Reply = Message::TowerRebirthMsg;
    SendTower<Reply>(rest, Net::RestRequest<Reply>("Tower", "Rebirth"),
                     [success = std::move(success)](const Reply& reply) {
                         OnTower("TowerRebirth", [&](Data::ITowerStateSink& tower) {
                             // The host is a local made for this one reply, so the rule may use it
                             // only while ApplyRebirth runs.
                             Data::TowerReplyHost host;
                             Data::TowerReplyRules::ApplyRebirth(reply, tower, host, success);
                         });
                     });
}

// No rule stands between the reply and the callback, so a refused reply reaches the caller too.
void GetTowerFloorRank(Net::OXRestClient& rest,
                       std::function<void(const Message::TopTwentyMsg&)> callback) {
    SendTower<Message::TopTwentyMsg>(
        rest, Net::RestRequest<Message::TopTwentyMsg>("Tower", "GetTopTwenty"),
        std::move(callback));
}

// The ranking list passes the rank at which a page begins, such as 1 or 21.
void GetTwentyTowerPlayer(Net::OXRestClient& rest, std::int32_t start,
                          std::function<void(const Message::TwentyPlayerMsg&)> callback) {
    Net::RestRequest<Message::TwentyPlayerMsg> request("Tower", "GetTwenty");
    request.AddParameter("start", start);
    SendTower<Message::TwentyPlayerMsg>(rest, std::move(request), std::move(callback));
}

// Sends the very same request as GetTowerFloorRank, so a change there applies here as well.
void GetTowerRank(Net::OXRestClient& rest,
                  std::function<void(const Message::TopTwentyMsg&)> callback) {
    GetTowerFloorRank(rest, std::move(callback));
}

// Calls "GetTopTwenty" with a start, so the answer is a TopTwentyMsg, the type that also carries
// the own rank and the total; GetTwentyTowerPlayer uses "GetTwenty" and another reply type.
void GetTwentyTowerRank(Net::OXRestClient& rest, std::int32_t start,
                        std::function<void(const Message::TopTwentyMsg&)> callback) {
    Net::RestRequest<Message::TopTwentyMsg> request("Tower", "GetTopTwenty");
    request.AddParameter("start", start);
    SendTower<Message::TopTwentyMsg>(rest, std::move(request), std::move(callback));
}

void TowerDraw(Net::OXRestClient& rest, std::uint32_t,
               std::function<void(const Message::DrawMsg&)> callback,
               std::function<void(const Net::RestException&)> errCallback) {
    using Reply = Message::DrawMsg;
    // errCallback is needed twice, in the refusal handler and as the last argument, so it is
    // copied; moving it into one would leave the other empty. callback has a single use and is
    // moved.
    Net::CallWith<Reply>(rest, Net::RestRequest<Reply>("Draw", "TowerDraw"),
                         {.Rule =
                              [](const Reply& reply) {
                                  // The draw is stored first, so that the red points below are
                                  // recalculated with the new supporters included.
                                  Draw::HandleDrawMsg(reply);
                                  Data::UserData& user = Data::UserData::Instance();
                                  user.RecalculateAllSupportersRedPoint();
                                  // Adds one per accepted reply, however many prizes the reply
                                  // holds.
                                  user.UpdateDailyTask(
                                      static_cast<std::uint32_t>(Data::TaskData::Type::DrawCount),
                                      1);
                                  CountTowerDraw();
                              },
                          .Succeeded =
                              [callback = std::move(callback)](const Reply& reply) {
                                  if (callback)
                                      callback(reply);
                              },
                          .Refused =
                              [errCallback](const Reply& reply) {
                                  // The server's message is wrapped in a RestException so that the
                                  // caller handles refusals through its one error type.
                                  if (errCallback)
                                      errCallback(Net::RestException(reply.message()));
                              }},
                         true, errCallback);
}

void InstallTowerRequests() {
    // The tower battle's floor report, sent for the battle.
    Data::BattleAnswers::Answer<Data::TowerFloorsDone>([](const Data::TowerFloorsDone& done) {
        // Looked up for each report, so the handler can be installed before a client exists.
        auto* rest = Net::OXRestClient::Instance();
        if (rest == nullptr) {
            Flint::FlintLog::LogError("no request client: the tower report is not sent");
            // The battle is told even though nothing was sent; otherwise it could wait for an
            // answer that never comes.
            if (done.answered)
                done.answered();
            return;
        }
        // The report is dereferenced, so whoever raises TowerFloorsDone must set it. The battle's
        // callback is handed over twice, once in a wrapper that ignores the reply and once bare as
        // the last argument, so that either path can signal the battle.
        TowerSync(
            *rest, *done.report, done.record, done.recordVs,
            [answered = done.answered](const Message::TowerResponseMsg&) {
                if (answered)
                    answered();
            },
            done.answered);
    });
    // Replaces any tower draw set on the current seams before. The pool id is passed along, though
    // TowerDraw ignores it.
    Draw::DrawSeams::Current().TowerDraw = [](std::uint32_t poolId, Draw::DrawSuccess success,
                                              Draw::DrawFailure failure) {
        if (auto* rest = Net::OXRestClient::Instance())
            TowerDraw(*rest, poolId, std::move(success), std::move(failure));
    };
}

}  // namespace Orvex::Tower
