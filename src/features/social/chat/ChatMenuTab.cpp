/*
 * Resolves the two objects a chat tab points at and logs an error when one is absent: the button
 * is looked up on the tab's own object and cached, while the view has to be assigned beforehand.
 */
#include "features/social/chat/ChatMenuTab.h"

#include <string>

#include "features/social/chat/ChatPanelMsgView.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Chat {

UI::UITab* ChatMenuTab::Tab() {
    if (!_tab)
        _tab = GetGameObject()->GetComponent<UI::UITab>();
    if (!_tab)
        Flint::FlintLog::LogError("Component UITab is missed on " + GetGameObject()->Name() + ".");
    return _tab.Get();
}

ChatPanelMsgView* ChatMenuTab::TargetView() const {
    if (!_targetView) {
        Flint::FlintLog::LogError("Target View of Tab" + GetGameObject()->Name() +
                                  " is not assigned!");
        return nullptr;
    }
    return _targetView.Get();
}

}  // namespace Orvex::Chat
