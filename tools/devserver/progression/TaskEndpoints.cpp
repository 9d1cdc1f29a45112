// The game server's daily-task, hero-task and mission requests. Daily state starts afresh on the first request
// of each UTC day; the board is filled to the sizes of the mission-level table with the client's own
// picks; a dispatch lasts an hour and may be finished at once for the level's price in coins.
// Local rules where the game server's are not given: a run's extra rewards follow the party's chance
// (one per full 100 %, the rest a percentage roll); a refresh charges the ticket table's mission
// price and draws the open missions anew; at most nine runs at once and nine starts per cycle.
#include <algorithm>
#include <iostream>
#include <charconv>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/DailyTaskMsg.pb.h"
#include "Messages/HeroTaskMsg.pb.h"
#include "Messages/MissionMsg.pb.h"
#include "Messages/MissionRewardMsg.pb.h"
#include "Messages/TaskRewardMsg.pb.h"
#include "data/core/CharacterData.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/MapEntries.h"
#include "data/progression/DailyTaskConfigTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/HeroTaskConfigTable.h"
#include "data/progression/MissionChance.h"
#include "data/progression/MissionTable.h"
#include "data/shop/TicketConfigTable.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/Refusal.h"
#include "devserver/progression/DailyTaskCounts.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/social/DevGuilds.h"
#include "devserver/state/DevTables.h"
#include "devserver/state/SeededRandom.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Config::ActiveRewardTable;
using Orvex::Config::ConfigsExtensions;
using Orvex::Config::DailyTaskConfigTable;
using Orvex::Config::MissionLevelTable;
using Orvex::Config::MissionTable;
using Orvex::Data::CharacterData;
using Orvex::Data::CharacterDataProto;
using Orvex::Data::ItemProto;
using Orvex::Data::OneMissionDataProto;
using Orvex::Message::CommonMsg;
using Orvex::Message::DailyTaskMsg;
using Orvex::Message::MissionMsg;
using Orvex::Message::MissionRewardMsg;
using Orvex::Message::TaskRewardMsg;
using platform::DateTime;

std::int64_t Today() {
    return (DateTime::UtcNow() - DateTime::UnixEpoch()).Ticks() / platform::TimeSpan::TicksPerDay;
}

// The daily tasks of the table, reset when the stored day is not today; true when reset.
bool EnsureToday(DevState& state, CharacterDataProto& record, const DailyTaskConfigTable& tasks) {
    const auto rows = state.Select("SELECT day FROM daily_state WHERE character = ?",
                                   {static_cast<std::int64_t>(record.id())});
    const std::int64_t today = Today();
    if (!rows.empty() && std::get<std::int64_t>(rows[0][0]) == today)
        return false;
    record.clear_dailytasks();
    for (const auto& e : tasks.Contents())
        record.add_dailytasks()->set_id(e.key());
    record.set_dailytaskrewardget(0);
    state.Execute("INSERT OR REPLACE INTO daily_state (character, day) VALUES (?, ?)",
                  {static_cast<std::int64_t>(record.id()), today});
    return true;
}

Orvex::Data::TaskInfoProto* DailyTask(CharacterDataProto& record, std::uint32_t id) {
    for (auto& t : *record.mutable_dailytasks()) {
        if (t.id() == id)
            return &t;
    }
    return nullptr;
}

// The day's login task is done by the login itself; true when that changed the record.
bool CountLogin(CharacterDataProto& record, const DailyTaskConfigTable& tasks) {
    constexpr std::uint32_t kLoginTask = 1;  // "daily_login"
    const auto* row = tasks.Contents().Find(kLoginTask);
    auto* task = DailyTask(record, kLoginTask);
    if (row == nullptr || task == nullptr || task->reward())
        return false;
    const std::int32_t done = DailyTaskConfigTable::GetCount(row->value());
    if (task->value() >= done)
        return false;
    task->set_value(done);
    return true;
}

// Grants (or, negative, takes) a holding; the new total goes to `items`, the grant to `rewards`.
void Grant(CharacterDataProto& r, std::uint32_t item, std::int64_t count, ChangedItems* items,
           ChangedItems* rewards) {
    AddHolding(r, item, count, items);
    if (rewards != nullptr && count > 0) {
        ItemProto* granted = rewards->Add();
        granted->set_id(item);
        granted->set_count(count);
    }
}

