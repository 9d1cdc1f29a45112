// The idle report claims what the time it covers allows, on the floor it stands on, against the
// server run as its own process, a won boss paying its equipment; and the last floor's boss against
// the server's own record.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "AloneServer.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/OnHookMsg.pb.h"
#include "Messages/PromotionMsg.pb.h"
#include "data/core/CharacterData.h"
#include "devserver/DevServer.h"
#include "devserver/social/DevRankings.h"
#include "devserver/state/SampleCharacter.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Message::BattleHookMsg;
using Orvex::Message::ResponseMsg;
using Orvex::TestSupport::LocalServerCalls;

std::int64_t Now() {
    return platform::DateTime::UtcNow().ToUnixTimeSeconds();
}

Orvex::Message::OneBattleMsg* Record(BattleHookMsg& report, std::int64_t end, std::int32_t kills) {
    auto* battle = report.add_battles();
    battle->mutable_endtime()->set_seconds(end);
    battle->set_win(true);
    battle->set_monstercount(kills);
    battle->set_floor(1);
    return battle;
}

// The character's record as the server stores it.
Orvex::Data::CharacterDataProto Stored(DevServer& server, std::uint32_t id) {
    Orvex::Data::CharacterDataProto record;
    record.ParseFromString(server.State().FindCharacter(id)->Data);
    return record;
}

ResponseMsg Sync(LocalServerCalls& player, const BattleHookMsg& report) {
    return player.Post<ResponseMsg>("/UlmarchGame/CharacterData/Sync",
                                    {{"report", Orvex::Data::SchemaCodec::ToJson(report)}});
}

TEST(IdleReportTest, AReportClaimsWhatItsTimeAllowsOnTheFloorItStandsOn) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();

    // Three kills are paid as the client's rules pay them; two billion in one record are not
    // (the characters made a minute ago, their first reports counting from then).
    std::uint32_t honestId = 0, greedyId = 0;
    server.NewPlayer("idle-honest", &honestId);
    server.NewPlayer("idle-greedy", &greedyId);
    server.EditStopped({honestId, greedyId}, [](Orvex::Data::CharacterDataProto& r) {
        r.mutable_registertime()->set_seconds(r.registertime().seconds() - 60);
    });
    LocalServerCalls honest = server.SignedIn("idle-honest");
    BattleHookMsg three;
    Record(three, Now(), 3);
    const ResponseMsg paid = Sync(honest, three);
    ASSERT_TRUE(paid.success()) << paid.message();
    ASSERT_GT(paid.gold(), 0);

    LocalServerCalls greedy = server.SignedIn("idle-greedy");
    BattleHookMsg many;
    Record(many, Now(), std::numeric_limits<std::int32_t>::max())
        ->set_successivekill(std::numeric_limits<std::int32_t>::max());
    const ResponseMsg bounded = Sync(greedy, many);
    ASSERT_TRUE(bounded.success()) << bounded.message();
    EXPECT_LT(bounded.gold(), paid.gold() * 1000) << "paid " << bounded.gold();
    EXPECT_LT(bounded.exp(), 1e7);

    // A record ending ten years ahead moves the report time to the server's now, no later.
    LocalServerCalls ahead = server.NewPlayer("idle-ahead");
    BattleHookMsg future;
    Record(future, Now() + 10LL * 365 * 24 * 3600, 1);
    ASSERT_TRUE(Sync(ahead, future).success());
    EXPECT_LE(AloneServer::Record(ahead).lastreport().seconds(), Now());

    // Forty won bosses of floor 1: the second stands on floor 2 by then, so the report is told
    // its floor differs and nothing moves; floor 1 then floor 2 climbs two.
    LocalServerCalls climber = server.NewPlayer("idle-climber");
    ASSERT_EQ(AloneServer::Record(climber).floor(), 1u);
    BattleHookMsg bosses;
    for (int i = 0; i < 40; ++i)
        Record(bosses, Now(), 0)->set_isboss(true);
    const std::string before = AloneServer::Record(climber).SerializeAsString();
    const ResponseMsg refused = Sync(climber, bosses);
    EXPECT_EQ(refused.message(), "FloorDiff");
    EXPECT_EQ(refused.floor(), 1u);
    EXPECT_EQ(AloneServer::Record(climber).SerializeAsString(), before);
    BattleHookMsg two;
    Record(two, Now(), 0)->set_isboss(true);
    Record(two, Now(), 0)->set_isboss(true);
    two.mutable_battles(1)->set_floor(2);
    const ResponseMsg climbed = Sync(climber, two);
    EXPECT_TRUE(climbed.success()) << climbed.message();
    EXPECT_EQ(climbed.floor(), 3u);
    // Each boss pays its equipment piece: kept under an id of its own, shown in the boss reward.
    ASSERT_EQ(climbed.equips_size(), 2);
    EXPECT_NE(climbed.equips(0).id(), climbed.equips(1).id());
    EXPECT_NE(climbed.equips(0).eid(), 0u);
    EXPECT_EQ(climbed.bossreward().equip().id(), climbed.equips(0).id());
    const auto stored = AloneServer::Record(climber);
    EXPECT_EQ(stored.equips_size(), 2);
    EXPECT_EQ(server.process->Terminate(), 0);
}

