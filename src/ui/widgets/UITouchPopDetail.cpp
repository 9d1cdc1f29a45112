/*
 * Shows an exact currency amount while a label is held. Start hides the detail label and
 * subscribes to presses on the attached one; each press or release then reaches Show or Hide
 * through OnLablePress. Without an attached label nothing is wired, though Show and Hide can still
 * be called directly.
 */
#include "ui/widgets/UITouchPopDetail.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiTools.h"
#include "state/model/UserData.h"

namespace Orvex::UI {

void UITouchPopDetail::Start() {
    if (_detailLabel)
        _detailLabel->GetGameObject()->SetActive(false);
    if (!_attachLabel)
        return;
    platform::GameObject* go = _attachLabel->GetGameObject();
    // Presses are found through a collider, so one is added if the label has none.
    if (!go->GetComponent<platform::ui::UiCollider>())
        platform::ui::UiTools::AddWidgetCollider(go);
    _attachLabel->SetAutoResizeBoxCollider(true);
    platform::WeakRef<UITouchPopDetail> self = this;
    platform::ui::UiEventListener::Get(go)->onPress.Subscribe(
        [self](platform::GameObject* obj, bool pressed) {
            if (self)
                self->OnLablePress(obj, pressed);
        });
}

void UITouchPopDetail::OnLablePress(platform::GameObject*, bool pressed) {
    if (pressed)
        Show();
    else
        Hide();
}

void UITouchPopDetail::Show() {
    if (!_detailLabel)
        return;
    _detailLabel->GetGameObject()->SetActive(true);
    Data::UserData& user = Data::UserData::Instance();
    // The amount is read once per press: a change while the label is held appears only at the next
    // Show.
    switch (_showType) {
        case DetailType::Gold:
            _detailLabel->SetText(std::to_string(user.Gold()->Value()));
            break;
        case DetailType::Diamond:
            _detailLabel->SetText(std::to_string(user.Diamond()->Value()));
            break;
        case DetailType::Coin:
            _detailLabel->SetText(std::to_string(user.Coin()->Value()));
            break;
    }
}

void UITouchPopDetail::Hide() {
    if (_detailLabel)
        _detailLabel->GetGameObject()->SetActive(false);
}

}  // namespace Orvex::UI
