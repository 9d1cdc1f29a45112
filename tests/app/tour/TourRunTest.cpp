// The executable running step scripts as a player would: a bad script is a bad argument, a failed
// step ends the run with its line (a press on a greyed-out button among them), the visible texts
// leave out what a menu's background covers, as the snapshot does, and --strict lists a tab that
// changes nothing and a menu that never shows; a script names the menus it showed and --list-menus
// the registered ones. Each run is a login.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/run/ClientProcess.h"
#include "platform/io/Png.h"

namespace Orvex::App::test {
namespace {

namespace fs = std::filesystem;

class TourRunTest : public RunFolderTest {
protected:
    TourRunTest() : RunFolderTest("ulmarch-tour-") {}

    fs::path Script(const std::string& name, const std::string& text) {
        const fs::path path = Dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // The lines of a file.
    static std::vector<std::string> FileLines(const fs::path& path) {
        std::vector<std::string> lines;
        std::ifstream in(path, std::ios::binary);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    static bool HasPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
        return std::any_of(lines.begin(), lines.end(),
                           [&prefix](const std::string& l) { return l.starts_with(prefix); });
    }
};

TEST_F(TourRunTest, ABadScriptExitsTwoNamingTheLine) {
    const std::string good = Script("good.steps", "back\n").string();
    const std::string bad =
        Script("bad.steps", "# the town\nexpect 铁匠铺\nopne MailMenu\n").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--auto-login", "--script", bad},
         "--script: " + bad + ": line 3: unknown step \"opne\" (steps: open, press"},
        {{"--auto-login", "--script", (Dir / "none.steps").string()},
         "--script: " + (Dir / "none.steps").string() + ": cannot read "},
        {{"--auto-login", "--script", good, "--press", "BottomBar/BtnBag"}, "excludes"},
        // A script plays the rest: only a tutorial that the login starts goes with it.
        {{"--auto-login", "--script", good, "--play", "first"},
         "--play first with --script: only tutorial or tutorial2"},
        {{"--auto-login", "--ui-text", ""}, "--ui-text: must not be empty"},
        {{"--crawl", "crawl.txt"}, "--crawl requires --auto-login"},
        {{"--auto-login", "--crawl", "crawl.txt", "--script", good}, "excludes"},
        {{"--auto-login", "--crawl", "crawl.txt", "--play", "duel"}, "--crawl excludes --play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", Dir.string()});
        ClientProcess client(args);
        EXPECT_EQ(client.Finish(60), 2) << client.Err;
        EXPECT_NE(client.Err.find(c.message), std::string::npos) << client.Err;
        EXPECT_TRUE(client.Lines("logged in: ").empty());
    }
}

