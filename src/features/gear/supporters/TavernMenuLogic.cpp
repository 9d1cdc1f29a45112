/*
 * Runs the tavern menu from opening to close: it finds the panels and tabs by name, fills the
 * panels, and puts the assist tab behind an unlock flag. Init registers the menu as the open
 * tavern, chooses the flag, then waits a frame before taking over the assist tab's click. From
 * then on a subscription recolours the tab's button when the unlock value changes, while the click
 * handler tests the flag afresh. Closing sends the line-up and drops the registration;
 * DestroyObject rescues the supporter cards before the tree goes.
 */
#include "features/gear/supporters/TavernMenuLogic.h"

#include <string>

#include "data/progression/SystemUnlockConfigTable.h"
#include "features/gear/supporters/TavernPanels.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/SupporterCardSeams.h"
#include "ui/widgets/UITab.h"
#include "features/gear/supporters/SupporterRequests.h"

namespace Orvex::Supporters {
namespace {

using Config::SystemUnlockConfigTable;
using Config::SystemUnlockType;

// A weak reference shared by the code in this namespace: it does not keep a destroyed menu alive,
// so SupporterList yields null once the tavern is gone or closed.
platform::WeakRef<TavernMenuLogic>& OpenTavern() {
    static platform::WeakRef<TavernMenuLogic> open;
    return open;
}

// A copied tab keeps neither its buttons nor its page: they are found again under the copy (the
// assist tab's button is the gate's, taken at the opening).
void BindTab(UI::UITab* tab, platform::Component* page, bool button = true) {
    if (!tab)
        return;
    // References that are already set stay as they are; the search by name only fills gaps.
    if (button && !tab->TabButton) {
        if (platform::GameObject* go = tab->GetGameObject()->Find("Button"))
            tab->TabButton = go->GetComponent<platform::ui::UiButton>();
    }
    if (!tab->TargetButton) {
        if (platform::GameObject* go = tab->GetGameObject()->Find("Selected"))
            tab->TargetButton = go->GetComponent<platform::ui::UiButton>();
    }
    // Without a page the tab's attached object is left untouched, as for TabDescribe.
    if (page)
        tab->SetAttachedObject(page->GetGameObject());
}

}  // namespace

AllSupporterMenu* TavernMenuLogic::SupporterList() {
    const auto& open = OpenTavern();
    return open ? open->SupporterMenu() : nullptr;
}

// The panels must be found before the tabs are bound, because BindTab takes the pages from those
// references.
void TavernMenuLogic::OnAwake() {
    UI::TabFunctionMenu::OnAwake();
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, TabSupportHero, "TabSupportHero");
    UI::FindPart(root, TabHero, "TabHero");
    UI::FindPart(root, _teamMenu, "TeamPanel");
    UI::FindPart(root, _supporter, "AllSupporterPanel");
    UI::FindPart(root, _assist, "AssistPanel");
    BindTab(TabDescribe.Get(), nullptr);
    BindTab(TabFunction.Get(), _teamMenu.Get());
    BindTab(TabFunction2.Get(), _assist.Get(), false);
    BindTab(TabFunction3.Get(), _supporter.Get());
}

void TavernMenuLogic::OnDestroy() {
    _unlockObserver.Dispose();
    UI::TabFunctionMenu::OnDestroy();
}

// ParkCards passes over cards that are already being destroyed, so calling it after the base
// method would keep none of them.
void TavernMenuLogic::DestroyObject() {
    // Before the tree is marked for destruction: a marked tree takes every child with it.
    if (_supporter)
        _supporter->ParkCards();
    UI::TabFunctionMenu::DestroyObject();
}

// Reads the unlock value at the time of the call, so an unlock gained while the tavern is open
// counts at once. The answer means something only after Init has set _gate.
bool TavernMenuLogic::AssistOpen() const {
    return SystemUnlockConfigTable::IsSystemUnlocked(
        Data::UserData::Instance().SystemUnlock()->Value(), static_cast<SystemUnlockType>(_gate));
}

