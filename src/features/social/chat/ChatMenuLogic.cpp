/*
 * Runs the chat screen from set-up to destruction: it measures the panel, connects views, tabs,
 * input, emoji pool and room list to the chat centre, then slides and stretches the panel on
 * request. Init has to come first, since it binds the parts, records the height that ExtendMenu
 * adds to and registers the handlers. After that, control returns through callbacks that look the
 * menu up by weak reference and do nothing once it is gone. The tabs set the channel to send to,
 * while the two off switches keep the centre's OffChannels and the stored preferences in step.
 * unpopMe and OnDestroy release what went to the button bar and the shared tab groups.
 */
#include "features/social/chat/ChatMenuLogic.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "features/social/chat/ChatCenter.h"
#include "app/chat/ChatClient.h"
#include "features/social/chat/ChatEmoj.h"
#include "features/social/chat/ChatInputer.h"
#include "features/social/chat/ChatMenuLayout.h"
#include "features/social/chat/ChatMenuTab.h"
#include "features/social/chat/MultiChannelMsgView.h"
#include "features/social/chat/SimpleChatMsgView.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "framework/FlintLog.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenHeight.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "state/local/PlayerPrefsManager.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Chat {
namespace {

using platform::GameObject;

// Null when there is no UI manager, when it has no button menu, or when that menu is of another
// type. Callers skip their step in that case.
Hub::AllButtonMenuLogic* OpenButtonBar() {
    auto* base = UI::UIManager::BaseInstance();
    return base != nullptr ? dynamic_cast<Hub::AllButtonMenuLogic*>(base->ButtonMenu()) : nullptr;
}

// An index past the end and a part that is gone both give null, so ManageButtons can name elements
// 0 and 1 without checking how many were bound.
template <class T>
GameObject* ObjectOf(const std::vector<platform::WeakRef<T>>& list, std::size_t i) {
    if (i >= list.size())
        return nullptr;
    T* part = list[i].Get();
    return part != nullptr ? part->GetGameObject() : nullptr;
}

// Without preferences the choice is logged and not kept, but the switch handler in InitChOff
// carries on, so the switch still works until the menu goes.
void StorePref(const char* key, bool on) {
    if (auto* prefs = Data::PlayerPrefsManager::Instance())
        prefs->SetInt(key, on ? 1 : 0);
    else
        Flint::FlintLog::LogWarning(std::string("chat switch not stored: no preferences for ") +
                                    key);
}

// A stored value of exactly 1 means on. Other values, or no preferences at all, leave the channel
// switched on for the player.
bool StoredPref(const char* key) {
    auto* prefs = Data::PlayerPrefsManager::Instance();
    return prefs != nullptr && prefs->GetInt(key) == 1;
}

}  // namespace

// The fallback to a component on the menu's own object lets this work before InitChatCenter has
// filled _chatCenter. The result can still be null.
ChatCenter* ChatMenuLogic::Centre() const {
    if (ChatCenter* centre = _chatCenter.Get())
        return centre;
    return GetGameObject()->GetComponent<ChatCenter>();
}

ChatEmojPool* ChatMenuLogic::EmojPool() const {
    if (ChatEmojPool* pool = _chatEmojPool.Get())
        return pool;
    return GetGameObject()->GetComponent<ChatEmojPool>();
}

// The state is stored before the animation starts because OnExtendMenuFinished reads it to choose
// the arrow's direction.
void ChatMenuLogic::SetIsExtended(bool extended) {
    if (extended == _isExtended)
        return;
    _isExtended = extended;
    ExtendMenu(extended);
}

// The target is computed from the measured base height, not the current one, so repeated or
// interrupted changes do not add up. With a base of 600 and ViewDiff 360 the background goes to
// 960 and back to 600.
void ChatMenuLogic::ExtendMenu(bool extended) {
    platform::ui::UiWidget* bg = ChatMenuBg.Get();
    if (bg == nullptr)
        return;
    platform::ui::TweenHeight::Begin(bg->GetGameObject(), kExtendSeconds,
                                     _originHeight + (extended ? ViewDiff : 0));
}

void ChatMenuLogic::ShowArrow(bool shown) {
    if (platform::ui::UiButton* arrow = btnArrow.Get())
        arrow->GetGameObject()->SetActive(shown);
}

