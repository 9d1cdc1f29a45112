// The pool draws and the one applier of every draw reply, beside the draw screens that send them. The reply rule writes what the server counted; the handlers add what it
// does not send back.
#include <functional>
#include <utility>

#include "Messages/DrawMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "data/activities/ActivityPointType.h"
#include "data/core/ConfigsExtensions.h"
#include "data/shop/DrawReplyRules.h"
#include "features/shop/draw/DrawRequests.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/local/LocalData.h"
#include "state/model/UserData.h"
#include "state/model/UserDataServices.h"
#include "state/records/TaskData.h"
#include "state/sinks/UserDataDrawSink.h"

namespace Orvex::Draw {
namespace {

using Message::DrawMsg;
using Net::CallWith;
using Net::OXRestClient;
using Net::RestException;
using Net::RestRequest;

constexpr std::uint32_t kMainPool = 1;
constexpr std::int32_t kReportedSingleDraws = 5;  // main-pool singles the analytics count
constexpr const char* kDrawPurchase = "抽卡";

Data::UserDataDrawSink& Sink() {
    static Data::UserDataDrawSink sink;
    return sink;
}

bool IsFriendPool(std::uint32_t poolId) {
    return poolId == 2 || poolId == 3;
}

void AdvanceDailyDrawTask(std::int32_t draws) {
    Data::UserData::Instance().UpdateDailyTask(
        static_cast<std::uint32_t>(Data::TaskData::Type::DrawCount), draws);
}

// Both point kinds that a draw can advance refresh as the draw kind.
void RefreshActivityPoints() {
    constexpr auto draw = static_cast<std::int32_t>(Config::ActivityPointType::Draw);
    constexpr auto hero = static_cast<std::int32_t>(Config::ActivityPointType::Hero);
    if (Config::ConfigsExtensions::ShouldUpdateActivityPoint(draw) ||
        Config::ConfigsExtensions::ShouldUpdateActivityPoint(hero))
        Data::UserDataServices::Current().RefreshActivityPointState(draw);
}

// The first main-pool singles of this device go to the analytics, each with the count before it.
void CountReportedSingleDraw(std::uint32_t poolId) {
    if (poolId != kMainPool)
        return;
    Data::LocalData& local = Data::LocalData::Instance();
    const std::int32_t before = local.SingleDrawCount();
    if (before >= kReportedSingleDraws)
        return;
    App::GameLogManager::LogSingleDraw(before);
    local.SetSingleDrawCount(before + 1);
    local.Save();
}

// "Draw"/`operation` for the pool, interactive and without resends: a refusal goes to the failure
// action only; an accepted reply is applied, then handed to the caller (an apply that throws is a
// refusal without a message).
void SendDraw(OXRestClient& client, const char* operation, std::uint32_t poolId,
              DrawSuccess callback, DrawFailure errCallback,
              std::function<void(const DrawMsg&)> apply) {
    RestRequest<DrawMsg> request("Draw", operation);
    request.AddParameter("poolId", poolId);
    CallWith<DrawMsg>(client, std::move(request),
                      {.Rule = std::move(apply),
                       .Succeeded = std::move(callback),
                       .Refused =
                           [errCallback](const DrawMsg& reply) {
                               if (errCallback)
                                   errCallback(RestException(reply.message()));
                           }},
                      true, errCallback);
}

}  // namespace

void SingleDraw(OXRestClient& rest, std::uint32_t poolId, DrawSuccess callback,
                DrawFailure errCallback) {
    SendDraw(rest, "Single", poolId, std::move(callback), std::move(errCallback),
             [poolId](const DrawMsg& reply) {
                 Data::UserData& user = Data::UserData::Instance();
                 if (IsFriendPool(poolId)) {
                     // The server keeps this count to itself: the free draw used is taken here.
                     if (user.DailyFreeFriendDrawCount()->Value() > 0)
                         user.DailyFreeFriendDrawCount()->SetValue(
                             user.DailyFreeFriendDrawCount()->Value() - 1);
                 } else {
                     AdvanceDailyDrawTask(1);
                 }
                 HandleDrawMsg(reply);
                 user.RecalculateAllSupportersRedPoint();
                 RefreshActivityPoints();
                 Sink().CountPoolDraw(poolId, false);
                 CountReportedSingleDraw(poolId);
             });
}

void TenConsecutivelyDraw(OXRestClient& rest, std::uint32_t poolId, DrawSuccess callback,
                          DrawFailure errCallback) {
    SendDraw(rest, "TenConsecutively", poolId, std::move(callback), std::move(errCallback),
             [poolId](const DrawMsg& reply) {
                 HandleDrawMsg(reply);
                 AdvanceDailyDrawTask(10);
                 Data::UserData::Instance().RecalculateAllSupportersRedPoint();
                 RefreshActivityPoints();
                 App::GameLogManager::LogTenDraw();
                 Sink().CountPoolDraw(poolId, true);
             });
}

void HandleDrawMsg(const DrawMsg& msg) {
    const std::int64_t held = Data::UserData::Instance().Diamond()->Value();
    if (!Data::DrawReplyRules::ApplyDraw(msg, Sink()))
        return;
    // Spent as the reply counts it: a diamond total among Items does not change the figure.
    if (msg.diamond() < held)
        App::GameLogManager::OnPurchase(kDrawPurchase, 1,
                                        static_cast<double>(held - msg.diamond()));
}

}  // namespace Orvex::Draw
