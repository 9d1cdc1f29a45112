/*
 * Turns a hero's gear, gems, blessings, artifacts, team, guild and fashions into a combat power
 * number. The Add methods sum these sources into one dictionary of buff id to value,
 * BattlePointRules::ProcessBuffs then works on the whole dictionary, and Calculate prices its
 * entries through the BattlePoint table. Equipped skills, supporters and the artifact bonus are
 * added as separate whole numbers. The values are floats, so the order in which sources are added
 * is part of the result. Tables are fetched at first use and then held, so one object keeps
 * counting with the same ones.
 */
#include "data/hero/BattlePointCalculation.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/core/IArtifactData.h"
#include "data/core/ICharacterData.h"
#include "data/core/ISkillData.h"
#include "data/core/ItemTable.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/BlessSuitConfigTable.h"
#include "data/gear/BlessTable.h"
#include "data/gear/EquipBasicTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/GemTable.h"
#include "data/gear/GodWordsTable.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/WordsTable.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/GuildSkills.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/hero/SkillTable.h"
#include "data/idle/TowerHeroUpgradeTable.h"
#include "data/idle/TowerPassiveSkillTable.h"
#include "data/idle/TowerSupporterTable.h"
#include "data/idle/TowerWeeklyBuffTable.h"
#include "framework/FlintLog.h"