void ChatMenuLogic::TalkToFriend(std::uint32_t friendId) {
    SetIsShow(true);
    for (const auto& ref : Tabs) {
        ChatMenuTab* tab = ref.Get();
        ChatPanelMsgView* view = tab != nullptr ? tab->_targetView.Get() : nullptr;
        // The exact type is compared, so a class derived from PrivateChatMsgView would be passed
        // over. The match is also what makes the static_cast below valid.
        if (view == nullptr || typeid(*view) != typeid(PrivateChatMsgView))
            continue;
        // The tab is switched before the conversation opens, so that the private view is the one
        // on display. If no tab has a private view, the menu is shown and nothing more happens.
        if (UI::UITab* button = tab->Tab())
            button->SetActive(true);
        static_cast<PrivateChatMsgView*>(view)->TalkTo(friendId);
        return;
    }
}

void ChatMenuLogic::ShowHint(const std::string& text) {
    if (GameObject* hint = Hint.Get())
        UI::MenuBaseExtensions::ShowFloatHint(nullptr, hint, text);
}

// Static, so the labels can hold it as a plain callback without a pointer to this menu.
GameObject* ChatMenuLogic::PrintSymbolAction(const platform::ui::FontSymbol& symbol) {
    return ChatEmojPool::PrintSymbol(symbol);
}

void ChatMenuLogic::ReuseSymbolAction(std::vector<GameObject*>& objects) {
    ChatEmojPool::ReuseSymbols(objects);
}

// Passing false to SetParent keeps the local position, scale and rotation, so a returned button
// takes its place relative to the menu, not its last place on screen.
void ChatMenuLogic::GetButtonsBack(const std::vector<platform::WeakRef<GameObject>>& btns) {
    for (const auto& ref : btns)
        if (GameObject* b = ref.Get())
            b->GetTransform()->SetParent(GetTransform(), false);
}

// ---- opening ----

platform::Routine ChatMenuLogic::Init() {
    // Binding comes before everything else, because the wiring and the set-up steps below read the
    // parts it fills in.
    ChatMenuLayout::Bind(*this);
    WireButtons();
    GetGameObject()->SetActive(true);
    // The object has to be active for one frame before the background's height is read. That
    // height becomes the base for every later stretch.
    co_await platform::NextFrame{};
    if (platform::ui::UiWidget* bg = ChatMenuBg.Get()) {
        _originHeight = bg->Height();
        GetGameObject()->SetActive(false);
        auto* tween = bg->GetGameObject()->GetOrAddComponent<platform::ui::TweenHeight>();
        if (tween == nullptr) {
            Flint::FlintLog::LogError("chat menu: no height animation on " +
                                      bg->GetGameObject()->Name());
        } else {
            // Equal ends and a disabled component keep the animation from moving anything at
            // start-up. It is created here so that the finish callback sits on the same object
            // that ExtendMenu animates.
            tween->From = tween->To = _originHeight;
            tween->SetEnabled(false);
            platform::WeakRef<ChatMenuLogic> self(this);
            tween->SetOnFinished([self] {
                if (ChatMenuLogic* menu = self.Get())
                    menu->OnExtendMenuFinished();
            });
        }
    } else {
        GetGameObject()->SetActive(false);
    }
    // These steps share one try, so the first exception that escapes skips the rest: without a
    // chat centre, for example, the strips, tabs, emojis, input and rooms are not set up.
    // InitChOff and the base class's Init still run.
    try {
        InitMsgViews();
        ManageButtons();
        InitChatCenter();
        for (const auto& strip : _simpleChat)
            if (SimpleChatMenu* s = strip.Get())
                s->Init();
        InitTabs();
        InitEmojs();
        if (ChatInputer* input = Inputer.Get())
            input->Init(this, Centre());
        InitChatRooms();
    } catch (const std::exception& e) {
        platform::EngineLog::Error(e.what());
    }
    InitChOff();
    co_await UI::SlidableMenu::Init();
    // The group made this menu current before the measuring frame switched it off: it stays on,
    // hidden by its sliding part until shown.
    GetGameObject()->SetActive(true);
}

// The handlers capture a weak reference because the buttons hold them, and some of those buttons
// are lent to the button bar and so do not live under the menu all the time.
void ChatMenuLogic::WireButtons() {
    platform::WeakRef<ChatMenuLogic> self(this);
    for (const auto& b : btnShow)
        if (platform::ui::UiButton* button = b.Get())
            button->SetOnClick([self] {
                if (ChatMenuLogic* menu = self.Get())
                    menu->SetIsShow(true);
            });
    for (const auto& b : btnHide)
        if (platform::ui::UiButton* button = b.Get())
            button->SetOnClick([self] {
                if (ChatMenuLogic* menu = self.Get())
                    menu->SetIsShow(false);
            });
    if (platform::ui::UiButton* arrow = btnArrow.Get())
        arrow->SetOnClick([self] {
            if (ChatMenuLogic* menu = self.Get())
                menu->SetIsExtended(!menu->IsExtended());
        });
    // Replace sets the handler instead of adding one, and the release half of a touch is ignored,
    // so one touch calls ResetPosition once.
    if (GameObject* trigger = _trigger.Get())
        platform::ui::UiEventListener::Get(trigger)->onPress.Replace(
            [self](GameObject*, bool pressed) {
                if (ChatMenuLogic* menu = self.Get(); menu && pressed)
                    menu->ResetPosition();
            });
}

