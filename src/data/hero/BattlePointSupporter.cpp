// The supporter terms of combat power (line-up and assisting supporters) and a supporter's own buffs.
#include <vector>

#include "data/core/ICharacterData.h"
#include "data/core/IGodWordData.h"
#include "data/core/ISupporterArtifactData.h"
#include "data/gear/GodWordsTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/WordsTable.h"
#include "data/hero/BattlePointCalculation.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/SkillTable.h"

namespace Orvex::Config {

std::uint32_t BattlePointCalculation::CalculateSupporter(const Data::ICharacterData& cData,
                                                         std::int32_t cLevel) const {
    const BuffDictionary& shared = TeamBuffs(cData);
    std::uint32_t total = 0;
    for (std::uint32_t id : cData.GetSupportersInTeam()) {
        if (id == 0)
            continue;
        BuffDictionary& b = supporterScratch_;
        b.clear();
        b.insert(shared.begin(), shared.end());
        AddSupporterBuffs(cData, id, &b);
        BattlePointRules::ProcessBuffs(&b);
        FilterBuffBySupport(b, id);
        total += Calculate(b, cLevel, nullptr);
    }
    return total;
}

std::uint32_t BattlePointCalculation::CalculateAssistSupporter(const Data::ICharacterData& cData,
                                                               std::int32_t level) const {
    const auto assists = cData.GetAssistSupporters();
    const auto team = cData.GetSupportersInTeam();
    std::uint32_t total = 0;
    for (std::size_t j = 0; j < assists.size(); ++j) {
        const std::uint32_t id = assists[j];
        if (id == 0)
            continue;
        BuffDictionary b;
        AddAssistSupporterBuffs(cData, id, &b);
        if (j >= 1 && j - 1 < team.size()) {
            const std::uint32_t sid = team[j - 1];
            if (sid == 0)
                continue;  // the supporter it belongs to is not in the line-up
            FilterBuffBySupport(b, sid);
        }
        total += Calculate(b, level, nullptr);
    }
    return total;
}

void BattlePointCalculation::AddSupporterBuffs(const Data::ICharacterData& cData,
                                               std::uint32_t supporterId,
                                               BuffDictionary* buffs) const {
    BuffDictionary own;
    BuffDictionary& b = buffs != nullptr ? *buffs : own;
    const std::int32_t lv = cData.GetSupporterLevelById(supporterId);
    const std::int32_t rk = cData.GetSupporterRankById(supporterId);
    const std::uint32_t sl = cData.GetSupporterSkillLevel(supporterId);
    if (lv != -1 && rk != -1 && sl != 0) {
        const OneSupporter& cfg = Support().GetSupporterConfigById(supporterId);
        FindBuffSafely(&b, SupportTable::GetAttack(cfg, sl), rk, cfg.ratio().attack());
        FindBuffSafely(&b, cfg.property().attackratio(), rk, 1.0f);
        FindBuffSafely(&b, cfg.property().attackspeed(), rk, 1.0f);
        FindBuffSafely(&b, SupportTable::GetSkillPower(cfg, sl), rk, cfg.ratio().skillpower());
        FindBuffSafely(&b, SupportTable::GetLife(cfg, sl), rk, cfg.ratio().life());
        // The crit buff has no factor of its own: it takes the life factor.
        FindBuffSafely(&b, SupportTable::GetCrit(cfg, sl), rk, cfg.ratio().life());
    }
    for (const auto& artifact : {cData.GetEquipedSupporterArtifact(supporterId),
                                 cData.GetEquipedSupporterArtifact2(supporterId),
                                 cData.GetEquipedSupporterArtifact3(supporterId),
                                 cData.GetEquipedSupporterArtifact4(supporterId)}) {
        if (artifact)
            AddSupporterArtifactBuff(artifact.get(), b);
    }
    if (const auto godWord = cData.GetEquipedGodWord(supporterId))
        AddSupporterGodWordBuff(godWord.get(), b);
    const auto passive = cData.GetSupporterPassive(supporterId);
    if (!passive)
        return;
    for (std::uint32_t id : *passive) {
        const OneSkill& sk = Skill().GetSkillInfoById(id);
        if (sk.skillid() <= 500)
            BattlePointRules::AddToDictionary(sk.skillid(), PropertyValue(sk, 0), b);
    }
}

void BattlePointCalculation::AddAssistSupporterBuffs(const Data::ICharacterData& cData,
                                                     std::uint32_t supporterId,
                                                     BuffDictionary* buffs) const {
    BuffDictionary own;
    BuffDictionary& b = buffs != nullptr ? *buffs : own;
    const BuffDictionary& team = TeamBuffs(cData);
    BuffDictionary& t = supporterScratch_;
    t.clear();
    t.insert(team.begin(), team.end());
    AddSupporterBuffs(cData, supporterId, &t);
    BattlePointRules::ProcessBuffs(&t);
    BattlePointRules::PreCalBuffs(&t, true);
    for (std::uint32_t main : {100u, 105u, 110u}) {
        BattlePointRules::AddToDictionary(main, BattlePointRules::GetValue(&t, main), b);
    }
}

void BattlePointCalculation::FilterBuffBySupport(BuffDictionary& buffs,
                                                 std::uint32_t supportId) const {
    const bool physical = SupportTable::GetAtkType(Support().GetSupporterConfigById(supportId)) ==
                          AttackType::Physical;
    const auto removeType =
        static_cast<std::int32_t>(physical ? BuffAffectType::Magic : BuffAffectType::Physics);
    const BattlePointTable& table = BattlePoint();
    for (auto it = buffs.begin(); it != buffs.end();) {
        const std::uint32_t id = it->first;
        if (table.ContainsId(id) &&
            table.GetOneBattlePointConfigByBuffId(id).affecttype() == removeType) {
            it = buffs.erase(it);  // keeps the order of the rest
        } else {
            ++it;
        }
    }
}

void BattlePointCalculation::AddSupporterArtifactBuff(const Data::ISupporterArtifactData* artifact,
                                                      BuffDictionary& buffs) const {
    if (artifact == nullptr)
        return;
    const OneSupporterArtifactConfig& cfg =
        SupportArtifact().GetSupporterArtifactConfig(artifact->EID());
    for (std::uint32_t id : cfg.properties()) {
        FindBuffSafely(&buffs, id, static_cast<std::int32_t>(artifact->GetLevel()), 1.0f);
    }
}

void BattlePointCalculation::AddSupporterGodWordBuff(const Data::IGodWordData* godWord,
                                                     BuffDictionary& buffs) const {
    if (godWord == nullptr)
        return;
    const GodWordsTable& godWords = GodWords();
    const GodWordSuitConfig& suit = godWords.GetGodWordSuitConfig(godWord->Eid());
    for (std::uint32_t id : suit.property())
        FindBuffSafely(&buffs, id, 1, 1.0f);
    const std::uint32_t level = godWord->GetLevel();
    // Every level below the current one counts its level buffs; the current level counts only the
    // parts inserted into it.
    for (std::uint32_t l = 1; l < level; ++l) {
        for (std::uint32_t id : godWords.GetBuffs(godWords.GetOneLevelGodWord(suit, l)))
            FindBuffSafely(&buffs, id, 1, 1.0f);
    }
    const auto flags = godWord->GetInsertState();
    const OneLevelGodWord& cur = godWords.GetOneLevelGodWord(suit, level);
    const auto& compounds = godWords.GetCompounds(cur);
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (!flags[i])
            continue;
        for (std::uint32_t id : Words().GetEntryConfig(compounds.at(i)).buff())
            FindBuffSafely(&buffs, id, 1, 1.0f);
    }
}

}  // namespace Orvex::Config
