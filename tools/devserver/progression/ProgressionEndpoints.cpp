// The game server's building, guide and plot requests. Production is counted with the client's own
// building rules on the server's copy of the building table; each request changes the stored
// character record in one transaction or not at all.
// Local rules where the game server's are not given: a building without a record starts at level 1
// with production counted from that moment. Finishing an upgrade early costs 30 coins per started
// half hour left and expansion n costs the ticket table's building price for purchase n, as the
// building page shows them.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/BuildingMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/core/CharacterData.h"
#include "data/core/ConfigsExtensions.h"
#include "data/progression/BookTable.h"
#include "data/progression/BranchTaskUnlockTable.h"
#include "data/progression/BuildingProtoView.h"
#include "data/progression/BuildingTable.h"
#include "data/progression/SublineTable.h"
#include "data/shop/TicketConfigTable.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/io/Files.h"
#include "data/shop/TicketType.h"
#include "data/core/SystemLimitTable.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/progression/ServedTicketPrice.h"
#include "devserver/state/DevTables.h"
#include "devserver/state/SeededRandom.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Config::BuildingTable;
using Orvex::Config::ConfigsExtensions;
using Orvex::Data::BuildingProto;
using Orvex::Data::CharacterData;
using Orvex::Data::CharacterDataProto;
using Orvex::Message::BuildingMsg;
using Orvex::Message::CommonMsg;
using Orvex::Message::CommonMsgWithParam;
using platform::DateTime;

constexpr std::int64_t kCoinsPerHalfHour = 30;

// The reverse of SetTimestamp; a stamp that was never set has zero seconds and reads as the start
// of 1970.
DateTime Instant(const google::protobuf::Timestamp& stamp) {
    return DateTime::FromTimestamp(stamp.seconds(), stamp.nanos());
}

// The cap of the served limits (the client's own rule, on the server's copy of the table); the level
// rows bound it further.
std::uint32_t MaxLevel(const DevServer& server, std::uint32_t id) {
    const auto limits = ServerTable<Orvex::Config::SystemLimitTable>(server);
    const auto& config = limits->Config();
    switch (id) {
        case BuildingTable::SMITHY_ID:
            return config.maxsmithylevel();
        case BuildingTable::MAIN_CASTLE_ID:
            return config.maxmaincastlelevel();
        case BuildingTable::TAVERN_ID:
            return config.maxtavernlevel();
        case BuildingTable::LIBRARY_ID:
            return config.maxlibrarylevel();
        case BuildingTable::VAULT_ID:
            return config.maxvaultlevel();
        default:
            // An id outside the cases is capped at 1, so Upgrade refuses it from level 1 on,
            // because the next level 2 is above the cap.
            return 1;
    }
}

using BuildingHandler =
    std::function<std::string(CharacterData&, BuildingProto&, const BuildingTable&,
                              const Orvex::Config::OneBuilding&, BuildingMsg&)>;

// Runs one building request on the stored record; `handle` answers the refusal text, or "".
BuildingMsg BuildingRequest(const DevRequest& request, const BuildingHandler& handle) {
    const auto id = static_cast<std::uint32_t>(request.Int("buildingId"));
    const auto table = ServerTable<BuildingTable>(request.Server());
    // The row points into the table, so the shared pointer above has to stay alive until the
    // transaction below has run. An unknown id is answered here before a transaction is opened.
    const auto* row = table->Contents().Find(id);
    if (row == nullptr) {
        BuildingMsg refused;
        refused.set_message("没有该建筑");
        return refused;
    }
    return Transact<BuildingMsg>(request, [&](CharacterDataProto& record, BuildingMsg& reply) {
        // The wrapper works directly on the transaction's record, and its empty deleter leaves
        // ownership there. What a handler changes through it is therefore what gets stored.
        CharacterData character(
            std::shared_ptr<CharacterDataProto>(&record, [](CharacterDataProto*) {}));
        character.InitCache();
        // This has to be asked before AddBuilding, since afterwards the building exists and a
        // first request could not be told from a later one.
        const bool isNew = character.GetBuildingById(id) == nullptr;
        BuildingProto& building = *character.AddBuilding(id);
        // Without this stamp a new building's last reward time would read as 1970, and its
        // production would be counted from then.
        if (isNew)
            SetTimestamp(building.mutable_lastrewardtime(), DateTime::UtcNow());
        if (std::string refusal = handle(character, building, *table, row->value(), reply);
            !refusal.empty()) {
            // The refusal is thrown instead of returned so that the transaction is given up,
            // including a building that AddBuilding has just created for this request.
            throw Refusal{std::move(refusal)};
        }
        // The balances are read after the handler, so the reply shows what is left once costs are
        // paid or rewards are added.
        reply.set_gold(record.gold());
        reply.set_coin(record.coin());
        *reply.mutable_targetbuilding() = building;
    });
}

