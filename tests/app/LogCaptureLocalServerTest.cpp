// The server's capture mask over real pushes: which masks forward error lines, push 29 leaving it
// alone, and the error list keeping every error whether forwarded or not.
#include "AppFixture.h"

#include "Messages/CommonMsg.pb.h"
#include "app/bridges/AppStateTargets.h"

#include "debug/diagnostics/ShowDebugInfo.h"
#include "devserver/DevServer.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "platform/web/WebRequest.h"
#include "state/model/UserData.h"
#include "state/updates/PlayerPushes.h"
#include "state/updates/StateTargets.h"
#include "support/LocalServerCalls.h"

namespace Orvex::App::test {
namespace {

// Logs errors in a running client while pushes from the in-process server change its capture mask,
// then reads the server's tables to see which lines arrived. A push is requested over HTTP and
// reaches the client on its own connection, so each effect is waited for before the next line is
// logged. The account has to be set before the first push, which names its player by it.
class LogCaptureLocalServerTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Server.Start();
        Data::RegisterPlayerPushes();
        AppStateTargets::Install();
        Debug::ShowDebugInfo::Install();
    }
    // The seams, the state targets and the token are process-wide, so they are cleared here or
    // they would reach into the next test.
    void TearDown() override {
        AppSeams::Current().Diagnostics = nullptr;
        Data::StateTargets::Install(nullptr);
        AppFixture::TearDown();
        Server.Stop();
        Orvex::Net::OXTCPManager::Token.clear();
    }
    static bool Wait(const std::function<bool()>& done) { return StepUntilServed(done); }
    // The texts of the column, each without the log line's time stamp ("[hh:mm:ss]:").
    std::vector<std::string> Texts(const std::string& sql) {
        std::vector<std::string> texts;
        // A select that throws, as before the table exists, gives an empty list, so a wait can
        // poll this from the start.
        try {
            for (const auto& row : Server.State().Select(sql))
                texts.push_back(Unstamped(std::get<std::string>(row[0])));
        } catch (const std::exception&) {
        }
        return texts;
    }
    static std::string Unstamped(const std::string& line) {
        // For "[12:34:56]:kept x" the find gives 9 and the text starts at 11; a line without the
        // stamp comes back unchanged.
        const auto end = line.find("]:");
        return line.rfind("[", 0) == 0 && end != std::string::npos ? line.substr(end + 2) : line;
    }
    // The message is pasted into the JSON body unescaped, so it must hold no quote or backslash.
    void Push(int command, const std::string& message) {
        calls.Post<Orvex::Message::CommonMsg>("/UlmarchGame/Dev/Push",
                                              {{"player", std::to_string(account)},
                                               {"command", std::to_string(command)},
                                               {"body", R"({"Message":")" + message + R"("})"}});
    }

    devserver::DevServer Server;
    // Built from Server, which therefore has to be declared before it.
    TestSupport::LocalServerCalls calls{Server};
    std::uint32_t account = 0;
};

TEST_F(LogCaptureLocalServerTest, OnlyMasksWithBitZeroForwardErrorsAndPush29ChangesNothing) {
    AppManager* app = CreateApp();
    auto* diagnostics = app->GetGameObject()->AddComponent<Debug::ShowDebugInfo>();
    auto* tcp = app->AddMissingManagerObject<Orvex::Net::OXTCPManager>();
    account = Server.State().FindOrCreateAccount("capture-mask", "Local");
    calls.token = Server.State().IssueToken(account);
    Orvex::Net::OXTCPManager::Token = calls.token;
    tcp->Init("127.0.0.1", Server.SocketPort(), "127.0.0.1");
    tcp->StartClient();
    ASSERT_TRUE(Wait([&] { return tcp->IsAuthed().Value(); }));
    // The app's start-up request goes to the default centre, where nothing listens: its error is
    // logged once its reply is drained, so let that happen before any mask forwards errors.
    int drained = 0;
    // The count rises only on polls that find nothing unposted, so the third such poll ends the
    // wait.
    ASSERT_TRUE(Wait([&] { return platform::WebRequest::Unposted() == 0 && ++drained > 2; }));

    struct Step {
        const char* mask;
        std::uint32_t parsed;
        const char* line;
    };
    // Each mask parses to a value other than the one before, so the wait cannot pass on the old
    // mask. Bit zero is set in 1 and 3 but not in 2, and "x" reads as 0.
    for (const Step s :
         {Step{"1", 1, "forwarded 1"}, Step{"x", 0, "kept x"}, Step{"3", 3, "forwarded 3"},
          Step{"2", 2, "kept 2"}, Step{"1", 1, "forwarded 1 again"}}) {
        Push(28, s.mask);
        ASSERT_TRUE(Wait([&] { return app->CaptureLogMask == s.parsed; })) << s.mask;
        Flint::FlintLog::LogError(s.line);
    }
    Push(29, "0");
    Push(35, "ShowVer");  // answered after push 29 was handled
    // Without this later answer the mask check could pass before push 29 had even arrived.
    ASSERT_TRUE(Wait([&] { return Texts("SELECT Text FROM DebugReports").size() == 1; }));
    EXPECT_EQ(app->CaptureLogMask, 1u);
    Flint::FlintLog::LogError("forwarded after 29");
    Push(28, "0");
    ASSERT_TRUE(Wait([&] { return app->CaptureLogMask == 0; }));
    Flint::FlintLog::LogError("kept 0");
    Flint::FlintLog::LogWarning("a warning is neither kept nor sent");

    // At least four, not exactly four: a line forwarded by mistake then shows up in the comparison
    // below instead of stalling the wait.
    ASSERT_TRUE(Wait([&] { return Texts("SELECT Message FROM CapturedLog").size() >= 4; }));
    EXPECT_EQ(Texts("SELECT Message FROM CapturedLog"),
              (std::vector<std::string>{"forwarded 1\n", "forwarded 3\n", "forwarded 1 again\n",
                                        "forwarded after 29\n"}));
    std::vector<std::string> kept;
    for (const auto& line : diagnostics->LastTop10ErrLog())
        kept.push_back(Unstamped(line));
    for (const char* line : {"kept x\n", "kept 2\n", "kept 0\n", "forwarded 3\n"})
        EXPECT_NE(std::find(kept.begin(), kept.end(), line), kept.end()) << line;
    for (const auto& line : kept)
        EXPECT_EQ(line.find("warning"), std::string::npos);
    tcp->Stop();
}

}  // namespace
}  // namespace Orvex::App::test
