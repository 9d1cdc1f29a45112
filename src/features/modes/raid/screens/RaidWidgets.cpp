/*
 * Small steps the raid screens share for clicks, button states, reward boxes, tabs and centred
 * rows. The two button steps take weak references and do nothing for a missing object, while the
 * others take plain references and need a living one. No state is kept here, but BindTab writes to
 * the group table that the tabs share.
 */
#include "features/modes/raid/screens/RaidWidgets.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "framework/FlintLog.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/UIJointCenter.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Raid::RaidWidgets {

void OnClick(const platform::WeakRef<platform::GameObject>& button, std::function<void()> onClick) {
    platform::GameObject* go = button.Get();
    if (go == nullptr)
        return;
    platform::ui::UiEventListener::Get(go)->onClick.Replace(
        [onClick = std::move(onClick)](platform::GameObject*) {
            // An empty function is allowed and leaves the button without effect.
            if (onClick)
                onClick();
        });
}

void SetEnabled(const platform::WeakRef<platform::GameObject>& button, bool enabled) {
    platform::GameObject* go = button.Get();
    auto* b = go != nullptr ? go->GetComponent<platform::ui::UiButton>() : nullptr;
    if (b != nullptr)
        b->SetIsEnabled(enabled);
}

void ShowItem(UI::ItemBox& box, std::uint32_t itemId) {
    try {
        // Filled before it is activated, so a box whose item fails to load is not shown half done.
        // The exception ends here, and a caller filling several boxes can go on with the next.
        box.SetDescription(itemId);
        box.GetGameObject()->SetActive(true);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("raid reward: ") + e.what());
        box.GetGameObject()->SetActive(false);
    }
}

void BindTab(UI::UITab& tab) {
    if (!tab.TabButton)
        tab.TabButton = UI::PartAt<platform::ui::UiButton>(tab.GetGameObject(), "Button");
    auto& members = UI::UITab::TabsGroup()[tab.GroupId()];
    // The search makes binding a tab twice harmless: it is listed once in its group.
    if (std::find(members.begin(), members.end(), &tab) == members.end())
        members.push_back(&tab);
}

void CenterChildren(UI::UIJointCenter& center) {
    std::vector<platform::ui::UiWidget*> widgets;
    platform::Transform* parent = center.GetTransform();
    for (int i = 0; i < parent->ChildCount(); ++i) {
        auto* widget =
            parent->GetChild(i)->GetGameObject()->GetComponentInChildren<platform::ui::UiWidget>(
                true);
        // A child contributes one widget at most; a child without one is left out of the line.
        if (widget != nullptr)
            widgets.push_back(widget);
    }
    center.SetTargets(widgets);
}

}  // namespace Orvex::Raid::RaidWidgets
