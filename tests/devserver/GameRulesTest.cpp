// Rules of the guild and duel endpoints that a player's requests cannot get around: a boss fight
// under way or won is ended only by the paid reset, a member's leaving keeps the guild's level,
// ranks of the guild decide who may kick whom and edit the guild, a duel's finish counts only
// after a successful start, artifact 1 is handed out when its timed unlock is over or the hero
// stands where the floor-29 boss asks for it, a promotion step waits for its stage's conditions,
// the sample guild boss run's characters join a led, promoted guild whose fight is open, a new
// character holds the day's trial attempts and the day's turn gives them back, and a change of
// several records stores all or none.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "devserver/DevServer.h"
#include "devserver/modes/GroupRooms.h"
#include "devserver/state/GroupRoomStore.h"
#include "devserver/social/DevGuilds.h"
#include "support/LocalServerCalls.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::TestSupport::LocalServerCalls;

struct Player {
    LocalServerCalls Calls;
    std::uint32_t Id = 0;

    nlohmann::json Post(const std::string& path, const httplib::Params& fields) {
        return nlohmann::json::parse(Calls.PostText(path, fields));
    }
    bool Succeeds(const std::string& path, const httplib::Params& fields) {
        return Post(path, fields).value("Success", false);
    }
};

class GameRulesTest : public ::testing::Test {
protected:
    void SetUp() override { server.Start(); }
    void TearDown() override { server.Stop(); }

    Player NewPlayer() {
        Player p{LocalServerCalls(server, 1000), 0};
        const std::string n = std::to_string(++players);
        p.Id = p.Calls.SignInWithNewCharacter("rules-" + n, "G" + n);
        EXPECT_NE(p.Id, 0u);
        return p;
    }
    void Edit(std::uint32_t character, const std::function<void(CharacterDataProto&)>& change) {
        CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(character)->Data);
        change(record);
        server.State().SetCharacterData(character, record.SerializeAsString());
    }
    // A guild of `owner` with the others as accepted members; its id.
    std::string GuildOf(Player& owner, std::vector<Player*> members) {
        Edit(owner.Id, [](CharacterDataProto& r) { r.set_diamond(100); });
        const auto created =
            owner.Post("/UlmarchGame/Guild/Create", {{"name", "Oak"}, {"avatar", "Guild_3"}});
        EXPECT_TRUE(created.value("Success", false)) << created.dump();
        const std::string id = std::to_string(
            nlohmann::json::parse(created.value("Param", std::string("{}"))).value("ID", 0));
        for (Player* m : members) {
            EXPECT_TRUE(m->Succeeds("/UlmarchGame/Guild/Join", {{"guildId", id}}));
            EXPECT_TRUE(owner.Succeeds("/UlmarchGame/Guild/Accept",
                                       {{"otherId", std::to_string(m->Id)}, {"oneKey", "false"}}));
        }
        return id;
    }
    nlohmann::json Guild(Player& member, const std::string& id) {
        return nlohmann::json::parse(
            member.Post("/UlmarchGame/Guild/GetInfo", {{"guildId", id}}).value("Param", "{}"));
    }

    DevServer server;
    int players = 0;
};

