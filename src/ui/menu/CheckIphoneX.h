// CheckIphoneX: the notch flags the menus read: whether the screen has a notch, the safe-area scale of
// the top and bottom strips and half the rows outside the safe area. The flag follows the screen's safe
// area (FollowSafeArea); the camera-sides hook keeps the screen bars inside it.
#pragma once

namespace Orvex::UI {

class CheckIphoneX {
public:
    static bool DeviceIsIphoneX();
    static void SetDeviceIsIphoneX(bool notched);
    static float SafeScale();
    static void SetSafeScale(float scale);
    static int Offset();
    // Notched: SafeScale = safe height / screen height, Offset = half the rows outside; else 1 and 0.
    static void Adapt(bool notched);
    // The flag from the screen's safe area (a notch when it is shorter than the screen), then Adapt.
    static void FollowSafeArea();
    // Installs the toolkit's camera-sides hook that scales the top and bottom sides of the screen bars.
    static void InstallCameraSidesHook();
    // No notch, scale 1, offset 0.
    static void Reset();
};

}  // namespace Orvex::UI
