/*
 * Two references drive the strip: `_latest` is the newest line received and `_shown` the one last
 * put in the current slot, so a difference means a line still waits. AddMsg either hands a line
 * straight to Refresh or starts a slide whose end calls Refresh, which fills the slot and starts
 * the hide timer. In the menu class `_shown` is the wanted fold state, set before a slide begins
 * and applied to the buttons when it ends. Init must run first in both classes, since it binds the
 * parts they move.
 */
#include "features/social/chat/SimpleChatMsgView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "features/social/chat/ChatPanelMsg.h"
#include "framework/CancellerHelper.h"
#include "framework/IEnumeratorExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Chat {
namespace {

using Flint::CancellerHelper;

void Place(platform::ui::UiLabel* label, const platform::Vector3& at) {
    if (label)
        label->GetTransform()->SetLocalPosition(at);
}

platform::Vector3 PlaceOf(const platform::WeakRef<platform::ui::UiLabel>& label) {
    return label ? label->GetTransform()->LocalPosition() : platform::Vector3{};
}

}  // namespace

// ---- Strip view ----

void SimpleChatMsgView::Bind() {
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _previous, "Previous");
    UI::FindPart(root, _current, "Current");
    UI::FindPart(root, _next, "Next");
}

// The origins are the layout's resting places. Slides move the labels, so a call during a slide
// would record a place in mid-travel.
void SimpleChatMsgView::Init() {
    Bind();
    _previousOrigin = PlaceOf(_previous);
    _currentOrigin = PlaceOf(_current);
    _nextOrigin = PlaceOf(_next);
}

void SimpleChatMsgView::SetSlot(platform::ui::UiLabel* label, bool shown, const std::string* text) {
    if (!label)
        return;
    if (text)
        label->SetText(*text);
    label->GetGameObject()->SetActive(shown);
}

void SimpleChatMsgView::AddMsg(std::shared_ptr<ChatPanelMsg> msg, std::uint32_t) {
    AddMsg(std::move(msg));
}

void SimpleChatMsgView::AddMsg(std::shared_ptr<ChatPanelMsg> msg) {
    if (!msg)
        return;
    // With nothing to push out, or with the strip inactive, no slide starts. While inactive,
    // Refresh returns at once and the line waits in `_latest` for OnEnable; of several arriving
    // meanwhile only the last is kept.
    if (!_latest || !IsActiveAndEnabled()) {
        _latest = std::move(msg);
        Refresh();
        return;
    }
    // One canceller serves every strip: a new line anywhere stops every pending hide.
    CancellerHelper::Current(CancellerHelper::CancellerType::SimpleChat)->Cancel();
    const std::string oldText = _latest->Message();
    const std::string newText = msg->Message();
    // The previous label takes over the old text at the current slot's place, so the same line
    // seems to start moving. The new line travels in the next label until Refresh puts it in the
    // current slot.
    SetSlot(_current.Get(), false);
    SetSlot(_previous.Get(), true, &oldText);
    SetSlot(_next.Get(), true, &newText);
    if (platform::ui::UiLabel* previous = _previous.Get()) {
        Place(previous, _currentOrigin);
        previous->SetAlpha(1.0f);
        platform::GameObject* go = previous->GetGameObject();
        auto* slide = platform::ui::TweenPosition::Begin(go, kSlideSeconds, _previousOrigin);
        platform::WeakRef<SimpleChatMsgView> self(this);
        slide->SetOnFinished([self] {
            if (SimpleChatMsgView* view = self.Get())
                view->Refresh();
        });
        platform::ui::TweenAlpha::Begin(go, kSlideSeconds, 0.0f);
    }
    if (platform::ui::UiLabel* next = _next.Get()) {
        Place(next, _nextOrigin);
        platform::ui::TweenPosition::Begin(next->GetGameObject(), kSlideSeconds, _currentOrigin);
    }
    _latest = std::move(msg);
}

void SimpleChatMsgView::Refresh() {
    if (!IsActiveAndEnabled())
        return;
    SetSlot(_previous.Get(), false);
    SetSlot(_next.Get(), false);
    // Lines are compared by object, not by text, so repeated wording in a new message still shows.
    // A line already displayed takes the other branch, which empties the strip: switching it off
    // and on does not bring the old line back.
    if (_latest && _latest != _shown) {
        const std::string text = _latest->Message();
        SetSlot(_current.Get(), true, &text);
        _shown = _latest;
        StartCoroutine(Flint::IEnumeratorExtension::Start(
            HideLater(),
            CancellerHelper::Current(CancellerHelper::CancellerType::SimpleChat)->Token()));
    } else {
        SetSlot(_current.Get(), false);
        _latest = nullptr;
    }
}