// A promotion step is granted only once its stage's conditions hold (the sample: the stage's hero
// level, a full bar, and for the change of profession also a floor); each condition short by one
// is refused on its own, and the step is taken once all hold.
TEST_F(GameRulesTest, APromotionStepWaitsForItsStagesConditions) {
    Player p = NewPlayer();
    const auto stored = [&] {
        CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(p.Id)->Data);
        return record;
    };
    struct Step {
        const char* type;
        std::uint32_t rank, floor;   // what the stage asks for (floor 0: no floor)
        std::uint32_t level, stage;  // reached by the step
    };
    // The profession change lands on the next level's first stage, whose own step (hero level 30
    // again) comes before that level's profession change.
    for (const Step s : {Step{"0", 15, 0, 1, 2}, Step{"1", 30, 5, 2, 1}, Step{"0", 30, 0, 2, 2}}) {
        SCOPED_TRACE(std::string("type ") + s.type);
        const auto stand = [&](std::uint32_t rank, std::uint32_t floor) {
            Edit(p.Id, [&](CharacterDataProto& r) {
                r.set_currentlevel(rank);
                r.set_floor(std::max(floor, 1u));
            });
        };
        const CharacterDataProto before = stored();
        std::vector<std::pair<std::uint32_t, std::uint32_t>> shortOfIt = {{s.rank - 1, s.floor}};
        if (s.floor > 1)
            shortOfIt.emplace_back(s.rank, s.floor - 1);
        for (const auto& [rank, floor] : shortOfIt) {
            stand(rank, floor);
            const auto refused = p.Post("/UlmarchGame/Promotion/Promote", {{"type", s.type}});
            EXPECT_FALSE(refused.value("Success", false)) << "Lv." << rank << " floor " << floor;
            EXPECT_EQ(refused.value("Message", ""), "晋升条件未达成");
            EXPECT_EQ(stored().level(), before.level());
            EXPECT_EQ(stored().internallevel(), before.internallevel());
        }
        stand(s.rank, s.floor);
        const auto granted = p.Post("/UlmarchGame/Promotion/Promote", {{"type", s.type}});
        EXPECT_TRUE(granted.value("Success", false)) << granted.dump();
        EXPECT_EQ(stored().level(), s.level);
        EXPECT_EQ(stored().internallevel(), s.stage);
    }
    // At the last stage only a profession change is taken.
    EXPECT_EQ(p.Post("/UlmarchGame/Promotion/Promote", {{"type", "0"}}).value("Message", ""),
              "晋升类型不符");
}

// A guild boss run on the sample: each new character joins the first sample guild, which the first
// sample fellow leads, promoted, its fight open at full health; a second character joins the same
// guild and fight, which stay as they were.
TEST(SampleGuildMemberTest, NewCharactersJoinTheLedPromotedGuildWithItsFightOpen) {
    DevServerOptions options;
    options.SampleGear = options.SampleGuilds = options.SampleGuildMember = true;
    DevServer sample(options);
    sample.Start();
    std::optional<Orvex::Data::GuildProto> first;
    for (const char* name : {"Alda", "Brin"}) {
        SCOPED_TRACE(name);
        LocalServerCalls calls(sample, 1000);
        const std::uint32_t id = calls.SignInWithNewCharacter(std::string("seat-") + name, name);
        const std::uint32_t guild = DevGuilds::GuildOf(sample.State(), id);
        ASSERT_NE(guild, 0u);
        const auto record = DevGuilds::Record(sample.State(), guild);
        ASSERT_TRUE(record);
        EXPECT_TRUE(record->ispromoted());
        ASSERT_TRUE(record->has_raid());
        EXPECT_FLOAT_EQ(record->raid().bosshp(), record->raid().bossinithp());
        CharacterDataProto stored;
        stored.ParseFromString(sample.State().FindCharacter(id)->Data);
        EXPECT_EQ(stored.guilddata().id(), guild);
        EXPECT_EQ(stored.guildbossfightchance(), 2);
        const auto owner = sample.State().FindCharacter(record->owner());
        ASSERT_TRUE(owner);
        EXPECT_EQ(owner->Name, "林间旅人");
        if (!first) {
            first = record;
            continue;
        }
        EXPECT_EQ(record->id(), first->id());
        EXPECT_EQ(record->owner(), first->owner());
        EXPECT_EQ(record->members_size(), first->members_size() + 1);
    }
    sample.Stop();
}

