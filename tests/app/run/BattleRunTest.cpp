// The executable staying in the main battle after the auto-login on driven game time: ten minutes
// on seed 7 climb the forest floors into the ice map with the sample team (the fielded supporter
// 1009 casting its own active, the hero's assister its support skill, the talents announced, the
// hero's statuses coming and going), every floor's line and the summary agree with what the local
// server stored, every floor boss's record holds the hero, and a second run on a fresh folder
// writes the same log byte for byte; another seed fights another battle. A file that cannot be
// written fails the run at once, naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "ClientProcess.h"
#include "DataStructs/UserData.pb.h"
#include "devserver/DevServer.h"
#include "devserver/state/SampleCharacter.h"
#include "support/CheckoutPaths.h"

namespace Orvex::App::test {
namespace {

namespace fs = std::filesystem;

struct Summary {
    int floors = -1, kills = -1, deaths = -1, reports = -1, level = -1;
    long long gold = -1, exp = -1;
};

class BattleRunTest : public RunFolderTest {
protected:
    BattleRunTest() : RunFolderTest("ulmarch-battle-") {}

    struct Run {
        std::string out, log, summaryLine;
        std::vector<std::string> floors;
        Summary summary;
        Data::CharacterDataProto stored;
    };

    // One run on a fresh folder of its own; the stored record read back from its state file.
    Run Fight(const std::string& name, int seed, int seconds) {
        const fs::path data = Dir / name;
        const fs::path log = Dir / (name + ".log");
        // --unlock 34 opens the HUD's smart-idle switch for the sample hero: the run taps it on.
        ClientProcess client({"--auto-login", "--sample-gear", "--unlock", "34", "--fast",
                              "--seconds", std::to_string(seconds), "--seed", std::to_string(seed),
                              "--battle-log", log.string(), "--data-dir", data.string()});
        Run run;
        EXPECT_EQ(client.Finish(600), 0) << client.Err << client.Out.substr(0, 4000);
        run.out = client.Out;
        run.log = ReadFile(log);
        run.floors = client.Lines("floor cleared: ");
        const auto summaries = client.Lines("summary: ");
        EXPECT_EQ(summaries.size(), 1u) << client.Out.substr(0, 4000);
        if (!summaries.empty()) {
            run.summaryLine = summaries[0];
            std::istringstream in(summaries[0]);
            std::string word;
            in >> word >> word >> run.summary.floors >> word >> run.summary.kills >> word >>
                run.summary.deaths >> word >> run.summary.reports >> word >> run.summary.gold >>
                word >> run.summary.exp >> word >> run.summary.level;
        }
        const auto entered = client.Lines("logged in: character ");
        EXPECT_EQ(entered.size(), 1u);
        if (!entered.empty()) {
            devserver::DevServerOptions options;
            options.StatePath = (data / "devserver.db").string();
            options.WithParts = false;
            devserver::DevServer server(options);
            const auto id = static_cast<std::uint32_t>(
                std::stoul(entered[0].substr(std::string("logged in: character ").size())));
            const auto character = server.State().FindCharacter(id);
            EXPECT_TRUE(character.has_value());
            if (character)
                run.stored.ParseFromString(character->Data);
        }
        return run;
    }
};

// 530 s: the hero's promotion some 540 s in takes the finger to the town and ends the battle, and
// the log is the battle at the end.
TEST_F(BattleRunTest, TenMinutesClimbTheIceIntoTheForestTheSameOnEveryRun) {
    const Run first = Fight("first", 7, 530);
    ASSERT_FALSE(first.summaryLine.empty());

    // The sample's floor 30 on the ice map, then the forest map; each floor's reward line.
    ASSERT_GE(first.floors.size(), 2u) << first.out.substr(0, 4000);
    const std::regex line(
        R"(floor cleared: (\d+) gold (\d+) exp (\d+) items (-|(\d+x\d+)(,\d+x\d+)*))");
    for (std::size_t i = 0; i < first.floors.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(first.floors[i], m, line)) << first.floors[i];
        EXPECT_EQ(std::stoi(m[1]), static_cast<int>(i + devserver::kSampleFloor));
        EXPECT_GT(std::stoll(m[2]), 0);
    }
    EXPECT_NE(first.log.find("map-loaded Map_Forest"), std::string::npos);
    EXPECT_NE(first.log.find("map-loaded Map_Ice"), std::string::npos);
    // The run's finger takes the battle from the town and turns smart idle on by its switch; past
    // floor 1, whose plot guide keeps smart idle from challenging, smart idle challenges the
    // bosses itself, so the finger never taps the boss button.
    for (const char* tap : {"finger: fight button (", "finger: smart idle ("})
        EXPECT_NE(first.out.find(tap), std::string::npos) << tap;
    EXPECT_EQ(first.out.find("finger: floor boss ("), std::string::npos);
    // The supporter fielded in slot 2, 1009 (on 1002's model, so named by its id), casts its own
    // active.
    EXPECT_NE(first.log.find(" cast support_1002-1009 6130.000"), std::string::npos);
    // The sample team's talents announce themselves (1009 too, under 1002's model).
    for (const char* kind : {" talent support_1001 10570.000", " talent support_1001 10740.000",
                             " talent support_1002-1009 10620.000"})
        EXPECT_NE(first.log.find(kind), std::string::npos) << kind;
    // The hero's assister (1061) uses its support skill on the hero.
    EXPECT_NE(first.log.find(" assist Player 6051.000"), std::string::npos);
    // The hero's statuses: admitted, replaced by a second haste while one holds, ended, and the
    // artifact's stun on the hero refused while the assister's control immunity holds.
    for (const char* kind :
         {" status admit Player key 116 ID 116", " status replace Player key 102 ID 102",
          " status end Player key 116 ID 116", " status admit Player key 500 ID 500",
          " status refuse Player key 101 ID 101"})
        EXPECT_NE(first.log.find(kind), std::string::npos) << kind;