// A report that moves nothing (no record, or a boss of another floor) writes nothing, not even
// the record as it was; one that pays writes it.
TEST(IdleReportTest, AReportThatChangesNothingWritesNothing) {
    DevServerOptions options;
    options.PublishTables = true;
    DevServer server(options);
    server.Start();
    LocalServerCalls player(server);
    ASSERT_NE(player.SignInWithNewCharacter("idle-still", "Still"), 0u);
    const std::int64_t end = Now();
    BattleHookMsg paid;
    Record(paid, end, 3);
    ASSERT_TRUE(Sync(player, paid).success());
    BattleHookMsg elsewhere;
    Record(elsewhere, end, 0)->set_isboss(true);
    elsewhere.mutable_battles(0)->set_floor(5);
    for (const BattleHookMsg& still : {BattleHookMsg(), elsewhere}) {
        const std::int64_t before = server.State().TotalChanges();
        const ResponseMsg reply = Sync(player, still);
        EXPECT_TRUE(reply.success()) << reply.message();
        EXPECT_EQ(server.State().TotalChanges(), before) << still.battles_size();
    }
    BattleHookMsg later;
    Record(later, end + 1, 3);
    const std::int64_t before = server.State().TotalChanges();
    ASSERT_TRUE(Sync(player, later).success());
    EXPECT_GT(server.State().TotalChanges(), before);
    server.Stop();
}

// The sample folder with the stages past `last` left out.
std::string FolderEndingAtFloor(std::uint32_t last) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("idle-stages-" + std::to_string(::getpid()) + "-" + std::to_string(last));
    std::filesystem::remove_all(folder);
    std::filesystem::copy(DevServerOptions::DefaultDataDir(), folder,
                          std::filesystem::copy_options::recursive);
    auto stages = nlohmann::json::parse(std::ifstream(folder / "Stage.json"));
    auto& contents = stages["Contents"];
    for (auto row = contents.begin(); row != contents.end();)
        row = (*row)["Floor"].get<std::uint32_t>() > last ? contents.erase(row) : std::next(row);
    std::ofstream(folder / "Stage.json") << stages.dump();
    return folder.string();
}

// On the last floor a won boss is accepted and the floor stays: there is none above it. The last
// floor is each server's own table's, also with another server's read before it in the process.
TEST(IdleReportTest, AWonBossOnTheLastFloorIsAcceptedAndStaysThere) {
    constexpr std::uint32_t kSampleLast = 60;  // the sample stages' last
    constexpr std::uint32_t kShorterLast = 30;
    const std::string shorter = FolderEndingAtFloor(kShorterLast);
    for (const auto& [folder, last] : {std::pair(DevServerOptions::DefaultDataDir(), kSampleLast),
                                       std::pair(shorter, kShorterLast)}) {
        SCOPED_TRACE(folder);
        DevServerOptions options;
        options.PublishTables = true;
        options.DataDir = folder;
        DevServer server(options);
        server.Start();
        LocalServerCalls player(server);
        const std::uint32_t id =
            player.SignInWithNewCharacter("idle-last-" + std::to_string(last), "Last");
        ASSERT_NE(id, 0u);
        Orvex::Data::CharacterDataProto record = Stored(server, id);
        record.set_floor(last - 1);
        server.State().SetCharacterData(id, record.SerializeAsString());
        // The boss below the last moves on to it; the last's stays.
        for (const std::uint32_t expected : {last, last, last}) {
            BattleHookMsg boss;
            Record(boss, Now(), 0)->set_isboss(true);
            boss.mutable_battles(0)->set_floor(Stored(server, id).floor());
            const ResponseMsg reply = Sync(player, boss);
            EXPECT_TRUE(reply.success()) << reply.message();
            EXPECT_EQ(reply.message(), "");
            EXPECT_EQ(reply.floor(), expected);
        }
        BattleHookMsg normal;
        Record(normal, Now(), 1)->set_floor(last);
        EXPECT_TRUE(Sync(player, normal).success());
        server.Stop();
    }
    std::filesystem::remove_all(shorter);
}

