// What the actors read of the battle flow's owner (GameManager): the mode on the field (and whether
// it is a duel), whether the battle runs behind the town menus or has started, the controlled hero,
// and the hero's death report. The battle flow installs it through BattleServices::InstallFlow.
#pragma once

#include "battle/flow/GameMode.h"

namespace Orvex::Data {

class Player;

class IBattleFlow {
public:
    virtual ~IBattleFlow() = default;

    virtual GameMode CurrentMode() const = 0;
    // Duels convert the team buffs with their own rules.
    bool IsDuel() const { return CurrentMode() == GameMode::FightWithPlayer; }
    virtual bool isRunBackGround() const = 0;
    // Set when the heroes start to run, cleared when the battle is quit.
    virtual bool isGameStart() const = 0;
    // The hero the player controls; null outside a battle.
    virtual Player* ControllPlayer() const = 0;
    bool IsControllPlayer(const Player* player) const {
        return player != nullptr && ControllPlayer() == player;
    }
    // Told by a hero at the end of its death, before it calls its own OnPlayerDie.
    virtual void OnPlayerDie(Player& player) = 0;
};

}  // namespace Orvex::Data
