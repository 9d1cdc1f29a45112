// Combat power of the tower hero: its rank, artifact, passives, weekly buffs and supporters, always
// valued at promotion level 4.
#include "data/gear/ArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/hero/BattlePointCalculation.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/SkillTable.h"
#include "data/idle/ITowerCharacterData.h"
#include "data/idle/TowerHeroUpgradeTable.h"
#include "data/idle/TowerPassiveSkillTable.h"
#include "data/idle/TowerSupporterTable.h"
#include "data/idle/TowerWeeklyBuffTable.h"

namespace Orvex::Config {
namespace {

// Passed to Calculate for the hero and for each supporter, so both parts of the total are valued
// on the same footing.
constexpr std::int32_t TowerPromotionLevel = 4;

}  // namespace

std::uint32_t BattlePointCalculation::CalculateTowerBattlePoint(
    const Data::ITowerCharacterData& cData, BuffDictionary* buffs) const {
    BuffDictionary own;
    // A map passed in is not cleared first: entries it already holds count toward the result, and
    // the hero's attributes stay in it for the caller. With null, a local map takes its place.
    BuffDictionary& b = buffs != nullptr ? *buffs : own;
    AddTowerCharacterBuffs(cData, b);
    AddTowerArtifactBuffs(cData, b);
    AddTowerPassiveBuffs(cData, b);
    AddWeeklyTowerBuffs(cData, b);
    AddTowerTeamBuff(cData, &b);
    std::uint32_t result = Calculate(b, TowerPromotionLevel, nullptr);
    // Supporters are valued apart and join the total as points. Their own attributes never enter
    // b; only their team buffs did, through AddTowerTeamBuff.
    result += CalculateTowerSupporter(cData);
    return result;
}

void BattlePointCalculation::AddTowerCharacterBuffs(const Data::ITowerCharacterData& cData,
                                                    BuffDictionary& buffs) const {
    const std::uint32_t rank = cData.GetRank();
    for (std::uint32_t id : TowerHeroUpgrade().GetProperties())
        AddBuffValue(id, rank, buffs);
    // On top of the table's properties, rank is worth 0.05 per step under ids 160 and 106: rank 10
    // passes 0.5 for each.
    BattlePointRules::AddToDictionary(160, static_cast<float>(rank) * 0.05f, buffs);
    BattlePointRules::AddToDictionary(106, static_cast<float>(rank) * 0.05f, buffs);
}

void BattlePointCalculation::AddTowerArtifactBuffs(const Data::ITowerCharacterData& cData,
                                                   BuffDictionary& buffs) const {
    if (cData.GetArtifactId() == 0)
        return;  // a tower character without an artifact
    const ArtifactTable& table = Artifact();
    const OneArtifact& cfg = table.GetOneArtifactConfig(cData.GetArtifactId());
    for (const auto& [k, v] :
         table.GetAllAttributesByArtifactLevel(cfg, cData.GetArtifactLevel())) {
        // Entries with key 0 are skipped. AddSkillValue gets v minus one, so a v of 1 is passed as
        // 0, the same argument the weekly buffs use.
        if (k != 0)
            AddSkillValue(k, v - 1u, buffs);
    }
    // Base buffs are added without the artifact level, so a higher level changes only what the
    // loop above contributes.
    for (std::uint32_t id : table.GetAllBaseBuffs(cfg)) {
        if (id != 0)
            AddLevelOneValue(id, buffs);
    }
}

void BattlePointCalculation::AddTowerPassiveBuffs(const Data::ITowerCharacterData& cData,
                                                  BuffDictionary& buffs) const {
    const TowerPassiveSkillTable& passives = TowerPassiveSkill();
    for (const auto& [k, v] : cData.GetPassiveSkills()) {
        // A passive whose key has no row in the table is left out here, so the config lookup below
        // runs only for keys the table holds.
        if (!passives.Contents().Contains(k))
            continue;
        AddSkillValue(passives.GetPassiveSkillConfig(k).passiveskill(), v - 1u, buffs);
    }
}

void BattlePointCalculation::AddWeeklyTowerBuffs(const Data::ITowerCharacterData& cData,
                                                 BuffDictionary& buffs) const {
    for (std::uint32_t id : TowerWeeklyBuff().GetAllBuffs(cData.GetWeeklyBuffProgress()))
        AddSkillValue(id, 0, buffs);
}

// Runs twice within one tower calculation: once into the hero's map and once into the map the
// supporters share, so the same team buffs count for the hero and again for each supporter.
void BattlePointCalculation::AddTowerTeamBuff(const Data::ITowerCharacterData& cData,
                                              BuffDictionary* buffs) const {
    BuffDictionary own;
    BuffDictionary& b = buffs != nullptr ? *buffs : own;
    const auto supporters = cData.GetSupporters();
    const auto skillLevels = cData.GetSupporterSkillLevels();
    for (std::size_t i = 0; i < supporters.size(); ++i) {
        // Both lists are read by the same slot index. An id of 0 is passed over before its skill
        // level is read, so the checked access at(i) is reached only for a filled slot; a skill
        // level of 0 then contributes nothing.
        if (supporters[i] == 0)
            continue;
        const std::uint32_t r = skillLevels.at(i);
        if (r == 0)
            continue;
        for (std::uint32_t id :
             Support().GetSupporterConfigById(supporters[i]).property().teambuffs()) {
            FindBuffSafely(&b, id, static_cast<std::int32_t>(r), 1.0f);
        }
    }
}

// Values each supporter separately and sums the points. Each one starts from the team buffs of the
// whole group and then receives its own buffs by rank.
std::uint32_t BattlePointCalculation::CalculateTowerSupporter(
    const Data::ITowerCharacterData& cData) const {
    BuffDictionary shared;
    AddTowerTeamBuff(cData, &shared);
    const auto supporters = cData.GetSupporters();
    const auto ranks = cData.GetSupporterRanks();
    std::uint32_t total = 0;
    for (std::size_t i = 0; i < supporters.size(); ++i) {
        if (supporters[i] == 0)
            continue;
        // The copy keeps supporters apart: adding to shared directly would let the second one also
        // carry the first one's own buffs.
        BuffDictionary b = shared;
        AddTowerSupporterBuffs(supporters[i], ranks.at(i), &b);
        total += Calculate(b, TowerPromotionLevel, nullptr);
    }
    return total;
}

void BattlePointCalculation::AddTowerSupporterBuffs(std::uint32_t supporterId,
                                                    std::uint32_t supporterRank,
                                                    BuffDictionary* buffs) const {
    // Rank 0 adds nothing of the supporter's own, yet CalculateTowerSupporter still values the
    // team buffs already in the map.
    if (supporterRank == 0)
        return;
    BuffDictionary own;
    BuffDictionary& b = buffs != nullptr ? *buffs : own;
    const OneSupporter& cfg = Support().GetSupporterConfigById(supporterId);
    const auto rank = static_cast<std::int32_t>(supporterRank);
    // Quality selects which property ids apply, while rank is the number handed on with each of
    // them.
    const auto quality = static_cast<std::uint32_t>(SupportTable::GetQuality(cfg));
    for (std::uint32_t id : TowerSupporter().GetSupporterProperties(quality))
        FindBuffSafely(&b, id, rank, 1.0f);
    FindBuffSafely(&b, cfg.property().attackratio(), rank, 1.0f);
    FindBuffSafely(&b, cfg.property().attackspeed(), rank, 1.0f);
    // The same rank bonus as in AddTowerCharacterBuffs: rank 4 passes 0.2 for each id. The factor
    // is written out in both places, so changing one leaves the other as it was.
    BattlePointRules::AddToDictionary(160, static_cast<float>(supporterRank) * 0.05f, b);
    BattlePointRules::AddToDictionary(106, static_cast<float>(supporterRank) * 0.05f, b);
}

}  // namespace Orvex::Config