// Starts an upgrade: it takes the next level's costs and stamps the start and end times. The level
// stays as it is until FinishUpgrade raises it.
BuildingMsg Upgrade(const DevRequest& request) {
    DevServer& server = request.Server();
    return BuildingRequest(
        request,
        [&server](CharacterData& c, BuildingProto& b, const BuildingTable& table,
                  const Orvex::Config::OneBuilding& row, BuildingMsg& reply) -> std::string {
            // The presence of the start time is what marks a running upgrade; FinishUpgrade clears
            // it, which allows the next one.
            if (b.has_startupgradetime())
                return "建筑正在升级";
            const std::uint32_t next = b.level() + 1;
            // The served cap is checked first and the level row after it, so the lower of the two
            // decides. At level 4 with a cap of 5, next is 5 and passes; at level 5 it is 6 and is
            // refused.
            if (next > MaxLevel(server, b.id()))
                return "已达最高等级";
            // The lookup reports a missing level by throwing. That is turned into null here, so
            // running out of level rows gives the same answer as reaching the cap.
            const auto* nextRow = [&]() -> const BuildingTable::LevelRow* {
                try {
                    return &table.GetOneBuildingConfigByItsLevel(row, next);
                } catch (const std::exception&) {
                    return nullptr;
                }
            }();
            if (nextRow == nullptr)
                return "已达最高等级";
            // The costs are checked in a pass of their own before the first one is taken. Entries
            // with item 0 are empty cost slots and are skipped in both passes.
            for (const auto& [item, num] : table.GetCosts(*nextRow)) {
                if (item != 0 && Holding(c.Record(), item) < num)
                    return "道具不足";
            }
            // Each payment also puts the item's remaining total in the reply: paying 30 of 100
            // gold lists 70.
            for (const auto& [item, num] : table.GetCosts(*nextRow)) {
                if (item != 0)
                    AddHolding(c.Record(), item, -num, reply.mutable_items());
            }
            const DateTime now = DateTime::UtcNow();
            SetTimestamp(b.mutable_startupgradetime(), now);
            // The row's time is in hours, so a value of 2 for an upgrade started at 10:00 gives an
            // end at 12:00. FinishUpgrade compares against this stored end, so a later table edit
            // does not move a running upgrade.
            SetTimestamp(b.mutable_endupgradetime(),
                         now + platform::TimeSpan::FromHours(nextRow->time()));
            return "";
        });
}

// Completes an upgrade in both cases: free once the end time has come, or for coins while time is
// left.
BuildingMsg FinishUpgrade(const DevRequest& request) {
    return BuildingRequest(
        request,
        [](CharacterData& c, BuildingProto& b, const BuildingTable&,
           const Orvex::Config::OneBuilding&, BuildingMsg&) -> std::string {
            if (!b.has_startupgradetime())
                return "建筑没有在升级";
            const DateTime now = DateTime::UtcNow();
            const DateTime end = Instant(b.endupgradetime());
            // At the exact end time the comparison is already false, so nothing is charged.
            if (now < end) {
                // Doubling the hours gives half hours, and the ceiling charges a started one in
                // full. With 70 minutes left, 2.33 becomes 3 and costs 90 coins; with exactly 60
                // minutes it is 2 and costs 60; one second still costs 30.
                const auto price =
                    static_cast<std::int64_t>(std::ceil(2.0 * (end - now).TotalHours())) *
                    kCoinsPerHalfHour;
                if (c.Record().coin() < price)
                    return "金币不足";
                c.Record().set_coin(c.Record().coin() - price);
            }
            b.set_level(b.level() + 1);
            // Clearing the start time ends the running state; if it stayed set, a repeated request
            // would raise the level again and Upgrade would keep refusing.
            b.clear_startupgradetime();
            // The stored end becomes the moment the upgrade really ended: now when it was bought
            // out early, the planned end when the player came back later.
            SetTimestamp(b.mutable_endupgradetime(), now < end ? now : end);
            return "";
        });
}

