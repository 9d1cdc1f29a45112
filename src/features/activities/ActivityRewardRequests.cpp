// The activity reward claims: a configured activity's step and the first-charge
// reward. The shop reply rules write the items and grants; these handlers add what the rules leave
// to the caller (the step's claimed flag, the gains shown, the point refresh).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/activities/ActivityPointType.h"
#include "data/core/ConfigsExtensions.h"
#include "data/shop/ItemReplyRules.h"
#include "framework/FlintLog.h"
#include "features/activities/ActivityRequests.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserData.h"
#include "state/model/UserDataServices.h"
#include "state/records/ActivityData.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Activities {
namespace {

using Net::CallWith;
using Net::OXRestClient;
using Net::RestException;
using Net::RestRequest;

using Message::SuperMarketGiftMsg;

constexpr std::int32_t kClaimedTextId = 10257;  // "领取成功"

// The step record a template claim names: the event record of that id first, else the charge
// record; none when neither holds the id or the positions name no step (logged).
std::shared_ptr<Data::ActivityData::OneActivity::RewardInfo> TemplateStep(
    std::uint32_t id, std::int32_t activityIndex, std::int32_t index) {
    Data::UserData& user = Data::UserData::Instance();
    auto record = Data::FindFirst(user.ActivityDatas(),
                                  [id](const Data::ActivityData& a) { return a.ID() == id; });
    // The charge records are searched only when no event record has the id, so an id present in
    // both lists resolves to the event record.
    if (!record)
        record = Data::FindFirst(user.ActivityChargeDatas(),
                                 [id](const Data::ActivityData& a) { return a.ID() == id; });
    if (!record)
        return nullptr;
    const auto& activities = record->Activities();
    // The tests run left to right: the range of activityIndex and the null entry must be ruled out
    // before Rewards() is read through that entry. With three activities, positions 0 to 2 pass
    // and 3 is logged as having no step.
    if (activityIndex < 0 || static_cast<std::size_t>(activityIndex) >= activities.size() ||
        !activities[static_cast<std::size_t>(activityIndex)] || index < 0 ||
        index >= activities[static_cast<std::size_t>(activityIndex)]->Rewards()->Count()) {
        Flint::FlintLog::LogError("activity " + std::to_string(id) + " has no step " +
                                  std::to_string(activityIndex) + "/" + std::to_string(index));
        return nullptr;
    }
    return (*activities[static_cast<std::size_t>(activityIndex)]->Rewards())[index];
}

// Looked up at each call, so a reply is applied to the sink installed when it arrives, not the one
// present when the request was sent. A sink must be installed by then, as the pointer is
// dereferenced here.
Data::IShopStateSink& ShopSink() {
    return *Data::StateTargets::Current().ShopSink();
}

}  // namespace

// Sends the claim and splits the reply handling into stages: the gains are measured against the
// old counts, the rule then writes flag, totals and grants, and the pop-up shows the measured
// gains.
void GetReward_ActivityTemplate(OXRestClient& rest, std::uint32_t id, std::int32_t activityIndex,
                                std::int32_t index,
                                std::function<void(const SuperMarketGiftMsg&)> callback) {
    RestRequest request(Data::ItemReplyRows::ActivityGetRewardTemplate);
    request.AddParameter("id", id);
    request.AddParameter("activityIndex", activityIndex);
    request.AddParameter("index", index);
    // Totals: the gain is the reply's count over the count held before it is set.
    using Gains = std::vector<Data::ItemProto>;
    CallWith<SuperMarketGiftMsg, Gains>(
        rest, std::move(request),
        {.Before =
             [](const SuperMarketGiftMsg& reply) {
                 Gains gains;
                 for (const Data::ItemProto& item : reply.items()) {
                     Data::ItemProto& gain = gains.emplace_back();
                     gain.set_id(item.id());
                     // Holding 30 of an item and receiving a total of 50 gives a gain of 20.
                     // Measured after the rule has written the total, the same line would give 0.
                     gain.set_count(item.count() -
                                    Data::UserData::Instance().GetItemCount(item.id()));
                 }
                 return gains;
             },
         .Rule =
             [id, activityIndex, index](const SuperMarketGiftMsg& reply) {
                 // The step is looked up again when the reply arrives, so no record is held across
                 // the request. When none is found the flag is skipped, but the items and grants
                 // below are still applied.
                 if (auto step = TemplateStep(id, activityIndex, index))
                     step->RewardGot()->SetValue(true);
                 Data::ItemReplyRules::Apply(Data::ItemReplyRows::ActivityGetRewardTemplate, reply,
                                             ShopSink(), id);
             },
         .Succeeded = [&rest](const SuperMarketGiftMsg& reply,
                              const Gains& gains) { Data::Rewards::PopReward(gains, reply); },
         .ShowsRefusal = true,
         .Settled = std::move(callback)});
}

