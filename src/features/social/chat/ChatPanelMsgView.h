// The scrolling message list of a chat channel: every message it was given is measured once and kept
// at a fixed offset in one long virtual list; only messages inside the clipped region get cells,
// taken from one pool per cell kind. Messages further apart than `TimeLabelInterval` minutes get a
// time label between them; a new message follows the list to its end unless the player dragged it
// away, in which case the new-message button counts the arrivals.
#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "features/social/chat/ChatPanelMsg.h"
#include "features/social/chat/IChatPanel.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/base/Vector4.h"
#include "platform/engine/WeakRef.h"
#include "ui/text/AdvancedUILabel.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiButton;
class UiLabel;
class UiPanel;
class UiScrollView;
class UiSprite;
class UiWidget;
}  // namespace platform::ui

namespace Orvex::Chat {

using UI::AdvancedUILabel;

class ChatPanelItemBase : public Flint::FlintBehaviour {
public:
    ChatMessageType ItemType() const { return _itemType; }
    const std::shared_ptr<ChatPanelMsg>& Message() const { return _message; }
    virtual ChatMessageType GetItemType() const { return _itemType; }
    virtual void Init(const std::shared_ptr<ChatPanelMsg>& msg) { _message = msg; }
    // Measures `msg` and stores its sizes in the record.
    virtual void CalculateSize(ChatPanelMsg& msg) { msg.SetSize({}, 0, 1); }
    virtual void OnReuse() {}

    ChatMessageType _itemType = ChatMessageType::NormalLeftMessage;
    platform::Color _manColor{0.4f, 0.7f, 1.0f};
    platform::Color _womanColor{1.0f, 0.5f, 0.7f};

protected:
    ChatPanelItemBase() = default;
    ChatPanelItemBase(const ChatPanelItemBase& other)
        : Flint::FlintBehaviour(other),
          _itemType(other._itemType),
          _manColor(other._manColor),
          _womanColor(other._womanColor) {}
    int CellHeight() const;
    void SetCellHeight(int height);

    std::shared_ptr<ChatPanelMsg> _message;
};

// The bubble of a chat line: children "Message" (an emoji-aware label), "Background", "Badge",
// "Avatar" and "Name".
class ChatPanelItem : public ChatPanelItemBase {
public:
    ChatPanelItem() = default;
    ChatPanelItem(const ChatPanelItem& other) : ChatPanelItemBase(other) {}
    PLATFORM_CLONABLE(ChatPanelItem)

    void Awake() override;
    void Init(const std::shared_ptr<ChatPanelMsg>& msg) override;
    void CalculateSize(ChatPanelMsg& msg) override;
    void OnReuse() override;
    void InitEvents(const AdvancedUILabel::OnPrintSymbol& print,
                    const AdvancedUILabel::OnReuseSymbol& reuse);

    int WidgetDiff() const { return _widgetDiff; }
    int OriginWidgetHeight() const { return _originWidgetHeight; }
    AdvancedUILabel* MessageLabel() const { return _messageLabel.Get(); }
    platform::ui::UiLabel* NameLabel() const { return _nameLabel.Get(); }

