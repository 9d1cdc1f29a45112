// OpponentBox: one opponent slot of the duel arena: the opponent's card (PlayerDetailBox), its duel
// rank, its figure, the detail and challenge buttons; an empty slot shows its empty sign. Filling
// the slot again replaces its click handlers. Widgets are found by name when the slot wakes:
// "HaveData" and "NoData", and under "HaveData" the card "Detail", "ViewHolder", "BtnDetail",
// "BtnChallenge" and "Rank"; every one but the card may be missing.
#pragma once

#include <functional>

#include "features/modes/duel/PvpOpponent.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Animator;
}
namespace platform::ui {
class UiLabel;
}

namespace Orvex::Duel {

class PlayerDetailBox;

class OpponentBox : public Flint::FlintBehaviour {
public:
    static constexpr const char* DetailMenu = "OpponentDetailNew";
    static constexpr std::int32_t kRankText = 10882;      // the rank, one placeholder
    static constexpr std::int32_t kUnrankedText = 10296;  // "未上榜"

    using Challenge = std::function<void(const PvpOpponent&)>;

    OpponentBox() = default;
    OpponentBox(const OpponentBox& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(OpponentBox)

    void Awake() override { Bind(); }

    void SetDescription(const PvpOpponent& data, Challenge onChallengeClicked);
    const PvpOpponent& Opponent() const { return _data; }

    platform::WeakRef<PlayerDetailBox> _detail;
    platform::WeakRef<platform::GameObject> _haveDataGo;
    platform::WeakRef<platform::GameObject> _noDataGo;
    platform::WeakRef<platform::GameObject> _viewHolder;  // parent of the opponent's figure
    platform::WeakRef<platform::GameObject> _btnDetail;
    platform::WeakRef<platform::GameObject> _btnChallenge;
    platform::WeakRef<platform::ui::UiLabel> _rank;
    platform::WeakRef<platform::Animator> _animator;  // restarted at each fill

private:
    void Bind();
    bool _bound = false;
    PvpOpponent _data;
};

}  // namespace Orvex::Duel
