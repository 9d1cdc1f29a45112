// The treasure map of contract "SearchMap" and the results of the battles its monster tiles start
// ("Vitality/Success", "PVP/FinishEncounter"). The board lives in the character record and only
// here: a tile is placed by the tile table's own generation when it is first opened, the end point
// appears on the tile opened once ENDPOINTAPPEAR tiles are open (or earlier, when monsters would
// leave nothing else to explore), and opening the end point starts the next board; a chest tile's
// yield is also a blessing chest. The running battle's tile is kept in the SQLite table
// search_battles. Week-task progress goes to the player as push 60.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Messages/CommonMsg.pb.h"
#include "Messages/SearchMapMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/idle/RandomSource.h"
#include "data/modes/SearchMapRules.h"
#include "data/modes/SearchTable.h"
#include "data/modes/SearchTaskTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/HeroTaskConfigTable.h"
#include "data/social/EncounterTable.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/OpenBattles.h"
#include "devserver/modes/SearchMapRecord.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/socket/SocketServerPart.h"
#include "devserver/socket/PushCommand.h"
#include "devserver/state/DevTables.h"
#include "devserver/state/SeededRandom.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Config::SearchTable;
using Orvex::Config::TileType;
using Orvex::Data::CharacterDataProto;
using Orvex::Data::SearchMapData;
using Orvex::Message::SearchMapMsg;

constexpr int kTiles = SearchTable::TOTALCOUNT;
constexpr std::uint32_t kGold = 100001;
constexpr std::int64_t kHuntReward = 1000;  // gold of a won hunt

// Week-task ids count these events (the task table's constants).
enum TaskKind : std::uint32_t { Floor = 1, Full = 2, Monster = 3, Block = 4, Chest = 5 };

bool Is(std::int32_t type, TileType base) {
    const auto b = static_cast<std::int32_t>(base);
    return type == b || type == b + 100;
}

// The board's draws are seeded by the character and where it stands on the board: the server's
// threads each draw from a shared source of their own, so two runs of the same play met other
// boards and rewards.
enum DrawKind : std::uint32_t { BoardDraw = 1, TileDraw = 2, YieldDraw = 3, ChestDraw = 4 };

void NewBoard(std::uint32_t character, SearchMapData& m, std::int32_t floor) {
    std::int32_t start = 0;
    SeededRandom random(character, BoardDraw, floor);
    const auto board = SearchTable::NewMap(start, random);
    m.mutable_tiletypedatas()->Assign(board.begin(), board.end());
    m.clear_tiledetaildatas();
    m.mutable_tiledetaildatas()->Resize(kTiles, 0);
    m.clear_remainning();
    m.mutable_remainning()->Resize(kTiles, 0);
    m.set_openned(1 << start);
    m.set_floor(floor);
}

}  // namespace

// A first board with full action points, and a week-task entry for every task of the table.
void EnsureSearchMap(const DevServer& server, CharacterDataProto& r, platform::DateTime now) {
    auto& m = *r.mutable_searchmapdata();
    if (m.tiletypedatas_size() != kTiles) {
        NewBoard(r.id(), m, 1);
        m.set_actionpoint(SearchTable::MAXACTIONPIONT);
        SetTimestamp(m.mutable_actionpointtime(), now);
    }
    while (m.props_size() < 2)
        m.add_props(0);
    if (r.searchmapweektask().tasks_size() == 0) {
        const auto tasks = ServerTable<Orvex::Config::SearchTaskTable>(server);
        for (const auto& task : tasks->Contents())
            r.mutable_searchmapweektask()->add_tasks()->set_id(task.key());
    }
    // The client's login rule brings the points up to now.
    auto board = Orvex::Data::SearchMapBoard::FromRecord(m);
    Orvex::Data::SearchMapRules::CatchUp(board, now);
    m.set_actionpoint(board.ActionPoint);
    SetTimestamp(m.mutable_actionpointtime(), board.ActionPointTime);
}

