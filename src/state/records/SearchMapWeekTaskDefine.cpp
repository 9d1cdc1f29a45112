#include "state/records/SearchMapWeekTaskDefine.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(SearchMapWeekTaskDefine, ORVEX_SEARCH_MAP_WEEK_TASK_DEFINE_MEMBERS)

SearchMapWeekTaskDefine::SearchMapWeekTaskDefine() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
