// The red points of the activities.
// Each computation does nothing until its rules land; post-processing and the wiring call them now.
#include "state/model/UserData.h"

namespace Orvex::Data {

void UserData::RecalculateActivityTemplate() {}
void UserData::RecalculateActivityDailyGift() {}
void UserData::RecalculateActivityConsume() {}
void UserData::RecalculateActivityPoint() {}
void UserData::RecalculateTreasureBoxKey() {}
void UserData::RecalculateTreasureBoxReward() {}
void UserData::RecalculateActivityVow() {}
void UserData::RecalculateDailyActivityTicket() {}

}  // namespace Orvex::Data
