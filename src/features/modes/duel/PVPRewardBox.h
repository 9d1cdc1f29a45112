// PVPRewardBox: one row of the duel reward list: the tier's medal, its description, its reward cells
// and the background that marks the player's current tier. The duel menu fills it; the widgets are
// found by name ("RankingTag", "RankingLabel", "Reward0".., "CurrentBackground") when the row wakes.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Duel {

class PVPRewardBox : public Flint::FlintBehaviour {
public:
    PVPRewardBox() = default;
    PVPRewardBox(const PVPRewardBox& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(PVPRewardBox)

    using Rewards_t = std::vector<std::pair<std::uint32_t, std::int64_t>>;

    void Awake() override { Bind(); }
    void Start() override;
    // Finds the widgets (again) under the row.
    void Bind();
    // The tier's rewards on the cells (the rest hidden); a row not started yet shows them when it
    // starts, once its cells have found their widgets.
    void ShowRewards(Rewards_t rewards);

    platform::WeakRef<platform::ui::UiSprite> RankingTag;       // the tier's medal
    platform::WeakRef<platform::ui::UiLabel> RankingLabel;      // the tier's description
    std::vector<platform::WeakRef<UI::ItemBox>> Rewards;        // the tier's reward cells
    platform::WeakRef<platform::GameObject> CurrentBackground;  // shown on the player's tier

private:
    void Apply(const Rewards_t& rewards);
    bool _started = false;
    std::optional<Rewards_t> _pending;
};

}  // namespace Orvex::Duel