// One driven login. The town's texts, the hero's full-screen menu over them (the town's labels
// under it are no longer seen, the upper bar above it is), back to the town; the tavern's assist
// tab, locked below rank 13, tapped twice (the second tap shows the same hint again: nothing
// changes), then the activity hub's tab and the chat menu, which answer.
TEST_F(TourRunTest, StrictListsATabThatChangesNothingAndPassesTabsAndMenusThatAnswer) {
    const fs::path town = Dir / "town.txt", role = Dir / "role.txt", shot = Dir / "role.png",
                   end = Dir / "end.txt";
    const fs::path script =
        Script("strict.steps", "ui-text " + town.string() +
                                   "\n"
                                   "press BottomBar/BtnCharacter\n"
                                   "wait-for 晋升角色 5\n"
                                   "ui-text " +
                                   role.string() +
                                   "\n"
                                   "snapshot " +
                                   shot.string() +
                                   "\n"
                                   "back\n"
                                   "expect 铁匠铺\n"
                                   "press MainMenu/btnTavern\n"
                                   "press TavernMenu/TabFunction2\n"
                                   "press TavernMenu/TabFunction2\n"
                                   "back\n"
                                   "open NewActivityMenu\n"
                                   "press NewActivityMenu/scroll view/Grid/firstCharge\n"
                                   "open ChatMenu2\n");
    ClientProcess client({"--auto-login", "--sample-gear", "--fast", "--script", script.string(),
                          "--strict", "--ui-text", end.string(), "--data-dir",
                          (Dir / "data").string()});
    ASSERT_EQ(client.Finish(300), 1) << client.Out << client.Err;
    EXPECT_TRUE(client.Lines("step failed: ").empty()) << client.Out;
    const std::vector<std::string> strict = client.Lines("strict: ");
    EXPECT_NE(std::find(strict.begin(), strict.end(),
                        "strict: tab press changed nothing: TavernMenu/TabFunction2 (line 10)"),
              strict.end())
        << client.Out;
    EXPECT_FALSE(HasPrefix(strict,
                           "strict: tab press changed nothing: TavernMenu/TabFunction2 "
                           "(line 9)"));
    EXPECT_FALSE(HasPrefix(strict, "strict: tab press changed nothing: NewActivityMenu/"));
    EXPECT_FALSE(HasPrefix(strict, "strict: menu not visible: ChatMenu2"));
    // The hero's menu was visible, and the town reads as text.
    EXPECT_FALSE(HasPrefix(strict, "strict: menu not visible: RoleMenu"));
    EXPECT_FALSE(HasPrefix(strict, "strict: untranslated MainMenu/"));

    const std::vector<std::string> townTexts = FileLines(town);
    EXPECT_TRUE(HasPrefix(townTexts, "MainMenu/BuildingName/btnSmithy/Name\t铁匠铺"));
    EXPECT_TRUE(HasPrefix(townTexts, "UpperBar/Name\tTester"));
    EXPECT_TRUE(HasPrefix(townTexts, "BottomBar/BtnCharacter/Caption\t角色"));
    EXPECT_FALSE(HasPrefix(townTexts, "OfflineReward/")) << "the login's pop-up is closed first";
    const std::vector<std::string> roleTexts = FileLines(role);
    EXPECT_TRUE(HasPrefix(roleTexts, "RoleMenu/Title\t角色"));
    EXPECT_TRUE(HasPrefix(roleTexts, "RoleMenu/BtnTransfer/Label\t晋升角色"));
    EXPECT_TRUE(HasPrefix(roleTexts, "UpperBar/Name\tTester"));
    EXPECT_FALSE(HasPrefix(roleTexts, "MainMenu/")) << "the hero's background covers the town";
    // Each line: the menu and the label's path, a tab, the text on one line.
    for (const std::string& line : roleTexts) {
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        EXPECT_NE(line.find('/'), std::string::npos) << line;
        EXPECT_LT(line.find('/'), tab) << line;
    }
    std::ifstream png(shot, std::ios::binary);
    char head[8] = {};
    png.read(head, sizeof head);
    EXPECT_EQ(std::string(head, 8), "\x89PNG\r\n\x1a\n");
    // At the end the chat menu is shown; its background covers the activity hub behind it.
    EXPECT_TRUE(HasPrefix(FileLines(end), "ChatMenu2/"));
    EXPECT_FALSE(HasPrefix(FileLines(end), "NewActivityMenu/"));
}

// One driven login. The town, then two menus opened over it as a finger opens them: the black
// market (full-screen) and the activity hub (a dialog). In each one's snapshot the town's labels are
// gone where the menu's background lies over them, and the visible texts say the same: none of the
// town's, the menu's own.
TEST_F(TourRunTest, MenusOverTheTownHideItsLabelsInTheSnapshotAsInTheVisibleTexts) {
    const auto shot = [this](const char* name) { return (Dir / (std::string(name) + ".png")); };
    const auto texts = [this](const char* name) { return (Dir / (std::string(name) + ".txt")); };
    std::string steps;
    for (const auto& [open, name] :
         {std::pair{"", "town"}, std::pair{"press MainMenu/btnBlackMarket\n", "market"},
          std::pair{"back\nopen NewActivityMenu\n", "hub"}})
        steps += std::string(open) + "snapshot " + shot(name).string() + "\nui-text " +
                 texts(name).string() + "\n";
    const fs::path script = Script("covers.steps", steps);
    ClientProcess client({"--auto-login", "--sample-gear", "--fast", "--script", script.string(),
                          "--data-dir", (Dir / "data").string()});
    ASSERT_EQ(client.Finish(300), 0) << client.Out << client.Err;

    const auto picture = [](const fs::path& path) {
        return platform::Png::Decode(platform::AsBytes(ReadFile(path)));
    };
    // The white pixels of the town's building names (the band between the side columns).
    const platform::RgbaImage town = picture(shot("town"));
    ASSERT_EQ(town.Width, 720u);
    const auto white = [](const platform::RgbaImage& image, std::size_t at) {
        return image.Pixels[at] == 255 && image.Pixels[at + 1] == 255 &&
               image.Pixels[at + 2] == 255;
    };
    std::vector<std::size_t> names;
    for (std::uint32_t y = 290; y < 900; ++y)
        for (std::uint32_t x = 110; x < 610; ++x)
            if (const std::size_t at = (std::size_t{y} * town.Width + x) * 4; white(town, at))
                names.push_back(at);
    ASSERT_GT(names.size(), 1000u);
    // The upper bar's diamond count (top right) shows beside its charge button.
    int diamonds = 0;
    for (std::uint32_t y = 25; y < 55; ++y)
        for (std::uint32_t x = 620; x < 700; ++x)
            diamonds += white(town, (std::size_t{y} * town.Width + x) * 4) ? 1 : 0;
    EXPECT_GT(diamonds, 20);
    EXPECT_TRUE(HasPrefix(FileLines(texts("town")), "MainMenu/BuildingName/btnSmithy/Name\t"));
    for (const auto& [name, own] :
         {std::pair{"market", "下次刷新"}, std::pair{"hub", "NewActivityMenu/"}}) {
        SCOPED_TRACE(name);
        const platform::RgbaImage over = picture(shot(name));
        ASSERT_EQ(over.Pixels.size(), town.Pixels.size());
        // Where a label of the menu's own happens to lie on a town label's pixel, it is white too.
        const auto shown = std::count_if(names.begin(), names.end(),
                                         [&](std::size_t at) { return white(over, at); });
        EXPECT_LT(static_cast<std::size_t>(shown), names.size() / 10);
        const std::vector<std::string> lines = FileLines(texts(name));
        EXPECT_FALSE(HasPrefix(lines, "MainMenu/BuildingName/")) << "the town's names are covered";
        EXPECT_TRUE(std::any_of(
            lines.begin(), lines.end(),
            [own = std::string(own)](const auto& l) { return l.find(own) != std::string::npos; }));
    }
}

