// Logins that meet damaged stored files or a failing server, through the running local server: the
// device id kept in two places, a config cache that does not parse, and logins that cannot succeed,
// which end at their first final failure with its reason.
#include "LoginFixture.h"

#include "app/bridges/SDKEventHandler.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Time.h"
#include "platform/io/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/web/WebRequest.h"
#include "support/LoopbackPorts.h"

namespace Orvex::App::test {
namespace {

namespace fs = std::filesystem;
using platform::Files;

std::vector<std::string> BadCopies(const fs::path& folder, const std::string& file) {
    std::vector<std::string> found;
    for (const std::string& name : Files::List(folder)) {
        if (name.rfind(file + ".bad-", 0) == 0)
            found.push_back(name);
    }
    return found;
}

class LoginRecoveryTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        platform::PlayerPrefs::KeepDeviceIdCopy();
        AppManager::LoginFailed = [this](const std::string& reason) {
            Failures.push_back(reason);
            FailedAt = platform::Time::timeAsDouble();
        };
    }
    void TearDown() override {
        AppManager::LoginFailed = nullptr;
        platform::SystemInfo::SetDeviceIdCopy({});
        LoginFixture::TearDown();
    }

    // A new run of the client on the data folder as it now is: a fresh engine, then the auto-login;
    // steps it until it entered the game or a login step failed. The character, 0 on a failure.
    std::uint32_t Run() {
        Start();
        return Finish();
    }
    void Start() {
        platform::Engine::Instance().Reset();
        Orvex::Data::UserData::Instance().Clear();
        Orvex::Net::OXTCPManager::Token.clear();
        AppManager::LoginCharacterId = 0;
        Menus = std::make_unique<AppMenuHost>(720, 1280, platform::ui::DynamicFont::Fixed());
        AppSeams::Current().Menus = Menus.get();
        EnteredIds.clear();
        Failures.clear();
        Lines.clear();
        PressedAt.reset();
        platform::GameObject::Create("SDKEventHandler")->AddComponent<SDKEventHandler>();
        CreateApp();
    }
    std::uint32_t Finish() {
        if (!Served([&] { return !EnteredIds.empty() || !Failures.empty(); }))
            return 0;
        return EnteredIds.empty() ? 0 : EnteredIds.front();
    }
    // Frames of 1/30 s until `done` holds; game time stands still while anything is on its way (an
    // HTTP exchange, a socket reply or connection), so it counts only what the client waits itself.
    bool Served(const std::function<bool()>& done) {
        for (int i = 0; i < 2'000'000 && !done(); ++i) {
            if (AuthTapped() && !PressedAt)
                PressedAt = platform::Time::timeAsDouble();
            const auto* tcp = Orvex::Net::OXTCPManager::Instance();
            const bool busy = platform::WebRequest::InFlight() > 0 ||
                              (tcp != nullptr && (tcp->PendingRequests() > 0 || tcp->Connecting()));
            platform::Engine::Instance().Step(busy ? 0.0f : 1.0f / 30.0f);
            std::this_thread::yield();
        }
        return done();
    }
    fs::path Data() const { return Dir / "data"; }
    // Another device: an empty data folder.
    void NewDevice() {
        platform::Engine::Instance().Reset();
        fs::remove_all(Data());
        fs::create_directories(Data());
    }
    static void SetCenter(const std::string& address) {
        Orvex::Net::OXRestClient::SetCenterAddress(
            Orvex::Net::OXRestClient::SwitchServer::内网测试服, address);
    }
    // The first failure of a run that did not get into the game (the one the headless login ends
    // on), within 10 s of game time after the auth button was pressed.
    void ExpectFailedAtOnce(const std::string& reasonPart) {
        ASSERT_FALSE(Failures.empty()) << Tail();
        EXPECT_NE(Failures[0].find(reasonPart), std::string::npos) << Failures[0];
        ASSERT_TRUE(PressedAt.has_value());
        EXPECT_LT(FailedAt - *PressedAt, 10.0) << Failures[0];
        EXPECT_TRUE(EnteredIds.empty());
    }

    std::vector<std::string> Failures;
    std::optional<double> PressedAt;
    double FailedAt = 0;
};

TEST_F(LoginRecoveryTest, ADeviceIdDamagedInItsFileOrItsCopyKeepsTheCharacterBothDamagedLoseIt) {
    const std::uint32_t first = Run();
    ASSERT_NE(first, 0u) << Tail();
    const fs::path file = Data() / platform::SystemInfo::DeviceIdFileName;
    const std::string id = Files::ReadAllText(file);
    EXPECT_EQ(platform::PlayerPrefs::GetString("DeviceId"), id);

    const std::pair<const char*, std::string> damages[] = {
        {"DeviceId.txt", ""},
        {"DeviceId.txt", "garbled\x01"},
        {platform::PlayerPrefs::FileName, "not a store"},
    };
    for (const auto& [name, bytes] : damages) {
        SCOPED_TRACE(std::string(name) + " = \"" + bytes + "\"");
        Files::WriteAllText(Data() / name, bytes);
        EXPECT_EQ(Run(), first) << Tail();
        EXPECT_EQ(Files::ReadAllText(file), id);  // the damaged place written again
        EXPECT_EQ(platform::PlayerPrefs::GetString("DeviceId"), id);
        EXPECT_TRUE(BadCopies(Data(), "DeviceId.txt").empty());
    }
    EXPECT_EQ(Server.State().Characters(1).size(), 1u);

    // Both damaged: the id is lost and a new guest signs in, but the damaged file is kept.
    Files::WriteAllText(file, "garbled");
    Files::WriteAllText(Data() / platform::PlayerPrefs::FileName, "not a store");
    const std::uint32_t second = Run();
    ASSERT_NE(second, 0u) << Tail();
    EXPECT_NE(second, first);
    EXPECT_NE(Files::ReadAllText(file), id);
    const std::vector<std::string> kept = BadCopies(Data(), "DeviceId.txt");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Files::ReadAllText(Data() / kept[0]), "garbled");
    EXPECT_EQ(Count("damaged in both its places"), 1) << Tail();
}

