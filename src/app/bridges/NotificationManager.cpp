#include "app/bridges/NotificationManager.h"

#include <algorithm>

#include "app/AppManager.h"
#include "data/progression/PushConfigTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/Random.h"
#include "platform/engine/Application.h"
#include "platform/sdk/ILocalNotifications.h"
#include "platform/sdk/Sdk.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/model/UserData.h"

namespace Orvex::App {

namespace {

constexpr const char* DeviceTimeFormat = "yyyy-MM-dd HH:mm:ss";

std::string PushText(Orvex::Config::PushKind kind, int index) {
    try {
        const auto table = Orvex::Config::PushConfigTable::Instance();
        if (!table)
            return {};
        const auto& entry = table->GetPushConfig(kind);
        if (index < entry.description_size())
            return Flint::FlintExtensions::ToLocalization(entry.description(index));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("notification text: ") + e.what());
    }
    return {};
}

platform::DateTime LocalNow() {
    return Flint::ClientTime::Now().ToLocalTime();
}

}  // namespace

std::string NotificationManager::OneNotification::ToString() const {
    return "Title = " + Title + " Content = " + Content + " Time = " + Time.ToString() +
           " IsRepeat = " + (IsRepeat ? "True" : "False") +
           " IsClearEveryTime = " + (IsClearEveryTime ? "True" : "False");
}

std::vector<NotificationManager::OneNotification>& NotificationManager::Queue() {
    static std::vector<OneNotification> queued;
    return queued;
}

void NotificationManager::Install() {
    AppManager::InstallManager("NotificationManager", [](AppManager& app) -> Flint::IManager* {
        auto* manager = app.AddMissingManagerObject<NotificationManager>();
        manager->Register();
        return manager;
    });
}

void NotificationManager::ResetRun() {
    registered = false;
    Queue().clear();
}

void NotificationManager::ClearDevice() {
    platform::sdk::Sdk::Notifications().ClearAllNotifications();
}

void NotificationManager::Register() {
    if (!registered) {
        registered = true;
        using Orvex::Config::PushKind;
        ARTIFACT_COUNT_DOWN = PushText(PushKind::NewArtifact, 0);
        GET_MISSION_REWARD = PushText(PushKind::MissionRefresh, 0);
        NEW_MISSION = PushText(PushKind::MissionRefresh, 1);
        OFFLINE_24_HOURS = PushText(PushKind::Offline, 0);
        NEW_OFFLINE_REWARD = PushText(PushKind::GiftReward, 0);
        _expeditionDesc = {GET_MISSION_REWARD, NEW_MISSION};
        ClearDevice();
    }
    _isDisable = platform::PlayerPrefs::GetInt(NOTIFICATIONKEY, 0);
}

int NotificationManager::SetEnable() {
    _isDisable = _isDisable != 0 ? 0 : 1;
    platform::PlayerPrefs::SetInt(NOTIFICATIONKEY, _isDisable);
    if (_isDisable != 0)
        ClearDevice();
    return _isDisable;
}

void NotificationManager::AddLocalNotification(const std::string& title, const std::string& content,
                                               const platform::DateTime& time, bool isRepeat) {
    Queue().push_back({title, content, time.ToLocalTime(), isRepeat, false});
}

void NotificationManager::ClearAndReset() {
    ClearDevice();
}

void NotificationManager::AddEveryDayNotification() {
    auto& queue = Queue();
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [](const OneNotification& n) { return n.IsClearEveryTime; }),
                queue.end());
    const platform::DateTime now = LocalNow();
    const platform::DateTime today = now.Date();
    const std::string& title = platform::Application::ProductName();
    const Orvex::Data::UserData& user = Orvex::Data::UserData::Instance();
    if (user.ID()->Value() != 0 &&
        Orvex::Config::SystemUnlockConfigTable::IsSystemUnlocked(
            user.SystemUnlock()->Value(), Orvex::Config::SystemUnlockType::MainCastle)) {
        // Evening, late afternoon and noon: today when the hour is still ahead, else tomorrow.
        for (int hour : {21, 18, 12}) {
            const std::string& content = _expeditionDesc[static_cast<std::size_t>(
                platform::Random::Range(0, static_cast<std::int32_t>(_expeditionDesc.size())))];
            const double at = now.Hour() < hour ? hour : hour + 24;
            queue.push_back({title, content, today.AddHours(at), true, true});
        }
    }
    queue.push_back({title, OFFLINE_24_HOURS, now.AddHours(24), false, true});
}

void NotificationManager::OnApplicationPause(bool paused) {
    if (!paused || _isDisable != 0) {
        ClearDevice();
        return;
    }
    AddEveryDayNotification();
    const platform::DateTime now = LocalNow();
    auto& queue = Queue();
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [&now](const OneNotification& n) {
                                   return !n.IsClearEveryTime && n.Time <= now;
                               }),
                queue.end());
    for (const OneNotification& n : queue) {
        try {
            platform::sdk::Sdk::Notifications().AddLocalNotification(
                n.Title, n.Content, n.Time.ToString(DeviceTimeFormat), n.IsRepeat);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError("notification not scheduled: " + n.ToString() + ": " +
                                      e.what());
        }
    }
}

}  // namespace Orvex::App
