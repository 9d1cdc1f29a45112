/*
 * Builds the device-wide settings record and ties it to the audio manager: Loaded installs the
 * singleton, and the destructor withdraws it when Unload drops the object.
 */
#include "state/local/GlobalSettings.h"

#include "platform/engine/AudioSource.h"
#include "framework/AudioManager.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(GlobalSettings, ORVEX_GLOBAL_SETTINGS_MEMBERS)

GlobalSettings::GlobalSettings() {
    InitMembersOnce();
    CreateMembers();
}

namespace {
const GlobalSettings* gInstalled = nullptr;  // the object the audio manager reads, main thread
}

GlobalSettings::~GlobalSettings() {
    // The default object that Load builds after a storage error is a temporary; its destruction
    // must leave the installed settings in place.
    if (gInstalled == this) {
        Flint::AudioManager::SetSettings(nullptr);
        gInstalled = nullptr;
    }
}

GlobalSettings& GlobalSettings::Loaded() {
    GlobalSettings& settings = Instance();
    Flint::AudioManager::SetSettings(&settings);
    gInstalled = &settings;
    return settings;
}

}  // namespace Orvex::Data