BuildingMsg BuyExpandTimes(const DevRequest& request) {
    DevServer& server = request.Server();
    return BuildingRequest(
        request,
        [&server](CharacterData& c, BuildingProto& b, const BuildingTable&,
                  const Orvex::Config::OneBuilding&, BuildingMsg& reply) -> std::string {
            // The count held is the number of expansions already bought, so the price asked for is
            // that of the following one: with 2 bought, purchase 3 is priced.
            const auto price = ServedTicketPrice(server, Orvex::Config::TicketType::Building,
                                                 static_cast<std::uint32_t>(b.expandtimes()) + 1);
            // An empty price means there is no further purchase to sell, which is different from a
            // price the player cannot pay.
            if (!price)
                return "扩建次数已用完";
            const auto& cost = *price;
            if (Holding(c.Record(), cost.first) < cost.second)
                return "货币不足";
            AddHolding(c.Record(), cost.first, -cost.second, reply.mutable_items());
            // The count goes up by one with each payment, and so moves the next request on to the
            // following price.
            b.set_expandtimes(b.expandtimes() + 1);
            return "";
        });
}

// Collects what a building has produced since its last reward time and moves that time forward.
BuildingMsg GetReward(const DevRequest& request) {
    return BuildingRequest(
        request,
        [](CharacterData& c, BuildingProto& b, const BuildingTable& table,
           const Orvex::Config::OneBuilding& row, BuildingMsg& reply) -> std::string {
            // The product comes from the row of the building's current level, and item 0 there
            // marks a level that produces nothing.
            const std::uint32_t item =
                table.GetOneBuildingConfigByItsLevel(row, b.level()).production().item();
            if (item == 0)
                return "该建筑没有产出";
            DateTime rewardTime;
            // One call works out both the amount and the reward time that belongs to it, from the
            // same current time.
            const std::int32_t count = table.GetRewardCount(
                row, DateTime::UtcNow(), Orvex::Data::BuildingProtoView(b), rewardTime);
            // Refusing here leaves the stored reward time alone, so asking too early does not cost
            // the player the production under way.
            if (count <= 0)
                return "没有可领取的产出";
            reply.clear_items();
            AddHolding(c.Record(), item, count, reply.mutable_items());
            // The time stored is the one GetRewardCount handed back, not a fresh clock reading, so
            // it matches the amount just granted.
            SetTimestamp(b.mutable_lastrewardtime(), rewardTime);
            // The message carries the amount collected while the item list carries the new total:
            // 20 gold added to 100 gives the text 20 and a listed 120.
            reply.set_message(std::to_string(count));
            return "";
        });
}

// Guides: the server's record of each guide the player started or finished.
CommonMsg GuideChange(const DevRequest& request, bool finished) {
    // Serves three routes; the flag set at registration decides whether the guide is finished or
    // noted as started.
    const auto id = static_cast<std::uint32_t>(request.Int("id"));
    return Transact<CommonMsg>(request, [&](CharacterDataProto& record, CommonMsg&) {
        CharacterData character(
            std::shared_ptr<CharacterDataProto>(&record, [](CharacterDataProto*) {}));
        character.InitCache();
        if (finished) {
            character.FinishGuide(id);
        } else {
            character.AddUnfinishedGuide(id);
        }
    });
}

