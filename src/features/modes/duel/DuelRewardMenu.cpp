/*
 * Fills the duel result panel in two phases: Show prepares it at once, then InitReward continues
 * as a coroutine and sets the reward and rank widgets a second later. Show hides both rank signs
 * before starting that coroutine, which afterwards turns on the one that fits the reply. Widgets
 * are held as weak references, so each use goes through Get() and skips what is gone. GetCounter
 * shares no state with the panel and reports its numbers through the subject it is given.
 */
#include "features/modes/duel/DuelRewardMenu.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "Messages/PVPMsg.pb.h"
#include "data/modes/DuelReplyRules.h"
#include "features/modes/duel/DuelScreenRules.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Duel {

void DuelRewardMenu::Show(platform::GameObject* panel, const Message::PVPMsg& result) {
    if (panel == nullptr)
        return;
    panel->SetActive(true);
    auto* menu = panel->GetComponent<DuelRewardMenu>();
    // A component already on the panel is taken as bound, so a second Show reuses the references
    // found the first time.
    if (menu == nullptr) {
        menu = panel->AddComponent<DuelRewardMenu>();
        menu->Bind();
    }
    if (auto* notUp = menu->_rankNotUp.Get())
        notUp->SetActive(false);
    if (auto* up = menu->_rankUp.Get())
        up->GetGameObject()->SetActive(false);
    menu->StartCoroutine(menu->InitReward(result));
}

void DuelRewardMenu::Bind() {
    platform::GameObject* root = GetGameObject();
    RewardBoxes.clear();
    // The cells must be numbered without gaps: with "Reward0", "Reward1" and "Reward3" the search
    // ends at 2 and two boxes are held.
    for (int i = 0;; ++i) {
        platform::GameObject* cell = root->Find("Reward" + std::to_string(i));
        auto* box = cell != nullptr ? cell->GetComponent<UI::ItemBox>() : nullptr;
        if (box == nullptr)
            break;
        RewardBoxes.emplace_back(box);
    }
    _rankNotUp = root->Find("RankNotUp");
    if (platform::GameObject* up = root->Find("RankUp"))
        _rankUp = up->GetComponent<platform::ui::UiLabel>();
}

// The message is taken by value because the coroutine goes on after Show has returned, when the
// caller's reference may no longer be valid.
platform::Routine DuelRewardMenu::InitReward(Message::PVPMsg msg) {
    platform::WeakRef<DuelRewardMenu> self = this;
    const std::pair<std::uint32_t, std::int64_t> rewards[] = {
        {DuelScreenRules::kPointsItem, DuelScreenRules::ResultPoints(msg.success())}};
    co_await platform::WaitForSeconds{1.0f};
    // The menu can be destroyed during the wait, so members may be touched only after this check.
    if (!self)
        co_return;
    // The shorter list sets the limit: with one reward and three boxes, only the first box is
    // filled.
    for (std::size_t i = 0; i < RewardBoxes.size() && i < std::size(rewards); ++i) {
        UI::ItemBox* cell = RewardBoxes[i].Get();
        if (cell == nullptr)
            continue;
        cell->GetGameObject()->SetActive(true);
        StartCoroutine(cell->SetRewardsDescription(rewards[i].first, rewards[i].second, 1.0f));
    }
    // A first place from unranked (0) is up too.
    const bool risen = Data::DuelReplyRules::RankRisen(msg);
    if (auto* notUp = _rankNotUp.Get())
        notUp->SetActive(!risen);
    if (auto* up = _rankUp.Get()) {
        up->GetGameObject()->SetActive(risen);
        if (risen)
            up->SetText(std::to_string(msg.currentranking()));
    }
    co_await platform::WaitForSeconds{TweenSeconds};
}

platform::Routine DuelRewardMenu::GetCounter(
    std::int32_t start, std::int32_t end,
    std::optional<platform::rx::Subject<std::int32_t>> progress, bool endProgress,
    std::optional<float> tweenSeconds, std::int32_t step) {
    // Widened to 64 bits because the distance between two 32-bit values can exceed the 32-bit
    // range. From 0 to 4 in one second the interval is 0.25 s; a distance of 0 must not reach the
    // division.
    const std::int64_t distance = std::llabs(std::int64_t{end} - start);
    const float interval =
        distance == 0 ? 0.0f : tweenSeconds.value_or(TweenSeconds) / static_cast<float>(distance);
    std::int64_t current = start;
    // A step that does not lead to end would count for ever: it stops where it would pass end.
    const bool toward = (end > start && step > 0) || (end < start && step < 0);
    while (current != end && toward) {
        co_await platform::WaitForSeconds{interval};
        if (progress)
            progress->OnNext(static_cast<std::int32_t>(current));
        current += step;
        // Clamping to end makes the loop condition fail: 0 to 10 by 4 sends 0, 4 and 8, then 12
        // becomes 10, which is sent once after the loop.
        if ((step > 0 && current > end) || (step < 0 && current < end))
            current = end;
    }
    if (progress) {
        progress->OnNext(end);
        if (endProgress)
            progress->OnCompleted();
    }
}

}  // namespace Orvex::Duel