namespace {

void Ensure(const DevRequest& request, CharacterDataProto& r, platform::DateTime now) {
    EnsureSearchMap(request.Server(), r, now);
}

// Adds one to the task of kind and lists its "id,progress" text.
void Count(CharacterDataProto& r, TaskKind kind, Orvex::Message::CommonMsgWithParamList& push) {
    for (auto& task : *r.mutable_searchmapweektask()->mutable_tasks()) {
        if (task.id() == kind) {
            task.set_progress(task.progress() + 1);
            push.add_param(std::to_string(task.id()) + "," + std::to_string(task.progress()));
        }
    }
}

void PushProgress(const DevRequest& request, const Orvex::Message::CommonMsgWithParamList& push) {
    if (push.param().empty())
        return;
    auto* part = request.Server().Part<socket::SocketServerPart>();
    if (part != nullptr && part->Socket() != nullptr)
        part->Socket()->Push(request.RequireSession().AccountId,
                             PushCommand(Orvex::Net::RPCCmd::SearchMapProgress), push);
}

bool Opened(const SearchMapData& m, int tile) {
    return (m.openned() >> tile) & 1;
}

bool NextToOpened(const SearchMapData& m, int tile) {
    return (tile % 5 != 0 && Opened(m, tile - 1)) || (tile >= 5 && Opened(m, tile - 5)) ||
           (tile % 5 != 4 && Opened(m, tile + 1)) || (tile <= 19 && Opened(m, tile + 5));
}

bool HasEndPoint(const SearchMapData& m) {
    return std::any_of(m.tiletypedatas().begin(), m.tiletypedatas().end(),
                       [](std::int32_t t) { return Is(t, TileType::EndPoint); });
}

// Whether a closed tile beside an open one has no monster beside it: the client lets the player
// explore only such tiles (a known monster locks its neighbours until its battle is fought).
bool FreeWay(const SearchMapData& m) {
    const auto monster = [&](int t) { return Is(m.tiletypedatas(t), TileType::Monster); };
    for (int t = 0; t < kTiles; ++t) {
        if (Opened(m, t) || !NextToOpened(m, t))
            continue;
        const bool locked = (t % 5 != 0 && monster(t - 1)) || (t >= 5 && monster(t - 5)) ||
                            (t % 5 != 4 && monster(t + 1)) || (t <= 19 && monster(t + 5));
        if (!locked)
            return true;
    }
    return false;
}

// Places the unplaced tile: the end point once enough tiles are open, or earlier when the draw
// would leave the player no tile to explore; else the table's draw.
void Place(const SearchTable& table, std::uint32_t character, SearchMapData& m, int tile,
           SearchMapMsg& reply) {
    const int open = __builtin_popcount(static_cast<unsigned>(m.openned()));
    SeededRandom random(character, TileDraw,
                        (std::int64_t{m.floor()} << 32) | static_cast<std::uint32_t>(m.openned()));
    const auto placed = table.NextPointWithoutEndPoint(false, random);
    m.set_tiletypedatas(tile, placed.Type);
    m.set_tiledetaildatas(tile, placed.DetailIndex);
    m.set_remainning(tile, placed.Remainning * 16 + placed.Remainning);
    if (!HasEndPoint(m) && (open >= SearchTable::ENDPOINTAPPEAR || !FreeWay(m))) {
        m.set_tiletypedatas(tile, static_cast<std::int32_t>(TileType::EndPoint));
        m.set_tiledetaildatas(tile, 0);
        m.set_remainning(tile, 17);
        reply.set_endpoint(tile * 2 + 1);
    }
}

// A chest tile holds a blessing chest of three face-down cards, new in the record and in the reply.
void GiveBlessChest(CharacterDataProto& r, SearchMapMsg& reply) {
    std::uint32_t id = 1;
    for (const auto& held : r.blesschests())
        id = std::max(id, held.id() + 1);
    auto* chest = r.add_blesschests();
    chest->set_id(id);
    for (auto [card, count] :
         {std::pair{kGold, std::int64_t{1000}}, std::pair{std::uint32_t{100002}, std::int64_t{10}},
          std::pair{std::uint32_t{100003}, std::int64_t{5}}}) {
        auto* reward = chest->add_rewards();
        reward->set_id(card);
        reward->set_count(count);
    }
    *reply.mutable_chest() = *chest;
}

// One yield of an opened tile: the content's reward, and the tile empty when none is left; false
// for a tile with nothing left.
bool Yield(const SearchTable& table, CharacterDataProto& r, int tile, SearchMapMsg& reply,
           Orvex::Message::CommonMsgWithParamList& push) {
    auto& m = *r.mutable_searchmapdata();
    const std::int32_t type = m.tiletypedatas(tile);
    const std::int32_t packed = m.remainning(tile);
    if ((packed & 15) == 0 || type == 0 || Is(type, TileType::Empty))
        return false;
    SeededRandom random(r.id(), YieldDraw,
                        (std::int64_t{m.floor()} << 32) | (std::int64_t{tile} << 16) |
                            static_cast<std::uint16_t>(packed));
    auto item =
        table.RandomReward(static_cast<TileType>(type), m.tiledetaildatas(tile), false, random);
    if (Is(type, TileType::Prop)) {  // the prop's slot is its id's low two bits, less one
        const int slot = static_cast<int>(item.id() & 3) - 1;
        if (slot >= 0) {
            while (m.props_size() <= slot)
                m.add_props(0);
            m.set_props(slot, m.props(slot) + item.count());
        }
    } else if (item.id() != 0 && item.count() > 0) {
        AddHolding(r, item.id(), item.count(), nullptr);
        *reply.add_items() = item;
    }
    m.set_remainning(tile, packed - 1);
    if (Is(type, TileType::Chest)) {
        Count(r, Chest, push);
        GiveBlessChest(r, reply);
    }
    if ((packed & 15) == 1) {
        if (Is(type, TileType::Block))
            Count(r, Block, push);
        m.set_tiletypedatas(tile, type >= 100 ? 107 : 7);
        m.set_tiledetaildatas(tile, 0);
    }
    reply.add_tiletype(m.tiletypedatas(tile) * 2 + 1);
    reply.add_detailtype(m.tiledetaildatas(tile) * 2 + 1);
    reply.add_remainning(m.remainning(tile));
    return true;
}

SearchMapMsg Process(const DevRequest& request) {
    const std::int64_t index = request.Int("index");
    const std::int64_t prop = request.Int("prop");
    if (index < 0 || index >= kTiles)
        throw DevHttpError(400, "index names no tile");
    if (prop < -1 || prop > 1)
        throw DevHttpError(400, "prop names no prop slot");
    const auto table = ServerTable<SearchTable>(request.Server());
    const int tile = static_cast<int>(index);
    const platform::DateTime now = platform::DateTime::UtcNow();
    Orvex::Message::CommonMsgWithParamList push;
    const SearchMapMsg answer =
        Transact<SearchMapMsg>(request, [&](CharacterDataProto& r, SearchMapMsg& reply) {
            Ensure(request, r, now);
            auto& m = *r.mutable_searchmapdata();
            const std::int32_t type = m.tiletypedatas(tile);
            bool spend = false;  // one action point
            if (Opened(m, tile) && Is(type, TileType::EndPoint)) {
                if (m.openned() == (1 << kTiles) - 1)
                    Count(r, Full, push);
                Count(r, Floor, push);
                NewBoard(r.id(), m, m.floor() + 1);
                reply.set_startpoint(__builtin_ctz(static_cast<unsigned>(m.openned())) * 2 + 1);
                reply.set_floor(m.floor());
            } else if (Opened(m, tile) && Is(type, TileType::Monster)) {
                request.State().Execute("INSERT OR REPLACE INTO search_battles VALUES (?, ?)",
                                        {std::int64_t{r.id()}, std::int64_t{tile}});
                reply.add_tiletype(type);  // the answer "fight", as sent
                reply.add_detailtype(7);
            } else if (Opened(m, tile)) {
                if (m.actionpoint() < 1) {
                    throw Refusal{"行动力不足"};
                }
                spend = Yield(*table, r, tile, reply, push);
            } else {
                const bool byProp = prop >= 0 && m.props_size() > prop && m.props(prop) > 0;
                if (prop >= 0 && !byProp) {
                    throw Refusal{"道具不足"};
                }
                if (!byProp && !NextToOpened(m, tile)) {
                    throw Refusal{"无法探索该格子"};
                }
                if (!byProp && m.actionpoint() < 1) {
                    throw Refusal{"行动力不足"};
                }
                if (byProp)
                    m.set_props(prop, m.props(prop) - 1);
                spend = !byProp;
                m.set_openned(m.openned() | (1 << tile));
                if (type == 0)
                    Place(*table, r.id(), m, tile, reply);
                reply.mutable_tiletype()->Resize(9, 0);
                reply.mutable_detailtype()->Resize(9, 0);
                reply.mutable_remainning()->Resize(9, 0);
                reply.set_tiletype(4, m.tiletypedatas(tile) * 2 + 1);
                reply.set_detailtype(4, m.tiledetaildatas(tile) * 2 + 1);
                reply.set_remainning(4, m.remainning(tile));
            }
            if (spend) {
                if (m.actionpoint() >= SearchTable::MAXACTIONPIONT)
                    SetTimestamp(m.mutable_actionpointtime(), now);
                m.set_actionpoint(m.actionpoint() - 1);
            }
            for (int slot = 0; slot < m.props_size(); ++slot) {
                auto* held = reply.add_props();
                held->set_id(static_cast<std::uint32_t>(slot + 1));
                held->set_count(m.props(slot));
            }
            reply.set_openned(m.openned() * 2);
            reply.set_actionpoint(m.actionpoint());
            *reply.mutable_actionpointtime() = m.actionpointtime();
        });
    if (answer.success())
        PushProgress(request, push);
    return answer;
}

// Settles the running battle's tile as the client does: a win leaves a chest of one yield.
bool SettleBattle(const DevRequest& request, CharacterDataProto& r, bool won,
                  Orvex::Message::CommonMsgWithParamList& push) {
    const auto rows = request.State().Select("SELECT tile FROM search_battles WHERE character = ?",
                                             {std::int64_t{r.id()}});
    if (rows.empty())
        return false;
    request.State().Execute("DELETE FROM search_battles WHERE character = ?",
                            {std::int64_t{r.id()}});
    const int tile = static_cast<int>(std::get<std::int64_t>(rows[0][0]));
    auto& m = *r.mutable_searchmapdata();
    if (m.tiletypedatas_size() != kTiles)
        return false;
    m.set_tiletypedatas(tile, won ? static_cast<std::int32_t>(TileType::Chest)
                                  : static_cast<std::int32_t>(TileType::Empty));
    if (won) {
        m.set_remainning(tile, 17);
        Count(r, Monster, push);
    }
    m.set_tiledetaildatas(tile, 0);
    return true;
}

// Every hero line standing on a hunt task (the hunt system's kind) counts a won hunt.
void CountHuntOnHeroLines(const DevRequest& request, CharacterDataProto& r) {
    const auto lines = ServerTable<Orvex::Config::HeroGrowthConfigTable>(request.Server());
    for (auto& line : *r.mutable_herotasks()) {
        const auto* entry = lines->GetHeroGrowthTaskEntry(line.taskid());
        if (entry != nullptr && Orvex::Config::HeroTaskConfigTable::SystemOf(entry->type()) ==
                                    Orvex::Config::SystemUnlockType::Vitality)
            line.set_progress(line.progress() + 1);
    }
}

// A hunt's end: a won one pays gold (new totals) and counts on the hunt's hero tasks; a hunt of a
// monster tile settles it.
SearchMapMsg VitalitySuccess(const DevRequest& request) {
    const std::string& text = request.Text("radio");
    double radio = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), radio);
    if (error != std::errc() || end != text.data() + text.size() || !(radio >= 0 && radio <= 1))
        throw DevHttpError(400, "radio is no ratio from 0 to 1");
    const bool won = request.Bool("isSucess");
    Orvex::Message::CommonMsgWithParamList push;
    const SearchMapMsg answer =
        Transact<SearchMapMsg>(request, [&](CharacterDataProto& r, SearchMapMsg& reply) {
            // The battle a hunt's start or a monster tile of the board opened, once.
            const bool started = OpenBattles::Close(request.State(), r.id(), "hunt").has_value();
            if (!SettleBattle(request, r, won, push) && !started)
                throw std::runtime_error(OpenBattles::NoneOpen);
            if (won) {
                r.set_vitalitysucesscount(r.vitalitysucesscount() + 1);
                AddHolding(r, kGold, kHuntReward, reply.mutable_items());
                CountHuntOnHeroLines(request, r);
            }
        });
    PushProgress(request, push);
    return answer;
}

