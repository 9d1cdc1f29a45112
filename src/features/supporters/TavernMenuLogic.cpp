/*
 * Runs the tavern screen: awake binds the tab and panel children by name, Init starts the panels
 * and takes over the assist tab's click, and closing sends the line-up. The menu registers itself
 * in a process-wide weak reference during Init, which is how SupporterList reaches the open
 * screen's supporter panel. Whether the assist tab opens depends on the gate that Init picks, so
 * Init has to run before clicks are handled.
 */
#include "features/supporters/TavernMenuLogic.h"

#include <exception>
#include <string>

#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/supporters/SupporterCardSeams.h"
#include "features/supporters/TavernPanels.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Supporters {
namespace {

using Config::SystemUnlockConfigTable;
using Config::SystemUnlockType;

// Holds the tavern that last ran Init. The reference is weak, so a menu destroyed without unpopMe
// reads as none instead of dangling.
platform::WeakRef<TavernMenuLogic>& OpenTavern() {
    static platform::WeakRef<TavernMenuLogic> open;
    return open;
}

// Fills only an empty reference, so a part assigned beforehand is kept. A missing child leaves the
// part empty, which is why the users of these parts test them first.
template <class T>
void Find(platform::GameObject* root, platform::WeakRef<T>& part, const char* name) {
    if (part)
        return;
    if (platform::GameObject* go = root->Find(name))
        part = go->GetComponent<T>();
}

}  // namespace

AllSupporterMenu* TavernMenuLogic::SupporterList() {
    const auto& open = OpenTavern();
    return open ? open->SupporterMenu() : nullptr;
}

void TavernMenuLogic::OnAwake() {
    UI::TabFunctionMenu::OnAwake();
    platform::GameObject* root = GetGameObject();
    Find(root, TabSupportHero, "TabSupportHero");
    Find(root, TabHero, "TabHero");
    Find(root, _teamMenu, "TeamPanel");
    Find(root, _supporter, "AllSupporterPanel");
    Find(root, _assist, "AssistPanel");
}

void TavernMenuLogic::OnDestroy() {
    // The unlock subscription ends before the base class tears the menu down.
    _unlockObserver.Dispose();
    UI::TabFunctionMenu::OnDestroy();
}

// Reads the player's unlock value afresh on each call, so a system unlocked while the tavern is
// open counts at the next click.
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
    // The season card changes which unlock opens the assist tab: ThirdHero with the card,
    // FirstAssist without it. The choice is made once per Init, so a card gained later has no
    // effect until Init runs again.
    const SystemUnlockType gate =
        user.HaveSeasonCard() ? SystemUnlockType::ThirdHero : SystemUnlockType::FirstAssist;
    _gate = static_cast<std::int64_t>(gate);
    // The tabs wire their buttons when they start; the assist tab's click is taken over after.
    co_await platform::NextFrame{};
    if (TabFunction2 && TabFunction2->TabButton) {
        platform::ui::UiButton* button = TabFunction2->TabButton.Get();
        // The unlock observer below sets the sprite's colour, so the button gets no tween target
        // of its own.
        button->SetTweenTarget(nullptr);
        platform::WeakRef<platform::ui::UiButton> buttonRef = button;
        // Drops the subscription of an earlier Init, so a second run does not leave two observers
        // with different gates.
        _unlockObserver.Dispose();
        // Captures a weak button and a copy of the gate, not the menu, so a late notification
        // touches neither a dead button nor a dead menu.
        _unlockObserver = user.SystemUnlock()->Subscribe([buttonRef, gate](std::int64_t value) {
            if (!buttonRef)
                return;
            const bool open = SystemUnlockConfigTable::IsSystemUnlocked(value, gate);
            if (auto* sprite = buttonRef->GetGameObject()->GetComponent<platform::ui::UiSprite>())
                sprite->SetColor(open ? platform::Color{1, 1, 1, 1} : platform::Color{0, 1, 1, 1});
        });
        platform::WeakRef<TavernMenuLogic> self = this;
        // Replaces the click handlers instead of adding one, so a locked tab shows its unlock hint
        // and does not switch panels.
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
    const auto gate = static_cast<SystemUnlockType>(_gate);
    try {
        const auto unlocks = SystemUnlockConfigTable::Instance();
        const auto conditions = Config::UnlockConditionsTable::Instance();
        if (!unlocks || !conditions)
            return;
        // Only the first condition is shown, even when the gate has several; a gate without
        // conditions shows nothing.
        const auto& pairs = unlocks->GetUnlockConditions(gate);
        if (!pairs.empty())
            UI::KZExtensions::PopFloatingBar(
                conditions->GetUnlockDescription(pairs.front().first, pairs.front().second));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("tavern assist tab: ") + e.what(),
                                  Flint::FlintLogType::UI);
    }
}

void TavernMenuLogic::unpopMe() {
    if (auto* rest = Net::OXRestClient::Instance())
        rest->RequestSetSupporterTeam();
    else
        Flint::FlintLog::LogError("tavern: no request client to send the line-up",
                                  Flint::FlintLogType::UI);
    // Clears the registration only if it is still this menu's, since another tavern may have run
    // Init in the meantime.
    if (OpenTavern().Get() == this)
        OpenTavern() = nullptr;
    UI::TabFunctionMenu::unpopMe(CachedMenu);
}

void TavernMenuLogic::OnMenuFocusChange(bool isCurrentFocus) {
    GetGameObject()->SetActive(isCurrentFocus);
}

}  // namespace Orvex::Supporters
