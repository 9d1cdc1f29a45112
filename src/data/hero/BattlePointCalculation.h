// One combat-power calculation: the rules of BattlePointRules run against tables held from their
// first use to the end, so the calculation sees one edition of every table and fetches each once.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "data/hero/BattlePointRules.h"

namespace Orvex::Config {

class ArtifactTable;
class BattlePointTable;
class BlessSuitConfigTable;
class BlessTable;
class BuffsPropertyTable;
class EquipBasicTable;
class EquipTable;
class GemTable;
class GodWordsTable;
class HeroUpgradeTable;
class ItemTable;
class OneBattlePoint;
class OneBuff;
class OneSkill;
class PromotionConfigTable;
class ShowTable;
class SkillTable;
class SupportArtifactTable;
class SupportTable;
class TowerHeroUpgradeTable;
class TowerPassiveSkillTable;
class TowerSupporterTable;
class TowerWeeklyBuffTable;
class WordsTable;

// The supporter terms (line-up and assisting supporters) of the last calculation beside every value
// they were read from, the tables included: a calculation that reads the same values answers the
// same terms without valuing the supporters again. Kept across calculations by a caller that
// recomputes one character often (the aggregate); main thread.
class SupporterTermsMemo {
private:
    friend class BattlePointCalculation;
    static constexpr std::size_t kTables = 7;
    std::vector<std::uint32_t> key_;
    std::vector<std::uint32_t> reading_;
    // Held, so that a table published later cannot take an address the key compares.
    std::array<std::shared_ptr<const void>, kTables> tables_;
    std::uint32_t terms_ = 0;
    bool valid_ = false;
};

// The parts of one character's combat power that its internal promotion stage does not read (the
// stage moves the hero's own buffs and the blessing's tiers, nothing else), kept from one count for
// the next count of the same character at another stage: the dictionary of the sources added
// before the stage's (equipment and gems) and the skill, supporter and artifact terms, beside the
// promotion level and the table editions they were valued on.
class StageFreeTerms {
private:
    friend class BattlePointCalculation;
    BattlePointRules::BuffDictionary before_;
    std::uint32_t terms_ = 0;
    std::uint32_t level_ = 0;
    std::vector<std::shared_ptr<const void>> tables_;
    bool valid_ = false;
};

class BattlePointCalculation {
public:
    using BuffDictionary = BattlePointRules::BuffDictionary;

    // ---- Tables: the published instance, held from its first use; a table not loaded fails ----
// clang-format off
#define ORVEX_BATTLE_POINT_TABLES(X)                                                          \
  X(BattlePoint, BattlePointTable) X(Buffs, BuffsPropertyTable) X(Skill, SkillTable)            \
  X(HeroUpgrade, HeroUpgradeTable) X(Promotion, PromotionConfigTable) X(Item, ItemTable)        \
  X(Equip, EquipTable) X(EquipBasic, EquipBasicTable) X(Gem, GemTable) X(Bless, BlessTable)     \
  X(BlessSuit, BlessSuitConfigTable) X(Artifact, ArtifactTable) X(Support, SupportTable)        \
  X(SupportArtifact, SupportArtifactTable) X(GodWords, GodWordsTable) X(Words, WordsTable)      \
  X(Show, ShowTable) X(TowerHeroUpgrade, TowerHeroUpgradeTable)                                 \
  X(TowerPassiveSkill, TowerPassiveSkillTable) X(TowerWeeklyBuff, TowerWeeklyBuffTable)         \
  X(TowerSupporter, TowerSupporterTable)
// clang-format on
#define ORVEX_BATTLE_POINT_ACCESSOR(Name, Type)   \
    const Type& Name() const {                    \
        return Name##_ ? *Name##_ : Load##Name(); \
    }
    ORVEX_BATTLE_POINT_TABLES(ORVEX_BATTLE_POINT_ACCESSOR)
#undef ORVEX_BATTLE_POINT_ACCESSOR
    // A table of the caller's in place of the published one (the local server values with its own
    // copies, which are never published).
#define ORVEX_BATTLE_POINT_USE(Name, Type)        \
    void Use(std::shared_ptr<const Type> table) { \
        Name##_ = std::move(table);               \
    }
    ORVEX_BATTLE_POINT_TABLES(ORVEX_BATTLE_POINT_USE)
#undef ORVEX_BATTLE_POINT_USE

