// The mode driver of the executable (--play MODE) on driven game time and a fresh folder each run:
// the main mode's floor boss challenged and won up to the floor advance the server stores, with a
// snapshot of the end showing the battle HUD's skill row, and the same battle log on a second run
// of the seed; the
// monster festival's first boss won with the sample gear (its entry cleared once, one attempt
// spent) and lost without it (nothing reported); an unknown mode refused naming the registered ones.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ClientProcess.h"
#include "DataStructs/UserData.pb.h"
#include "devserver/DevServer.h"
#include "platform/io/Png.h"

namespace Orvex::App::test {
namespace {

namespace fs = std::filesystem;

class PlayRunTest : public RunFolderTest {
protected:
    PlayRunTest() : RunFolderTest("ulmarch-play-") {}

    struct Played {
        std::optional<int> code;
        std::vector<std::string> results;
        std::string out, log;
        Data::CharacterDataProto stored;
    };

    Played Play(const std::string& name, std::vector<std::string> args) {
        const fs::path data = Dir / name;
        const fs::path log = Dir / (name + ".log");
        args.insert(args.end(), {"--auto-login", "--fast", "--seed", "7", "--battle-log",
                                 log.string(), "--data-dir", data.string()});
        ClientProcess client(args);
        Played played;
        played.code = client.Finish(600);
        played.out = client.Out;
        played.results = client.Lines("mode=");
        played.log = ReadFile(log);
        devserver::DevServerOptions options;
        options.StatePath = (data / "devserver.db").string();
        options.WithParts = false;
        devserver::DevServer server(options);
        if (const auto character = server.State().FindCharacter(1))
            played.stored.ParseFromString(character->Data);
        return played;
    }

    static std::int32_t BossEntry(const Data::CharacterDataProto& stored, std::uint32_t boss) {
        for (const auto& entry : stored.bossfightdata().contents())
            if (entry.key() == boss)
                return entry.value();
        return 0;
    }
};

TEST_F(PlayRunTest, MainClimbsToTheNextFloorTheSameOnEveryRun) {
    const fs::path shot = Dir / "hud.png";
    const Played first =
        Play("first", {"--sample-gear", "--play", "main", "--snapshot", shot.string()});
    ASSERT_EQ(first.code, 0) << first.out.substr(0, 4000);
    ASSERT_EQ(first.results.size(), 1u) << first.out.substr(0, 4000);
    EXPECT_EQ(first.results[0].rfind("mode=main result=win floor 30>31", 0), 0u)
        << first.results[0];
    EXPECT_EQ(first.stored.floor(), 31u);
    EXPECT_NE(first.log.find("map-loaded Map_Forest"), std::string::npos);
    // The floor boss's settlement showed the server's rewards and closed itself 3 s later.
    const std::size_t opened = first.log.find("settlement opened FloorBoss ");
    ASSERT_NE(opened, std::string::npos) << first.log.substr(0, 4000);
    const std::string count =
        first.log.substr(opened + 28, first.log.find('\n', opened) - opened - 28);
    EXPECT_GT(std::stod(count), 0) << count;
    EXPECT_NE(first.log.find("settlement closed FloorBoss", opened), std::string::npos);

    // The snapshot of the run's end: the client's UI root.
    const platform::RgbaImage picture = platform::Png::Decode(platform::AsBytes(ReadFile(shot)));
    EXPECT_EQ(picture.Width, 720u);
    EXPECT_EQ(picture.Height, 1560u);
    // The battle HUD's skill row is drawn: each of its four slots near the bottom differs from
    // the background.
    ASSERT_EQ(picture.Pixels.size(), std::size_t{picture.Width} * picture.Height * 4);
    const auto pixel = [&](std::uint32_t x, std::uint32_t y) {
        const std::size_t at = (std::size_t{y} * picture.Width + x) * 4;
        return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(picture.Pixels[at]),
                                           static_cast<std::uint8_t>(picture.Pixels[at + 1]),
                                           static_cast<std::uint8_t>(picture.Pixels[at + 2])};
    };
    const auto background = pixel(5, 1000);
    for (std::uint32_t slot = 0; slot < 4; ++slot) {
        const std::uint32_t centre = 195 + 110 * slot;
        int drawn = 0;
        for (std::uint32_t y = 1380; y < 1530; ++y)
            for (std::uint32_t x = centre - 50; x < centre + 50; ++x)
                drawn += pixel(x, y) != background ? 1 : 0;
        EXPECT_GT(drawn, 50) << "skill slot " << slot;
    }

