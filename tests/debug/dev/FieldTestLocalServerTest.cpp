// The test harness against the local server, on the controlled clock: what each test writes, with
// and without a label on its object.
#include <gtest/gtest.h>

#include <mutex>

#include "debug/dev/DevToolSettings.h"
#include "debug/dev/FieldTest.h"
#include "net/OXTCPManager.h"
#include "platform/engine/EngineLog.h"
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
        Net::OXTCPManager::FriendListToken.clear();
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
    const auto lines = EngineLines();
    EXPECT_FALSE(EngineLogged("8"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("E:", 0), 0u);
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
    EXPECT_EQ(Net::OXTCPManager::FriendListToken, "not-issued");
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
