/*
 * Fills one slot from a PvpOpponent and rewires its buttons. SetDescription first makes sure the
 * widgets are bound, stores the data and removes the old figure, and then either stops at the
 * empty sign or goes on to the card, figure, buttons and animation. The click handlers own what
 * they need, so they depend neither on the caller's data nor on the slot.
 */
#include "features/modes/duel/OpponentBox.h"

#include <any>
#include <string>
#include <vector>

#include "features/modes/duel/PlayerDetailBox.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"

namespace Orvex::Duel {

using platform::GameObject;

void OpponentBox::Bind() {
    // Both Awake and SetDescription call this, in whichever order they come; the flag lets the
    // first call do the lookups and turns later ones into no-ops.
    if (_bound)
        return;
    _bound = true;
    GameObject* root = GetGameObject();
    if (GameObject* detail = root->Find("HaveData/Detail"))
        _detail = detail->GetComponent<PlayerDetailBox>();
    _haveDataGo = root->Find("HaveData");
    _noDataGo = root->Find("NoData");
    _viewHolder = root->Find("HaveData/ViewHolder");
    _btnDetail = root->Find("HaveData/BtnDetail");
    _btnChallenge = root->Find("HaveData/BtnChallenge");
    if (GameObject* rank = root->Find("HaveData/Rank"))
        _rank = rank->GetComponent<platform::ui::UiLabel>();
    _animator = root->GetComponent<platform::Animator>();
}

void OpponentBox::SetDescription(const PvpOpponent& data, Challenge onChallengeClicked) {
    Bind();
    _data = data;
    if (GameObject* holder = _viewHolder.Get()) {
        // The children are collected in a list of their own first, so destroying figures cannot
        // disturb the loop. This runs for an empty slot as well, otherwise the former opponent's
        // figure would remain under the holder.
        const std::vector<platform::Transform*> figures = holder->GetTransform()->Children();
        for (platform::Transform* figure : figures)
            GameObject::Destroy(figure->GetGameObject());
    }
    const bool has = data.UserData() != nullptr;
    if (GameObject* have = _haveDataGo.Get())
        have->SetActive(has);
    if (GameObject* none = _noDataGo.Get())
        none->SetActive(!has);
    // The old click handlers stay in place for an empty slot, but their buttons sit under
    // "HaveData", which has just been hidden.
    if (!has)
        return;
    if (auto* rank = _rank.Get())
        rank->SetText(data.Rank() != 0 ? UI::TranslationManager::FormatById(kRankText, data.Rank())
                                       : UI::TranslationManager::GetTransResultById(kUnrankedText));
    if (auto* detail = _detail.Get())
        detail->SetDescription(data.UserData());
    if (GameObject* button = _btnDetail.Get()) {
        // The handler holds a shared pointer, which keeps the player alive until the handler is
        // replaced or dropped. The menu's Init expects exactly this pointer type as its first
        // parameter.
        std::shared_ptr<Data::UserData> player = data.UserData();
        platform::ui::UiEventListener::Get(button)->onClick.Replace([player](GameObject*) {
            if (auto* base = UI::UIManager::BaseInstance())
                base->popMenu<UI::MenuBase>(DetailMenu, {}, true, {std::any(player)});
        });
    }
    if (GameObject* holder = _viewHolder.Get(); holder != nullptr && data.Simple()) {
        if (auto* global = UI::GlobalMenuUIGroupManager::Instance())
            global->ShowPlayerViewStandalone(holder->GetTransform(), *data.Simple());
    }
    if (GameObject* button = _btnChallenge.Get()) {
        platform::ui::UiEventListener::Get(button)->onClick.Replace(
            [data, onChallengeClicked](GameObject*) {
                if (onChallengeClicked)
                    onChallengeClicked(data);
            });
    }
    if (auto* animator = _animator.Get()) {
        // Switching the animator off and on again restarts it for the new opponent.
        animator->SetEnabled(false);
        animator->SetEnabled(true);
    }
}

}  // namespace Orvex::Duel
