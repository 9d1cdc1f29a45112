// AppPopupSeams: what the menu framework's pop-ups ask of the application: the call policy's dialogs
// over the real "WhetherMenu" with the application's logout, the group room of socket command 54 for
// the room gate, and the notice pages in the web view; and what the application asks of them: its
// questions and notes (AppSeams::Dialogs) in the same dialog and the floating bar.
#pragma once

#include <string>

namespace Orvex::Net {
class IRestCallUi;
}
namespace Orvex::Message {
class GroupRoomInfo;
}
namespace Orvex::UI {
struct GroupRoomView;
}
namespace platform {
class GameObject;
}

namespace Orvex::App {

class AppPopupSeams {
public:
    // Installs the room request and the notice pages' address into the pop-up seams, and the
    // application's dialogs.
    static void Install();
    // The run's one call-policy UI; its logout is the application's (none without an AppManager).
    static Net::IRestCallUi& RestCallUi();
    // The room as the gate reads it; the detail menu's parameter is the client's room record.
    static UI::GroupRoomView RoomView(const Message::GroupRoomInfo& room);
    // The page panel's web view loads `url` when it starts; false (logged) for a panel without one.
    static bool SetWebPageUrl(platform::GameObject* page, const std::string& url);
};

}  // namespace Orvex::App