    // Opens the sender's card; installed by the app, nothing while unset.
    static inline std::function<void(std::uint32_t friendId, std::int32_t serverId)> OpenCard;

private:
    int _widgetDiff = 0;
    int _originWidgetHeight = 0;
    platform::WeakRef<AdvancedUILabel> _messageLabel;
    platform::WeakRef<platform::ui::UiWidget> _background;
    platform::WeakRef<platform::ui::UiSprite> _badge;
    platform::WeakRef<platform::ui::UiSprite> _avatar;
    platform::WeakRef<platform::ui::UiLabel> _nameLabel;
    int _widthDiff = 0;
    int _heightDiff = 0;
    int _originMessageLabelWidth = 0;
    platform::Vector3 _originNameLabelPosition;
    bool _bound = false;
};

// A time label ("TimeLabel" child) and the plain one-line cell of system lines and invitations
// ("Title" child).
class ChatTimeLabel : public ChatPanelItemBase {
public:
    ChatTimeLabel() { _itemType = ChatMessageType::TimeLabel; }
    ChatTimeLabel(const ChatTimeLabel& other) : ChatPanelItemBase(other) {}
    PLATFORM_CLONABLE(ChatTimeLabel)
    void Init(const std::shared_ptr<ChatPanelMsg>& msg) override;
    void CalculateSize(ChatPanelMsg& msg) override;
};

class SystemMsgLabel : public ChatPanelItemBase {
public:
    SystemMsgLabel() { _itemType = ChatMessageType::SystemMessage; }
    SystemMsgLabel(const SystemMsgLabel& other) : ChatPanelItemBase(other) {}
    PLATFORM_CLONABLE(SystemMsgLabel)
    void Awake() override;
    void Init(const std::shared_ptr<ChatPanelMsg>& msg) override;
    void CalculateSize(ChatPanelMsg& msg) override;

private:
    int _widgetDiff = 0;
    int _originWidgetHeight = 0;
    bool _bound = false;
};

class ChatPanelMsgView : public Flint::FlintBehaviour, public IChatPanel {
public:
    ChatPanelMsgView() = default;
    ChatPanelMsgView(const ChatPanelMsgView& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(ChatPanelMsgView)

    static constexpr int kMaxIdleCells = 20;
    static constexpr float kSpringStrength = 8.0f;

    platform::WeakRef<platform::ui::UiPanel> targetPanel;
    platform::WeakRef<platform::GameObject> LeftMessagePrefab;
    platform::WeakRef<platform::GameObject> RightMessagePrefab;
    platform::WeakRef<platform::GameObject> ActiveTarget;
    platform::WeakRef<platform::GameObject> TimeLabelPrefab;
    platform::WeakRef<platform::GameObject> InviteMessagePrefab;
    platform::WeakRef<platform::GameObject> SystemMsgPrefab;
    std::vector<Data::ChatChannel> ChannelToReceive;
    float TimeLabelInterval = 3.0f;
    platform::WeakRef<platform::GameObject> _ignoreInviteGo;
    platform::WeakRef<platform::ui::UiButton> _btnIgnoreInvite;
    platform::WeakRef<platform::ui::UiButton> _btnNewMsg;
    platform::WeakRef<platform::ui::UiLabel> _newMsgCountLabel;

    // IChatPanel
    void AddMsg(std::shared_ptr<ChatPanelMsg> msg) override;
    void AddMsg(std::shared_ptr<ChatPanelMsg> msg, std::uint32_t channelId) override;
    std::vector<Data::ChatChannel> GetChannelToReceive() const override { return ChannelToReceive; }
    // Two elements, a print and a reuse callback, install both; anything else installs neither.
    virtual void Init(const std::vector<std::any>& param);
    virtual void Init(AdvancedUILabel::OnPrintSymbol print, AdvancedUILabel::OnReuseSymbol reuse);

    void AddMsgs(const std::vector<std::shared_ptr<ChatPanelMsg>>& msgs);
    void SetActive(bool active);
    void ResetView(bool forceRefresh);
    void SetClipHeight(float height);
    void OnClipRegionChanged();
    virtual void Revert();

    void ToTop(bool spring);
    void ToBottom(bool spring);
    void Respring(bool spring);
    void OnDragStarted() { _isDraging = true; }
    void OnDragFinished() { Respring(true); }

    int CurrentLength() const { return _currentLength; }
    int NewMsgCount() const { return _newMsgCount; }
    bool IgnoreInvite() const { return _ignoreInvite; }
    void SetIgnoreInvite(bool ignore);
    using MsgList = std::map<int, std::shared_ptr<ChatPanelMsg>>;
    const MsgList& List() const { return *targetList; }
    const std::map<int, platform::WeakRef<ChatPanelItemBase>>& Shown() const { return _showedList; }
    std::size_t IdleCells(ChatMessageType type) const;
    // The distance the region has moved down from the list's start.
    float ScrollOffset() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shown list; multi-channel views swap it for the list of the shown channel.
    std::shared_ptr<MsgList> targetList = std::make_shared<MsgList>();
    int _currentLength = 0;

    // The time label `msg` needs after the latest line of `list`, or null.
    std::shared_ptr<ChatPanelMsg> TimeLabelFor(const MsgList& list, const ChatPanelMsg& msg) const;
    void AppendToList(std::shared_ptr<ChatPanelMsg> msg);
    void AfterAddMsg(int count);
    void OnMove();
    void CalculateSize(ChatPanelMsg& msg);
    ChatPanelItemBase* GetItem(ChatMessageType type);
    void ReuseItem(ChatPanelItemBase* cell);
    virtual ChatPanelItemBase* InstantiateItem(ChatMessageType type);
    platform::GameObject* TemplateFor(ChatMessageType type) const;
    void RegisterEvents(ChatPanelItemBase* cell) const;

private:
    using Pool = std::deque<platform::WeakRef<ChatPanelItemBase>>;
    void CheckMsgTime(const ChatPanelMsg& msg);
    void InitPool();
    Pool& SelectPool(ChatMessageType type);
    void MoveRelative(const platform::Vector3& d);
    void ScrollTo(float offset, bool spring);
    void SetMsgCount(int count);
    void FadeNewMsgButton(float alpha);
    bool Live() const;

    int _newMsgCount = 0;
    bool _ignoreInvite = false;
    bool _isDraging = false;
    bool _poolsReady = false;
    Pool _leftMessageItemPool, _rightMessageItemPool, _timeLabelPool, _inviteMsgPool,
        _systemMsgPool;
    std::map<int, platform::WeakRef<ChatPanelItemBase>> _showedList;
    platform::Vector4 _originPanelSize;
    platform::Vector3 _currentPosition;
    float _lastPanelHeight = 0.0f;
    double _timeToShowLabelSeconds = 180.0;
    AdvancedUILabel::OnPrintSymbol printSymbolAction;
    AdvancedUILabel::OnReuseSymbol reuseSymbolAction;
    platform::WeakRef<platform::ui::UiScrollView> _scroll;
    platform::SubscriptionToken _dragStarted = 0;
    platform::SubscriptionToken _dragFinished = 0;
};

}  // namespace Orvex::Chat
