// The battle statistics as the heroes and their supporters feed them (GameManager's summary and
// detailed records): damage taken, damage dealt and HP restored, each booked on the hero's player or
// on the supporter; a boss books its damage dealt on the versus side. The battle flow installs it
// through BattleServices::InstallStats.
#pragma once

namespace Orvex::Data {

class Player;
class PlayerSupport;

class IBattleStats {
public:
    virtual ~IBattleStats() = default;

    // Damage the hero took (a normal hit or a skill).
    virtual void AddPlayerBattleInfoHurt(Player& player, float damage, bool isSkill) = 0;
    // Damage the hero dealt.
    virtual void AddPlayerBattleInfoTakeHurt(Player& player, float damage, bool isSkill) = 0;
    // HP the hero restored as the healer, to itself or to another fighter.
    virtual void AddPlayerTakedRestoreHp(Player& player, float hp) = 0;

    // Damage a boss dealt, on the versus record (AddTakeHurt on DetailVsPlayerInfo).
    virtual void AddVsTakeHurt(float damage) { (void)damage; }
    // At a boss's death: the versus record gets its player info when it has none, and the boss's
    // maximum HP when that info's MaxHp is 0.
    virtual void EnsureVsPlayerInfo(float bossMaxHp) { (void)bossMaxHp; }
    // The same for a supporter (the one credited, which may stand in for another).
    virtual void AddSupportBattleInfoHurt(PlayerSupport& support, float damage, bool isSkill) = 0;
    virtual void AddSupportBattleInfoTakeHurt(PlayerSupport& support, float damage,
                                              bool isSkill) = 0;
    virtual void AddSupportTakedRestoreHp(PlayerSupport& support, float hp) = 0;
};

}  // namespace Orvex::Data