// The raid crawl's world: a new character starts at the second promotion level, and the second
// sample fellow, promoted to the raid's first level, captains one open room of its first difficulty,
// alone in it; asking again makes no second room, and one made again once the first is gone.
TEST(SampleRaidRoomTest, TheSecondFellowCaptainsOneOpenRoomOfTheFirstDifficulty) {
    DevServerOptions options;
    options.SampleGear = options.SampleRaidRoom = true;
    options.StartPromotion = 2;
    DevServer sample(options);
    sample.Start();
    LocalServerCalls calls(sample, 1000);
    const std::uint32_t id = calls.SignInWithNewCharacter("raid-room", "Alda");
    CharacterDataProto player;
    player.ParseFromString(sample.State().FindCharacter(id)->Data);
    EXPECT_EQ(player.level(), 2u);
    EXPECT_EQ(player.internallevel(), 1u);
    SeedSampleGroupRoom(sample);
    SeedSampleGroupRoom(sample);
    const auto rooms = sample.State().Select("SELECT id FROM group_rooms");
    ASSERT_EQ(rooms.size(), 1u);
    const auto roomId = static_cast<std::uint32_t>(std::get<std::int64_t>(rooms[0][0]));
    const auto room = StoredGroupRoom(sample.State(), roomId);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->status(), Orvex::Message::LFG);
    EXPECT_EQ(room->mapid(), 1 * 65536 + 2 * 256 + 0);
    ASSERT_EQ(room->players_size(), 1);
    EXPECT_EQ(room->players(0).key(), room->ownerid());
    const auto captain = sample.State().FindCharacter(room->ownerid());
    ASSERT_TRUE(captain);
    EXPECT_EQ(captain->Name, "林间旅人2");
    CharacterDataProto stored;
    stored.ParseFromString(captain->Data);
    EXPECT_EQ(stored.level(), 2u);
    sample.State().Execute("DELETE FROM group_rooms");
    SeedSampleGroupRoom(sample);
    EXPECT_EQ(sample.State().Select("SELECT id FROM group_rooms").size(), 1u);
    sample.Stop();
}

// A guild member's spent guild boss attempts are given again with the other daily counts when its
// day turns, not before; a character without a guild gets none.
TEST_F(GameRulesTest, GuildBossAttemptsRefillWhenTheDayTurns) {
    Player owner = NewPlayer(), loner = NewPlayer();
    GuildOf(owner, {});
    const auto attempts = [&](Player& p) {
        EXPECT_TRUE(p.Post("/UlmarchGame/CharacterData/Get", {}).is_object());
        CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(p.Id)->Data);
        return record.guildbossfightchance();
    };
    for (Player* p : {&owner, &loner}) {
        attempts(*p);  // the day the record was first seen
        Edit(p->Id, [](CharacterDataProto& r) { r.set_guildbossfightchance(0); });
    }
    EXPECT_EQ(attempts(owner), 0) << "the same day gives nothing back";
    server.State().Execute("UPDATE activity_day SET day = day - 1", {});
    EXPECT_EQ(attempts(owner), 2);
    EXPECT_EQ(attempts(loner), 0);
}

// A new character holds the day's three trial attempts before any tutorial or first login has run;
// spent, the next is bought, and the day's turn gives three back with today's purchases cleared,
// keeping attempts bought and not spent.
TEST_F(GameRulesTest, TrialAttemptsStartAtThreeAndComeBackWhenTheDayTurns) {
    Player p = NewPlayer();
    const auto stored = [&] {
        EXPECT_TRUE(p.Post("/UlmarchGame/CharacterData/Get", {}).is_object());
        CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(p.Id)->Data);
        return record;
    };
    EXPECT_EQ(stored().trialchance(), 3);
    const httplib::Params sweep{{"moppingUp", "true"}, {"battleCfgId", "0"}};
    for (const int left : {2, 1, 0}) {
        const auto reply = p.Post("/UlmarchGame/Trial/EnterTrial", sweep);
        EXPECT_TRUE(reply.value("Success", false)) << reply.dump();
        EXPECT_EQ(stored().trialchance(), left);
    }
    const auto refused = p.Post("/UlmarchGame/Trial/EnterTrial", sweep);
    EXPECT_FALSE(refused.value("Success", false)) << refused.dump();
    EXPECT_EQ(refused.value("Message", std::string()), "次数不足");

    Edit(p.Id, [](CharacterDataProto& r) { r.set_diamond(100); });
    ASSERT_TRUE(p.Succeeds("/UlmarchGame/Trial/BuyTrialTimes", {}));
    EXPECT_EQ(stored().trialbuydaily(), 1u);
    EXPECT_EQ(stored().trialchance(), 1) << "the same day gives nothing back";
    server.State().Execute("UPDATE activity_day SET day = day - 1", {});
    EXPECT_EQ(stored().trialchance(), 3);
    EXPECT_EQ(stored().trialbuydaily(), 0u);

    Edit(p.Id, [](CharacterDataProto& r) { r.set_trialchance(5); });
    server.State().Execute("UPDATE activity_day SET day = day - 1", {});
    EXPECT_EQ(stored().trialchance(), 5);
}

