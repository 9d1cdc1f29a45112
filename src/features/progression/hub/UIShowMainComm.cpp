/*
 * Coordinates the side menu, the chat and the mask over the main screen. InitMenu wires the taps
 * and starts LinkChat, which waits for the chat menu and listens to it. ShowSideMenu toggles the
 * side menu and Slide moves it over several frames, while _canClick holds off further toggles. The
 * mask goes up when either panel opens, and a tap on it calls Reset, which brings both back.
 * OnDisable completes a slide that was cut short.
 */
#include "features/progression/hub/UIShowMainComm.h"

#include "features/progression/hub/HubGroups.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "features/progression/hub/MainScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "framework/FlintLog.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/widgets/SlidableMenu.h"

namespace Orvex::Hub {

using platform::GameObject;

// Static, so other code can close the open panels without holding the component; with no main menu
// or no such component it does nothing.
void UIShowMainComm::BeforeClick() {
    MainMenuLogic* menu = MainMenuLogic::Instance();
    if (UIShowMainComm* comm =
            menu ? menu->GetGameObject()->GetComponentInChildren<UIShowMainComm>(true) : nullptr)
        comm->Reset();
}

void UIShowMainComm::InitMenu() {
    // The battle menu prepares its frame at every activation: a routine stopped by a deactivation
    // starts again, the taps are wired once.
    if (!_chatMenu)
        StartCoroutine(LinkChat());
    // The check follows the chat link on purpose: the link may need starting again, while a second
    // pass below would make each tap run its handler twice.
    if (_wired)
        return;
    _wired = true;
    platform::WeakRef<UIShowMainComm> self(this);
    if (GameObject* mask = GetGameObject()->Find(Mask))
        platform::ui::UiEventListener::Get(mask)->onClick.Subscribe([self](GameObject*) {
            if (UIShowMainComm* me = self.Get())
                me->Reset();
        });
    // Drags on the centre and the mask move nothing.
    if (GameObject* centre = GetGameObject()->Find(CenterArea))
        platform::ui::UiEventListener::Get(centre)->onClick.Subscribe([self](GameObject* tapped) {
            if (UIShowMainComm* me = self.Get())
                me->OnCenterTap(tapped);
        });
    // Laid out once: anchors updated every frame would pull the layer back while it slides.
    if (GameObject* layer = GetGameObject()->Find(MenuLayer))
        if (auto* widget = layer->GetComponent<platform::ui::UiWidget>())
            widget->SetUpdateAnchorsMode(platform::ui::UiRect::AnchorUpdate::OnEnable);
}

// Asks once a frame until the chat menu exists and is a slidable one.
platform::Routine UIShowMainComm::LinkChat() {
    platform::WeakRef<UIShowMainComm> self(this);
    UI::SlidableMenu* chat = nullptr;
    while (chat == nullptr) {
        auto* global = UI::GlobalMenuUIGroupManager::Instance();
        chat = global ? dynamic_cast<UI::SlidableMenu*>(global->getMenu(ChatMenuName)) : nullptr;
        if (chat == nullptr)
            co_await platform::NextFrame{};
    }
    platform::WeakRef<UI::SlidableMenu> held(chat);
    co_await platform::NextFrame{};
    // The menu may have gone during the extra frame. Ending here leaves _chatMenu unset, so the
    // next InitMenu tries again.
    if (!held)
        co_return;
    // No wait lies between this and the two subscriptions, so a stopped routine cannot leave the
    // chat stored but not listened to.
    _chatMenu = held;
    held->OnShowMenuEvent.Subscribe([self](bool) {
        if (UIShowMainComm* me = self.Get())
            me->OnChatShown();
    });
    held->AddTweenFinishAction([self] {
        if (UIShowMainComm* me = self.Get())
            me->OnChatTweenFinished();
    });
}

void UIShowMainComm::OnChatShown() {
    // The event's flag is ignored: the mask goes up for either value, and OnChatTweenFinished
    // settles it at the end.
    SetMask(true);
}

void UIShowMainComm::OnChatTweenFinished() {
    // The mask stays while the side menu is out, whatever the chat did.
    UI::SlidableMenu* chat = ChatMenu();
    SetMask((chat != nullptr && chat->IsShow()) || SideMenuOut());
}

void UIShowMainComm::ResetChat() {
    if (UI::SlidableMenu* chat = ChatMenu())
        chat->ResetPosition();
}

void UIShowMainComm::OnBtnMenuClicked(GameObject*) {
    Flint::FlintLog::Log("btn_menu clicked");
    ShowSideMenu();
    ResetChat();
}

void UIShowMainComm::OnBtnChatClicked(GameObject* btn) {
    if (btn != nullptr)
        Flint::FlintLog::Log(btn->Name());
    // ShowSideMenu is a toggle, so it is called only while the menu is out, to send it back before
    // the chat opens.
    if (SideMenuOut())
        ShowSideMenu();
    if (UI::SlidableMenu* chat = ChatMenu())
        chat->SetIsShow(true);
}

void UIShowMainComm::OnCenterTap(GameObject* tapped) {
    if (!HubGroups::TownShown())
        return;
    MainMenuLogic* menu = MainMenuLogic::Instance();
    (void)tapped;  // the town casts its own ray from the touch
    if (MainScene* town = menu ? menu->GetMainScene() : nullptr)
        town->OnClick();
}

void UIShowMainComm::SetMask(bool shown) {
    if (GameObject* mask = GetGameObject()->Find(Mask)) {
        mask->SetActive(shown);
        // Published only when the mask object exists, so observers see the state really applied.
        MaskActive.SetValue(shown);
    }
}

void UIShowMainComm::ShowSideMenu() {
    // A toggle during a slide is dropped, not queued; a second slide would take its start
    // positions from halfway.
    if (!_canClick)
        return;
    _canClick = false;
    // Read before the offset changes, because everything below depends on the state being left.
    const bool wasOut = SideMenuOut();
    _currentOffsetMenu = wasOut ? 0 : TotalOffsetMenu;
    // The chat is not dragged open over the side menu.
    if (UI::SlidableMenu* chat = ChatMenu())
        chat->canDrag = wasOut;
    StartCoroutine(Slide(wasOut ? -TotalOffsetMenu : TotalOffsetMenu, !wasOut));
    SetMask(!wasOut);
}

// Moves the layer and the top part by dy together, and fades only the layer. Positions are worked
// out from the stored start, not added up per frame: from y 50 with dy 200, half the time gives
// 150 and the end exactly 250.
platform::Routine UIShowMainComm::Slide(float dy, bool fadeIn) {
    std::vector<platform::WeakRef<platform::Transform>> moving;
    std::vector<platform::Vector3> from;
    for (const char* name : {MenuLayer, Top})
        if (GameObject* o = GetGameObject()->Find(name)) {
            moving.emplace_back(o->GetTransform());
            from.push_back(o->GetTransform()->LocalPosition());
        }
    GameObject* layer = GetGameObject()->Find(MenuLayer);
    platform::WeakRef<platform::ui::UiWidget> fading(
        layer ? layer->GetComponent<platform::ui::UiWidget>() : nullptr);
    // The end positions and alpha are noted before the first frame so that OnDisable can apply
    // them if the routine is stopped.
    _slideEnd.clear();
    for (std::size_t i = 0; i < moving.size(); ++i)
        _slideEnd.emplace_back(moving[i], platform::Vector3{from[i].x, from[i].y + dy, from[i].z});
    _slideEndAlpha = fadeIn ? 1.0f : 0.0f;
    float t = 0;
    while (true) {
        t += platform::Time::deltaTime();
        const float f = t >= SlideSeconds ? 1.0f : t / SlideSeconds;
        for (std::size_t i = 0; i < moving.size(); ++i)
            if (platform::Transform* tr = moving[i].Get())
                tr->SetLocalPosition({from[i].x, from[i].y + dy * f, from[i].z});
        const float a = t >= FadeSeconds ? 1.0f : t / FadeSeconds;
        if (platform::ui::UiWidget* w = fading.Get())
            w->SetAlpha(fadeIn ? a : 1 - a);
        // Toggles are accepted again once the movement ends, even if the fade still has time to
        // run.
        if (f >= 1)
            _canClick = true;
        if (f >= 1 && a >= 1)
            break;
        co_await platform::NextFrame{};
    }
    // An empty list tells OnDisable that no slide is pending.
    _slideEnd.clear();
}

void UIShowMainComm::OnDisable() {
    // The menu's state was already switched when the slide began, so the parts jump to their end
    // positions to match it.
    if (!_slideEnd.empty()) {
        for (const auto& [moving, end] : _slideEnd)
            if (platform::Transform* tr = moving.Get())
                tr->SetLocalPosition(end);
        GameObject* layer = GetGameObject()->Find(MenuLayer);
        if (auto* w = layer ? layer->GetComponent<platform::ui::UiWidget>() : nullptr)
            w->SetAlpha(_slideEndAlpha);
        _slideEnd.clear();
    }
    // The stopped routine can no longer release this, and without it the side menu would ignore
    // every later toggle.
    _canClick = true;
    Flint::FlintBehaviour::OnDisable();
}

// Sends the side menu back only if it is out, since a plain toggle would open a closed one. The
// chat is reset either way.
void UIShowMainComm::Reset() {
    if (SideMenuOut())
        ShowSideMenu();
    ResetChat();
}

}  // namespace Orvex::Hub
