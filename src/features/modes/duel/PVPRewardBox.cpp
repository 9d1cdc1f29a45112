/*
 * Shows a list of reward pairs on a row's cells, holding the list back until the row has started.
 * ShowRewards applies the list at once or keeps it, and Start applies what was kept.
 */
#include "features/modes/duel/PVPRewardBox.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Duel {

void PVPRewardBox::Bind() {
    platform::GameObject* root = GetGameObject();
    if (platform::GameObject* tag = root->Find("RankingTag"))
        RankingTag = tag->GetComponent<platform::ui::UiSprite>();
    if (platform::GameObject* label = root->Find("RankingLabel"))
        RankingLabel = label->GetComponent<platform::ui::UiLabel>();
    CurrentBackground = root->Find("CurrentBackground");
    Rewards.clear();
    // The scan ends at the first missing number: with Reward0, Reward1 and Reward3 under the row,
    // Reward3 is not bound.
    for (int i = 0;; ++i) {
        platform::GameObject* cell = root->Find("Reward" + std::to_string(i));
        auto* box = cell != nullptr ? cell->GetComponent<UI::ItemBox>() : nullptr;
        if (box == nullptr)
            break;
        Rewards.emplace_back(box);
    }
}

void PVPRewardBox::Start() {
    _started = true;
    if (_pending) {
        Apply(*_pending);
        _pending.reset();
    }
}

void PVPRewardBox::ShowRewards(Rewards_t rewards) {
    if (_started)
        Apply(rewards);
    else
        _pending = std::move(rewards);
}

void PVPRewardBox::Apply(const Rewards_t& rewards) {
    // Four cells and two pairs leave cells 0 and 1 filled and cells 2 and 3 hidden; pairs beyond
    // the last cell are not shown.
    for (std::size_t j = 0; j < Rewards.size(); ++j) {
        UI::ItemBox* cell = Rewards[j].Get();
        if (cell == nullptr)
            continue;
        cell->GetGameObject()->SetActive(j < rewards.size());
        if (j < rewards.size())
            cell->SetDescription(rewards[j].first, rewards[j].second);
    }
}

}  // namespace Orvex::Duel
