// ShowDuelArena: the duel tab's page: the player's duel rank with its tier's rewards, the attempts
// left (or the duel tickets held), the re-match button with its price and the three opponent slots.
// From here the player buys attempts, re-matches, and challenges an opponent, which starts the duel
// after the server accepts it. Widgets are found by name under the page ("RematchIcon", "NotInRank",
// "BtnAddDuelChance", "BtnRematch", "DuelChanceName", "DuelChance", "RematchCost", "Rank",
// "Opponent1".."3", "Reward0"..); a missing one is skipped.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "features/modes/duel/PvpOpponent.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::Message {
class PVPMsg;
}
namespace Orvex::UI {
class ItemBox;
class MenuBase;
}  // namespace Orvex::UI

namespace Orvex::Duel {

class OpponentBox;

class ShowDuelArena : public Flint::FlintBehaviour {
public:
    ShowDuelArena() = default;
    ShowDuelArena(const ShowDuelArena& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(ShowDuelArena)

    // Sets the page up for the owning menu and shows it; the work runs on after the call.
    void Init(UI::MenuBase* menu);
    platform::Routine ShowInArena();
    void ShowRank(std::int32_t rank);
    platform::Routine GetAndShowOpponentData();
    platform::Routine OnRematchClicked();
    platform::Routine OnChallengeClicked(PvpOpponent opponent);
    platform::Routine StartGame(std::uint32_t battleCfgId);
    platform::Task<bool> PopAddDuelChanceMenu();
    void OnDuelFinished(const Message::PVPMsg& msg);
    // The own duel rank from the server; none without a request client or when the transfer
    // finally failed (logged).
    static platform::Task<std::optional<std::int32_t>> AskSelfRank();

    const PvpOpponent& LastChallenged() const { return _opponentData; }

    platform::WeakRef<platform::GameObject> _rematchIcon;
    platform::WeakRef<platform::GameObject> _notInRank;
    platform::WeakRef<platform::GameObject> _btnAddDuelChance;
    platform::WeakRef<platform::GameObject> _btnRematch;
    platform::WeakRef<platform::ui::UiLabel> _duelChanceName;
    platform::WeakRef<platform::ui::UiLabel> _duelChance;
    platform::WeakRef<platform::ui::UiLabel> _rematchCost;
    platform::WeakRef<platform::ui::UiLabel> _rank;
    std::array<platform::WeakRef<OpponentBox>, 3> _opponents;  // slots 0, 1, 2
    std::vector<platform::WeakRef<UI::ItemBox>> _rewards;      // the tier's rewards
    platform::WeakRef<UI::MenuBase> _menu;

private:
    void Bind();
    void ShowAttempts();
    void ShowRematchPrice(std::int32_t refreshTimes);
    void Run(platform::Routine routine);

    PvpOpponent _opponentData;  // the opponent last challenged
};

}  // namespace Orvex::Duel
