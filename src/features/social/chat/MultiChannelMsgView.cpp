/*
 * Keeps one message list and one total height per channel, and points the inherited view at one of
 * them. targetList shares its list with AllMsgs, so a message stored for the open channel is in
 * the view's list at once, and _currentLength follows that channel's AllLength. The private view
 * adds a friend box and a row number per conversation: new messages re-sort the conversations, and
 * boxes whose row changed slide to their place. Switching passes through Revert, which clears the
 * current channel, so the new state is set after it.
 */
#include "features/social/chat/MultiChannelMsgView.h"

#include <algorithm>
#include <utility>

#include "features/social/chat/ChatCenter.h"
#include "features/social/friends/FriendBox.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Chat {

using Friends::FriendBox;

// ---- One list per channel ----

void MultiChannelMsgView::VerifyTargetList(std::uint32_t channelId) {
    // Callers run this before AllMsgs[channelId], which would otherwise insert a null list that is
    // then dereferenced.
    AllLength.try_emplace(channelId, 0);
    if (!AllMsgs.contains(channelId))
        AllMsgs.emplace(channelId, std::make_shared<MsgList>());
}

const ChatPanelMsgView::MsgList* MultiChannelMsgView::ListOf(std::uint32_t channelId) const {
    auto found = AllMsgs.find(channelId);
    return found == AllMsgs.end() ? nullptr : found->second.get();
}

// Unlike ChangeTo, this neither reverts nor redraws and leaves _currentLength alone, so it suits a
// view that has shown nothing yet.
void MultiChannelMsgView::InitChannels(std::uint32_t channelId) {
    VerifyTargetList(channelId);
    targetList = AllMsgs[channelId];
    currentChannelID = channelId;
}

bool MultiChannelMsgView::ChangeTo(std::uint32_t channelId) {
    if (channelId == currentChannelID)
        return true;
    // Has to come first: Revert swaps in an empty list and sets the current channel to 0, which
    // would undo the lines below.
    Revert();
    VerifyTargetList(channelId);
    targetList = AllMsgs[channelId];
    _currentLength = AllLength[channelId];
    if (IsActiveAndEnabled())
        ResetView(true);
    currentChannelID = channelId;
    return true;
}

void MultiChannelMsgView::AddMsg(std::shared_ptr<ChatPanelMsg> msg) {
    ChatPanelMsgView::AddMsg(std::move(msg));
    // The base class works on _currentLength; storing it back keeps the channel's height for the
    // next switch to it.
    AllLength[currentChannelID] = _currentLength;
}

void MultiChannelMsgView::AddMsg(std::shared_ptr<ChatPanelMsg> msg, std::uint32_t channelId) {
    if (!msg)
        return;
    AddToChannel(std::move(msg), channelId);
    // A message for another channel is stored without touching the display and is there when
    // ChangeTo opens that channel.
    if (channelId == currentChannelID)
        AfterAddMsg(1);
}

// Each message is keyed by its offset from the start of the list. Heights of 40 and 60 in an empty
// channel give keys 0 and 40 and a length of 100. The size is calculated first because FinalHeight
// moves the length on.
void MultiChannelMsgView::AddToChannel(std::shared_ptr<ChatPanelMsg> msg, std::uint32_t channelId) {
    VerifyTargetList(channelId);
    const auto append = [this, channelId](std::shared_ptr<ChatPanelMsg> m) {
        CalculateSize(*m);
        int& length = AllLength[channelId];
        AllMsgs[channelId]->emplace(length, m);
        length += m->FinalHeight;
        if (channelId == currentChannelID)
            _currentLength += m->FinalHeight;
    };
    // The time label is decided against the list as it was before this message and goes in first,
    // so it stands ahead of it. Its height counts too: a label of 20 puts the message at key 20.
    if (auto label = TimeLabelFor(*AllMsgs[channelId], *msg))
        append(std::move(label));
    append(std::move(msg));
}

void MultiChannelMsgView::Revert() {
    ChatPanelMsgView::Revert();
    targetList = std::make_shared<MsgList>();
    currentChannelID = 0;
}

// targetList shares ownership, so a list still on view survives the erase, but it is then cut off
// from messages added later.
void MultiChannelMsgView::DropChannel(std::uint32_t channelId) {
    AllMsgs.erase(channelId);
    AllLength.erase(channelId);
}

// Walks back from the newest entry past time labels. An unknown or empty channel gives MinValue,
// which sorts it behind conversations with messages.
platform::DateTime MultiChannelMsgView::LatestTime(std::uint32_t channelId) const {
    if (const MsgList* list = ListOf(channelId))
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if (it->second->MsgType() != ChatMessageType::TimeLabel)
                return it->second->MsgDate();
    return platform::DateTime::MinValue();
}

// ---- Private bubble ----

void PrivateChatItem::CalculateSize(ChatPanelMsg& msg) {
    OnReuse();  // the label measures at its own width
    ChatPanelItem::CalculateSize(msg);
}

// ---- Private conversations ----

