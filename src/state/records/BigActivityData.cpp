/*
 * Sets up the treasure activity records and looks them up by key, adding a record on the first
 * request for a key.
 */
#include "state/records/BigActivityData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(IsTodayGetData, ORVEX_IS_TODAY_GET_DATA_MEMBERS)
ORVEX_RECORD_MEMBERS_DEFINE(BigActivityData, ORVEX_BIG_ACTIVITY_DATA_MEMBERS)

IsTodayGetData::IsTodayGetData() {
    InitMembersOnce();
    CreateMembers();
}

BigActivityData::BigActivityData() {
    InitMembersOnce();
    CreateMembers();
}

std::shared_ptr<IsTodayGetData> BigActivityData::GetIsTodayGet(std::string_view key) {
    for (const auto& entry : *IsTodayGetDatas_) {
        if (entry && entry->Key()->Value() == key)
            return entry;
    }
    auto entry = std::make_shared<IsTodayGetData>();
    entry->Key()->SetValue(std::string(key));
    // Added only after its key is set, so the collection does not receive a record without one.
    IsTodayGetDatas_->Add(entry);
    return entry;
}

}  // namespace Orvex::Data
