// The red points of the companions: team slots, their artifacts and god words, new supporters, and
// the hero's element. Each computation does nothing until its rules land; post-processing and the
// wiring call them now.
#include "state/model/UserData.h"

namespace Orvex::Data {

void UserData::RecalculateAllSupportersRedPoint() {}
void UserData::RecalculateSupporterRedPoint(int, const SupporterRef&) {}
void UserData::RecalculateSupporterArtifactRedPoint(int, const SupporterRef&) {}
void UserData::RecalculateSupporterGodwordRedPoint(int, const SupporterRef&) {}
void UserData::RecalculateAllSupporterArtifacts() {}
void UserData::RecalculateAllSupporterGodword() {}
void UserData::AddNewSupporterRedPoint(u32) {}
void UserData::CancelNewSupporterRedPoint(u32) {}
void UserData::AddNewSupporterArtifactRedPoint(u32) {}
void UserData::CancelNewSupporterArtifactRedPoint(u32) {}
void UserData::CalculateElement() {}

}  // namespace Orvex::Data
