// NotificationManager: the device's local notifications: the queue features add one-shot reminders
// to, the daily reminders and the 24-hour reminder built at each pause, and the clearing of the
// device's notifications on resume, when switched off and at logout.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "platform/base/DateTime.h"

namespace Orvex::App {

class NotificationManager : public Flint::FlintSingleton<NotificationManager>,
                            public Flint::IManager {
public:
    struct OneNotification {
        std::string Title;
        std::string Content;
        platform::DateTime Time;  // device-local
        bool IsRepeat = false;
        bool IsClearEveryTime = false;
        std::string ToString() const;
    };

    static constexpr const char* NOTIFICATIONKEY = "notification";
    static constexpr int NotificationsOnTextId = 10801;   // "打开通知" (shown while off)
    static constexpr int NotificationsOffTextId = 10802;  // "关闭通知"

    static inline std::string ARTIFACT_COUNT_DOWN;
    static inline std::string GET_MISSION_REWARD;
    static inline std::string NEW_MISSION;
    static inline std::string OFFLINE_24_HOURS;
    static inline std::string NEW_OFFLINE_REWARD;

    // Adds the manager on game entry (AppManager adds it by name).
    static void Install();

    void Register();
    // Flips the switch; the new value (1 off, 0 on).
    int SetEnable();
    bool IsDisabled() const { return _isDisable != 0; }
    static void AddLocalNotification(const std::string& title, const std::string& content,
                                     const platform::DateTime& time, bool isRepeat);
    static const std::vector<OneNotification>& Queued() { return Queue(); }
    void AddEveryDayNotification();

    void ClearAndReset() override;
    void OnApplicationPause(bool paused) override;

    // The run's registration, forgotten (tests start a new run).
    static void ResetRun();

private:
    static std::vector<OneNotification>& Queue();
    static void ClearDevice();

    int _isDisable = 0;
    static inline bool registered = false;
    static inline std::array<std::string, 2> _expeditionDesc;
};

}  // namespace Orvex::App
