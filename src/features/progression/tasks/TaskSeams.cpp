/*
 * Keeps one process-wide set of callable entries and the static wrappers through which the task
 * screens call them. Each wrapper tests its entry on every call, so an entry may be installed or
 * replaced at any time and the next call picks it up. A missing entry becomes a log line and a
 * neutral answer, which spares the callers a check of their own.
 */
#include "features/progression/tasks/TaskSeams.h"

#include <string>

#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"

namespace Orvex::Tasks {

TaskSeams& TaskSeams::Current() {
    static TaskSeams seams;
    return seams;
}

void TaskSeams::Reset() {
    // Assigning a fresh object empties every entry at once, while references obtained earlier from
    // Current() stay valid.
    Current() = TaskSeams();
}

void TaskSeams::Skipped(std::string_view name) {
    Flint::FlintLog::Log("task seam not installed: " + std::string(name), Flint::FlintLogType::UI);
}

void TaskSeams::SetMemberActiveOf(std::uint32_t userId, std::uint32_t totalActive) {
    if (!Current().SetMemberActive)
        return Skipped("GuildMenuLogic.SetMemberActive");
    Current().SetMemberActive(userId, totalActive);
}

std::optional<platform::rx::Observable<std::int32_t>> TaskSeams::ChatSendCountOf(
    std::int32_t channel) {
    if (!Current().ChatSendCount) {
        // Callers see the same empty result as from an installed entry that answers none; only
        // this log line tells the two apart.
        Skipped("ChatCenter.SendCount");
        return std::nullopt;
    }
    return Current().ChatSendCount(channel);
}

void TaskSeams::TriggerGuideOf(std::uint32_t guideId) {
    if (!Current().TriggerGuide)
        return Skipped("GuideManager2.TriggerGuide");
    Current().TriggerGuide(guideId);
}

bool TaskSeams::InviteCodeEnabled() {
    if (!Current().InviteCodeEnable) {
        Skipped("AppManager.InviteCodeEnable");
        return true;
    }
    return Current().InviteCodeEnable();
}

ORVEX_SEAM_SLOTS(TaskSeams, TaskSeams::Current(), ("guild", SetMemberActive),
                 ("chat", ChatSendCount), ("guide", TriggerGuide), ("app", InviteCodeEnable));

}  // namespace Orvex::Tasks
