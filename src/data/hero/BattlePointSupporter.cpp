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
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/SkillTable.h"

namespace Orvex::Config {

// Adds the line-up's and the assisting supporters' points. With a memo, the last sum is returned
// as long as the character's inputs and the published tables are the same as when it was valued;
// without one, everything is valued anew.
std::uint32_t BattlePointCalculation::SupporterTerms(const Data::ICharacterData& cData,
                                                     std::int32_t cLevel) const {
    if (supporterMemo_ == nullptr)
        return CalculateSupporter(cData, cLevel) + CalculateAssistSupporter(cData, cLevel);
    SupporterTermsMemo& memo = *supporterMemo_;
    ReadSupporterInputs(cData, cLevel, memo.reading_);
    // Taken before the valuation, so that a table published meanwhile shows up as a difference in
    // the check further down.
    auto tables = SupporterTables();
    // The memo owns the tables of its key, so an old edition's address cannot be reused by a new
    // one and equal pointers do mean the same edition.
    if (memo.valid_ && memo.tables_ == tables && memo.reading_ == memo.key_)
        return memo.terms_;
    // From here the memo answers nothing until new terms are stored, also when the valuation
    // throws.
    memo.valid_ = false;
    const std::uint32_t terms =
        CalculateSupporter(cData, cLevel) + CalculateAssistSupporter(cData, cLevel);
    // Kept only when the terms were valued on the editions the key names (a table first loaded
    // by this calculation, or published while it ran, is not in the key).
    const std::array<const void*, SupporterTermsMemo::kTables> held{
        Support_.get(),         Buffs_.get(),    BattlePoint_.get(), Skill_.get(),
        SupportArtifact_.get(), GodWords_.get(), Words_.get()};
    // Both arrays must list the tables in the same order. A null in held is a table this
    // calculation has not loaded, so it cannot speak against the result; a loaded table that was
    // unpublished when the snapshot was taken does.
    bool same = true;
    for (std::size_t i = 0; i < held.size(); ++i)
        same = same && (held[i] == nullptr || held[i] == tables[i].get());
    if (same) {
        // Swapping instead of copying keeps both buffers, so the next reading reuses the old key's
        // storage.
        memo.key_.swap(memo.reading_);
        memo.tables_ = std::move(tables);
        memo.terms_ = terms;
        memo.valid_ = true;
    }
    return terms;
}

// Flattens what the supporter terms read from the character into one list of numbers that can be
// compared at once. Any further input the valuation starts to use must be added here, or the memo
// would return outdated terms.
void BattlePointCalculation::ReadSupporterInputs(const Data::ICharacterData& cData,
                                                 std::int32_t cLevel,
                                                 std::vector<std::uint32_t>& out) {
    out.clear();
    out.push_back(static_cast<std::uint32_t>(cLevel));
    const auto team = cData.GetSupportersInTeam();
    const auto assists = cData.GetAssistSupporters();
    out.insert(out.end(), team.begin(), team.end());
    out.insert(out.end(), assists.begin(), assists.end());
    const auto read = [&cData, &out](std::uint32_t id) {
        if (id == 0)
            return;
        // A level or rank of -1 wraps to the largest unsigned value, which is fine for a key that
        // is only compared.
        out.push_back(static_cast<std::uint32_t>(cData.GetSupporterLevelById(id)));
        out.push_back(static_cast<std::uint32_t>(cData.GetSupporterRankById(id)));
        out.push_back(cData.GetSupporterSkillLevel(id));
        for (const auto& artifact :
             {cData.GetEquipedSupporterArtifact(id), cData.GetEquipedSupporterArtifact2(id),
              cData.GetEquipedSupporterArtifact3(id), cData.GetEquipedSupporterArtifact4(id)}) {
            // The marker keeps the slots apart: an artifact with EID 7 and level 3 in the first
            // slot gives 1, 7, 3, 0, 0, 0, in the second 0, 1, 7, 3, 0, 0.
            out.push_back(artifact ? 1u : 0u);
            if (artifact) {
                out.push_back(artifact->EID());
                out.push_back(artifact->GetLevel());
            }
        }
        if (const auto godWord = cData.GetEquipedGodWord(id)) {
            std::uint32_t inserted = 0;
            const auto flags = godWord->GetInsertState();
            // Packs one bit per flag: set, unset, set becomes 5.
            for (std::size_t i = 0; i < flags.size(); ++i)
                inserted |= flags[i] ? 1u << i : 0u;
            out.insert(out.end(), {1u, godWord->Eid(), godWord->GetLevel(), inserted});
        } else {
            out.push_back(0);
        }
        if (const auto passive = cData.GetSupporterPassive(id)) {
            // One more than the size, so an empty list (1) differs from no list (0), and two
            // skills write 3 before their ids.
            out.push_back(1u + static_cast<std::uint32_t>(passive->size()));
            out.insert(out.end(), passive->begin(), passive->end());
        } else {
            out.push_back(0);
        }
    };
    for (std::uint32_t id : team)
        read(id);
    for (std::uint32_t id : assists)
        read(id);
}

// The order is a contract with the held array in SupporterTerms, which compares by position.
std::array<std::shared_ptr<const void>, SupporterTermsMemo::kTables>
BattlePointCalculation::SupporterTables() {
    return {SupportTable::PublishedInstance(),
            BuffsPropertyTable::PublishedInstance(),
            BattlePointTable::PublishedInstance(),
            SkillTable::PublishedInstance(),
            SupportArtifactTable::PublishedInstance(),
            GodWordsTable::PublishedInstance(),
            WordsTable::PublishedInstance()};
}

std::uint32_t BattlePointCalculation::CalculateSupporter(const Data::ICharacterData& cData,
                                                         std::int32_t cLevel) const {
    const BuffDictionary& shared = TeamBuffs(cData);
    std::uint32_t total = 0;
    for (std::uint32_t id : cData.GetSupportersInTeam()) {
        if (id == 0)
            continue;
        // One scratch dictionary serves every supporter to save allocations, refilled from the
        // team buffs each time so that nothing carries over to the next. AddAssistSupporterBuffs
        // overwrites the same scratch and must not be called while this content is in use.
        BuffDictionary& b = supporterScratch_;
        b.clear();
        b.insert(shared.begin(), shared.end());
        AddSupporterBuffs(cData, id, &b);
        // Conversion precedes the filter, since it can create ids the filter has to judge: 250
        // turns into 100 and 201, and each is then kept or dropped by its own row.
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
        // A dictionary of its own, because the call below uses the shared scratch.
        BuffDictionary b;
        AddAssistSupporterBuffs(cData, id, &b);
        // Assistant j belongs to line-up place j - 1, so assistant 1 goes with team[0]. Assistant
        // 0, and one whose place lies beyond the line-up, counts unfiltered.
        if (j >= 1 && j - 1 < team.size()) {
            const std::uint32_t sid = team[j - 1];
            if (sid == 0)
                continue;  // the supporter it belongs to is not in the line-up
            // Filters by the attack kind of the line-up supporter, not of the assistant.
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
    // A level or rank of -1 or a skill level of 0 skips just the supporter's own attributes;
    // artifacts, god word and passives below still count.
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
        // The entry goes under the row's skillid, not under the id the passive list holds. A
        // skillid of 500 still counts, anything above adds nothing.
        if (sk.skillid() <= 500)
            BattlePointRules::AddToDictionary(sk.skillid(), PropertyValue(sk, 0), b);
    }
}

// Values the assistant like a full supporter in the scratch, team buffs included, and passes on
// just its finished 100, 105 and 110. The target must not be the scratch itself, which is cleared
// here.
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
    // Has to run before the three values are read: it works the percentage and flat parts into
    // them, and those parts are not passed on.
    BattlePointRules::PreCalBuffs(&t, true);
    for (std::uint32_t main : {100u, 105u, 110u}) {
        BattlePointRules::AddToDictionary(main, BattlePointRules::GetValue(&t, main), b);
    }
}

void BattlePointCalculation::FilterBuffBySupport(BuffDictionary& buffs,
                                                 std::uint32_t supportId) const {
    const bool physical = SupportTable::GetAtkType(Support().GetSupporterConfigById(supportId)) ==
                          AttackType::Physical;
    // Any attack kind other than Physical is treated as magic and loses the physical buffs.
    const auto removeType =
        static_cast<std::int32_t>(physical ? BuffAffectType::Magic : BuffAffectType::Physics);
    const BattlePointTable& table = BattlePoint();
    for (auto it = buffs.begin(); it != buffs.end();) {
        const std::uint32_t id = it->first;
        // Ids without a weight row are kept, and the check comes first so that the row is
        // requested only when it exists.
        if (table.ContainsId(id) &&
            table.GetOneBattlePointConfigByBuffId(id).affecttype() == removeType) {
            // Erasing moves the later entries down, so the returned iterator already stands on the
            // next one; advancing it as well would skip an entry.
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
    // Flag i stands for compound i of the current level, so the two lists must keep the same
    // order.
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (!flags[i])
            continue;
        for (std::uint32_t id : Words().GetEntryConfig(compounds.at(i)).buff())
            FindBuffSafely(&buffs, id, 1, 1.0f);
    }
}

}  // namespace Orvex::Config