void GetReward_FirstCharge(OXRestClient& rest, FirstChargeCallback callback) {
    RestRequest request(Data::ItemReplyRows::ActivityGetRewardFirstCharge);
    // Both the success and the refusal handler need the callback, and moving it into one would
    // leave the other empty; they share one copy through the pointer instead.
    auto answer = std::make_shared<FirstChargeCallback>(std::move(callback));
    CallWith<SuperMarketGiftMsg>(
        rest, std::move(request),
        {.Rule =
             [](const SuperMarketGiftMsg& reply) {
                 // Amounts added, the supporter under its own id; artifact and fashion are not
                 // granted.
                 Data::ItemReplyRules::Apply(Data::ItemReplyRows::ActivityGetRewardFirstCharge,
                                             reply, ShopSink());
             },
         .Succeeded =
             [answer](const SuperMarketGiftMsg& reply) {
                 Data::StateTargets::Current().PopFloatingBar(
                     UI::TranslationManager::GetTransResultById(kClaimedTextId));
                 std::vector<Data::ItemDesc> granted;
                 // Builds the callback's list in reply order: items as type 1 with their counts,
                 // then a supporter or surplus copy as type 2 with count 1. Item 5 times 10 plus
                 // supporter 7 becomes (5, 10, 1) and (7, 1, 2). The counts are amounts added, not
                 // totals, so nothing is subtracted.
                 auto describe = [&granted](std::uint32_t itemId, std::int64_t count,
                                            std::int32_t type) {
                     Data::ItemDesc& d = granted.emplace_back();
                     d.set_id(itemId);
                     d.set_count(count);
                     d.set_type(type);
                 };
                 for (const Data::ItemProto& item : reply.items())
                     describe(item.id(), item.count(), 1);
                 if (reply.has_supporter())
                     describe(reply.supporter().id(), 1, 2);
                 if (reply.has_superfluoussupporter())
                     describe(reply.superfluoussupporter().id(), 1, 2);
                 constexpr auto kFirstCharge =
                     static_cast<std::int32_t>(Config::ActivityPointType::FirstCharge);
                 // The refresh is asked for after the rule has applied the reward and before the
                 // callback runs, and only if the configuration says this activity type needs it.
                 if (Config::ConfigsExtensions::ShouldUpdateActivityPoint(kFirstCharge))
                     Data::UserDataServices::Current().RefreshActivityPointState(kFirstCharge);
                 // The callback may be empty, and calling an empty std::function throws, hence the
                 // test here and in the refusal handler.
                 if (*answer)
                     (*answer)(reply, granted);
             },
         .ShowsRefusal = true,
         .Refused =
             [answer](const SuperMarketGiftMsg& reply) {
                 // A refusal grants nothing, so the caller gets the reply with an empty list and
                 // can tell the two outcomes apart by the reply itself.
                 if (*answer)
                     (*answer)(reply, {});
             }});
}

}  // namespace Orvex::Activities
