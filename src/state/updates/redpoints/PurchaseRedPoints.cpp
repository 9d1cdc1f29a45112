// The red points of purchases, login rewards and the black market.
// Each computation does nothing until its rules land; post-processing and the wiring call them now.
#include "state/model/UserData.h"

namespace Orvex::Data {

void UserData::RecalculateFirstCharge() {}
void UserData::RecalculateMonthCard() {}
void UserData::RecalculateVipRedPoint() {}
void UserData::RecalculateDailyLogin() {}
void UserData::RecalculateSevenDays() {}
void UserData::RecalculateSevenDaysCarnival() {}
void UserData::ReCalculateOneSevenDayCarnival(int) {}
void UserData::RecalculateOnlineRewardRedPoint() {}
void UserData::RecalculateBlackMarketRedPoint() {}

}  // namespace Orvex::Data
