// DuelRewardMenu: the duel panel of the battle result screen: the points the duel earned (a display
// only: the server grants the items) and the new rank when it improved, else the not-up sign. Its
// widgets sit under the panel: cells "Reward0".., "RankNotUp" and the label "RankUp"; a missing one
// is skipped.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Subject.h"

namespace platform::ui {
class UiLabel;
}
namespace Orvex::Message {
class PVPMsg;
}
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Duel {

class DuelRewardMenu : public Flint::FlintBehaviour {
public:
    static constexpr float TweenSeconds = 1.0f;

    DuelRewardMenu() = default;
    DuelRewardMenu(const DuelRewardMenu& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(DuelRewardMenu)

    // The panel's component (added and bound on first use), then the reply shown.
    static void Show(platform::GameObject* panel, const Message::PVPMsg& result);

    platform::Routine InitReward(Message::PVPMsg msg);
    // Counts start to end in `step`s over tweenSeconds (TweenSeconds when none), each value to
    // progress; end is sent last and progress completed when endProgress.
    static platform::Routine GetCounter(std::int32_t start, std::int32_t end,
                                        std::optional<platform::rx::Subject<std::int32_t>> progress,
                                        bool endProgress, std::optional<float> tweenSeconds,
                                        std::int32_t step);

    std::vector<platform::WeakRef<UI::ItemBox>> RewardBoxes;
    platform::WeakRef<platform::GameObject> _rankNotUp;
    platform::WeakRef<platform::ui::UiLabel> _rankUp;

private:
    void Bind();
};

}  // namespace Orvex::Duel