    const Played second =
        Play("second", {"--sample-gear", "--play", "main", "--snapshot", shot.string()});
    EXPECT_EQ(second.results, first.results);
    EXPECT_TRUE(second.log == first.log) << "the logs differ";
}

TEST_F(PlayRunTest, BossFightIsWonWithTheSampleGearAndLostWithout) {
    const Played won = Play("won", {"--sample-gear", "--unlock", "8", "--play", "bossfight"});
    ASSERT_EQ(won.code, 0) << won.out.substr(0, 4000);
    ASSERT_EQ(won.results.size(), 1u) << won.out.substr(0, 4000);
    EXPECT_EQ(won.results[0].rfind("mode=bossfight result=win", 0), 0u) << won.results[0];
    EXPECT_NE(won.results[0].find("bossfight-1 0>1"), std::string::npos) << won.results[0];
    EXPECT_EQ(BossEntry(won.stored, 1), 1);
    EXPECT_EQ(won.stored.bossfightchance(), 2);
    EXPECT_NE(won.log.find("map-loaded Map_Dungeon_New"), std::string::npos);
    // The result's record lists the hero and its supporters (ids joined by commas).
    const std::size_t record = won.log.find("record-menu MonsterFestival ");
    ASSERT_NE(record, std::string::npos) << won.log.substr(0, 4000);
    const std::string rows = won.log.substr(record, won.log.find('\n', record) - record);
    EXPECT_NE(rows.find(','), std::string::npos) << rows;

    const Played lost = Play("lost", {"--unlock", "8", "--play", "bossfight"});
    ASSERT_EQ(lost.code, 0) << lost.out.substr(0, 4000);
    ASSERT_EQ(lost.results.size(), 1u) << lost.out.substr(0, 4000);
    EXPECT_EQ(lost.results[0].rfind("mode=bossfight result=loss", 0), 0u) << lost.results[0];
    EXPECT_EQ(lost.out.find("/BossFight/FinishBossFight"), std::string::npos);
    EXPECT_EQ(BossEntry(lost.stored, 1), 0);
    EXPECT_EQ(lost.stored.bossfightchance(), 2);
}

// The solo raid (pack, boss, pack, boss) and the activity challenge (pack, pack, boss, pack, boss)
// on the five-room raid map: each won at its last boss, the attempts spent and the rewards kept;
// the challenge started from the activity raid menu.
TEST_F(PlayRunTest, SoloRaidAndActivityAreWonAtTheirLastBoss) {
    const Played raid = Play("raid", {"--sample-gear", "--unlock", "14", "--play", "raid-solo"});
    ASSERT_EQ(raid.code, 0) << raid.out.substr(0, 4000);
    ASSERT_EQ(raid.results.size(), 1u) << raid.out.substr(0, 4000);
    EXPECT_EQ(raid.results[0].rfind("mode=raid-solo result=win", 0), 0u) << raid.results[0];
    EXPECT_NE(raid.results[0].find("raid-chance 1>0"), std::string::npos) << raid.results[0];
    // The drawn rewards: gold (the row's sure drop) kept with the record.
    EXPECT_NE(raid.results[0].find(" gold "), std::string::npos) << raid.results[0];
    EXPECT_EQ(raid.stored.raidchance(), 0);
    EXPECT_EQ(raid.stored.raidcount(), 1);
    EXPECT_NE(raid.log.find("map-loaded Map_Raid"), std::string::npos);
    const Played again =
        Play("raid-again", {"--sample-gear", "--unlock", "14", "--play", "raid-solo"});
    EXPECT_TRUE(again.log == raid.log) << "the logs differ";

    const Played activity = Play("activity", {"--sample-gear", "--play", "activity"});
    ASSERT_EQ(activity.code, 0) << activity.out.substr(0, 4000);
    ASSERT_EQ(activity.results.size(), 1u) << activity.out.substr(0, 4000);
    EXPECT_EQ(activity.results[0].rfind("mode=activity result=win", 0), 0u) << activity.results[0];
    EXPECT_EQ(activity.stored.activitydatas2().raidsuccess(), 1);
    // Entered on "ActivityMenu2": the day's five tickets taken with its button, one spent by its start.
    EXPECT_TRUE(activity.stored.activitydatas2().isticketget());
    EXPECT_EQ(activity.stored.activitydatas2().ticketcount(), 4);
    EXPECT_NE(activity.out.find("play: tapping ActivityMenu2/btnStart"), std::string::npos);
    EXPECT_NE(activity.log.find("activity won"), std::string::npos);
}

// Entered through the tower menu's enter button, which opens the tower upper bar. Floor 1 to 2 stays on the forest map (the scene
// kept, only the elevator moves); floor 2 to 3 changes map, which restarts the tower battle on the
// ice map.
TEST_F(PlayRunTest, TowerClimbsOneFloorPerRunTheSameOnEveryFreshFolder) {
    const fs::path shot = Dir / "tower.png";
    const Played first = Play("tower", {"--sample-gear", "--unlock", "23", "--play", "tower",
                                        "--snapshot", shot.string()});
    ASSERT_EQ(first.code, 0) << first.out.substr(0, 4000);
    ASSERT_EQ(first.results.size(), 1u) << first.out.substr(0, 4000);
    EXPECT_EQ(first.results[0].rfind("mode=tower result=win", 0), 0u) << first.results[0];
    EXPECT_NE(first.results[0].find(" tower-floor 1>2"), std::string::npos) << first.results[0];
    EXPECT_EQ(first.stored.towerdata().floor(), 2u);
    EXPECT_NE(first.log.find("tower-floor 2"), std::string::npos);
    // Entered through the tower menu: its login, then its enter button's settlement.
    const auto login = first.out.find("/Tower/Login");
    ASSERT_NE(login, std::string::npos) << first.out.substr(0, 4000);
    EXPECT_GT(first.out.find("/Tower/Offline"), login);
    // The end's snapshot shows the tower upper bar, which only the menu's enter opens: its target
    // line is in the colour ffed20.
    const platform::RgbaImage picture = platform::Png::Decode(platform::AsBytes(ReadFile(shot)));
    ASSERT_EQ(picture.Width, 720u);
    int targetColour = 0;
    for (std::uint32_t y = 0; y < picture.Height / 3; ++y) {
        for (std::uint32_t x = 0; x < picture.Width; ++x) {
            const std::uint8_t* p = &picture.Pixels[(y * picture.Width + x) * 4];
            if (p[0] > 200 && p[1] > 190 && p[2] < 100)
                ++targetColour;
        }
    }
    EXPECT_GT(targetColour, 50);
    // The one map change is the tower's start from the main battle; the ascent keeps the map.
    const auto cleared = first.log.find("map-cleared");
    ASSERT_NE(cleared, std::string::npos);
    EXPECT_EQ(first.log.find("map-cleared", cleared + 1), std::string::npos) << first.log;
    EXPECT_GT(first.log.find("tower-floor 2"), first.log.find("map-loaded Map_Forest"));

    const Played second = Play("tower", {"--sample-gear", "--unlock", "23", "--play", "tower"});
    ASSERT_EQ(second.code, 0) << second.out.substr(0, 4000);
    ASSERT_EQ(second.results.size(), 1u) << second.out.substr(0, 4000);
    EXPECT_EQ(second.results[0].rfind("mode=tower result=win", 0), 0u) << second.results[0];
    EXPECT_NE(second.results[0].find(" tower-floor 2>3"), std::string::npos) << second.results[0];
    EXPECT_EQ(second.stored.towerdata().floor(), 3u);
    EXPECT_NE(second.log.find("map-loaded Map_Ice"), std::string::npos);

    const Played again = Play("fresh", {"--sample-gear", "--unlock", "23", "--play", "tower"});
    EXPECT_EQ(again.results, first.results);
    EXPECT_TRUE(again.log == first.log) << "the logs differ";
}

// The climb a player leaves running on the sample character, entered from the portal: the tower
// hero's rank follows the experience each floor report settles, so the top floor's boss that holds
// the hero on its arrival falls once the ranks have come (seed 7: floor 10 at 138 s, the boss at
// 455 s). There the climb stops with the top floor's notice: the boss is not fought again and the
// win keeps the floor without a box.
TEST_F(PlayRunTest, TheSampleTowerHeroRanksUpAndBeatsTheTopFloorsBoss) {
    const fs::path steps = Dir / "tower-top.steps";
    {
        std::ofstream out(steps);
        out << "press MainMenu/btnPortal\npress PlayMethod/Sv/Grid/testtower\n"
               "press TestTowerMenu/btnContinueTest\nwait 1150\n";
    }
    const Played played =
        Play("towertop", {"--sample-gear", "--seconds", "1200", "--script", steps.string()});
    ASSERT_EQ(played.code, 0) << played.out.substr(0, 4000);
    // Times of the log's lines holding `what`, in order.
    const auto times = [&played](const std::string& what) {
        std::vector<double> at;
        std::istringstream lines(played.log);
        for (std::string line; std::getline(lines, line);) {
            if (line.find(what) == std::string::npos)
                continue;
            std::istringstream fields(line);
            int frame = 0;
            double seconds = 0;
            fields >> frame >> seconds;
            at.push_back(seconds);
        }
        return at;
    };
    const auto top = times(" tower-floor 10");
    const auto wins = times(" death 骷髅领主 ");
    ASSERT_FALSE(top.empty()) << played.log.substr(0, 4000);
    EXPECT_LT(top.front(), 300);
    ASSERT_FALSE(wins.empty()) << "the top floor's boss never fell";
    EXPECT_GT(wins.front(), top.front());
    EXPECT_LT(wins.front(), 900);
    EXPECT_EQ(wins.size(), 1u);
    const auto notice = played.out.find("tower top floor: text 10111");
    EXPECT_NE(notice, std::string::npos);
    EXPECT_EQ(played.out.find("tower top floor", notice + 1), std::string::npos);
    const auto& tower = played.stored.towerdata();
    EXPECT_EQ(tower.currentlevel(), 4u);  // risen from the sample's 3 by the reports' experience
    EXPECT_EQ(tower.floor(), 10u);
}

// A new character's tower (no supporters, the default weapon) left climbing for an hour: the
// floors' reports rank the hero up until the four-wave floors 8 and 9 and the top floor's boss fall
// (seed 7: floor 10 at about 17 min, its boss at about 42 min), and the climb stops there with the
// top floor's notice. The run plays the same under any limit: a shorter limit only ends it sooner,
// every tower reply until then the same.
TEST_F(PlayRunTest, ANewCharactersTowerWinsTheTopFloorWithinAnHourTheSameUnderAnyLimit) {
    const fs::path steps = Dir / "newclimb.steps";
    {
        std::ofstream out(steps);
        out << "press TestTowerMenu/btnContinueTest\nwait 3500\n";
    }
    const Played hour =
        Play("hour", {"--unlock", "23", "--seconds", "3600", "--script", steps.string()});
    ASSERT_EQ(hour.code, 0) << hour.out.substr(0, 4000);
    EXPECT_NE(hour.out.find("tower top floor: text 10111"), std::string::npos)
        << hour.out.substr(hour.out.size() > 4000 ? hour.out.size() - 4000 : 0);
    EXPECT_NE(hour.log.find(" death 骷髅领主 "), std::string::npos);
    const auto& tower = hour.stored.towerdata();
    EXPECT_EQ(tower.floor(), 10u);
    EXPECT_EQ(tower.bestfloor(), 10u);

    // The tower's replies in order, each with its game time.
    const auto replies = [](const std::string& out) {
        std::vector<std::string> lines;
        std::istringstream in(out);
        bool next = false;
        for (std::string line; std::getline(in, line);) {
            if (next && line.find("{\"Success\"") != std::string::npos)
                lines.push_back(line);
            next = line.find("RPC:/Tower/") != std::string::npos;
        }
        return lines;
    };
    const Played cut =
        Play("cut", {"--unlock", "23", "--seconds", "300", "--script", steps.string()});
    EXPECT_EQ(cut.code, 1);  // the limit stopped the script's wait
    const auto short_ = replies(cut.out);
    const auto long_ = replies(hour.out);
    ASSERT_GT(short_.size(), 3u) << cut.out.substr(0, 4000);
    ASSERT_GT(long_.size(), short_.size());
    for (std::size_t i = 0; i < short_.size(); ++i)
        EXPECT_EQ(short_[i], long_[i]) << "reply " << i;
}

// The time away climbs too: a new character's tower on floor 8, entered again an hour later, has
// the hour settled (its experience raises the rank, its floors climb to the top), and the top
// floor's boss falls to the ranked-up hero, which ends the played tower as won.
TEST_F(PlayRunTest, ANewCharactersTowerSettledAnHourAwayWinsTheTopFloor) {
    const fs::path steps = Dir / "newclimb.steps";
    {
        std::ofstream out(steps);
        out << "play tower\npress TestTowerMenu/btnContinueTest\nwait 900\n";
    }
    const Played held =
        Play("newclimb", {"--unlock", "23", "--seconds", "1000", "--script", steps.string()});
    ASSERT_EQ(held.code, 0) << held.out.substr(0, 4000);
    const auto& before = held.stored.towerdata();
    ASSERT_EQ(before.floor(), 8u) << held.out.substr(0, 4000);
    {
        devserver::DevServerOptions options;
        options.StatePath = (Dir / "newclimb" / "devserver.db").string();
        options.WithParts = false;
        devserver::DevServer server(options);
        Data::CharacterDataProto record = held.stored;
        auto* last = record.mutable_towerdata()->mutable_lastreport();
        last->set_seconds(last->seconds() - 3600);
        server.State().SetCharacterData(1, record.SerializeAsString());
    }
    const Played back = Play("newclimb", {"--unlock", "23", "--play", "tower"});
    ASSERT_EQ(back.code, 0) << back.out.substr(0, 4000);
    ASSERT_EQ(back.results.size(), 1u) << back.out.substr(0, 4000);
    EXPECT_EQ(back.results[0].rfind("mode=tower result=win tower-floor 8>10 tower-best 8>10", 0),
              0u)
        << back.results[0];
    EXPECT_NE(back.out.find("tower top floor: text 10111"), std::string::npos);
    const auto& after = back.stored.towerdata();
    EXPECT_GT(after.currentlevel(), before.currentlevel());
    EXPECT_EQ(after.floor(), 10u);
    EXPECT_EQ(after.bestfloor(), 10u);
}

// A new character's tower: the tower menu's login makes it (level 1, weapon 1000, skills 1 and 3)
// and its enter starts the climb, which wins floor 1.
TEST_F(PlayRunTest, ANewCharactersTowerIsMadeByTheTowerMenuAndClimbsItsFirstFloor) {
    const Played played = Play("newtower", {"--unlock", "23", "--play", "tower"});
    ASSERT_EQ(played.code, 0) << played.out.substr(0, 4000);
    ASSERT_EQ(played.results.size(), 1u) << played.out.substr(0, 4000);
    EXPECT_EQ(played.results[0].rfind("mode=tower result=win", 0), 0u) << played.results[0];
    EXPECT_NE(played.results[0].find(" tower-floor 0>2"), std::string::npos) << played.results[0];
    const auto& tower = played.stored.towerdata();
    EXPECT_EQ(tower.floor(), 2u);
    EXPECT_EQ(tower.currentlevel(), 1u);
    EXPECT_EQ(tower.artifact().id(), 1000u);
    EXPECT_EQ(tower.skill1().id(), 1u);
    EXPECT_EQ(tower.skill3().id(), 3u);
}

// The duel against the sample fellow: the first win ranks the player (the stored ranking), and the
// single festival boss outlasts its 60 s, the server keeping its HP left and one attempt fewer.
TEST_F(PlayRunTest, DuelAndSingleBossEndWithTheirStoreChangesTheSameOnEveryRun) {
    const Played duel = Play("duel", {"--sample-gear", "--unlock", "10", "--play", "duel"});
    ASSERT_EQ(duel.code, 0) << duel.out.substr(0, 4000);
    ASSERT_EQ(duel.results.size(), 1u) << duel.out.substr(0, 4000);
    EXPECT_EQ(duel.results[0].rfind("mode=duel result=win", 0), 0u) << duel.results[0];
    EXPECT_NE(duel.results[0].find("duel-rank 0>1"), std::string::npos) << duel.results[0];
    EXPECT_NE(duel.out.find("/PVP/FinishDuel"), std::string::npos);
    EXPECT_EQ(duel.stored.pvpinfo().successivewin(), 1u);
    const Played again = Play("duel-again", {"--sample-gear", "--unlock", "10", "--play", "duel"});
    EXPECT_EQ(again.results, duel.results);
    EXPECT_TRUE(again.log == duel.log) << "the logs differ";

    const Played single =
        Play("single", {"--sample-gear", "--unlock", "47", "--play", "singleboss"});
    ASSERT_EQ(single.code, 0) << single.out.substr(0, 4000);
    ASSERT_EQ(single.results.size(), 1u) << single.out.substr(0, 4000);
    EXPECT_EQ(single.results[0].rfind("mode=singleboss result=win", 0), 0u) << single.results[0];
    EXPECT_NE(single.results[0].find("singleboss-3-hp 100>"), std::string::npos)
        << single.results[0];
    ASSERT_EQ(single.stored.singlebosses_size(), 1);
    EXPECT_LT(single.stored.singlebosses(0).bosshp(), 100.0f);
    EXPECT_GT(single.stored.singlebosses(0).bosshp(), 0.0f);
    EXPECT_EQ(single.stored.singlebosschance(), 2);
}

// The world boss joined through its manager, fought and reported.
TEST_F(PlayRunTest, TheWorldBossIsJoinedFoughtAndReported) {
    const Played boss =
        Play("worldboss", {"--sample-gear", "--unlock", "47", "--play", "worldboss"});
    ASSERT_EQ(boss.code, 0) << boss.out.substr(0, 4000);
    ASSERT_EQ(boss.results.size(), 1u) << boss.out.substr(0, 4000);
    EXPECT_EQ(boss.results[0].rfind("mode=worldboss result=", 0), 0u) << boss.results[0];
    EXPECT_NE(boss.out.find("World Boss [InitBattle] Success"), std::string::npos);
    EXPECT_NE(boss.out.find("/ActivityRaid/FinishWorldBoss"), std::string::npos);
}

// The guild boss on the sample character, a member of the sample guild whose owner opened the
// day's fight: challenged from the guild menu's play methods, its damage off the guild's shared
// boss health and one of its two attempts spent; the second run on the folder plays the other, and
// the third, with none left and none for sale, is skipped saying so. The next day gives both
// attempts back; with the boss felled by then, its page's notice is the skip line's words.
TEST_F(PlayRunTest, TheGuildBossIsFoughtOnEachAttemptOfTheDayThenSkipped) {
    for (const std::int32_t left : {1, 0}) {
        const Played boss = Play("guildboss", {"--sample-gear", "--play", "guildboss"});
        ASSERT_EQ(boss.code, 0) << boss.out.substr(0, 4000);
        ASSERT_EQ(boss.results.size(), 1u) << boss.out.substr(0, 4000);
        EXPECT_EQ(boss.results[0].rfind("mode=guildboss result=win", 0), 0u) << boss.results[0];
        EXPECT_NE(boss.out.find("play: tapping PlayMethod2/Sv/Grid/guild"), std::string::npos);
        EXPECT_NE(boss.out.find("RPC:/Guild/Report"), std::string::npos);
        EXPECT_EQ(boss.stored.guildbossfightchance(), left);
        EXPECT_NE(boss.stored.guilddata().id(), 0u);
    }
    const Played spent = Play("guildboss", {"--sample-gear", "--play", "guildboss"});
    ASSERT_EQ(spent.code, 0) << spent.out.substr(0, 4000);
    ASSERT_EQ(spent.results.size(), 1u) << spent.out.substr(0, 4000);
    EXPECT_EQ(spent.results[0],
              "mode=guildboss result=skipped no guild boss attempt left (the boss page sells "
              "none)");
    EXPECT_EQ(spent.out.find("RPC:/Guild/Report"), std::string::npos);

    {
        devserver::DevServerOptions options;
        options.StatePath = (Dir / "guildboss" / "devserver.db").string();
        options.WithParts = false;
        devserver::DevServer store(options);
        store.State().Execute("UPDATE activity_day SET day = day - 1");
        store.State().Execute("UPDATE guilds SET boss_hp = 0");
    }
    const Played felled = Play("guildboss", {"--sample-gear", "--play", "guildboss"});
    ASSERT_EQ(felled.code, 0) << felled.out.substr(0, 4000);
    ASSERT_EQ(felled.results.size(), 1u) << felled.out.substr(0, 4000);
    EXPECT_EQ(felled.results[0],
              "mode=guildboss result=skipped the guild boss is felled: boss已被击败，无法挑战");
    EXPECT_NE(felled.out.find("play: tapping GuildBossMenu/Layers/Main/Bottom/btnChallenge"),
              std::string::npos);
    EXPECT_EQ(felled.out.find("RPC:/Guild/Report"), std::string::npos);
    EXPECT_EQ(felled.stored.guildbossfightchance(), 2);
}

// The trial on a new character: a day's attempt fights from the first tap; with none left the menu's
// purchase dialog buys one for diamonds and the line fights on it; without the diamonds its confirm
// shows the lack, at the day's next price, nothing is bought and the shop opens on its charge page.
TEST_F(PlayRunTest, TheTrialFightsOnTheDaysAttemptsThenOnABoughtOne) {
    const auto store = [&](std::int64_t diamonds, std::int32_t chances = 0) {
        devserver::DevServerOptions options;
        options.StatePath = (Dir / "trial" / "devserver.db").string();
        options.WithParts = false;
        devserver::DevServer server(options);
        Data::CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(1)->Data);
        record.set_trialchance(chances);
        record.set_diamond(diamonds);
        server.State().SetCharacterData(1, record.SerializeAsString());
    };
    const std::vector<std::string> args = {"--unlock", "9", "--play", "trial"};
    const Played first = Play("trial", args);
    ASSERT_EQ(first.code, 0) << first.out.substr(0, 4000);
    ASSERT_EQ(first.results.size(), 1u) << first.out.substr(0, 4000);
    const auto fought = [](const std::string& line) {
        return line.rfind("mode=trial result=win ", 0) == 0 ||
               line.rfind("mode=trial result=loss ", 0) == 0;
    };
    EXPECT_TRUE(fought(first.results[0])) << first.results[0];
    EXPECT_EQ(first.out.find("buying one"), std::string::npos);
    EXPECT_EQ(first.stored.trialchance(), 2);