    // Every floor boss's record holds the hero's hit points, also after a boss felled by its first
    // blow (a fight of no time, booked only after the kill is recorded).
    const std::regex record(R"( record ([\d.]+) ([\d.]+) ([\d.]+) ([\d.]+))");
    int records = 0;
    for (auto it = std::sregex_iterator(first.log.begin(), first.log.end(), record);
         it != std::sregex_iterator(); ++it, ++records) {
        const std::smatch& m = *it;
        EXPECT_GT(std::stod(m[2]), 0) << m[0];
        EXPECT_GE(std::stod(m[3]), std::stod(m[2])) << m[0];
    }
    EXPECT_EQ(records, static_cast<int>(first.floors.size()));

    // The summary is the stored record: every fight reported and applied. Its experience, as the
    // floors', is what the run gained, not what the sample hero came with.
    EXPECT_EQ(first.summary.floors, static_cast<int>(first.floors.size()));
    EXPECT_EQ(first.stored.floor(),
              static_cast<std::uint32_t>(first.summary.floors) + devserver::kSampleFloor);
    EXPECT_EQ(first.stored.gold(), first.summary.gold);
    EXPECT_NEAR(first.stored.exp(), devserver::kSampleHeroExp + first.summary.exp, 1.0);
    long long floorsExp = 0;
    for (const std::string& floor : first.floors)
        floorsExp += std::stoll(floor.substr(floor.find(" exp ") + 5));
    EXPECT_GT(floorsExp, 0);
    EXPECT_LE(floorsExp, first.summary.exp);
    EXPECT_EQ(static_cast<int>(first.stored.level()), first.summary.level);
    EXPECT_GT(first.summary.kills, 0);
    EXPECT_GT(first.summary.reports, 0);

    const Run second = Fight("second", 7, 530);
    EXPECT_EQ(second.summaryLine, first.summaryLine);
    EXPECT_EQ(second.floors, first.floors);
    EXPECT_TRUE(second.log == first.log) << "the logs differ";

