#include "state/records/GodWordData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(GodWordData, ORVEX_GOD_WORD_DATA_MEMBERS)

GodWordData::GodWordData() {
    InitMembersOnce();
    CreateMembers();
}

GodWordData::~GodWordData() = default;

}  // namespace Orvex::Data
