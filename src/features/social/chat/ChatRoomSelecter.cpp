/*
 * Connects chat login, the room list and the joining of a channel. ChatRoomSelecter::Init
 * subscribes to the client's login state, and a login leads through OnAuthed to a first
 * description and to BuildRooms, which makes the entries from the client's server status. A press
 * on an entry runs JoinChannel first and then the selecter's callback, which closes the list and
 * shows the chosen name. Handlers hold weak references, because a press or a login can arrive
 * after the widget is gone.
 */
#include "features/social/chat/ChatRoomSelecter.h"

#include "data/social/ChatRules.h"
#include "app/chat/ChatClient.h"
#include "framework/FlintLog.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Chat {

using Orvex::Message::ChatChannelStatus;
using Orvex::Message::ChatServerStatus;
using platform::GameObject;

// The two flags travel with their messages, so JoinChannel and ChannelId answer on the copy as on
// the source. Child references go through CopyFrom with the source's object, since they were set
// against that object's children. The click handler is not carried over here; Init sets it on the
// new entry.
ChatRoom::ChatRoom(const ChatRoom& other)
    : Flint::FlintBehaviour(other),
      _server(other._server),
      _channel(other._channel),
      _hasServer(other._hasServer),
      _hasChannel(other._hasChannel) {
    const GameObject* source = other.GetGameObject();
    ChatRoomName.CopyFrom(other.ChatRoomName, source);
    btnSubmit.CopyFrom(other.btnSubmit, source);
    // The slots must exist before the loop, which writes to them by index.
    Status.resize(other.Status.size());
    for (std::size_t i = 0; i < Status.size(); ++i)
        Status[i].CopyFrom(other.Status[i], source);
}

// Expects a fresh entry whose marks are still hidden: it switches one mark on and none off.
void ChatRoom::Init(const ChatServerStatus& server, const ChatChannelStatus& channel,
                    std::function<void(const ChatChannelStatus&)> onClick) {
    const GameObject* self = GetGameObject();
    platform::WeakRef<ChatRoom> me = this;
    if (auto* button = btnSubmit.Get(self)) {
        button->SetOnClick([me, onClick = std::move(onClick)] {
            if (!me)
                return;
            me->JoinChannel();
            // Joining runs code outside this class, so the entry is tested again before its
            // channel is read. The callback gets the channel held at the time of the press,
            // including one set later by UpdateChannelInfo.
            if (onClick && me)
                onClick(me->_channel);
        });
    }
    _server = server;
    _hasServer = true;
    _channel = channel;
    _hasChannel = true;
    if (auto* name = ChatRoomName.Get(self))
        name->SetText(channel.name());
    const auto marks = static_cast<std::int32_t>(Status.size());
    // Without marks there is no valid index. Otherwise the index is used unchecked, so BadgeIndex
    // has to stay within 0 to marks - 1, which is 0 to 2 for three marks.
    if (marks > 0) {
        const auto index = Data::ChatRules::BadgeIndex(channel.status(), marks);
        if (GameObject* mark = Status[static_cast<std::size_t>(index)].Get(self))
            mark->SetActive(true);
    }
}

// Needs both halves of the target. UpdateChannelInfo sets the channel alone, so an entry that
// never went through Init has no server to go to and returns here.
void ChatRoom::JoinChannel() {
    if (!_hasServer || !_hasChannel)
        return;
    ChatClient* client = ChatClient::Instance();
    if (client == nullptr) {
        Flint::FlintLog::LogError("chat room: no chat client");
        return;
    }
    client->JoinPublicChannel(_server.server(), _server.ip(), _server.port(), _channel.id());
}

// Carries over the open state and the child references. The menu pointer, the subscriptions and
// the built and described flags start at their defaults, so a copy needs its own Init.
ChatRoomSelecter::ChatRoomSelecter(const ChatRoomSelecter& other)
    : Flint::FlintBehaviour(other), _shown(other._shown) {
    const GameObject* source = other.GetGameObject();
    WelcomeLabel.CopyFrom(other.WelcomeLabel, source);
    btnSelectLabel.CopyFrom(other.btnSelectLabel, source);
    btnSelect.CopyFrom(other.btnSelect, source);
    SelectChannel.CopyFrom(other.SelectChannel, source);
    ChatRoomPrefab.CopyFrom(other.ChatRoomPrefab, source);
    Grid.CopyFrom(other.Grid, source);
}

