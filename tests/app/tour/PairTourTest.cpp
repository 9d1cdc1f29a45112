// Two players on one local server run alone (with its sample characters), each a client with its
// own data folder and name, playing the scripts of pair/: in turn where one leaves something for
// the other, at once where one waits on its screen for what the other does. A script names the
// players by @SELF_NAME@, @OTHER_NAME@ and @OTHER_ID@ (the other's character id, known once it has
// logged in). Each client runs --strict; what fails (a failed step, a strict cause at its line) is
// held against expected-failures.txt as the one-client tour is. The runs are on the wall clock, so
// each script first plays the main battle's first guide through (a `guide` step), which would
// otherwise pop up over whichever line it comes at.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../../devserver/ServerProcess.h"
#include "app/run/ClientProcess.h"
#include "support/CheckoutPaths.h"

namespace Orvex::App::test {
namespace {

namespace fs = std::filesystem;

fs::path Tours() {
    return fs::path(::TestSupport::SourceDir()) / "tests/app/tour";
}

// The lines the expected-failures list gives for `script` ("pair/ask.steps").
// With `sometimes`, only the lines whose why begins "sometimes:": a fault met only in some runs (two
// clients on the wall clock see a floating bar at one step or the next).
std::set<int> ListedLines(const std::string& script, bool sometimes = false) {
    std::set<int> lines;
    std::ifstream in(Tours() / "expected-failures.txt", std::ios::binary);
    const std::regex entry("^([^: \t]+):([0-9]+) \\[(wire|sample|battle|server|eyes)\\] ");
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, m, entry) && m[1] == script &&
            (!sometimes || line.compare(m.length(0), 10, "sometimes:") == 0))
            lines.insert(std::stoi(m[2]));
    }
    return lines;
}

