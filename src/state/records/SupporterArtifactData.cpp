/*
 * Expands the artifact member list, builds the members on construction and defines the destructor
 * declared in the header.
 */
#include "state/records/SupporterArtifactData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(SupporterArtifactData, ORVEX_SUPPORTER_ARTIFACT_DATA_MEMBERS)

SupporterArtifactData::SupporterArtifactData() {
    InitMembersOnce();
    CreateMembers();
}

SupporterArtifactData::~SupporterArtifactData() = default;

}  // namespace Orvex::Data
