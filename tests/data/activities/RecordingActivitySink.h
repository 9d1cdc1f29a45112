// An activity sink with a fixed login shape that records every write as "Name=value" lines, in order.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "data/activities/IActivityStateSink.h"
#include "data/modes/IRewardMsg.h"

namespace Orvex::ActivitiesTest {

// Nothing is judged here: setters append or store, and a caller compares the lines afterwards, so
// a changed order of calls shows up as well as a changed value.
class ActivityLines final : public Data::IActivityStateSink {
public:
    std::vector<std::string> writes;
    // Filled by the caller before use; the stored vector is handed back as it is.
    std::map<std::pair<ActivityKind, std::uint32_t>, std::vector<std::int32_t>> shapes;

    std::optional<std::vector<std::int32_t>> ActivityShape(ActivityKind kind,
                                                           std::uint32_t id) const override {
        // A pair that was not filled in gives nullopt, which differs from an entry holding an
        // empty vector.
        const auto it = shapes.find({kind, id});
        return it == shapes.end() ? std::nullopt : std::make_optional(it->second);
    }
    void SetActivityStep(ActivityKind kind, std::uint32_t id, std::int32_t a, std::int32_t s,
                         const Data::ActivityDataProto::OneActivity::RewardInfo& v) override {
        // A step gives a line such as "Event12[0,3]=1"; a kind other than Event is written as
        // "Charge".
        Add(std::string(kind == ActivityKind::Event ? "Event" : "Charge") + std::to_string(id) +
                "[" + std::to_string(a) + "," + std::to_string(s) + "]",
            v.val());
    }
    void SetActivityShop(const Data::ActivityShopProto& shop) override {
        Add("ShopTurn" + std::to_string(shop.key()), shop.currentturn());
    }
    // Goes through SetItemCount, so a reward of 20 of item 5 reads "Item5=20", the same line a
    // direct call leaves. The second message is ignored.
    void ApplyRewards(Message::IRewardMsg& rewards, Message::IRewardMsg*) override {
        for (const auto& item : rewards.Items())
            SetItemCount(item.id(), item.count());
    }
    void SetItemCount(std::uint32_t id, std::int64_t total) override {
        Add("Item" + std::to_string(id), total);
    }
    void SetPointTaskProgress(std::uint32_t id, std::int32_t p) override {
        Add("Task" + std::to_string(id), p);
    }
    // The record appears as its enum number, so renumbering ClaimRecord changes the expected
    // lines.
    void SetRewardGot(ClaimRecord record, std::int32_t index) override {
        Add("Got" + std::to_string(static_cast<int>(record)), index);
    }
    void SetOnlineRewardCount(std::int32_t count) override { Add("OnlineCount", count); }
    // The line carries no value; the time itself is kept in lastOnline, where a later call
    // overwrites an earlier one.
    void SetLastOnlineRewardTime(platform::DateTime time) override {
        lastOnline = time;
        writes.push_back("OnlineTime");
    }
    void SetTicketCount(std::int32_t v) override { Add("Tickets", v); }
    void SetTicketGet(bool v) override { Add("TicketGet", v); }
    void SetRaidSuccess(std::int32_t v) override { Add("RaidSuccess", v); }
    void SetFreeSuccessCount(std::int32_t v) override { Add("FreeSuccess", v); }
    void SetBonusRewardGet(std::int32_t v) override { Add("Bonus", v); }
    void GrantSupporter(const Data::SupporterProto& s) override { Add("Supporter", s.id()); }
    void GrantSuperfluousSupporter(const Data::SuperfluousSupporterProto& s) override {
        Add("Spare" + std::to_string(s.id()), s.count());
    }

    platform::DateTime lastOnline;

private:
    // Narrower integers and bools widen to 64 bits here, so a bool reads "=1" or "=0".
    void Add(const std::string& name, std::int64_t v) {
        writes.push_back(name + "=" + std::to_string(v));
    }
};

}  // namespace Orvex::ActivitiesTest
