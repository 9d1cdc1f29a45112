#include "state/records/BigActivityData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(BigActivityData::IsTodayGet, ORVEX_IS_TODAY_GET_MEMBERS)
ORVEX_RECORD_MEMBERS_DEFINE(BigActivityData, ORVEX_BIG_ACTIVITY_DATA_MEMBERS)

BigActivityData::IsTodayGet::IsTodayGet() {
    InitMembersOnce();
    CreateMembers();
}

BigActivityData::BigActivityData() {
    InitMembersOnce();
    CreateMembers();
}

std::shared_ptr<BigActivityData::IsTodayGet> BigActivityData::GetIsTodayGet(std::string_view key) {
    for (const auto& entry : *IsTodayGetDatas_) {
        if (entry && entry->Key()->Value() == key)
            return entry;
    }
    auto added = std::make_shared<IsTodayGet>();
    added->Key()->SetValue(std::string(key));
    IsTodayGetDatas_->Add(added);
    return added;
}

}  // namespace Orvex::Data
