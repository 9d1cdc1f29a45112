#include "Messages/LoginMsg.Proto.pb.h"
#include "app/AppManager.h"
#include "app/AppSeams.h"
#include "app/bridges/ILoginChain.h"
#include "app/login/LoginRequests.h"
#include "net/OXRestClient.h"

namespace Orvex::App {

namespace {

// The chain of AppManager and OXRestClient; a step whose owner is not in the scene is skipped.
class AppLoginChain final : public ILoginChain {
public:
    std::uint32_t LoginCharacterId() override { return AppManager::LoginCharacterId; }
    std::int32_t ServerId() override {
        auto* app = AppManager::Instance();
        return app != nullptr ? app->ServerId : 0;
    }
    std::uint32_t AccountId() override {
        auto* app = AppManager::Instance();
        return app != nullptr ? app->AccountId : 0;
    }
    void SDKAuth(const std::string& uid, const std::string& token, const std::string& channelId,
                 const std::string& channelName, const std::string& prefix) override {
        auto* rest = Orvex::Net::OXRestClient::Instance();
        if (rest == nullptr) {
            AppSeams::Skipped("OXRestClient", "the account-centre authentication");
            return;
        }
        LoginRequests::SDKAuth(
            *rest,
            [](const Orvex::Message::CenterAuthMsg& reply) {
                if (auto* app = AppManager::Instance())
                    app->OnSDKAuthFinished(reply);
            },
            uid, token, channelId, channelName, prefix);
    }
    void BindAccount(const std::string& uid, const std::string& token, const std::string& channelId,
                     const std::string& channelName, std::function<void(bool)> done) override {
        auto* rest = Orvex::Net::OXRestClient::Instance();
        if (rest == nullptr) {
            AppSeams::Skipped("OXRestClient", "binding the channel account");
            return;
        }
        LoginRequests::BindAccount(
            *rest,
            [done = std::move(done)](const Orvex::Message::CenterAuthMsg& reply) {
                if (done)
                    done(reply.success());
            },
            uid, token, channelId, channelName);
    }
    void Logout() override {
        if (auto* app = AppManager::Instance()) {
            app->Logout();
        } else {
            AppSeams::Skipped("AppManager", "the logout");
        }
    }
    void LogOutRoutine() override {
        if (auto* app = AppManager::Instance()) {
            app->StartCoroutine(app->LogOutIEnumerator());
        } else {
            AppSeams::Skipped("AppManager", "the logout");
        }
    }
};

ILoginChain*& Installed() {
    static ILoginChain* chain = nullptr;
    return chain;
}

}  // namespace

ILoginChain& LoginChain::Current() {
    static AppLoginChain app;
    ILoginChain* chain = Installed();
    return chain != nullptr ? *chain : app;
}

void LoginChain::Install(ILoginChain* chain) {
    Installed() = chain;
}

}  // namespace Orvex::App