DailyTaskMsg DailyRefresh(const DevRequest& request) {
    const auto tasks = ServerTable<DailyTaskConfigTable>(request.Server());
    DailyTaskMsg reply;  // the bare list: the reply has no Success
    Transact<CommonMsg>(request, [&](CharacterDataProto& record, CommonMsg&) {
        EnsureToday(request.State(), record, *tasks);
        *reply.mutable_tasks() = record.dailytasks();
    });
    return reply;
}

TaskRewardMsg DailyComplete(const DevRequest& request) {
    const auto id = static_cast<std::uint32_t>(request.Int("taskId"));
    const auto tasks = ServerTable<DailyTaskConfigTable>(request.Server());
    DevGuilds::ActiveGain gain;
    const TaskRewardMsg answer =
        Transact<TaskRewardMsg>(request, [&](CharacterDataProto& record, TaskRewardMsg& reply) {
            EnsureToday(request.State(), record, *tasks);
            const auto* row = tasks->Contents().Find(id);
            auto* task = DailyTask(record, id);
            if (row == nullptr || task == nullptr)
                throw Refusal{"没有该日常任务"};
            if (task->reward())
                throw Refusal{"奖励已领取"};
            if (task->value() < row->value().count())
                throw Refusal{"任务未完成"};
            task->set_reward(true);
            for (const auto& [item, count] : DailyTaskConfigTable::GetRewardsInList(row->value())) {
                Grant(record, item, count, reply.mutable_items(), reply.mutable_rewards());
            }
            // The task's active points count for the player's guild too, in the claim's
            // transaction: the claim and the guild's points are stored together or not at all.
            gain = DevGuilds::GainActive(request.Server(), record, row->value().active());
        });
    if (answer.success())
        DevGuilds::TellActive(request.Server(), gain);
    return answer;
}

// A "id,value" report: acknowledged always; stored only where the server trusts reports (tests), and
// only when it raises the stored value. Otherwise the server's own counts stand.
CommonMsg DailyProgress(const DevRequest& request) {
    const std::string& text = request.Text("task");
    const auto comma = text.find(',');
    std::int64_t id = 0, value = 0;
    try {
        if (comma == std::string::npos)
            throw std::invalid_argument(text);
        std::size_t used = 0;
        id = std::stoll(text.substr(0, comma), &used);
        if (used != comma)
            throw std::invalid_argument(text);
        value = std::stoll(text.substr(comma + 1), &used);
        if (used != text.size() - comma - 1 || id < 0 || id > UINT32_MAX || value < INT32_MIN ||
            value > INT32_MAX) {
            throw std::invalid_argument(text);
        }
    } catch (const std::exception&) {
        throw DevHttpError(400, "task must be \"id,value\"");
    }
    if (request.Server().Options().TrustReportedDailyProgress) {
        const auto tasks = ServerTable<DailyTaskConfigTable>(request.Server());
        Transact<CommonMsg>(request, [&](CharacterDataProto& record, CommonMsg&) {
            EnsureToday(request.State(), record, *tasks);
            // Reports are totals sent at once, one per change: a later one can overtake an earlier
            // one on the wire, so the day's progress only ever rises.
            if (auto* task = DailyTask(record, static_cast<std::uint32_t>(id));
                task && !task->reward() && value > task->value()) {
                task->set_value(static_cast<std::int32_t>(value));
            }
        });
    }
    CommonMsg reply;
    reply.set_success(true);
    return reply;
}

CommonMsg ActiveRewardClaim(const DevRequest& request) {
    const auto tasks = ServerTable<DailyTaskConfigTable>(request.Server());
    const auto rewards = ServerTable<ActiveRewardTable>(request.Server());
    return Transact<CommonMsg>(request, [&](CharacterDataProto& record, CommonMsg&) {
        EnsureToday(request.State(), record, *tasks);
        std::uint32_t total = 0;
        for (const auto& t : record.dailytasks()) {
            if (const auto* row = tasks->Contents().Find(t.id()); row && t.reward()) {
                total += DailyTaskConfigTable::GetActivePoint(row->value(), t.value());
            }
        }
        const Orvex::Config::OneActiveRewardConfig* next = nullptr;
        if (!rewards->CanGetReward(record.dailytaskrewardget(), total, next))
            throw Refusal{"活跃度不足"};
        for (const auto& [item, count] : ActiveRewardTable::GetRewardsInList(*next))
            Grant(record, item, count, nullptr, nullptr);
        record.set_dailytaskrewardget(record.dailytaskrewardget() + 1);
    });
}

