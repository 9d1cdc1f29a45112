#include "app/bridges/AppStateTargets.h"

#include <memory>

#include "app/bridges/SDKEventHandler.h"

namespace Orvex::App {

void AppStateTargets::UpdateRole(const platform::sdk::RoleInfo& role) {
    if (SDKEventHandler* sdk = SDKEventHandler::Instance())
        sdk->UpdateRole(role);
    else
        StateTargets::UpdateRole(role);
}

void AppStateTargets::Install() {
    Orvex::Data::StateTargets::Install(std::make_shared<AppStateTargets>());
}

}  // namespace Orvex::App