    // Another seed, two minutes (the fielded supporters' casts logged as well): another battle.
    const Run other = Fight("other", 8, 120);
    EXPECT_NE(other.log.find(" cast support_"), std::string::npos);
    EXPECT_NE(first.log.compare(0, other.log.size(), other.log), 0);
}

TEST_F(BattleRunTest, ABattleLogOrPictureThatCannotBeWrittenFailsTheRunNamingIt) {
    const std::string missing = (Dir / "no-such-folder" / "out").string();
    for (const char* option : {"--battle-log", "--picture"}) {
        SCOPED_TRACE(option);
        ClientProcess client({"--auto-login", "--fast", "--seconds", "5", option, missing,
                              "--data-dir", (Dir / "data").string()});
        EXPECT_EQ(client.Finish(120), 1) << client.Err << client.Out.substr(0, 4000);
        EXPECT_NE(client.Err.find(missing), std::string::npos) << client.Err;
        EXPECT_TRUE(client.Lines("logged in: ").empty());
    }
}

// The battle log only reads the fights: a script's fights with it and without it deal the same
// damage (the festival's second boss record, its supporter rows too) and print the same lines, but
// the log's own floor and summary lines.
TEST_F(BattleRunTest, ABattleLogChangesNothingAScriptsFightsDo) {
    struct Played {
        std::string texts, out;
    };
    const auto play = [this](const std::string& name, bool logged) {
        const fs::path texts = Dir / (name + ".txt");
        const fs::path steps = Dir / (name + ".steps");
        std::ofstream(steps)
            << "play main\npress VictoryMenu/Trigger\nwait 1\n"
               "play bossfight\npress VictoryMenu/btnConfirm\nguide 2080 10\nback\n"
               "play bossfight\npress VictoryMenu/btnDetail\nui-text "
            << texts.string() << "\n";
        std::vector<std::string> args{"--auto-login",
                                      "--sample-gear",
                                      "--fast",
                                      "--seed",
                                      "7",
                                      "--unlock",
                                      "8",
                                      "--unlock",
                                      "10",
                                      "--script",
                                      steps.string(),
                                      "--data-dir",
                                      (Dir / name).string()};
        if (logged) {
            args.push_back("--battle-log");
            args.push_back((Dir / (name + ".log")).string());
        }
        ClientProcess client(args);
        EXPECT_EQ(client.Finish(600), 0) << client.Err << client.Out.substr(0, 4000);
        // The lines both runs print alike: not the local server's ports and accounts, nor the
        // lines of the log's own report.
        Played played{ReadFile(texts), {}};
        std::istringstream in(client.Out);
        for (std::string line; std::getline(in, line);) {
            if (line.find("127.0.0.1") == std::string::npos &&
                line.find("guest_") == std::string::npos && !line.starts_with("floor cleared: ") &&
                !line.starts_with("summary: "))
                played.out += line + "\n";
        }
        return played;
    };
    const Played plain = play("plain", false);
    const Played logged = play("logged", true);
    EXPECT_NE(plain.texts.find("DetailData/sv0/grid/1/totalDmg"), std::string::npos) << plain.texts;
    EXPECT_EQ(logged.texts, plain.texts);
    EXPECT_EQ(logged.out, plain.out);
    EXPECT_FALSE(ReadFile(Dir / "logged.log").empty());
}

// A bench's own copies of the local server's tables and of the application's files, named by
// ULMARCH_SERVER_TABLES and ULMARCH_STREAMING_ASSETS: waves of 8 in the tables, 8 places a spawn
// group in the first map. The first wave is of 8 with both; with the tables alone the sample map's
// 6 places a group hold 6 of it.
TEST_F(BattleRunTest, ABenchsCopiesOfTheTablesAndFilesAreTheOnesPlayed) {
    const fs::path source(::TestSupport::SourceDir());
    fs::copy(source / "tools" / "devserver" / "data", Dir / "tables", fs::copy_options::recursive);
    fs::copy(source / "assets", Dir / "assets", fs::copy_options::recursive);
    const fs::path stage = Dir / "tables" / "Stage.json";
    const std::string rows = std::regex_replace(ReadFile(stage), std::regex("\"MonsterNum\": 4\\b"),
                                                "\"MonsterNum\": 8");
    std::ofstream(stage) << rows;
    const fs::path map = Dir / "assets" / "Resources" / "Maps" / "Map_Ice.json";
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(ReadFile(map));
    std::map<std::pair<std::string, int>, nlohmann::ordered_json> groups;
    for (const auto& point : doc["spawnPoints"])
        if (point.value("kind", std::string()) == "monster")
            groups.emplace(std::pair{point.value("room", std::string()), point.value("group", 0)},
                           point);
    for (const auto& [key, point] : groups) {
        for (int i = 0; i < 2; ++i) {
            nlohmann::ordered_json place = point;
            place["name"] = point["name"].get<std::string>() + "_more" + std::to_string(i);
            place["position"][0] = point["position"][0].get<double>() + 0.5 + i;
            doc["spawnPoints"].push_back(place);
        }
    }
    std::ofstream(map) << doc.dump();

    const auto firstWave = [&](const std::string& name, bool files) {
        ::setenv("ULMARCH_SERVER_TABLES", (Dir / "tables").string().c_str(), 1);
        if (files)
            ::setenv("ULMARCH_STREAMING_ASSETS", (Dir / "assets" / "streaming").string().c_str(),
                     1);
        const fs::path log = Dir / (name + ".log");
        ClientProcess client({"--auto-login", "--sample-gear", "--fast", "--seconds", "12",
                              "--seed", "7", "--battle-log", log.string(), "--data-dir",
                              (Dir / name).string()});
        ::unsetenv("ULMARCH_SERVER_TABLES");
        ::unsetenv("ULMARCH_STREAMING_ASSETS");
        EXPECT_EQ(client.Finish(120), 0) << client.Err << client.Out.substr(0, 4000);
        std::istringstream lines(ReadFile(log));
        int spawned = 0;
        for (std::string line; std::getline(lines, line);)
            spawned += std::regex_search(line, std::regex(" spawn 0-[0-9]+ ")) ? 1 : 0;
        return spawned;
    };
    EXPECT_EQ(firstWave("both", true), 8);
    EXPECT_EQ(firstWave("tables", false), 6) << "the sample map's 6 places a group";
}

}  // namespace
}  // namespace Orvex::App::test
