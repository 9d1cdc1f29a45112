// What the actors read of the battle flow's owner (GameManager): the mode on the field (and whether
// it is a duel), whether the battle runs behind the town menus or has started, the controlled hero,
// and the hero's death report; for the monsters also the special flows that hold the next wave back
// (encounter, hunter wave), the potion, the boss music and HUD cue at a boss's end, and each
// monster's death for the mode's process. The battle flow installs it through
// BattleServices::InstallFlow; the monsters' members answer as a battle without those flows until
// it overrides them.
#pragma once

#include "battle/flow/GameMode.h"

namespace Orvex::Data {

class Monster;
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

    // An encounter fight (GameManager.IsInEncounter) or a hunter wave (IsInHunter) runs.
    virtual bool IsInEncounter() const { return false; }
    virtual bool IsInHunter() const { return false; }
    // A battle potion is active (IsDrugAdded).
    virtual bool IsDrugAdded() const { return false; }
    // The music back to the battle's own after a boss's end (PlayMusicWhenBossDie).
    virtual void PlayMusicWhenBossDie() {}
    // The HUD's boss-rage indicator off, when the HUD exists.
    virtual void DisableBossRage() {}
    // A monster killed through the monster manager, for the mode's process (onMonsterDie).
    virtual void onMonsterDie(Monster& monster) { (void)monster; }
};

}  // namespace Orvex::Data
