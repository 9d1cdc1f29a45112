#include "state/records/ArtifactBuildInfoData.h"

#include "DataStructs/UserData.pb.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(ArtifactBuildInfoData, ORVEX_ARTIFACT_BUILD_INFO_DATA_MEMBERS)

ArtifactBuildInfoData::ArtifactBuildInfoData() {
    InitMembersOnce();
    CreateMembers();
}

ArtifactBuildInfoData::ArtifactBuildInfoData(std::shared_ptr<ArtifactBuildInfo> info)
    : ArtifactBuildInfoData() {
    Info_ = std::move(info);
}

}  // namespace Orvex::Data