// The rules run ahead of the state's lock on the record the last report stored or read. A record
// changed since by something else (more gold, or an earlier record put back) is the one the next
// report pays on; the change between is never lost.
TEST(IdleReportTest, AReportPaysOnTheRecordAsStoredNotAsItLastSawIt) {
    DevServerOptions options;
    options.PublishTables = true;
    DevServer server(options);
    server.Start();
    LocalServerCalls player(server);
    const std::uint32_t id = player.SignInWithNewCharacter("idle-between", "Between");
    ASSERT_NE(id, 0u);
    const auto stored = [&] { return Stored(server, id); };
    BattleHookMsg report;
    Record(report, Now(), 3);
    ASSERT_TRUE(Sync(player, report).success());
    const auto earlier = stored();
    for (const bool putBack : {false, true}) {
        ASSERT_TRUE(Sync(player, report).success());
        auto between = putBack ? earlier : stored();
        between.set_gold(between.gold() + 1000000);
        server.State().SetCharacterData(id, between.SerializeAsString());
        const ResponseMsg paid = Sync(player, report);
        ASSERT_TRUE(paid.success()) << paid.message();
        EXPECT_GE(paid.gold(), between.gold()) << putBack;
        EXPECT_EQ(stored().gold(), paid.gold()) << putBack;
    }
    server.Stop();
}

// A change under the lock starts from the record a report left parsed only while the stored bytes
// are still the ones it left: a record stored in between is read as stored.
TEST(IdleReportTest, AChangeUnderTheLockReadsTheRecordAsStoredNotAsTheLastReportLeftIt) {
    DevServerOptions options;
    options.PublishTables = true;
    DevServer server(options);
    server.Start();
    LocalServerCalls player(server);
    const std::uint32_t id = player.SignInWithNewCharacter("idle-then-unlock", "Unlocker");
    ASSERT_NE(id, 0u);
    BattleHookMsg report;
    Record(report, Now(), 3);
    ASSERT_TRUE(Sync(player, report).success());
    auto between = Stored(server, id);
    between.set_gold(between.gold() + 1000000);
    server.State().SetCharacterData(id, between.SerializeAsString());
    const auto unlock = [&](std::uint32_t system) {
        return player
            .Post<Orvex::Message::CommonMsg>("/UlmarchGame/CharacterData/UnlockSystem",
                                             {{"ids", std::to_string(system)}})
            .success();
    };
    std::uint32_t opened = 1;
    while (opened <= 60 && !unlock(opened))
        ++opened;
    ASSERT_LE(opened, 60u) << "no system opens for a new character";
    const auto after = Stored(server, id);
    EXPECT_EQ(after.gold(), between.gold());
    EXPECT_NE(after.systemunlock(), between.systemunlock());
    server.Stop();
}