// The first task of the branch a start id names: the plot book's branch icons send the branch's
// number in thousands (60000 for branch 60); a task id names itself.
std::optional<std::uint32_t> FirstBranchTask(const Orvex::Config::SublineTable& sublines,
                                             std::uint32_t id) {
    for (const auto& group : sublines.Contents()) {
        for (const auto& task : group.value().tasks()) {
            // An exact task id matches itself, and only a multiple of 1000 can also stand for a
            // branch. 60000 leaves no remainder and gives 60, so the first task of branch 60 in
            // table order is taken; 60002 leaves 2 and needs an exact match.
            if (task.storyid() == id || (id % 1000 == 0 && Orvex::Config::SublineTable::BranchOf(
                                                               task.storyid()) == id / 1000))
                return task.storyid();
        }
    }
    // No match is left to the caller, which refuses the request.
    return std::nullopt;
}

// Opens a branch for artifact material and makes its task the active one. The asked id is resolved
// to a real task before the transaction, so an unknown id never reaches the record.
CommonMsgWithParam PlotUnlock(const DevRequest& request) {
    const auto asked = static_cast<std::uint32_t>(request.Int("id"));
    const auto sublines = ServerTable<Orvex::Config::SublineTable>(request.Server());
    const auto prices = ServerTable<Orvex::Config::BranchTaskUnlockTable>(request.Server());
    const std::optional<std::uint32_t> first = FirstBranchTask(*sublines, asked);
    if (!first)
        return RefusedReply<CommonMsgWithParam>("无法找到id为" + std::to_string(asked) +
                                                "的支线任务");
    const std::uint32_t id = *first;
    return Transact<CommonMsgWithParam>(
        request, [&](CharacterDataProto& record, CommonMsgWithParam& reply) {
            CharacterData character(
                std::shared_ptr<CharacterDataProto>(&record, [](CharacterDataProto*) {}));
            character.InitCache();
            Orvex::Data::PlotDataProto& plot = *record.mutable_plotdata();
            // One branch can be active at a time, and zero means none. ClaimBranchOn sets it back
            // to zero after a branch's last task.
            if (plot.branchactive() != 0)
                throw Refusal{"已有进行中的支线"};
            // The price depends on how many branches are finished, not on which one is asked for:
            // with 2 in the list, NextUnlockPrice is given 2.
            const std::int64_t price =
                prices->NextUnlockPrice(static_cast<std::size_t>(plot.branchfinished_size()));
            // A balance equal to the price is enough; the check has to come before the negative
            // AddItem below.
            if (character.GetItemCount(ConfigsExtensions::ARTIFACT_MATERIAL_ID) < price)
                throw Refusal{"道具不足"};
            character.AddItem(ConfigsExtensions::ARTIFACT_MATERIAL_ID, -price);
            plot.set_branchactive(id);
            // The flag is reset along with the new task, because a leftover true would let the
            // task be claimed without being won.
            plot.set_isbranchsuccess(false);
            // The reply names the resolved task, which differs from the asked id when a branch
            // number was sent.
            reply.set_param(std::to_string(id));
        });
}

// Only records that the active task was won. Rewards and the step to the next task wait for the
// claim in ClaimBranchOn, which requires this flag.
CommonMsg ReportBranchFinished(const DevRequest& request) {
    const auto id = static_cast<std::uint32_t>(request.Int("id"));
    return Transact<CommonMsg>(request, [&](CharacterDataProto& record, CommonMsg&) {
        Orvex::Data::PlotDataProto& plot = *record.mutable_plotdata();
        // The test for zero keeps a request with id 0 from matching a record that has no active
        // branch.
        if (plot.branchactive() == 0 || plot.branchactive() != id) {
            throw Refusal{"支线任务不匹配"};
        }
        plot.set_isbranchsuccess(true);
    });
}

