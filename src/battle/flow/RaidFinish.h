// FinishRaid: the end of a raid fought alone (the solo raid, the resource raid). A win reports and
// waits for the report's end, then shows the rewards on the mode's result screen (the reward pop-up
// behind the town or without a result screen); a loss shows the failure screen, or a bar behind the
// town. Either way the camera returns, the mission is logged and the mode's end is told.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/GameMode.h"
#include "platform/engine/Routine.h"

namespace Orvex::Data {

class GameManager;

// What a report brought, shared with its handlers: they may run after the battle is gone. Its end
// of any kind (reply, refusal, failure) sets `ended`.
struct RaidReport {
    std::vector<std::pair<std::uint32_t, std::int64_t>> rewards;
    bool ended = false;
};

struct RaidFinishPlan {
    GameMode mode = GameMode::None;
    std::int32_t settlement = 0;  // the result screen's kind
    // Sends the report of the outcome; a loss's report is not awaited.
    std::function<std::shared_ptr<RaidReport>(bool win, GameManager&)> report;
    bool reportsLoss = false;
    // The slow motion after the boss before the report, and the hero's victory pose after it.
    bool victoryPose = false;
    std::string timeOutLog;  // logged every 5 s of game time the report keeps the win waiting
    std::string rewardTitle, winMission, lossMission, defeatBehindText;
    std::uint32_t missionIndex = 0;
    std::string event;  // the battle event log's name; its values are the code and the rewards
    double eventCode = 0;
};

// The hero of a won raid: untouchable 2 s and locked while the finish runs (a dead hero stays as
// it is).
void HoldHeroAfterWin();

platform::Routine FinishRaid(RaidFinishPlan plan, bool win);

}  // namespace Orvex::Data