// Fills the board to the sizes of the mission-level table. The missions and their rewards are
// drawn from the character and the moment: left to the shared source, a driven run's board after
// a claim changed with the server thread that answered.
void FillBoard(CharacterDataProto& record, const MissionTable& missions,
               const MissionLevelTable& sizes) {
    constexpr std::uint32_t kBoardDraw = 10;  // the stream's kind
    SeededRandom random(record.id(), kBoardDraw, DateTime::UtcNow().Ticks());
    auto& board = *record.mutable_missions();
    for (const auto& e : sizes.Contents()) {
        const auto count = [&] {
            return std::count_if(
                board.missions().begin(), board.missions().end(), [&](const auto& m) {
                    return missions.GetLevel(missions.GetMissionById(m.key())) == e.key();
                });
        };
        // The table's board fallback counts the held missions of every level against this
        // level's row and may refuse while one of this level is still free; the server falls
        // back on the level's own held missions instead.
        const auto pickFor = [&](std::uint32_t level) -> decltype(missions.GetMissionById(0)) {
            std::vector<std::uint32_t> held;
            for (const auto& m : board.missions()) {
                if (missions.GetLevel(missions.GetMissionById(m.key())) == level)
                    held.push_back(m.key());
            }
            for (int i = 0; i < 10; ++i) {
                const auto& m = missions.GetARandomMissionByLevel(level, random);
                if (std::find(held.begin(), held.end(), m.id()) == held.end())
                    return m;
            }
            return missions.GetANewMission(level, held);
        };
        while (count() < e.value()) {
            const auto& pick = pickFor(e.key());
            OneMissionDataProto entry;
            entry.set_missionid(pick.id());
            entry.set_missionreward(-1);
            // An open mission is offered until the board's next refresh moment.
            SetTimestamp(entry.mutable_completetime(),
                         Orvex::Config::MissionRefreshClock::CalculateNextTime(
                             DateTime::UtcNow(), Orvex::Config::MissionRefreshClock::Offsets()));
            *entry.mutable_reward1() = missions.GetRewards1(pick, random);
            *entry.mutable_reward2() = missions.GetRewards2(pick, random);
            Orvex::Data::MapEntries::Set(board.mutable_missions(), pick.id(), std::move(entry));
        }
    }
}

OneMissionDataProto* BoardEntry(CharacterDataProto& record, std::uint32_t id) {
    for (auto& e : *record.mutable_missions()->mutable_missions()) {
        if (e.key() == id)
            return e.mutable_value();
    }
    return nullptr;
}

void BoardReply(const CharacterDataProto& record, MissionMsg& reply) {
    *reply.mutable_missions() = record.missions();
    reply.set_gold(record.gold());
    reply.set_coin(record.coin());
    reply.set_diamond(record.diamond());
    reply.set_diamondconsume(record.diamondconsume());
    reply.set_missionrefresh(record.missionrefreshdaily());
    reply.set_missionarrangecount(record.missionarrangecount());
}

constexpr int kMostRunning = 9;  // runs at once, and starts per cycle

// The party's chance on the mission by the client's rule (rank from the supporter's experience).
std::int32_t PartyChance(const DevRequest& request, const CharacterDataProto& record,
                         const MissionTable& missions, const OneMissionDataProto& entry) {
    const auto supporters = ServerTable<Orvex::Config::SupportTable>(request.Server());
    const auto upgrade = ServerTable<Orvex::Config::SupportUpgradeTable>(request.Server());
    std::vector<Orvex::Config::MissionPartyMember> party;
    for (std::uint32_t id : entry.supporters()) {
        const auto held = std::find_if(record.supporters().begin(), record.supporters().end(),
                                       [&](const auto& s) { return s.id() == id; });
        if (held == record.supporters().end())
            continue;
        // A supporter the table lacks goes without rank or career.
        const auto* row = supporters->Contents().Find(id);
        if (row == nullptr) {
            party.push_back({0, held->skilllevel(), 0});
            continue;
        }
        const auto& config = row->value();
        party.push_back(
            {upgrade->GetRankByTotalExp(static_cast<std::uint32_t>(config.quality()), held->exp()),
             held->skilllevel(),
             static_cast<std::int32_t>(Orvex::Config::SupportTable::GetCareer(config))});
    }
    return Orvex::Config::MissionChance::CalculateRewardChance(
        missions, missions.GetMissionById(entry.missionid()), party);
}

