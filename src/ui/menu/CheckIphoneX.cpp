#include "ui/menu/CheckIphoneX.h"

namespace Orvex::UI {

namespace {
bool g_notched = false;
float g_safeScale = 1.0f;
}  // namespace

bool CheckIphoneX::DeviceIsIphoneX() { return g_notched; }
void CheckIphoneX::SetDeviceIsIphoneX(bool notched) { g_notched = notched; }
float CheckIphoneX::SafeScale() { return g_safeScale; }
void CheckIphoneX::SetSafeScale(float scale) { g_safeScale = scale; }
void CheckIphoneX::Reset() {
    g_notched = false;
    g_safeScale = 1.0f;
}

}  // namespace Orvex::UI
