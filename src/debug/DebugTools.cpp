/*
 * Gathers the debug layer behind three free functions that exist in every build. Without
 * ULMARCH_DEV_TOOLS the developer parts compile away, and OpenDebugMenu answers false for any name
 * and drops the callback.
 */
#include "debug/DebugTools.h"

#include "debug/diagnostics/GameDiagnosticsSource.h"
#include "debug/diagnostics/ShowDebugInfo.h"
#include "platform/engine/GameObject.h"
#ifdef ULMARCH_DEV_TOOLS
#include "debug/dev/DevTools.h"
#endif

namespace Orvex::Debug {

void InstallDebugTools() {
    ShowDebugInfo::Install();
    GameDiagnosticsSource::Install();
#ifdef ULMARCH_DEV_TOOLS
    DevTools::Install();
#endif
}

void AttachDebugTools(platform::GameObject* root) {
    root->AddComponent<ShowDebugInfo>();
}

bool OpenDebugMenu(const std::string& name, std::function<void(bool)> opened) {
#ifdef ULMARCH_DEV_TOOLS
    return DevTools::Open(name, std::move(opened));
#else
    (void)name, (void)opened;
    return false;
#endif
}

}  // namespace Orvex::Debug
