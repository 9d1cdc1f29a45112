// QDHotUpdateManager: asks the Android side to look for a newer package when the application regains
// focus more than 6 hours (device clock) after its last focus change, or when the game server pushes
// the request; the check and what the player sees of it belong to the Android side.
#pragma once

#include <string>
#include <vector>

#include "framework/FlintSingleton.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

namespace platform::sdk {
class IActivityBridge;
}

namespace Orvex::App {

class QDHotUpdateManager : public Flint::FlintSingleton<QDHotUpdateManager> {
public:
    static constexpr const char* ClassName = "com.unity3d.player.UnityPlayer";
    static constexpr const char* StartCheckMethod = "startCheckUpdate";
    static platform::TimeSpan checkUpdateSpan() { return platform::TimeSpan::FromHours(6); }

    QDHotUpdateManager();

    void StartCheck();
    void CheckResult(const std::string& result);
    std::string CallAndroid(const std::string& method,
                            const std::vector<std::string>& arguments = {});
    std::string CallAndroidStatic(const std::string& method,
                                  const std::vector<std::string>& arguments = {});

    const platform::DateTime& PauseTime() const { return pauseTime; }

    void Start() override;
    void OnApplicationFocus(bool focused) override;
    const platform::OperationTable* Operations() const override;

private:
    platform::sdk::IActivityBridge& Activity();

    platform::DateTime pauseTime;
    platform::sdk::IActivityBridge* _playerObj = nullptr;  // looked up on first use
};

}  // namespace Orvex::App
