/*
 * Builds the record with a plain Key and a reactive Value.
 */
#include "state/model/ExtraParamData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(ExtraParamData, ORVEX_EXTRA_PARAM_DATA_MEMBERS)

ExtraParamData::ExtraParamData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
