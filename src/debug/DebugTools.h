// The debug layer's installation for a run: the diagnostics seam and the game's diagnostics source,
// and in builds with the developer tools their menus and settings.
#pragma once

#include <functional>
#include <string>

namespace platform {
class GameObject;
}

namespace Orvex::Debug {

void InstallDebugTools();
// Adds the diagnostics component to the app root.
void AttachDebugTools(platform::GameObject* root);
// Opens the developer menu `name` (builds with the developer tools); false when there is none of
// that name, and `opened` is not called.
bool OpenDebugMenu(const std::string& name, std::function<void(bool)> opened);

}  // namespace Orvex::Debug