// Ends a run: the extra rewards are rolled from the party's chance.
void FinishRun(const DevRequest& request, const CharacterDataProto& record,
               const MissionTable& missions, OneMissionDataProto& entry) {
    entry.set_missionflag(2);
    // Seeded by the character and the run: each server thread has a shared source of its own.
    SeededRandom random(record.id(), 7,
                        (std::int64_t{entry.missionid()} << 32) | entry.completetime().seconds());
    entry.set_missionreward(Orvex::Config::MissionChance::ExtraRewards(
        PartyChance(request, record, missions, entry), random.Next(100)));
}

// Fills the board and ends the runs whose time has passed, then runs `change`; a refusal it throws
// stores nothing and answers the board as stored.
template <class Change>
MissionMsg MissionRequest(const DevRequest& request, Change change) {
    const auto missions = ServerTable<MissionTable>(request.Server());
    const auto sizes = ServerTable<MissionLevelTable>(request.Server());
    const auto prepare = [&](CharacterDataProto& record) {
        const DateTime now = DateTime::UtcNow();
        const auto passed = [&](const OneMissionDataProto& entry) {
            return entry.has_completetime() &&
                   DateTime::UnixEpoch() + platform::TimeSpan::FromSeconds(static_cast<double>(
                                               entry.completetime().seconds())) <=
                       now;
        };
        // Open missions past their offer go (and are drawn anew); runs past their end finish.
        auto& board = *record.mutable_missions()->mutable_missions();
        board.erase(std::remove_if(board.begin(), board.end(),
                                   [&](const auto& e) {
                                       return e.value().missionflag() == 0 && passed(e.value());
                                   }),
                    board.end());
        FillBoard(record, *missions, *sizes);
        for (auto& e : board) {
            if (e.value().missionflag() == 1 && passed(e.value()))
                FinishRun(request, record, *missions, *e.mutable_value());
        }
    };
    const MissionMsg answer =
        Transact<MissionMsg>(request, [&](CharacterDataProto& record, MissionMsg& reply) {
            prepare(record);
            change(record, *missions);
            BoardReply(record, reply);
        });
    if (answer.success())
        return answer;
    // A refused change still answers the board, its expired offers drawn anew and stored.
    MissionMsg refused =
        Transact<MissionMsg>(request, [&](CharacterDataProto& record, MissionMsg& reply) {
            prepare(record);
            BoardReply(record, reply);
        });
    refused.set_success(false);
    refused.set_message(answer.message());
    return refused;
}

MissionMsg MissionGet(const DevRequest& request) {
    return MissionRequest(request, [](CharacterDataProto&, const MissionTable&) {});
}

// Refresh number MissionRefresh + 1 at the ticket table's mission price; the open missions go and
// the board is filled anew.
MissionMsg MissionRefresh(const DevRequest& request) {
    const auto tickets = ServerTable<Orvex::Config::TicketConfigTable>(request.Server());
    const auto sizes = ServerTable<MissionLevelTable>(request.Server());
    return MissionRequest(request, [&](CharacterDataProto& record, const MissionTable& missions) {
        CharacterData character(
            std::shared_ptr<CharacterDataProto>(&record, [](CharacterDataProto*) {}));
        Orvex::Config::TicketConfigTable::Cost cost;
        if (!tickets->GetCostByIdAndTimes(
                character, Orvex::Config::TicketType::Mission,
                static_cast<std::uint32_t>(record.missionrefreshdaily()) + 1, cost))
            throw Refusal{"刷新次数已用完"};
        if (Holding(record, cost.first) < cost.second)
            throw Refusal{"货币不足"};
        AddHolding(record, cost.first, -cost.second, nullptr);
        if (cost.first == ConfigsExtensions::DIAMOND_ID)
            record.set_diamondconsume(record.diamondconsume() + cost.second);
        auto& board = *record.mutable_missions()->mutable_missions();
        board.erase(std::remove_if(board.begin(), board.end(),
                                   [](const auto& e) { return e.value().missionflag() == 0; }),
                    board.end());
        FillBoard(record, missions, *sizes);
        record.set_missionrefreshdaily(record.missionrefreshdaily() + 1);
    });
}

