/*
 * Registers the debug panel and loads the settings, then opens the panel by name: the return value
 * tells whether the name is known, the callback whether a panel came up.
 */
#include "debug/dev/DevTools.h"

#include "debug/dev/DebugPanel.h"
#include "debug/dev/DevToolSettings.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"

namespace Orvex::Debug::DevTools {

void Install() {
    DebugPanel::Register();
    DevToolSettings::Current().Load();
}

bool Open(const std::string& name, std::function<void(bool)> opened) {
    if (name != DebugPanel::MenuName)
        return false;
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    if (global == nullptr) {
        // The name was right, hence true.
        opened(false);
        return true;
    }
    global->popMenu<DebugPanel>(name, [opened](DebugPanel* panel) { opened(panel != nullptr); });
    return true;
}

}  // namespace Orvex::Debug::DevTools
