// The red points of daily tasks, achievements, hero tasks and missions.
// Each computation does nothing until its rules land; post-processing and the wiring call them now.
#include "state/model/UserData.h"

namespace Orvex::Data {

void UserData::RecalculateDailyTasks() {}
void UserData::RecalculateAchievement() {}
void UserData::RecalculateHeroTasks() {}
void UserData::RecalculateHeroTaskRedPoint(u32) {}
void UserData::RecalculateMissionRewardRedPoint() {}

}  // namespace Orvex::Data
