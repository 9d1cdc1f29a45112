// The modes before and inside the main battle as the executable plays them on a fresh folder: the
// first battle of a new character through its book into the main mode, a hunt from the hunter
// menu (a stored hunt spent, its gold added), an encounter from a treasure-map tile won against
// the server's other character, and the two tutorials, the second also as a new user's login starts
// it; each the same on a second run of the seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ClientProcess.h"
#include "DataStructs/UserData.pb.h"
#include "data/core/CharacterData.h"
#include "devserver/DevServer.h"

namespace Orvex::App::test {
namespace {

namespace fs = std::filesystem;

class SideModeRunTest : public RunFolderTest {
protected:
    SideModeRunTest() : RunFolderTest("ulmarch-side-") {}

    struct Played {
        std::optional<int> code;
        std::vector<std::string> results;
        std::string out, log;
        Data::CharacterDataProto stored;
    };

    static devserver::DevServerOptions Offline(const fs::path& data) {
        devserver::DevServerOptions options;
        options.StatePath = (data / "devserver.db").string();
        options.WithParts = false;
        return options;
    }

    // The stored record of the character the run logged in with.
    Played Play(const std::string& name, std::vector<std::string> args,
                const std::function<void(devserver::DevServer&)>& before = {}) {
        const fs::path data = Dir / name;
        const fs::path log = Dir / (name + ".log");
        fs::create_directories(data);
        if (before) {
            devserver::DevServer server(Offline(data));
            before(server);
        }
        args.insert(args.end(), {"--auto-login", "--fast", "--seed", "7", "--battle-log",
                                 log.string(), "--data-dir", data.string()});
        ClientProcess client(args);
        Played played;
        played.code = client.Finish(600);
        played.out = client.Out;
        played.results = client.Lines("mode=");
        played.log = ReadFile(log);
        devserver::DevServer server(Offline(data));
        const auto entered = client.Lines("logged in: character ");
        if (!entered.empty()) {
            const auto id = static_cast<std::uint32_t>(
                std::stoul(entered[0].substr(std::string("logged in: character ").size())));
            if (const auto character = server.State().FindCharacter(id))
                played.stored.ParseFromString(character->Data);
        }
        return played;
    }

