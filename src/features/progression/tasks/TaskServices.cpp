/*
 * Connects the player state to the task feature: Install hands over the two service objects, fills
 * the invite-code entry of the seams and registers the screen layouts. Afterwards calls from the
 * state land in the overrides here, which pass them to the task requests when a request client
 * exists, or set the reload flag of the daily task screen.
 */
#include "features/progression/tasks/TaskServices.h"

#include <memory>

#include "Messages/CommonMsg.pb.h"
#include "app/AppManager.h"
#include "features/progression/tasks/DailyTaskMenuLayout.h"
#include "features/progression/tasks/MissionLayouts.h"
#include "features/progression/tasks/DailyTaskMenuLogic.h"
#include "features/progression/tasks/TaskSeams.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "features/progression/tasks/TaskRequests.h"
#include "features/progression/tasks/HeroTaskRequests.h"

namespace Orvex::Tasks {

void TaskUserDataServices::DailyTaskUpdate(const std::string& text,
                                           std::function<void(bool)> done) {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr) {
        // A dropped report ends here without calling `done`, so a caller must not wait for it.
        Flint::FlintLog::LogError("daily task report " + text +
                                  " dropped: the request client (OXRestClient) is not running");
        return;
    }
    // The reply arrives after this method has returned, so `done` is moved into the handler that
    // outlives the call.
    Tasks::DailyTaskUpdate(*rest, text, [done = std::move(done)](const Message::CommonMsg& reply) {
        if (done)
            done(reply.success());
    });
}

void TaskUserDataServices::SetDailyTaskShouldReloadProgress() {
    DailyTaskMenuLogic::ShouldReloadProgress = true;
}

void TaskSinkTargets::UpdateHeroTaskProgress() {
    if (auto* rest = Net::OXRestClient::Instance())
        Tasks::UpdateHeroTaskProgress(*rest);
    else
        Flint::FlintLog::LogError("hero task update dropped: the request client is not running");
}

void TaskServices::Install() {
    Data::UserDataServices::Install(std::make_shared<TaskUserDataServices>());
    Data::SinkTargets::Install(std::make_shared<TaskSinkTargets>());
    // The app is looked up at each call, not at installation, so a later change of its switch is
    // followed. Without an app the answer is true, the same as the seam's own default.
    TaskSeams::Current().InviteCodeEnable = [] {
        const App::AppManager* app = App::AppManager::Instance();
        return app == nullptr || app->InviteCodeEnable;
    };
    DailyTaskMenuLayout::Register();
    MissionLayouts::Register();
}

}  // namespace Orvex::Tasks