// A supporter id of the form; 400 for anything but a whole number.
std::uint32_t SupporterId(const std::string& text) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw DevHttpError(400, "supporters");
    return value;
}

MissionMsg MissionArrange(const DevRequest& request) {
    const auto id = static_cast<std::uint32_t>(request.Int("missionid"));
    std::vector<std::uint32_t> sent;
    for (const std::string& s : request.All("supporters"))
        sent.push_back(SupporterId(s));
    return MissionRequest(request, [&](CharacterDataProto& record, const MissionTable&) {
        OneMissionDataProto* entry = BoardEntry(record, id);
        if (entry == nullptr || entry->missionflag() != 0)
            throw Refusal{"任务不可派遣"};
        if (sent.empty() || sent.size() > 3)
            throw Refusal{"派遣人数不对"};
        const auto& board = record.missions().missions();
        if (std::count_if(board.begin(), board.end(), [](const auto& e) {
                return e.value().missionflag() == 1;
            }) >= kMostRunning)
            throw Refusal{"已有9项委托任务正在进行"};
        if (record.missionarrangecount() >= kMostRunning)
            throw Refusal{"本轮已进行9项委托任务"};
        for (std::uint32_t supporter : sent) {
            auto it = std::find_if(record.mutable_supporters()->begin(),
                                   record.mutable_supporters()->end(),
                                   [&](const auto& p) { return p.id() == supporter; });
            // A supporter sent twice is busy by the time it comes again.
            if (it == record.mutable_supporters()->end() || it->inmission())
                throw Refusal{"支援者不可用"};
            it->set_inmission(true);
            entry->add_supporters(supporter);
        }
        entry->set_missionflag(1);
        SetTimestamp(entry->mutable_completetime(),
                     DateTime::UtcNow() + platform::TimeSpan::FromHours(1));
        record.set_missionarrangecount(record.missionarrangecount() + 1);
    });
}

MissionMsg MissionComplete(const DevRequest& request) {
    const auto id = static_cast<std::uint32_t>(request.Int("missionid"));
    return MissionRequest(request, [&](CharacterDataProto& record, const MissionTable& missions) {
        OneMissionDataProto* entry = BoardEntry(record, id);
        if (entry == nullptr || entry->missionflag() != 1)
            throw Refusal{"任务未在进行中"};
        const std::int32_t price = missions.GetCost(missions.GetMissionById(id));
        if (record.coin() < price)
            throw Refusal{"金币不足"};
        record.set_coin(record.coin() - price);
        FinishRun(request, record, missions, *entry);
        for (auto& s : *record.mutable_supporters()) {
            if (std::find(entry->supporters().begin(), entry->supporters().end(), s.id()) !=
                entry->supporters().end()) {
                s.set_inmission(false);
            }
        }
    });
}

