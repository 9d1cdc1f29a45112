/*
 * Applies activity replies to the signed-in player. Lookups go through Find() for activity
 * records, Claims() for claimed tiers and MainActivityRecord() for the main activity; the last two
 * create a missing record, while an unknown activity is left alone. Values are written into the
 * held reactive properties so that their watchers are told. Rewards and item totals pass to the
 * reward appliers, and supporters to the social sink.
 */
#include "state/sinks/UserDataActivitySink.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "state/model/UserDataIncludes.h"
#include "state/sinks/UserDataSocialSink.h"
#include "state/updates/Proto2Local.h"
#include "state/sinks/StoreAppliers.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Data {
namespace {

using StoreAppliers::Player;

// The first record of the id in the kind's list.
std::shared_ptr<ActivityData> Find(IActivityStateSink::ActivityKind kind, std::uint32_t id) {
    const auto& list = kind == IActivityStateSink::ActivityKind::Event
                           ? Player().ActivityDatas()
                           : Player().ActivityChargeDatas();
    for (const auto& record : *list) {
        // Null entries in the list are skipped.
        if (record && record->ID() == id)
            return record;
    }
    return nullptr;
}

// The claimed-tier record, made when a fill left none (a claim would otherwise write nowhere).
ActivityPointData& Claims(IActivityStateSink::ClaimRecord record) {
    // The explicit reference return type matters: without it the lambda would return a copy of the
    // pointer, and the record made below would never reach the player.
    auto& holder = [&]() -> std::shared_ptr<ActivityPointData>& {
        switch (record) {
            case IActivityStateSink::ClaimRecord::ActivityPoint:
                return Player().ActivityPointData();
            case IActivityStateSink::ClaimRecord::ActivityConsume:
                return Player().ActivityConsumeData();
            case IActivityStateSink::ClaimRecord::Beginning7Days:
                return Player().ActivityBeginning7DaysData();
        }
        // Reached only by a value outside the enumerators. A new claim record needs its own case
        // above, or its claims throw here.
        throw std::logic_error("unknown claim record");
    }();
    if (!holder)
        holder = std::make_shared<ActivityPointData>();
    return *holder;
}

}  // namespace

std::optional<std::vector<std::int32_t>> UserDataActivitySink::ActivityShape(
    ActivityKind kind, std::uint32_t id) const {
    const auto record = Find(kind, id);
    // An unknown id gives nullopt, which callers can tell from a known record without activities,
    // an empty vector.
    if (!record)
        return std::nullopt;
    std::vector<std::int32_t> steps;
    // A null activity counts as 0 steps rather than being skipped, so positions in the result
    // match positions in the record: 3 rewards, a null and 2 rewards give 3, 0, 2.
    for (const auto& activity : record->Activities())
        steps.push_back(activity ? activity->Rewards()->Count() : 0);
    return steps;
}

void UserDataActivitySink::SetActivityStep(ActivityKind kind, std::uint32_t id,
                                           std::int32_t activity, std::int32_t step,
                                           const ActivityDataProto_OneActivity_RewardInfo& values) {
    const auto record = Find(kind, id);
    if (!record)
        return;
    // `activity` and `step` are zero-based positions, not ids, and must lie inside the shape
    // ActivityShape() reports. For a shape of 3, 0, 2 the last valid pair is activity 2, step 1.
    const auto& entry =
        (*record->Activities().at(static_cast<std::size_t>(activity))->Rewards()).At(step);
    // Each property tells its watchers only of a change.
    entry->Val()->SetValue(values.val());
    entry->RewardGot()->SetValue(values.rewardgot());
    entry->CanRewardGet()->SetValue(values.canrewardget());
    entry->RewardGotCount()->SetValue(values.rewardgotcount());
    entry->RewardCanGetCount()->SetValue(values.rewardcangetcount());
}

