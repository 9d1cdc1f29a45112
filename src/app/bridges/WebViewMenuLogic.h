// WebViewMenuLogic: the menus "WebViewMenu" (notices and policies) and "WebAnnounceMenu"
// (announcements) that hold a WebviewManager, with a close and an adjust button.
#pragma once

#include <string>

#include "framework/FlintBehaviour.h"
#include "framework/IMenuBase.h"
#include "platform/engine/Task.h"

namespace platform {
class GameObject;
}

namespace Orvex::App {

class WebviewManager;

class WebViewMenuLogic : public Flint::FlintBehaviour, public Flint::IMenuBase {
public:
    static constexpr const char* MenuName = "WebViewMenu";
    static constexpr const char* AnnounceMenuName = "WebAnnounceMenu";

    static void Register();
    // Sets the page, opens the menu in the global group and completes when it has closed.
    static platform::Task<void> Open(std::string url, std::string menuName = MenuName);

    WebviewManager* View() const;

    platform::GameObject* closeBtn = nullptr;
    platform::GameObject* adjustBtn = nullptr;
};

}  // namespace Orvex::App
