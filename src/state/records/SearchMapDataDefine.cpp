#include "state/records/SearchMapDataDefine.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(SearchMapDataDefine, ORVEX_SEARCH_MAP_DATA_DEFINE_MEMBERS)

SearchMapDataDefine::SearchMapDataDefine() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