platform::Routine TavernMenuLogic::Init() {
    OpenTavern() = this;
    if (_teamMenu)
        _teamMenu->Init(this);
    if (_supporter)
        _supporter->Init(this);
    if (_assist)
        _assist->Init();
    Data::UserData& user = Data::UserData::Instance();
    // The same choice as the first assist slot's lock in AssistTeamMenu::Init; the two must agree,
    // or the tab would open on a different condition from its first slot.
    const SystemUnlockType gate =
        user.HaveSeasonCard() ? SystemUnlockType::ThirdHero : SystemUnlockType::FirstAssist;
    _gate = static_cast<std::int64_t>(gate);
    // The tabs wire their buttons when they start; the assist tab's click is taken over after.
    co_await platform::NextFrame{};
    // The button is looked up before the tab releases it, since the tint and the click handler
    // below still need it.
    platform::ui::UiButton* button = nullptr;
    if (TabFunction2) {
        button = TabFunction2->TabButton.Get();
        if (!button) {
            if (platform::GameObject* go = TabFunction2->GetGameObject()->Find("Button"))
                button = go->GetComponent<platform::ui::UiButton>();
        }
        // The tab must not wire its own switch when it starts after this: the gate decides.
        TabFunction2->ReleaseButton();
    }
    if (button) {
        platform::WeakRef<platform::ui::UiButton> buttonRef = button;
        // A second opening replaces the earlier subscription instead of adding another.
        _unlockObserver.Dispose();
        _unlockObserver = user.SystemUnlock()->Subscribe([buttonRef, gate](std::int64_t value) {
            if (!buttonRef)
                return;
            const bool open = SystemUnlockConfigTable::IsSystemUnlocked(value, gate);
            const platform::Color tint =
                open ? platform::Color{1, 1, 1, 1} : platform::Color{0, 1, 1, 1};
            // The button keeps the colour it started with and tweens back to it after a press;
            // with the tint as its colour in every state, its own transitions leave the tint.
            buttonRef->SetDefaultColor(tint);
            buttonRef->HoverColor = tint;
            buttonRef->PressedColor = tint;
            buttonRef->DisabledColor = tint;
            if (auto* sprite = buttonRef->GetGameObject()->GetComponent<platform::ui::UiSprite>())
                sprite->SetColor(tint);
        });
        // The listener holds a weak reference, so a click that arrives after the menu is gone does
        // nothing.
        platform::WeakRef<TavernMenuLogic> self = this;
        platform::ui::UiEventListener::Get(button->GetGameObject())
            ->onClick.Replace([self](platform::GameObject*) {
                if (self)
                    self->OnAssistTabClick();
            });
    }
    const auto& seams = SupporterCardSeams::Current();
    if (seams.IsGuideFinished && seams.TriggerGuide) {
        if (!seams.IsGuideFinished(kAssistGuide) && AssistOpen())
            seams.TriggerGuide(kAssistGuide);
    } else {
        SupporterCardSeams::Skipped("TriggerGuide");
    }
    co_await UI::TabFunctionMenu::Init();
}

void TavernMenuLogic::OnAssistTabClick() {
    if (AssistOpen()) {
        if (TabFunction2 && !TabFunction2->Active())
            TabFunction2->SetTabState(true);
        return;
    }
    // An empty hint, which is also what a failed lookup gives, shows no bar.
    const std::string hint = FirstUnlockHint(static_cast<SystemUnlockType>(_gate));
    if (!hint.empty())
        UI::KZExtensions::PopFloatingBar(hint);
}

void TavernMenuLogic::unpopMe(bool cached) {
    if (auto* rest = Net::OXRestClient::Instance())
        Supporters::RequestSetSupporterTeam(*rest);
    else
        Flint::FlintLog::LogError("tavern: no request client to send the line-up",
                                  Flint::FlintLogType::UI);
    // A tavern opened in the meantime may have registered itself; its entry must survive the close
    // of this one.
    if (OpenTavern().Get() == this)
        OpenTavern() = nullptr;
    UI::TabFunctionMenu::unpopMe(cached);
}

// Losing focus hides the menu without closing it: the registration and the subscriptions stay in
// place.
void TavernMenuLogic::OnMenuFocusChange(bool isCurrentFocus) {
    GetGameObject()->SetActive(isCurrentFocus);
}

}  // namespace Orvex::Supporters
