/*
 * Fills the reward panel from a list of ids and opens or closes it. Bind looks the parts up once,
 * and both Awake and Init call it, so Init works whichever of them runs first. Init settles which
 * boxes are filled, hidden or newly cloned; Show then makes the panel visible and rewinds its
 * scroll view.
 */
#include "features/modes/raid/screens/PossibleRewards.h"

#include "features/modes/raid/screens/RaidWidgets.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiScrollView.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Raid {

void PossibleRewards::Awake() {
    Bind();
}

void PossibleRewards::Bind() {
    if (_bound)
        return;
    _bound = true;
    platform::GameObject* root = GetGameObject();
    _possibleRewardPrefab = root->Find("RewardTemplate");
    _grid = UI::PartAt<platform::ui::UiGrid>(root, "Scroll/Grid");
    _btnConfirm = root->Find("BtnConfirm");
    platform::WeakRef<PossibleRewards> self = this;
    RaidWidgets::OnClick(_btnConfirm, [self] {
        if (self)
            self->OnComfirmClicked();
    });
}

void PossibleRewards::Init(const std::vector<std::uint32_t>& rewards) {
    Bind();
    // The index runs on from the filling loop to the cloning loop. With 5 ids and 3 boxes, 0 to 2
    // are refilled, and 3 and 4 are cloned; with 2 ids, box 2 is hidden and nothing is cloned.
    std::size_t i = 0;
    for (; i < rewards.size() && i < _instantiatedBoxes.size(); ++i) {
        if (UI::ItemBox* box = _instantiatedBoxes[i].Get())
            RaidWidgets::ShowItem(*box, rewards[i]);
    }
    for (std::size_t hidden = i; hidden < _instantiatedBoxes.size(); ++hidden) {
        if (UI::ItemBox* box = _instantiatedBoxes[hidden].Get())
            box->GetGameObject()->SetActive(false);
    }
    platform::GameObject* prefab = _possibleRewardPrefab.Get();
    platform::ui::UiGrid* grid = _grid.Get();
    for (; i < rewards.size() && prefab != nullptr && grid != nullptr; ++i) {
        platform::GameObject* go = Flint::FlintExtensions::Clone(prefab);
        go->GetTransform()->SetParent(grid->GetTransform(), false);
        go->SetActive(true);
        UI::ItemBox* box = go->GetComponent<UI::ItemBox>();
        if (box != nullptr)
            RaidWidgets::ShowItem(*box, rewards[i]);
        // Stored even when the clone has no ItemBox, so that box index and reward index stay in
        // step; later calls skip the null entry.
        _instantiatedBoxes.emplace_back(box);
    }
    if (grid != nullptr)
        grid->Reposition();
}

void PossibleRewards::Show() {
    GetGameObject()->SetActive(true);
    platform::ui::UiGrid* grid = _grid.Get();
    platform::Transform* parent = grid != nullptr ? grid->GetTransform()->Parent() : nullptr;
    auto* scroll = parent != nullptr
                       ? parent->GetGameObject()->GetComponent<platform::ui::UiScrollView>()
                       : nullptr;
    if (scroll != nullptr)
        scroll->ResetPosition();
}

void PossibleRewards::Hide() {
    GetGameObject()->SetActive(false);
}

}  // namespace Orvex::Raid
