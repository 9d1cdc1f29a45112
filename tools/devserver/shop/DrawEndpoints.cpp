// The game server's pool draws and the daily gift. A draw is paid as the client's pool panels
// price it (the shared pool settings and pool rules), in an open pool only. It picks a draw type,
// a good and a count with the pool table's own rules (the pool's draws so far as the draw count);
// each result advances the pool's pity rules, and a rule whose progress reaches its Count gives its
// good in place of the drawn one and starts again. The record keeps the counts and the progress;
// each request changes it in one transaction or not at all; then the limited gifts the record
// newly meets are unlocked and pushed. Local rules are in the README.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/DrawMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/idle/TowerShopTable.h"
#include "data/idle/TowerWeeklyTaskTable.h"
#include "data/shop/DailyGiftTable.h"
#include "data/shop/DrawPoolRules.h"
#include "data/shop/DrawPoolSettings.h"
#include "data/shop/DrawProbNewYearTable.h"
#include "data/shop/DrawPoolTimeLimitTable.h"
#include "data/shop/DrawProbTable.h"
#include "data/shop/DrawRecords.h"
#include "data/shop/DrawTable.h"
#include "devserver/DevServerOptions.h"
#include "devserver/state/ActivityClock.h"
#include "devserver/activities/ActivityRecords.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/Refusal.h"
#include "devserver/idle/TowerRecord.h"
#include "devserver/progression/DailyTaskCounts.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/shop/ShopPush.h"
#include "devserver/state/DevTables.h"
#include "devserver/state/SeededRandom.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"
#include "platform/io/Files.h"