    static void ExpectWon(const Played& played, const std::string& mode) {
        ASSERT_EQ(played.code, 0) << played.out.substr(0, 4000);
        ASSERT_EQ(played.results.size(), 1u) << played.out.substr(0, 4000);
        EXPECT_EQ(played.results[0].rfind("mode=" + mode + " result=win", 0), 0u)
            << played.results[0] << "\n"
            << played.out.substr(played.out.size() > 6000 ? played.out.size() - 6000 : 0);
    }
};

TEST_F(SideModeRunTest, TheNewCharacterReadsTheBookIntoTheMainMode) {
    const Played first = Play("first", {"--play", "first"});
    ExpectWon(first, "first");
    EXPECT_NE(first.log.find("first book"), std::string::npos);
    EXPECT_NE(first.log.find("first books"), std::string::npos);

    const Played again = Play("again", {"--play", "first"});
    EXPECT_EQ(again.results, first.results);
    EXPECT_TRUE(again.log == first.log) << "the logs differ";

    // The store keeps the character past its first battle: a later run on its folder logs into
    // the town and has no first battle to play.
    const Played later = Play("first", {"--play", "first"});
    ASSERT_EQ(later.code, 0) << later.out.substr(0, 4000);
    EXPECT_EQ(later.results, std::vector<std::string>{
                                 "mode=first result=skipped the character has played its first "
                                 "battle"});
}

// On a data folder whose character is past its first battle (a run that stayed in the game made
// it), "first" and the tutorials the first login starts have nothing to play: each says so, no
// tutorial starts, and the next lines of "all" go on.
TEST_F(SideModeRunTest, AStartAlreadyBehindTheCharacterIsSkippedAndTheNextLinesGoOn) {
    {
        ClientProcess earlier(
            {"--auto-login", "--fast", "--seconds", "20", "--data-dir", (Dir / "past").string()});
        ASSERT_EQ(earlier.Finish(300), 0) << earlier.Out.substr(0, 4000);
    }
    const std::string skipped =
        "mode=first result=skipped the character has played its first battle";
    const Played first = Play("past", {"--play", "first"});
    ASSERT_EQ(first.code, 0) << first.out.substr(0, 4000);
    EXPECT_EQ(first.results, std::vector<std::string>{skipped});
    for (const std::string mode : {"tutorial", "tutorial2"}) {
        const Played tutorial = Play("past", {"--play", mode});
        ASSERT_EQ(tutorial.code, 0) << mode << "\n" << tutorial.out.substr(0, 4000);
        EXPECT_EQ(tutorial.results,
                  std::vector<std::string>{"mode=" + mode +
                                           " result=skipped the character is past the first "
                                           "login that starts it"});
        EXPECT_EQ(tutorial.out.find("pos:Maps/Teach"), std::string::npos) << mode << " started";
    }
    const Played all = Play("past", {"--play", "all"});
    ASSERT_EQ(all.code, 0) << all.out.substr(0, 4000);
    // The login's own lines come first: its tutorials, then the first battle.
    ASSERT_GE(all.results.size(), 4u) << all.out.substr(0, 4000);
    EXPECT_EQ(all.results[2], skipped);
    EXPECT_EQ(all.results[3].rfind("mode=main result=win", 0), 0u) << all.results[3];
    for (const char* mode : {"tutorial", "tutorial2"}) {
        const std::string line = std::string("mode=") + mode + " result=skipped";
        EXPECT_TRUE(std::any_of(all.results.begin(), all.results.end(), [&](const std::string& r) {
            return r.rfind(line, 0) == 0;
        })) << mode;
    }
}

TEST_F(SideModeRunTest, AHuntFromTheMenuSpendsAStoredHuntAndPays) {
    const Played hunt = Play("hunt", {"--sample-gear", "--play", "hunt"});
    ExpectWon(hunt, "hunt");
    EXPECT_NE(hunt.out.find("/Vitality/Start"), std::string::npos);
    EXPECT_EQ(hunt.stored.vitalityhp(), 2);
    EXPECT_EQ(hunt.stored.vitalitysucesscount(), 1);
    EXPECT_NE(hunt.results[0].find("gold "), std::string::npos) << hunt.results[0];

    const Played again = Play("again", {"--sample-gear", "--play", "hunt"});
    EXPECT_EQ(again.results, hunt.results);
    EXPECT_TRUE(again.log == hunt.log) << "the logs differ";
}

TEST_F(SideModeRunTest, TheServersOtherCharacterIsMetAndBeaten) {
    const auto opponent = [](devserver::DevServer& server) {
        auto& state = server.State();
        const std::uint32_t account = state.FindOrCreateAccount("opponent", "dev");
        const std::uint32_t id = state.AddCharacter(account, 1, "对手");
        Data::CharacterData character;
        character.Record().set_id(id);
        character.CreateSimple();
        character.Record().set_name("对手");
        state.SetCharacterData(id, character.Record().SerializeAsString());
    };
    const Played met =
        Play("encounter", {"--sample-gear", "--unlock", "35", "--play", "encounter"}, opponent);
    ExpectWon(met, "encounter");
    // Reached as a finger reaches it: a treasure-map tile opens the screen whose start is tapped.
    EXPECT_NE(met.out.find("play: tapping treasure-map tile"), std::string::npos);
    EXPECT_NE(met.out.find("play: tapping EncounterMenu/btnStart"), std::string::npos);
    EXPECT_NE(met.out.find("/PVP/FinishEncounter"), std::string::npos);
    EXPECT_NE(met.log.find("encounter won"), std::string::npos);
    // The win's chest, beside the sample gear's chest 7.
    ASSERT_EQ(met.stored.blesschests_size(), 2);
    EXPECT_EQ(met.stored.blesschests(1).id(), 8u);

    const Played again =
        Play("again", {"--sample-gear", "--unlock", "35", "--play", "encounter"}, opponent);
    EXPECT_EQ(again.results, met.results);
    EXPECT_TRUE(again.log == met.log) << "the logs differ";
}

TEST_F(SideModeRunTest, TheTutorialsEnd) {
    const Played first = Play("tutorial", {"--play", "tutorial"});
    ExpectWon(first, "tutorial");
    // The scene's script plays the story to its end; the battle log then holds the town's battle.
    for (const char* step : {"SupportUseSkill:Idle,1000", "BossSpawnMonsters:",
                             "BeginArtifactGuide:", "BeginStory5:", "剧情结束"})
        EXPECT_NE(first.out.find(step), std::string::npos) << step;
    EXPECT_EQ(first.out.find("no btn  named:"), std::string::npos)
        << "the artifact button is guided";
    EXPECT_EQ(first.log.find("tutorial guard"), std::string::npos) << "no stand-in end";

    const Played tutorial = Play("tutorial2", {"--play", "tutorial2"});
    ExpectWon(tutorial, "tutorial2");
    // The waves land on the tutorial's map; the battle log then holds the town's battle.
    EXPECT_NE(tutorial.out.find("pos:Maps/TeachPart"), std::string::npos);
    const Played again = Play("again", {"--play", "tutorial2"});
    EXPECT_TRUE(again.log == tutorial.log) << "the logs differ";
}

// A new user's login plays the second tutorial headless: the preset team fights the waves, the
// stories play, the steps reach the server, and the town's first battle follows with the
// character's own data; the next login starts no tutorial.
TEST_F(SideModeRunTest, ANewUsersLoginPlaysTheSecondTutorialOnce) {
    const Played tutorial = Play("novice", {"--name", "Novice", "--play", "tutorial2"});
    ExpectWon(tutorial, "tutorial2");
    // The preset hero (rank 4) gives way to the character's own at the hand-over.
    EXPECT_NE(tutorial.results[0].find("level 4>1"), std::string::npos) << tutorial.results[0];
    EXPECT_NE(tutorial.out.find("RPC:/Guide/FinishTutorial"), std::string::npos);
    EXPECT_NE(tutorial.out.find("pos:Maps/TeachPart"), std::string::npos);

    const auto guideFinished = [](const Data::CharacterDataProto& record, std::uint32_t id) {
        for (const auto& guide : record.guides()) {
            if (guide.id() == id)
                return guide.state() == 1;
        }
        return false;
    };
    EXPECT_TRUE(guideFinished(tutorial.stored, 1000));
    EXPECT_EQ(tutorial.stored.level(), 1u);
    for (const auto& supporter : tutorial.stored.supporters())
        EXPECT_TRUE(supporter.id() != 11 && supporter.id() != 17 && supporter.id() != 6)
            << "the preset team reached the store: " << supporter.id();
    {
        devserver::DevServer server(Offline(Dir / "novice"));
        std::vector<std::int64_t> steps;
        for (const auto& row :
             server.State().Select("SELECT step FROM tutorial_steps ORDER BY step"))
            steps.push_back(std::get<std::int64_t>(row[0]));
        EXPECT_EQ(steps, (std::vector<std::int64_t>{1001, 1002, 1003, 1004}));
        EXPECT_EQ(server.State().Select("SELECT character FROM tutorial_finished").size(), 1u);
    }

    const Played next = Play("novice", {"--name", "Novice"});
    ASSERT_EQ(next.code, 0) << next.out.substr(0, 4000);
    EXPECT_EQ(next.out.find("TeachPart"), std::string::npos);
    EXPECT_EQ(next.out.find("RPC:/Guide/LogTutorialGuide"), std::string::npos);
}

}  // namespace
}  // namespace Orvex::App::test