// A won encounter brings a blessing chest of one card from the encounter table's loot.
void AddEncounterChest(const DevRequest& request, CharacterDataProto& r, SearchMapMsg& reply) {
    const auto table = ServerTable<Orvex::Config::EncounterTable>(request.Server());
    std::uint32_t id = 0;
    for (const auto& held : r.blesschests())
        id = std::max(id, held.id());
    SeededRandom random(r.id(), ChestDraw, id);
    const auto* loot = table->LootAt(random.Next(table->LootWeightTotal()));
    if (loot == nullptr)
        return;
    auto* chest = r.add_blesschests();
    chest->set_id(id + 1);
    auto* card = chest->add_rewards();
    card->set_id(loot->itemid());
    card->set_count(std::max<std::int64_t>(loot->mincount(), 1));
    *reply.mutable_chest() = *chest;
}

SearchMapMsg FinishEncounter(const DevRequest& request) {
    const bool won = request.Bool("win");
    Orvex::Message::CommonMsgWithParamList push;
    const SearchMapMsg answer =
        Transact<SearchMapMsg>(request, [&](CharacterDataProto& r, SearchMapMsg& reply) {
            // An encounter met in the main battle, not on a tile, settles no tile: its start opened
            // it; a tile's fight opened one too.
            const bool started =
                OpenBattles::Close(request.State(), r.id(), "encounter").has_value();
            if (!SettleBattle(request, r, won, push) && !started)
                throw std::runtime_error(OpenBattles::NoneOpen);
            if (won)
                AddEncounterChest(request, r, reply);
        });
    PushProgress(request, push);
    return answer;
}