// After a cleared wave of an item task: the task's item at its Prob percent chance; the reply lists
// the item's total (changed or not), so the client's count follows the stored one.
Orvex::Message::BuyItemMsg ReportBranchGetItem(const DevRequest& request) {
    const auto sublines = ServerTable<Orvex::Config::SublineTable>(request.Server());
    return Transact<Orvex::Message::BuyItemMsg>(
        request, [&](CharacterDataProto& record, Orvex::Message::BuyItemMsg& reply) {
            const std::uint32_t active = record.plotdata().branchactive();
            const Orvex::Config::OneBranchTaskEntry* task = nullptr;
            // An active id that the table does not know makes the lookup throw; it is passed on as
            // a refusal carrying the same text.
            try {
                task = active != 0 ? &sublines->GetBranchTaskEntryById(active) : nullptr;
            } catch (const std::exception& e) {
                throw Refusal{e.what()};
            }
            // The null test has to stay first, since the tests after it dereference the task.
            if (task == nullptr ||
                Orvex::Config::SublineTable::TaskType(*task) !=
                    Orvex::Config::BranchTaskType::GetItem ||
                task->item() == 0) {
                throw Refusal{"当前支线不是收集任务"};
            }
            // Seeded by the character, the task and the count held, so a replayed run finds the same.
            SeededRandom random(static_cast<std::uint32_t>(record.id()),
                                (static_cast<std::int64_t>(active) << 32) |
                                    static_cast<std::uint32_t>(Holding(record, task->item())));
            // The comparison is strict, so with a prob of 30 a draw of 29 finds the item and a
            // draw of 30 does not.
            const bool found = random.Next(100) < task->prob();
            // A miss still goes through AddHolding with 0, because that call is what puts the
            // total in the reply.
            AddHolding(record, task->item(), found ? 1 : 0, reply.mutable_items());
        });
}

// The task after `id` in its group; 0 when `id` is its group's last (or in no group).
std::uint32_t NextBranchTask(const Orvex::Config::SublineTable& sublines, std::uint32_t id) {
    for (const auto& group : sublines.Contents()) {
        const auto& tasks = group.value().tasks();
        for (int i = 0; i < tasks.size(); ++i) {
            // The order of the group's list decides what follows, not the numbers themselves. In a
            // group of 60001 and 60002, the first gives 60002 and the second gives 0.
            if (tasks.Get(i).storyid() == id)
                return i + 1 < tasks.size() ? tasks.Get(i + 1).storyid() : 0;
        }
    }
    return 0;
}

// The main-line chapter the record follows: a record that never had one follows the book's first.
std::uint32_t ActiveTrunkChapter(const Orvex::Config::BookTable& book,
                                 const Orvex::Data::PlotDataProto& plot) {
    // The size test protects EntryAt(0) below; with an empty book the result stays 0. The default
    // is only computed here, and the record gets a chapter once ClaimTrunkOn stores the next one.
    if (plot.mainactive() != 0 || book.Contents().size() == 0)
        return plot.mainactive();
    return book.Contents().EntryAt(0).key();
}

// The main-line chapter after `id` in the book's order; 60000 (the main line done) after the last.
std::uint32_t NextTrunkChapter(const Orvex::Config::BookTable& book, std::uint32_t id) {
    bool passed = false;
    for (const auto& e : book.Contents()) {
        // The flag is updated after this test, so the chapter itself is never returned as its own
        // successor. Branch chapters further on are passed over. With 1, 2 and 60001 in the book,
        // 1 gives 2 and 2 gives the end value.
        if (passed && e.key() < Orvex::Config::BookTable::FirstBranchChapterId)
            return e.key();
        passed = passed || e.key() == id;
    }
    // An id that is not in the book ends here too, because the flag is never set.
    return Orvex::Config::BookTable::FirstBranchChapterId;
}

