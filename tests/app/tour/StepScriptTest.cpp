// The step scripts' parser and the strict mode's reading of texts and log lines, without a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/client/StepScript.h"
#include "debug/client/StrictCauses.h"

namespace Orvex::App {
namespace {

StepScript::Names TestNames() {
    StepScript::Names names;
    names.RouteExists = [](std::int32_t id) { return id == 220 || id == 11; };
    names.ModeProblem = [](std::string_view mode) -> std::string {
        return mode == "main" || mode == "tower" ? "" : "no mode " + std::string(mode);
    };
    return names;
}

TEST(StepScriptTest, EveryStepReadsWithItsArgumentsCommentsAndBlankLinesSkipped) {
    const std::string script =
        "# the town\n"
        "\n"
        "open BuildingUpgradeMenu:101   # the smithy\n"
        "open MailMenu\r\n"
        "press BottomBar/BtnCharacter\n"
        "press Tab 2\n"
        "route 220\n"
        "play tower\n"
        "wait 1.5\n"
        "expect 铁匠铺 Lv.3\n"
        "absent \"#10922\"  # quoted: a # after a blank starts a comment\n"
        "expect \"say \\\"hi\\\" \\\\ bye\"\n"
        "expect 三星\\n解锁\n"
        "snapshot out/smithy.PNG\n"
        "ui-text out/smithy.txt\n"
        "  back  \n"
        "wait-for Local server 30\n"
        "wait-for \"a # b\" 0.5\n"
        "guide 2010 90\n"
        "press Grid/GiftBox(Clone)[2]/BtnBuy\n"
        "wait-guide 1 30\n"
        "tap-guide\n"
        "wait-finger 40\n"
        "expect-refusal 兑换码已使用\n"
        "hold Grid/GoodBox(Clone)[1]/Item\n"
        "release\n"
        "tap RaidMenu/TeamPage/DefaultRaid/BtnSolo\n";
    const StepScript::Result result = StepScript::Parse(script, TestNames());
    ASSERT_EQ(result.Error, "");
    struct Expected {
        Step::Kind kind;
        int line;
        std::string text;
        std::optional<std::uint32_t> id;
        std::int32_t route;
        double seconds;
    };
    const std::vector<Expected> expected = {
        {Step::Kind::Open, 3, "BuildingUpgradeMenu", 101u, 0, 0},
        {Step::Kind::Open, 4, "MailMenu", std::nullopt, 0, 0},
        {Step::Kind::Press, 5, "BottomBar/BtnCharacter", std::nullopt, 0, 0},
        {Step::Kind::Press, 6, "Tab 2", std::nullopt, 0, 0},
        {Step::Kind::Route, 7, "", std::nullopt, 220, 0},
        {Step::Kind::Play, 8, "tower", std::nullopt, 0, 0},
        {Step::Kind::Wait, 9, "", std::nullopt, 0, 1.5},
        {Step::Kind::Expect, 10, "铁匠铺 Lv.3", std::nullopt, 0, 0},
        {Step::Kind::Absent, 11, "#10922", std::nullopt, 0, 0},
        {Step::Kind::Expect, 12, "say \"hi\" \\ bye", std::nullopt, 0, 0},
        {Step::Kind::Expect, 13, "三星\\n解锁", std::nullopt, 0, 0},
        {Step::Kind::Snapshot, 14, "out/smithy.PNG", std::nullopt, 0, 0},
        {Step::Kind::UiText, 15, "out/smithy.txt", std::nullopt, 0, 0},
        {Step::Kind::Back, 16, "", std::nullopt, 0, 0},
        {Step::Kind::WaitFor, 17, "Local server", std::nullopt, 0, 30},
        {Step::Kind::WaitFor, 18, "a # b", std::nullopt, 0, 0.5},
        {Step::Kind::Guide, 19, "", 2010u, 0, 90},
        {Step::Kind::Press, 20, "Grid/GiftBox(Clone)[2]/BtnBuy", std::nullopt, 0, 0},
        {Step::Kind::WaitGuide, 21, "", 1u, 0, 30},
        {Step::Kind::TapGuide, 22, "", std::nullopt, 0, 0},
        {Step::Kind::WaitFinger, 23, "", std::nullopt, 0, 40},
        {Step::Kind::ExpectRefusal, 24, "兑换码已使用", std::nullopt, 0, 0},
        {Step::Kind::Hold, 25, "Grid/GoodBox(Clone)[1]/Item", std::nullopt, 0, 0},
        {Step::Kind::Release, 26, "", std::nullopt, 0, 0},
        {Step::Kind::Tap, 27, "RaidMenu/TeamPage/DefaultRaid/BtnSolo", std::nullopt, 0, 0},
    };
    ASSERT_EQ(result.Steps.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Step& step = result.Steps[i];
        SCOPED_TRACE(step.Source);
        EXPECT_EQ(step.Type, expected[i].kind);
        EXPECT_EQ(step.Line, expected[i].line);
        EXPECT_EQ(step.Text, expected[i].text);
        EXPECT_EQ(step.Id, expected[i].id);
        EXPECT_EQ(step.Route, expected[i].route);
        EXPECT_EQ(step.Seconds, expected[i].seconds);
    }
    EXPECT_EQ(result.Steps[0].Source, "open BuildingUpgradeMenu:101");
    EXPECT_EQ(result.Steps[13].Source, "back");
}

TEST(StepScriptTest, ABadLineIsNamedWithWhyAndNoStepsAreKept) {
    struct Case {
        const char* line;
        const char* why;
    };
    const Case cases[] = {
        {"opne MailMenu", "unknown step \"opne\" (steps: open, press, route"},
        {"open", "\"\" is no MENU or MENU:ID"},
        {"open ../x", "\"../x\" is no MENU or MENU:ID"},
        {"open MailMenu:", "\"MailMenu:\" is no MENU or MENU:ID"},
        {"open MailMenu:-1", "\"MailMenu:-1\" is no MENU or MENU:ID"},
        {"press", "needs a PATH"},
        {"press Grid/Box[0]/btnBuy", "\"Box[0]\": N in [N] counts from 1"},
        {"press Grid/Box[]", "N in [N] counts from 1"},
        {"press Grid/Box[two]", "N in [N] counts from 1"},
        {"press Grid/Box]", "has a ] without its ["},
        {"press Grid//btnBuy", "an empty name"},
        {"type Grid/[0]/Input 10001", "N in [N] counts from 1"},
        {"clear", "needs the input field's PATH"},
        {"clear Grid/[0]/Input", "N in [N] counts from 1"},
        {"hold", "needs a PATH"},
        {"hold Grid/Box[0]/Item", "N in [N] counts from 1"},
        {"release Grid/Item", "takes no argument"},
        {"route x", "\"x\" is no route ID"},
        {"route 9999", "no menu route 9999"},
        {"play nosuch", "no mode nosuch"},
        {"wait", "SECONDS must be a number of seconds above 0, not \"\""},
        {"wait 0", "not \"0\""},
        {"wait -2", "not \"-2\""},
        {"wait 1s", "not \"1s\""},
        {"wait inf", "not \"inf\""},
        {"expect", "needs a TEXT"},
        {"expect \"\"", "needs a TEXT"},
        {"absent #10922", "needs a TEXT"},
        {"expect \"open", "the quoted text has no closing \""},
        {"expect \"a\" b", "nothing may follow the quoted text"},
        {"snapshot shot.jpg", "needs a FILE.png"},
        {"snapshot .png", "needs a FILE.png"},
        {"ui-text", "needs a FILE"},
        {"back now", "takes no argument"},
        {"wait-for 30", "needs a TEXT and SECONDS"},
        {"wait-for Ready", "needs a TEXT and SECONDS"},
        {"wait-for Ready soon", "not \"soon\""},
        {"guide 2010", "needs a guide ID and SECONDS"},
        {"guide first 30", "needs a guide ID and SECONDS"},
        {"guide 2010 0", "not \"0\""},
        {"wait-guide 2010", "needs a guide ID and SECONDS"},
        {"tap-guide 2010", "takes no argument"},
        {"wait-finger", "SECONDS must be a number of seconds above 0, not \"\""},
        {"wait-finger 3 2010", "not \"3 2010\""},
        {"drag", "needs a PATH, DX and DY"},
        {"drag Grid 300", "needs a PATH, DX and DY"},
        {"drag 0 300", "needs a PATH, DX and DY"},
        {"drag Grid up 300",
         "DX must be a number of screen points from -10000 to 10000, not \"up\""},
        {"drag Grid 0 300px",
         "DY must be a number of screen points from -10000 to 10000, not \"300px\""},
        {"drag Grid 0 nan", "not \"nan\""},
        {"drag Grid -1e300 0", "not \"-1e300\""},
        {"drag Grid 0 10000.5", "not \"10000.5\""},
        {"drag Grid 0 0", "DX and DY are both 0"},
        {"drag Grid//Tab 0 300", "an empty name"},
        {"drag Team1/Drag to Team2//Drag", "an empty name"},
        {"expect-at TavernMenu/Team1", "needs a PATH and a TEXT"},
        {"expect-at Tavern//Team1 西蒙", "an empty name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const StepScript::Result result = StepScript::Parse(
            std::string("back\n# fine so far\n") + c.line + "\nback\n", TestNames());
        EXPECT_EQ(result.ErrorLine, 3);
        EXPECT_NE(result.Error.find(c.why), std::string::npos) << result.Error;
        EXPECT_TRUE(result.Steps.empty());
    }
}

// A type step names its field by the first word only when a text follows; a lone word or a quoted
// text goes to the field that is selected.
TEST(StepScriptTest, ATypeStepsPathIsItsFirstWordWhenATextFollows) {
    struct Case {
        const char* line;
        const char* path;
        const char* text;
    };
    const Case cases[] = {
        {"type FriendMenu/Input 10001", "FriendMenu/Input", "10001"},
        {"type Input  Sample Fellow  ", "Input", "Sample Fellow"},
        {"type Input \"a # b\"", "Input", "a # b"},
        {"type 10001", "", "10001"},
        {"type \"two words\"", "", "two words"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const StepScript::Result result = StepScript::Parse(c.line, TestNames());
        ASSERT_EQ(result.Error, "");
        ASSERT_EQ(result.Steps.size(), 1u);
        EXPECT_EQ(result.Steps[0].Type, Step::Kind::Type);
        EXPECT_EQ(result.Steps[0].Path, c.path);
        EXPECT_EQ(result.Steps[0].Text, c.text);
    }
    for (const char* bad : {"type", "type Input \"\"", "type \"open", "type Input \"a\" b"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(StepScript::Parse(bad, TestNames()).ErrorLine, 1);
    }
}

// A drag's distances are its last two words, so its path may hold blanks as a press's does.
TEST(StepScriptTest, ADragsDistancesAreItsLastTwoWords) {
    struct Case {
        const char* line;
        const char* path;
        float dx, dy;
    };
    const Case cases[] = {
        {"drag NewActivityMenu/scroll view/Grid 0 300", "NewActivityMenu/scroll view/Grid", 0, 300},
        {"drag  Grid/[2]\t-40.5   -12 ", "Grid/[2]", -40.5f, -12},
        {"drag Grid -10000 10000", "Grid", -10000, 10000},
        {"drag Tab 2 1e2 0", "Tab 2", 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const StepScript::Result result = StepScript::Parse(c.line, TestNames());
        ASSERT_EQ(result.Error, "");
        ASSERT_EQ(result.Steps.size(), 1u);
        EXPECT_EQ(result.Steps[0].Type, Step::Kind::Drag);
        EXPECT_EQ(result.Steps[0].Text, c.path);
        EXPECT_EQ(result.Steps[0].Path, "");
        EXPECT_EQ(result.Steps[0].Dx, c.dx);
        EXPECT_EQ(result.Steps[0].Dy, c.dy);
    }
}

// "expect-at PATH TEXT": the path is the first word, the text the rest (quoted or not).
TEST(StepScriptTest, AnExpectAtNamesItsPathFirstAndItsTextAfter) {
    const StepScript::Result result = StepScript::Parse(
        "expect-at TavernMenu/TeamPanel/Team1 游侠 罗兰\nexpect-at Team2 \"a #b\"\n", TestNames());
    ASSERT_EQ(result.Error, "");
    ASSERT_EQ(result.Steps.size(), 2u);
    EXPECT_EQ(result.Steps[0].Type, Step::Kind::ExpectAt);
    EXPECT_EQ(result.Steps[0].Path, "TavernMenu/TeamPanel/Team1");
    EXPECT_EQ(result.Steps[0].Text, "游侠 罗兰");
    EXPECT_EQ(result.Steps[1].Path, "Team2");
    EXPECT_EQ(result.Steps[1].Text, "a #b");
}

// "drag PATH to PATH" carries a finger from one widget onto another; either path may hold blanks.
TEST(StepScriptTest, ADragFromOneWidgetOntoAnotherNamesBoth) {
    const StepScript::Result result = StepScript::Parse(
        "drag TavernMenu/TeamPanel/Team1/Drag Area to  Team 2/[2] \n", TestNames());
    ASSERT_EQ(result.Error, "");
    ASSERT_EQ(result.Steps.size(), 1u);
    EXPECT_EQ(result.Steps[0].Type, Step::Kind::Drag);
    EXPECT_EQ(result.Steps[0].Text, "TavernMenu/TeamPanel/Team1/Drag Area");
    EXPECT_EQ(result.Steps[0].Path, "Team 2/[2]");
    EXPECT_EQ(result.Steps[0].Dx, 0);
    EXPECT_EQ(result.Steps[0].Dy, 0);
}

// A list's row is named by its place: NAME[N] the N-th of that name, [N] the N-th of any.
TEST(StepScriptTest, APathNamesAListsNthRowByItsPlace) {
    struct Case {
        const char* path;
        std::vector<PathPart> parts;
    };
    const std::vector<Case> cases = {
        {"SuperMarket/btnBuy", {{"SuperMarket", 0}, {"btnBuy", 0}}},
        {"Grid/GoldBox(Clone)[2]/btnBuy", {{"Grid", 0}, {"GoldBox(Clone)", 2}, {"btnBuy", 0}}},
        {"scroll view/Grid/[12]", {{"scroll view", 0}, {"Grid", 0}, {"", 12}}},
        {"Box[1]", {{"Box", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        const std::vector<PathPart> parts = StepScript::SplitPath(c.path, &why);
        EXPECT_EQ(why, "");
        ASSERT_EQ(parts.size(), c.parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i].Name, c.parts[i].Name) << i;
            EXPECT_EQ(parts[i].Index, c.parts[i].Index) << i;
        }
    }
}

TEST(StepScriptTest, AnUnreadableFileIsAnErrorOnNoLine) {
    for (const char* path : {"/nonexistent/hub.steps", "/"}) {
        SCOPED_TRACE(path);
        const StepScript::Result result = StepScript::Load(path, TestNames());
        EXPECT_EQ(result.ErrorLine, 0);
        EXPECT_EQ(result.Error, std::string("cannot read ") + path);
    }
}

TEST(StrictCausesTest, UntranslatedIdsAndTermKeysAreFoundAndRealTextsAreNot) {
    const StrictCauses::IsTextId isTextId = [](std::int64_t id) {
        return id == 10922 || id == 1051;
    };
    struct Case {
        const char* text;
        const char* part;  // "" for a real text
    };
    const Case cases[] = {
        {"#10922", "#10922"},
        {"【#10503】：Local server", "#10503"},
        {"Lv.#12345", "#12345"},
        {"10922", "10922"},
        {" 1051 ", "1051"},
        {"Skill_501_Name", "Skill_501_Name"},
        {"Monster_Name_105", "Monster_Name_105"},
        {"unlock_floor", "unlock_floor"},
        {"guide_2010", "guide_2010"},
        {"boss_desc_1", "boss_desc_1"},
        {"获得 Monster_Name_105 x2", "Monster_Name_105"},
        // Real texts: ranks, counts, numbers that are no text id, words, names, paths.
        {"#1", ""},
        {"No. #250", ""},
        {"11951", ""},
        {"1,051", ""},
        {"R.1 Lv.10", ""},
        {"铁匠铺", ""},
        {"MAX", ""},
        {"Tester", ""},
        {"+2", ""},
        {"00:00", ""},
        {"Local server Welcome to the town of the local server.", ""},
        {"_private", ""},
        {"trailing_", ""},
        {"double__under", ""},
        {"see assets/ui_atlas.png", ""},
        {"http://example.com/a_b", ""},
        {"https://example.com/c?user_id=1&os=x_y then a_key", "a_key"},
        {"三星\\n解锁", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrictCauses::Untranslated(c.text, isTextId), c.part);
    }
}

TEST(StrictCausesTest, LatinWordsAPlayerWouldNotSeeAreFoundAndTheGamesOwnAreNot) {
    const std::vector<std::string> names = {"Tester"};
    struct Case {
        const char* text;
        const char* word;  // "" for a text the game shows so
    };
    const Case cases[] = {
        {"dated", "dated"},
        {"邮件 dated 3天前", "dated"},
        {"Local server", "Local"},
        {"获得金币×300 Gold", "Gold"},
        {"R.1 Lv.10 rank", "rank"},
        {"Lv.10\\nLevel", "Level"},
        {"Testers", "Testers"},
        {"VIP3 vip", "vip"},
        // The game's own: counts, single letters, grades, numerals, units, its abbreviations,
        // the player's name, addresses and paths.
        {"x25", ""},
        {"装备x3 ×25", ""},
        {"R.1 Lv.10", ""},
        {"Lv10", ""},
        {"VIP3每日福利", ""},
        {"HP +20% MAX", ""},
        {"请输入正确的公会ID", ""},
        {"（Max+20%）", ""},
        {"30%OFF", ""},
        {"需要下载636KB", ""},
        {"SSS", ""},
        {"S", ""},
        {"I至IV阶", ""},
        {"1.50K", ""},
        {"三星\\n解锁", ""},
        {"\\tTips:队长", ""},
        {"Tester", ""},
        {"Tester的队伍", ""},
        {"https://example.com/page?user_name=Tester&server_id=1", ""},
        {"路径 assets/ui_atlas.png", ""},
        {"お支払いはGoogle playアカウントに請求されます。", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrictCauses::ForeignWord(c.text, names), c.word);
    }
    // A visible Latin word is a cause with its text; an id or key in it is the cause instead.
    StrictCauses causes({}, names);
    causes.Text("MailMenu/Date", "dated 3");
    causes.Text("MailMenu/Title", "Tester");
    causes.Text("MailMenu/Key", "mail_title dated");
    EXPECT_EQ(
        causes.Lines(false),
        (std::vector<std::string>{"strict: untranslated MailMenu/Date \"dated\" in \"dated 3\"",
                                  "strict: untranslated MailMenu/Key \"mail_title\""}));
}

// In English the untranslated word is a Han one: a level composed in code ("1级"), a prefix
// pasted to a notice; the languages' own names and the names players typed are not.
TEST(StrictCausesTest, InEnglishAHanWordIsUntranslatedButNamesAndLanguageNamesAreNot) {
    const std::vector<std::string> names = {"沙漠之狐", "Tester"};
    struct Case {
        const char* text;
        const char* word;  // "" for a text that may show
    };
    const Case cases[] = {
        {"Lv.1级", "级"},
        {"【公告】Server opens", "公告"},
        {"Day 第3天", "第"},
        {"繁體中文", ""},
        {"简体中文 / English", ""},
        {"沙漠之狐's team", ""},
        {"沙漠之狐的队伍", "的队伍"},
        {"Level 10 · Power 1.5K", ""},
        {"\xE7\xBA", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrictCauses::HanWord(c.text, names), c.word);
    }
    // Only in a Latin-letter language; there a Latin word is no cause.
    StrictCauses causes({}, names);
    causes.Text("TavernMenu/Level", "1级");
    causes.SetLatinLanguage(true);
    causes.Text("TavernMenu/Level", "Lv. 1级");
    causes.Text("TavernMenu/Name", "Tester Hero");
    // A word of the language is no picture's name there, though a picture bears it; a name that
    // is no word still is.
    causes.Text("RaidMenu/BossElement", "Fire", {"Fire", "btn2"});
    causes.Text("RaidMenu/Caption", "btn2", {"Fire", "btn2"});
    EXPECT_EQ(
        causes.Lines(false),
        (std::vector<std::string>{"strict: untranslated TavernMenu/Level \"级\" in \"Lv. 1级\"",
                                  "strict: picture name as text RaidMenu/Caption \"btn2\""}));
}

// A format placeholder shown as is: a row's text that no one filled in ("登录{0}天").
TEST(StrictCausesTest, AnUnfilledPlaceholderIsFoundAndBracesOfARealTextAreNot) {
    struct Case {
        const char* text;
        const char* placeholder;  // "" for a real text
    };
    const Case cases[] = {
        {"登录{0}天", "{0}"}, {"{1}/{2}", "{1}"}, {"消耗{0:N0}金币", "{0:N0}"},
        {"{ {x} {12", ""},    {"{}", ""},         {"登录1天", ""},
        {"{0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrictCauses::Unfilled(c.text), c.placeholder);
    }
    StrictCauses causes;
    causes.Text("NewActivityMenu/center/2/name", "到达第{0}层");
    EXPECT_EQ(causes.Lines(false),
              std::vector<std::string>{"strict: unfilled NewActivityMenu/center/2/name \"{0}\" "
                                       "in \"到达第{0}层\""});
}

TEST(StrictCausesTest, EachCauseIsKeptOnceWithTheLineItWasFoundAt) {
    StrictCauses causes([](std::int64_t id) { return id == 10922; });
    EXPECT_TRUE(causes.Empty());
    causes.Log("[08:00:00]:GameManager: the guides are the battle's stand-in until they install");
    causes.SetLine(3);
    causes.Log("[08:00:01]:GameManager: the guides are the battle's stand-in until they install");
    causes.Log("[08:00:01]:task seam NOT INSTALLED: OpenDraw");
    causes.Log("[08:00:01]:snapshot written to a.png");
    causes.Text("MainMenu/Smithy/Lv", "#10922");
    causes.Text("MainMenu/Smithy/Name", "铁匠铺");
    causes.SetLine(5);
    causes.Text("MainMenu/Smithy/Lv", "#10922");
    causes.MenuNotShown("ChatMenu2", "nothing of it on the screen");
    causes.TabChangedNothing("NewActivityMenu/Tabs/tab2");
    EXPECT_FALSE(causes.Empty());
    const std::vector<std::string> expected = {
        "strict: stand-in logged: GameManager: the guides are the battle's stand-in until they "
        "install (logged 2 times) (line 0)",
        "strict: stand-in logged: task seam NOT INSTALLED: OpenDraw (line 3)",
        "strict: untranslated MainMenu/Smithy/Lv \"#10922\" (line 3)",
        "strict: menu not visible: ChatMenu2 (nothing of it on the screen) (line 5)",
        "strict: tab press changed nothing: NewActivityMenu/Tabs/tab2 (line 5)",
    };
    EXPECT_EQ(causes.Lines(true), expected);
    EXPECT_EQ(causes.Lines(false).back(),
              "strict: tab press changed nothing: NewActivityMenu/Tabs/tab2");
}

// A line logged at an error level (an error, an exception, a failed assertion) is a cause, without
// the log's clock; repeats of one message are one cause with their count, at the line first met.
// One logged plainly is not, whatever its words.
TEST(StrictCausesTest, ALineLoggedAtAnErrorLevelIsACause) {
    StrictCauses causes;
    causes.Log("[08:00:02]:item detail: no error here");
    EXPECT_TRUE(causes.Empty());
    causes.SetLine(7);
    for (int i = 0; i < 2; ++i)
        causes.Log("[08:00:03]:没有ID为700021的物品配置 (in unhandled error in a reactive stream)",
                   true);
    causes.SetLine(9);
    causes.Log("[08:00:04]:Player 未配置buff[ id = 103 攻击速度],已使用默认值 1", true);
    for (int i = 0; i < 3; ++i)
        causes.Log("[08:00:05]:BuffsManager 未配置buff[ id = 103 攻击速度],已使用默认值 1", true);
    causes.SetLine(11);
    causes.Log("[08:00:06]:没有ID为700021的物品配置 (in unhandled error in a reactive stream)",
               true);
    EXPECT_EQ(causes.Lines(true),
              (std::vector<std::string>{
                  "strict: error logged: 没有ID为700021的物品配置 (in unhandled error in a "
                  "reactive stream) (logged 3 times) (line 7)",
                  "strict: error logged: Player 未配置buff[ id = 103 攻击速度],已使用默认值 1 "
                  "(line 9)",
                  "strict: error logged: BuffsManager 未配置buff[ id = 103 攻击速度],已使用默认值 "
                  "1 (logged 3 times) (line 9)"}));
}

// A refusal the script asks for excuses the next error line of that text only: a second one, or
// another text, is a cause, and one that never comes is a cause of the step that asked.
TEST(StrictCausesTest, ARefusalAskedForIsNoCauseOnceAndOneNeverLoggedIs) {
    StrictCauses causes;
    causes.SetLine(13);
    causes.ExpectRefusal("兑换码已使用");
    causes.SetLine(14);
    causes.Log("[08:00:28]:兑换码已使用", true);
    EXPECT_TRUE(causes.Empty());
    causes.Log("[08:00:29]:兑换码已使用", true);
    causes.SetLine(20);
    causes.ExpectRefusal("兑换码已过期");
    causes.Log("[08:00:30]:兑换码不存在", true);
    EXPECT_EQ(causes.Lines(true),
              (std::vector<std::string>{"strict: error logged: 兑换码已使用 (line 14)",
                                        "strict: error logged: 兑换码不存在 (line 20)",
                                        "strict: refusal not logged: 兑换码已过期 (line 20)"}));
}

// Another player's name, as the server sends it, is a name and not an untranslated word; a name
// the run has not been told of still is one.
TEST(StrictCausesTest, TheNamesTheServerSendsAreNamesNotUntranslatedWords) {
    StrictCauses causes({}, {"Tester"});
    causes.AddNames({"Brynn", ""});
    causes.Text("FriendMenu/List/0/Name", "Brynn");
    causes.Text("ChatMenu2/Line/Name", "Tester：你好 Brynn");
    EXPECT_TRUE(causes.Empty());
    causes.Text("RankingMenu/List/0/Name", "Aldo");
    EXPECT_EQ(causes.Lines(false),
              std::vector<std::string>{
                  "strict: untranslated RankingMenu/List/0/Name \"Aldo\" in \"Aldo\""});
}

// Shown in English, English words are the language's own; an id-like key still is untranslated.
TEST(StrictCausesTest, InALanguageOfLatinLettersItsWordsAreNoUntranslatedOnes) {
    StrictCauses causes;
    causes.SetLatinLanguage(true);
    causes.Text("EquipMenu/BtnSellSetting/Label", "Sell settings");
    EXPECT_TRUE(causes.Empty());
    causes.Text("EquipMenu/Key", "mail_title");
    causes.SetLatinLanguage(false);
    causes.Text("EquipMenu/BtnMelting/Label", "Melt");
    EXPECT_EQ(causes.Lines(false),
              (std::vector<std::string>{
                  "strict: untranslated EquipMenu/Key \"mail_title\"",
                  "strict: untranslated EquipMenu/BtnMelting/Label \"Melt\" in \"Melt\""}));
}

// What the teardown logs once the run has quit (a question left open, answered as its menu goes)
// is no cause; what was found before stays.
TEST(StrictCausesTest, LinesLoggedAfterTheRunQuitAreNoCauses) {
    StrictCauses causes;
    causes.Log("[08:00:01]:没有ID为0的物品配置", true);
    causes.Close();
    causes.Log(
        "[08:00:02]:Coroutine couldn't be started because the game object 'UIManager' is "
        "inactive!",
        true);
    causes.Log("[08:00:02]:a stand-in for chat");
    EXPECT_EQ(causes.Lines(false),
              std::vector<std::string>{"strict: error logged: 没有ID为0的物品配置"});
}

// Texts overlap where their glyphs do, not where only their boxes' corners meet; a text drawn
// twice a few points apart is a shadow, not two texts.
TEST(StrictCausesTest, TextsOverlapWhereTheirGlyphsMeet) {
    const std::vector<StrictCauses::Placed> texts = {
        {"A/Name", "森林射手", {{0, 0, 20, 20}, {20, 0, 20, 20}}},
        {"A/Other", "西蒙", {{30, 10, 20, 20}}},                      // on the second glyph
        {"A/Corner", "Lv.1", {{0, 30, 10, 10}, {45, 0, 5, 5}}},       // boxes meet, glyphs do not
        {"A/Shadow", "森林射手", {{2, 2, 20, 20}, {22, 2, 20, 20}}},  // the first drawn again
        {"B/Far", "Lv.2", {{200, 200, 20, 20}}},
    };
    const auto pairs = StrictCauses::Overlapping(texts);
    EXPECT_EQ(pairs, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}, {1, 3}}));
}

// Glyph boxes are rarely square: a wide line and a tall column meet only where both their widths
// and heights reach, so a width read as a height (or the other way) shows here.
TEST(StrictCausesTest, WideAndTallGlyphsOverlapByTheirOwnWidthAndHeight) {
    using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;
    struct Case {
        const char* what;
        StrictCauses::Placed first, second;
        bool overlap;
    };
    const Case cases[] = {
        {"below a wide line, within its width",
         {"A/Wide", "一二三四五", {{0, 0, 100, 10}}},
         {"A/Under", "六", {{50, 20, 10, 10}}},
         false},
        {"right of a tall column, within its height",
         {"A/Tall", "一", {{0, 0, 10, 100}}},
         {"A/Beside", "二", {{20, 50, 10, 10}}},
         false},
        {"on a wide line's right end",
         {"A/Wide", "一二三四五", {{0, 0, 100, 10}}},
         {"A/End", "六", {{90, 5, 10, 10}}},
         true},
        {"on a tall column's foot",
         {"A/Tall", "一", {{0, 0, 10, 100}}},
         {"A/Foot", "二", {{5, 90, 10, 10}}},
         true},
        {"glyphs of a wide line apart, its bounds over the other",
         {"A/Split", "一二", {{0, 0, 40, 10}, {60, 0, 40, 10}}},
         {"A/Gap", "三", {{45, 2, 10, 6}}},
         false},
        {"glyphs of a tall text apart, its bounds over the other",
         {"A/Stack", "一\n二", {{0, 0, 10, 40}, {0, 60, 10, 40}}},
         {"A/Gap", "三", {{2, 45, 6, 10}}},
         false},
    };
    for (const Case& c : cases) {
        const auto pairs = StrictCauses::Overlapping({c.first, c.second});
        const Pairs expected = c.overlap ? Pairs{{0, 1}} : Pairs{};
        EXPECT_EQ(pairs, expected) << c.what;
    }
}

}  // namespace
}  // namespace Orvex::App
