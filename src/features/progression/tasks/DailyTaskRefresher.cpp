/*
 * Asks the server for daily progress when the object is enabled, but only if the shared
 * ShouldReloadProgress flag is set, and hands the reply to the task records.
 */
#include "features/progression/tasks/DailyTaskRefresher.h"

#include <functional>

#include "Messages/DailyTaskMsg.pb.h"
#include "data/progression/TaskReplies.h"
#include "features/progression/tasks/DailyTaskMenuLogic.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/EngineLog.h"
#include "state/sinks/StoreSinks.h"
#include "features/progression/tasks/TaskRequests.h"

namespace Orvex::Tasks {
namespace {

// Built on first use and kept for the life of the process, so the returned reference stays valid
// for a reply that arrives late.
const std::function<void(const Message::DailyTaskMsg&)>& OnRefreshed() {
    static const std::function<void(const Message::DailyTaskMsg&)> callback =
        [](const Message::DailyTaskMsg& reply) {
            platform::EngineLog::Log("dailytasks Refreshed");
            Data::TaskReplies::ApplyDailyRefresh(reply, Data::StoreSinks::Tasks());
        };
    return callback;
}

}  // namespace

void DailyTaskRefresher::OnEnable() {
    Refresh();
}

void DailyTaskRefresher::Refresh() {
    if (!DailyTaskMenuLogic::ShouldReloadProgress)
        return;
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr) {
        Flint::FlintLog::LogError("daily task refresh: the request client is not running");
        return;
    }
    // Cleared only once a client exists, so a missing one leaves the refresh due for the next
    // enable.
    DailyTaskMenuLogic::ShouldReloadProgress = false;
    Tasks::RefreshDailyTasks(*rest, OnRefreshed());
}

}  // namespace Orvex::Tasks