    store(100);
    const Played bought = Play("trial", args);
    ASSERT_EQ(bought.code, 0) << bought.out.substr(0, 4000);
    ASSERT_EQ(bought.results.size(), 1u) << bought.out.substr(0, 4000);
    EXPECT_TRUE(fought(bought.results[0])) << bought.results[0];
    EXPECT_NE(bought.out.find("play trial: no attempt left, buying one"), std::string::npos);
    EXPECT_NE(bought.out.find("RPC:/Trial/BuyTrialTimes"), std::string::npos);
    EXPECT_EQ(bought.stored.trialbuydaily(), 1u);
    EXPECT_EQ(bought.stored.trialchance(), 0);

    store(0);
    const fs::path steps = Dir / "poor.steps";
    std::ofstream(steps) << "press MainMenu/btnPortal\n"
                            "press PlayMethod/Sv/Grid/dai\n"
                            "expect 0/3\n"
                            "press TrialMenu/BtnBattle\n"
                            "expect x20\n"
                            "press BuyTicketMenu/BtnConfirm\n"
                            "expect 钻石不足\n"
                            "absent 所消耗紫晶随次数增加，每天早上5点重置\n"
                            "wait 2\n"
                            "expect 充值\n"
                            "expect 120钻石\n";
    const Played poor = Play("trial", {"--script", steps.string(), "--strict"});
    ASSERT_EQ(poor.code, 0) << poor.out.substr(0, 4000);
    EXPECT_EQ(poor.out.find("RPC:/Trial/BuyTrialTimes"), std::string::npos);
    EXPECT_EQ(poor.stored.trialbuydaily(), 1u);
    EXPECT_EQ(poor.stored.trialchance(), 0);

