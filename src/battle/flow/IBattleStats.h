// The battle statistics as the heroes feed them (GameManager's summary and detailed records): damage
// taken, damage dealt and HP restored, each booked on the hero's player. The battle flow installs
// it through BattleServices::InstallStats.
#pragma once

namespace Orvex::Data {

class Player;

class IBattleStats {
public:
    virtual ~IBattleStats() = default;

    // Damage the hero took (a normal hit or a skill).
    virtual void AddPlayerBattleInfoHurt(Player& player, float damage, bool isSkill) = 0;
    // Damage the hero dealt.
    virtual void AddPlayerBattleInfoTakeHurt(Player& player, float damage, bool isSkill) = 0;
    // HP the hero restored as the healer, to itself or to another fighter.
    virtual void AddPlayerTakedRestoreHp(Player& player, float hp) = 0;
};

}  // namespace Orvex::Data
