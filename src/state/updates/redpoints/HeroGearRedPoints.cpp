// The red points of the hero and the gear: items, skills, artifacts, equipment, gems, blessings and buildings.
// Each computation does nothing until its rules land; post-processing and the wiring call them now.
#include "state/model/UserData.h"

namespace Orvex::Data {

void UserData::RecacluateSpecialItemRedPoint() {}
void UserData::RecalculateSkillLearnRedPoint() {}
void UserData::RecalculateSkillUpgradeRedPoint() {}
void UserData::RecalculateRuneResearchRedPoint() {}
void UserData::RecalculateAllArtifactRedPoints() {}
void UserData::RecalculateEquipedArtifactRedPoint() {}
void UserData::RecalculateEquipExchangeRedPoint() {}
void UserData::RecalculateEquipUpgradeRedPoint(int) {}
void UserData::RecalculateAllGemRedPoint() {}
void UserData::RecalculateAllSockets() {}
void UserData::RecalculateSocketPunchRedPoint(int) {}
void UserData::RecalculateGemComposeRedPoint() {}
void UserData::RecalculateBlessRedPoint() {}
void UserData::RecalculateBlessRedPoint(int) {}
void UserData::RecalculateAllBuilding() {}
void UserData::RecalculateBuildingUpgradeRedPoint(u32) {}
void UserData::CheckArtifacts() {}

}  // namespace Orvex::Data