// A claimed chapter's rewards: items listed as their new totals, an artifact not held added at
// level 1.
void GrantChapterRewards(CharacterDataProto& record, const Orvex::Config::OneChapter& chapter,
                         Orvex::Message::SuperMarketGiftMsg& reply) {
    for (const auto& reward : chapter.reward()) {
        // Rewards other than artifacts go through AddHolding, so gold, coin and diamond rewards
        // reach their own fields.
        if (Orvex::Config::BookTable::GetRewardType(reward) !=
            Orvex::Config::BranchRewardItemType::Artifact) {
            AddHolding(record, reward.itemid(), reward.itemcount(), reply.mutable_items());
        } else if (std::none_of(record.artifacts().begin(), record.artifacts().end(),
                                [&](const auto& held) { return held.id() == reward.itemid(); })) {
            // The check above reads the list while it grows, so an artifact named twice in one
            // chapter is added once. One already held is skipped and its level stays untouched.
            auto* artifact = record.add_artifacts();
            artifact->set_id(reward.itemid());
            artifact->set_level(1);
            *reply.mutable_artifact() = *artifact;
        }
    }
}

// The claim of the followed main-line chapter once its goal holds on the stored record: the
// chapter's rewards and the next chapter followed. Another chapter or a goal not met is refused.
void ClaimTrunkOn(CharacterDataProto& record, const Orvex::Config::BookTable& book,
                  std::uint32_t id, Orvex::Message::SuperMarketGiftMsg& reply) {
    const auto* entry = book.Contents().Find(id);
    // Once the main line is done, the followed chapter equals FirstBranchChapterId, so a claim of
    // that id would pass the first test; the second one refuses it.
    if (id != ActiveTrunkChapter(book, record.plotdata()) ||
        id >= Orvex::Config::BookTable::FirstBranchChapterId || entry == nullptr)
        throw Refusal{"主线章节未开启"};
    // The goal is judged on values taken from the stored record, not on anything the request
    // claims. Note the crossed names: Rank takes the record's level and Level takes its
    // currentlevel.
    Orvex::Config::PlotGoalProgress progress;
    progress.Floor = record.floor();
    progress.Rank = record.level();
    progress.Level = record.currentlevel();
    // Looks for an entry with the id and does not read its count. The lambda holds the record by
    // reference, so progress must not outlive this call.
    progress.HasItem = [&record](std::uint32_t item) {
        return std::any_of(record.items().begin(), record.items().end(),
                           [item](const auto& held) { return held.id() == item; });
    };
    progress.HasArtifact = [&record](std::uint32_t artifact) {
        return std::any_of(record.artifacts().begin(), record.artifacts().end(),
                           [artifact](const auto& held) { return held.id() == artifact; });
    };
    if (!Orvex::Config::BookTable::IsMainGoalMet(id, entry->value(), progress))
        throw Refusal{"主线章节未达成"};
    GrantChapterRewards(record, entry->value(), reply);
    Orvex::Data::PlotDataProto& plot = *record.mutable_plotdata();
    // Moving on is also what prevents a second claim: the same id no longer equals the followed
    // chapter.
    plot.set_mainactive(NextTrunkChapter(book, id));
    // The plot data is written out after the change, so the client receives the state it should
    // now show.
    reply.set_message(Orvex::Data::SchemaCodec::ToJson(plot));
    reply.set_success(true);
}

