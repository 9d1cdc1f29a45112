// The battle's running totals per fighter (the summary the HUD's statistics window and the raid
// reports read): damage taken, HP restored as the healer, damage dealt by skills and by normal
// attacks. Distinct from the wire messages of the same names, which the reports fill from these.
#pragma once

#include <cstdint>
#include <optional>
#include <map>

namespace Orvex::Data {

struct BattleInfo {
    float Hurted = 0;
    float TakedRestoreHp = 0;
    float TakedHurtSkill = 0;
    float TakeHurtNormal = 0;

    float TakedHurt() const { return TakedHurtSkill + TakeHurtNormal; }
};

// One hero's totals and those of its supporters by supporter id; the supporter map exists only
// once a supporter event came (or a reset emptied it).
class PlayerBattleInfo {
public:
    BattleInfo PlayerInfo;
    std::optional<std::map<std::uint32_t, BattleInfo>> SupportInfo;
};

}  // namespace Orvex::Data
