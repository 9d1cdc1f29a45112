/*
 * Holds the fixed id tables of combat power and the steps that need nothing but a buff dictionary,
 * and hands whatever reads config tables to a BattlePointCalculation made for that single call.
 * ProcessBuffs turns primary attributes into general ids; PreCalBuffs then folds the supporter and
 * team ids and works the factors into 100, 105 and 110. That order matters: primaries feed 100,
 * 105 and 110, so converting them after PreCalBuffs would leave their share without the factors.
 * Both steps change the caller's dictionary in place.
 */
#include "data/hero/BattlePointRules.h"

#include <utility>

#include "data/core/ICharacterData.h"
#include "data/hero/BattlePointCalculation.h"
#include "data/hero/GuildSkills.h"

namespace Orvex::Config {
namespace {

using BuffDictionary = BattlePointRules::BuffDictionary;

// Pairs consecutive keys with the general ids by position: Forms(350, 15) gives 350 to 101, 351 to
// 112 and so on up to 364 to 159, and Forms(400, 16) reaches one further, 415 to 160. A count
// above 16 would read past the array.
platform::OrderedMap<std::uint32_t, std::uint32_t> Forms(std::uint32_t firstKey,
                                                         std::size_t count) {
    // Order is meaning here: putting an id in the middle shifts the target of every later form in
    // both tables. Append instead, and widen the counts and the range checks below together.
    static constexpr std::uint32_t general[] = {101, 112, 106, 104, 113, 116, 201, 202,
                                                139, 140, 141, 142, 127, 133, 159, 160};
    platform::OrderedMap<std::uint32_t, std::uint32_t> forms;
    for (std::size_t i = 0; i < count; ++i)
        forms.emplace(firstKey + static_cast<std::uint32_t>(i), general[i]);
    return forms;
}

// Takes the keys out in one pass, keeping the order of the rest: the same dictionary as erasing them
// one by one, without moving the rest once per key.
template <class Drop>
void RemoveWhere(BuffDictionary& buffs, Drop drop) {
    // The swap at the end leaves iterators and references into the old dictionary dangling, so
    // callers must look entries up again afterwards.
    BuffDictionary kept;
    kept.reserve(buffs.size());
    for (const auto& [id, value] : buffs) {
        if (!drop(id))
            kept.emplace(id, value);
    }
    buffs.swap(kept);
}

// Must cover exactly the keys Forms(350, 15) makes, 350 to 364; a form outside this range would be
// folded into its general id and still stay in the dictionary.
bool IsSupporterForm(std::uint32_t id) {
    return id >= 350 && id < 365;
}  // the keys of Supportbuff2Calc
bool IsTeamForm(std::uint32_t id) {
    return id >= 400 && id < 416;
}  // the keys of Teambuff2Calc
// Has to match the keys of the conversion table. A primary added there but not here would be
// converted yet kept, and converted again by the next ProcessBuffs.
bool IsPrimary(std::uint32_t id) {
    return id >= 250 && id <= 255;
}  // the keys of the conversions

// Adds the value of every form the dictionary holds onto its general id, in table order; answers
// whether there was one. The forms themselves are removed by the caller: no general id is a form,
// so taking them out later leaves the same dictionary.
bool Fold(BuffDictionary& buffs, const platform::OrderedMap<std::uint32_t, std::uint32_t>& forms) {
    bool folded = false;
    for (const auto& [key, general] : forms) {
        auto it = buffs.find(key);
        if (it == buffs.end())
            continue;
        // Copied before the add: a general id that is new to the dictionary can make its list
        // grow, which invalidates the iterator. With 400 at 0.1 and 101 at 0.2, 101 becomes 0.3
        // while 400 stays until the caller removes it.
        const float value = it->second;
        BattlePointRules::AddToDictionary(general, value, buffs);
        folded = true;
    }
    return folded;
}

}  // namespace

const std::map<std::uint32_t, BattlePointRules::Conversion>&
BattlePointRules::PrimaryAttributeConvertDictionary() {
    // Each factor multiplies the primary's value: 10 of 250 adds 50 to 100 and 10 to 201. Several
    // primaries may feed one target, as 251 and 253 do with 105, and their shares add up.
    static const std::map<std::uint32_t, Conversion> table{
        {250, {{100, 5.0f}, {201, 1.0f}}},
        {251, {{105, 4.0f}, {114, 2.0f}, {200, 2.0f}}},
        {252, {{110, 5.0f}, {202, 1.0f}}},
        {253, {{105, 8.0f}, {117, 1.0f}, {118, 1.0f}}},
        {254, {{110, 3.0f}, {114, 1.0f}, {202, 2.0f}}},
        {255, {{100, 3.0f}, {200, 1.0f}, {201, 2.0f}}},
    };
    return table;
}

const platform::OrderedMap<std::uint32_t, std::uint32_t>& BattlePointRules::Supportbuff2Calc() {
    static const auto table = Forms(350, 15);
    return table;
}

const platform::OrderedMap<std::uint32_t, std::uint32_t>& BattlePointRules::Teambuff2Calc() {
    static const auto table = Forms(400, 16);
    return table;
}

// ---- Dictionary steps ----

void BattlePointRules::ProcessBuffs(BuffDictionary* buffs) {
    if (buffs == nullptr)
        return;
    const auto& conversions = PrimaryAttributeConvertDictionary();
    // Lets a dictionary without primaries skip the rebuild in RemoveWhere.
    bool converted = false;
    // Walks the conversion table rather than the dictionary, because the adds below change the
    // dictionary. Targets that are new are therefore appended by ascending primary, whatever order
    // the primaries were added in.
    for (const auto& [key, parts] : conversions) {
        auto it = buffs->find(key);
        if (it == buffs->end())
            continue;
        // Taken by value since the first add may move the entries and leave the iterator invalid
        // for the remaining parts.
        const float v = it->second;
        for (const auto& [id, factor] : parts)
            AddToDictionary(id, factor * v, *buffs);
        converted = true;
    }
    // No target is itself a primary attribute, so the primaries can go after all conversions.
    if (converted)
        RemoveWhere(*buffs, IsPrimary);
}

// Leaves 100, 105 and 110 as finished values and removes what went into them. A second call finds
// no factors, reads them as 0 and so changes nothing. The three entries exist afterwards even if
// the dictionary had none of them.
void BattlePointRules::PreCalBuffs(BuffDictionary* buffs, bool isSupporter) {
    if (buffs == nullptr)
        return;
    BuffDictionary& b = *buffs;
    // Both folds come before the formulas, as they feed factors such as 101, 106, 112 and 160.
    // When isSupporter is false the ids 350 to 364 are neither folded nor removed.
    const bool supporterForms = isSupporter && Fold(b, Supportbuff2Calc());
    const bool teamForms = Fold(b, Teambuff2Calc());
    // An absent id reads as 0, which makes its factor 1 and its flat part nothing, and the lookup
    // inserts no entry.
    const auto v = [&b](std::uint32_t id) { return GetValue(&b, id); };
    // Percentages multiply first and the flat part comes last, unscaled: 105 at 1000 with 106 at
    // 0.2, 155 at 0.1 and 151 at 50 gives 1000 * 1.2 * 1.1 + 50 = 1370.
    b[105] = (v(105) * (1.0f + v(106))) * (1.0f + v(155)) + v(151);
    // 101 and 160 are summed into one factor while 154 and 157 each multiply on their own: 100 at
    // 200 with 101 at 0.3, 160 at 0.2, 154 at 0.1 and 150 at 10 gives 200 * 1.5 * 1.1 + 10 = 340.
    // Regrouping the brackets can change the last bits of the single-precision result.
    b[100] = ((v(100) * ((1.0f + v(101)) + v(160))) * (1.0f + v(154))) * (1.0f + v(157)) + v(150);
    // Reads 160 and 157 again, so no factor may be removed until this line is done.
    b[110] = ((v(110) * ((1.0f + v(112)) + v(160))) * (1.0f + v(156))) * (1.0f + v(157)) + v(152);
    // The folded forms and the factors the formulas consumed, in one pass.
    RemoveWhere(b, [supporterForms, teamForms](std::uint32_t id) {
        if (supporterForms && IsSupporterForm(id))
            return true;
        if (teamForms && IsTeamForm(id))
            return true;
        // Lists each id the three formulas read besides 100, 105 and 110. A factor added to a
        // formula belongs here too, or it stays beside the result that already contains it and is
        // applied again by another PreCalBuffs.
        switch (id) {
            case 106:
            case 155:
            case 151:
            case 101:
            case 160:
            case 154:
            case 157:
            case 150:
            case 112:
            case 156:
            case 152:
                return true;
            default:
                return false;
        }
    });
}

float BattlePointRules::GetValue(const BuffDictionary* buffs, std::uint32_t id) {
    if (buffs == nullptr)
        return 0.0f;
    // Uses find rather than the index operator, which would insert a zero entry and change the
    // walk order.
    auto it = buffs->find(id);
    return it == buffs->end() ? 0.0f : it->second;
}

// An id already held keeps its place in the order and a new one goes to the end, so the order of
// the sources decides the order in which the buffs are walked.
void BattlePointRules::AddToDictionary(std::uint32_t id, float value, BuffDictionary& buffs) {
    auto [it, added] = buffs.try_emplace(id, value);
    if (!added)
        it.value() = it->second + value;
}

// Needs no config table, so it works on the dictionary directly. It adds rather than sets: a
// second call on the same dictionary raises both ids to 0.10.
void BattlePointRules::AddMonthCardBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs) {
    if (!cData.HaveMonthCard())
        return;
    AddToDictionary(300, 0.05f, buffs);
    AddToDictionary(301, 0.05f, buffs);
}