platform::Routine SimpleChatMsgView::HideLater() {
    co_await platform::WaitForSeconds(kShowSeconds);
    SetSlot(_current.Get(), false);
}

void SimpleChatMsgView::OnEnable() {
    Refresh();
}

// ---- Fold-away control ----

void SimpleChatMenu::Init() {
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _target, "Target");
    UI::FindPart(root, _hide, "BtnHide");
    UI::FindPart(root, _show, "BtnShow");
    UI::FindPart(root, _strip, "Strip");
    platform::WeakRef<SimpleChatMenu> self(this);
    if (platform::ui::UiButton* show = _show.Get())
        show->SetOnClick([self] {
            SimpleChatMenu* menu = self.Get();
            if (menu && !menu->_shown) {
                menu->_shown = true;
                menu->ShowSimpleChat(true);
            }
        });
    if (platform::ui::UiButton* hide = _hide.Get())
        hide->SetOnClick([self] {
            SimpleChatMenu* menu = self.Get();
            if (menu && menu->_shown) {
                menu->_shown = false;
                menu->ShowSimpleChat(false);
            }
        });
    if (platform::ui::UiWidget* strip = _strip.Get()) {
        // The strip starts as the layout draws it: out with only its fold button, the fold works.
        const auto active = [](const auto& ref) {
            return ref && ref->GetGameObject()->ActiveSelf();
        };
        // Strip active, hide button active and show button not is the one combination read as
        // shown; an absent button counts as inactive.
        _shown = strip->GetGameObject()->ActiveSelf() && active(_hide) && !active(_show);
        _origin = strip->GetTransform()->LocalPosition();
        auto* tween = strip->GetGameObject()->GetOrAddComponent<platform::ui::TweenPosition>();
        tween->SetEnabled(false);
        tween->SetOnFinished([self] {
            if (SimpleChatMenu* menu = self.Get())
                menu->OnTweenFinished();
        });
    }
}

void SimpleChatMenu::SetIsShow(bool value) {
    if (value == _shown)
        return;
    _shown = value;
    ShowSimpleChat(value);
}

// Switches the object this component sits on, not the `_strip` widget, and leaves the fold state
// as it was.
void SimpleChatMenu::SetStripActive(bool active) {
    if (platform::GameObject* go = GetGameObject())
        go->SetActive(active);
}

float SimpleChatMenu::SlideSeconds(float destinationX, float currentX, float width) {
    if (width <= 0.0f)
        return 0.3f;
    // With width 400, a move of 280 gives 280 / 400 * 0.5 = 0.35 s; a full 400 gives 0.5, cut to
    // 0.4, and 100 gives 0.125, raised to 0.3.
    return std::clamp(std::fabs(destinationX - currentX) / width * 0.5f, 0.3f, 0.4f);
}

void SimpleChatMenu::ShowSimpleChat(bool value) {
    platform::ui::UiWidget* strip = _strip.Get();
    if (!strip)
        return;
    platform::GameObject* go = strip->GetGameObject();
    // A folded strip was deactivated when its last slide ended, so it must be active again to be
    // seen moving.
    go->SetActive(true);
    const float width = static_cast<float>(strip->Width());
    platform::Vector3 destination = _origin;
    if (!value)
        destination.x += width;
    const float current = strip->GetTransform()->LocalPosition().x;
    // Begin keeps the finished handler Init set on the strip's tween.
    platform::ui::TweenPosition::Begin(go, SlideSeconds(destination.x, current, width),
                                       destination);
    if (platform::GameObject* target = _target.Get()) {
        // A zero-length tween first drops the target to transparent, so the fade-in starts from 0
        // whatever alpha it had.
        if (value)
            platform::ui::TweenAlpha::Begin(target, 0.0f, 0.0f);
        platform::ui::TweenAlpha::Begin(target, kFadeSeconds, value ? 1.0f : 0.0f);
    }
}

// Uses the fold state at the moment the slide ends, so a fold reversed midway settles on the last
// choice.
void SimpleChatMenu::OnTweenFinished() {
    if (platform::ui::UiWidget* strip = _strip.Get())
        strip->GetGameObject()->SetActive(_shown);
    if (platform::ui::UiButton* show = _show.Get())
        show->GetGameObject()->SetActive(!_shown);
    if (platform::ui::UiButton* hide = _hide.Get())
        hide->GetGameObject()->SetActive(_shown);
}

}  // namespace Orvex::Chat
