// CenterAnnouncePannelLogic: the account centre's notice panel: one tab button a notice (its title),
// the selected notice's subtitle and text beside them. ShowAnnounceAsync ends when the panel is
// hidden. The two requests fetch the centre's notices ("/Announce/Get") for it.
#pragma once

#include <functional>
#include <optional>

#include "DataStructs/AnnouncementData.pb.h"
#include "Messages/AnnouncementMsg.pb.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/Task.h"
#include "platform/engine/TaskCompletionSource.h"
#include "platform/rx/Subject.h"

namespace platform::ui {
class UiGrid;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::Hub {

class CenterAnnouncePannelLogic final : public Flint::FlintBehaviour {
public:
    static constexpr int TabGroup = 20;
    static constexpr std::int32_t NoNoticeText = 10365;

    CenterAnnouncePannelLogic() = default;
    CenterAnnouncePannelLogic(const CenterAnnouncePannelLogic& other)
        : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(CenterAnnouncePannelLogic)

    void Awake() override;
    // Shows the panel for the list and ends (false) once it is hidden.
    platform::Task<bool> ShowAnnounceAsync(const Message::AnnouncementMsg* currentMsg);
    // A missing list does nothing.
    void ShowAnnounce(const Message::AnnouncementMsg* currentMsg);
    void Hide();
    // The active tab of the group names the notice to show.
    void OnUIToggle(bool value);

    platform::GameObject* btnPrefab = nullptr;
    platform::ui::UiLabel* TitleLabel = nullptr;
    platform::ui::UiLabel* ContentLabel = nullptr;
    platform::ui::UiGrid* Grid = nullptr;
    platform::GameObject* MenuLayer = nullptr;

private:
    void ShowSelected(const std::optional<Data::AnnouncementProto>& selected);

    platform::rx::Subject<std::optional<Data::AnnouncementProto>> _selectedAnnounce;
    Message::AnnouncementMsg _currentMsg;
    std::optional<platform::TaskCompletionSource<bool>> _hide;
};

namespace CenterAnnounce {

// The centre's notices through the account centre's client, interactive, sent once; `callback` gets
// the list (failures go through the client's dialogs).
void Get(Net::OXRestClient& rest, std::function<void(const Message::AnnouncementMsg&)> callback);
// The same through the awaitable form, three sends.
platform::Task<Message::AnnouncementMsg> GetAsync(Net::OXRestClient& rest);

}  // namespace CenterAnnounce

}  // namespace Orvex::Hub
