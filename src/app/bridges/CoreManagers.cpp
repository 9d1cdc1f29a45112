/*
 * Hands the app a named factory for each of four managers, all built by one template.
 */
#include "app/bridges/CoreManagers.h"

#include "app/AppManager.h"
#include "framework/RemoteImgManager.h"
#include "state/local/PlayerPrefsManager.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/widgets/RedPointManager.h"

namespace Orvex::App {

namespace {

// The factory captures nothing and works on the app passed to it, so it depends on no state of
// this call; M must convert to Flint::IManager.
template <class M>
void InstallByName(const char* name) {
    AppManager::InstallManager(
        name, [](AppManager& app) -> Flint::IManager* { return app.AddMissingManagerObject<M>(); });
}

}  // namespace

void CoreManagers::Install() {
    InstallByName<Orvex::Data::PlayerPrefsManager>("PlayerPrefsManager");
    InstallByName<Orvex::UI::LocalizationManager>("LocalizationManager");
    InstallByName<Flint::RemoteImgManager>("RemoteImgManager");
    InstallByName<Orvex::UI::RedPointManager>("RedPointManager");
}

}  // namespace Orvex::App
