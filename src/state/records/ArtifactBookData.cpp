/*
 * Defines the handbook record's members and sets them up in the constructor.
 */
#include "state/records/ArtifactBookData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(ArtifactBookData, ORVEX_ARTIFACT_BOOK_DATA_MEMBERS)

ArtifactBookData::ArtifactBookData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
