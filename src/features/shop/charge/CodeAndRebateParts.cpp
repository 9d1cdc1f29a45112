#include "features/shop/charge/CodeAndRebateParts.h"

#include "Messages/CommonMsg.pb.h"
#include "features/shop/charge/ChargeFeature.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "features/shop/charge/ChargeRequests.h"

namespace Orvex::Charge {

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
    const platform::Transform* holder =
        label ? label->GetGameObject()->GetTransform()->Parent() : nullptr;
    const auto* field =
        holder ? holder->GetGameObject()->GetComponent<platform::ui::UiInputField>() : nullptr;
    const std::string code = field ? field->Value() : label ? label->Text() : std::string();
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

void RebateMenu::Start() {
    auto* button = _btnGet.Get(GetGameObject());
    if (!button)
        return;
    button->SetOnClick([] {
        if (auto* rest = Net::OXRestClient::Instance())
            // The reply shows its own refusal; the grant comes with the push.
            Charge::Rebate(*rest);
    });
}

}  // namespace Orvex::Charge