    // Supporter terms answered from (and kept in) `memo` while this calculation lives; null for none.
    void UseSupporterMemo(SupporterTermsMemo* memo) {
        supporterMemo_ = memo;
    }

    // ---- The operations of BattlePointRules, in the same order ----
    std::uint32_t CalculateBattlePoint(const Data::ICharacterData& cData,
                                       BuffDictionary* buffs) const;
    // CalculateBattlePoint(cData, nullptr), with the stage-free terms taken from `kept` when they
    // were valued at the same promotion level on the tables published now, and kept in it
    // otherwise. `kept` belongs to one character whose record differs between the counts in its
    // internal stage at most (the caller's to know).
    std::uint32_t CalculateBattlePoint(const Data::ICharacterData& cData,
                                       StageFreeTerms& kept) const;
    std::uint32_t Calculate(const BuffDictionary& buffs, std::int32_t cLevel,
                            const BuffDictionary* realBuffs) const;
    float GetBattlePoint(std::uint32_t buffId, float currentAttribute, std::int32_t buffLevel,
                         const BuffDictionary* buffs) const;
    std::uint32_t CalculateSkill(const Data::ICharacterData& cData, std::uint32_t level) const;
    std::uint32_t CalculateEquipBattlePoint(const BattlePointRules::EquipPiece& piece,
                                            std::int32_t promotion) const;
    std::uint32_t CalculateEquipBattlePoint(const Data::ICharacterData& cData,
                                            std::uint32_t equipId) const;

    void FindBuffSafely(BuffDictionary* buffs, std::uint32_t id, std::int32_t rank,
                        float ratio) const;

    void AddEquipBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs) const;
    void AddEquipBuff(const Data::ICharacterData& cData, BuffDictionary& buffs,
                      std::uint32_t equipId) const;
    void AddEquipBuff(const Data::ICharacterData& cData, BuffDictionary& buffs,
                      std::uint32_t equipEid, std::uint32_t equipLevel,
                      std::uint32_t equipDropLevel) const;
    // The piece's drop level as it is (0 is no level of the table).
    void AddEquipBuff(BuffDictionary& buffs, const BattlePointRules::EquipPiece& piece) const;
    void AddGemBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs) const;
    void AddBlessBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs) const;
    void AddCharacterBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs,
                           std::int32_t cLevel, std::int32_t cPro) const;
    void AddArtifactBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs) const;
    void AddArtifactBuff(const Data::ICharacterData& cData, std::uint32_t id,
                         BuffDictionary& buffs) const;
    void AddArtifactBuff(const Data::ICharacterData& cData, const Data::IArtifactData* arti,
                         BuffDictionary& buffs) const;
    void AddAssistArtifactBuff(const Data::ICharacterData& cData, std::uint32_t id,
                               BuffDictionary& buffs) const;
    void AddTeamBuff(const Data::ICharacterData& cData, BuffDictionary& buffs) const;
    void AddOneSupporterTeamBuff(const Data::ICharacterData& cData, BuffDictionary* buffs,
                                 std::uint32_t id) const;
    void AddGuildBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs) const;
    void AddFashionBuffs(const Data::ICharacterData& cData, BuffDictionary& buffs) const;
    void GetGoldExpBuffs(const Data::ICharacterData& cData, BuffDictionary* buffs) const;
    std::int32_t CalculateBlessTierCount(const Data::ICharacterData& cData) const;

    std::uint32_t CalculateSupporter(const Data::ICharacterData& cData, std::int32_t cLevel) const;
    std::uint32_t CalculateAssistSupporter(const Data::ICharacterData& cData,
                                           std::int32_t level) const;
    void AddSupporterBuffs(const Data::ICharacterData& cData, std::uint32_t supporterId,
                           BuffDictionary* buffs) const;
    void AddAssistSupporterBuffs(const Data::ICharacterData& cData, std::uint32_t supporterId,
                                 BuffDictionary* buffs) const;
    void FilterBuffBySupport(BuffDictionary& buffs, std::uint32_t supportId) const;
    void AddSupporterArtifactBuff(const Data::ISupporterArtifactData* artifact,
                                  BuffDictionary& buffs) const;
    void AddSupporterGodWordBuff(const Data::IGodWordData* godWord, BuffDictionary& buffs) const;

    std::uint32_t CalculateTowerBattlePoint(const Data::ITowerCharacterData& cData,
                                            BuffDictionary* buffs) const;
    std::uint32_t CalculateTowerSupporter(const Data::ITowerCharacterData& cData) const;
    void AddTowerCharacterBuffs(const Data::ITowerCharacterData& cData,
                                BuffDictionary& buffs) const;
    void AddTowerArtifactBuffs(const Data::ITowerCharacterData& cData, BuffDictionary& buffs) const;
    void AddTowerPassiveBuffs(const Data::ITowerCharacterData& cData, BuffDictionary& buffs) const;
    void AddWeeklyTowerBuffs(const Data::ITowerCharacterData& cData, BuffDictionary& buffs) const;
    void AddTowerTeamBuff(const Data::ITowerCharacterData& cData, BuffDictionary* buffs) const;
    void AddTowerSupporterBuffs(std::uint32_t supporterId, std::uint32_t supporterRank,
                                BuffDictionary* buffs) const;

    // ---- Shared steps ----
    // "The level-1 value of buff x": the buff entry's strict value at level 1, under its BuffId.
    void AddLevelOneValue(std::uint32_t buffEntryId, BuffDictionary& buffs) const;
    // The strict value of a buff entry at a level, under its BuffId.
    void AddBuffValue(std::uint32_t buffEntryId, std::uint32_t level, BuffDictionary& buffs) const;
    // The first value of the first value group of the skill's property at position (from 0); a
    // missing property, group or value fails with std::out_of_range.
    static float PropertyValue(const OneSkill& skill, std::uint32_t position);
    // The skill's first value at property position, under the skill's SkillId.
    void AddSkillValue(std::uint32_t skillId, std::uint32_t position, BuffDictionary& buffs) const;

    // A float truncated toward zero into uint32: NaN and negatives give 0, 2^32 and more the maximum.
    static std::uint32_t ToUInt32(float value);