// Where each test writes the "menus shown:" lines of its clients, for the registered menus' check
// (MenuCoverage.cmake): tour-pair/<test>.txt below the working folder.
fs::path MenusShownFile() {
    return fs::current_path() / "tour-pair" /
           (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt");
}

class PairTourTest : public RunFolderTest {
protected:
    PairTourTest() : RunFolderTest("ulmarch-pair-") {}

    struct Player {
        std::string Name;
        std::string Id;  // known after its first run
    };
    struct Run {
        std::string Script;
        Player* Self;
        std::unique_ptr<ClientProcess> Client;
    };

    void SetUp() override {
        RunFolderTest::SetUp();
        fs::create_directories(MenusShownFile().parent_path());
        std::ofstream(MenusShownFile(), std::ios::binary | std::ios::trunc);
        std::vector<std::string> args{"--port",  "0",        "--socket-port", "0",
                                      "--state", ":memory:", "--quiet",       "--sample-gear"};
        const std::vector<std::string> more = MoreServerOptions();
        args.insert(args.end(), more.begin(), more.end());
        _server = std::make_unique<devserver::ServerProcess>(_folder, args);
        ASSERT_TRUE(_server->WaitFor("stop with")) << _server->Err();
        _center = "http://127.0.0.1:" + std::to_string(_server->HttpPort()) + "/UlmarchCenter";
    }
    // More of the server's options for new characters (the players made ready for what they play).
    virtual std::vector<std::string> MoreServerOptions() const { return {}; }
    void TearDown() override {
        if (_server) {
            EXPECT_EQ(_server->Terminate(), 0);
        }
        RunFolderTest::TearDown();
    }

    // Starts `self` on `script` (a file of pair/) with the players' names and ids filled in.
    Run Start(const std::string& script, Player& self, const Player& other) {
        std::ifstream in(Tours() / script, std::ios::binary);
        EXPECT_TRUE(in) << script;
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (const auto& [key, value] :
             {std::pair<std::string, std::string>{"@SELF_NAME@", self.Name},
              {"@OTHER_NAME@", other.Name},
              {"@OTHER_ID@", other.Id}}) {
            for (auto at = text.find(key); at != std::string::npos; at = text.find(key))
                text.replace(at, key.size(), value);
        }
        const fs::path steps = Dir / fs::path(script).filename();
        std::ofstream(steps, std::ios::binary) << text;
        return {script, &self,
                std::make_unique<ClientProcess>(std::vector<std::string>{
                    "--server", _center, "--auto-login", "--name", self.Name, "--data-dir",
                    (Dir / self.Name).string(), "--script", steps.string(), "--strict"})};
    }

    // Ends the run: every failed step and strict cause must be listed for its line, every listed
    // line up to the one that ended the run must fail.
    void Check(Run& run) {
        SCOPED_TRACE(run.Script + " by " + run.Self->Name);
        ClientProcess& client = *run.Client;
        const auto code = client.Finish(600);
        ASSERT_TRUE(code == 0 || code == 1) << client.Out << client.Err;
        std::smatch m;
        const std::string out = client.Out;
        ASSERT_TRUE(std::regex_search(out, m, std::regex("logged in: character ([0-9]+)")))
            << client.Out << client.Err;
        run.Self->Id = m[1];
        {
            std::ofstream menus(MenusShownFile(), std::ios::binary | std::ios::app);
            for (const std::string& line : client.Lines("menus shown:"))
                menus << line << '\n';
        }
        std::map<int, std::string> failed;
        int stoppedAt = 0;
        for (const std::string& line : client.Lines("step failed: ")) {
            stoppedAt = std::stoi(line.substr(13));
            failed[stoppedAt] = line;
        }
        const std::regex at("\\(line ([0-9]+)\\)$");
        for (const std::string& line : client.Lines("strict: ")) {
            if (std::regex_search(line, m, at))
                failed[std::stoi(m[1])] += line;
        }
        EXPECT_TRUE(code == 0 || !failed.empty()) << "exit 1 without a failed step:\n" << out;
        const std::set<int> listed = ListedLines(run.Script);
        const std::set<int> sometimes = ListedLines(run.Script, true);
        for (const auto& [line, what] : failed)
            EXPECT_TRUE(listed.count(line) != 0) << run.Script << ":" << line << ": " << what;
        for (int line : listed) {
            if ((stoppedAt == 0 || line <= stoppedAt) && sometimes.count(line) == 0) {
                EXPECT_TRUE(failed.count(line) != 0)
                    << "expected failure now passes: remove it: " << run.Script << ":" << line;
            }
        }
    }

    void Play(const std::string& script, Player& self, const Player& other) {
        Run run = Start(script, self, other);
        Check(run);
    }

    // Names in Latin letters: under --strict a player's own name and the names the server sends of
    // the other count as names, not as untranslated words.
    Player _first{"Alda", ""}, _second{"Brin", ""};

private:
    TempFolder _folder;
    std::unique_ptr<devserver::ServerProcess> _server;
    std::string _center;
};

// One player finds the other by id and follows; the other follows back: each then sees the other
// as a friend, and both meet in the world chat, each reading the other's line on its own screen.
TEST_F(PairTourTest, AFollowFollowedBackMakesFriendsAndAChatLineReachesEachSide) {
    Play("pair/first.steps", _first, _second);
    Play("pair/ask.steps", _second, _first);
    Play("pair/accept.steps", _first, _second);
    Play("pair/friends.steps", _second, _first);

    // The first waits in the chat before the second writes.
    Run first = Start("pair/chat-first.steps", _first, _second);
    ASSERT_TRUE(first.Client->WaitForOutput("menu open: ChatMenu2", 300)) << first.Client->Out;
    Run second = Start("pair/chat-second.steps", _second, _first);
    // Both read on, so neither stalls on a full pipe while the other is awaited.
    for (int round = 0; round < 3000; ++round) {
        const bool firstDone = first.Client->WaitForOutput("menus shown:", 0.1);
        if (second.Client->WaitForOutput("menus shown:", 0.1) && firstDone)
            break;
    }
    Check(second);
    Check(first);
}

// One player founds a guild and writes its recruiting notice; the other reads it in the recommended
// list, applies and is taken in from the applicants' list: the second then finds itself in the
// guild with the first. The two members' diamonds together promote the guild, which opens its
// boss.
TEST_F(PairTourTest, AnApplicationTakenInMakesTheSecondPlayerAMemberOfTheFirstOnesGuild) {
    Play("pair/guild-found.steps", _first, _second);
    Play("pair/guild-apply.steps", _second, _first);
    Play("pair/guild-accept.steps", _first, _second);
    Play("pair/guild-member.steps", _second, _first);
    Play("pair/guild-promote.steps", _first, _second);
}

// One player wins a duel in the arena and stands first in its ranking; the other, yet to duel, finds
// it there. (The arena offers the server's three sample fellows, created first, to both players.)
TEST_F(PairTourTest, ADuelWonByOnePlayerRanksItOnTheOtherOnesArena) {
    Play("pair/duel-win.steps", _first, _second);
    Play("pair/duel-ranking.steps", _second, _first);
}

// The raids ask for promotion level 2, whose stages ask for hero level 30: on the wall clock a climb
// to it would take the test's time, so the raid's players start at that level.
class PairRaidTourTest : public PairTourTest {
protected:
    std::vector<std::string> MoreServerOptions() const override { return {"--start-rank", "30"}; }
};

// One player opens a raid room, invites the raid channel and waits on its team page; the other,
// waiting in that channel, joins from the invitation: each sees the other in the room. The captain
// then wins the room's battle with the two of them, and the second player finds the raid won on
// its own raid menu.
TEST_F(PairRaidTourTest, ARaidRoomJoinedFromItsInvitationHoldsBothPlayersThroughItsWonBattle) {
    // The first invites once the second waits in the raid channel: an invitation reaches only
    // the players online.
    Run second = Start("pair/raid-join.steps", _second, _first);
    ASSERT_TRUE(second.Client->WaitForOutput("pressed: ChatMenu2/Panel/offsetLayer/TabRaid", 300))
        << second.Client->Out;
    Run first = Start("pair/raid-open.steps", _first, _second);
    for (int round = 0; round < 3000; ++round) {
        const bool firstDone = first.Client->WaitForOutput("menus shown:", 0.1);
        if (second.Client->WaitForOutput("menus shown:", 0.1) && firstDone)
            break;
    }
    Check(second);
    Check(first);
    Play("pair/raid-start.steps", _first, _second);
    Play("pair/raid-result.steps", _second, _first);
}

// A player who may raid creates a team and reads its own member card, alone on the server.
TEST_F(PairRaidTourTest, ACaptainReadsItsOwnMemberCardOnTheTeamPage) {
    Play("pair/raid-card.steps", _first, _second);
}

// An invitation sent while the other player is in the town with its chat closed waits for it in the
// chat's raid channel: the second player opens the chat by the town's button and the channel only
// after the first one's world line, sent after the invitation, has reached its town's chat strip.
TEST_F(PairRaidTourTest, ARaidInvitationSentBeforeTheRaidChannelOpensIsThereWhenItOpens) {
    Run second = Start("pair/raid-invite-later.steps", _second, _first);
    ASSERT_TRUE(second.Client->WaitForOutput("pressed: RoleMenu/BtnTransfer", 300))
        << second.Client->Out;
    Run first = Start("pair/raid-invite-late.steps", _first, _second);
    Check(first);
    Check(second);
}

}  // namespace
}  // namespace Orvex::App::test