// The claim of a won branch task: its chapter's rewards, the next task of its branch active or,
// after its last, none and the branch listed finished; the items an item task collected are used
// up.
void ClaimBranchOn(CharacterDataProto& record, const Orvex::Config::SublineTable& sublines,
                   const Orvex::Config::BookTable& book, std::uint32_t id,
                   Orvex::Message::SuperMarketGiftMsg& reply) {
    const Orvex::Data::PlotDataProto& held = record.plotdata();
    // The claim needs an active task, the same id and the won flag set by ReportBranchFinished.
    if (held.branchactive() == 0 || held.branchactive() != id || !held.isbranchsuccess())
        throw Refusal{"支线任务未完成"};
    // Adding the negative of the amount held brings it to zero: 7 collected items become 0, and
    // the reply lists that 0. An unknown task throws before anything is granted.
    try {
        const auto& task = sublines.GetBranchTaskEntryById(id);
        if (Orvex::Config::SublineTable::TaskType(task) == Orvex::Config::BranchTaskType::GetItem &&
            task.item() != 0)
            AddHolding(record, task.item(), -Holding(record, task.item()), reply.mutable_items());
    } catch (const std::exception& e) {
        throw Refusal{e.what()};
    }
    // The task id is also the key of its chapter in the book. A task without a chapter gives no
    // rewards, but the branch still moves on.
    if (const auto* entry = book.Contents().Find(id))
        GrantChapterRewards(record, entry->value(), reply);
    Orvex::Data::PlotDataProto& plot = *record.mutable_plotdata();
    const std::uint32_t next = NextBranchTask(sublines, id);
    if (next == 0) {
        const std::uint32_t branch = Orvex::Config::SublineTable::BranchOf(id);
        // The branch is listed at most once, which matters because PlotUnlock takes the length of
        // this list as the number of finished branches when it sets the price.
        if (std::find(plot.branchfinished().begin(), plot.branchfinished().end(), branch) ==
            plot.branchfinished().end())
            plot.add_branchfinished(branch);
    }
    // After the last task this stores 0, which lets PlotUnlock open another branch.
    plot.set_branchactive(next);
    // The next task starts as not won, so it needs its own report before it can be claimed.
    plot.set_isbranchsuccess(false);
    reply.set_message(Orvex::Data::SchemaCodec::ToJson(plot));
    reply.set_success(true);
}

// The claims of the plot book, each in one transaction; a refusal stores nothing.
Orvex::Message::SuperMarketGiftMsg PlotMarkFinished(const DevRequest& request) {
    const auto id = static_cast<std::uint32_t>(request.Int("id"));
    const bool trunk = request.Bool("trunk");
    const auto sublines = ServerTable<Orvex::Config::SublineTable>(request.Server());
    const auto book = ServerTable<Orvex::Config::BookTable>(request.Server());
    using Reply = Orvex::Message::SuperMarketGiftMsg;
    return Transact<Reply>(request, [&](CharacterDataProto& record, Reply& reply) {
        // The request's flag chooses between the main line and a branch, as both claims arrive on
        // one route with the same reply type.
        if (trunk)
            ClaimTrunkOn(record, *book, id, reply);
        else
            ClaimBranchOn(record, *sublines, *book, id, reply);
    });
}

}  // namespace

// Each registration ties a controller and action name to a handler and its reply type; the
// handlers are local to this unit and are reached through these entries.
DEVSERVER_ENDPOINT(Game, "Building", "Upgrade", BuildingMsg, Upgrade);
DEVSERVER_ENDPOINT(Game, "Building", "FinishUpgrade", BuildingMsg, FinishUpgrade);
DEVSERVER_ENDPOINT(Game, "Building", "BuyExpandTimes", BuildingMsg, BuyExpandTimes);
DEVSERVER_ENDPOINT(Game, "Building", "GetReward", BuildingMsg, GetReward);
// The lambda fixes the finished flag, since a handler takes the request alone.
DEVSERVER_ENDPOINT(Game, "Guide", "AddUnfinishedGuide", CommonMsg,
                   [](const DevRequest& r) { return GuideChange(r, false); });
DEVSERVER_ENDPOINT(Game, "Guide", "MarkFinished", CommonMsg,
                   [](const DevRequest& r) { return GuideChange(r, true); });
// Handled exactly like MarkFinished: GuideChange makes no distinction between the two.
DEVSERVER_ENDPOINT(Game, "Guide", "MarkFinishedForce", CommonMsg,
                   [](const DevRequest& r) { return GuideChange(r, true); });
DEVSERVER_ENDPOINT(Game, "Plot", "Unlock", CommonMsgWithParam, PlotUnlock);
DEVSERVER_ENDPOINT(Game, "Plot", "ReportBranchFinished", CommonMsg, ReportBranchFinished);
DEVSERVER_ENDPOINT(Game, "Plot", "MarkFinished", Orvex::Message::SuperMarketGiftMsg,
                   PlotMarkFinished);
DEVSERVER_ENDPOINT(Game, "Plot", "ReportBranchGetItem", Orvex::Message::BuyItemMsg,
                   ReportBranchGetItem);

}  // namespace devserver
