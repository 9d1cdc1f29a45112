// Combat power: the one number a hero with its supporters, a supporter alone or the tower hero is
// worth, valued from the buff dictionary that every source of strength fills (and that doubles as
// the attribute sheet). Static and stateless; a dictionary given by pointer may be null (each
// operation says what it then does), one given by reference is required.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "platform/base/OrderedMap.h"

namespace Orvex::Data {
class ICharacterData;
class ITowerCharacterData;
class IArtifactData;
class IGodWordData;
class ISupporterArtifactData;
}  // namespace Orvex::Data

namespace Orvex::Config {

class BattlePointRules {
public:
    // Buff id to its summed single-precision value, walked in insertion order (an erase keeps the order
    // of the rest). Kept in one contiguous list: the calculation adds, copies and walks these often.
    using BuffDictionary = tsl::ordered_map<std::uint32_t, float, std::hash<std::uint32_t>,
                                            std::equal_to<std::uint32_t>,
                                            std::allocator<std::pair<std::uint32_t, float>>,
                                            std::vector<std::pair<std::uint32_t, float>>>;
    using Conversion = std::vector<std::pair<std::uint32_t, float>>;  // (buff id, factor), in order
    // Guild skill ids at a guild level (the guild table's GetSkillsByLevel).
    using GuildSkillsSource = std::function<std::vector<std::uint32_t>(std::uint32_t guildLevel)>;

    // Primary attributes 250 to 255 and what each turns into, by ascending key.
    static const std::map<std::uint32_t, Conversion>& PrimaryAttributeConvertDictionary();
    // Supporter-only (350-364) and team (400-415) buff ids to the general id they count as.
    static const platform::OrderedMap<std::uint32_t, std::uint32_t>& Supportbuff2Calc();
    static const platform::OrderedMap<std::uint32_t, std::uint32_t>& Teambuff2Calc();

    // ---- Valuing ----
    // The character's combat power; buffs (may be null) is filled with the hero's own buffs, primary
    // attributes converted, on top of what it holds.
    static std::uint32_t CalculateBattlePoint(const Data::ICharacterData& cData,
                                              BuffDictionary* buffs);
    // A dictionary's combat power at promotion level cLevel; related buffs are read from realBuffs,
    // or from buffs when it is null. Contributions sum in double, rounded once to float, saturated.
    static std::uint32_t Calculate(const BuffDictionary& buffs, std::int32_t cLevel,
                                   const BuffDictionary* realBuffs);
    // The value of one buff (0 on any error); buffs (may be null) holds the related buffs.
    static float GetBattlePoint(std::uint32_t buffId, float currentAttribute,
                                std::int32_t buffLevel, const BuffDictionary* buffs);
    // The equipped skills; a rune counts 1.25 times.
    static std::uint32_t CalculateSkill(const Data::ICharacterData& cData, std::uint32_t level);
    // A piece of equipment as the record holds it: a client's model and a server's stored record
    // both build one. A drop level of 0 counts as the promotion level it is valued at.
    struct EquipPiece {
        std::uint32_t Eid = 0;
        std::uint32_t Level = 0;
        std::uint32_t DropLevel = 0;
    };
    // One piece alone at promotion level `promotion`: what bagged and worn pieces are compared by
    // (the better-piece point, the one-key equip). A broken piece counts what it added before the
    // error.
    static std::uint32_t CalculateEquipBattlePoint(const EquipPiece& piece, std::int32_t promotion);
    // The character's piece `equipId` so, at its promotion level; 0 for a piece it does not own.
    static std::uint32_t CalculateEquipBattlePoint(const Data::ICharacterData& cData,
                                                   std::uint32_t equipId);

    // ---- Dictionary steps (null does nothing) ----
    static void ProcessBuffs(BuffDictionary* buffs);
    static void PreCalBuffs(BuffDictionary* buffs, bool isSupporter);
    static float GetValue(const BuffDictionary* buffs, std::uint32_t id);  // 0 when null or absent
    static void AddToDictionary(std::uint32_t id, float value, BuffDictionary& buffs);
    // The buff entry id's safe value at level rank times ratio, under its BuffId; nothing for a null
    // dictionary or an entry the buff table lacks.
    static void FindBuffSafely(BuffDictionary* buffs, std::uint32_t id, std::int32_t rank,
                               float ratio);