void PrivateChatMsgView::Init(AdvancedUILabel::OnPrintSymbol print,
                              AdvancedUILabel::OnReuseSymbol reuse) {
    ChatPanelMsgView::Init(std::move(print), std::move(reuse));
    if (_noFriendGo)
        _noFriendGo->SetActive(true);
    if (_haveFriendGo)
        _haveFriendGo->SetActive(false);
}

void PrivateChatMsgView::OnEnable() {
    MultiChannelMsgView::OnEnable();
    HideRedPoint();
}

void PrivateChatMsgView::InitChannels(std::uint32_t channelId) {
    MultiChannelMsgView::InitChannels(channelId);
    ChatCenter::TargetFriendId = channelId;
}

void PrivateChatMsgView::Revert() {
    MultiChannelMsgView::Revert();
    ChatCenter::TargetFriendId = 0;
}

// A new conversation gets a provisional row, the number of known ids below its own: with 5 and 9
// present, 7 starts at row 1. Sorting then assigns the real rows.
void PrivateChatMsgView::VerifyTargetList(std::uint32_t channelId) {
    MultiChannelMsgView::VerifyTargetList(channelId);
    if (!_currentFriendList.contains(channelId)) {
        const auto before =
            std::count_if(_currentFriendList.begin(), _currentFriendList.end(),
                          [channelId](const auto& e) { return e.first < channelId; });
        _currentFriendList.emplace(channelId, static_cast<int>(before));
    }
}

// Null means either no entry or a box that has since been destroyed; callers treat both alike.
FriendBox* PrivateChatMsgView::BoxOf(std::uint32_t friendId) const {
    auto found = _friendBoxes.find(friendId);
    return found == _friendBoxes.end() ? nullptr : found->second.Get();
}

// Messages of ids outside the friend list are dropped. The box is made before the message is
// stored, so a first conversation is already open when its message arrives.
void PrivateChatMsgView::AddMsg(std::shared_ptr<ChatPanelMsg> msg, std::uint32_t channelId) {
    if (!msg)
        return;
    auto& user = Data::UserData::Instance();
    const auto& friends = *user.Friends();
    const bool known = std::any_of(friends.begin(), friends.end(), [channelId](const auto& f) {
        return f && f->ID() == channelId;
    });
    if (!known)
        return;
    if (!BoxOf(channelId))
        AddFriendBox(channelId);
    const auto* invite = msg->InviteMsg();
    // Unread means a received message or an invite sent by someone else; the player's own invite
    // does not count.
    const bool unread = msg->MsgType() == ChatMessageType::NormalLeftMessage ||
                        (invite && invite->from() != user.ID()->Value());
    if (unread) {
        if (FriendBox* box = BoxOf(channelId))
            box->ShowRedPoint();
        if (!GetGameObject()->ActiveInHierarchy())
            ShowRedPoint();
    }
    MultiChannelMsgView::AddMsg(std::move(msg), channelId);
    // Sorted after storing, since the order is read from the stored messages.
    SortFriends();
}

void PrivateChatMsgView::AddFriendBox(std::uint32_t friendId) {
    if (_noFriendGo && _noFriendGo->ActiveSelf()) {
        _noFriendGo->SetActive(false);
        if (_haveFriendGo)
            _haveFriendGo->SetActive(true);
    }
    VerifyTargetList(friendId);
    if (!BoxOf(friendId) && FriendBoxPrefab) {
        platform::GameObject* go =
            platform::GameObject::Instantiate(FriendBoxPrefab.Get(), FriendGrid.Get());
        go->SetActive(true);
        if (FriendBox* box = go->GetComponent<FriendBox>()) {
            platform::WeakRef<PrivateChatMsgView> self(this);
            box->onSelectClicked = [self](FriendBox* clicked) {
                if (PrivateChatMsgView* view = self.Get())
                    view->OnBoxClicked(clicked);
            };
            box->SetDescription(friendId);
            if (platform::ui::UiButton* close = box->btnClose())
                close->SetOnClick([self, friendId] {
                    if (PrivateChatMsgView* view = self.Get())
                        view->DeleteFriendBox(friendId);
                });
            // Registered before ChangeTo, which refuses a channel without a box. The first box
            // opens its conversation by itself.
            _friendBoxes.emplace(friendId, box);
            if (_friendBoxes.size() == 1)
                ChangeTo(friendId);
        }
    }
    // Names the friend explicitly, because a conversation without messages would otherwise sort to
    // the end.
    SortFriends(friendId);
}

void PrivateChatMsgView::DeleteFriendBox(std::uint32_t friendId) {
    VerifyTargetList(friendId);
    FriendBox* box = BoxOf(friendId);
    if (!box)
        return;
    box->DestroyObject();
    _friendBoxes.erase(friendId);
    _currentFriendList.erase(friendId);
    if (!_friendBoxes.empty()) {
        SortFriends();
        // Opens the first entry of _currentFriendList, which is not necessarily the latest
        // conversation. The list is dropped last, once the view has moved off it.
        ChangeTo(_currentFriendList.begin()->first);
    } else {
        Revert();
    }
    DropChannel(friendId);
}