// The offline reward, the fast battle and a potion read and change the record alone: each is
// computed while another request holds the state's lock, and what it answers is what is stored.
TEST(IdleReportTest, SpansAndPotionsAreComputedWhileTheStateIsHeld) {
    DevServerOptions options;
    options.PublishTables = true;
    DevServer server(options);
    server.Start();
    LocalServerCalls player(server);
    const std::uint32_t id = player.SignInWithNewCharacter("idle-ahead", "Ahead");
    ASSERT_NE(id, 0u);
    auto record = Stored(server, id);
    auto* potions = record.add_items();
    potions->set_id(100019);
    potions->set_count(2);
    record.mutable_lastreport()->set_seconds(Now() - 600);
    server.State().SetCharacterData(id, record.SerializeAsString());
    // Read under the lock, the record becomes the one the next requests run ahead on.
    ASSERT_TRUE(player.Post<ResponseMsg>("/UlmarchGame/CharacterData/Offline", {{"smart", "false"}})
                    .success());
    const struct {
        const char* path;
        httplib::Params fields;
    } cases[] = {
        {"/UlmarchGame/CharacterData/FastBattle", {{"smart", "false"}}},
        {"/UlmarchGame/CharacterData/TakeDrug", {}},
        {"/UlmarchGame/CharacterData/Offline", {{"smart", "false"}}},
    };
    for (const auto& c : cases) {
        const std::string before = server.State().FindCharacter(id)->Data;
        const std::uint64_t computed = server.ChangesComputedAhead();
        std::atomic<bool> held{false}, release{false};
        std::thread holder([&] {
            server.State().Transaction([&] {
                held = true;
                const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!release && std::chrono::steady_clock::now() < limit)
                    std::this_thread::yield();
            });
        });
        while (!held)
            std::this_thread::yield();
        ResponseMsg reply;
        std::thread request([&] { reply = player.Post<ResponseMsg>(c.path, c.fields); });
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server.ChangesComputedAhead() == computed &&
               std::chrono::steady_clock::now() < limit)
            std::this_thread::yield();
        EXPECT_GT(server.ChangesComputedAhead(), computed) << c.path << " waited for the lock";
        release = true;
        holder.join();
        request.join();
        EXPECT_TRUE(reply.success()) << c.path << ": " << reply.message();
        const auto after = Stored(server, id);
        EXPECT_NE(after.SerializeAsString(), before) << c.path;
        EXPECT_EQ(after.gold(), reply.gold()) << c.path;
    }
    std::int64_t left = -1;
    const auto last = Stored(server, id);
    for (const auto& item : last.items())
        left = item.id() == 100019 ? item.count() : left;
    EXPECT_EQ(left, 1);  // one potion spent, once
    server.Stop();
}

// A change made under the lock (a promotion) leaves its record as the one the next report runs
// ahead on: a report after it neither runs on the record before it nor parses it again.
TEST(IdleReportTest, AReportAfterAPromotionRunsAheadOnThePromotedRecord) {
    DevServerOptions options;
    options.PublishTables = true;
    options.SampleGear = true;
    DevServer server(options);
    server.Start();
    LocalServerCalls player(server);
    const std::uint32_t id = player.SignInWithNewCharacter("idle-promoted", "Promoted");
    ASSERT_NE(id, 0u);
    BattleHookMsg report;
    Record(report, Now(), 1);
    ASSERT_TRUE(Sync(player, report).success());
    // Where the promotion's conditions hold.
    auto record = Stored(server, id);
    record.set_currentlevel(60);
    record.set_floor(20);
    server.State().SetCharacterData(id, record.SerializeAsString());
    const auto promoted = player.Post<Orvex::Message::PromotionMsg>(
        "/UlmarchGame/Promotion/Promote", {{"type", "0"}});
    ASSERT_TRUE(promoted.success()) << promoted.message();
    const auto stored = server.State().FindCharacter(id);
    const auto seen = server.State().SeenRecord(stored->AccountId, server.Options().ServerId);
    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(*seen->Data == stored->Data) << "the report would run on the record before";
    const auto parsed =
        server.State().TakeParsed(stored->AccountId, server.Options().ServerId, seen->Data);
    ASSERT_NE(parsed, nullptr);
    EXPECT_TRUE(parsed->SerializeAsString() == stored->Data);
    server.Stop();
}

