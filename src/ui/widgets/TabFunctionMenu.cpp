/*
 * Wires a function menu's tabs and return button and switches between this menu and its describe
 * menu. OnAwake looks the parts up, Init subscribes to those that exist, and tab events drive the
 * menu from then on. The switching methods first tell the group controller which menu is current,
 * then show or hide this object, then turn on the matching tab.
 */
#include "ui/widgets/TabFunctionMenu.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/RedPointHelper.h"
#include "platform/ui/UiEventListener.h"
#include "ui/menu/UIManager.h"
#include "ui/widgets/UITab.h"

namespace Orvex::UI {

void TabFunctionMenu::WireTab(const platform::WeakRef<UITab>& tab,
                              void (TabFunctionMenu::*action)()) {
    if (!tab)
        return;
    platform::WeakRef<TabFunctionMenu> self = this;
    tab->OnValueChange.Subscribe([self, action](bool value) {
        // A tab also reports being turned off, so only true runs the action. Calling through the
        // member pointer still dispatches virtually: a derived menu's SetFun1State runs although
        // the base's name was passed.
        if (value && self)
            ((*self.Get()).*action)();
    });
}

void TabFunctionMenu::LinkTab(const platform::WeakRef<UITab>& tab, platform::Component* page,
                              std::int32_t groupId) {
    if (!tab)
        return;
    tab->_groupId = groupId;
    if (auto* button = tab->GetGameObject()->GetComponent<platform::ui::UiButton>())
        tab->TabButton = button;
    // Without a page, the tab's ModifyObject and attached object stay as they were.
    if (page) {
        tab->ModifyObject = true;
        tab->SetAttachedObject(page->GetGameObject());
    }
}

void TabFunctionMenu::OnAwake() {
    MenuBase::OnAwake();
    platform::GameObject* root = GetGameObject();
    FindPart(root, TabDescribe, "TabDescribe");
    FindPart(root, TabFunction, "TabFunction");
    FindPart(root, TabFunction2, "TabFunction2");
    FindPart(root, TabFunction3, "TabFunction3");
    FindPart(root, FunctionRedPoint, "FunctionRedPoint");
    FindPart(root, Function2RedPoint, "Function2RedPoint");
    FindPart(root, Function3RedPoint, "Function3RedPoint");
    FindPart(root, DescribeRedPoint, "DescribeRedPoint");
    FindPart(root, btnReturn, "btnReturn");
    FindPart(root, Title, "Title");
}

platform::Routine TabFunctionMenu::Init() {
    if (btnReturn) {
        platform::WeakRef<TabFunctionMenu> self = this;
        platform::ui::UiEventListener::Get(btnReturn.Get())
            ->onClick.Subscribe([self](platform::GameObject*) {
                if (self)
                    self->Return();
            });
    }
    // Handlers are in place before the base's Init is awaited, so tab changes during it already
    // reach them. Each run adds another set, so Init should run once per menu.
    WireTab(TabDescribe, &TabFunctionMenu::TabToDescribe);
    WireTab(TabFunction, &TabFunctionMenu::SetFun1State);
    WireTab(TabFunction2, &TabFunctionMenu::SetFun2State);
    WireTab(TabFunction3, &TabFunctionMenu::SetFun3State);
    co_await MenuBase::Init();
}

void TabFunctionMenu::OnMenuFocusChange(bool isCurrentFocus) {
    MenuBase::OnMenuFocusChange(isCurrentFocus);
    GetGameObject()->SetActive(isCurrentFocus);
}

void TabFunctionMenu::Return() {
    // The describe menu is held weakly and may be unset or gone; this menu then closes alone.
    if (DescribeMenu)
        DescribeMenu->unpopMe();
    unpopMe();
}

void TabFunctionMenu::TabToDescribe() {
    if (GroupController && DescribeMenu)
        GroupController->setCurrentMenu(DescribeMenu.Get());
    GetGameObject()->SetActive(false);
    // This is the describe menu's own tab, not TabDescribe, which belongs to the object just
    // hidden.
    if (DescribeMenuTab)
        DescribeMenuTab->SetActive(true);
}

void TabFunctionMenu::TabToFunction() {
    if (GroupController)
        GroupController->setCurrentMenu(this);
    GetGameObject()->SetActive(true);
    if (TabFunction)
        TabFunction->SetActive(true);
}

void TabFunctionMenu::TabToFunction2() {
    if (!TabFunction2)
        return TabToFunction();
    if (GroupController)
        GroupController->setCurrentMenu(this);
    GetGameObject()->SetActive(true);
    TabFunction2->SetActive(true);
}

void TabFunctionMenu::TabToFunction3() {
    // A missing third tab falls back to the first one, not to the second.
    if (!TabFunction3)
        return TabToFunction();
    if (GroupController)
        GroupController->setCurrentMenu(this);
    GetGameObject()->SetActive(true);
    TabFunction3->SetActive(true);
}

}  // namespace Orvex::UI
