// CheckIphoneX: the notch flags the menus read: whether the screen has a notch, and the safe-area
// scale of the top and bottom strips. Tests and the safe-area widget set them.
#pragma once

namespace Orvex::UI {

class CheckIphoneX {
public:
    static bool DeviceIsIphoneX();
    static void SetDeviceIsIphoneX(bool notched);
    static float SafeScale();
    static void SetSafeScale(float scale);
    // No notch, scale 1.
    static void Reset();
};

}  // namespace Orvex::UI
