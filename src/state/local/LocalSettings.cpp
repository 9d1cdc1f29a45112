#include "state/local/LocalSettings.h"

#include "state/model/UserData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(LocalSettings, ORVEX_LOCAL_SETTINGS_MEMBERS)

LocalSettings::LocalSettings() {
    InitMembersOnce();
    CreateMembers();
}

bool LocalSettings::SmartOnHook() {
    if (SmartOnHookStored_ && !UserData::Instance().CanSmartOnHook())
        SmartOnHookStored_ = false;
    return SmartOnHookStored_;
}

void LocalSettings::SetSmartOnHook(bool value) {
    if (value && !UserData::Instance().CanSmartOnHook())
        return;
    SmartOnHookStored_ = value;
}

}  // namespace Orvex::Data