    // The day's last attempt fought, the trial reopened from the portal, which lies over the one
    // the fight's return left stacked: the bought attempt leaves the trial in front, not the portal.
    store(100, 1);
    const fs::path again = Dir / "again.steps";
    std::ofstream(again) << "play trial\n"
                            "press VictoryMenu/btnContinue\n"
                            "press MainMenu/btnPortal\n"
                            "press PlayMethod/Sv/Grid/dai\n"
                            "expect 0/3\n"
                            "press TrialMenu/BtnAddKey\n"
                            "press BuyTicketMenu/BtnConfirm\n"
                            "expect 1/3\n"
                            "expect 扫荡奖励\n"
                            "absent 玩法\n"
                            "snapshot trial-bought.png\n";
    const Played rebought = Play("trial", {"--script", again.string(), "--strict"});
    ASSERT_EQ(rebought.code, 0) << rebought.out.substr(0, 4000);
    EXPECT_NE(rebought.out.find("RPC:/Trial/BuyTrialTimes"), std::string::npos);
    EXPECT_EQ(rebought.stored.trialbuydaily(), 2u);
}

// The treasure map from its menu: tiles opened in index order until the end point leads on.
TEST_F(PlayRunTest, SearchMapOpensTheBoardToTheNextFloor) {
    const Played played = Play("searchmap", {"--unlock", "35", "--play", "searchmap"});
    ASSERT_EQ(played.code, 0) << played.out.substr(0, 4000);
    ASSERT_EQ(played.results.size(), 1u) << played.out.substr(0, 4000);
    EXPECT_EQ(played.results[0].rfind("mode=searchmap result=win", 0), 0u) << played.results[0];
    EXPECT_NE(played.results[0].find("search-floor 1>2"), std::string::npos) << played.results[0];
    EXPECT_EQ(played.stored.searchmapdata().floor(), 2);
}

TEST_F(PlayRunTest, AnUnknownModeIsRefusedNamingTheModes) {
    ClientProcess client(
        {"--auto-login", "--play", "nosuchmode", "--data-dir", (Dir / "data").string()});
    EXPECT_EQ(client.Finish(120), 2) << client.Err;
    EXPECT_NE(client.Err.find("nosuchmode"), std::string::npos) << client.Err;
    EXPECT_NE(client.Err.find("main, bossfight"), std::string::npos) << client.Err;
    EXPECT_TRUE(client.Lines("logged in: ").empty());
}

}  // namespace
}  // namespace Orvex::App::test