// A change under the lock keeps its record parsed for the player's next request even with no report
// before it, and the players kept parsed are those who changed theirs last: a late comer is not
// left to parse every request because earlier players took every place.
TEST(IdleReportTest, TheRecordsChangedLastAreKeptParsed) {
    DevServerOptions options;
    options.PublishTables = true;
    options.SampleGear = true;
    DevServer server(options);
    server.Start();
    const auto parsedFor = [&](std::uint32_t id) {
        const auto stored = server.State().FindCharacter(id);
        const auto seen = server.State().SeenRecord(stored->AccountId, server.Options().ServerId);
        if (!seen || *seen->Data != stored->Data)
            return false;
        const auto parsed =
            server.State().TakeParsed(stored->AccountId, server.Options().ServerId, seen->Data);
        return parsed != nullptr && parsed->SerializeAsString() == stored->Data;
    };

    LocalServerCalls first(server);
    const std::uint32_t firstId = first.SignInWithNewCharacter("kept-first", "KeptFirst");
    ASSERT_NE(firstId, 0u);
    auto record = Stored(server, firstId);
    record.set_currentlevel(60);
    record.set_floor(20);
    server.State().SetCharacterData(firstId, record.SerializeAsString());
    const auto promoted =
        first.Post<Orvex::Message::PromotionMsg>("/UlmarchGame/Promotion/Promote", {{"type", "0"}});
    ASSERT_TRUE(promoted.success()) << promoted.message();
    EXPECT_TRUE(parsedFor(firstId)) << "a promotion with no report before it";

    constexpr int Players = 80;  // more than are kept parsed
    std::vector<std::uint32_t> ids;
    for (int p = 0; p < Players; ++p) {
        LocalServerCalls player(server);
        const std::string name = "kept-" + std::to_string(p);
        ids.push_back(player.SignInWithNewCharacter(name, "Kept" + std::to_string(p)));
        ASSERT_NE(ids.back(), 0u);
        BattleHookMsg report;
        Record(report, Now(), 1);
        ASSERT_TRUE(Sync(player, report).success());
    }
    EXPECT_TRUE(parsedFor(ids.back())) << "the player who reported last";
    EXPECT_FALSE(parsedFor(ids.front())) << "the first reporter's place went to later ones";
    server.Stop();
}

// A report holding a boss uses the state (the day's task list), so its rules never run ahead of
// the lock: a new day found while the record changed meanwhile starts the day's list once, on the
// record as stored, its claims of the day before gone.
TEST(IdleReportTest, ABossReportOnANewDayStartsTheDaysTasksOnTheStoredRecord) {
    DevServerOptions options;
    options.PublishTables = true;
    DevServer server(options);
    server.Start();
    LocalServerCalls player(server);
    const std::uint32_t id = player.SignInWithNewCharacter("idle-day", "Day");
    ASSERT_NE(id, 0u);
    ASSERT_EQ(player.Status("/UlmarchGame/DailyTask/Refresh", {}), 200);  // the day's list
    BattleHookMsg report;
    Record(report, Now(), 1);
    ASSERT_TRUE(Sync(player, report).success());  // the record the next report runs ahead on
    // Yesterday's list, one task claimed, and the record changed since the report saw it.
    auto between = Stored(server, id);
    ASSERT_GT(between.dailytasks_size(), 0);
    for (auto& task : *between.mutable_dailytasks())
        task.set_reward(true);
    between.set_gold(between.gold() + 5);
    server.State().SetCharacterData(id, between.SerializeAsString());
    server.State().Execute("UPDATE daily_state SET day = day - 1 WHERE character = ?",
                           {std::int64_t{id}});
    BattleHookMsg boss;
    Record(boss, Now(), 0)->set_isboss(true);
    boss.mutable_battles(0)->set_floor(static_cast<std::int32_t>(between.floor()));
    ASSERT_TRUE(Sync(player, boss).success());
    const auto after = Stored(server, id);
    EXPECT_GE(after.gold(), between.gold());
    bool dungeon = false;
    for (const auto& task : after.dailytasks()) {
        EXPECT_FALSE(task.reward()) << "task " << task.id() << " kept the day before's claim";
        if (task.id() == 4)
            dungeon = task.value() == 1;
    }
    EXPECT_TRUE(dungeon) << "the boss counts once in the new day's list";
    server.Stop();
}

// Past the first promotion level a report pays by the minute, and its minutes have a fraction: the
// stored total stays whole, also one an older server left fractional.
TEST(IdleReportTest, APerMinuteReportKeepsTheStoredExperienceWhole) {
    DevServerOptions options;
    options.PublishTables = true;
    DevServer server(options);
    server.Start();
    LocalServerCalls player(server);
    const std::uint32_t id = player.SignInWithNewCharacter("idle-whole", "Whole");
    ASSERT_NE(id, 0u);
    auto record = Stored(server, id);
    record.set_level(2);
    record.set_internallevel(2);
    record.set_currentlevel(30);
    record.set_exp(35490.666671022773);
    record.mutable_lastreport()->set_seconds(Now() - 200);
    server.State().SetCharacterData(id, record.SerializeAsString());
    BattleHookMsg report;
    for (const std::int32_t nanos : {333333333, 666666666}) {
        Record(report, Now() - 100, 3)->mutable_endtime()->set_nanos(nanos);
        const ResponseMsg paid = Sync(player, report);
        ASSERT_TRUE(paid.success()) << paid.message();
        EXPECT_GT(paid.exp(), 35491.0);
        EXPECT_EQ(paid.exp(), std::floor(paid.exp())) << std::to_string(paid.exp());
        EXPECT_EQ(Stored(server, id).exp(), paid.exp());
        report.clear_battles();
    }
    server.Stop();
}