void ChatMenuLogic::InitMsgViews() {
    // The argument true takes in inactive children, which is needed because Init has just switched
    // the menu's object off. The pointers are raw and stay usable only as long as those children
    // exist.
    _msgViews = GetGameObject()->GetComponentsInChildren<IChatPanel>(true);
    if (_msgViews.empty())
        throw std::runtime_error("MsgViews is null!");
    ChatClient* client = ChatClient::Instance();
    const std::vector<std::any> callbacks{
        AdvancedUILabel::OnPrintSymbol(&ChatMenuLogic::PrintSymbolAction),
        AdvancedUILabel::OnReuseSymbol(&ChatMenuLogic::ReuseSymbolAction)};
    // Each view has its own try, so one that fails is logged and the others are still set up.
    // Channels are passed in before Init, and only when the login message has arrived.
    for (IChatPanel* view : _msgViews) {
        try {
            if (auto* multi = dynamic_cast<MultiChannelMsgView*>(view)) {
                // The private view gets no public channel id. Instead its red point is hidden two
                // seconds after a successful authentication, and the subscription ends with the
                // menu's object.
                if (typeid(*multi) == typeid(PrivateChatMsgView)) {
                    if (client != nullptr) {
                        platform::WeakRef<PrivateChatMsgView> target(
                            static_cast<PrivateChatMsgView*>(multi));
                        client->AuthenticationStateObservable()
                            .Delay(2.0)
                            .Subscribe([target](bool authed) {
                                if (PrivateChatMsgView* v = target.Get(); v && authed)
                                    v->HideRedPoint();
                            })
                            .AddTo(GetGameObject());
                    }
                } else if (client != nullptr && client->ChatLoginMsg) {
                    multi->InitChannels(client->ChatLoginMsg->publicchannel().id());
                }
            }
            if (auto* list = dynamic_cast<ChatPanelMsgView*>(view))
                list->Init(callbacks);
            else if (auto* strip = dynamic_cast<SimpleChatMsgView*>(view))
                strip->Init();
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what());
        }
    }
}

void ChatMenuLogic::ManageButtons() {
    Hub::AllButtonMenuLogic* bar = OpenButtonBar();
    if (bar == nullptr)
        return;
    // Element 0 of each list goes with false and element 1 with true. The two calls must keep this
    // pairing, or the buttons and strips swap faces.
    bar->ApplyChatButtons(false,
                          {ObjectOf(btnShow, 0), ObjectOf(btnHide, 0), ObjectOf(_simpleChat, 0)});
    bar->ApplyChatButtons(true,
                          {ObjectOf(btnShow, 1), ObjectOf(btnHide, 1), ObjectOf(_simpleChat, 1)});
}

