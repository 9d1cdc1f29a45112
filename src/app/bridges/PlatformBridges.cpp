/*
 * Lets five menus register themselves and then two managers install themselves, in a fixed
 * sequence.
 */
#include "app/bridges/PlatformBridges.h"

#include "app/bridges/FreeDiamondMenu.h"
#include "app/bridges/GameCenterBindingMenu.h"
#include "app/bridges/GameCenterLoginMenu.h"
#include "app/bridges/GameLogManager.h"
#include "app/bridges/NotificationManager.h"
#include "app/bridges/SelectPassport.h"
#include "app/bridges/WebViewMenuLogic.h"

namespace Orvex::App {

// Nothing is caught here, so an exception from one call would keep the later ones from running.
void PlatformBridges::Install() {
    GameCenterLoginMenu::Register();
    GameCenterBindingMenu::Register();
    SelectPassport::Register();
    WebViewMenuLogic::Register();
    FreeDiamondMenu::Register();
    NotificationManager::Install();
    GameLogManager::Install();
}

}  // namespace Orvex::App