// One driven login: a step that fails ends the run there, with exit 1 even without --strict.
TEST_F(TourRunTest, AFailedExpectEndsTheRunWithItsLine) {
    const fs::path after = Dir / "after.txt";
    const fs::path script = Script("expect.steps",
                                   "expect 铁匠铺\n\nexpect \"No such text\"  # not on the town\n"
                                   "ui-text " +
                                       after.string() + "\n");
    ClientProcess client({"--auto-login", "--fast", "--script", script.string(), "--data-dir",
                          (Dir / "data").string()});
    ASSERT_EQ(client.Finish(300), 1) << client.Out << client.Err;
    EXPECT_EQ(client.Lines("step failed: "),
              std::vector<std::string>{"step failed: 3 expect \"No such text\": no visible text "
                                       "holds \"No such text\""});
    EXPECT_TRUE(client.Lines("strict: ").empty());
    EXPECT_FALSE(fs::exists(after)) << "the steps after a failed one do not run";
}

// One driven login back from ten minutes away: a script that begins by waiting for the offline
// reward's text reads it on the pop-up, which the run does not close before it (no press of the
// script reaches into the pop-up to keep it).
TEST_F(TourRunTest, AScriptThatBeginsByWaitingForALoginPopupsTextReadsItThere) {
    const fs::path script = Script("away.steps", "wait-for 你离开的这段时间（10分） 30\n");
    ClientProcess client({"--auto-login", "--sample-gear", "--fast", "--away", "10", "--script",
                          script.string(), "--data-dir", (Dir / "data").string()});
    ASSERT_EQ(client.Finish(300), 0) << client.Out << client.Err;
    EXPECT_TRUE(client.Lines("step failed: ").empty());
}

