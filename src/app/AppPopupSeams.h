// AppPopupSeams: what the menu framework's pop-ups ask of the application: the call policy's dialogs
// over the real "WhetherMenu" with the application's logout and the notice pages in the web view;
// and what the application asks of them: its questions and notes (AppSeams::Dialogs) in the same
// dialog and the floating bar.
#pragma once

#include <string>

namespace Orvex::Net {
class IRestCallUi;
}
namespace platform {
class GameObject;
}

namespace Orvex::App {

class AppPopupSeams {
public:
    // Installs the notice pages' address into the pop-up seams, and the application's dialogs.
    static void Install();
    // The run's one call-policy UI; its logout is the application's (none without an AppManager).
    static Net::IRestCallUi& RestCallUi();
    // The page panel's web view loads `url` when it starts; false (logged) for a panel without one.
    static bool SetWebPageUrl(platform::GameObject* page, const std::string& url);
};

}  // namespace Orvex::App