void ChatMenuLogic::InitChatCenter() {
    ChatCenter* centre = Centre();
    if (centre == nullptr)
        throw std::runtime_error("ChatCenter not found!");
    _chatCenter = centre;
    // The centre gets its menu before its own Init runs, so that Init can already reach it. A
    // failure in there is logged and the set-up goes on, whereas a missing centre throws and stops
    // it.
    centre->ChatMenu = this;
    try {
        centre->Init();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
}

void ChatMenuLogic::InitTabs() {
    if (Tabs.empty())
        throw std::runtime_error("Tabs is null!");
    platform::WeakRef<ChatMenuLogic> self(this);
    for (const auto& ref : Tabs) {
        ChatMenuTab* tab = ref.Get();
        UI::UITab* button = tab != nullptr ? tab->Tab() : nullptr;
        if (button == nullptr)
            continue;
        // Tabs on a hidden panel have not started yet: they join their group here, so switching
        // one on switches the others off from the first switch.
        auto& group = UI::UITab::TabsGroup()[button->GroupId()];
        // Only tabs added here are recorded in _joinedTabs. Tabs already in the group are left
        // alone, so none is listed twice and OnDestroy removes just what this method added.
        if (std::find(group.begin(), group.end(), button) == group.end()) {
            group.push_back(button);
            _joinedTabs.emplace_back(button->GroupId(), button);
        }
        platform::WeakRef<ChatMenuTab> weakTab(tab);
        // Going from the public to the guild tab runs this for both: the public tab gets false and
        // hides its view, the guild tab gets true, shows its view and becomes the channel to send
        // to.
        button->OnValueChange.Subscribe([self, weakTab](bool active) {
            ChatMenuTab* t = weakTab.Get();
            ChatMenuLogic* menu = self.Get();
            if (t == nullptr || menu == nullptr)
                return;
            if (ChatPanelMsgView* view = t->_targetView.Get())
                view->SetActive(active);
            ChatCenter* centre = menu->Centre();
            // A tab being left stops here. Otherwise it could overwrite the channel just set by
            // the tab being entered, depending on which handler runs last.
            if (!active || centre == nullptr)
                return;
            centre->CurrentChannelToSend = t->ChannelToSendMessage;
            if (t->ChannelToSendMessage == Data::ChatChannel::Guild)
                if (ChatPanelMsgView* view = t->_targetView.Get())
                    if (GameObject* note =
                            view->GetTransform()->Parent()->GetGameObject()->Find("NoGuild")) {
                        // The note is looked up next to the view, under the same parent, and is
                        // checked again on each switch to the guild tab, so joining or leaving a
                        // guild shows the next time the tab is opened.
                        note->SetActive(!centre->HasGuildChannel());
                        if (auto* label = note->GetComponent<platform::ui::UiLabel>())
                            label->SetText(
                                UI::TranslationManager::GetTransResultById(ChatCenter::NoGuild));
                    }
        });
    }
}

// A missing pool throws and ends the shared set-up in Init, while a pool whose own Init fails is
// logged and the input and rooms still follow.
void ChatMenuLogic::InitEmojs() {
    ChatEmojPool* pool = EmojPool();
    if (pool == nullptr)
        throw std::runtime_error("ChatEmojPool is null!");
    _chatEmojPool = pool;
    try {
        pool->Init();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
}

void ChatMenuLogic::InitChatRooms() {
    ChatRoomSelecter* rooms = _chatRoomSelecter.Get();
    if (rooms == nullptr)
        throw std::runtime_error("ChatRoomSelecter is null!");
    try {
        rooms->Init(this);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
}

void ChatMenuLogic::InitChOff() {
    platform::WeakRef<ChatMenuLogic> self(this);
    // A click just flips the value. Storing, the marker and the centre's channel set all follow
    // from the subscription below, so a click and a restored preference take the same path.
    if (platform::ui::UiButton* b = PublicChOff.Get())
        b->SetOnClick([self] {
            if (ChatMenuLogic* menu = self.Get())
                menu->IsPublicChOff.SetValue(!menu->IsPublicChOff.Value());
        });
    if (platform::ui::UiButton* b = GuildChOff.Get())
        b->SetOnClick([self] {
            if (ChatMenuLogic* menu = self.Get())
                menu->IsGuildChOff.SetValue(!menu->IsGuildChOff.Value());
        });
    // Lives only for the loop below. The subscription copies the button, key and channel out of
    // it, because the entries are gone when the handler runs.
    struct Switch {
        platform::rx::ReactiveProperty<bool>* value;
        platform::WeakRef<platform::ui::UiButton> button;
        const char* key;
        Data::ChatChannel channel;
    };
    for (const Switch& s :
         {Switch{&IsPublicChOff, PublicChOff, PublicChOffKey, Data::ChatChannel::Public},
          Switch{&IsGuildChOff, GuildChOff, GuildChOffKey, Data::ChatChannel::Guild}}) {
        // Subscribing delivers the current value at once, and Skip(1) drops it. Without that, the
        // initial false would be written over a stored 1 before it is read further down.
        s.value->Skip(1)
            .Subscribe([self, button = s.button, key = s.key, channel = s.channel](bool off) {
                StorePref(key, off);
                if (platform::ui::UiButton* b = button.Get())
                    if (GameObject* marker = b->GetGameObject()->Find("chOffGo"))
                        marker->SetActive(off);
                ChatMenuLogic* menu = self.Get();
                ChatCenter* centre = menu != nullptr ? menu->Centre() : nullptr;
                if (centre == nullptr)
                    return;
                if (off)
                    centre->OffChannels.insert(channel);
                else
                    centre->OffChannels.erase(channel);
            })
            .AddTo(_subscriptions);
    }
    // Restored after subscribing, so the change from false to true reaches the handler: with a
    // stored 1 the marker appears and Public enters OffChannels. A stored 0 changes nothing, as
    // the property already starts at false.
    if (StoredPref(PublicChOffKey))
        IsPublicChOff.SetValue(true);
    if (StoredPref(GuildChOffKey))
        IsGuildChOff.SetValue(true);
}

// ---- closing ----

void ChatMenuLogic::unpopMe(bool cached) {
    // The bar drops its chat buttons before the base class closes the menu they came from.
    if (Hub::AllButtonMenuLogic* bar = OpenButtonBar())
        bar->DestroyChatButtons();
    UI::SlidableMenu::unpopMe(cached);
}

// The subscriptions go first, so nothing that changes during teardown is stored as a player's
// choice. The tab pointers are only compared, not followed, so it does not matter whether those
// tabs still exist.
void ChatMenuLogic::OnDestroy() {
    _subscriptions.Clear();
    // A tab that never started does not leave its group itself.
    for (const auto& [group, tab] : _joinedTabs)
        std::erase(UI::UITab::TabsGroup()[group], tab);
    _joinedTabs.clear();
    UI::SlidableMenu::OnDestroy();
}

// ---- sliding ----

float ChatMenuLogic::SlideSeconds(float remaining, float screenWidth) {
    // Guards the division below against a zero width.
    if (screenWidth <= 0.0f)
        return 0.3f;
    // With 700 of 1000 units left this gives 0.35 s. Up to 60 percent of the width takes 0.3 s,
    // and from 80 percent on it takes 0.4 s.
    return std::clamp(remaining / screenWidth * 0.5f, 0.3f, 0.4f);
}

void ChatMenuLogic::ShowMenuMethod(bool show) {
    GameObject* drag = MenuToDrag.Get();
    if (drag == nullptr)
        return;
    // The same distance serves as the slide's length and as the width for SlideSeconds. Shown
    // means this far to the left of the origin.
    const float w = FinalMaxDragDistance.x;
    platform::Vector3 target = menuOriginPosition;
    if (show)
        target.x -= w;
    const float x = drag->GetTransform()->LocalPosition().x;
    // With the origin at 0, a width of 1000 and the panel dragged to -300, showing has 700 left to
    // go and hiding has 300.
    const float remaining = std::fabs(menuOriginPosition.x - x - (show ? w : 0.0f));
    platform::ui::TweenPosition::Begin(drag, SlideSeconds(remaining, w), target);
    // A shown panel can only be dragged back to the right, a hidden one only out to the left.
    canDragLeft = !show;
    canDragRight = show;
    if (GameObject* layer = drag->Find("offsetLayer")) {
        // The zero-second step makes the layer transparent first, so fading in starts from nothing
        // even if an earlier fade was cut short. Fading out starts from the present value.
        if (show)
            platform::ui::TweenAlpha::Begin(layer, 0.0f, 0.0f);
        platform::ui::TweenAlpha::Begin(layer, kFadeSeconds, show ? 1.0f : 0.0f);
    }
}

// Runs after the slide, so the panel stays visible while it moves out. The show buttons and strips
// are the opposite of the panel, including those lent to the bar, since the lists still refer to
// them there.
void ChatMenuLogic::OnTweenFinished() {
    const bool shown = IsShow();
    if (GameObject* drag = MenuToDrag.Get())
        drag->SetActive(shown);
    if (GameObject* trigger = _trigger.Get())
        trigger->SetActive(shown);
    for (const auto& b : btnShow)
        if (platform::ui::UiButton* button = b.Get())
            button->GetGameObject()->SetActive(!shown);
    for (const auto& b : btnHide)
        if (platform::ui::UiButton* button = b.Get())
            button->GetGameObject()->SetActive(shown);
    for (const auto& strip : _simpleChat)
        if (SimpleChatMenu* s = strip.Get())
            s->SetStripActive(!shown);
}

void ChatMenuLogic::OnExtendMenuFinished() {
    if (platform::ui::UiButton* arrow = btnArrow.Get())
        if (auto* sprite = arrow->GetGameObject()->GetComponent<platform::ui::UiSprite>())
            sprite->SetFlip(_isExtended ? platform::ui::UiBasicSprite::Flip::Nothing
                                        : platform::ui::UiBasicSprite::Flip::Vertically);
    // The message lists are told once the height has settled, as their visible area has changed
    // with it. The strips are not of this type and are skipped.
    for (IChatPanel* view : _msgViews)
        if (auto* list = dynamic_cast<ChatPanelMsgView*>(view))
            list->OnClipRegionChanged();
}

}  // namespace Orvex::Chat
