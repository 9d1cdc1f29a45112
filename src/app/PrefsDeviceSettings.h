// PrefsDeviceSettings: the device-wide flags start-up reads, kept in the stored preferences until the
// local stores install GlobalSettings in their place.
#pragma once

#include "app/AppSeams.h"

namespace Orvex::App {

class PrefsDeviceSettings : public IDeviceSettings {
public:
    bool IsFirstStartGame() override;
    void SetIsFirstStartGame(bool value) override;
    bool CGPlayed() override;
    void SetCGPlayed(bool value) override;
    bool HighLevelImg() override;
    bool IsNotShowActivity() override;
    void SetIsNotShowActivity(bool value) override;
    void SetLastLoginId(std::uint32_t id) override;
    void Save() override;
};

}  // namespace Orvex::App
