/*
 * Opens the map loading screen, sets it to close itself at progress 1, and returns a callback that
 * passes values on to it.
 */
#include "app/MapLoadingProgress.h"

#include "app/AppSeams.h"
#include "app/MapLoadingMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::App {

platform::Task<std::function<void(float)>> OpenMapLoadingProgress() {
    platform::GameObject* opened = nullptr;
    if (IAppMenus* menus = AppSeams::Current().Menus) {
        platform::Task<platform::GameObject*> open =
            menus->PopMenu(MenuGroup::Global, "LoadingMenu2", true);
        opened = co_await open;
    }
    auto* loading = opened != nullptr ? opened->GetComponent<MapLoadingMenu>() : nullptr;
    if (loading == nullptr)
        co_return std::function<void(float)>{};
    loading->InitMenu(true);
    // The callback can outlive the screen, which closes itself, so it holds a weak reference and
    // later values are then ignored.
    platform::WeakRef<MapLoadingMenu> screen(loading);
    co_return [screen](float value) {
        if (MapLoadingMenu* m = screen.Get())
            m->OnProgress(value);
    };
}

}  // namespace Orvex::App