// The menu is kept as a plain pointer and not owned, so it must outlive its use here; null is
// accepted. Without a chat client the button still toggles the list, but no login is awaited and
// the list stays unfilled.
void ChatRoomSelecter::Init(IChatRoomMenu* chatMenu) {
    platform::WeakRef<ChatRoomSelecter> me = this;
    if (auto* button = btnSelect.Get(GetGameObject())) {
        button->SetOnClick([me] {
            if (me)
                me->SetShowSelectChannel(!me->_shown);
        });
    }
    _chatMenu = chatMenu;
    ChatClient* client = ChatClient::Instance();
    if (client == nullptr) {
        Flint::FlintLog::LogError("chat rooms: no chat client");
        return;
    }
    // A subscription, not a routine: the list waits for the login while the menu is hidden.
    client->AuthenticationStateObservable()
        .Subscribe([me](bool authed) {
            if (me && authed)
                me->OnAuthed();
        })
        .AddTo(_subscriptions);
}

// Can run once per login, so two flags keep the work from repeating. _described is set before the
// data is looked at, which makes the default description a single attempt; _built is set when the
// entries exist, so a login without server status leaves the building to a later one.
void ChatRoomSelecter::OnAuthed() {
    ChatClient* client = ChatClient::Instance();
    if (client == nullptr)
        return;
    if (!_described) {
        _described = true;
        if (client->ChatLoginMsg && client->ServerStatus &&
            client->ServerStatus->servers_size() > 0 &&
            client->ServerStatus->servers(0).channels_size() > 0)
            SetDescription(client->ServerStatus->servers(0).channels(0));
    }
    const GameObject* self = GetGameObject();
    // A missing grid or template leaves _built false.
    if (!_built && Grid.Get(self) != nullptr && ChatRoomPrefab.Get(self) != nullptr)
        BuildRooms();
}

void ChatRoomSelecter::BuildRooms() {
    ChatClient* client = ChatClient::Instance();
    const GameObject* self = GetGameObject();
    auto* grid = Grid.Get(self);
    GameObject* templ = ChatRoomPrefab.Get(self);
    if (client == nullptr || !client->ServerStatus || grid == nullptr || templ == nullptr)
        return;
    platform::WeakRef<ChatRoomSelecter> me = this;
    for (const auto& server : client->ServerStatus->servers()) {
        for (const auto& channel : server.channels()) {
            GameObject* entry = GameObject::Instantiate(templ, grid->GetGameObject());
            // The template is kept hidden, so its copy has to be switched on.
            entry->SetActive(true);
            if (auto* room = entry->GetComponent<ChatRoom>()) {
                room->Init(server, channel, [me](const ChatChannelStatus& chosen) {
                    if (!me)
                        return;
                    me->SetShowSelectChannel(false);
                    me->SetDescription(chosen);
                });
            }
        }
    }
    // One layout pass after the loops places all entries: two servers with 3 and 2 channels give
    // five.
    grid->Reposition();
    _built = true;
}

// Reads the entries from the grid's children instead of keeping a second list. Children without a
// ChatRoom are skipped, and a missing grid gives an empty result.
std::vector<ChatRoom*> ChatRoomSelecter::Rooms() const {
    std::vector<ChatRoom*> rooms;
    const auto* grid = Grid.Get(GetGameObject());
    if (grid == nullptr)
        return rooms;
    const platform::Transform* parent = grid->GetGameObject()->GetTransform();
    for (int i = 0; i < parent->ChildCount(); ++i) {
        if (auto* room = parent->GetChild(i)->GetGameObject()->GetComponent<ChatRoom>())
            rooms.push_back(room);
    }
    return rooms;
}

// Repeating the current state returns early, so the menu is not told again. Opening and closing
// both end the menu's extended state, while the arrow is the opposite of the list: shown true
// gives ShowArrow(false).
void ChatRoomSelecter::SetShowSelectChannel(bool shown) {
    if (shown == _shown)
        return;
    _shown = shown;
    if (GameObject* list = SelectChannel.Get(GetGameObject()))
        list->SetActive(shown);
    if (_chatMenu != nullptr) {
        _chatMenu->SetExtended(false);
        _chatMenu->ShowArrow(!shown);
    }
}

void ChatRoomSelecter::SetDescription(const ChatChannelStatus& channel) {
    const GameObject* self = GetGameObject();
    if (auto* welcome = WelcomeLabel.Get(self))
        welcome->SetText(UI::TranslationManager::FormatById(WelcomeText, channel.name()));
    if (auto* caption = btnSelectLabel.Get(self))
        caption->SetText(channel.name());
}

}  // namespace Orvex::Chat
