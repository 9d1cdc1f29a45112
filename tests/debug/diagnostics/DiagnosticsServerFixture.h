// A signed-in player on the local server with the diagnostics installed the way the client installs
// them (the app's state targets route push 35 to the component), a stand-in diagnostics source, the
// socket logged in and the request client pointed at the server. The device facts are fixed, so
// report texts do not depend on the host.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "StandInSource.h"
#include "app/AppSeams.h"
#include "app/bridges/AppStateTargets.h"
#include "debug/diagnostics/ShowDebugInfo.h"
#include "devserver/http/DevRequest.h"
#include "devserver/http/EndpointRegistry.h"
#include "net/OXRestClient.h"
#include "platform/engine/Application.h"
#include "platform/engine/SystemInfo.h"
#include "state/model/ModelFixture.h"
#include "state/model/SampleLogin.h"
#include "state/model/UserData.h"
#include "state/tower/TowerUserData.h"
#include "state/updates/PlayerPushes.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Debug::test {

class DiagnosticsServer : public Data::ModelTest::SampleLogin {
protected:
    static constexpr const char* BugReportResource = "/BugReport/Record";

    void SetUp() override {
        SampleLogin::SetUp();
        platform::DeviceInfo device;
        device.ProcessorCount = 8;
        device.SystemMemorySize = 16384;
        platform::SystemInfo::Configure(device);
        platform::Application::Configure({});
        Data::RegisterPlayerPushes();
        App::AppStateTargets::Install();
        ShowDebugInfo::Install();
        IDiagnosticsSource::Install(source);
        characterId = SampleCharacter("diagnostics");
        auto& user = Data::UserData::Instance();
        user.ID()->SetValue(characterId);
        user.Name()->SetValue(std::string("Ann"));
        diagnostics = platform::GameObject::Create("AppManager")->AddComponent<ShowDebugInfo>();
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(token);
    }
    void TearDown() override {
        {
            std::lock_guard lock(holdLock);
            held = false;
        }
        released.notify_all();
        if (tcp)
            tcp->Stop();
        IDiagnosticsSource::Install(nullptr);
        App::AppSeams::Current().Diagnostics = nullptr;
        Data::StateTargets::Install(nullptr);
        Data::TowerUserData::SetInstance(nullptr);
        Data::UserData::Instance().Clear();
        platform::SystemInfo::Configure({});
        platform::Application::Configure({});
        SampleLogin::TearDown();
    }

    // Logs the socket in with the session's token.
    void ConnectSocket() {
        tcp = platform::GameObject::Create("TCP")->AddComponent<Net::OXTCPManager>();
        tcp->Init("127.0.0.1", server.SocketPort(), "127.0.0.1");
        Net::OXTCPManager::Token = token;
        tcp->StartClient();
        ASSERT_TRUE(StepUntil([&] { return tcp->IsAuthed().Value(); }));
    }

    // Sends push `command` with `message` as the CommonMsg body to the player's connection.
    void Push(int command, const std::string& message) {
        const auto reply = Post<Message::CommonMsg>(
            "/UlmarchGame/Dev/Push", {{"player", std::to_string(accountId)},
                                      {"command", std::to_string(command)},
                                      {"body", R"({"Message":")" + message + R"("})"}});
        EXPECT_TRUE(reply.success()) << "push " << command << " reached no connection";
    }

    // The texts of a table's column, oldest first; none before the table is made.
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> texts;
        try {
            for (const auto& row : server.State().Select(sql))
                texts.push_back(std::get<std::string>(row[0]));
        } catch (const std::exception&) {
        }
        return texts;
    }
    std::vector<std::string> DebugReports() { return Column("SELECT Text FROM DebugReports"); }
    std::vector<std::string> BugReports() { return Column("SELECT Msg FROM BugReports"); }

    // Bug reports wait at the server until Release(), which answers them with `success`.
    void HoldBugReports(bool success = true) {
        const auto original =
            server.Endpoints().Find(devserver::DevService::Game, BugReportResource);
        ASSERT_TRUE(original);
        held = true;
        server.Endpoints().AddRaw(
            devserver::DevService::Game, BugReportResource,
            [this, success, handle = original->Handle](const devserver::DevRequest& request) {
                {
                    std::unique_lock lock(holdLock);
                    released.wait_for(lock, std::chrono::seconds(20), [&] { return !held; });
                }
                if (success)
                    return handle(request);
                Message::CommonMsg refused;
                return devserver::DevReply::Json(refused);
            });
    }
    void Release() {
        {
            std::lock_guard lock(holdLock);
            held = false;
        }
        released.notify_all();
        ASSERT_TRUE(StepUntil([&] { return rest->NotReturnRpcCount() == 0; }));
    }

    // Game time passes in frames of 0.1 s.
    static void StepSeconds(float seconds) {
        for (int frames = static_cast<int>(seconds * 10 + 0.5f); frames > 0; --frames)
            platform::Engine::Instance().Step(0.1f);
    }

    std::shared_ptr<StandInSource> source = std::make_shared<StandInSource>();
    Data::ModelTest::PersistentFolder folder{"diagnostics_local_server"};
    std::uint32_t characterId = 0;
    ShowDebugInfo* diagnostics = nullptr;
    Net::OXRestClient* rest = nullptr;
    Net::OXTCPManager* tcp = nullptr;
    std::mutex holdLock;
    std::condition_variable released;
    bool held = false;
};

}  // namespace Orvex::Debug::test
