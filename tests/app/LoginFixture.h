// The fixture of the login tests: the local server in-process with the client pointed at it, the
// local SDK stand-ins, the login menu and the fallback menus, and the login finger of "Ann" (the
// headless auto-login's taps).
#pragma once

#include "AppFixture.h"

#include <thread>

#include "app/bridges/PlatformBridges.h"
#include "app/login/CreateRoleMenuLogic2.h"
#include "debug/client/LoginFinger.h"
#include "devserver/DevServer.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/WeakRef.h"
#include "platform/sdk/Sdk.h"
#include "state/model/UserData.h"

namespace Orvex::App::test {

class LoginFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Server.Start();
        Orvex::Net::OXRestClient::SetCenterAddress(
            Orvex::Net::OXRestClient::SwitchServer::内网测试服, Server.CenterUrl());
        platform::sdk::Sdk::UseLocal();
        CreateRoleMenuLogic2::Install();
        PlatformBridges::
            Install();  // as the executable does, before the menu host copies the menus
        Menus = std::make_unique<AppMenuHost>(720, 1280, platform::ui::DynamicFont::Fixed());
        AppSeams::Current().Menus = Menus.get();
        Dialogs.Answer = true;
        AppSeams::Current().Dialogs = &Dialogs;
        LoginName = "Ann";
        AppManager::Entered = [this](std::uint32_t id) { EnteredIds.push_back(id); };
        platform::Application::Configure({.Version = "1.4.2_beta3"});
    }
    void TearDown() override {
        AppManager::Entered = nullptr;
        LoginName.reset();
        Orvex::Data::UserData::Instance().Clear();
        AppFixture::TearDown();
        Server.Stop();
        if (Stale)
            Stale->Stop();
        Orvex::Net::OXTCPManager::Token.clear();
        platform::Application::Configure({});
    }
    // The app, with the login finger of LoginName beside it.
    AppManager* CreateApp(const std::string& name = "AppManager") {
        if (LoginName) {
            Finger = platform::WeakRef<LoginFinger>(
                platform::GameObject::Create("LoginFinger")
                    ->AddComponent<LoginFinger>(*LoginName, &AppManager::ReportLoginFailure));
        }
        return AppFixture::CreateApp(name);
    }
    // From here on a person would tap the login menu.
    void StopLoginFinger() {
        if (LoginFinger* finger = Finger.Get())
            platform::GameObject::Destroy(finger->GetGameObject());
        LoginName.reset();
    }
    bool AuthTapped() const { return Finger.Get() != nullptr && Finger.Get()->AuthTapped(); }
    static bool Wait(const std::function<bool()>& done) { return StepUntilServed(done); }
    std::string Tail() const {
        std::string out;
        int shown = 0;
        for (auto it = Lines.rbegin(); it != Lines.rend() && shown < 25; ++it) {
            if (it->find("OnProgress") != std::string::npos ||
                it->find("Config") != std::string::npos)
                continue;
            out = *it + "\n" + out;
            ++shown;
        }
        return out;
    }
    // The local server again with these options, in place of the fixture's default one.
    devserver::DevServer& Restart(devserver::DevServerOptions options) {
        Server.Stop();
        Stale = std::make_unique<devserver::DevServer>(std::move(options));
        Stale->Start();
        Orvex::Net::OXRestClient::SetCenterAddress(
            Orvex::Net::OXRestClient::SwitchServer::内网测试服, Stale->CenterUrl());
        return *Stale;
    }
    const devserver::DevServer& Active() const { return Stale ? *Stale : Server; }
    std::vector<std::string> Bodies(const std::string& path) const {
        std::vector<std::string> out;
        for (const auto& r : Active().Requests()) {
            if (r.Path.size() >= path.size() &&
                r.Path.compare(r.Path.size() - path.size(), path.size(), path) == 0)
                out.push_back(r.Body);
        }
        return out;
    }

    devserver::DevServer Server;
    ScriptedDialogs Dialogs;
    std::optional<std::string> LoginName;  // the finger's character name; none: no finger
    platform::WeakRef<LoginFinger> Finger;
    std::vector<std::uint32_t> EnteredIds;
    std::unique_ptr<devserver::DevServer> Stale;
};

}  // namespace Orvex::App::test
