// What the player state reaches of the task feature once it is installed: the progress report and
// the reload flag of the daily task screen (UserDataServices), and the hero-task update that the
// reply rules' views ask for (SinkTargets). Entries not overridden keep the player state's stand-ins.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "state/model/UserDataServices.h"
#include "state/sinks/SinkTargets.h"

namespace Orvex::Tasks {

class TaskUserDataServices : public Data::UserDataServices {
public:
    // "DailyTask"/"UpdateProgress" through the running request client; without one the report is
    // logged and dropped.
    void DailyTaskUpdate(const std::string& text, std::function<void(bool success)> done) override;
    void SetDailyTaskShouldReloadProgress() override;
};

class TaskSinkTargets : public Data::SinkTargets {
public:
    void UpdateHeroTaskProgress() override;
};

struct TaskServices {
    // Installs both, the app's invite-code switch behind the task seams and the daily task screen
    // (the executable, once per run).
    static void Install();
};

}  // namespace Orvex::Tasks
