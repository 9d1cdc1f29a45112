/*
 * Defines the artifact record's members, its constructor and its defaulted destructor out of line.
 */
#include "state/records/ArtifactData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(ArtifactData, ORVEX_ARTIFACT_DATA_MEMBERS)

ArtifactData::ArtifactData() {
    InitMembersOnce();
    CreateMembers();
}

ArtifactData::~ArtifactData() = default;

}  // namespace Orvex::Data
