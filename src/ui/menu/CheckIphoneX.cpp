/*
 * Derives a notch flag, a vertical scale and an offset from the screen's safe area and keeps them
 * in file-level variables. FollowSafeArea sets the flag and has Adapt compute the other two. The
 * installed hook reads the scale at each run, so a changed safe area needs no new installation.
 */
#include "ui/menu/CheckIphoneX.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/UiRect.h"

namespace Orvex::UI {

namespace {
bool g_notched = false;
float g_safeScale = 1.0f;
int g_offset = 0;

// The objects whose top and bottom sides stay inside the safe area.
bool KeepsInsideSafeArea(std::string_view name) {
    static constexpr std::array<std::string_view, 6> names{
        "UpperBar",      "BottomBar", "SupporterDetailMenu",
        "LuckyDrawMenu", "ChatMenu2", "TowerUpperBar"};
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

int CheckIphoneX::Offset() {
    return g_offset;
}

void CheckIphoneX::Adapt(bool notched) {
    const platform::Rect safe = platform::Screen::SafeArea();
    const int height = platform::Screen::Height();
    if (notched && height > 0) {
        // A height of 2000 with a safe height of 1900 gives scale 0.95 and offset (2000 - 1900) /
        // 2 = 50. The halving treats the cut-off rows as split evenly between top and bottom.
        g_safeScale = safe.height / static_cast<float>(height);
        g_offset = (height - static_cast<int>(safe.height)) / 2;
    } else {
        g_safeScale = 1.0f;
        g_offset = 0;
    }
    Flint::FlintLog::Log("Offset = " + std::to_string(g_offset));
    Flint::FlintLog::Log("SafeScale = " + std::to_string(g_safeScale));
}

void CheckIphoneX::FollowSafeArea() {
    const platform::Rect safe = platform::Screen::SafeArea();
    Flint::FlintLog::Log("SafeArea = " + std::to_string(safe.x) + ", " + std::to_string(safe.y) +
                         ", " + std::to_string(safe.width) + ", " + std::to_string(safe.height));
    // A safe height of 0 counts as no notch; it would otherwise give scale 0 and collapse the
    // bars.
    g_notched = safe.height > 0 && safe.height < static_cast<float>(platform::Screen::Height());
    Adapt(g_notched);
}

void CheckIphoneX::InstallCameraSidesHook() {
    platform::ui::UiRect::SetCameraSidesHook(
        [](const platform::ui::UiRect& rect, platform::ui::UiRect::Corners& sides) {
            // The match is by exact object name, so a renamed bar is no longer adjusted.
            if (!KeepsInsideSafeArea(rect.GetGameObject()->Name()))
                return;
            // Scaling pulls both sides toward 0: at 0.95 a top of 1000 becomes 950 and a bottom of
            // -1000 becomes -950.
            sides[1] = sides[1] * g_safeScale;  // top
            sides[3] = sides[3] * g_safeScale;  // bottom
        });
}

bool CheckIphoneX::DeviceIsIphoneX() {
    return g_notched;
}
// Sets the flag alone; scale and offset keep their values until Adapt runs.
void CheckIphoneX::SetDeviceIsIphoneX(bool notched) {
    g_notched = notched;
}
float CheckIphoneX::SafeScale() {
    return g_safeScale;
}
void CheckIphoneX::SetSafeScale(float scale) {
    g_safeScale = scale;
}
void CheckIphoneX::Reset() {
    g_notched = false;
    g_safeScale = 1.0f;
    g_offset = 0;
}

}  // namespace Orvex::UI