    // ---- Sources of the hero ----
    static void AddEquipBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs);
    // Never fails: an error of the piece is swallowed, what it added before stays.
    static void AddEquipBuff(const Data::ICharacterData& cData, BuffDictionary& buffs,
                             std::uint32_t equipId);
    static void AddEquipBuff(const Data::ICharacterData& cData, BuffDictionary& buffs,
                             std::uint32_t equipEid, std::uint32_t equipLevel,
                             std::uint32_t equipDropLevel);
    static void AddGemBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs);
    // Never fails: an error is logged and what was added before it stays.
    static void AddBlessBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs);
    static void AddCharacterBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs,
                                  std::int32_t cLevel, std::int32_t cPro);
    static void AddArtifactBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs);
    static void AddArtifactBuff(const Data::ICharacterData& cData, std::uint32_t id,
                                BuffDictionary& buffs);
    static void AddArtifactBuff(const Data::ICharacterData& cData, const Data::IArtifactData* arti,
                                BuffDictionary& buffs);
    // A carried, not current artifact: a third of its 100, 105 and 110.
    static void AddAssistArtifactBuff(const Data::ICharacterData& cData, std::uint32_t id,
                                      BuffDictionary& buffs);
    static void AddTeamBuff(const Data::ICharacterData& cData, BuffDictionary& buffs);
    static void AddOneSupporterTeamBuff(const Data::ICharacterData& cData, BuffDictionary* buffs,
                                        std::uint32_t id);
    static void AddGuildBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs);
    static void AddFashionBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs);
    static void AddMonthCardBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs);
    // AddGuildBuffs then AddMonthCardBuffs; into a dictionary of its own when buffs is null.
    static void GetGoldExpBuffs(const Data::ICharacterData& cData, BuffDictionary* buffs);
    // How many tier bonuses of the current blessing the worn pieces reach (0 to 3).
    static std::int32_t CalculateBlessTierCount(const Data::ICharacterData& cData);

    // ---- Supporters ----
    static std::uint32_t CalculateSupporter(const Data::ICharacterData& cData, std::int32_t cLevel);
    static std::uint32_t CalculateAssistSupporter(const Data::ICharacterData& cData,
                                                  std::int32_t level);
    // Into a dictionary of their own when buffs is null.
    static void AddSupporterBuffs(const Data::ICharacterData& cData, std::uint32_t supporterId,
                                  BuffDictionary* buffs);
    static void AddAssistSupporterBuffs(const Data::ICharacterData& cData,
                                        std::uint32_t supporterId, BuffDictionary* buffs);
    // Drops the buffs whose weight row counts for the other attack kind than the supporter's.
    static void FilterBuffBySupport(BuffDictionary& buffs, std::uint32_t supportId);
    // Nothing for a null artifact or god word.
    static void AddSupporterArtifactBuff(const Data::ISupporterArtifactData* artifact,
                                         BuffDictionary& buffs);
    static void AddSupporterGodWordBuff(const Data::IGodWordData* godWord, BuffDictionary& buffs);
    static float CalcSupportAttrRation(const Data::ICharacterData&) { return 1.0f; }

    // ---- The tower hero (always at promotion level 4) ----
    static std::uint32_t CalculateTowerBattlePoint(const Data::ITowerCharacterData& cData,
                                                   BuffDictionary* buffs);
    static std::uint32_t CalculateTowerSupporter(const Data::ITowerCharacterData& cData);
    static void AddTowerCharacterBuffs(const Data::ITowerCharacterData& cData,
                                       BuffDictionary& buffs);
    static void AddTowerArtifactBuffs(const Data::ITowerCharacterData& cData,
                                      BuffDictionary& buffs);
    static void AddTowerPassiveBuffs(const Data::ITowerCharacterData& cData, BuffDictionary& buffs);
    static void AddWeeklyTowerBuffs(const Data::ITowerCharacterData& cData, BuffDictionary& buffs);
    static void AddTowerTeamBuff(const Data::ITowerCharacterData& cData, BuffDictionary* buffs);
    // The skill level is accepted and changes nothing.
    static void AddTowerSupporterBuffs(std::uint32_t supporterId, std::uint32_t supporterRank,
                                       std::uint32_t supporterSkillLevel, BuffDictionary* buffs);

    // The guild table's answer for AddGuildBuffs; without one a guild grants no skills. Main thread.
    static void SetGuildSkillsSource(GuildSkillsSource source);
};

}  // namespace Orvex::Config
