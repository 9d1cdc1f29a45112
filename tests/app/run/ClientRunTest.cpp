// The client executable run as a user runs it: bad arguments, a damaged or unwritable state file of
// the local server, an auto-login with no server, the output of a run that is killed, a signal, and a route
// followed to its menu's picture.
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>
#include <vector>

#include "ClientProcess.h"
#include "devserver/ServerProcess.h"
#include "platform/io/Png.h"
#include "support/LoopbackPorts.h"

namespace Orvex::App::test {
namespace {

namespace fs = std::filesystem;

class ClientRunTest : public RunFolderTest {
protected:
    ClientRunTest() : RunFolderTest("ulmarch-run-") {}
};

TEST_F(ClientRunTest, BadArgumentsExitTwoWithTheParsersOwnShortMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--data-dir", ""}, "--data-dir: must not be empty"},
        {{"--frames", "0"}, "--frames: Value 0 not in range 1 to 2147483647"},
        {{"--frames", "-3"}, "--frames: Value -3 not in range 1 to 2147483647"},
        {{"--seconds", "0"}, "--seconds: must be a number of seconds above 0, not 0"},
        {{"--seconds", "nan"}, "--seconds: must be a number of seconds above 0, not nan"},
        {{"--auto-login", "--route", "9999"}, "--route: no menu route 9999"},
        {{"--route", "220"}, "--route requires --auto-login"},
        {{"--seed", "2147483648"}, "--seed: Value 2147483648 not in range"},
        {{"--seed", "-2147483649"}, "--seed: Value -2147483649 not in range"},
        {{"--fast", "--server", "http://127.0.0.1:1/UlmarchCenter"}, "--server excludes --fast"},
        {{"--auto-login", "--open", "../x"}, "--open: ../x is no MENU or MENU:ID"},
        {{"--auto-login", "--open", "MailMenu:x"}, "--open: MailMenu:x is no MENU or MENU:ID"},
        {{"--auto-login", "--open", "MailMenu:"}, "--open: MailMenu: is no MENU or MENU:ID"},
        {{"--auto-login", "--press", "BtnFight"}, "--press: BtnFight is no MENU/WIDGET path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args.back());
        ClientProcess client(c.args);
        EXPECT_EQ(client.Finish(60), 2) << client.Err;
        EXPECT_NE(client.Err.find(c.message), std::string::npos) << client.Err;
        EXPECT_LT(client.Err.size(), 200u) << client.Err;
    }
}

// Every cached table damaged after a run: the next run counts the cache as out of date, keeps each
// damaged file aside, downloads the tables again, logs in and plays.
TEST_F(ClientRunTest, DamagedCachedTablesAreFetchedAgainAndTheNextRunPlays) {
    ClientProcess first({"--auto-login", "--data-dir", Dir.string()});
    ASSERT_EQ(first.Finish(120), 0) << first.Err;
    std::size_t damaged = 0;
    for (const auto& entry : fs::directory_iterator(Dir)) {
        if (entry.path().extension() != ".js")
            continue;
        std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << "\x0a\x7f damaged";
        ++damaged;
    }
    ASSERT_GT(damaged, 50u);

    ClientProcess second({"--auto-login", "--fast", "--seconds", "20", "--data-dir", Dir.string()});
    EXPECT_EQ(second.Finish(300), 0) << second.Err;
    EXPECT_EQ(second.Lines("logged in:").size(), 1u) << second.Out;
    EXPECT_EQ(second.Lines("summary:").size(), 1u) << second.Out;
    std::size_t keptAside = 0;
    for (const auto& entry : fs::directory_iterator(Dir))
        keptAside += entry.path().filename().string().find(".js.bad-") != std::string::npos;
    EXPECT_EQ(keptAside, damaged);
}

TEST_F(ClientRunTest, ADamagedStateFileOfTheLocalServerExitsOneNamingItAndIsLeftAsItWas) {
    const fs::path state = Dir / "devserver.db";
    const std::string damaged = "SQLite format 3" + std::string(200, '\x7f');
    std::ofstream(state, std::ios::binary) << damaged;
    ClientProcess client({"--auto-login", "--data-dir", Dir.string()});
    EXPECT_EQ(client.Finish(60), 1) << client.Err;
    EXPECT_NE(client.Err.find(state.string()), std::string::npos) << client.Err;
    EXPECT_EQ(client.Err.find("terminate called"), std::string::npos) << client.Err;
    EXPECT_EQ(ReadFile(state), damaged);
}

// A used data folder whose state the local server can no longer write: neither log beside its
// database can be made (a read-only folder would do, but root writes through one), the database
// kept in the rollback journal's mode it falls back to.
TEST_F(ClientRunTest, ADataFolderTheLocalServerCannotWriteIsNamedWithTheCauseInTheLoginLine) {
    ClientProcess first({"--frames", "1", "--data-dir", Dir.string()});
    ASSERT_EQ(first.Finish(60), 0) << first.Err;
    ASSERT_TRUE(fs::exists(Dir / "devserver.db"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((Dir / "devserver.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    for (const char* log : {"devserver.db-journal", "devserver.db-wal"})
        fs::create_symlink(Dir / "gone" / log, Dir / log);
    ClientProcess client({"--auto-login", "--fast", "--data-dir", Dir.string()});
    EXPECT_EQ(client.Finish(120), 1) << client.Out << client.Err;
    const std::vector<std::string> failed = client.Lines("login failed: ");
    ASSERT_EQ(failed.size(), 1u) << client.Out;
    EXPECT_NE(failed[0].find("(the local server cannot keep its state in the data folder " +
                             Dir.string() + ": unable to open database file)"),
              std::string::npos)
        << failed[0];
}

// The database in its write-ahead mode with its log leading nowhere cannot even be read: the
// server does not start, and says why without calling the file damaged.
TEST_F(ClientRunTest, AStateFileWhoseLogCannotBeOpenedIsNamedAndNotCalledDamaged) {
    ClientProcess first({"--frames", "1", "--data-dir", Dir.string()});
    ASSERT_EQ(first.Finish(60), 0) << first.Err;
    const std::string before = ReadFile(Dir / "devserver.db");
    fs::create_symlink(Dir / "gone" / "log", Dir / "devserver.db-wal");
    ClientProcess client({"--auto-login", "--fast", "--data-dir", Dir.string()});
    EXPECT_EQ(client.Finish(60), 1) << client.Err;
    EXPECT_NE(client.Err.find((Dir / "devserver.db").string() +
                              ": the state database cannot be read in its folder (unable to open "
                              "database file)"),
              std::string::npos)
        << client.Err;
    EXPECT_EQ(client.Err.find("damaged"), std::string::npos) << client.Err;
    EXPECT_EQ(ReadFile(Dir / "devserver.db"), before);
}

// About five seconds each: the start menu shows for its whole time, in real time, before the
// login. With no limit, as the README runs it, and with one (which would end it at 10 s with
// another reason), the failure is said and the run exits 1.
TEST_F(ClientRunTest, AnAutoLoginWithNoServerEndsAtOnceWithTheReason) {
    const std::string center =
        "http://127.0.0.1:" + std::to_string(TestSupport::ClosedLoopbackPort()) + "/UlmarchCenter";
    for (const auto& limit :
         {std::vector<std::string>{}, std::vector<std::string>{"--seconds", "10"}}) {
        SCOPED_TRACE(limit.empty() ? "no limit" : "10 s");
        fs::remove_all(Dir);
        std::vector<std::string> args{"--auto-login", "--server", center, "--data-dir",
                                      Dir.string()};
        args.insert(args.end(), limit.begin(), limit.end());
        ClientProcess client(args);
        EXPECT_EQ(client.Finish(120), 1) << client.Out << client.Err;
        const std::vector<std::string> failed = client.Lines("login failed: ");
        ASSERT_EQ(failed.size(), 1u) << client.Out;
        EXPECT_NE(failed[0].find(center + "/ChannelBase/Auth2: "), std::string::npos) << failed[0];
        EXPECT_TRUE(client.Lines("logged in: ").empty());
    }
}

// A new character on a local server run alone, run as the README says with no limit (about two
// minutes on the wall clock): the server teaches it, and the run's finger reads its guides, takes
// the first battle's book, challenges floor 1's boss by its button (the floor's plot guide keeps
// the game from challenging it by itself) and the town's button once the town opens, so the run
// ends at the hub with exit 0.
TEST_F(ClientRunTest, ANewCharacterOnAServerRunAloneReachesTheHubWithNoLimit) {
    TempFolder folder;
    // A fresh state file in the server's folder, as a server run alone keeps one.
    devserver::ServerProcess server(folder, {"--port", "0", "--socket-port", "0", "--state",
                                             (folder.Path() / "state.db").string()});
    ASSERT_TRUE(server.WaitFor("stop with")) << server.Err();
    const std::string center =
        "http://127.0.0.1:" + std::to_string(server.HttpPort()) + "/UlmarchCenter";
    ClientProcess client(
        {"--server", center, "--auto-login", "--name", "Alda", "--data-dir", Dir.string()});
    EXPECT_EQ(client.Finish(900), 0) << client.Out.substr(0, 4000);
    const std::string& out = client.Out;
    EXPECT_EQ(client.Lines("hub open: ").size(), 1u) << out.substr(0, 4000);
    EXPECT_TRUE(client.Lines("login failed: ").empty());
    const std::size_t boss = out.find("finger: floor boss (");
    ASSERT_NE(boss, std::string::npos) << out.substr(0, 4000);
    // The challenge starts the floor's guide before its boss.
    EXPECT_NE(out.find("TriggerGuide:1\n", boss), std::string::npos);
    EXPECT_LT(boss, out.find("\nhub open: "));
}

// A run that idles at the auth face writes a few short lines and then nothing: only lines written
// through reach a redirected output, and they stay there when the run is killed.
TEST_F(ClientRunTest, EachLineReachesARedirectedOutputAtOnceAndAKilledRunKeepsIt) {
    ClientProcess client({"--seconds", "600", "--data-dir", Dir.string()});
    ASSERT_TRUE(client.WaitForOutput("SDK Init succeed.", 120)) << client.Out;
    client.Signal(SIGKILL);
    EXPECT_EQ(client.Finish(60), std::nullopt);
    EXPECT_NE(client.Out.find("local server at http://127.0.0.1:"), std::string::npos);
}

TEST_F(ClientRunTest, ASignalBeforeTheGameIsEnteredEndsTheAutoLoginWithOne) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        fs::remove_all(Dir);
        ClientProcess client({"--auto-login", "--data-dir", Dir.string()});
        ASSERT_TRUE(client.WaitForOutput("local server at ", 120)) << client.Out;
        client.Signal(signal);  // the start menu alone shows for seconds before the login begins
        EXPECT_EQ(client.Finish(60), 1) << client.Out << client.Err;
        EXPECT_EQ(client.Lines("login failed: "),
                  std::vector<std::string>{"login failed: stopped by a signal"});
    }
}

// 900 frames of driven game time. The secretary's first page holds three
// entries, the second of them locked (rank 30); each shows its jump button, the locked one off. The
// hub lies behind it: what the route's menu drew is what differs from the hub's own picture.
TEST_F(ClientRunTest, ARouteOpensItsMenuAfterTheLoginAndTheSnapshotShowsIt) {
    const fs::path hubShot = Dir / "hub.png";
    {
        ClientProcess hub(
            {"--auto-login", "--fast", "--snapshot", hubShot.string(), "--data-dir", Dir.string()});
        ASSERT_EQ(hub.Finish(150), 0) << hub.Out << hub.Err;
    }
    const platform::RgbaImage behind = platform::Png::Decode(platform::AsBytes(ReadFile(hubShot)));
    const fs::path shot = Dir / "s.png";
    // A character of its own: the first run's character meets its floor-1 boss's story (drawn over
    // every menu) within this run's frames.
    ClientProcess client({"--auto-login", "--fast", "--route", "220", "--frames", "900",
                          "--snapshot", shot.string(), "--data-dir", (Dir / "route").string()});
    ASSERT_EQ(client.Finish(150), 0) << client.Out << client.Err;
    EXPECT_EQ(client.Lines("logged in: ").size(), 1u);
    EXPECT_NE(client.Out.find("route 220 followed"), std::string::npos);
    EXPECT_TRUE(client.Lines("route failed: ").empty());

    const std::string png = ReadFile(shot);
    const platform::RgbaImage picture = platform::Png::Decode(platform::AsBytes(png));
    ASSERT_EQ(picture.Width, 720u);
    ASSERT_EQ(picture.Height, 1560u);
    ASSERT_EQ(behind.Pixels.size(), picture.Pixels.size());
    // The rows drawn in the jump buttons' column, in runs: one run per entry's jump button. A
    // button differs from what its row shows left of the entry's texts (the entry's background, or
    // the menu's between the entries) and from the hub behind.
    auto drawn = [&](std::uint32_t x, std::uint32_t y) {
        const std::size_t at = (y * picture.Width + x) * 4;
        const std::uint8_t* p = &picture.Pixels[at];
        const std::uint8_t* left = &picture.Pixels[(y * picture.Width + 60) * 4];
        return !std::equal(p, p + 4, left) && !std::equal(p, p + 4, &behind.Pixels[at]);
    };
    int runs = 0;
    bool inRun = false;
    for (std::uint32_t y = 365; y < picture.Height * 6 / 10; ++y) {  // below the tabs
        bool any = false;
        for (std::uint32_t x = 540; x < 640 && !any; ++x)
            any = drawn(x, y);
        runs += any && !inRun ? 1 : 0;
        inRun = any;
    }
    EXPECT_EQ(runs, 3);
}

// Two fast runs. The character button opens the role menu over the hub: its attribute panel
// (the rows below the middle, left of centre) is drawn where the hub shows nothing.
TEST_F(ClientRunTest, TheCharacterButtonOpensTheRoleMenuWithTheSampleHerosAttributes) {
    const fs::path hubShot = Dir / "hub.png";
    {
        ClientProcess hub({"--auto-login", "--sample-gear", "--fast", "--seconds", "30",
                           "--snapshot", hubShot.string(), "--data-dir", (Dir / "hub").string()});
        ASSERT_EQ(hub.Finish(150), 0) << hub.Out << hub.Err;
    }
    const fs::path shot = Dir / "role.png";
    // The press waits for the login's new-function notices to fly (about 23 s of game time).
    ClientProcess client({"--auto-login", "--sample-gear", "--press", "BottomBar/BtnCharacter",
                          "--fast", "--seconds", "30", "--snapshot", shot.string(), "--data-dir",
                          (Dir / "role").string()});
    ASSERT_EQ(client.Finish(150), 0) << client.Out << client.Err;
    EXPECT_NE(client.Out.find("pressed: BottomBar/BtnCharacter"), std::string::npos);
    const platform::RgbaImage behind = platform::Png::Decode(platform::AsBytes(ReadFile(hubShot)));
    const platform::RgbaImage picture = platform::Png::Decode(platform::AsBytes(ReadFile(shot)));
    ASSERT_EQ(picture.Width, 720u);
    ASSERT_EQ(picture.Height, 1560u);
    ASSERT_EQ(behind.Pixels.size(), picture.Pixels.size());
    int drawn = 0;
    for (std::uint32_t y = 930; y < 1100; ++y)
        for (std::uint32_t x = 60; x < 340; ++x) {
            const std::size_t at = (y * picture.Width + x) * 4;
            drawn += std::equal(&picture.Pixels[at], &picture.Pixels[at] + 4, &behind.Pixels[at])
                         ? 0
                         : 1;
        }
    EXPECT_GT(drawn, 500);
}

// 900 frames of driven game time. The daily task screen over the hub: the server's tasks fill its list,
// so the list's column holds drawn rows below the active-point bar.
TEST_F(ClientRunTest, TheDailyTaskRouteSnapshotsTheServersTasks) {
    const fs::path shot = Dir / "tasks.png";
    ClientProcess client({"--auto-login", "--fast", "--route", "11", "--frames", "900",
                          "--snapshot", shot.string(), "--data-dir", Dir.string()});
    ASSERT_EQ(client.Finish(150), 0) << client.Out << client.Err;
    EXPECT_NE(client.Out.find("route 11 followed"), std::string::npos);
    const platform::RgbaImage picture = platform::Png::Decode(platform::AsBytes(ReadFile(shot)));
    ASSERT_EQ(picture.Width, 720u);
    ASSERT_EQ(picture.Height, 1560u);
    const std::uint8_t* corner = &picture.Pixels[0];
    int drawn = 0;
    for (std::uint32_t y = picture.Height / 2; y < picture.Height * 9 / 10; y += 4) {
        const std::uint8_t* p = &picture.Pixels[(y * picture.Width + picture.Width / 2) * 4];
        drawn += std::equal(p, p + 4, corner) ? 0 : 1;
    }
    EXPECT_GT(drawn, 0);
}

// About forty seconds in real time: five logins, each ending once its route's menu is open.
TEST_F(ClientRunTest, WithoutALimitARouteEndsOnceItsMenuIsOpen) {
    struct Case {
        const char* route;
        int code;
        const char* failed;  // the route's failure line; null: none
    };
    const Case cases[] = {
        {"220", 0, nullptr},
        {"101", 0, nullptr},  // the smithy's building page with its second function tab
        {"110", 0, nullptr},  // the black market
        {"170", 0, nullptr},  // the boss-fight menu
        {"180", 0, nullptr},  // the trial menu
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        fs::remove_all(Dir);
        ClientProcess client(
            {"--auto-login", "--fast", "--route", c.route, "--data-dir", Dir.string()});
        EXPECT_EQ(client.Finish(150), c.code) << client.Out << client.Err;
        EXPECT_EQ(client.Lines("logged in: ").size(), 1u);
        EXPECT_EQ(client.Lines("route failed: "),
                  c.failed ? std::vector<std::string>{c.failed} : std::vector<std::string>{});
    }
}

// The black market's list lasts a day from its drawing; a second run on the same data folder starts
// its clock at the first run's start again, so the stored list has a day and some seconds left,
// and the countdown shows all of it (it read 0:0:13, the days dropped).
TEST_F(ClientRunTest, TheBlackMarketCountdownOfADayOrMoreCountsTheDayInItsHours) {
    const fs::path texts = Dir / "market.txt";
    const fs::path steps = Dir / "market.steps";
    std::ofstream(steps) << "route 110\nui-text " << texts.string() << "\n";
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ClientProcess client({"--auto-login", "--sample-gear", "--fast", "--script", steps.string(),
                              "--data-dir", (Dir / "data").string()});
        ASSERT_EQ(client.Finish(150), 0) << client.Out << client.Err;
    }
    const std::string shown = ReadFile(texts);
    const std::string label = "BlackMarket/Pages/Page1/NextTime\t";
    const auto at = shown.find(label);
    ASSERT_NE(at, std::string::npos) << shown;
    int hours = -1, minutes = -1, seconds = -1;
    ASSERT_EQ(
        std::sscanf(shown.c_str() + at + label.size(), "%d:%d:%d", &hours, &minutes, &seconds), 3)
        << shown.substr(at, 80);
    EXPECT_GT(hours * 3600 + minutes * 60 + seconds, 23 * 3600) << shown.substr(at, 80);
}

// A driven run's lines, without what differs from one process to the next by design: the ports the
// local server listens on, the guest account's id, a load's wall-clock time.
std::string DrivenLines(const std::string& out) {
    static const std::regex perProcess(
        R"((127\.0\.0\.1:|"PORT":|PORT: |"Port":)[0-9]+|guest_[0-9a-f]+|took [0-9]+ ms)");
    return std::regex_replace(out, perProcess, "$1*");
}

// Under --fast a script plays the same, line for line, however busy the machine is: its steps'
// settling, the guides' timing and the socket's pushes follow the game clock, not how fast the
// local server's threads happen to answer. The loaded runs share one core with a spinning thread,
// so the client's main thread, the local server's and the socket's take turns at random.
TEST_F(ClientRunTest, ADrivenScriptPrintsTheSameLinesUnderACompetingLoad) {
    const std::string steps = ::TestSupport::SourceDir() + "/tests/app/tour/hero.steps";
    const auto play = [&](const std::string& name) {
        ClientProcess client({"--auto-login", "--sample-gear", "--fast", "--script", steps,
                              "--data-dir", (Dir / name).string()});
        EXPECT_TRUE(client.Finish(300).has_value()) << client.Out << client.Err;
        return DrivenLines(client.Out);
    };
    const std::string alone = play("alone");
    ASSERT_NE(alone.find("menus shown:"), std::string::npos) << alone;

    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    int core = 0;
    while (core < CPU_SETSIZE && !CPU_ISSET(core, &all))
        ++core;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    // The spinner and the clients started from this thread keep its one core.
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    std::atomic<bool> busy{true};
    std::thread spinner([&busy] {
        volatile std::uint64_t spin = 0;
        while (busy.load(std::memory_order_relaxed))
            spin = spin + 1;
    });
    std::vector<std::string> loaded;
    for (int run = 0; run < 3; ++run)
        loaded.push_back(play("loaded" + std::to_string(run)));
    busy = false;
    spinner.join();
    ::sched_setaffinity(0, sizeof all, &all);
    for (const std::string& lines : loaded)
        EXPECT_EQ(lines, alone);
}

// Two logins in real time, each ending once the town screen is idle. The bottom bar lies in the
// picture's last 140 rows; the second login enters the same character without creating one.
TEST_F(ClientRunTest, TheAutoLoginEndsOnceTheHubIsOpenAndItsSnapshotShowsTheBottomBar) {
    const fs::path shot = Dir / "hub.png";
    std::string firstId;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ClientProcess client(
            {"--auto-login", "--snapshot", shot.string(), "--data-dir", Dir.string()});
        ASSERT_EQ(client.Finish(150), 0) << client.Out << client.Err;
        EXPECT_EQ(
            client.Lines("hub open: "),
            std::vector<std::string>{"hub open: MainMenu, BottomBar, UpperBar, AllButtonMenu"});
        const auto logged = client.Lines("logged in: character ");
        ASSERT_EQ(logged.size(), 1u);
        if (run == 0)
            firstId = logged[0];
        EXPECT_EQ(logged[0], firstId);
        EXPECT_EQ(run == 1 && client.Out.find("RPC:/Login/Create") != std::string::npos, false);

        const platform::RgbaImage picture =
            platform::Png::Decode(platform::AsBytes(ReadFile(shot)));
        ASSERT_EQ(picture.Width, 720u);
        ASSERT_EQ(picture.Height, 1560u);
        const std::uint8_t* corner = &picture.Pixels[0];
        // Samples unlike the background in rows [y0, y1) and columns [x0, x1).
        const auto drawnIn = [&](std::uint32_t y0, std::uint32_t y1, std::uint32_t x0,
                                 std::uint32_t x1) {
            int drawn = 0;
            for (std::uint32_t y = y0; y < y1; y += 4) {
                for (std::uint32_t x = x0; x < x1; x += 8) {
                    const std::uint8_t* p = &picture.Pixels[(y * picture.Width + x) * 4];
                    drawn += std::equal(p, p + 4, corner) ? 0 : 1;
                }
            }
            return drawn;
        };
        // Each bar: its pictures (boxes in their names' colours) and its labels.
        EXPECT_GT(drawnIn(picture.Height - 140, picture.Height, 0, picture.Width), 20)
            << "the bottom bar";
        EXPECT_GT(drawnIn(0, 130, 0, picture.Width), 20) << "the upper bar";
        EXPECT_GT(drawnIn(290, 450, 620, picture.Width), 5) << "the button layer's town face";
        EXPECT_GT(drawnIn(220, 260, 120, 600), 20) << "the sample top notice";
        fs::remove(shot);
    }
}

// Mail that arrived in one session waits for the next: a code redeemed, the client closed, and at
// the next login the mail button carries its red point, the mailbox lists the mail (it was fetched
// only after a new-mail push, which the closed client never heard) and its 领取 claims it; a third
// login finds it read, so 一键删除 takes it away.
TEST_F(ClientRunTest, ARedeemedCodesMailWaitsWithItsRedPointForTheNextLogin) {
    const fs::path shot = Dir / "town.png";
    const std::vector<std::string> scripts = {
        "press btnMenu\npress btnSetting\ntype SettingMenu/Center/CDKeyLayer/Input K7M2Q9X4\n"
        "press SettingMenu/Center/CDKeyLayer/btnGet\nexpect 兑换成功！\n"
        "press SettingMenu/Center/btnClose\n",
        "snapshot " + shot.string() +
            "\npress btnMailBox\nexpect 兑换码奖励\nabsent 暂无邮件\n"
            "press MailMenu/Sv/Content/0\nexpect 领取\npress MailMenu/MailDetail/BtnGet\n"
            "expect 获得钻石×100\n",
        "press btnMailBox\nexpect 兑换码奖励\npress MailMenu/BtnOneKeyDelete\nexpect 暂无邮件\n",
    };
    for (std::size_t run = 0; run < scripts.size(); ++run) {
        SCOPED_TRACE(run);
        const fs::path steps = Dir / ("run" + std::to_string(run) + ".steps");
        std::ofstream(steps) << scripts[run];
        ClientProcess client({"--auto-login", "--sample-gear", "--fast", "--strict", "--script",
                              steps.string(), "--data-dir", (Dir / "data").string()});
        ASSERT_EQ(client.Finish(150), 0) << client.Out << client.Err;
        EXPECT_EQ(client.Lines("step failed: "), std::vector<std::string>{}) << client.Out;
    }
    // The red point sits on the mail button's upper right corner; the button's own colour below it.
    const platform::RgbaImage picture = platform::Png::Decode(platform::AsBytes(ReadFile(shot)));
    ASSERT_EQ(picture.Width, 720u);
    const std::uint8_t* button = &picture.Pixels[(280 * picture.Width + 640) * 4];
    int marked = 0;
    for (std::uint32_t y = 216; y < 232; ++y) {
        for (std::uint32_t x = 688; x < 704; ++x) {
            const std::uint8_t* p = &picture.Pixels[(y * picture.Width + x) * 4];
            marked += std::equal(p, p + 4, button) ? 0 : 1;
        }
    }
    EXPECT_GT(marked, 128) << "no red point on the mail button";
}

// Without the auto-login the presses begin on the login's first screen, as a person's taps: the auth
// button, then the creation's create button with the name field left empty, which the server
// refuses; nobody logs in.
TEST_F(ClientRunTest, PressesWithoutTheAutoLoginTapTheLoginsScreens) {
    ClientProcess client({"--fast", "--press", "CreateRoleMenu2/BtnAuth", "--press",
                          "CreateRoleMenu2/Create/BtnCreate", "--data-dir", Dir.string()});
    EXPECT_EQ(client.Finish(150), 0) << client.Out << client.Err;
    EXPECT_EQ(client.Lines("pressed: ").size(), 2u) << client.Out;
    EXPECT_NE(client.Out.find("character creation refused: "), std::string::npos) << client.Out;
    EXPECT_TRUE(client.Lines("logged in: ").empty());
}

// On a folder whose character exists (its first login made it and fetched the tables), logins in
// driven time: a press on the fight button within twenty seconds (the login and the battle's loading
// take about nine), a path that never appears and a menu that is not registered.
TEST_F(ClientRunTest, PressAndOpenAfterTheLoginFailOnAPathOrMenuThatNeverAppears) {
    {
        ClientProcess first({"--auto-login", "--fast", "--data-dir", Dir.string()});
        ASSERT_EQ(first.Finish(150), 0) << first.Out << first.Err;
    }
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* line;  // a line of the output
    };
    const Case cases[] = {
        {{"--press", "BottomBar/BtnFight", "--fast", "--seconds", "20"},
         0,
         "pressed: BottomBar/BtnFight"},
        {{"--press", "BottomBar/NoSuch", "--fast"},
         1,
         "press failed: BottomBar/NoSuch never appeared"},
        {{"--open", "NoSuchMenu", "--fast"}, 1, "logged in: character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        std::vector<std::string> args{"--auto-login", "--data-dir", Dir.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ClientProcess client(args);
        EXPECT_EQ(client.Finish(150), c.code) << client.Out << client.Err;
        EXPECT_NE(client.Out.find(c.line), std::string::npos) << client.Out;
        if (c.code == 1) {
            EXPECT_NE(client.Err.find(c.args[1]), std::string::npos) << client.Err;
        }
    }
}

// What a run could not do ends it with 1 and says why: a snapshot that cannot be written (as a
// battle log that cannot), and a menu the run's limit came before.
TEST_F(ClientRunTest, ARunThatCouldNotDoWhatItWasAskedExitsOneSayingWhy) {
    const std::string unwritable = (Dir / "no-such-folder" / "x.png").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;  // in the error output
    };
    const Case cases[] = {
        {{"--fast", "--seconds", "20", "--snapshot", unwritable},
         "cannot write the snapshot " + unwritable},
        // A first login is in the game after about ten seconds, the town's menus a moment later.
        {{"--fast", "--open", "VaultMenu", "--seconds", "11"},
         "the menu VaultMenu was not open when the run's limit (11 s) ended it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fs::remove_all(Dir / "data");
        std::vector<std::string> args{"--auto-login", "--data-dir", (Dir / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ClientProcess client(args);
        EXPECT_EQ(client.Finish(150), 1) << client.Out << client.Err;
        EXPECT_NE(client.Err.find(c.message), std::string::npos) << client.Err;
    }
}

}  // namespace
}  // namespace Orvex::App::test
