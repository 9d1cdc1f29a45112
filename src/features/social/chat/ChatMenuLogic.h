// The chat screen ("ChatMenu2"): slides in from the side over the town and battle screens with one
// tab per channel, the views, the input with its emoji selector, the room list and the two switches
// that keep the public and the guild channel off the strips. It holds the chat centre and lends its
// strips and show and hide buttons to the button bar. Opened once after login, kept until logout.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "features/social/chat/IChatPanel.h"
#include "features/social/chat/ChatRoomSelecter.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "ui/menu/IPlayerCardPeers.h"
#include "ui/widgets/SlidableMenu.h"

namespace platform::ui {
class FontSymbol;
class UiButton;
class UiWidget;
}  // namespace platform::ui

namespace Orvex::UI {
class UITab;
}

namespace Orvex::Chat {

class ChatCenter;
class ChatEmojPool;
class ChatInputer;
class ChatMenuTab;
class SimpleChatMenu;

class ChatMenuLogic : public UI::SlidableMenu,
                      public IChatCenterMenu,
                      public IChatRoomMenu,
                      public UI::IPrivateChatHost {
public:
    static constexpr const char* MenuName = "ChatMenu2";
    static constexpr float kExtendSeconds = 0.3f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr const char* PublicChOffKey = "PublicChOff";
    static constexpr const char* GuildChOffKey = "GuildChOff";

    ChatMenuLogic() = default;
    ChatMenuLogic(const ChatMenuLogic& other) : UI::SlidableMenu(other) {}
    PLATFORM_CLONABLE(ChatMenuLogic)

    platform::WeakRef<platform::GameObject> Hint;
    // Elements 0 and 1 of the buttons and strips go to the button bar's battle and town faces.
    std::vector<platform::WeakRef<platform::ui::UiButton>> btnShow;
    std::vector<platform::WeakRef<platform::ui::UiButton>> btnHide;
    platform::WeakRef<platform::ui::UiButton> btnArrow;
    platform::WeakRef<platform::ui::UiWidget> ChatMenuBg;
    std::vector<platform::WeakRef<ChatMenuTab>> Tabs;
    platform::WeakRef<ChatInputer> Inputer;
    int ViewDiff = 360;
    platform::WeakRef<platform::ui::UiButton> PublicChOff;
    platform::WeakRef<platform::ui::UiButton> GuildChOff;
    // Touching it closes the menu; active only while the menu is shown.
    platform::WeakRef<platform::GameObject> _trigger;
    std::vector<platform::WeakRef<SimpleChatMenu>> _simpleChat;
    platform::WeakRef<ChatCenter> _chatCenter;
    platform::WeakRef<ChatEmojPool> _chatEmojPool;
    platform::WeakRef<ChatRoomSelecter> _chatRoomSelecter;
    platform::rx::ReactiveProperty<bool> IsPublicChOff{false};
    platform::rx::ReactiveProperty<bool> IsGuildChOff{false};

    bool IsExtended() const { return _isExtended; }
    // A change animates the background's height over 0.3 s; the same value does nothing.
    void SetIsExtended(bool extended);
    // The height animation alone.
    void ExtendMenu(bool extended);
    ChatCenter* Centre() const;
    ChatEmojPool* EmojPool() const;
    ChatRoomSelecter* RoomSelecter() const { return _chatRoomSelecter.Get(); }
    const std::vector<platform::WeakRef<SimpleChatMenu>>& SimpleChat() const { return _simpleChat; }
    int OriginHeight() const { return _originHeight; }

    // IPrivateChatHost: shows the menu, switches to the private tab and opens the conversation.
    void TalkToFriend(std::uint32_t friendId) override;
    // IChatCenterMenu
    std::vector<IChatPanel*> MsgViews() const override { return _msgViews; }
    void ShowHint(const std::string& text) override;
    // IChatRoomMenu
    void SetExtended(bool extended) override { SetIsExtended(extended); }
    void ShowArrow(bool shown) override;

    static platform::GameObject* PrintSymbolAction(const platform::ui::FontSymbol& symbol);
    static void ReuseSymbolAction(std::vector<platform::GameObject*>& objects);
    // Buttons the button bar hands back go under the menu again.
    void GetButtonsBack(const std::vector<platform::WeakRef<platform::GameObject>>& btns);

    platform::Routine Init() override;
    void unpopMe(bool cached) override;
    using UI::SlidableMenu::unpopMe;
    void ShowMenuMethod(bool show) override;
    void OnTweenFinished() override;
    void OnDestroy() override;

    // The slide time for the remaining distance: half a second per screen width, 0.3 to 0.4 s.
    static float SlideSeconds(float remaining, float screenWidth);

private:
    void WireButtons();
    void InitMsgViews();
    void ManageButtons();
    void InitChatCenter();
    void InitTabs();
    void InitEmojs();
    void InitChatRooms();
    void InitChOff();
    void OnExtendMenuFinished();

    bool _isExtended = false;
    int _originHeight = 0;
    std::vector<IChatPanel*> _msgViews;
    std::vector<std::pair<std::int32_t, UI::UITab*>> _joinedTabs;
    platform::rx::CompositeDisposable _subscriptions;
};

}  // namespace Orvex::Chat