// One driven login each: a type step with no field to take its text fails with why.
TEST_F(TourRunTest, ATypeWithoutAnInputFieldFailsNamingWhy) {
    struct Case {
        const char* step;
        const char* why;
    };
    const Case cases[] = {
        {"type 10001", "step failed: 1 type 10001: no input field is selected"},
        {"type BottomBar/BtnFriends 10001",
         "step failed: 1 type BottomBar/BtnFriends 10001: BottomBar/BtnFriends holds no input "
         "field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const fs::path script = Script("type.steps", std::string(c.step) + "\n");
        ClientProcess client({"--auto-login", "--sample-gear", "--fast", "--script",
                              script.string(), "--data-dir", (Dir / "data").string()});
        ASSERT_EQ(client.Finish(300), 1) << client.Out << client.Err;
        EXPECT_EQ(client.Lines("step failed: "), std::vector<std::string>{c.why});
    }
}

// One driven login each: a row past a list's end, a guide that never comes and a tap on a guide
// where none shows fail with why.
TEST_F(TourRunTest, ARowPastTheListAndAGuideThatNeverShowsFailNamingWhy) {
    struct Case {
        const char* step;
        const char* why;
    };
    const Case cases[] = {
        {"press MainMenu/BuildingName/[99]",
         "step failed: 1 press MainMenu/BuildingName/[99]: MainMenu/BuildingName/[99] never "
         "appeared"},
        {"guide 9999 2", "step failed: 1 guide 9999 2: guide 9999 did not show within 2 s"},
        {"tap-guide", "step failed: 1 tap-guide: no guide or story shows"},
        {"wait-finger 2", "step failed: 1 wait-finger 2: no finger showed within 2 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const fs::path script = Script("fails.steps", std::string(c.step) + "\n");
        ClientProcess client({"--auto-login", "--sample-gear", "--fast", "--script",
                              script.string(), "--data-dir", (Dir / "data").string()});
        ASSERT_EQ(client.Finish(300), 1) << client.Out << client.Err;
        EXPECT_EQ(client.Lines("step failed: "), std::vector<std::string>{c.why});
    }
}

// One driven login: a finger dragging a button of the town's bar moves no list; the drag fails
// rather than pass as if it had scrolled something.
TEST_F(TourRunTest, ADragThatNoListFollowsFailsNamingWhy) {
    const fs::path script = Script("drag.steps", "drag BottomBar/BtnBag 0 300\n");
    ClientProcess client({"--auto-login", "--sample-gear", "--fast", "--script", script.string(),
                          "--data-dir", (Dir / "data").string()});
    ASSERT_EQ(client.Finish(300), 1) << client.Out << client.Err;
    EXPECT_EQ(client.Lines("step failed: "),
              std::vector<std::string>{"step failed: 1 drag BottomBar/BtnBag 0 300: "
                                       "BottomBar/BtnBag moved nothing: no scroll view or slider "
                                       "followed the finger"});
    EXPECT_TRUE(client.Lines("dragged: ").empty());
}

// One driven login, strict: a run that ends with a question open (the black market's purchase)
// quits with it; what the teardown logs as the question goes is no strict cause.
TEST_F(TourRunTest, ARunEndingWithAQuestionOpenQuitsWithoutAStrictError) {
    const fs::path script = Script("question.steps",
                                   "press MainMenu/btnBlackMarket\n"
                                   "press BlackMarket/Pages/Page1/Grid/GoodBox(Clone)[3]/btnBuy\n"
                                   "expect 是否花费\n");
    ClientProcess client({"--auto-login", "--sample-gear", "--fast", "--script", script.string(),
                          "--strict", "--data-dir", (Dir / "data").string()});
    client.Finish(300);
    EXPECT_TRUE(client.Lines("step failed: ").empty()) << client.Out;
    EXPECT_TRUE(client.Lines("strict: error logged: ").empty()) << client.Out;
}

// One driven login without a limit: a slider dragged moves and passes, a snapshot named without
// a folder lands in the run's data folder (not where the run was started), and the battle log
// asked for holds the battle's events.
TEST_F(TourRunTest, ASliderDragPassesAndAScriptRunsFilesLandInItsFolders) {
    const fs::path script = Script("slider.steps",
                                   "press MainMenu/btnSetting\n"
                                   "drag SettingMenu/MusicSlide -150 0\n"
                                   "snapshot crawler-settings.png\n");
    const fs::path log = Dir / "battle.log";
    ClientProcess client({"--auto-login", "--sample-gear", "--fast", "--script", script.string(),
                          "--data-dir", (Dir / "data").string(), "--battle-log", log.string()});
    ASSERT_EQ(client.Finish(300), 0) << client.Out << client.Err;
    EXPECT_EQ(client.Lines("dragged: "),
              std::vector<std::string>{"dragged: SettingMenu/MusicSlide"});
    EXPECT_TRUE(fs::exists(Dir / "data" / "crawler-settings.png"));
    EXPECT_FALSE(fs::exists("crawler-settings.png"));
    EXPECT_GT(fs::file_size(log), 0u);
}

// One driven login: a greyed-out button (a new guild's play methods, open once it is promoted)
// takes no tap; the press says so, and the guild menu under it keeps the tap from the town's bar.
TEST_F(TourRunTest, APressOnAGreyedOutButtonFailsAndTheTapStaysInItsMenu) {
    const fs::path script = Script("greyed.steps",
                                   "open GuildMenu\n"
                                   "press GuildMenu/NoneGuild/Tabs/1\n"
                                   "type GuildMenu/NoneGuild/Layers/1/inputBg/input 白塔\n"
                                   "press GuildMenu/NoneGuild/Layers/1/btnCreate\n"
                                   "press CommonMenu/BtnOK\n"
                                   "press GuildMenu/Buttons/btnRefresh\n");
    ClientProcess client({"--auto-login", "--sample-gear", "--fast", "--script", script.string(),
                          "--data-dir", (Dir / "data").string()});
    ASSERT_EQ(client.Finish(300), 1) << client.Out << client.Err;
    EXPECT_EQ(
        client.Lines("step failed: "),
        std::vector<std::string>{
            "step failed: 6 press GuildMenu/Buttons/btnRefresh: UI Root/MainMenu/GuildMenu/"
            "Buttons/btnRefresh is greyed out: the tap reaches UI Root/MainMenu/GuildMenu/Bg"});
}

// One driven login: a fight's victory screen waits for the player's tap and lies over every entry
// to a fight, so a play step with it still open fails saying so, and no second fight starts under
// it.
TEST_F(TourRunTest, APlayWhileAResultScreenWaitsFailsAndStartsNoFightUnderIt) {
    const fs::path script = Script("twice.steps", "play bossfight\nplay duel\n");
    // Both modes' systems opened for the sample character, whose screens keep them locked.
    ClientProcess client({"--auto-login", "--sample-gear", "--unlock", "8", "--unlock", "10",
                          "--fast", "--script", script.string(), "--data-dir",
                          (Dir / "data").string()});
    ASSERT_EQ(client.Finish(300), 1) << client.Out << client.Err;
    EXPECT_EQ(client.Lines("step failed: "),
              std::vector<std::string>{"step failed: 2 play duel: VictoryMenu is still open: the "
                                       "mode's entry lies under it (close it first)"});
    ASSERT_EQ(client.Lines("mode=").size(), 1u) << client.Out;
    EXPECT_TRUE(client.Lines("mode=")[0].starts_with("mode=bossfight result=win")) << client.Out;
}

// One driven login: presses given one after another run in order, each once the screen has
// settled after the one before; the visible texts at the end show the town again.
TEST_F(TourRunTest, SeveralPressesRunInOrder) {
    const fs::path end = Dir / "end.txt";
    ClientProcess client({"--auto-login", "--sample-gear", "--fast", "--press",
                          "BottomBar/BtnCharacter", "--press", "RoleMenu/BtnBack", "--seconds",
                          "30", "--ui-text", end.string(), "--data-dir", (Dir / "data").string()});
    ASSERT_EQ(client.Finish(300), 0) << client.Out << client.Err;
    EXPECT_EQ(
        client.Lines("pressed: "),
        (std::vector<std::string>{"pressed: BottomBar/BtnCharacter", "pressed: RoleMenu/BtnBack"}));
    const std::vector<std::string> texts = FileLines(end);
    EXPECT_FALSE(HasPrefix(texts, "RoleMenu/"));
    EXPECT_TRUE(HasPrefix(texts, "MainMenu/BuildingName/btnSmithy/Name\t铁匠铺"));
}

// The menus check's two sides: a script's end names the menus that showed after its steps (the
// role menu it opened and closed among them), and --list-menus names every registered one, the
// role menu and a pop-up no step opened alike.
TEST_F(TourRunTest, AScriptNamesTheMenusItShowedAndTheListNamesEveryRegisteredOne) {
    const fs::path script = Script("menus.steps", "press BottomBar/BtnCharacter\nback\n");
    ClientProcess run({"--auto-login", "--sample-gear", "--fast", "--script", script.string(),
                       "--data-dir", (Dir / "data").string()});
    ASSERT_EQ(run.Finish(300), 0) << run.Out << run.Err;
    const std::vector<std::string> shown = run.Lines("menus shown: ");
    ASSERT_EQ(shown.size(), 1u) << run.Out;
    EXPECT_NE((shown[0] + " ").find(" RoleMenu "), std::string::npos) << shown[0];
    EXPECT_NE((shown[0] + " ").find(" MainMenu "), std::string::npos) << shown[0];
    EXPECT_EQ((shown[0] + " ").find(" WhetherMenu "), std::string::npos) << shown[0];

    ClientProcess list({"--list-menus", "--data-dir", (Dir / "data2").string()});
    ASSERT_EQ(list.Finish(300), 0) << list.Out << list.Err;
    const std::vector<std::string> menus = list.Lines("menu ");
    EXPECT_TRUE(std::is_sorted(menus.begin(), menus.end()));
    for (const char* name : {"menu MainMenu", "menu RoleMenu", "menu WhetherMenu"})
        EXPECT_NE(std::find(menus.begin(), menus.end(), name), menus.end()) << name;
}

}  // namespace
}  // namespace Orvex::App::test
