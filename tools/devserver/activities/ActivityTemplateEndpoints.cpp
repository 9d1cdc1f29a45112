// The configured activities' step claims ("Activity"/"GetRewardTemplate") and the first-charge reward
// ("Activity"/"GetRewardFirstCharge"), and the activity records a new character starts with. Only
// item rewards are granted by the step claims; the first charge also grants its supporter.
#include <algorithm>
#include <cstdint>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/activities/ActivityChargeTable.h"
#include "data/activities/ActivityTable.h"
#include "data/activities/OfferRewardTables.h"
#include "data/activities/TreasureTable.h"
#include "data/shop/DailyGiftTable.h"
#include "devserver/activities/ActivityRecords.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevTables.h"
#include "devserver/state/SeededRandom.h"

namespace devserver {

// Only the output that matches the return value is written, so a caller must branch on the result
// before reading `joined` or `surplus`; the other one is left untouched.
bool GrantSupporter(Orvex::Data::CharacterDataProto& r, std::uint32_t hero,
                    Orvex::Data::SupporterProto& joined,
                    Orvex::Data::SuperfluousSupporterProto& surplus) {
    for (const auto& s : r.supporters()) {
        if (s.id() != hero)
            continue;
        // The spare entry is searched for first so that a supporter keeps a single entry with a
        // growing count: a second duplicate raises the count from 1 to 2 instead of adding another
        // entry.
        Orvex::Data::SuperfluousSupporterProto* held = nullptr;
        for (auto& spare : *r.mutable_superfluoussupporters()) {
            if (spare.id() == hero)
                held = &spare;
        }
        if (held == nullptr) {
            held = r.add_superfluoussupporters();
            held->set_id(hero);
        }
        // A newly added entry starts from the protobuf default of 0, so the first duplicate is
        // stored as 1.
        held->set_count(held->count() + 1);
        surplus = *held;
        return false;
    }
    auto* added = r.add_supporters();
    added->set_id(hero);
    added->set_level(1);
    added->set_skilllevel(1);
    joined = *added;
    return true;
}

// The new id is one above the highest id now owned: ids 1 and 4 give 5, and a record without
// artifacts gives 1. Gaps are not filled, which keeps the id distinct from those still on the
// record.
Orvex::Data::SupporterArtifactProto GrantSupporterArtifact(Orvex::Data::CharacterDataProto& r,
                                                           std::uint32_t eid) {
    std::uint32_t id = 1;
    for (const auto& owned : r.supporterartifacts())
        id = std::max(id, owned.id() + 1);
    const auto& book = r.supporterartifacthandbook();
    // Settled before the handbook is changed below, because the same answer decides both the new
    // mark and whether an entry is added; asked afterwards, it would be false every time.
    const bool first = std::none_of(book.begin(), book.end(),
                                    [eid](const auto& entry) { return entry.eid() == eid; });
    auto& artifact = *r.add_supporterartifacts();
    artifact.set_id(id);
    artifact.set_eid(eid);
    artifact.set_level(1);
    artifact.set_isnew(first);
    if (first) {
        auto& entry = *r.add_supporterartifacthandbook();
        entry.set_eid(eid);
        entry.set_isget(true);
    }
    return artifact;
}

namespace {

using Orvex::Data::ActivityDataProto;
using Orvex::Data::CharacterDataProto;
using Orvex::Message::SuperMarketGiftMsg;
namespace Config = Orvex::Config;

// Upper bound on the claims of one charge step, applied even when the record says more were
// earned.
constexpr std::int32_t kMaxChargeClaims = 5;
constexpr std::uint32_t kItemReward = 1;

// Returns a pointer into the given list, so changes made through it change the character's record
// itself; null when no entry has the id.
ActivityDataProto* FindRecord(google::protobuf::RepeatedPtrField<ActivityDataProto>& records,
                              std::uint32_t id) {
    for (auto& record : records) {
        if (record.id() == id)
            return &record;
    }
    return nullptr;
}

// Finds one stored step, or null when either position is outside the record. The bounds are
// checked on the 64-bit request values before narrowing to int: 4294967296 is refused here, while
// narrowed first it would become 0 and pick the first step.
ActivityDataProto::OneActivity::RewardInfo* Step(ActivityDataProto& record, std::int64_t activity,
                                                 std::int64_t step) {
    if (activity < 0 || activity >= record.activities_size())
        return nullptr;
    auto& inner = *record.mutable_activities(static_cast<int>(activity));
    if (step < 0 || step >= inner.rewards_size())
        return nullptr;
    return inner.mutable_rewards(static_cast<int>(step));
}

// A step counts as reached by its flag or by its progress: with a param of 5, val 4 fails and val
// 5 passes. Both sides are compared as signed 64-bit numbers, so a negative param counts as
// reached instead of turning into a huge unsigned one.
bool Reached(const ActivityDataProto::OneActivity::RewardInfo& step, std::int32_t param) {
    return step.canrewardget() || static_cast<std::int64_t>(step.val()) >= param;
}

// One endpoint serves two kinds of record. The event records are searched first, and the charge
// records only when none of them has the id. An event step is claimed once through a flag, a
// charge step several times through a counter. In both branches each refusal comes before the
// first change to the record, so keep new checks above the grants.
SuperMarketGiftMsg GetRewardTemplate(const DevRequest& request) {
    const auto id = static_cast<std::uint32_t>(request.Int("id"));
    const auto activityIndex = request.Int("activityIndex");
    const auto index = request.Int("index");
    const auto events = ServerTable<Config::ActivityTable>(request.Server());
    const auto charges = ServerTable<Config::ActivityChargeTable>(request.Server());
    constexpr const char* refusal = "奖励不可领取";
    return Transact<SuperMarketGiftMsg>(request, [&](CharacterDataProto& r,
                                                     SuperMarketGiftMsg& reply) {
        if (ActivityDataProto* record = FindRecord(*r.mutable_activitydatas(), id)) {
            const auto* row = events->Contents().Find(id);
            auto* step = Step(*record, activityIndex, index);
            // The position must exist in the stored record and in the table, as the two can
            // differ: the ActivityProgress endpoint grows a record to whatever position it is
            // given. A non-null step also proves that activityIndex is not negative, which the
            // narrowing cast below relies on.
            if (row == nullptr || step == nullptr || step->rewardgot() ||
                activityIndex >= row->value().repeatedactivities_size())
                throw Refusal{refusal};
            const auto& inner = row->value().repeatedactivities(static_cast<int>(activityIndex));
            if (index >= inner.rewards_size())
                throw Refusal{refusal};
            const auto& reward = inner.rewards(static_cast<int>(index));
            if (!Reached(*step, reward.param()))
                throw Refusal{"条件未达成"};
            // The step is used up whatever its reward type is; a reward that is not an item is
            // marked as claimed with nothing added to the reply.
            step->set_rewardgot(true);
            step->set_canrewardget(false);
            if (reward.itemtype() == kItemReward)
                AddHolding(r, reward.item(), reward.num(), reply.mutable_items());
            // Leaves the lambda, so an id found among the event records does not go on to the
            // charge rules.
            return;
        }
        ActivityDataProto* record = FindRecord(*r.mutable_activitychargedatas(), id);
        const auto* row = charges->Contents().Find(id);
        auto* step = record ? Step(*record, activityIndex, index) : nullptr;
        if (row == nullptr || step == nullptr ||
            activityIndex >= row->value().repeatedactivities_size())
            throw Refusal{refusal};
        const auto& inner = row->value().repeatedactivities(static_cast<int>(activityIndex));
        if (index >= inner.missions_size())
            throw Refusal{refusal};
        // Claims made must stay below both the number earned and the cap. With 2 earned and 1
        // made, the claim passes and makes it 2, and the next is refused; with 7 earned, the sixth
        // is refused by the cap of 5.
        if (step->rewardgotcount() >= step->rewardcangetcount() ||
            step->rewardgotcount() >= kMaxChargeClaims)
            throw Refusal{"条件未达成"};
        // One request uses one claim and pays the mission's item rewards once, so several earned
        // claims take several requests.
        step->set_rewardgotcount(step->rewardgotcount() + 1);
        for (const auto& reward : inner.missions(static_cast<int>(index)).rewards()) {
            if (reward.itemtype() == kItemReward)
                AddHolding(r, reward.item(), reward.num(), reply.mutable_items());
        }
    });
}

// Items as the amounts granted; the supporter of entry 1 joins, or adds a surplus copy when held.
SuperMarketGiftMsg GetRewardFirstCharge(const DevRequest& request) {
    const auto table = ServerTable<Config::ChargeRewardTable>(request.Server());
    return Transact<SuperMarketGiftMsg>(
        request, [&](CharacterDataProto& r, SuperMarketGiftMsg& reply) {
            if (r.firstchargerewardget())
                throw Refusal{"奖励不可领取"};
            if (r.totalrecharge() <= 0)
                throw Refusal{"尚未充值"};
            // Set in the same transaction as the grants, so that the check above refuses a
            // repeated request.
            r.set_firstchargerewardget(true);
            // The reply entries are built by hand, with no list passed to AddHolding, so each
            // configured reward gets its own entry, even when two name the same item.
            for (const auto* reward : table->GetItemRewards()) {
                AddHolding(r, reward->item(), reward->num(), nullptr);
                auto* granted = reply.add_items();
                granted->set_id(reward->item());
                granted->set_count(reward->num());
            }
            // An id of 0 means that the table names no supporter, and the reply then carries
            // neither supporter field.
            if (const std::uint32_t hero = table->SupporterRewardId(); hero != 0) {
                Orvex::Data::SupporterProto joined;
                Orvex::Data::SuperfluousSupporterProto surplus;
                if (GrantSupporter(r, hero, joined, surplus))
                    *reply.mutable_supporter() = joined;
                else
                    *reply.mutable_superfluoussupporter() = surplus;
            }
        });
}

// Charge activities list missions and event activities list rewards. The choice is made at compile
// time, so the accessor that a type lacks is never instantiated for it.
template <class Inner>
int StepCount(const Inner& inner) {
    if constexpr (requires { inner.missions_size(); })
        return inner.missions_size();
    else
        return inner.rewards_size();
}

// Activities and steps are added in table order without ids of their own, because claims use the
// same position in the record and in the table. A row whose activities have 3 and 2 rewards gets
// two activities with 3 and 2 default steps.
template <class Row>
void AddRecords(google::protobuf::RepeatedPtrField<ActivityDataProto>& records, std::uint32_t key,
                const Row& row) {
    ActivityDataProto& record = *records.Add();
    record.set_id(key);
    record.set_type(row.type());
    record.set_templatetype(row.templettype());
    for (const auto& inner : row.repeatedactivities()) {
        auto& activity = *record.add_activities();
        for (int i = 0; i < StepCount(inner); ++i)
            activity.add_rewards();
    }
}

}  // namespace

// Meant for a fresh record: the table loops append without looking for existing entries, so a
// second run would duplicate the activity records, of which FindRecord returns only the first.
void AddActivityRecords(const DevServer& server, CharacterDataProto& record) {
    for (const auto& entry : ServerTable<Config::ActivityTable>(server)->Contents())
        AddRecords(*record.mutable_activitydatas(), entry.key(), entry.value());
    for (const auto& entry : ServerTable<Config::ActivityChargeTable>(server)->Contents())
        AddRecords(*record.mutable_activitychargedatas(), entry.key(), entry.value());
    // One carnival claim mask per day.
    while (record.sevendayscarnivalrewardget_size() < 7)
        record.add_sevendayscarnivalrewardget(0);
    // The point, spending and launch events' claim records, no tier claimed.
    record.mutable_activitypointdata();
    // Calling the mutable accessor is enough to mark a submessage as present, so it is serialized
    // even with no field set.
    record.mutable_activityconsumedata();
    record.mutable_activitybeginning7daysdata();
    // Each summer box row's purchases of the day.
    for (const auto& entry : ServerTable<Config::ActivitySummerTable>(server)->Contents()) {
        auto& chance = *record.mutable_summerboxchance()->add_contents();
        chance.set_key(entry.key());
        chance.set_value(SummerBoxesADay);
    }
    // One player invited, so the first invite reward can be claimed.
    if ((record.invitedcount() & 0xFF) == 0)
        record.set_invitedcount(record.invitedcount() | 1);
    // The first day's daily gift offer, slot i drawn from pool i: the gift page shows it on opening,
    // before any refresh.
    if (!record.has_dailygiftdata()) {
        constexpr std::uint32_t kDailyGiftDraw = 13;  // the stream's kind
        const auto gifts = ServerTable<Config::DailyGiftTable>(server);
        const auto& day = gifts->GetDailyGiftEntryByDay(1);
        // Seeded with the character's id, so the record's id must be set before this function
        // runs.
        SeededRandom random(record.id(), kDailyGiftDraw, 0);
        // Creating the submessage makes has_dailygiftdata() true, so a record that already has an
        // offer keeps it.
        auto& offer = *record.mutable_dailygiftdata();
        // Keys and indexes are parallel lists: entry i of both describes slot i. The slots share
        // one random stream, so changing their order changes the draws.
        for (int i = 0; i < day.pool_size(); ++i) {
            offer.add_key(gifts->Day(day));
            offer.add_indexes(gifts->RandomGift(day, i, random));
        }
        SetTimestamp(offer.mutable_lastrefreshtime(), platform::DateTime::UtcNow());
    }
}

DEVSERVER_ENDPOINT(Game, "Activity", "GetRewardTemplate", SuperMarketGiftMsg, GetRewardTemplate);
DEVSERVER_ENDPOINT(Game, "Activity", "GetRewardFirstCharge", SuperMarketGiftMsg,
                   GetRewardFirstCharge);

}  // namespace devserver