namespace devserver {
namespace {

using Orvex::Config::ConfigsExtensions;
using Orvex::Config::DrawProbTable;
using Orvex::Config::DrawRewardConfig;
using Orvex::Config::DrawType;
using Orvex::Config::DrawTypeRules;
using Orvex::Config::OneDrawTypeConfig;
using Orvex::Config::PreparedDrawPool;
using Orvex::Config::SupportArtifactTable;
using Orvex::Data::CharacterDataProto;
using Orvex::Data::DrawCountProto;
using Orvex::Data::DrawRecords;
using Orvex::Message::CommonMsg;
using Orvex::Message::DrawMsg;
using Orvex::Message::SuperMarketGiftMsg;

using Orvex::Draw::DrawPanelKind;
using Orvex::Draw::DrawPoolSetting;
using Orvex::Draw::DrawPoolSettings;
namespace DrawPoolRules = Orvex::Draw::DrawPoolRules;

constexpr std::int64_t kSinglePrice = 100;  // the vow draw's diamonds without a vow ticket
constexpr std::int32_t kFriendFreeSummons = 3;
constexpr std::int32_t kDailyGiftBuys = 6;
constexpr std::uint32_t kFriendPool = 2, kFriendPool2 = 3;  // the friendship points' pools
constexpr std::uint32_t kTowerPool = 9;  // the tower draw's prizes (the draw menu's tower page)

DrawCountProto& PoolRecord(CharacterDataProto& record, std::uint32_t poolId) {
    for (auto& pool : *record.mutable_drawpooldata()) {
        if (pool.poolid() == poolId)
            return pool;
    }
    DrawCountProto& added = *record.add_drawpooldata();
    added.set_poolid(poolId);
    return added;
}

// The good of id in the pool, with its draw type; null when no row holds it.
const DrawRewardConfig* FindGood(const PreparedDrawPool& pool, std::uint32_t id,
                                 std::uint32_t& type) {
    for (const OneDrawTypeConfig& row : pool.Pool().pool()) {
        for (const DrawRewardConfig& good : row.goods()) {
            if (good.id() == id) {
                type = row.id();
                return &good;
            }
        }
    }
    return nullptr;
}

// A new supporter artifact of kind `eid`, first of its kind when the handbook lacks the kind.
void GrantSupporterArtifact(CharacterDataProto& record, std::uint32_t eid,
                            Orvex::Message::DrawRewardMsg& result) {
    std::uint32_t id = 1;
    for (const auto& owned : record.supporterartifacts())
        id = std::max(id, owned.id() + 1);
    const auto& book = record.supporterartifacthandbook();
    const bool first = std::none_of(book.begin(), book.end(),
                                    [eid](const auto& entry) { return entry.eid() == eid; });
    auto& artifact = *record.add_supporterartifacts();
    artifact.set_id(id);
    artifact.set_eid(eid);
    artifact.set_level(1);
    artifact.set_isnew(first);
    if (first) {
        auto& entry = *record.add_supporterartifacthandbook();
        entry.set_eid(eid);
        entry.set_isget(true);
    }
    *result.mutable_supporterartifact() = artifact;
}

// A supporter good adds the supporter, or one duplicate when it is owned; a good naming a supporter
// artifact kind adds one piece of it a draw; any other adds the item.
void Grant(CharacterDataProto& record, std::uint32_t type, std::uint32_t id, std::int32_t count,
           const SupportArtifactTable& artifacts, DrawMsg& reply) {
    auto& result = *reply.add_rewards();
    result.set_typeid_(type);
    result.mutable_rewarditem()->set_id(id);
    result.mutable_rewarditem()->set_count(count);
    if (!DrawTypeRules::IsSupporterType(type) &&
        type != static_cast<std::uint32_t>(DrawType::SpecialSupporter)) {
        if (artifacts.Contents().Contains(id)) {
            for (std::int32_t i = 0; i < count; ++i)
                GrantSupporterArtifact(record, id, result);
            return;
        }
        AddHolding(record, id, count, nullptr);
        result.mutable_item()->set_id(id);
        result.mutable_item()->set_count(Holding(record, id));
        return;
    }
    for (const auto& supporter : record.supporters()) {
        if (supporter.id() != id)
            continue;
        for (auto& spare : *record.mutable_superfluoussupporters()) {
            if (spare.id() == id) {
                spare.set_count(spare.count() + count);
                *result.mutable_superfluoussupporter() = spare;
                return;
            }
        }
        auto& spare = *record.add_superfluoussupporters();
        spare.set_id(id);
        spare.set_count(count);
        *result.mutable_superfluoussupporter() = spare;
        return;
    }
    auto& supporter = *record.add_supporters();
    supporter.set_id(id);
    supporter.set_level(1);
    *result.mutable_supporter() = supporter;
}

// One ticket when the player holds one (ticket 0: none), else `price` diamonds.
void PayForDraw(CharacterDataProto& record, std::uint32_t ticket, std::int64_t price) {
    if (ticket != 0 && Holding(record, ticket) > 0) {
        AddHolding(record, ticket, -1, nullptr);
        return;
    }
    if (record.diamond() < price)
        throw Refusal{"钻石不足"};
    AddHolding(record, ConfigsExtensions::DIAMOND_ID, -price, nullptr);
    record.set_diamondconsume(record.diamondconsume() + price);
}

// The pool panels' settings of the server's data folder, read once per folder.
const DrawPoolSettings& PoolSettings(const DevServer& server) {
    static std::mutex lock;
    static std::map<std::string, DrawPoolSettings> read;
    std::lock_guard<std::mutex> hold(lock);
    auto it = read.find(server.Options().DataDir);
    if (it == read.end()) {
        const std::string json = platform::Files::ReadAllText(
            std::filesystem::path(server.Options().DataDir) / DrawPoolSettings::FileName);
        it = read.emplace(server.Options().DataDir, DrawPoolSettings::Parse(json)).first;
    }
    return it->second;
}

platform::DateTime TimeOf(const google::protobuf::Timestamp& stamp) {
    return platform::DateTime::FromUnixTimeSeconds(stamp.seconds());
}

// The server name the client reads from the login ("ServerName"), else the listed one.
bool IsTovrik(const DevServerOptions& options) {
    const auto it = options.LoginExtraParams.find("ServerName");
    return (it != options.LoginExtraParams.end() ? it->second : options.ServerName) == "Tovrik";
}

bool HasMonthCard(const CharacterDataProto& record, platform::DateTime now) {
    return record.has_monthcardcutoff() && TimeOf(record.monthcardcutoff()).Date() >= now.Date();
}

// Pool 4 for a day from the draw unlock until its first ten-draw; others inside their window.
void RequireOpen(const DevRequest& request, const CharacterDataProto& record, std::uint32_t poolId,
                 const DrawCountProto& counts) {
    const platform::DateTime now = ActivityClock::Now();
    bool open = false;
    if (poolId == DrawPoolRules::FirstSpecialPool) {
        open = TimeOf(record.drawunlocktime()).AddDays(1) >= now &&
               counts.totaltenconsecutivelydrawcount() == 0;
    } else {
        const auto limits = ServerTable<Orvex::Config::DrawPoolTimeLimitTable>(request.Server());
        open = limits->IsTimeMatch(poolId, now, ActivityClock::ServerOpenTime());
    }
    if (!open)
        throw Refusal{"卡池未开放"};
}

// Takes the price of one request and answers how many draws it buys, with the ticket item the
// reply reports. Nothing is taken when the player cannot pay.
struct Paid {
    int Draws = 1;
    std::uint32_t Ticket = 0;
};

Paid PayMain(const DevRequest& request, CharacterDataProto& record, const DrawPoolSetting& pool,
             const DrawCountProto& counts, bool ten) {
    Paid paid{ten ? 10 : 1, ten ? pool.TenDrawTicketId : pool.DrawTicketId};
    const platform::DateTime now = ActivityClock::Now();
    if (ten) {
        const bool tap = IsTovrik(request.Server().Options());
        PayForDraw(record, paid.Ticket,
                   DrawPoolRules::TenDrawCost(counts.totaltenconsecutivelydrawcount(), tap,
                                              TimeOf(record.drawunlocktime()), now));
        return paid;
    }
    if (record.totaldrawcount() == 0)  // the account's first draw
        return paid;
    if (Holding(record, paid.Ticket) <= 0 && HasMonthCard(record, now) &&
        record.dailyfreedrawcount() > 0) {
        PayForDraw(record, paid.Ticket, DrawPoolRules::MonthCardSinglePrice);
        record.set_dailyfreedrawcount(record.dailyfreedrawcount() - 1);
        return paid;
    }
    PayForDraw(record, paid.Ticket, pool.SingleDrawCost);
    return paid;
}

// The day's free draw gives three summons; else 30 friendship points a summon, up to ten.
Paid PayFriend(CharacterDataProto& record, bool ten, DrawMsg& reply) {
    if (ten)
        throw Refusal{"该卡池不能十连抽"};
    Paid paid{kFriendFreeSummons, ConfigsExtensions::FRIEND_COIN_ID};
    if (record.dailyfreefrienddrawcount() > 0) {
        record.set_dailyfreefrienddrawcount(record.dailyfreefrienddrawcount() - 1);
        return paid;
    }
    const std::int64_t points = Holding(record, ConfigsExtensions::FRIEND_COIN_ID);
    if (points < DrawPoolRules::FriendDrawPoints)
        throw Refusal{"友情点不足"};
    paid.Draws = DrawPoolRules::FriendDraws(points);
    AddHolding(record, ConfigsExtensions::FRIEND_COIN_ID,
               -std::int64_t{paid.Draws} * DrawPoolRules::FriendDrawPoints, reply.mutable_items());
    return paid;
}

Paid Pay(const DevRequest& request, CharacterDataProto& record, const DrawPoolSetting& pool,
         const DrawCountProto& counts, bool ten, DrawMsg& reply) {
    switch (pool.Kind) {
        case DrawPanelKind::Main:
            return PayMain(request, record, pool, counts, ten);
        case DrawPanelKind::Friend:
            return PayFriend(record, ten, reply);
        default: {
            // The pool's own ticket when it has one, else the base price.
            const std::uint32_t ticket = ten ? pool.TenDrawTicketId : pool.DrawTicketId;
            const std::int64_t price = ten ? pool.TenDrawCost : pool.SingleDrawCost;
            PayForDraw(record, ticket, price);
            return {ten ? 10 : 1, ticket != 0 ? ticket : ConfigsExtensions::DRAW_TICKET_ID};
        }
    }
}

void FillDrawReply(const CharacterDataProto& record, std::uint32_t ticket, DrawMsg& reply) {
    reply.set_success(true);
    reply.set_totaldrawcount(record.totaldrawcount());
    reply.set_totaltenconsecutivelydrawcount(record.totaltenconsecutivelydrawcount());
    reply.set_dailyfreedrawcount(record.dailyfreedrawcount());
    reply.set_diamond(record.diamond());
    reply.set_diamondconsume(record.diamondconsume());
    reply.set_havedrawtargetlegendinactivity(record.havedrawtargetlegendinactivity());
    reply.set_drawcountbeforelegendinactivity(record.drawcountbeforelegendinactivity());
    reply.mutable_drawticket()->set_id(ticket);
    reply.mutable_drawticket()->set_count(Holding(record, ticket));
}

void DrawOnce(CharacterDataProto& record, const PreparedDrawPool& pool,
              const SupportArtifactTable& artifacts, DrawCountProto& counts, DrawMsg& reply) {
    // Seeded by the pool's draws so far: a play draws the same from run to run, whatever else drew
    // from the shared source before (the server's threads and the battle share it).
    constexpr std::uint32_t kPoolDraw = 10;  // the stream's kind
    SeededRandom random(record.id(), kPoolDraw,
                        static_cast<std::int64_t>(std::uint64_t{pool.PoolId()} << 32 |
                                                  static_cast<std::uint32_t>(counts.drawcount())));
    const OneDrawTypeConfig& row = pool.RandomDrawType({}, random);
    const DrawRewardConfig* good =
        &DrawTypeRules::RandomReward(row, counts.drawcount(), {}, random);
    std::uint32_t type = row.id();
    for (const auto& rule : pool.Pool().security()) {
        bool applies = rule.poolid().empty();
        for (std::uint32_t id : rule.poolid())
            applies = applies || id == pool.PoolId();
        if (!applies)
            continue;
        DrawRecords::IncreaseProgress(counts, rule.id());
        if (DrawRecords::TryGetSecurityProgress(counts, rule.id()) < rule.count())
            continue;
        DrawRecords::SetSecurityProgress(counts, rule.id(), 0);
        std::uint32_t pityType = 0;
        if (const DrawRewardConfig* pity = FindGood(pool, rule.goodsid(), pityType)) {
            good = pity;
            type = pityType;
        }
    }
    counts.set_drawcount(counts.drawcount() + 1);
    Grant(record, type, good->id(), DrawTypeRules::RandomCount(*good, random), artifacts, reply);
}

DrawMsg Draw(const DevRequest& request, bool ten) {
    const auto poolId = static_cast<std::uint32_t>(request.Int("poolId"));
    const auto pools = ServerTable<DrawProbTable>(request.Server());
    const auto artifacts = ServerTable<SupportArtifactTable>(request.Server());
    DrawMsg answer;
    std::vector<Orvex::Data::LimitGiftProto> unlocked;
    try {
        const PreparedDrawPool& pool = pools->GetPoolById(poolId);
        const DrawPoolSetting* setting = PoolSettings(request.Server()).Find(poolId);
        if (setting == nullptr)
            return RefusedReply<DrawMsg>("没有该卡池的价格");
        answer = Transact<DrawMsg>(request, [&](CharacterDataProto& record, DrawMsg& reply) {
            DrawCountProto& counts = PoolRecord(record, poolId);
            RequireOpen(request, record, poolId, counts);
            const Paid paid = Pay(request, record, *setting, counts, ten, reply);
            const std::uint32_t ticket = paid.Ticket;
            for (int i = 0; i < paid.Draws; ++i)
                DrawOnce(record, pool, *artifacts, counts, reply);
            if (ten) {
                counts.set_totaltenconsecutivelydrawcount(counts.totaltenconsecutivelydrawcount() +
                                                          1);
                record.set_totaltenconsecutivelydrawcount(record.totaltenconsecutivelydrawcount() +
                                                          1);
            } else {
                counts.set_totaldrawcount(counts.totaldrawcount() + 1);
                record.set_totaldrawcount(record.totaldrawcount() + 1);
            }
            FillDrawReply(record, ticket, reply);
            // The friend pools' single draws do not count for the day's draw task.
            if (ten || (poolId != kFriendPool && poolId != kFriendPool2))
                DailyTaskCounts::Count(request, record, DailyTaskCounts::DrawCount, ten ? 10 : 1);
            unlocked = UnlockLimitGifts(request, record);
        });
    } catch (const std::runtime_error& missing) {  // no such pool
        return RefusedReply<DrawMsg>(missing.what());
    }
    if (answer.success())
        PushLimitGifts(request, unlocked);
    return answer;
}

DrawMsg DrawSingle(const DevRequest& request) {
    return Draw(request, false);
}

DrawMsg DrawTen(const DevRequest& request) {
    return Draw(request, true);
}

// The tower's draw: the week's reward draw once when the finished week's task gave its ticket, else
// the tower-shop price of the draw ticket (counted as one more draw bought); the prize is drawn
// from the tower pool without pity.
DrawMsg DrawTower(const DevRequest& request) {
    const auto pools = ServerTable<DrawProbTable>(request.Server());
    const auto artifacts = ServerTable<SupportArtifactTable>(request.Server());
    const auto shop = ServerTable<Orvex::Config::TowerShopTable>(request.Server());
    const auto tasks = ServerTable<Orvex::Config::TowerWeeklyTaskTable>(request.Server());
    const PreparedDrawPool& pool = pools->GetPoolById(kTowerPool);
    const auto& ticket = shop->GetCommodity(Orvex::Config::TowerShopTable::DRAW_KEY);
    return Transact<DrawMsg>(request, [&](CharacterDataProto& record, DrawMsg& reply) {
        auto& week = *TowerOf(record).mutable_weekreward();
        const bool rewarded = !week.isdrawn() && week.week() > 0 && week.progress() > 0 &&
                              tasks->Contents().Contains(week.week()) &&
                              tasks->GetTask(week.week()).isticket();
        if (rewarded) {
            week.set_isdrawn(true);
        } else {
            if (Holding(record, ticket.coinid()) < ticket.price())
                throw Refusal{"试炼币不足"};
            AddHolding(record, ticket.coinid(), -ticket.price(), reply.mutable_items());
            Orvex::Data::GiftProto* bought = nullptr;
            for (auto& goods : *record.mutable_towershopdata()) {
                if (goods.id() == Orvex::Config::TowerShopTable::DRAW_KEY)
                    bought = &goods;
            }
            if (bought == nullptr) {
                bought = record.add_towershopdata();
                bought->set_id(Orvex::Config::TowerShopTable::DRAW_KEY);
            }
            bought->set_boughttime(bought->boughttime() + 1);
        }
        const OneDrawTypeConfig& row = pool.RandomDrawType({});
        const DrawRewardConfig& good = DrawTypeRules::RandomReward(row, 0, {});
        Grant(record, row.id(), good.id(), DrawTypeRules::RandomCount(good), *artifacts, reply);
        FillDrawReply(record, ConfigsExtensions::TEST_DRAW_TICKET_ID, reply);
        DailyTaskCounts::Count(request, record, DailyTaskCounts::DrawCount, 1);
    });
}

// One draw of the New-Year vow's draw types for a vow ticket (else 100 diamonds); no pity.
DrawMsg DrawNewYear(const DevRequest& request) {
    const auto types = ServerTable<Orvex::Config::DrawProbNewYearTable>(request.Server());
    const auto artifacts = ServerTable<SupportArtifactTable>(request.Server());
    return Transact<DrawMsg>(request, [&](CharacterDataProto& record, DrawMsg& reply) {
        // Seeded by the tags and diamonds spent so far: a play's vows draw the same from run to run.
        constexpr std::uint32_t kVowDraw = 11;  // the stream's kind
        SeededRandom random(
            record.id(), kVowDraw,
            static_cast<std::int64_t>(std::uint64_t{static_cast<std::uint32_t>(
                                          Holding(record, ConfigsExtensions::VowTicket))}
                                          << 32 |
                                      static_cast<std::uint32_t>(record.diamondconsume())));
        PayForDraw(record, ConfigsExtensions::VowTicket, kSinglePrice);
        const OneDrawTypeConfig& row = types->RandomDrawType({}, random);
        const DrawRewardConfig& good = DrawTypeRules::RandomReward(row, 0, {}, random);
        Grant(record, row.id(), good.id(), DrawTypeRules::RandomCount(good, random), *artifacts,
              reply);
        FillDrawReply(record, ConfigsExtensions::VowTicket, reply);
    });
}

// --- activity draws ---------------------------------------------------------------------------------

// The prize of a character's activity draw `key` comes from the prizes it has won there (`mask`):
// a play's prizes repeat from run to run, whatever moment it draws at.
SeededRandom WheelRandom(std::uint32_t character, std::uint32_t key, std::int32_t mask) {
    constexpr std::uint32_t kWheelDraw = 9;  // the stream's kind
    return SeededRandom(
        character, kWheelDraw,
        static_cast<std::int64_t>(std::uint64_t{key} << 32 | static_cast<std::uint32_t>(mask)));
}

// "key": one prize of the activity draw not yet won, for the diamonds of the prizes won so far; the
// prize's bit is set in the record's claimed mask, whose new value Message carries.
SuperMarketGiftMsg DrawActivityPrize(const DevRequest& request) {
    const auto key = static_cast<std::uint32_t>(request.Int("key"));
    const auto draws = ServerTable<Orvex::Config::DrawTable>(request.Server());
    if (!draws->Contents().Contains(key)) {
        SuperMarketGiftMsg refused;
        refused.set_message("没有该活动");
        return refused;
    }
    return Transact<SuperMarketGiftMsg>(
        request, [&](CharacterDataProto& record, SuperMarketGiftMsg& reply) {
            auto* contents = record.mutable_activitydrawdata()->mutable_contents();
            Orvex::Data::BossFightProto::ContentsEntry* mask = nullptr;
            for (auto& entry : *contents) {
                if (entry.key() == key)
                    mask = &entry;
            }
            if (mask == nullptr) {
                mask = contents->Add();
                mask->set_key(key);
            }
            const std::int64_t price =
                draws->GetCost(std::popcount(static_cast<std::uint32_t>(mask->value())), key);
            std::int32_t index = -1;
            SeededRandom random = WheelRandom(record.id(), key, mask->value());
            const auto* prize = draws->GetRandomReward(key, mask->value(), index, random);
            if (prize == nullptr)
                throw Refusal{"奖励已经全部领取"};
            if (record.diamond() < price)
                throw Refusal{"钻石不足"};
            AddHolding(record, ConfigsExtensions::DIAMOND_ID, -price, reply.mutable_items());
            record.set_diamondconsume(record.diamondconsume() + price);
            if (prize->itemtype() == 1)
                AddHolding(record, prize->itemid(), prize->num(), reply.mutable_items());
            if (index < 32)
                mask->set_value(static_cast<std::int32_t>(
                    static_cast<std::uint32_t>(mask->value()) | (1u << index)));
            reply.set_message(std::to_string(mask->value()));
            reply.set_diamond(record.diamond());
            reply.set_diamondconsume(record.diamondconsume());
        });
}

// --- daily gift --------------------------------------------------------------------------------------

// A new offer: slot i from pool i of the current server day's row (the day counted from the
// record's creation), its reward drawn by weight.
CommonMsg RefreshDailyGift(const DevRequest& request) {
    const auto table = ServerTable<Orvex::Config::DailyGiftTable>(request.Server());
    return Transact<CommonMsg>(request, [&](CharacterDataProto& record, CommonMsg& reply) {
        const auto& row = table->GetDailyGiftEntryByDay(1);
        auto& data = *record.mutable_dailygiftdata();
        data.clear_key();
        data.clear_indexes();
        for (int i = 0; i < row.pool_size(); ++i) {
            data.add_key(table->Day(row));
            data.add_indexes(table->RandomGift(row, i));
        }
        SetTimestamp(data.mutable_lastrefreshtime(), platform::DateTime::UtcNow());
        reply.set_message(Orvex::Data::SchemaCodec::ToJson(data));
    });
}

// "Index": the slot chosen for the next purchase, while fewer than six were bought.
CommonMsg SelectDailyGift(const DevRequest& request) {
    const std::int64_t index = request.Int("Index");
    return Transact<CommonMsg>(request, [&](CharacterDataProto& record, CommonMsg& reply) {
        RollActivityDay(request.Server(), record);
        auto& data = *record.mutable_dailygiftdata();
        if (index < 0 || index >= data.indexes_size()) {
            throw Refusal{"没有该礼包"};
        }
        if (data.buycount() >= kDailyGiftBuys) {
            throw Refusal{"今日购买次数已用完"};
        }
        data.set_selected(static_cast<std::int32_t>(index));
        reply.set_message(Orvex::Data::SchemaCodec::ToJson(data));
    });
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "Draw", "Single", DrawMsg, DrawSingle);
DEVSERVER_ENDPOINT(Game, "Draw", "TenConsecutively", DrawMsg, DrawTen);
DEVSERVER_ENDPOINT(Game, "Draw", "TowerDraw", DrawMsg, DrawTower);
DEVSERVER_ENDPOINT(Game, "Activity", "NewYearDraw", DrawMsg, DrawNewYear);
DEVSERVER_ENDPOINT(Game, "Activity", "GetRewardActivityDrawNew", SuperMarketGiftMsg,
                   DrawActivityPrize);
DEVSERVER_ENDPOINT(Game, "Activity", "DailyGiftRefresh", CommonMsg, RefreshDailyGift);
DEVSERVER_ENDPOINT(Game, "Activity", "DailyGiftSelect", CommonMsg, SelectDailyGift);

}  // namespace devserver
