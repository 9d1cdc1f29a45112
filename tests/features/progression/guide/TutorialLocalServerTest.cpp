// The scripted first battles against the local server: the step and end reports as the client
// sends them (stored per character, the reply unread), a step id outside the tutorial's refused
// with nothing stored, and the second tutorial's scene refused when a setting is missing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "GuideServerFixture.h"
#include "features/progression/guide/TutorialRequests.h"
#include "features/progression/guide/FirstLoginTutorial.h"
#include "features/progression/guide/FirstLoginTutorial2.h"
#include "features/progression/guide/timeline/TimelineClips.h"
#include "features/progression/guide/timeline/TimelineScene.h"
#include "features/progression/guide/timeline/TimelineSpawns.h"
#include "support/CheckoutPaths.h"
#include "support/LocalServerCalls.h"

namespace Orvex::Guide::test {
namespace {

// These tests send requests to the local server and then look at what they left in its own tables,
// because the replies are either unread or only a status. A test signs in, lets the login's
// answers settle, copies the character record, sends its reports and compares both tables and
// record. The scene tests build on the same fixture but need no sign-in: they register the clip
// and script kinds, read a map's JSON from the source tree and load it whole or with one part
// altered. An altered scene has to fail with a message that gives the path of the setting at
// fault.
class TutorialLocalServerTest : public GuideServer {
protected:
    // Expands each row into as many copies of its step as its count, so a row (1002, 2) yields
    // 1002, 1002. The result is sorted by step, which means the order in which the reports arrived
    // cannot be read from it.
    std::vector<std::int64_t> StoredSteps() {
        std::vector<std::int64_t> steps;
        // Creating the table if it is absent keeps the query valid before any step has been
        // reported, when the answer must be an empty list.
        server.State().Execute(
            "CREATE TABLE IF NOT EXISTS tutorial_steps (character INTEGER NOT NULL, step INTEGER "
            "NOT NULL, count INTEGER NOT NULL, PRIMARY KEY (character, step))");
        for (const auto& row : server.State().Select(
                 "SELECT step, count FROM tutorial_steps WHERE character = ? ORDER BY step",
                 {std::int64_t{characterId}})) {
            for (std::int64_t n = 0; n < std::get<std::int64_t>(row[1]); ++n)
                steps.push_back(std::get<std::int64_t>(row[0]));
        }
        return steps;
    }
    // The presence of a row is the whole answer, so reporting the end twice would look the same as
    // reporting it once.
    bool StoredFinished() {
        server.State().Execute(
            "CREATE TABLE IF NOT EXISTS tutorial_finished (character INTEGER PRIMARY KEY)");
        return !server.State()
                    .Select("SELECT 1 FROM tutorial_finished WHERE character = ?",
                            {std::int64_t{characterId}})
                    .empty();
    }
};

TEST_F(TutorialLocalServerTest, StepsAndTheEndAreStoredPerCharacter) {
    SignIn("novice", [](CharacterDataProto&) {});
    Answered();  // the login's own unlock (the castle) lands in the record before it is read
    const std::string before = Stored().SerializeAsString();
    // Four calls make three rows: 1001 once, 1002 twice and 1005 once. The skip is sent third but
    // comes last in the expected list because of the sort by step.
    for (std::uint32_t step : {kTutorialStep1, kTutorialStep2, kTutorialSkipped, kTutorialStep2})
        LogTutorialGuide(step);
    FinishTutorial();
    // Nothing reads the replies, so the test steps until both tables show the reports. The size of
    // 4 includes the repeated 1002.
    ASSERT_TRUE(StepUntil([&] { return StoredFinished() && StoredSteps().size() == 4; }));
    EXPECT_EQ(StoredSteps(), (std::vector<std::int64_t>{1001, 1002, 1002, 1005}));
    // The player's record is left alone.
    EXPECT_EQ(Stored().SerializeAsString(), before);
}

TEST_F(TutorialLocalServerTest, StepsOutsideTheTutorialAreRefusedAndNothingIsStored) {
    SignIn("novice", [](CharacterDataProto&) {});
    Answered();  // the login's own unlock (the castle) lands in the record before it is read
    const std::string before = Stored().SerializeAsString();
    TestSupport::LocalServerCalls calls(server, 30000);
    calls.token = token;
    // 1000 and 1006 lie just outside the lowest and highest steps the other test stores, 1001 and
    // 1005; -1001 is a valid step with its sign turned, and "x" is no number.
    for (const char* id : {"1000", "1006", "0", "-1001", "x"})
        EXPECT_EQ(calls.Status("/UlmarchGame/Guide/LogTutorialGuide", {{"id", id}}), 400) << id;
    // Leaving the id out is refused like a bad one, not read as some default step.
    EXPECT_EQ(calls.Status("/UlmarchGame/Guide/LogTutorialGuide", {}), 400);
    EXPECT_TRUE(StoredSteps().empty());
    EXPECT_EQ(Stored().SerializeAsString(), before);
    // A session without a character has nothing to report on.
    calls.token.clear();
    // The token is cleared last because the calls above need the session; without it the answer is
    // 401 rather than 400.
    EXPECT_EQ(calls.Status("/UlmarchGame/Guide/FinishTutorial", {}), 401);
}

// A file that cannot be opened gives an empty string here, so a wrong map name first shows where
// the text is parsed.
std::string TutorialSceneText(const std::string& map) {
    std::ifstream in(::TestSupport::SourceDir() + "/assets/Resources/Timelines/" + map + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The scene without one of its script's settings.
std::string Without(const std::string& json, const std::string& setting) {
    nlohmann::json scene = nlohmann::json::parse(json);
    for (auto& object : scene["objects"]) {
        if (object["name"] == "Tutorial") {
            // erase returns how many keys it removed. Expecting 1 makes a renamed setting fail
            // here, instead of leaving a complete scene that loads and blames the wrong check.
            EXPECT_EQ(object["components"][0].erase(setting), 1u) << setting;
        }
    }
    return scene.dump();
}

class TutorialSceneTest : public TutorialLocalServerTest {
protected:
    void SetUp() override {
        TutorialLocalServerTest::SetUp();
        // The script kinds of both maps are registered whichever map a test loads, and before its
        // first load.
        TimelineClips::Register();
        RegisterFirstLoginTutorialKind();
        RegisterFirstLoginTutorial2Kind();
    }
};

TEST_F(TutorialSceneTest, TheShippedSceneLoadsWithItsScriptAndSixTimelines) {
    auto scene = TimelineScene::Load(TutorialSceneText("TeachPart"));
    auto* script = scene->Get<FirstLoginTutorial2>("Tutorial");
    ASSERT_NE(script, nullptr);
    for (const auto& story : script->Stories)
        EXPECT_TRUE(story) << "a story without its timeline";
    EXPECT_TRUE(script->SkillGuideStroy);
    // An assertion rather than an expectation, since port1 is dereferenced on the next line.
    ASSERT_TRUE(script->port1 && script->port2);
    EXPECT_NE(script->port1->MonsterIdInBossFightCfg(), 0u);
    EXPECT_EQ(script->portals.size(), 3u);
    EXPECT_EQ(FirstLoginTutorial2::Instance(), nullptr) << "loading alone starts nothing";
    scene->Destroy();
}

TEST_F(TutorialSceneTest, TheFirstTutorialsSceneLoadsWithItsTwoStoriesBossAndPoints) {
    auto scene = TimelineScene::Load(TutorialSceneText("TeachMap"));
    auto* script = scene->Get<FirstLoginTutorial>("Tutorial");
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->MainSequencer && script->SubSequencer && script->BossDragonMark);
    EXPECT_EQ(script->SpawnPosForSmallMonsters.size(), 3u);
    EXPECT_EQ(FirstLoginTutorial::Instance(), nullptr) << "loading alone starts nothing";
    scene->Destroy();
}

TEST_F(TutorialSceneTest, ASceneWithoutASettingFailsNamingIt) {
    struct Case {
        const char* map;
        const char* kind;
        const char* setting;
    };
    // Each case removes a single setting, so the message can be tied to it: dropping port2 must
    // give a text containing "Tutorial.FirstLoginTutorial2.port2".
    for (const Case& c : {Case{"TeachPart", "FirstLoginTutorial2", "port2"},
                          Case{"TeachPart", "FirstLoginTutorial2", "Story3"},
                          Case{"TeachPart", "FirstLoginTutorial2", "PlayerProtectPoint"},
                          Case{"TeachPart", "FirstLoginTutorial2", "UseCamera"},
                          Case{"TeachMap", "FirstLoginTutorial", "SubSequencer"},
                          Case{"TeachMap", "FirstLoginTutorial", "BossDragon"},
                          Case{"TeachMap", "FirstLoginTutorial", "SpawnPosForSmallMonsters"}}) {
        try {
            TimelineScene::Load(Without(TutorialSceneText(c.map), c.setting));
            // Reached only when the load did not throw. It records a failure without leaving the
            // loop, so the remaining settings are still tried.
            ADD_FAILURE() << c.map << " loaded without " << c.setting;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(
                std::string(e.what()).find(std::string("Tutorial.") + c.kind + "." + c.setting),
                std::string::npos)
                << e.what();
        }
    }
    // A story timeline naming an object the scene lacks fails naming the story.
    std::string json = TutorialSceneText("TeachPart");
    // The search text has to match the shipped file's spacing exactly; the assertion below catches
    // a reformatted file before replace is given npos.
    const auto at = json.find("\"_input\": \"SkillMarks\"");
    ASSERT_NE(at, std::string::npos);
    json.replace(at, std::string("\"_input\": \"SkillMarks\"").size(), "\"_input\": \"Nowhere\"");
    try {
        TimelineScene::Load(json);
        ADD_FAILURE() << "loaded with a clip naming no object";
    } catch (const std::invalid_argument& e) {
        // The expected path runs from the script's field through the clip's place in that timeline
        // to the clip's own field.
        EXPECT_NE(std::string(e.what()).find("SkillGuideStroy.Guide/marks._input"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace Orvex::Guide::test