Orvex::Message::SuperMarketGiftMsg GetReward(const DevRequest& request) {
    const std::int64_t id = request.Int("id");
    const auto tasks = ServerTable<Orvex::Config::SearchTaskTable>(request.Server());
    const auto* row = id < 0 || id > UINT32_MAX
                          ? nullptr
                          : tasks->GetOneTaskConfig(static_cast<std::uint32_t>(id));
    using Orvex::Message::SuperMarketGiftMsg;
    if (row == nullptr)
        return RefusedReply<SuperMarketGiftMsg>("没有该任务");
    return Transact<SuperMarketGiftMsg>(
        request, [&](CharacterDataProto& r, SuperMarketGiftMsg& reply) {
            Ensure(request, r, platform::DateTime::UtcNow());
            for (auto& task : *r.mutable_searchmapweektask()->mutable_tasks()) {
                if (task.id() != id)
                    continue;
                if (task.rewardget())
                    throw Refusal{"奖励已领取"};
                if (task.progress() < row->count())
                    throw Refusal{"任务未完成"};
                task.set_rewardget(true);
                AddHolding(r, row->itemid(), row->num(), reply.mutable_items());
                return;
            }
            // The week's board holds no such task: a refusal with its reason, not an empty one.
            throw Refusal{"没有该任务"};
        });
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "SearchMap", "Process", SearchMapMsg, Process);
DEVSERVER_ENDPOINT(Game, "SearchMap", "GetReward", Orvex::Message::SuperMarketGiftMsg, GetReward);
DEVSERVER_ENDPOINT(Game, "Vitality", "Success", SearchMapMsg, VitalitySuccess);
DEVSERVER_ENDPOINT(Game, "PVP", "FinishEncounter", SearchMapMsg, FinishEncounter);

}  // namespace devserver