void BattlePointRules::SetGuildSkillsSource(GuildSkillsSource source) {
    // The namespace is needed: the bare name would find this member first and call itself without
    // end.
    Config::SetGuildSkillsSource(std::move(source));
}

// ---- Everything that reads tables runs as one calculation ----

std::uint32_t BattlePointRules::CalculateBattlePoint(const Data::ICharacterData& cData,
                                                     BuffDictionary* buffs) {
    // The calculation object lives for this statement only, as in the forwarders below.
    // Consecutive calls share nothing through it and may meet different table editions when one is
    // published in between.
    return BattlePointCalculation().CalculateBattlePoint(cData, buffs);
}
std::uint32_t BattlePointRules::Calculate(const BuffDictionary& buffs, std::int32_t cLevel,
                                          const BuffDictionary* realBuffs) {
    return BattlePointCalculation().Calculate(buffs, cLevel, realBuffs);
}
float BattlePointRules::GetBattlePoint(std::uint32_t buffId, float currentAttribute,
                                       std::int32_t buffLevel, const BuffDictionary* buffs) {
    return BattlePointCalculation().GetBattlePoint(buffId, currentAttribute, buffLevel, buffs);
}
std::uint32_t BattlePointRules::CalculateSkill(const Data::ICharacterData& cData,
                                               std::uint32_t level) {
    return BattlePointCalculation().CalculateSkill(cData, level);
}
std::uint32_t BattlePointRules::CalculateEquipBattlePoint(const EquipPiece& piece,
                                                          std::int32_t promotion) {
    return BattlePointCalculation().CalculateEquipBattlePoint(piece, promotion);
}
std::uint32_t BattlePointRules::CalculateEquipBattlePoint(const Data::ICharacterData& cData,
                                                          std::uint32_t equipId) {
    return BattlePointCalculation().CalculateEquipBattlePoint(cData, equipId);
}
void BattlePointRules::FindBuffSafely(BuffDictionary* buffs, std::uint32_t id, std::int32_t rank,
                                      float ratio) {
    BattlePointCalculation().FindBuffSafely(buffs, id, rank, ratio);
}
void BattlePointRules::AddEquipBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs) {
    BattlePointCalculation().AddEquipBuffs(cData, buffs);
}
void BattlePointRules::AddEquipBuff(const Data::ICharacterData& cData, BuffDictionary& buffs,
                                    std::uint32_t equipId) {
    BattlePointCalculation().AddEquipBuff(cData, buffs, equipId);
}
void BattlePointRules::AddEquipBuff(const Data::ICharacterData& cData, BuffDictionary& buffs,
                                    std::uint32_t equipEid, std::uint32_t equipLevel,
                                    std::uint32_t equipDropLevel) {
    BattlePointCalculation().AddEquipBuff(cData, buffs, equipEid, equipLevel, equipDropLevel);
}
void BattlePointRules::AddGemBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs) {
    BattlePointCalculation().AddGemBuffs(cData, buffs);
}
void BattlePointRules::AddBlessBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs) {
    BattlePointCalculation().AddBlessBuffs(cData, buffs);
}
void BattlePointRules::AddCharacterBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs,
                                         std::int32_t cLevel, std::int32_t cPro) {
    BattlePointCalculation().AddCharacterBuffs(cData, buffs, cLevel, cPro);
}
void BattlePointRules::AddArtifactBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs) {
    BattlePointCalculation().AddArtifactBuffs(cData, buffs);
}
void BattlePointRules::AddArtifactBuff(const Data::ICharacterData& cData, std::uint32_t id,
                                       BuffDictionary& buffs) {
    BattlePointCalculation().AddArtifactBuff(cData, id, buffs);
}
void BattlePointRules::AddArtifactBuff(const Data::ICharacterData& cData,
                                       const Data::IArtifactData* arti, BuffDictionary& buffs) {
    BattlePointCalculation().AddArtifactBuff(cData, arti, buffs);
}
void BattlePointRules::AddAssistArtifactBuff(const Data::ICharacterData& cData, std::uint32_t id,
                                             BuffDictionary& buffs) {
    BattlePointCalculation().AddAssistArtifactBuff(cData, id, buffs);
}
void BattlePointRules::AddTeamBuff(const Data::ICharacterData& cData, BuffDictionary& buffs) {
    BattlePointCalculation().AddTeamBuff(cData, buffs);
}
void BattlePointRules::AddOneSupporterTeamBuff(const Data::ICharacterData& cData,
                                               BuffDictionary* buffs, std::uint32_t id) {
    BattlePointCalculation().AddOneSupporterTeamBuff(cData, buffs, id);
}
void BattlePointRules::AddGuildBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs) {
    BattlePointCalculation().AddGuildBuffs(cData, buffs);
}
void BattlePointRules::AddFashionBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs) {
    BattlePointCalculation().AddFashionBuffs(cData, buffs);
}
void BattlePointRules::GetGoldExpBuffs(const Data::ICharacterData& cData, BuffDictionary* buffs) {
    BattlePointCalculation().GetGoldExpBuffs(cData, buffs);
}
std::int32_t BattlePointRules::CalculateBlessTierCount(const Data::ICharacterData& cData) {
    return BattlePointCalculation().CalculateBlessTierCount(cData);
}
// Goes straight to the valuation, not through SupporterTerms and its memo, and covers the line-up
// alone; assisting supporters are a separate sum.
std::uint32_t BattlePointRules::CalculateSupporter(const Data::ICharacterData& cData,
                                                   std::int32_t cLevel) {
    return BattlePointCalculation().CalculateSupporter(cData, cLevel);
}
std::uint32_t BattlePointRules::CalculateAssistSupporter(const Data::ICharacterData& cData,
                                                         std::int32_t level) {
    return BattlePointCalculation().CalculateAssistSupporter(cData, level);
}
void BattlePointRules::AddSupporterBuffs(const Data::ICharacterData& cData,
                                         std::uint32_t supporterId, BuffDictionary* buffs) {
    BattlePointCalculation().AddSupporterBuffs(cData, supporterId, buffs);
}
// Puts in only 100, 105 and 110, already finished by ProcessBuffs and PreCalBuffs, whereas
// AddSupporterBuffs adds raw buffs that still need both steps.
void BattlePointRules::AddAssistSupporterBuffs(const Data::ICharacterData& cData,
                                               std::uint32_t supporterId, BuffDictionary* buffs) {
    BattlePointCalculation().AddAssistSupporterBuffs(cData, supporterId, buffs);
}
void BattlePointRules::FilterBuffBySupport(BuffDictionary& buffs, std::uint32_t supportId) {
    BattlePointCalculation().FilterBuffBySupport(buffs, supportId);
}
// A null artifact is passed on as it is; the calculation checks it and leaves the dictionary
// alone. The same goes for a null god word below.
void BattlePointRules::AddSupporterArtifactBuff(const Data::ISupporterArtifactData* artifact,
                                                BuffDictionary& buffs) {
    BattlePointCalculation().AddSupporterArtifactBuff(artifact, buffs);
}
void BattlePointRules::AddSupporterGodWordBuff(const Data::IGodWordData* godWord,
                                               BuffDictionary& buffs) {
    BattlePointCalculation().AddSupporterGodWordBuff(godWord, buffs);
}
std::uint32_t BattlePointRules::CalculateTowerBattlePoint(const Data::ITowerCharacterData& cData,
                                                          BuffDictionary* buffs) {
    return BattlePointCalculation().CalculateTowerBattlePoint(cData, buffs);
}
std::uint32_t BattlePointRules::CalculateTowerSupporter(const Data::ITowerCharacterData& cData) {
    return BattlePointCalculation().CalculateTowerSupporter(cData);
}
void BattlePointRules::AddTowerCharacterBuffs(const Data::ITowerCharacterData& cData,
                                              BuffDictionary& buffs) {
    BattlePointCalculation().AddTowerCharacterBuffs(cData, buffs);
}
void BattlePointRules::AddTowerArtifactBuffs(const Data::ITowerCharacterData& cData,
                                             BuffDictionary& buffs) {
    BattlePointCalculation().AddTowerArtifactBuffs(cData, buffs);
}
void BattlePointRules::AddTowerPassiveBuffs(const Data::ITowerCharacterData& cData,
                                            BuffDictionary& buffs) {
    BattlePointCalculation().AddTowerPassiveBuffs(cData, buffs);
}
void BattlePointRules::AddWeeklyTowerBuffs(const Data::ITowerCharacterData& cData,
                                           BuffDictionary& buffs) {
    BattlePointCalculation().AddWeeklyTowerBuffs(cData, buffs);
}
void BattlePointRules::AddTowerTeamBuff(const Data::ITowerCharacterData& cData,
                                        BuffDictionary* buffs) {
    BattlePointCalculation().AddTowerTeamBuff(cData, buffs);
}
void BattlePointRules::AddTowerSupporterBuffs(std::uint32_t supporterId,
                                              std::uint32_t supporterRank,
                                              std::uint32_t /*supporterSkillLevel*/,
                                              BuffDictionary* buffs) {
    BattlePointCalculation().AddTowerSupporterBuffs(supporterId, supporterRank, buffs);
}

}  // namespace Orvex::Config
