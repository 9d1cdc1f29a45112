// The test harness against the local server, on the controlled clock: what each test writes, with
// and without a label on its object.
#include <gtest/gtest.h>

#include <mutex>
#include <sstream>

#include "debug/dev/DevToolSettings.h"
#include "debug/dev/FieldTest.h"
#include "net/OXTCPManager.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiLabel.h"
#include "support/LocalServerCalls.h"

namespace Orvex::Debug::test {
namespace {

class FieldTestLocalServerTest : public TestSupport::LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        platform::EngineLog::SetSink([this](platform::LogType level, const std::string& line) {
            std::lock_guard guard(lock);
            engineLog.push_back((level == platform::LogType::Error ? "E:" : "") + line);
        });
        platform::GameObject* go = platform::GameObject::Create("FieldTest");
        label = go->AddComponent<platform::ui::UiLabel>();
        harness = go->AddComponent<FieldTest>();
    }
    void TearDown() override {
        platform::EngineLog::SetSink({});
        DevToolSettings::Current() = DevToolSettings();
        LocalServerTest::TearDown();
    }
    std::vector<std::string> EngineLines() {
        std::lock_guard guard(lock);
        return engineLog;
    }
    bool EngineLogged(const std::string& line) {
        const auto lines = EngineLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static void Frames(int n, float seconds) {
        for (int i = 0; i < n; ++i)
            platform::Engine::Instance().Step(seconds);
    }

    std::mutex lock;
    std::vector<std::string> engineLog;
    platform::ui::UiLabel* label = nullptr;
    FieldTest* harness = nullptr;
};

TEST_F(FieldTestLocalServerTest, RoutinesLogInOrderAndAnUnchangedPropertyLogsNothing) {
    harness->reactivePropertyTest();
    harness->coTest();
    Frames(40, 1.0f / 30);
    EXPECT_EQ(label->Text(), "a start aaa\na end\nb start bbb\nb end\n");
    EXPECT_EQ(EngineLines(),
              (std::vector<std::string>{"a start aaa", "a end", "b start bbb", "b end"}));
}

TEST_F(FieldTestLocalServerTest, WithoutALabelOnlyTheEngineLogHearsIt) {
    platform::Component::DestroyImmediate(label);
    platform::GameObject* bare = platform::GameObject::Create("Bare");
    FieldTest* unlabelled = bare->AddComponent<FieldTest>();
    unlabelled->Log("hello");
    unlabelled->digi.SetValue(1500);
    unlabelled->restTest2();
    EXPECT_EQ(unlabelled->txtLog.Get(), nullptr);
    EXPECT_TRUE(EngineLogged("hello"));
    EXPECT_EQ(EngineLines().size(), 2u);
}

TEST_F(FieldTestLocalServerTest, TheSubjectValueBeatsItsTimeOutOnlyAtAFastFrameRate) {
    harness->observeTest();
    Frames(70, 1.0f / 30);
    EXPECT_TRUE(EngineLogged("8"));
    engineLog.clear();
    harness->observeTest();
    Frames(70, 1.0f / 10);
    // Only time-outs: this one's, and the earlier subject's, which got no second value.
    const auto lines = EngineLines();
    EXPECT_FALSE(EngineLogged("8"));
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines)
        EXPECT_EQ(line.rfind("E:", 0), 0u) << line;
}

TEST_F(FieldTestLocalServerTest, AnUnauthorisedRecordSetsTheTokenAndBothLoginsAnswer) {
    DevToolSettings::Current().SetBaseAddress(server.ApiUrl());
    DevToolSettings::Current().SetToken("not-issued");
    harness->restTest();
    ASSERT_TRUE(StepUntil([&] {
        const std::string text = label->Text();
        return text.find("Unauthorized") != std::string::npos &&
               std::count(text.begin(), text.end(), '\n') == 3;
    })) << label->Text();
    const std::string text = label->Text();
    std::size_t logins = 0;
    for (std::size_t at = 0; (at = text.find("unknown token", at)) != std::string::npos; ++at)
        ++logins;
    EXPECT_EQ(logins, 2u);
}

TEST_F(FieldTestLocalServerTest, TheSevenTestsLogTheirLinesInOrder) {
    platform::Resources::RegisterPrefab("UI/BattleMenu", [](platform::GameObject&) {});
    const std::string issued =
        server.State().IssueToken(server.State().FindOrCreateAccount("harness", "Local"));
    DevToolSettings::Current().SetBaseAddress(server.ApiUrl());
    DevToolSettings::Current().SetToken(issued);
    auto* tcp = platform::GameObject::Create("TCP")->AddComponent<Net::OXTCPManager>();
    tcp->Init("127.0.0.1", server.SocketPort(), "127.0.0.1");
    const auto labelLines = [&] {
        const std::string text = label->Text();
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    };

    harness->observeTest();
    Frames(70, 1.0f / 30);
    harness->restTest();
    ASSERT_TRUE(StepUntil([&] { return labelLines() == 3; })) << label->Text();
    harness->digi.SetValue(2500000);
    harness->restTest2();
    ASSERT_TRUE(StepUntil([&] { return labelLines() == 4; }));
    harness->networkTest();
    // The follow-up login's reply goes to the engine log only.
    const auto friendListAnswered = [&] {
        const auto all = EngineLines();
        return std::any_of(all.begin(), all.end(), [](const std::string& l) {
            return l.find("\"success\":true") != std::string::npos ||
                   l.find("\"Success\":true") != std::string::npos;
        });
    };
    ASSERT_TRUE(StepUntil([&] { return labelLines() == 5 && friendListAnswered(); }));
    harness->reactivePropertyTest();
    harness->coTest();
    Frames(40, 1.0f / 30);
    harness->asyncTest();
    ASSERT_TRUE(StepUntil([&] { return labelLines() == 12; })) << label->Text();

    std::vector<std::string> lines;
    std::istringstream text(label->Text());
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 12u);
    // The three requests go at once; the record is refused since the client starts without the
    // token.
    std::vector<std::string> rest(lines.begin(), lines.begin() + 3);
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"Unauthorized", "token accepted", "token accepted"}));
    EXPECT_FALSE(lines[3].empty());
    EXPECT_EQ(lines[4].rfind("网络连接", 0), 0u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.begin() + 9),
              (std::vector<std::string>{"a start aaa", "a end", "b start bbb", "b end"}));
    EXPECT_EQ(
        std::vector<std::string>(lines.begin() + 9, lines.end()),
        (std::vector<std::string>{"BattleMenu", "loaded, BattleMenu some ", "load completed"}));
    EXPECT_TRUE(EngineLogged("8"));
    tcp->Stop();
}

TEST_F(FieldTestLocalServerTest, TheFrameLineIsNinetyCharactersAndDestructionStopsTheSocket) {
    std::size_t characters = 0;
    for (unsigned char c : FieldTest::FrameLine())
        characters += (c & 0xC0) != 0x80;
    EXPECT_EQ(characters, 90u);

    auto* tcp = platform::GameObject::Create("TCP")->AddComponent<Net::OXTCPManager>();
    tcp->Init("127.0.0.1", 1, "127.0.0.1");  // nothing listens there: it keeps trying
    tcp->StartClient();
    ASSERT_TRUE(tcp->Connecting());
    platform::Component::Destroy(harness);
    platform::Engine::Instance().Step(0.0f);
    EXPECT_FALSE(tcp->Connecting());
}

}  // namespace
}  // namespace Orvex::Debug::test
