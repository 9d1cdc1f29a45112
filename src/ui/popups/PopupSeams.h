// PopupSeams: what the pop-ups, purchase flows and the route switch ask of the subsystems above
// them (battle flow, town, shop, limit gifts, the destination menus), installed by those subsystems.
// A call to a seam nobody installed does nothing, logs the seam's name and answers the neutral value.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/menu/MenuSeams.h"

namespace platform {
class GameObject;
}

namespace Orvex::UI {

class MenuBase;

// A group room as the room gate reads it; Record is the room detail menu's parameter (the client's
// room record made from the server's room).
struct GroupRoomView {
    std::int32_t Status = 0;  // RoomStatus; 0 looks for players
    std::int32_t MapID = 0;   // the raid difficulty code
    std::any Record;
};

struct PopupSeams {
    // GameManager: a game started, its battle running in the background, the current mode, leaving
    // the battle (a mask fade, then the action), bringing a background battle back.
    std::function<bool()> IsGameStart;
    std::function<bool()> IsRunBackGround;
    std::function<std::int32_t()> CurrentMode;
    std::function<void(std::function<void()> onQuit)> QuitGame;
    std::function<void()> RestoreGame;
    // Town: the shop building's click on the main menu's scene; false without a main menu or scene.
    std::function<bool()> ClickShopBuilding;
    // Super market: switch the open super-market menu (or the given menu, when it is that menu) to
    // its charge tab; false when it is not open.
    std::function<bool(MenuBase* menu)> SuperMarketToCharge;
    // Limit gifts: a gift holding the item that the player can buy now.
    std::function<bool(std::uint32_t itemId)> LimitGiftAvailable;
    // Bottom bar: the fight button's handler.
    std::function<void()> PressFightButton;
    // A destination menu's follow-up operation after a route switch opened it ("TabToDescribe",
    // "SetStartTab" with 1, ...).
    std::function<void(MenuBase& menu, std::string_view operation, std::int32_t argument)>
        RouteFollowUp;
    // Group rooms: asks the socket for a room by id (command 54); answers none for no room.
    std::function<void(std::uint32_t roomId,
                       std::function<void(std::optional<GroupRoomView>)> answer)>
        GroupRaidGetRoom;
    // Start-up notices: the web page panel made for a page button shows the address.
    std::function<void(platform::GameObject* page, const std::string& url)> SetWebPageUrl;
    // The battle HUD's art-font burst is hidden before a combat-power list shows.
    std::function<void()> HideArtFontBurst;

    static PopupSeams& Current();
    static void Reset();

    // Logs and neutral values as the menu framework's seams have them.
    static void Skipped(std::string_view name) { MenuSeams::Skipped(name); }
    template <class R, class... Args, class... Given>
    static R Call(std::string_view name, const std::function<R(Args...)>& seam, Given&&... args) {
        return MenuSeams::Call(name, seam, std::forward<Given>(args)...);
    }
};

}  // namespace Orvex::UI
