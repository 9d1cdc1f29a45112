/*
 * Keeps the facts about the running program in one record made on first access, which the getters
 * read and the setters overwrite in place. Quit and OpenURL add to that record and write a log
 * line; of the two, only Quit goes on to the engine. The first access also registers the engine
 * reset hook, so nothing needs setting up beforehand, and until Configure runs the getters give
 * the defaults of ApplicationInfo.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"

namespace platform {

namespace {

struct ApplicationState {
    ApplicationInfo Info;
    NetworkReachability Reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    platform::SystemLanguage Language = platform::SystemLanguage::Unknown;
    int Quits = 0;                  // per run
    std::vector<std::string> Urls;  // per run
};

// The record is never freed, so the pointer held by the reset hook stays valid until the process
// ends.
ApplicationState& State() {
    static auto* state = [] {
        auto* made = new ApplicationState();
        Engine::Instance().AddResetHook([made] {
            made->Quits = 0;
            made->Urls.clear();
        });
        return made;
    }();
    return *state;
}

}  // namespace

void Application::Configure(ApplicationInfo info) {
    State().Info = std::move(info);
}

// The reference points into the live record: after another Configure it shows the new values, so
// copy what must not change.
const ApplicationInfo& Application::Info() {
    return State().Info;
}

const std::string& Application::Version() {
    return State().Info.Version;
}

const std::string& Application::Identifier() {
    return State().Info.Identifier;
}

const std::string& Application::ProductName() {
    return State().Info.ProductName;
}

const std::string& Application::CompanyName() {
    return State().Info.CompanyName;
}

RuntimePlatform Application::Platform() {
    return State().Info.Platform;
}

bool Application::IsEditor() {
    return State().Info.IsEditor;
}

bool Application::IsMobilePlatform() {
    const RuntimePlatform p = Platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

void Application::Quit() {
    // Each call counts, so two calls in one run give a QuitCount of 2.
    ++State().Quits;
    EngineLog::Log("Application.Quit");
    Engine::Instance().Quit();
}

int Application::QuitCount() {
    return State().Quits;
}

bool Application::QuitRequested() {
    return Engine::Instance().QuitRequested();
}

void Application::OpenURL(const std::string& url) {
    State().Urls.push_back(url);
    EngineLog::Log("Application.OpenURL: " + url);
}

const std::vector<std::string>& Application::OpenedURLs() {
    return State().Urls;
}

NetworkReachability Application::InternetReachability() {
    return State().Reachability;
}

void Application::SetInternetReachability(NetworkReachability reachability) {
    State().Reachability = reachability;
}

platform::SystemLanguage Application::SystemLanguage() {
    return State().Language;
}

void Application::SetSystemLanguage(platform::SystemLanguage language) {
    State().Language = language;
}

}  // namespace platform
