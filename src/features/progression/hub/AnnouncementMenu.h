// AnnouncementMenu: the client's announcements from the game server: the list (its read flags kept
// per title in the player's local store, the announcement red point raised by an unread title), the
// top notice and the player notice, both handed to the main menu's notice line with their texts
// escaped, so that markup from the server shows as text. The store is the whole client's; the menu
// "AnnouncementMenu" shows the newest items in its slots and one item in its detail box, and opening
// it marks everything read.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "DataStructs/AnnouncementData.pb.h"
#include "data/progression/Announcements.h"
#include "platform/engine/Routine.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Message {
class AnnouncementMsg;
}

namespace Orvex::Hub {

class AnnouncementBox;

class AnnouncementMenu final : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "AnnouncementMenu";
    static constexpr const char* Slots = "Center/Slots";
    static constexpr const char* Detail = "Center/Detail";
    static constexpr const char* BtnReturn = "Center/btnReturn";
    static constexpr const char* BtnClose = "Center/btnClose";

    AnnouncementMenu() = default;
    AnnouncementMenu(const AnnouncementMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(AnnouncementMenu)

    static constexpr std::uint8_t SendAnnouncement = 13;
    static constexpr std::uint8_t SendTopAnnouncement = 24;
    static constexpr std::uint8_t SendPlayerAnnouncement = 25;

    // A push (13, 24, 25) or the reply of a login request (14 as 13, 26 as 24).
    static void Receive(std::uint8_t command, const Message::AnnouncementMsg& msg);
    static void ReceiveAnnouncement(const Message::AnnouncementMsg* msg);
    static void ReceiveTopAnnouncement(const Message::AnnouncementMsg* msg);
    static void ReceivePlayerAnnouncement(const Message::AnnouncementMsg* msg);
    // Every known title read, the red point off, the local store saved.
    static void MarkAllRead();
    // The login's two requests: the list, then the top notice.
    static void FetchAfterLogin();
    // Newest first, as the list shows them.
    static std::vector<Data::AnnouncementProto> Listed();
    static const Data::AnnouncementProto* Top();
    // The announcement with its texts escaped for markup labels.
    static Data::AnnouncementProto Escaped(const Data::AnnouncementProto& announcement);
    static void Reset();
    // Registers the menu's layout under MenuName.
    static void Register();

    // --- the open menu ----------------------------------------------------------------------------
    void OnAwake() override;
    platform::Routine Init() override;
    void OnBtnClick(platform::GameObject* btn) override;
    // The list view: slot i shows listed item i; items beyond the slots are not shown.
    void ShowAnnouncement();
    // The detail view of listed item `index`; the return button goes back to the list.
    void ShowAnnouncement(int index);
    void UpdateAnnouncementRedPointCondition() { MarkAllRead(); }
    bool InDetail() const { return _inDetail; }

    std::vector<AnnouncementBox*> AnnouncementBoxes;
    AnnouncementBox* Contents = nullptr;
    platform::GameObject* btnReturn = nullptr;
    platform::GameObject* btnClose = nullptr;

private:
    static AnnouncementMenu* OpenMenu();
    bool _inDetail = false;
    static platform::Routine HandPlayerNotice();
    static inline Data::Announcements _store;
    static inline std::optional<Data::AnnouncementProto> _topEscaped;
};

}  // namespace Orvex::Hub