private:
    // GetBattlePoint for a row already in hand.
    float ValueOf(const OneBattlePoint& row, float currentAttribute, std::int32_t buffLevel,
                  const BuffDictionary* buffs) const;
    // AddTeamBuff into an empty dictionary, made once per calculation: the line-up and every
    // assisting supporter start from it.
    const BuffDictionary& TeamBuffs(const Data::ICharacterData& cData) const;
    // CalculateSupporter plus CalculateAssistSupporter, through the memo when there is one.
    std::uint32_t SupporterTerms(const Data::ICharacterData& cData, std::int32_t cLevel) const;
    // Everything the supporter terms read from the character, in a fixed order.
    static void ReadSupporterInputs(const Data::ICharacterData& cData, std::int32_t cLevel,
                                    std::vector<std::uint32_t>& out);
    // The editions this calculation holds (null: not used), in table order; whether each of
    // `tables` is the one published now.
    std::vector<std::shared_ptr<const void>> HeldTables() const;
    static bool Published(const std::vector<std::shared_ptr<const void>>& tables);
    // The published editions of the tables the supporter terms read (null when not loaded).
    static std::array<std::shared_ptr<const void>, SupporterTermsMemo::kTables> SupporterTables();

    SupporterTermsMemo* supporterMemo_ = nullptr;

    mutable std::unique_ptr<BuffDictionary> teamBuffs_;
    // Working dictionaries reused (cleared, capacity kept) by the steps that build one, value it and
    // drop it: the carried artifacts, and the line-up and assisting supporters.
    mutable BuffDictionary artifactScratch_;
    mutable BuffDictionary supporterScratch_;
#define ORVEX_BATTLE_POINT_MEMBER(Name, Type) \
    const Type& Load##Name() const;           \
    mutable std::shared_ptr<const Type> Name##_;
    ORVEX_BATTLE_POINT_TABLES(ORVEX_BATTLE_POINT_MEMBER)
#undef ORVEX_BATTLE_POINT_MEMBER
};

}  // namespace Orvex::Config
