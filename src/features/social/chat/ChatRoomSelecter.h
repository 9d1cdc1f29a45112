// The public room list of the chat menu: one entry per public channel of every chat server of the
// directory, built once after the first chat login; choosing one moves the chat client to that
// server and channel and names it in the welcome line and on the list's button.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Messages/ChatMsg.pb.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::Chat {

// What the room list changes on its chat menu.
class IChatRoomMenu {
public:
    virtual ~IChatRoomMenu() = default;
    virtual void SetExtended(bool extended) = 0;
    virtual void ShowArrow(bool shown) = 0;
};

// One entry: the channel's name and the mark of its state.
class ChatRoom : public Flint::FlintBehaviour {
public:
    ChatRoom() = default;
    ChatRoom(const ChatRoom& other);
    PLATFORM_CLONABLE(ChatRoom)

    platform::ui::ChildRef<platform::ui::UiLabel> ChatRoomName;
    platform::ui::ChildRef<platform::ui::UiButton> btnSubmit;
    // The state marks; the one at the channel's Status (clamped) is shown.
    std::vector<platform::ui::ChildRef<platform::GameObject>> Status;

    void Init(const Orvex::Message::ChatServerStatus& server,
              const Orvex::Message::ChatChannelStatus& channel,
              std::function<void(const Orvex::Message::ChatChannelStatus&)> onClick);
    std::uint32_t ChannelId() const { return _hasChannel ? _channel.id() : 0; }
    void UpdateChannelInfo(const Orvex::Message::ChatChannelStatus& channel) {
        _channel = channel;
        _hasChannel = true;
    }
    // Restarts the chat client towards this entry's server and channel.
    void JoinChannel();

private:
    Orvex::Message::ChatServerStatus _server;
    Orvex::Message::ChatChannelStatus _channel;
    bool _hasServer = false;
    bool _hasChannel = false;
};

class ChatRoomSelecter : public Flint::FlintBehaviour {
public:
    // The welcome line (text 10713).
    static constexpr std::int32_t WelcomeText = 10713;

    ChatRoomSelecter() = default;
    ChatRoomSelecter(const ChatRoomSelecter& other);
    PLATFORM_CLONABLE(ChatRoomSelecter)

    platform::ui::ChildRef<platform::ui::UiLabel> WelcomeLabel;
    platform::ui::ChildRef<platform::ui::UiLabel> btnSelectLabel;
    platform::ui::ChildRef<platform::ui::UiButton> btnSelect;
    platform::ui::ChildRef<platform::GameObject> SelectChannel;
    platform::ui::ChildRef<platform::GameObject> ChatRoomPrefab;
    platform::ui::ChildRef<platform::ui::UiGrid> Grid;

    // Builds the list at the first chat login.
    void Init(IChatRoomMenu* chatMenu);
    bool ShowSelectChannel() const { return _shown; }
    void SetShowSelectChannel(bool shown);
    void OnPublicChannelChange(const Orvex::Message::ChannelInfo&) {}
    std::vector<ChatRoom*> Rooms() const;

    void OnDestroy() override { _subscriptions.Clear(); }

private:
    void OnAuthed();
    void BuildRooms();
    void SetDescription(const Orvex::Message::ChatChannelStatus& channel);

    bool _shown = false;
    IChatRoomMenu* _chatMenu = nullptr;
    bool _built = false;
    bool _described = false;
    platform::rx::CompositeDisposable _subscriptions;
};

}  // namespace Orvex::Chat