// Returns false when the channel is already open, where the base version returns true, and also
// when it has no box. The old box is deselected first, while currentChannelID still names it.
bool PrivateChatMsgView::ChangeTo(std::uint32_t channelId) {
    FriendBox* next = BoxOf(channelId);
    if (channelId == currentChannelID || !next)
        return false;
    if (FriendBox* current = BoxOf(currentChannelID))
        current->SetIsSelected(false);
    next->SetIsSelected(true);
    // An older routine still waiting for its box could later write the previous friend's name over
    // the new one.
    if (_nameUpdate)
        StopCoroutine(_nameUpdate);
    _nameUpdate = StartCoroutine(UpdateChannelName(platform::WeakRef<FriendBox>(next)));
    MultiChannelMsgView::ChangeTo(channelId);
    // Set after the base call, whose Revert resets the target to 0.
    ChatCenter::TargetFriendId = channelId;
    return true;
}

platform::Routine PrivateChatMsgView::UpdateChannelName(platform::WeakRef<FriendBox> box) {
    // The name can be read once the box is initialised, so this waits frame by frame. The weak
    // reference ends the wait if the box is destroyed meanwhile.
    while (box && !box->Inited())
        co_await platform::NextFrame();
    platform::ui::UiLabel* name = box ? box->Name() : nullptr;
    if (_channelName && name) {
        _channelName->SetText(name->Text());
        _channelName->SetColor(name->GetColor());
    }
}

void PrivateChatMsgView::OnBoxClicked(FriendBox* box) {
    if (!box)
        return;
    // A press on the open conversation shows the friend's card; on another one it switches there.
    if (box->IsSelected()) {
        if (ChatPanelItem::OpenCard)
            ChatPanelItem::OpenCard(box->ID(), 0);
    } else {
        ChangeTo(box->ID());
    }
}

void PrivateChatMsgView::TalkTo(std::uint32_t friendId) {
    AddFriendBox(friendId);
    // Does nothing if AddFriendBox has just opened this conversation as the first one.
    ChangeTo(friendId);
}

std::vector<std::uint32_t> PrivateChatMsgView::LatestFirst() const {
    std::vector<std::uint32_t> order;
    for (const auto& [id, row] : _currentFriendList)
        order.push_back(id);
    // The stable sort keeps conversations with equal times in the order of _currentFriendList.
    std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        return LatestTime(a) > LatestTime(b);
    });
    return order;
}

void PrivateChatMsgView::SortFriends() {
    _sortedFriends = LatestFirst();
    ResetFriendsPosition();
}

void PrivateChatMsgView::SortFriends(std::uint32_t first) {
    _sortedFriends = LatestFirst();
    auto found = std::find(_sortedFriends.begin(), _sortedFriends.end(), first);
    // Moves one id to the front and keeps the others in order: 9, 5, 7 with first 7 becomes 7, 9,
    // 5.
    if (found != _sortedFriends.end())
        std::rotate(_sortedFriends.begin(), found, found + 1);
    ResetFriendsPosition();
}

void PrivateChatMsgView::ResetFriendsPosition() {
    for (std::size_t i = 0; i < _sortedFriends.size(); ++i) {
        const std::uint32_t id = _sortedFriends[i];
        auto row = _currentFriendList.find(id);
        // A box whose row is unchanged is left alone, so it gets no new slide. Otherwise row 2
        // with an IconSize.y of 80 slides to y -160.
        if (row == _currentFriendList.end() || row->second == static_cast<int>(i))
            continue;
        row->second = static_cast<int>(i);
        if (FriendBox* box = BoxOf(id))
            platform::ui::TweenPosition::Begin(box->GetGameObject(), kTabSlideSeconds,
                                               {0.0f, -static_cast<float>(i) * IconSize.y, 0.0f});
    }
}

void PrivateChatMsgView::ShowRedPoint() {
    for (const auto& point : _redPoints)
        if (point)
            point->SetActive(true);
}

void PrivateChatMsgView::HideRedPoint() {
    for (const auto& point : _redPoints)
        if (point)
            point->SetActive(false);
}

// Own messages, time labels and raid invites come from the base class; other types use the left
// bubble here. The result is null without that template.
ChatPanelItemBase* PrivateChatMsgView::InstantiateItem(ChatMessageType type) {
    if (type == ChatMessageType::NormalRightMessage || type == ChatMessageType::TimeLabel ||
        type == ChatMessageType::RaidInvite)
        return ChatPanelMsgView::InstantiateItem(type);
    platform::GameObject* templ = LeftMessagePrefab.Get();
    if (!templ)
        return nullptr;
    platform::GameObject* go = platform::GameObject::Instantiate(templ, GetGameObject());
    auto* cell = go->GetComponent<ChatPanelItemBase>();
    RegisterEvents(cell);
    return cell;
}

}  // namespace Orvex::Chat