// The combat ranking follows each stored record, whichever of its fields a change moves: one that
// only pays (purse, experience, report time) keeps its power; gear counts again at once.
TEST(IdleReportTest, TheCombatRankingFollowsEveryStoredRecord) {
    DevServerOptions options;
    options.PublishTables = true;
    DevServer server(options);
    server.Start();
    LocalServerCalls player(server);
    const std::uint32_t id = player.SignInWithNewCharacter("idle-ranked", "Ranked");
    ASSERT_NE(id, 0u);
    const auto stored = [&] { return Stored(server, id); };
    const auto ranked = [&] {
        return std::get<std::int64_t>(server.State().Select(
            "SELECT combat FROM character_scores WHERE id = ?", {std::int64_t{id}})[0][0]);
    };
    const auto store = [&](const auto& change) {
        auto record = stored();
        change(record);
        server.State().SetCharacterData(id, record.SerializeAsString());
    };
    // The figure the client's own summary shows for the stored record.
    const auto shown = [&] {
        Orvex::Data::CharacterData character(
            std::make_shared<Orvex::Data::CharacterDataProto>(stored()));
        character.InitCache();
        return std::int64_t{character.GetSimpleUserDataByCfgId(0).combatpoint()};
    };
    BattleHookMsg paid;
    Record(paid, Now(), 3);
    ASSERT_TRUE(Sync(player, paid).success());
    const std::int64_t plain = ranked();
    EXPECT_EQ(plain, DevRankings::CombatOf(stored()));
    store([](Orvex::Data::CharacterDataProto& r) {
        AddSampleGear(r);
        r.set_gold(r.gold() + 1);
    });
    const std::int64_t geared = ranked();
    EXPECT_EQ(geared, DevRankings::CombatOf(stored()));
    EXPECT_GT(geared, plain);
    EXPECT_EQ(geared, shown());
    store([](Orvex::Data::CharacterDataProto& r) {
        r.set_gold(r.gold() + 5);
        r.set_exp(r.exp() + 7);
        r.mutable_lastreport()->set_seconds(Now());
    });
    EXPECT_EQ(ranked(), geared);
    EXPECT_EQ(ranked(), DevRankings::CombatOf(stored()));
    // The floor is kept from the stored bytes too, beside a power the record's payout left alone.
    const auto floor = [&] {
        return std::get<std::int64_t>(server.State().Select(
            "SELECT floor FROM character_scores WHERE id = ?", {std::int64_t{id}})[0][0]);
    };
    store([](Orvex::Data::CharacterDataProto& r) {
        r.set_floor(r.floor() + 2);
        r.set_gold(r.gold() + 1);
    });
    EXPECT_EQ(floor(), stored().floor());
    EXPECT_EQ(ranked(), DevRankings::CombatOf(stored()));
    store([](Orvex::Data::CharacterDataProto& r) { r.set_gold(r.gold() + 1); });
    EXPECT_EQ(floor(), stored().floor());
    EXPECT_EQ(ranked(), DevRankings::CombatOf(stored()));
    // A promotion's stage is counted from: the power moves with it.
    // A summary made before a change of the stage alone, with the new stage set, is the one made
    // after: what the ranking counts a promotion from.
    const auto summary = [](const Orvex::Data::CharacterDataProto& r) {
        Orvex::Data::CharacterData character(std::make_shared<Orvex::Data::CharacterDataProto>(r));
        character.InitCache();
        return character.MakeSimpleUserData(0);
    };
    auto before = summary(stored());
    const std::int64_t unpromoted = ranked();
    store([](Orvex::Data::CharacterDataProto& r) { r.set_internallevel(r.internallevel() + 1); });
    Orvex::Data::CharacterData::SetSummaryStage(before, stored().internallevel());
    EXPECT_EQ(before.SerializeAsString(), summary(stored()).SerializeAsString());
    const std::int64_t promoted = ranked();
    EXPECT_NE(promoted, geared);
    EXPECT_EQ(promoted, shown());
    // The stage back, and a stage changed with the gear: each counted as shown.
    store([](Orvex::Data::CharacterDataProto& r) { r.set_internallevel(r.internallevel() - 1); });
    EXPECT_EQ(ranked(), unpromoted);
    store([](Orvex::Data::CharacterDataProto& r) {
        r.set_internallevel(r.internallevel() + 1);
        r.clear_equip1();
    });
    EXPECT_LT(ranked(), promoted);
    EXPECT_EQ(ranked(), shown());
    EXPECT_EQ(ranked(), DevRankings::CombatOf(stored()));
    // Past the first level a stage also moves the blessing's tiers: a new level counts afresh, each
    // stage after it from what the stage does not move, and both as a whole count does.
    std::set<std::int64_t> counted;
    for (const auto& [level, stage] :
         {std::pair{3u, 1}, {3u, 2}, {3u, 1}, {4u, 2}, {4u, 1}, {4u, 2}}) {
        store([&](Orvex::Data::CharacterDataProto& r) {
            r.set_level(level);
            r.set_internallevel(stage);
        });
        EXPECT_EQ(ranked(), DevRankings::CombatOf(stored())) << level << "/" << stage;
        EXPECT_EQ(ranked(), shown()) << level << "/" << stage;
        counted.insert(ranked());
    }
    EXPECT_EQ(counted.size(), 4u);  // every stage counts its own figure
    server.Stop();
}