void UserDataActivitySink::SetActivityShop(const ActivityShopProto& shop) {
    // A message with no field set serialises to zero bytes, so a reply that carries no shop leaves
    // the store untouched instead of being applied under key 0.
    if (shop.ByteSizeLong() == 0)
        return;
    const auto stored = Player().GetActivityShopData(shop.key());
    auto& goods = stored->Goods();
    // A new turn replaces the goods; the same turn merges them. With goods 1 and 2 held and 2 and
    // 3 in the message, a new turn leaves 2 and 3, while the same turn leaves 1, 2 with its new
    // times, and 3.
    if (stored->CurrentTurn()->Value() != shop.currentturn()) {
        goods.clear();
        for (const auto& good : shop.goods())
            goods.push_back(Proto2Local<ActivityShopEntryData>(&good));
        // The turn last, so that its watchers see the new goods.
        stored->CurrentTurn()->SetValue(shop.currentturn());
        return;
    }
    for (const auto& good : shop.goods()) {
        const auto it = std::find_if(goods.begin(), goods.end(), [&good](const auto& held) {
            return held && held->Id() == good.id();
        });
        // A held good takes only its times; its other members change when the turn does.
        if (it != goods.end())
            (*it)->Times()->SetValue(good.times());
        else
            goods.push_back(Proto2Local<ActivityShopEntryData>(&good));
    }
}

void UserDataActivitySink::ApplyRewards(Message::IRewardMsg& rewards, Message::IRewardMsg* gains) {
    Rewards::UpdateRewardMsg(rewards, true, gains);
}

void UserDataActivitySink::SetItemCount(std::uint32_t id, std::int64_t total) {
    // The true marks `total` as the new count, not as a gain to add.
    Rewards::SetLocalItemData(id, total, true);
}

void UserDataActivitySink::SetPointTaskProgress(std::uint32_t id, std::int32_t progress) {
    if (const auto task = Player().GetPointTask(id)) {
        task->Progress()->SetValue(progress);
        return;
    }
    // The new task is built as a message first, so it goes through the same conversion as tasks
    // that arrive from the server.
    PointTaskProto added;
    added.set_id(id);
    added.set_progress(progress);
    Player().PointTasks()->Add(Proto2Local<PointTaskData>(&added));
}

void UserDataActivitySink::SetRewardGot(ClaimRecord record, std::int32_t index) {
    auto& flags = Claims(record).IsRewardGet();
    // A held flag is changed in place to keep its watchers. A missing or null entry gets a new
    // property that starts as true, so claiming the same tier twice has no further effect.
    if (const auto it = flags.find(index); it != flags.end() && it->second)
        it->second->SetValue(true);
    else
        flags[index] = MakeReactive<bool>(true);
}

void UserDataActivitySink::SetOnlineRewardCount(std::int32_t count) {
    Player().OnlineRewardCount()->SetValue(count);
}

void UserDataActivitySink::SetLastOnlineRewardTime(platform::DateTime time) {
    Player().SetLastOnlineRewardTime(time);
}

ActivityData2& UserDataActivitySink::MainActivityRecord() {
    // Held by reference so that a new record is stored with the player. The five setters below all
    // go through here and so work before any fill has supplied the record.
    auto& holder = Player().ActivityDatas2();
    if (!holder)
        holder = std::make_shared<ActivityData2>();
    return *holder;
}

void UserDataActivitySink::SetTicketCount(std::int32_t count) {
    MainActivityRecord().TicketCount()->SetValue(count);
}

void UserDataActivitySink::SetTicketGet(bool got) {
    MainActivityRecord().IsTicketGet()->SetValue(got);
}

void UserDataActivitySink::SetRaidSuccess(std::int32_t count) {
    MainActivityRecord().RaidSuccess()->SetValue(count);
}

void UserDataActivitySink::SetFreeSuccessCount(std::int32_t count) {
    MainActivityRecord().FreeSuccessCount()->SetValue(count);
}

void UserDataActivitySink::SetBonusRewardGet(std::int32_t mask) {
    MainActivityRecord().BonusRewardGet()->SetValue(mask);
}

void UserDataActivitySink::GrantSupporter(const SupporterProto& supporter) {
    UserDataSocialSink().ApplySupporter(supporter);
}

void UserDataActivitySink::GrantSuperfluousSupporter(const SuperfluousSupporterProto& spare) {
    UserDataSocialSink().SetSuperfluousSupporter(spare);
}

}  // namespace Orvex::Data
