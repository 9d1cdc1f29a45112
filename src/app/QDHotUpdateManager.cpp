#include "app/QDHotUpdateManager.h"

#include <any>

#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/OperationTable.h"
#include "platform/sdk/LocalActivityBridge.h"

namespace Orvex::App {

QDHotUpdateManager::QDHotUpdateManager() : pauseTime(platform::DateTime::Now()) {}

platform::sdk::IActivityBridge& QDHotUpdateManager::Activity() {
    if (_playerObj == nullptr)
        _playerObj = &platform::sdk::LocalActivityBridge::Current();
    return *_playerObj;
}

void QDHotUpdateManager::Start() {
    CallAndroid(platform::sdk::LocalActivityBridge::RegisterListenerMethod,
                {GetGameObject()->Name()});
}

void QDHotUpdateManager::StartCheck() {
    Flint::FlintLog::Log("Start hot-update check");
    CallAndroid(StartCheckMethod);
}

void QDHotUpdateManager::CheckResult(const std::string& result) {
    Flint::FlintLog::Log("Update check result: " + result);
}

std::string QDHotUpdateManager::CallAndroid(const std::string& method,
                                            const std::vector<std::string>& arguments) {
    return Activity().Call(method, arguments);
}

std::string QDHotUpdateManager::CallAndroidStatic(const std::string& method,
                                                  const std::vector<std::string>& arguments) {
    return Activity().CallStatic(method, arguments);
}

void QDHotUpdateManager::OnApplicationFocus(bool focused) {
    const platform::DateTime now = platform::DateTime::Now();
    if (focused && now - pauseTime > checkUpdateSpan()) {
        StartCheck();
        return;
    }
    pauseTime = now;
}

const platform::OperationTable* QDHotUpdateManager::Operations() const {
    static const platform::OperationTable table =
        platform::OperationTable(FlintBehaviour::Operations())
            .Add("CheckResult", &QDHotUpdateManager::CheckResult);
    return &table;
}

}  // namespace Orvex::App