// A hero task that collects an item drops it from won fights while it runs, by the task's chance
// (task 1002 of line 1001: three of 300001, at 50%): the reply carries the new total as stored, up
// to what the task asks; a lost fight, and a line on another kind of task, drop nothing.
TEST(IdleReportTest, WonFightsDropTheItemAHeroTaskCollectsUntilItIsHeld) {
    DevServerOptions options;
    options.PublishTables = true;
    DevServer server(options);
    server.Start();
    constexpr std::uint32_t kKey = 300001;
    const auto held = [](const Orvex::Data::CharacterDataProto& r) {
        for (const auto& item : r.items()) {
            if (item.id() == kKey)
                return item.count();
        }
        return std::int64_t{0};
    };
    const auto onTask = [&](LocalServerCalls& player, std::uint32_t task) {
        const std::uint32_t id = player.SignInWithNewCharacter("idle-task-" + std::to_string(task),
                                                               "Task" + std::to_string(task));
        auto record = Stored(server, id);
        record.mutable_registertime()->set_seconds(Now() - 600);
        auto* line = record.add_herotasks();
        line->set_id(1001);
        line->set_taskid(task);
        server.State().SetCharacterData(id, record.SerializeAsString());
        return id;
    };
    const auto fights = [](std::int64_t end, bool won) {
        BattleHookMsg report;
        for (int i = 0; i < 20; ++i)
            Record(report, end, 2)->set_win(won);
        return report;
    };

    LocalServerCalls collector(server);
    const std::uint32_t id = onTask(collector, 1002);
    const ResponseMsg lost = Sync(collector, fights(Now() - 300, false));
    ASSERT_TRUE(lost.success()) << lost.message();
    EXPECT_EQ(lost.herotaskitems_size(), 0);
    EXPECT_EQ(held(Stored(server, id)), 0);
    const ResponseMsg won = Sync(collector, fights(Now() - 200, true));
    ASSERT_TRUE(won.success()) << won.message();
    ASSERT_EQ(won.herotaskitems_size(), 1);
    EXPECT_EQ(won.herotaskitems(0).id(), kKey);
    EXPECT_EQ(won.herotaskitems(0).count(), 3);
    EXPECT_EQ(held(Stored(server, id)), 3);
    // Held as the task asks: the next fights drop no more.
    const ResponseMsg after = Sync(collector, fights(Now() - 100, true));
    EXPECT_EQ(after.herotaskitems_size(), 0);
    EXPECT_EQ(held(Stored(server, id)), 3);

    LocalServerCalls killer(server);
    const std::uint32_t killerId = onTask(killer, 1001);
    EXPECT_EQ(Sync(killer, fights(Now() - 100, true)).herotaskitems_size(), 0);
    EXPECT_EQ(held(Stored(server, killerId)), 0);
    server.Stop();
}

}  // namespace
}  // namespace devserver
