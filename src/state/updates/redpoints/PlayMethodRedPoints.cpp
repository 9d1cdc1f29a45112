// The red points of play methods, mail and social.
// Each computation does nothing until its rules land; post-processing and the wiring call them now.
#include "state/model/UserData.h"

namespace Orvex::Data {

void UserData::RecalculateAllPlayMethodChance() {}
void UserData::RecalculateMonsterFestivalNewMonster() {}
void UserData::UpdateMonsterFestivalNewMonster(u32) {}
void UserData::RecalculateVitalityHP() {}
void UserData::RecalculateNewMail() {}
void UserData::RecalculateNewFans() {}
void UserData::RecalculateGuildNewApplicant() {}

}  // namespace Orvex::Data