MissionRewardMsg MissionReward(const DevRequest& request) {
    const auto id = static_cast<std::uint32_t>(request.Int("missionid"));
    const std::int64_t costType = request.Int("costType");
    const bool doubled = costType == 1;
    const auto missions = ServerTable<MissionTable>(request.Server());
    const auto sizes = ServerTable<MissionLevelTable>(request.Server());
    return Transact<MissionRewardMsg>(
        request, [&](CharacterDataProto& record, MissionRewardMsg& reply) {
            if (costType != 0 && costType != 1)
                throw Refusal{"领取方式错误"};
            OneMissionDataProto* entry = BoardEntry(record, id);
            if (entry == nullptr || entry->missionflag() != 2)
                throw Refusal{"任务未完成"};
            const auto& level =
                missions->GetMissionLevelCfg(missions->GetLevel(missions->GetMissionById(id)));
            if (doubled) {
                if (record.coin() < level.cost())
                    throw Refusal{"金币不足"};
                record.set_coin(record.coin() - level.cost());
            }
            Grant(record, level.item(), level.num() * (doubled ? 2 : 1), reply.mutable_items(),
                  reply.mutable_rewards());
            if (entry->missionreward() >= 1 && entry->has_reward1()) {
                Grant(record, entry->reward1().item(), entry->reward1().num(),
                      reply.mutable_items(), reply.mutable_rewards());
            }
            if (entry->missionreward() >= 2 && entry->has_reward2()) {
                Grant(record, entry->reward2().item(), entry->reward2().num(),
                      reply.mutable_items(), reply.mutable_rewards());
            }
            auto& board = *record.mutable_missions()->mutable_missions();
            board.erase(std::remove_if(board.begin(), board.end(),
                                       [&](const auto& e) { return e.key() == id; }),
                        board.end());
            record.set_missioncount(record.missioncount() + 1);
            record.set_totalmissioncount(record.totalmissioncount() + 1);
            FillBoard(record, *missions, *sizes);
            for (const auto& s : record.supporters())
                *reply.add_supporters() = s;
            reply.set_gold(record.gold());
            reply.set_coin(record.coin());
            reply.set_diamond(record.diamond());
            reply.set_diamondconsume(record.diamondconsume());
            *reply.mutable_missions() = record.missions();
            reply.set_missioncount(record.missioncount());
            reply.set_totalmissioncount(record.totalmissioncount());
            reply.set_page(record.page());
        });
}

// Hero tasks: a line opens at its first stored entry; a finished task moves the line along its chain
// (the server counts progress itself; this one counts public lines and won hunts).
Orvex::Data::HeroTaskProto* HeroLine(CharacterDataProto& record, std::uint32_t id) {
    for (auto& line : *record.mutable_herotasks()) {
        if (line.id() == id)
            return &line;
    }
    return nullptr;
}

Orvex::Message::HeroTaskMsg HeroTaskUpdate(const DevRequest& request) {
    using Orvex::Message::HeroTaskMsg;
    return Transact<HeroTaskMsg>(request, [&](CharacterDataProto& record, HeroTaskMsg& reply) {
        *reply.mutable_tasks() = record.herotasks();
    });
}

Orvex::Message::HeroTaskMsg HeroTaskUnlock(const DevRequest& request) {
    const auto id = static_cast<std::uint32_t>(request.Int("taskid"));
    const auto lines = ServerTable<Orvex::Config::HeroGrowthConfigTable>(request.Server());
    return Transact<Orvex::Message::HeroTaskMsg>(
        request, [&](CharacterDataProto& record, Orvex::Message::HeroTaskMsg& reply) {
            // A refusal still carries the stored lines.
            *reply.mutable_tasks() = record.herotasks();
            const auto* row = lines->Contents().Find(id);
            if (row == nullptr || row->value().tasks_size() == 0)
                throw Refusal{.Text = "没有该支线", .KeepsReply = true};
            if (HeroLine(record, id) != nullptr)
                throw Refusal{.Text = "支线已开启", .KeepsReply = true};
            auto* line = record.add_herotasks();
            line->set_id(id);
            line->set_taskid(row->value().tasks(0).storyid());
            *reply.mutable_tasks() = record.herotasks();
        });
}

// "/CharacterData/PublicChat": a public line was sent; every hero line on a public-chat task counts
// one more.
Orvex::Message::CommonMsg PublicChat(const DevRequest& request) {
    const auto lines = ServerTable<Orvex::Config::HeroGrowthConfigTable>(request.Server());
    using Orvex::Message::CommonMsg;
    return Transact<CommonMsg>(request, [&](CharacterDataProto& record, CommonMsg&) {
        for (auto& line : *record.mutable_herotasks()) {
            const auto* entry = lines->GetHeroGrowthTaskEntry(line.taskid());
            if (entry != nullptr &&
                Orvex::Config::HeroTaskConfigTable::CustomTypeOf(entry->type()) ==
                    Orvex::Config::CustomHeroTaskType::PublicChat)
                line.set_progress(line.progress() + 1);
        }
    });
}

