/*
 * Draws one ally cell and handles its selection. An Init overload binds the widgets, writes the
 * texts and sets the state; Start attaches the click handler. A click moves the single shared
 * selection to this cell and then runs OnItemClicked, through which the menu learns the choice.
 */
#include "features/social/encounters/EncounterMenuItem.h"

#include <string>

#include "DataStructs/SimpleUserData.pb.h"
#include "battle/flow/GameManager.h"
#include "ui/widgets/FindPart.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/FriendData.h"
#include "ui/localization/TranslationManager.h"
#include "state/updates/StateTargets.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Encounters {

// Called from Init rather than Start, because the menu fills a cell right after cloning it and the
// widgets must be found by then.
void EncounterMenuItem::Bind() {
    platform::GameObject* root = GetGameObject();
    UI::FindNamedPart(root, Icon, "Icon");
    UI::FindNamedPart(root, Name, "Name");
    UI::FindNamedPart(root, Lv, "Lv");
    UI::FindNamedPart(root, Rank, "Rank");
    UI::FindNamedPart(root, ATK, "ATK");
    UI::FindNamedPart(root, Intimacy, "Intimacy");
    // Normal has no entry here, which is how SetState shows it: with neither overlay.
    _bgStatus[Unavailable] = root->Find("bg/disable");
    _bgStatus[Selected] = root->Find("bg/select");
}

void EncounterMenuItem::Show(const std::string& avatar, const std::string& name, std::uint32_t lv,
                             std::uint32_t rank, std::uint32_t atk, const std::string& intimacy) {
    // An empty avatar keeps the sprite the cell already has.
    if (auto* icon = Icon.Get(); icon != nullptr && !avatar.empty())
        icon->SetSpriteName(avatar);
    const auto write = [](const platform::WeakRef<platform::ui::UiLabel>& label,
                          const std::string& text) {
        if (auto* l = label.Get())
            l->SetText(text);
    };
    write(Name, UI::NewUIText::EscapeMarkup(name));
    write(Lv, std::to_string(lv));
    write(Rank, std::to_string(rank));
    write(ATK, std::to_string(atk));
    write(Intimacy, intimacy);
}

void EncounterMenuItem::Init(const Data::UserData& userData) {
    Bind();
    Show(userData.Avatar()->Value().value_or(""), userData.Name()->Value().value_or(""),
         userData.Level()->Value(), userData.GetRank(), userData.CombatPoint()->Value(), "0");
    SetState(Normal);
}

// Without a summary the texts stay as they are in the template, but the state is still set, so the
// click rules hold.
void EncounterMenuItem::Init(const Data::FriendData& friendData, bool available) {
    Bind();
    const auto& summaries = Data::GameManager::AllFriendData();
    const auto it = summaries.find(friendData.ID());
    if (it != summaries.end() && it->second != nullptr) {
        const Data::SimpleUserData& s = *it->second;
        Show(s.avatar(), s.name(), s.level(), s.rank(), s.combatpoint(),
             std::to_string(friendData.Intimacy()->Value()));
    }
    SetState(available ? Normal : Unavailable);
}

void EncounterMenuItem::SetState(std::int32_t state) {
    _state = state;
    // Each overlay is on exactly when its key equals the state: for 1, "bg/select" shows and
    // "bg/disable" hides; for 0 both hide.
    for (const auto& [key, bg] : _bgStatus) {
        if (auto* go = bg.Get())
            go->SetActive(key == state);
    }
}

void EncounterMenuItem::Start() {
    FlintBehaviour::Start();
    platform::WeakRef<EncounterMenuItem> self = this;
    platform::GameObject* target = GetGameObject();
    // The click area is the "bg" child when there is one, otherwise the cell itself.
    if (platform::GameObject* bg = target->Find("bg"))
        target = bg;
    platform::ui::UiEventListener::Get(target)->onClick.Replace([self](platform::GameObject*) {
        if (self)
            self->OnClick();
    });
}

void EncounterMenuItem::OnClick() {
    // Returns before the selection is touched, so tapping an unavailable ally keeps the earlier
    // choice.
    if (_state == Unavailable) {
        Data::StateTargets::Current().PopFloatingBar(
            UI::TranslationManager::GetTransResultById(SupportedText));
        return;
    }
    // The previous cell can go straight back to Normal because an unavailable one never gets
    // selected by a click. Tapping the selected cell again skips this and just repeats the
    // callback.
    if (auto* previous = _currentSelected.Get(); previous != nullptr && previous != this)
        previous->SetState(Normal);
    _currentSelected = this;
    SetState(Selected);
    if (OnItemClicked)
        OnItemClicked();
}

}  // namespace Orvex::Encounters
