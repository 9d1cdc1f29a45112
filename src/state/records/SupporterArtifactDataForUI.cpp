#include "state/records/SupporterArtifactDataForUI.h"

#include "state/records/SupporterArtifactData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(SupporterArtifactDataForUI, ORVEX_SUPPORTER_ARTIFACT_DATA_FORUI_MEMBERS)

SupporterArtifactDataForUI::SupporterArtifactDataForUI() {
    InitMembersOnce();
    CreateMembers();
}

SupporterArtifactDataForUI::SupporterArtifactDataForUI(std::shared_ptr<SupporterArtifactData> data)
    : SupporterArtifactDataForUI() {
    Data_ = std::move(data);
}

}  // namespace Orvex::Data