Orvex::Message::HeroTaskMsg HeroTaskFinish(const DevRequest& request) {
    const auto id = static_cast<std::uint32_t>(request.Int("taskid"));
    const auto lines = ServerTable<Orvex::Config::HeroGrowthConfigTable>(request.Server());
    return Transact<Orvex::Message::HeroTaskMsg>(request, [&](CharacterDataProto& record,
                                                              Orvex::Message::HeroTaskMsg& reply) {
        auto* line = HeroLine(record, id);
        const auto* entry = line ? lines->GetHeroGrowthTaskEntry(line->taskid()) : nullptr;
        const bool done = entry != nullptr &&
                          (entry->type() == 1000 ? Holding(record, entry->item()) >= entry->count()
                                                 : line->progress() >= entry->count());
        if (!done) {
            // A refusal still carries the stored lines.
            *reply.mutable_tasks() = record.herotasks();
            throw Refusal{.Text = "任务未完成", .KeepsReply = true};
        }
        // Items (0) and the items of a supporter's rise (1), which the plot book shows from the
        // reply's totals.
        for (const auto& reward : entry->reward()) {
            if (reward.type() == 0 || reward.type() == 1)
                Grant(record, reward.item(), reward.num(), reply.mutable_items(), nullptr);
        }
        line->set_taskid(lines->NextId(*entry));
        line->set_progress(0);
        *reply.mutable_tasks() = record.herotasks();
    });
}

}  // namespace

void DailyTaskCounts::Count(const DevRequest& request, CharacterDataProto& record, Type type,
                            std::int32_t amount) {
    const auto tasks = ServerTable<DailyTaskConfigTable>(request.Server());
    EnsureToday(request.State(), record, *tasks);
    auto* task = DailyTask(record, type);
    if (task == nullptr || task->reward() || amount <= 0)
        return;
    const std::int64_t total = std::int64_t{task->value()} + amount;
    task->set_value(static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX)));
}

std::string WithTodaysDailyTasks(DevServer& server, std::uint32_t characterId, std::string data) {
    CharacterDataProto record;
    if (data.empty() || !record.ParseFromString(data))
        return data;
    try {
        const auto tasks = ServerTable<DailyTaskConfigTable>(server);
        DevState& state = server.State();
        std::string rolled;
        state.Transaction([&] {
            const bool reset = EnsureToday(state, record, *tasks);
            if (CountLogin(record, *tasks) || reset) {
                rolled = record.SerializeAsString();
                state.SetCharacterData(characterId, rolled);
            }
        });
        if (!rolled.empty())
            data = std::move(rolled);
    } catch (const std::exception& e) {
        // The sign-in still gets its record; the day's list starts with the next daily request.
        std::cerr << "[devserver] daily tasks of character " << characterId
                  << " not started: " << e.what() << "\n";
    }
    return data;
}

DEVSERVER_ENDPOINT(Game, "HeroTask", "Update", Orvex::Message::HeroTaskMsg, HeroTaskUpdate);
DEVSERVER_ENDPOINT(Game, "CharacterData", "PublicChat", Orvex::Message::CommonMsg, PublicChat);
DEVSERVER_ENDPOINT(Game, "HeroTask", "UnlockTask", Orvex::Message::HeroTaskMsg, HeroTaskUnlock);
DEVSERVER_ENDPOINT(Game, "HeroTask", "FinishTask", Orvex::Message::HeroTaskMsg, HeroTaskFinish);
DEVSERVER_ENDPOINT(Game, "DailyTask", "Refresh", DailyTaskMsg, DailyRefresh);
DEVSERVER_ENDPOINT(Game, "DailyTask", "Complete", TaskRewardMsg, DailyComplete);
DEVSERVER_ENDPOINT(Game, "DailyTask", "UpdateProgress", CommonMsg, DailyProgress);
DEVSERVER_ENDPOINT(Game, "DailyTask", "GetActiveReward", CommonMsg, ActiveRewardClaim);
DEVSERVER_ENDPOINT(Game, "Mission", "Get", MissionMsg, MissionGet);
DEVSERVER_ENDPOINT(Game, "Mission", "Refresh", MissionMsg, MissionRefresh);
DEVSERVER_ENDPOINT(Game, "Mission", "Arrange", MissionMsg, MissionArrange);
DEVSERVER_ENDPOINT(Game, "Mission", "Complete", MissionMsg, MissionComplete);
DEVSERVER_ENDPOINT(Game, "Mission", "Reward", MissionRewardMsg, MissionReward);

}  // namespace devserver
