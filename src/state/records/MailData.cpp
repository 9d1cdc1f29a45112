/*
 * Builds the record of one mail from the header's member list.
 */
#include "state/records/MailData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(MailData, ORVEX_MAIL_DATA_MEMBERS)

MailData::MailData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