TEST_F(LoginRecoveryTest, AConfigCacheThatDoesNotParseIsKeptAsideAndDownloadedAgain) {
    const std::uint32_t character = Run();
    ASSERT_NE(character, 0u) << Tail();
    const fs::path cache = Data() / "Configs.oxcfg";
    const std::string whole = Files::ReadAllText(cache);
    const std::pair<const char*, std::string> damages[] = {
        {"truncated", whole.substr(0, whole.size() - 1)},
        {"garbled", "garbage, not a bundle"},
    };
    for (const auto& [name, bytes] : damages) {
        SCOPED_TRACE(name);
        for (const std::string& old : BadCopies(Data(), "Configs.oxcfg"))
            fs::remove(Data() / old);
        Files::WriteAllText(cache, bytes);
        Server.ClearRequests();
        EXPECT_EQ(Run(), character) << Tail();
        const auto logins = Bodies("/Login/AuthWithVersion");
        ASSERT_EQ(logins.size(), 2u);  // out of date, then accepted with the new bundle
        EXPECT_NE(logins[0].find("config=D41D8CD98F"), std::string::npos);
        EXPECT_EQ(Files::ReadAllText(cache), whole);
        const std::vector<std::string> kept = BadCopies(Data(), "Configs.oxcfg");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(Files::ReadAllText(Data() / kept[0]), bytes);
        EXPECT_EQ(Count("does not parse"), 1);
    }
}

// Each run a new device against a fresh server, unless the case takes the server away.
TEST_F(LoginRecoveryTest, ALoginThatCannotSucceedEndsAtItsFirstFinalFailureWithItsReason) {
    struct Case {
        const char* name;
        std::function<std::string()> arrange;  // answers a part of the expected reason
    };
    const Case cases[] = {
        {"no server",
         [] {
             const std::string center =
                 "http://127.0.0.1:" + std::to_string(TestSupport::ClosedLoopbackPort()) +
                 "/UlmarchCenter";
             SetCenter(center);
             return center + "/ChannelBase/Auth2: ";
         }},
        {"the centre's address without its path",
         [this] {
             SetCenter(Restart({}).BaseUrl());
             return Active().BaseUrl() +
                    "/ChannelBase/Auth2: RestException: 服务器RPC失败 ---> "
                    "HTTP Error: 404";
         }},
        {"a dead game socket",
         [this] {
             const int port = TestSupport::ClosedLoopbackPort();
             Restart({}).SetSocketPort(port);
             return "the game socket 127.0.0.1:" + std::to_string(port) + " does not connect";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDevice();
        const std::string reason = c.arrange();
        EXPECT_EQ(Run(), 0u);
        ExpectFailedAtOnce(reason);
    }

    // The server goes away between the character's creation and the login: the login request's
    // three tries fail, and that ends it.
    NewDevice();
    Restart({});
    Start();
    ASSERT_TRUE(Served([&] { return Count("Successful Created new Charater") == 1; })) << Tail();
    Stale->Stop();
    EXPECT_EQ(Finish(), 0u);
    ExpectFailedAtOnce("the login request failed: RestException: ");
    EXPECT_EQ(Count("RPCAsync:/Login/AuthWithVersion"), 1);
}

// A name the server or the client's rule refuses is refused again on every try: the auto-login sends
// it once and ends with the refusal.
TEST_F(LoginRecoveryTest, ARefusedNameIsSentOnceAndEndsTheLoginWithTheRefusal) {
    // The refusal names the cause: a name too long gives the bound; a newline is printed escaped.
    const std::string invalid = "用户名包含非法字符";
    const struct {
        std::string name;
        std::size_t sent;
        std::string shown;
        std::string refusal;
    } names[] = {
        {"", 1, "", invalid},
        {std::string(65, 'x'), 1, std::string(65, 'x'), "用户名过长：最多 64 字节"},
        {"a b", 0, "a b", invalid},  // a space never leaves the client
        {"a\nb", 0, "a\\nb", invalid},
    };
    for (const auto& [name, sent, shown, refusal] : names) {
        SCOPED_TRACE("\"" + shown + "\"");
        NewDevice();
        Restart({});
        LoginName = name;
        EXPECT_EQ(Run(), 0u);
        ExpectFailedAtOnce("the character name \"" + shown + "\" was refused: " + refusal);
        Steps(300);
        EXPECT_EQ(Active().CountRequests("/UlmarchGame/Login/Create"), sent);
        EXPECT_EQ(Failures.size(), 1u) << Failures.back();
    }
}

}  // namespace
}  // namespace Orvex::App::test