// The client offers artifact 1 once its 20 minutes are over or the hero stands past floor 28; the
// server hands it out in the same cases, and never without a begun unlock.
TEST_F(GameRulesTest, ArtifactOneIsHandedOutWhereTheClientOffersIt) {
    struct Case {
        std::uint32_t floor;
        bool begun;
        bool handed;
    };
    for (const Case c : {Case{28, true, false}, Case{29, true, true}, Case{29, false, false}}) {
        SCOPED_TRACE("floor " + std::to_string(c.floor) + (c.begun ? ", unlock begun" : ""));
        Player p = NewPlayer();
        Edit(p.Id, [&](CharacterDataProto& r) {
            r.set_floor(c.floor);
            r.clear_artifactunlocktime();
        });
        if (c.begun) {
            ASSERT_TRUE(p.Succeeds("/UlmarchGame/Vault/BeginUnlock", {}));
        }
        EXPECT_EQ(p.Succeeds("/UlmarchGame/Vault/UnlockArtifact", {{"artifactId", "1"}}), c.handed);
    }
}

TEST_F(GameRulesTest, ABossFightUnderWayOrWonEndsOnlyByThePaidReset) {
    Player owner = NewPlayer();
    const std::string id = GuildOf(owner, {});
    const httplib::Params start{{"guildId", id}, {"difficulty", "0"}};
    ASSERT_TRUE(owner.Succeeds("/UlmarchGame/Guild/StartBossFight", start));
    struct Case {
        const char* name;
        double hp;
    } cases[] = {{"under way", 5000}, {"won", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.State().Execute("UPDATE guilds SET boss_hp = ? WHERE id = ?",
                               {c.hp, std::int64_t{std::stoll(id)}});
        const auto refused = owner.Post("/UlmarchGame/Guild/StartBossFight", start);
        EXPECT_FALSE(refused.value("Success", false));
        EXPECT_EQ(refused.value("Message", std::string()), "公会战已开启");
        EXPECT_DOUBLE_EQ(Guild(owner, id)["Raid"].value("BossHP", 0.0), c.hp);
    }
    server.State().Execute("UPDATE guilds SET left_active = 16000 WHERE id = ?",
                           {std::int64_t{std::stoll(id)}});
    ASSERT_TRUE(owner.Succeeds("/UlmarchGame/Guild/ResetBossFight", {{"guildId", id}}));
    EXPECT_TRUE(owner.Succeeds("/UlmarchGame/Guild/StartBossFight", start));
    EXPECT_EQ(Guild(owner, id).value("LeftActive", 0), 0);
}

// A change of several records stores all of them or none: a store that fails halfway (a planted
// fault in the last table written) leaves every record as it was, and the retry goes through whole.
// The hit that fells the boss and the chest it fills are one change (a chest left empty after the
// boss fell would never fill); so are the supporters a member sends and the mission they join.
TEST_F(GameRulesTest, AChangeOfSeveralRecordsThatFailsHalfwayStoresNone) {
    Player owner = NewPlayer();
    const std::string id = GuildOf(owner, {});
    const std::int64_t guild = std::stoll(id);
    const auto planted = [&](const char* table) {
        server.State().Execute(std::string("CREATE TEMP TRIGGER planted BEFORE INSERT ON ") +
                               table + " BEGIN SELECT RAISE(ABORT, 'planted fault'); END");
    };
    const auto stored = [&] {
        CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(owner.Id)->Data);
        return record;
    };
    const auto count = [&](const std::string& sql) {
        const auto rows = server.State().Select(sql, {guild});
        return rows.empty() ? std::int64_t{0} : std::get<std::int64_t>(rows[0][0]);
    };

    ASSERT_TRUE(owner.Succeeds("/UlmarchGame/Guild/StartBossFight",
                               {{"guildId", id}, {"difficulty", "0"}}));
    server.State().Execute("INSERT INTO guild_raid_fighters VALUES (?, ?)",
                           {guild, std::int64_t{owner.Id}});
    server.State().Execute("UPDATE guilds SET boss_hp = 100 WHERE id = ?", {guild});
    const httplib::Params hit{{"bossid", "1"},
                              {"damage", R"({"TotalDamage":500})"},
                              {"battleRecord", ""},
                              {"battleRecordVs", ""}};
    const std::int32_t chances = stored().guildbossfightchance();
    planted("guild_chest");
    EXPECT_FALSE(owner.Succeeds("/UlmarchGame/Guild/Report", hit));
    server.State().Execute("DROP TRIGGER planted");
    EXPECT_DOUBLE_EQ(Guild(owner, id)["Raid"].value("BossHP", 0.0), 100.0);
    EXPECT_EQ(stored().guildbossfightchance(), chances);
    EXPECT_EQ(count("SELECT COUNT(*) FROM guild_raid_fighters WHERE guild = ?"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM guild_damage WHERE guild = ?"), 0);
    ASSERT_TRUE(owner.Succeeds("/UlmarchGame/Guild/Report", hit));
    EXPECT_DOUBLE_EQ(Guild(owner, id)["Raid"].value("BossHP", 0.0), 0.0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM guild_damage WHERE guild = ?"), 1);
    EXPECT_GT(count("SELECT SUM(count) FROM guild_chest WHERE guild = ?"), 0);

    Edit(owner.Id, [](CharacterDataProto& r) {
        r.clear_guildmissionsupporter1();
        if (std::none_of(r.supporters().begin(), r.supporters().end(),
                         [](const auto& s) { return s.id() == 1001; }))
            r.add_supporters()->set_id(1001);
    });
    const httplib::Params send{{"supporters", "1001"}};
    planted("guild_mission_members");
    EXPECT_FALSE(owner.Succeeds("/UlmarchGame/GuildMission/ArrangeSupporter", send));
    server.State().Execute("DROP TRIGGER planted");
    EXPECT_EQ(stored().guildmissionsupporter1(), 0u);
    ASSERT_TRUE(owner.Succeeds("/UlmarchGame/GuildMission/ArrangeSupporter", send));
    EXPECT_EQ(stored().guildmissionsupporter1(), 1001u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM guild_mission_members WHERE guild = ?"), 1);
}

TEST_F(GameRulesTest, AMembersLeavingKeepsTheGuildsLevel) {
    Player owner = NewPlayer(), member = NewPlayer();
    const std::string id = GuildOf(owner, {&member});
    server.State().Execute("INSERT OR REPLACE INTO guild_levels VALUES (?, 2)",
                           {std::int64_t{std::stoll(id)}});
    ASSERT_TRUE(member.Succeeds("/UlmarchGame/Guild/Leave", {}));
    EXPECT_EQ(Guild(owner, id).value("Level", 0), 2);
}

TEST_F(GameRulesTest, RanksDecideWhoMayKickWhomAndEditTheGuild) {
    Player owner = NewPlayer(), vice = NewPlayer(), other = NewPlayer(), third = NewPlayer(),
           member = NewPlayer();
    const std::string id = GuildOf(owner, {&vice, &other, &third, &member});
    const auto appoint = [&](Player& p) {
        return owner.Post("/UlmarchGame/Guild/GiveVice2", {{"otherId", std::to_string(p.Id)}});
    };
    ASSERT_TRUE(appoint(vice).value("Success", false));
    ASSERT_TRUE(appoint(other).value("Success", false));
    EXPECT_FALSE(appoint(third).value("Success", false));  // two vice owners at most
    EXPECT_EQ(Guild(owner, id)["ViceOwner"].size(), 2u);

    const auto kick = [&](Player& by, Player& whom) {
        return by.Succeeds("/UlmarchGame/Guild/Kick",
                           {{"guildId", id}, {"id", std::to_string(whom.Id)}});
    };
    struct Case {
        const char* name;
        Player* by;
        Player* whom;
        bool kicked;
    } cases[] = {
        {"a vice owner kicks the other vice owner", &vice, &other, false},
        {"a vice owner kicks the owner", &vice, &owner, false},
        {"a vice owner kicks a member", &vice, &member, true},
        {"the owner kicks a vice owner", &owner, &other, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kick(*c.by, *c.whom), c.kicked);
    }
    EXPECT_FALSE(vice.Succeeds("/UlmarchGame/Guild/ModifyInfo",
                               {{"guildId", id}, {"type", "notice"}, {"msg", "hi"}}));
    EXPECT_TRUE(owner.Succeeds("/UlmarchGame/Guild/ModifyInfo",
                               {{"guildId", id}, {"type", "notice"}, {"msg", "hi"}}));
}

// The leader's page sends each of its texts as ModifyInfo: each is taken within the texts' bound
// (the broadcast, stored nowhere, too), a longer one and an unknown kind are refused.
TEST_F(GameRulesTest, TheLeadersTextsAreTakenWithinTheirBound) {
    Player owner = NewPlayer();
    const std::string id = GuildOf(owner, {});
    const std::string longest(50, 'a');
    struct Case {
        const char* type;
        std::string msg;
        bool taken;
    } cases[] = {
        {"notice", longest, true},        {"recruit", longest, true},
        {"broadcast", longest, true},     {"broadcast", longest + "a", false},
        {"notice", longest + "a", false}, {"motto", "hi", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " of " + std::to_string(c.msg.size()));
        EXPECT_EQ(owner.Succeeds("/UlmarchGame/Guild/ModifyInfo",
                                 {{"guildId", id}, {"type", c.type}, {"msg", c.msg}}),
                  c.taken);
    }
    EXPECT_EQ(Guild(owner, id).value("Notice", ""), longest);
}

TEST_F(GameRulesTest, ADuelsFinishCountsOnlyAfterASuccessfulStart) {
    NewPlayer();  // the opponent
    Player player = NewPlayer();
    const httplib::Params finish{
        {"win", "true"}, {"index", "0"}, {"battleRecord", "{}"}, {"battleRecordVs", "{}"}};
    ASSERT_TRUE(player.Succeeds("/UlmarchGame/PVP/CheckPVPChance", {}));
    const auto unstarted = player.Post("/UlmarchGame/PVP/FinishDuel", finish);
    EXPECT_FALSE(unstarted.value("Success", false)) << unstarted.dump();

    ASSERT_TRUE(player.Succeeds("/UlmarchGame/PVP/StartDuel", {{"battleCfgId", "0"}}));
    EXPECT_TRUE(player.Succeeds("/UlmarchGame/PVP/FinishDuel", finish));
    EXPECT_FALSE(player.Succeeds("/UlmarchGame/PVP/FinishDuel", finish));  // that duel is over

    Edit(player.Id, [](CharacterDataProto& r) { r.set_pvpchance(0); });
    EXPECT_FALSE(player.Succeeds("/UlmarchGame/PVP/StartDuel", {{"battleCfgId", "0"}}));
    EXPECT_FALSE(player.Succeeds("/UlmarchGame/PVP/FinishDuel", finish));
    CharacterDataProto record;
    record.ParseFromString(server.State().FindCharacter(player.Id)->Data);
    EXPECT_EQ(record.totalduelwincount(), 1);
}

}  // namespace
}  // namespace devserver