namespace Orvex::Config {
namespace {

// Fills the slot at the first use and then returns the same table, so a table published later does
// not change a count under way. A failed attempt leaves the slot empty, and the next call tries
// again.
template <class T>
const T& Held(std::shared_ptr<const T>& slot) {
    if (!slot) {
        slot = T::Instance();
        if (!slot)
            throw std::logic_error("combat power: the " + T::TableName() + " table is not loaded");
    }
    return *slot;
}

}  // namespace

// Defines one Load method per entry of the table list. The methods are const yet fill their slot,
// so the slot members have to be mutable.
#define ORVEX_BATTLE_POINT_ACCESSOR(Name, Type)              \
    const Type& BattlePointCalculation::Load##Name() const { \
        return Held(Name##_);                                \
    }
ORVEX_BATTLE_POINT_TABLES(ORVEX_BATTLE_POINT_ACCESSOR)
#undef ORVEX_BATTLE_POINT_ACCESSOR

std::uint32_t BattlePointCalculation::ToUInt32(float value) {
    if (!(value > 0.0f))
        return 0;  // NaN too
    // Converting a float of 2^32 or more to a 32-bit integer is undefined in C++, hence the cap;
    // 4294967296.0f is exactly 2^32. Below it the fraction is dropped: 12.9 gives 12.
    if (value >= 4294967296.0f)
        return 4294967295u;
    return static_cast<std::uint32_t>(value);
}

// ---- Valuing ----

float BattlePointCalculation::GetBattlePoint(std::uint32_t buffId, float currentAttribute,
                                             std::int32_t buffLevel,
                                             const BuffDictionary* buffs) const {
    try {
        return ValueOf(BattlePoint().GetOneBattlePointConfigByBuffId(buffId), currentAttribute,
                       buffLevel, buffs);
    } catch (const std::exception&) {
        return 0.0f;
    }
}

// The plain value is point * attribute / denominator: 50 * 200 / 10 = 1000. For a row with related
// buffs the point is first scaled by the largest related value as a percentage: with related
// values 20 and 5 the result is 0.2 * 50 * 200 / 10 = 200. Null buffs or a first related id of 0
// choose the plain form.
float BattlePointCalculation::ValueOf(const OneBattlePoint& row, float currentAttribute,
                                      std::int32_t buffLevel, const BuffDictionary* buffs) const {
    try {
        const float point = BattlePoint().GetBattlePointByLevel(row, buffLevel);
        if (buffs != nullptr && row.relatedbuff_size() > 0 && row.relatedbuff(0) != 0) {
            float m = 0.0f;
            bool first = true;
            for (std::uint32_t related : row.relatedbuff()) {
                const float v = BattlePointRules::GetValue(buffs, related);
                // The first value is taken whatever its sign, so related values of -5 and -3 give
                // -3; comparing with the initial 0 alone would give 0.
                if (first || v > m)
                    m = v;
                first = false;
            }
            return ((m / 100.0f) * point) * currentAttribute / row.denominator();
        }
        return (point * currentAttribute) / row.denominator();
    } catch (const std::exception&) {
        return 0.0f;
    }
}

std::uint32_t BattlePointCalculation::Calculate(const BuffDictionary& buffs, std::int32_t cLevel,
                                                const BuffDictionary* realBuffs) const {
    const BattlePointTable& table = BattlePoint();
    // Null realBuffs does not switch the related-buff scaling off; the dictionary being valued
    // then serves as its own source.
    const BuffDictionary* related = realBuffs != nullptr ? realBuffs : &buffs;
    double sum = 0.0;
    for (const auto& [id, value] : buffs) {
        if (!table.ContainsId(id))
            continue;
        try {
            const OneBattlePoint& row = table.GetOneBattlePointConfigByBuffId(id);
            float attribute = value;
            // For a row of type Skill the dictionary holds a skill level, not an amount, so the
            // level is exchanged for the skill's value at the row's index before it is priced.
            if (row.type() == static_cast<std::int32_t>(BuffType::Skill)) {
                attribute = SkillTable::GetSkillValueByIndex(Skill().GetSkillInfoById(id),
                                                             ToUInt32(value), row.index());
            }
            sum += static_cast<double>(ValueOf(row, attribute, cLevel, related));
        } catch (const std::exception&) {
            // this entry counts 0; the others still count
        }
    }
    // The sum is kept in double and cut to a whole number once: entries of 0.6 and 0.6 give 1,
    // where cutting each would give 0.
    return ToUInt32(static_cast<float>(sum));
}

// Null skills, id 0 and ids without a combat-power row count nothing. The skill look-up stands
// outside any try, so an exception from it ends the whole count, unlike in Calculate.
std::uint32_t BattlePointCalculation::CalculateSkill(const Data::ICharacterData& cData,
                                                     std::uint32_t level) const {
    const BattlePointTable& table = BattlePoint();
    float sum = 0.0f;
    for (const auto& skill : cData.GetEquipSkills()) {
        if (!skill)
            continue;
        const std::uint32_t id = skill->GetId();
        if (id == 0 || !table.ContainsId(id))
            continue;
        const OneBattlePoint& row = table.GetOneBattlePointConfigByBuffId(id);
        const float attribute = SkillTable::GetSkillValueByIndex(Skill().GetSkillInfoById(id),
                                                                 skill->GetLevel(), row.index());
        // With null buffs the row's related buffs are ignored, so a skill's worth does not depend
        // on the hero's other attributes. A rune adds a quarter: 400 becomes 500.
        float p = ValueOf(row, attribute, static_cast<std::int32_t>(level), nullptr);
        if (skill->GetRune() != 0)
            p = p * 1.25f;
        sum += p;
    }
    return ToUInt32(sum);
}

std::uint32_t BattlePointCalculation::CalculateEquipBattlePoint(
    const BattlePointRules::EquipPiece& piece, std::int32_t promotion) const {
    BuffDictionary buffs;
    // A piece without a drop level takes the given promotion instead, which is also the level the
    // result is priced at: drop level 0 with promotion 60 uses 60 for both, while drop level 45
    // uses 45 for the attributes and 60 for the price.
    const std::uint32_t dropLevel =
        piece.DropLevel != 0 ? piece.DropLevel : static_cast<std::uint32_t>(promotion);
    try {
        AddEquipBuff(buffs, {piece.Eid, piece.Level, dropLevel});
    } catch (const std::exception&) {
        // a broken piece counts what it added before the error
    }
    return Calculate(buffs, promotion, nullptr);
}

std::uint32_t BattlePointCalculation::CalculateEquipBattlePoint(const Data::ICharacterData& cData,
                                                                std::uint32_t equipId) const {
    const auto eid = equipId != 0 ? cData.GetEquipEID(equipId) : std::nullopt;
    const auto level = eid ? cData.GetEquipLevelById(equipId) : std::nullopt;
    const auto promotion = static_cast<std::int32_t>(cData.GetLevel()[0]);
    if (!eid || !level)
        return Calculate(BuffDictionary(), promotion, nullptr);
    return CalculateEquipBattlePoint({*eid, *level, cData.GetEquipDropLevel(equipId)}, promotion);
}

// The caller's dictionary is both input and output: what it already holds is counted too, and
// afterwards it contains the processed values. Pass an empty one, or null, to count the hero
// alone.
std::uint32_t BattlePointCalculation::CalculateBattlePoint(const Data::ICharacterData& cData,
                                                           BuffDictionary* buffs) const {
    const auto level = cData.GetLevel();
    const auto l = static_cast<std::int32_t>(level[0]);
    const auto s = static_cast<std::int32_t>(level[1]);
    BuffDictionary own;
    BuffDictionary& b = buffs != nullptr ? *buffs : own;
    b.reserve(b.size() + 64);
    AddEquipBuffs(cData, b);
    AddGemBuffs(cData, b);
    AddBlessBuffs(cData, b);
    AddCharacterBuffs(cData, b, l, s);
    AddArtifactBuffs(cData, b);
    AddTeamBuff(cData, b);
    AddGuildBuffs(cData, b);
    AddFashionBuffs(cData, b);
    const auto current = cData.GetCurrentArtifact();
    const std::uint32_t a = current ? current->GetId() : 0;
    // Comes after the last source and before Calculate, so that it sees complete sums and its
    // changes are priced; Calculate also takes the related buffs from this dictionary.
    BattlePointRules::ProcessBuffs(&b);
    // Artifact ids 0 and 1000 earn no bonus; id 1001, for example, adds 5000.
    const std::uint32_t bonus = a != 0 && a != 1000 ? 5000u : 0u;
    std::uint32_t result = Calculate(b, l, &b);
    result += CalculateSkill(cData, level[0]);
    result += SupporterTerms(cData, l);  // unsigned sums: the order of the terms does not matter
    result += bonus;
    return result;
}

// Keeps what repeated counts of one hero can share: the dictionary after equipment and gems, and
// the sum of the skill, supporter and bonus terms. The reuse test covers only the level and the
// tables, so the caller must not use a kept object for another hero, nor keep it over a change of
// equipment, gems, equipped skills, current artifact or anything else those terms read.
std::uint32_t BattlePointCalculation::CalculateBattlePoint(const Data::ICharacterData& cData,
                                                           StageFreeTerms& kept) const {
    const auto level = cData.GetLevel();
    const auto l = static_cast<std::int32_t>(level[0]);
    const auto s = static_cast<std::int32_t>(level[1]);
    // The same steps in the same order as the full count: the dictionary's floats are summed in
    // the order they were added, so only a prefix of it can be kept, not a part added later.
    const bool reuse = kept.valid_ && kept.level_ == level[0] && Published(kept.tables_);
    BuffDictionary b;
    if (reuse) {
        b = kept.before_;
    } else {
        // Marked invalid before any work, so an exception further down cannot leave a
        // half-replaced record that looks usable; valid_ is set again last.
        kept.valid_ = false;
        b.reserve(64);
        AddEquipBuffs(cData, b);
        AddGemBuffs(cData, b);
        kept.before_ = b;
    }
    AddBlessBuffs(cData, b);
    AddCharacterBuffs(cData, b, l, s);
    AddArtifactBuffs(cData, b);
    AddTeamBuff(cData, b);
    AddGuildBuffs(cData, b);
    AddFashionBuffs(cData, b);
    BattlePointRules::ProcessBuffs(&b);
    const std::uint32_t result = Calculate(b, l, &b);
    if (reuse)
        return result + kept.terms_;
    const auto current = cData.GetCurrentArtifact();
    const std::uint32_t a = current ? current->GetId() : 0;
    const std::uint32_t bonus = a != 0 && a != 1000 ? 5000u : 0u;
    const std::uint32_t terms = CalculateSkill(cData, level[0]) + SupporterTerms(cData, l) + bonus;
    // Kept only when every table this count held is the one published (one published while it
    // ran is not).
    auto held = HeldTables();
    if (Published(held)) {
        kept.terms_ = terms;
        kept.level_ = level[0];
        kept.tables_ = std::move(held);
        kept.valid_ = true;
    }
    return result + terms;
}

std::vector<std::shared_ptr<const void>> BattlePointCalculation::HeldTables() const {
    std::vector<std::shared_ptr<const void>> tables;
#define ORVEX_BATTLE_POINT_HELD(Name, Type) tables.push_back(Name##_);
    ORVEX_BATTLE_POINT_TABLES(ORVEX_BATTLE_POINT_HELD)
#undef ORVEX_BATTLE_POINT_HELD
    return tables;
}

// Walks the table list in the same order as HeldTables and compares each held pointer with the
// instance published now. A null entry, a table not used so far, counts as the same. Since the
// list owns its tables, a new table cannot turn up at the address of an old one. at() throws on an
// empty list, so the reuse test looks at valid_ first.
bool BattlePointCalculation::Published(const std::vector<std::shared_ptr<const void>>& tables) {
    std::size_t i = 0;
    bool same = true;
#define ORVEX_BATTLE_POINT_PUBLISHED(Name, Type)                                        \
    same = same && (tables.at(i) == nullptr || tables[i] == Type::PublishedInstance()); \
    ++i;
    ORVEX_BATTLE_POINT_TABLES(ORVEX_BATTLE_POINT_PUBLISHED)
#undef ORVEX_BATTLE_POINT_PUBLISHED
    return same;
}

// ---- Shared steps ----

void BattlePointCalculation::AddBuffValue(std::uint32_t buffEntryId, std::uint32_t level,
                                          BuffDictionary& buffs) const {
    const BuffsPropertyTable& table = Buffs();
    const OneBuff& b = table.GetOneBuffConfigById(buffEntryId);
    // The value goes under the row's own buffid, not under the entry id that was looked up, so
    // different entries can add to the same buff.
    BattlePointRules::AddToDictionary(b.buffid(), table.GetBuffValueByBuffLevel(b, level), buffs);
}

void BattlePointCalculation::AddLevelOneValue(std::uint32_t buffEntryId,
                                              BuffDictionary& buffs) const {
    AddBuffValue(buffEntryId, 1, buffs);
}

// Positions count from 0, and the first value of the first skillvalue is taken. AddArtifactBuff
// makes a position from a 1-based number by subtracting 1, so a number of 0 wraps to 4294967295
// and ends in this exception instead of a read outside the list.
float BattlePointCalculation::PropertyValue(const OneSkill& skill, std::uint32_t position) {
    const auto& properties = skill.properties();
    if (position >= static_cast<std::uint32_t>(properties.size()) ||
        properties.Get(static_cast<int>(position)).skillvalue_size() == 0 ||
        properties.Get(static_cast<int>(position)).skillvalue(0).value_size() == 0) {
        throw std::out_of_range(
            "Index was out of range. Must be non-negative and less than the size of the "
            "collection.");
    }
    return properties.Get(static_cast<int>(position)).skillvalue(0).value(0);
}

void BattlePointCalculation::AddSkillValue(std::uint32_t skillId, std::uint32_t position,
                                           BuffDictionary& buffs) const {
    const OneSkill& sk = Skill().GetSkillInfoById(skillId);
    BattlePointRules::AddToDictionary(sk.skillid(), PropertyValue(sk, position), buffs);
}

void BattlePointCalculation::FindBuffSafely(BuffDictionary* buffs, std::uint32_t id,
                                            std::int32_t rank, float ratio) const {
    if (buffs == nullptr)
        return;
    const BuffsPropertyTable& table = Buffs();
    const auto* entry = table.Contents().Find(id);
    if (entry == nullptr)
        return;
    const OneBuff& b = entry->value();
    BattlePointRules::AddToDictionary(
        b.buffid(),
        table.GetBuffValueByBuffLevelSafely(b, static_cast<std::uint32_t>(rank)) * ratio, *buffs);
}

// ---- Sources of the hero ----

void BattlePointCalculation::AddEquipBuffs(const Data::ICharacterData& cData,
                                           BuffDictionary& buffs) const {
    const auto equips = cData.GetEquips();
    const auto ups = cData.GetAllEquipUpgradeLevels();
    const std::uint32_t l = cData.GetLevel()[0];
    for (std::size_t i = 0; i < equips.size(); ++i) {
        if (equips[i] == 0)
            continue;
        // equips and ups run in parallel by position, while slot numbers start at 1. The upgrade
        // is read from the entry of the hero's level, not of the piece's drop level, and one step
        // up: upgrade 3 is calculated with 4. at() throws when ups is the shorter list, and this
        // method does not catch it.
        if (ups.at(i) != 0) {
            const EquipBasicTable& basic = EquipBasic();
            const AttributeInfo& info = basic.GetAttributeInfoBySlot(
                basic.GetEquipAttributeEntryByLevel(l), static_cast<std::uint32_t>(i + 1));
            for (const auto& a : info.upgrade()) {
                BattlePointRules::AddToDictionary(
                    a.type(), EquipBasicTable::Calculate(a, ups[i] + 1u), buffs);
            }
        }
        AddEquipBuff(cData, buffs, equips[i]);
    }
}

void BattlePointCalculation::AddEquipBuff(const Data::ICharacterData& cData, BuffDictionary& buffs,
                                          std::uint32_t equipId) const {
    if (equipId == 0)
        return;
    try {
        const auto eid = cData.GetEquipEID(equipId);
        const auto lvl = cData.GetEquipLevelById(equipId);
        if (eid && lvl)
            AddEquipBuff(cData, buffs, *eid, *lvl, cData.GetEquipDropLevel(equipId));
    } catch (const std::exception&) {
        // a broken piece adds what it added before the error and nothing more
    }
}

void BattlePointCalculation::AddEquipBuff(const Data::ICharacterData&, BuffDictionary& buffs,
                                          std::uint32_t equipEid, std::uint32_t equipLevel,
                                          std::uint32_t equipDropLevel) const {
    AddEquipBuff(buffs, {equipEid, equipLevel, equipDropLevel});
}

void BattlePointCalculation::AddEquipBuff(BuffDictionary& buffs,
                                          const BattlePointRules::EquipPiece& piece) const {
    const std::uint32_t equipLevel = piece.Level;
    const OneEquip& cfg = Equip().GetEquipConfigById(piece.Eid);
    const EquipBasicTable& basic = EquipBasic();
    const AttributeInfo& info = basic.GetAttributeInfoBySlot(
        basic.GetEquipAttributeEntryByLevel(piece.DropLevel), EquipTable::GetSlot(cfg));
    for (const auto& a : info.intrinsic()) {
        BattlePointRules::AddToDictionary(a.type(), EquipBasicTable::Calculate(a, equipLevel),
                                          buffs);
    }
    const std::uint32_t rank = EquipTable::GetRank(cfg);
    // Ranks 0 and 1 give no special attribute, and testing them first keeps rank - 1 from wrapping
    // at 0. Each rank above gives one more, up to the number the entry has: rank 3 gives 2, and
    // rank 5 with only 3 special attributes gives 3.
    const int specials = rank <= 1
                             ? 0
                             : static_cast<int>(std::min<std::uint32_t>(
                                   rank - 1, static_cast<std::uint32_t>(info.special_size())));
    for (int i = 0; i < specials; ++i) {
        const auto& a = info.special(i);
        BattlePointRules::AddToDictionary(a.type(), EquipBasicTable::Calculate(a, equipLevel),
                                          buffs);
    }
}

void BattlePointCalculation::AddGemBuffs(const Data::ICharacterData& cData,
                                         BuffDictionary& buffs) const {
    for (std::uint32_t id : cData.GetEquipedGems()) {
        if (id == 0)
            continue;
        const OneGem& gem = Gem().GetGemById(id);
        for (std::int32_t attribute : gem.param()) {  // GetAttributesId, without its copy
            AddBuffValue(static_cast<std::uint32_t>(attribute), GemTable::GetLevel(gem), buffs);
        }
    }
}

void BattlePointCalculation::AddBlessBuffs(const Data::ICharacterData& cData,
                                           BuffDictionary& buffs) const {
    try {
        const std::uint32_t cur = cData.GetCurrentBlessID();
        const BlessTable& bless = Bless();
        // Blessings below the current one count as complete, with all their suit properties and
        // tiers. With current id 3, rows 1 and 2 are added in full, and row 3 only through the ids
        // of GetBlessSuits and its first n tiers. The loop does nothing for current ids 0 and 1.
        for (std::uint32_t k = 1; k < cur; ++k) {
            const OneBless* row = bless.GetOneBlessConfig(k);
            if (row == nullptr)
                continue;
            for (std::uint32_t suit : row->blessproperty()) {
                for (std::uint32_t id : BlessSuit().GetBlessSuitEntry(suit).property())
                    AddLevelOneValue(id, buffs);
            }
            for (const auto& tier : row->add())
                AddLevelOneValue(tier.addparam(), buffs);
        }
        for (std::uint32_t piece : cData.GetBlessSuits()) {
            if (piece == 0)
                continue;
            for (std::uint32_t id : BlessSuit().GetBlessSuitEntry(piece).property())
                AddLevelOneValue(id, buffs);
        }
        const std::int32_t n = CalculateBlessTierCount(cData);
        const OneBless* row = bless.GetOneBlessConfig(cur);
        for (std::int32_t i = 0; i < n; ++i) {
            if (row == nullptr || i >= row->add_size())
                throw std::out_of_range("Index was out of range.");
            AddLevelOneValue(row->add(i).addparam(), buffs);
        }
    } catch (const std::exception& e) {
        // A failure ends only the blessings: what was added before it stays, and the count goes on
        // with the next source.
        Flint::FlintLog::LogError(std::string("blessing buffs: ") + e.what());
    }
}

// Pieces of rank 4 and all others are counted apart, and the larger group decides: 2 or 3 pieces
// give one tier, 4 to 7 two, 8 or more three. Five of rank 4 with three others give two tiers;
// four and four also give two, as the groups are not added up.
std::int32_t BattlePointCalculation::CalculateBlessTierCount(
    const Data::ICharacterData& cData) const {
    if (Bless().GetOneBlessConfig(cData.GetCurrentBlessID()) == nullptr)
        return 0;
    std::int32_t rank4 = 0;
    std::int32_t others = 0;
    for (std::uint32_t id : cData.GetBlessSuits()) {
        if (id == 0)
            continue;
        if (ItemTable::GetRank(Item().GetItemById(id)) == 4) {
            ++rank4;
        } else {
            ++others;
        }
    }
    const std::int32_t m = std::max(rank4, others);
    if (m > 7)
        return 3;
    if (m >= 4)
        return 2;
    if (m >= 2)
        return 1;
    return 0;
}

void BattlePointCalculation::AddCharacterBuffs(const Data::ICharacterData& cData,
                                               BuffDictionary& buffs, std::int32_t cLevel,
                                               std::int32_t cPro) const {
    const auto level = static_cast<std::uint32_t>(cLevel);
    // Each step of cPro is worth five ranks: rank 3 with cPro 2 gives 3 + 10 - 5 = 8. The 64-bit
    // sum keeps the intermediate values from overflowing a 32-bit int.
    const auto buffLevel = static_cast<std::uint32_t>(static_cast<std::int64_t>(cData.GetRank()) +
                                                      static_cast<std::int64_t>(cPro) * 5 - 5);
    for (std::uint32_t id : HeroUpgrade().GetBuffsIdByLevel(level))
        AddBuffValue(id, buffLevel, buffs);

    const PromotionStage& stage = Promotion().GetPromotionConfigByLevel(level);
    if (cPro < 1 || cPro > stage.param_size()) {
        throw std::out_of_range(
            "Index was out of range. Must be non-negative and less than the size of the "
            "collection.");
    }
    // A skill listed twice in the stage counts once. The ids keep their first-seen order, since
    // sorting them could change the float sums.
    std::vector<std::uint32_t> ids;
    for (std::uint32_t id : stage.param(cPro - 1).buff()) {
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    for (std::uint32_t id : ids)
        AddSkillValue(id, 0, buffs);
}

void BattlePointCalculation::AddArtifactBuffs(const Data::ICharacterData& cData,
                                              BuffDictionary& buffs) const {
    const auto cur = cData.GetCurrentArtifact();
    // The current artifact counts in full, the others through AddAssistArtifactBuff. met records
    // whether the list contained the current one; if not, it is added from its own pointer and so
    // is not left out.
    bool met = false;
    for (const auto& artifact : cData.GetArtifacts()) {
        if (!artifact || artifact->GetId() == 0)
            continue;
        if (cur && artifact->GetId() == cur->GetId()) {
            AddArtifactBuff(cData, artifact->GetId(), buffs);
            met = true;
        } else {
            AddAssistArtifactBuff(cData, artifact->GetId(), buffs);
        }
    }
    if (cur && !met)
        AddArtifactBuff(cData, cur.get(), buffs);
    for (std::uint32_t id : cData.GetArtifactsWithExtraAttribute()) {
        AddLevelOneValue(Artifact().GetOneArtifactConfig(id).addbuff(), buffs);
    }
}

void BattlePointCalculation::AddArtifactBuff(const Data::ICharacterData& cData, std::uint32_t id,
                                             BuffDictionary& buffs) const {
    const auto arti = cData.GetArtifact(id);
    AddArtifactBuff(cData, arti.get(), buffs);
}

void BattlePointCalculation::AddArtifactBuff(const Data::ICharacterData&,
                                             const Data::IArtifactData* arti,
                                             BuffDictionary& buffs) const {
    if (arti == nullptr)
        return;
    const ArtifactTable& table = Artifact();
    const OneArtifact& cfg = table.GetOneArtifactConfig(arti->GetId());
    const std::uint32_t lvl = arti->GetLevel();
    // v is a 1-based position in the skill's properties, so 1 reads position 0.
    for (const auto& [k, v] : table.GetAllAttributesByArtifactLevel(cfg, lvl)) {
        if (k != 0)
            AddSkillValue(k, v - 1u, buffs);
    }
    for (std::uint32_t id : table.GetAllBaseBuffs(cfg)) {
        if (id != 0)
            AddLevelOneValue(id, buffs);
    }
    // Here the dictionary gets the number v itself, not a value read from the skill; Calculate
    // treats it as a skill level when the row's type is Skill.
    for (const auto& [k, v] : table.GetAllSkillsByArtifactLevel(cfg, lvl)) {
        if (k != 0)
            BattlePointRules::AddToDictionary(k, static_cast<float>(v), buffs);
    }
}

void BattlePointCalculation::AddAssistArtifactBuff(const Data::ICharacterData& cData,
                                                   std::uint32_t id, BuffDictionary& buffs) const {
    // The scratch dictionary is kept between calls, so it has to be cleared first. It takes the
    // artifact's full values, of which only ids 100, 105 and 110 are passed on, at a third: 900
    // under id 100 adds 300.
    BuffDictionary& t = artifactScratch_;
    t.clear();
    AddArtifactBuff(cData, id, t);
    for (std::uint32_t main : {100u, 105u, 110u}) {
        BattlePointRules::AddToDictionary(main, BattlePointRules::GetValue(&t, main) / 3.0f, buffs);
    }
}

void BattlePointCalculation::AddTeamBuff(const Data::ICharacterData& cData,
                                         BuffDictionary& buffs) const {
    for (std::uint32_t id : cData.GetSupportersInTeam())
        AddOneSupporterTeamBuff(cData, &buffs, id);
    for (std::uint32_t id : cData.GetAssistSupporters())
        AddOneSupporterTeamBuff(cData, &buffs, id);
}

const BattlePointCalculation::BuffDictionary& BattlePointCalculation::TeamBuffs(
    const Data::ICharacterData& cData) const {
    // Built at the first call and returned unchanged by later ones, whatever cData they pass, so
    // one object serves one hero's team. The member is set only after AddTeamBuff has finished: an
    // exception leaves it empty and the next call starts anew.
    if (!teamBuffs_) {
        auto team = std::make_unique<BuffDictionary>();
        AddTeamBuff(cData, *team);
        teamBuffs_ = std::move(team);
    }
    return *teamBuffs_;
}

void BattlePointCalculation::AddOneSupporterTeamBuff(const Data::ICharacterData& cData,
                                                     BuffDictionary* buffs,
                                                     std::uint32_t id) const {
    if (buffs == nullptr || id == 0)
        return;
    // The supporter's skill level serves as the buff level; at 0 nothing is added and the
    // supporter table is not asked.
    const std::uint32_t r = cData.GetSupporterSkillLevel(id);
    if (r == 0)
        return;
    for (std::uint32_t buff : Support().GetSupporterConfigById(id).property().teambuffs()) {
        FindBuffSafely(buffs, buff, static_cast<std::int32_t>(r), 1.0f);
    }
}

void BattlePointCalculation::AddGuildBuffs(const Data::ICharacterData& cData,
                                           BuffDictionary& buffs) const {
    const std::uint32_t guildLevel = cData.GetGuildLevel();
    if (guildLevel == 0)
        return;
    for (std::uint32_t id : GuildSkillsByLevel(guildLevel))
        AddSkillValue(id, 0, buffs);
}

void BattlePointCalculation::AddFashionBuffs(const Data::ICharacterData& cData,
                                             BuffDictionary& buffs) const {
    for (std::uint32_t id : cData.GetFashions()) {
        if (id == 0)
            continue;
        const OneShowConfig* row = Show().GetShowConfig(id);
        if (row != nullptr)
            FindBuffSafely(&buffs, row->buff(), 1, 1.0f);
    }
}

void BattlePointCalculation::GetGoldExpBuffs(const Data::ICharacterData& cData,
                                             BuffDictionary* buffs) const {
    // Covers only guild and month-card buffs, without ProcessBuffs. A given dictionary is added
    // to, not cleared.
    BuffDictionary own;
    BuffDictionary& b = buffs != nullptr ? *buffs : own;
    AddGuildBuffs(cData, b);
    BattlePointRules::AddMonthCardBuffs(cData, b);
}

}  // namespace Orvex::Config
