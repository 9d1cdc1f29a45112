/*
 * Two settings widgets talk to the account centre through the request functions of this area. The
 * code layer reads what was typed, has it checked locally and sends it on only when no refusal
 * comes back. The rebate button sends one request at a time through a coroutine that outlives the
 * screen if need be, and a granted account is remembered for the run in a set shared by every
 * later instance. Both hold themselves weakly in their click handlers, since the handler or the
 * reply may come after the widget is gone.
 */
#include "features/shop/charge/CodeAndRebateParts.h"

#include <set>
#include <string>

#include "Messages/CommonMsg.pb.h"
#include "features/shop/charge/ChargeFeature.h"
#include "net/OXRestClient.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/CaptionLooks.h"
#include "features/shop/charge/ChargeRequests.h"

namespace Orvex::Charge {

// The child references are copied relative to the source's object, so each copy needs that object
// and not just the reference.
CDKeyLayerLogic::CDKeyLayerLogic(const CDKeyLayerLogic& other) : platform::Behaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    _btnGet.CopyFrom(other._btnGet, source);
    _inputCDKey.CopyFrom(other._inputCDKey, source);
}

void CDKeyLayerLogic::Awake() {
    platform::GameObject* button = _btnGet.Get(GetGameObject());
    platform::WeakRef<CDKeyLayerLogic> self = this;
    platform::WeakRef<platform::GameObject> clicked = button;
    platform::ui::UiEventListener::ReplaceClick(button, [self, clicked] {
        if (self)
            self->OnBtnGetClicked(clicked.Get());
    });
}

void CDKeyLayerLogic::OnBtnGetClicked(platform::GameObject*) {
    // The typed code, not the label: an empty field's label shows its placeholder.
    const auto* label = _inputCDKey.Get(GetGameObject());
    // The input field is looked up on the label's parent, so the label has to be a direct child of
    // the field's object.
    const platform::Transform* holder =
        label ? label->GetGameObject()->GetTransform()->Parent() : nullptr;
    const auto* field =
        holder ? holder->GetGameObject()->GetComponent<platform::ui::UiInputField>() : nullptr;
    // The field's value comes first, then the label's text, then an empty string, so a layout
    // without either widget still goes through the check below.
    const std::string code = field ? field->Value() : label ? label->Text() : std::string();
    // Zero means the code may go out; any other result is the id of the text to show, and nothing
    // is sent.
    if (const int refusal = CDKeyRules::Check(code)) {
        Data::StateTargets::Current().PopFloatingBar(
            UI::TranslationManager::GetTransResultById(refusal));
        return;
    }
    if (auto* rest = Net::OXRestClient::Instance())
        Charge::ApplyOneCDKey(*rest, code, {});
}

RebateMenu::RebateMenu(const RebateMenu& other) : Flint::FlintBehaviour(other) {
    _btnGet.CopyFrom(other._btnGet, other.GetGameObject());
}

namespace {

constexpr std::int32_t kClaimedTextId = 10300;  // "已领取"

// The accounts this run saw granted their rebate: the settings screen is made anew at each opening,
// and its button stays claimed; the engine's reset forgets them.
std::set<std::string>& Granted() {
    static std::set<std::string> accounts;
    // The static initialiser runs on the first call alone, so one hook is added however often the
    // set is asked for.
    static const bool hooked = [] {
        platform::Engine::Instance().AddResetHook([] { accounts.clear(); });
        return true;
    }();
    (void)hooked;
    return accounts;
}

platform::Task<void> Claim(platform::WeakRef<RebateMenu> self, Net::OXRestClient& rest) {
    // Read before the wait, so the grant is booked to the account that asked even if another has
    // signed in by the time the reply arrives.
    const std::string account = rest.ChannelAccount();
    const Message::CommonMsg reply = co_await Charge::Rebate(rest);
    // A refusal's answer is on the bar; the player may ask again.
    if (reply.success())
        Granted().insert(account);
    // The menu may have been destroyed during the wait. The set is filled before this test, so the
    // next opening shows the claim all the same.
    if (self)
        self->Answered(reply.success());
}

}  // namespace

void RebateMenu::Start() {
    auto* button = _btnGet.Get(GetGameObject());
    if (!button)
        return;
    // A remembered account gets the claimed look and no click handler, so no second request can
    // start from here.
    if (const auto* rest = Net::OXRestClient::Instance();
        rest != nullptr && Granted().contains(rest->ChannelAccount())) {
        ShowClaimed();
        return;
    }
    platform::WeakRef<RebateMenu> self = this;
    button->SetOnClick([self] {
        auto* rest = Net::OXRestClient::Instance();
        if (rest == nullptr || !self || self->_asking)
            return;
        // Raised before the request starts and lowered in Answered, so taps in between fall out at
        // the test above.
        self->_asking = true;
        // The reply shows its own refusal; the grant comes with the push.
        Claim(self, *rest);
    });
}

void RebateMenu::Answered(bool granted) {
    _asking = false;
    if (granted)
        ShowClaimed();
}

void RebateMenu::ShowClaimed() {
    auto* button = _btnGet.Get(GetGameObject());
    if (!button)
        return;
    // Takes away the handler set in Start; grey looks alone would leave the button answering taps.
    button->SetOnClick({});
    platform::GameObject* go = button->GetGameObject();
    UI::GreyButton(go);
    if (platform::GameObject* txt = go->Find("txt")) {
        if (auto* label = txt->GetComponent<platform::ui::UiLabel>())
            label->SetText(UI::TranslationManager::GetTransResultById(kClaimedTextId));
    }
}

}  // namespace Orvex::Charge
