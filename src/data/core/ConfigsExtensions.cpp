/*
 * Answers small rules that sit on top of the config tables: colours, element restraint, equipment
 * attributes, fixed made-up players, and whether an event should lead to a task update. Published
 * tables are fetched at each use, while player state, task tables, activity points and translation
 * come through pointers that are set from outside. A check that needs player state, task tables or
 * activity points throws when that source is not set, whereas missing translation falls back to
 * other text. The restraint and rank-colour helpers use constant tables alone and work before
 * anything is set.
 */
#include "data/core/ConfigsExtensions.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#include "data/core/ConfigsExtensionsActivityPoints.h"
#include "data/core/ConfigsExtensionsFakeFriend.h"
#include "data/core/ConfigsExtensionsPlayer.h"
#include "data/core/ConfigsExtensionsTaskTables.h"
#include "data/core/ICharacterData.h"
#include "data/core/IArtifactData.h"
#include "data/core/ItemTable.h"
#include "data/gear/EquipBasicTable.h"
#include "data/gear/EquipTable.h"
#include "data/modes/TrialConfigTable.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "framework/ITranslationProvider.h"
#include "platform/base/Regex.h"

namespace Orvex::Config {

namespace {

// These four pointers are borrowed: the setters store them without taking ownership, so an
// installed object must stay alive until it is replaced or its setter is given null.
const ConfigsExtensionsPlayer* gPlayer = nullptr;
const ConfigsExtensionsTaskTables* gTaskTables = nullptr;
const ConfigsExtensionsActivityPoints* gActivityPoints = nullptr;
Flint::ITranslationProvider* gTranslation = nullptr;

template <class Source>
const Source& Installed(const Source* source, const char* what) {
    // The text passed in names the setter as well as the source, so the error tells which call has
    // to happen before this use.
    if (source == nullptr)
        throw std::logic_error(std::string("ConfigsExtensions: no ") + what + " is installed");
    return *source;
}
const ConfigsExtensionsPlayer& Player() {
    return Installed(gPlayer, "player state (SetPlayer)");
}
const ConfigsExtensionsTaskTables& TaskTables() {
    return Installed(gTaskTables, "task tables (SetTaskTables)");
}
const ConfigsExtensionsActivityPoints& ActivityPoints() {
    return Installed(gActivityPoints, "activity-point table (SetActivityPoints)");
}

// A published table the helpers read through its instance.
template <class T>
std::shared_ptr<const T> Loaded() {
    // Each caller gets its own shared pointer and has to keep it for as long as it uses rows of
    // the table, as EquipAttributes does with its two locals.
    auto table = T::Instance();
    if (!table)
        throw std::runtime_error("ConfigsExtensions: the " + T::TableName() +
                                 " table is not loaded");
    return table;
}

// (Type, Calculate(level)) of the first `count` formulas, in config order.
using Formulas = google::protobuf::RepeatedPtrField<AttributeInfo::OneAttribute>;
ConfigsExtensions::AttributeList Evaluate(const Formulas& formulas, std::size_t count,
                                          std::uint32_t level) {
    ConfigsExtensions::AttributeList values;
    for (const AttributeInfo::OneAttribute& formula : formulas) {
        // The limit is tested before a value is added, so a count of 0 gives an empty list. A
        // count larger than the list gives every formula, which is how callers ask for no limit.
        if (values.size() == count)
            break;
        values.emplace_back(formula.type(), EquipBasicTable::Calculate(formula, level));
    }
    return values;
}

// The text of a text id in the current language; the text table's source text (or, where the table
// is not known here, the id's decimal text) while no localization provider is installed.
std::string TextOf(std::int32_t id, std::string_view source = {}) {
    if (gTranslation != nullptr)
        return gTranslation->GetTransResultById(id);
    return source.empty() ? std::to_string(id) : std::string(source);
}

// --- colour codes by quality rank ---------------------------------------------------------------------
struct RankColor {
    const char* color;      // GetColorString
    const char* drawColor;  // GetDrawColorString
};
// The index is the rank minus 1, so the order of the rows matters. The two columns differ for
// ranks 3 and 4 and are equal for the others.
constexpr RankColor kRankColors[] = {
    {"[ffffff]", "[ffffff]"},  // rank 1
    {"[009209]", "[009209]"},  // rank 2
    {"[249bff]", "[00F4FF]"},  // rank 3
    {"[ff00ff]", "[FD87FF]"},  // rank 4
    {"[ff9d00]", "[ff9d00]"},  // rank 5
};
constexpr const char* kOtherRankColor = "[ffffff]";

// The 64-bit parameter takes both the signed and the unsigned ranks of the callers without
// changing their value. An unsigned 4294967295 stays a large number instead of turning into -1,
// and both are rejected by the range test.
const RankColor* RankColorOf(std::int64_t rank) {
    if (rank < 1 || rank > 5)
        return nullptr;
    return &kRankColors[rank - 1];
}

// --- element restraint: rows owner, columns target, Fire to Dark ---------------------------------------
enum class Restraint { None, SuperAttack, SuperDefend, Attack, Defend };
constexpr Restraint N = Restraint::None, SA = Restraint::SuperAttack, SD = Restraint::SuperDefend,
                    A = Restraint::Attack, D = Restraint::Defend;
// The table must be read in the right direction. Fire against Wood is SA and Wood against Fire is
// SD, but Fire against Light is D while Light against Fire is N, so one direction cannot be
// derived from the other.
constexpr Restraint kRestraint[5][5] = {
    //  Fire Water Wood Light Dark
    {N, SD, SA, D, N},  // Fire
    {SA, N, SD, D, N},  // Water
    {SD, SA, N, D, N},  // Wood
    {N, N, N, N, A},    // Light
    {A, A, A, A, N},    // Dark
};

// Depends on the element enum numbering Fire to Dark as 1 to 5 in the order of the table. Other
// values give None, which makes all four public restraint tests false.
Restraint RestraintOf(ElementType owner, ElementType target) {
    const auto o = static_cast<std::int32_t>(owner);
    const auto t = static_cast<std::int32_t>(target);
    if (o < 1 || o > 5 || t < 1 || t > 5)
        return Restraint::None;
    return kRestraint[o - 1][t - 1];
}

// --- element and race names ------------------------------------------------------------------------------
struct ElementName {
    ElementType type;
    const char* name;
    std::int32_t textId;
    const char* text;  // the text table's source text of textId
};
constexpr ElementName kElementNames[] = {
    {ElementType::Fire, "Fire", 10721, "火"}, {ElementType::Water, "Water", 10723, "水"},
    {ElementType::Wood, "Wood", 10724, "木"}, {ElementType::Light, "Light", 10722, "光"},
    {ElementType::Dark, "Dark", 10720, "暗"},
};

// Gives null for an element that is not in the list, and both name getters turn that into an empty
// string.
const ElementName* ElementNameOf(ElementType type) {
    for (const ElementName& e : kElementNames) {
        if (e.type == type)
            return &e;
    }
    return nullptr;
}

struct RaceName {
    MonsterRacial racial;
    std::int32_t textId;
    const char* text;
};
constexpr RaceName kRaceNames[] = {
    {MonsterRacial::Dragon, 10725, "龙族"},  {MonsterRacial::Orc, 10727, "兽族"},
    {MonsterRacial::Demon, 10726, "恶魔族"}, {MonsterRacial::Undead, 10728, "亡灵族"},
    {MonsterRacial::Elf, 10729, "精灵族"},   {MonsterRacial::Giant, 10730, "巨人族"},
};
constexpr RaceName kOtherRace{MonsterRacial::None, 10646, "无"};

// --- fixed data ----------------------------------------------------------------------------------------
constexpr std::int32_t kFakeFriend1NameId = 10717;
constexpr std::int32_t kFakeFriend2NameId = 10718;

using FakeFriend = ConfigsExtensions::FakeFriend;

// The parameters carry what differs between the two made-up players, and the constants in the body
// are what they share. Equipped slots and the skill list are separate arguments, so a caller has
// to keep them consistent.
FakeFriend MakeFakeFriend(std::string avatar, std::uint32_t gender, std::string name,
                          std::array<FakeFriend::SkillData, 3> slots,
                          std::vector<FakeFriend::SkillData> skills,
                          FakeFriend::ArtifactData artifact) {
    FakeFriend f;
    f.Avatar = std::move(avatar);
    f.Gender = gender;
    f.Name = std::move(name);
    f.Level = 2;
    f.CurrentLevel = 20;
    f.Exp = 24015;
    f.CombatPoint = 46536;
    f.Skill1 = slots[0];
    f.Skill2 = slots[1];
    f.Skill3 = slots[2];
    f.Skills = std::move(skills);
    f.Artifact = artifact;
    // The current artifact is also the sole entry of the artifact list, so a lookup in the list
    // finds the one that is worn.
    f.Artifacts = {artifact};
    f.Upgrade.fill(20);
    f.EquipEvolveLevel.fill(1);
    // Slots count from 1 and the array from 0. The slot number fills the first two fields of the
    // piece, so slot 3 gives a piece starting with 3, 3 at index 2, and the same piece is appended
    // to the list so that both agree.
    for (std::uint32_t slot = 1; slot <= 8; ++slot) {
        f.Equip[slot - 1] = FakeFriend::EquipData{slot, slot, 20, 1, 2};
        f.Equips.push_back(f.Equip[slot - 1]);
    }
    return f;
}

// Built at the first read of any of the fixed data, in the order gold prices (constants), first and
// second made-up player, their list, boss environments.
struct FixedData {
    // No source text is passed for this name, so without a translation provider it becomes the
    // digits 10717, while the second player has a readable fallback.
    FakeFriend friend1 =
        MakeFakeFriend("headmale", 0, TextOf(kFakeFriend1NameId), {{{2, 1}, {11, 1}, {14, 1}}},
                       {{2, 1}, {11, 1}, {14, 1}}, {5, 1});
    // The slots hold skills 17, 15 and 16, while the list runs 17, 16, 15. The two orders are
    // independent, so a position in the list is not a slot number.
    FakeFriend friend2 =
        MakeFakeFriend("headfemale", 1, TextOf(kFakeFriend2NameId, "热心的冒险者"),
                       {{{17, 1}, {15, 1}, {16, 1}}}, {{17, 1}, {16, 1}, {15, 1}}, {2, 1});
    // These pointers refer to members of the same object, so a copy of FixedData would still point
    // into the original. The one instance is the static in Fixed, which is never copied.
    std::array<const FakeFriend*, 2> friends{&friend1, &friend2};
    platform::OrderedMap<std::string, std::uint32_t> bossEnv{
        {"Map_Ice", 110000},  {"Map_Library", 120000},     {"Map_Forest", 130000},
        {"Map_Fire", 140000}, {"Map_Dungeon_New", 150000},
    };
};

const FixedData& Fixed() {
    // Built once, at the first call through one of the accessors, BossEnv included. The names are
    // resolved at that moment and then kept, so a provider or language set later does not change
    // them; the provider has to be set before the first read.
    static const FixedData data;
    return data;
}

// --- hero-task and activity-point kinds that the checks tell apart --------------------------------------
constexpr std::uint32_t kGrowthEntryTypeNotTracked = 1000;  // entry type of tasks no check reports
constexpr std::int32_t kMonsterFestivalWin = 1011;          // CustomHeroTaskType values
constexpr std::int32_t kDuelRank = 1022;
constexpr std::int32_t kTrialWin = 1081;
constexpr std::int32_t kRaidWin = 1091;
constexpr std::int32_t kUpgrade = 1130;

constexpr std::int32_t kPointDuel = 7;  // ActivityPointType values
constexpr std::int32_t kPointTower = 8;
constexpr std::int32_t kPointGodWord = 9;
constexpr std::int32_t kPointArtifact = 10;
constexpr std::int32_t kPointRareArtifactLevel1 = 15;
constexpr std::int32_t kPointEpicArtifactLevel2 = 19;
constexpr std::int32_t kPointGodWordLv3 = 20;
constexpr std::uint32_t kArtifactLevelCounted = 30;  // artifacts above it count for Artifact
constexpr std::uint32_t kGodWordLevelCounted = 2;    // god words above it count for GodWordLv3

// A signed progress below an unsigned measure (a negative progress is below any).
bool Below(std::int32_t progress, std::uint64_t measure) {
    // The sign is tested before the cast, because -1 would otherwise become a huge unsigned number
    // and compare as not below. Progress 3 is below 5, progress 5 is not, and -1 is below even 0.
    return progress < 0 || static_cast<std::uint64_t>(progress) < measure;
}

constexpr std::uint32_t kBlackMarketBuff = 303;  // buff that adds free black-market refreshes

}  // namespace

// --- fixed data ----------------------------------------------------------------------------------------

const ConfigsExtensions::FakeFriend& ConfigsExtensions::FAKE_FRIEND1() {
    return Fixed().friend1;
}
const ConfigsExtensions::FakeFriend& ConfigsExtensions::FAKE_FRIEND2() {
    return Fixed().friend2;
}
const std::array<const ConfigsExtensions::FakeFriend*, 2>& ConfigsExtensions::FAKE_FRIENDS() {
    return Fixed().friends;
}
const platform::OrderedMap<std::string, std::uint32_t>& ConfigsExtensions::BossEnv() {
    return Fixed().bossEnv;
}

// --- sources -------------------------------------------------------------------------------------------

void ConfigsExtensions::SetPlayer(const ConfigsExtensionsPlayer* player) {
    // Passing null takes the source away again, after which the next helper that needs it throws.
    gPlayer = player;
}
void ConfigsExtensions::SetTaskTables(const ConfigsExtensionsTaskTables* tables) {
    gTaskTables = tables;
}
void ConfigsExtensions::SetActivityPoints(const ConfigsExtensionsActivityPoints* points) {
    gActivityPoints = points;
}
// Unlike the other three sources this one is optional: after null, TextOf goes back to its
// fallback text.
void ConfigsExtensions::SetTranslationProvider(Flint::ITranslationProvider* provider) {
    gTranslation = provider;
}

const Data::ICharacterData& ConfigsExtensions::SignedInCharacter() {
    return Player().Character();
}

// --- helpers -------------------------------------------------------------------------------------------

std::uint32_t ConfigsExtensions::BlackMarketAttempt(std::int32_t tryTime) {
    float value = 0.0f;
    for (const ConfigsExtensionsPlayer::Buff& buff : Player().AllBuffs()) {
        // The first buff with this id decides and ends the search; values of further ones are not
        // added up.
        if (buff.ID == kBlackMarketBuff) {
            value = buff.Value;
            break;
        }
    }
    // Truncation to unsigned; a negative or not-a-number value gives 0.
    std::uint32_t free = 0;
    // A value of 2.9 gives 2 free attempts. The comparison is false for a value that is not a
    // number, so free stays 0, and values from 4294967296 up are capped because converting them
    // would be undefined.
    if (value >= 1.0f) {
        free = value >= 4294967296.0f ? std::numeric_limits<std::uint32_t>::max()
                                      : static_cast<std::uint32_t>(value);
    }
    // max(1, tryTime + 1 - free) in wrapping signed 32-bit arithmetic.
    const auto times = static_cast<std::int32_t>(static_cast<std::uint32_t>(tryTime) + 1u - free);
    // With tryTime 4 and 2 free attempts the result is 4 + 1 - 2 = 3. With tryTime 1 and 2 free it
    // would be 0 and is raised to 1, so callers get an attempt number of at least 1.
    return static_cast<std::uint32_t>(std::max(1, times));
}

// Three currency ids are mapped to the codes 0, 1 and 2. Every other item id is returned unchanged
// and serves as its own cost type.
std::uint32_t ConfigsExtensions::ItemIdToCostType(std::uint32_t itemId) {
    switch (itemId) {
        case GOLD_ID:
            return 0;
        case COIN_ID:
            return 1;
        case DIAMOND_ID:
            return 2;
        default:
            return itemId;
    }
}

// Reads pairs of characters as channels from 0 to 1, in the order in which they stand. The text
// #ff000080 gives 1, 0, 0 and 128 / 255, about 0.502. Characters such as # are not matched by the
// pattern and are passed over.
ConfigsExtensions::Color ConfigsExtensions::ParseColor(std::string_view colour) {
    static const platform::Regex pairs(R"(\w{2})");
    std::vector<float> channels;
    for (const platform::RegexMatch& match : pairs.Matches(colour)) {
        const std::string& pair = match.Value();
        std::uint32_t value = 0;
        // The pattern also accepts letters beyond f and the underscore, so each character still
        // has to be checked here. The pair 1f becomes 1 * 16 + 15 = 31, while zz throws.
        for (char c : pair) {
            std::uint32_t digit = 0;
            if (c >= '0' && c <= '9') {
                digit = static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                throw std::invalid_argument("\"" + pair + "\" is not a hexadecimal number");
            }
            value = value * 16 + digit;
        }
        channels.push_back(static_cast<float>(value) / 255.0f);
    }
    // Four pairs are required, so a six-digit colour has just three channels and comes out black.
    // Pairs after the fourth are not used, though they must still be valid hexadecimal to get this
    // far.
    if (channels.size() < 4)
        return Color::Black();
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

// Turns a parse error into a log line and black, so a bad colour text need not stop the caller.
ConfigsExtensions::Color ConfigsExtensions::ColorFailed(const std::exception& error) {
    Flint::FlintLog::LogError(std::string("GetColor: ") + error.what());
    return Color::Black();
}

std::string ConfigsExtensions::GetColorString(std::uint32_t rank) {
    const RankColor* c = RankColorOf(rank);
    return c ? c->color : kOtherRankColor;
}

std::string ConfigsExtensions::GetColorString(std::int32_t rank) {
    const RankColor* c = RankColorOf(rank);
    return c ? c->color : kOtherRankColor;
}

// Applies the same rank limits as GetColorString but reads the second column: rank 3 gives
// [00F4FF] here and [249bff] there.
std::string ConfigsExtensions::GetDrawColorString(std::int32_t rank) {
    const RankColor* c = RankColorOf(rank);
    return c ? c->drawColor : kOtherRankColor;
}

std::uint32_t ConfigsExtensions::BossEnvironmentOf(const std::string& scene) {
    const auto& env = BossEnv();
    auto it = env.find(scene);
    // There is no default environment, so a scene name outside the fixed entries throws and the
    // caller must pass a known one.
    if (it == env.end())
        throw std::out_of_range("The given key '" + scene + "' was not present in the dictionary.");
    return it->second;
}

// Follows the next-guide links until one is 0 and returns the last id reached. With 5 leading to 6
// and 6 to 0, the answer for 5 is 6. Broken data ends the walk with a log line and the id reached
// so far, not with an exception.
std::uint32_t ConfigsExtensions::GetEndGuideId(std::uint32_t id) {
    std::unordered_set<std::uint32_t> visited;
    for (;;) {
        // The id is recorded before its link is read, so a guide that points to itself is already
        // recognized as a loop.
        visited.insert(id);
        const std::optional<std::uint32_t> next = TaskTables().GetNextGuide(id);
        if (!next) {
            Flint::FlintLog::LogError("GetEndGuideId: no guide entry of id " + std::to_string(id));
            return id;
        }
        if (*next == 0)
            return id;
        // Without this test a chain such as 5, 6, 5 would never end; here it stops at 6.
        if (visited.count(*next) != 0) {
            Flint::FlintLog::LogError("GetEndGuideId: the guide chain loops back from " +
                                      std::to_string(id) + " to " + std::to_string(*next));
            return id;
        }
        id = *next;
    }
}

// Takes the slot and rank from the piece's config row, selects an attribute block by a basic level
// and that slot, and evaluates one of its formula lists. The offset shifts only the level put into
// the formulas, so passing 1 gives the values one level higher without touching the piece.
ConfigsExtensions::AttributeList ConfigsExtensions::EquipAttributes(EquipList list,
                                                                    const Piece& piece,
                                                                    std::uint32_t levelOffset) {
    // Both table pointers stay in locals to the end, because cfg and the blocks are references
    // that are used after the lookups.
    const auto equips = Loaded<EquipTable>();
    const OneEquip& cfg = equips->GetEquipConfigById(piece.EID);
    const std::uint32_t slot = EquipTable::GetSlot(cfg);
    const std::uint32_t rank = EquipTable::GetRank(cfg);
    const auto basic = Loaded<EquipBasicTable>();
    auto block = [&](std::uint32_t basicLevel) -> const AttributeInfo& {
        return basic->GetAttributeInfoBySlot(basic->GetEquipAttributeEntryByLevel(basicLevel),
                                             slot);
    };
    constexpr std::size_t all = static_cast<std::size_t>(-1);
    switch (list) {
        case EquipList::Base:
            // Drop level and current level play different parts: the first selects the block, the
            // second goes into the formulas. A piece dropped at 10 and now at level 14 uses block
            // 10 evaluated at 14, or at 15 with an offset of 1.
            return Evaluate(block(piece.DropLevel).intrinsic(), all, piece.Level + levelOffset);
        // Rank 4 gives the first three special formulas and rank 1 none. The comparison with 1
        // also protects rank 0, where the unsigned rank - 1 would wrap around and lift the limit.
        case EquipList::Special:
            // Each rank above 1 unlocks one more special attribute.
            return Evaluate(block(piece.DropLevel).special(), rank > 1 ? rank - 1 : 0,
                            piece.Level + levelOffset);
        // This list depends on the character's upgrade of the slot, not on the piece's own level,
        // and so it is the one case here that needs the player source.
        case EquipList::Upgrade: {
            const Data::ICharacterData& character = Player().Character();
            // An index error for a slot outside 1 to 8.
            const std::uint32_t upgrade =
                levelOffset + character.GetAllEquipUpgradeLevels().at(slot - 1);
            // A slot without upgrades contributes no attributes at all, rather than formulas
            // evaluated at level 0.
            if (upgrade == 0)
                return {};
            // The block follows the character's present level, unlike the two lists above, which
            // use the level at which the piece dropped.
            return Evaluate(block(character.GetLevel()[0]).upgrade(), all, upgrade);
        }
    }
    return {};
}

bool ConfigsExtensions::IsEquip(const EquipTable& table, std::uint32_t id) {
    return table.Contents().Contains(id);
}

bool ConfigsExtensions::IsItem(const ItemTable& table, std::uint32_t id) {
    return table.ContainsItem(id);
}

// This is true for the plain Attack relation and false for SuperAttack. At most one of the four
// tests holds for a pair, so a caller interested in both strengths has to ask twice.
bool ConfigsExtensions::IsAttackRestrain(ElementType owner, ElementType target) {
    return RestraintOf(owner, target) == Restraint::Attack;
}
bool ConfigsExtensions::IsDefendRestrain(ElementType owner, ElementType target) {
    return RestraintOf(owner, target) == Restraint::Defend;
}
bool ConfigsExtensions::IsSuperAttackRestrain(ElementType owner, ElementType target) {
    return RestraintOf(owner, target) == Restraint::SuperAttack;
}
bool ConfigsExtensions::IsSuperDefendRestrain(ElementType owner, ElementType target) {
    return RestraintOf(owner, target) == Restraint::SuperDefend;
}

// Returns the fixed English name, which does not change with the language. GetChNameByElementType
// is the one that goes through translation.
std::string ConfigsExtensions::GetNameByElementType(ElementType type) {
    const ElementName* e = ElementNameOf(type);
    return e ? e->name : std::string();
}

std::string ConfigsExtensions::GetChNameByElementType(ElementType type) {
    const ElementName* e = ElementNameOf(type);
    return e ? TextOf(e->textId, e->text) : std::string();
}

std::string ConfigsExtensions::GetSpriteNameByRacialType(MonsterRacial racial) {
    // The enum's number becomes part of the sprite name, so renumbering the races would change
    // which sprites are requested.
    return "Racial" + std::to_string(static_cast<std::int32_t>(racial));
}

std::string ConfigsExtensions::ToSpecialString(MonsterRacial racial) {
    for (const RaceName& r : kRaceNames) {
        if (r.racial == racial)
            return TextOf(r.textId, r.text);
    }
    // A race outside the list gets the text of the fallback entry, whereas the element names
    // answer an unknown type with an empty string.
    return TextOf(kOtherRace.textId, kOtherRace.text);
}

// Looks through the player's tasks and answers true at the first one that the event could advance.
// An event is matched by its system or by its custom type with param, and a 0 in either argument
// means that this way is not used.
bool ConfigsExtensions::ShouldUpdateHeroTask(std::int64_t system, std::int32_t customType,
                                             std::int32_t param) {
    const ConfigsExtensionsTaskTables& tables = TaskTables();
    for (const ConfigsExtensionsPlayer::HeroTask& record : Player().HeroTasks()) {
        const auto entry = tables.GetHeroGrowthTaskEntry(record.TaskId);
        if (!entry || entry->Type == kGrowthEntryTypeNotTracked)
            continue;
        // A task that has reached its count cannot advance, so it is passed over before its kind
        // is looked up.
        if (record.Progress >= entry->Count)
            continue;
        const ConfigsExtensionsTaskTables::HeroTaskKind kind =
            tables.GetHeroTaskConfig(entry->Type);
        // A system match is enough by itself; param has no influence on it.
        if (system != 0 && kind.System == system)
            return true;
        // The test for 0 is needed because a task kind whose own custom type is 0 would otherwise
        // match an event that carries none.
        if (customType == 0 || customType != kind.CustemSystemType)
            continue;
        switch (customType) {
            case kMonsterFestivalWin:
                // Requires exactly the configured number; a higher one does not count for this
                // kind.
                if (param == entry->Count)
                    return true;
                break;
            case kDuelRank:
                // A smaller number is better for a rank, so the comparison is reversed: with a
                // count of 10, rank 5 qualifies and rank 11 does not.
                if (param <= entry->Count)
                    return true;
                break;
            case kTrialWin: {
                // The count numbers steps from 1 in groups of three, so it is made zero-based
                // before it is split. Count 5 gives n = 4, hence group 4 / 3 + 1 = 2 and step 4 %
                // 3 + 1 = 2, while count 3 gives group 1 and step 3.
                const std::int32_t n = entry->Count - 1;
                if (param >= TrialConfigTable::GetSaveCode(n / 3 + 1, n % 3 + 1, 100))
                    return true;
                break;
            }
            case kRaidWin:
                if (param >= entry->Count)
                    return true;
                break;
            case kUpgrade:
                // This case ends the search either way, so the first unfinished upgrade task gives
                // the answer. Stored progress 3 with param 5 is true, with param 3 false.
                return record.Progress < param;
            default:
                return true;
        }
    }
    return false;
}

// Decides in two stages whether an event of this type is worth reporting: the time window since
// registration must be open, and then one of the type's tasks must be missing or able to advance.
// Both the activity-point source and the player source have to be set.
bool ConfigsExtensions::ShouldUpdateActivityPoint(std::int32_t type) {
    const ConfigsExtensionsActivityPoints& config = ActivityPoints();
    const ConfigsExtensionsPlayer& player = Player();
    const platform::DateTime registered = player.RegisterTime();
    const platform::DateTime start = registered.AddDays(config.StartDayTime());
    const platform::DateTime end = registered.AddDays(config.EndDayTime());
    const platform::DateTime now = Flint::ClientTime::Now();
    // Both ends are excluded. With a start of 0 and an end of 7 days, the window opens just after
    // the registration time and is closed again from exactly 7 days later.
    if (now <= start || now >= end)
        return false;

    for (std::uint32_t id : config.GetPointTaskByType(type)) {
        // A task the player has no state for yet is reported at once, before the type is examined,
        // so this also applies to types that are refused further down.
        const std::optional<ConfigsExtensionsPlayer::PointTask> task = player.GetPointTask(id);
        if (!task)
            return true;
        const ConfigsExtensionsActivityPoints::PointTask row = config.GetPointTask(task->Id);
        const std::int32_t p = task->Progress;
        // Tasks that have reached their parameter are skipped, with the exception of duel tasks,
        // which go on being reported after that point.
        if (p >= row.MissionParam && row.PointType != kPointDuel)
            continue;

        // This stands inside the loop on purpose of order: it is reached only for a task that
        // exists and is still open, and it then ends the search for the whole type.
        if (type < 0 || type > kPointGodWordLv3)
            return false;
        // Types 15 to 19 are not reported for an open task, so for them the answer can be true
        // only through a missing one.
        if (type >= kPointRareArtifactLevel1 && type <= kPointEpicArtifactLevel2)
            return false;
        switch (type) {
            case kPointTower:
                // No tower state yet counts as no floor reached.
                if (Below(p, player.TowerBestFloor().value_or(0)))
                    return true;
                break;
            case kPointGodWord: {
                // The highest god word level; 0 without god words.
                std::uint32_t highest = 0;
                for (std::uint32_t level : player.GodWordLevels())
                    highest = std::max(highest, level);
                if (Below(p, highest))
                    return true;
                break;
            }
            case kPointArtifact: {
                // With artifacts at levels 30, 31 and 45 the count is 2, since 30 itself is not
                // above the limit. Stored progress 1 is then behind and gives true, while progress
                // 2 does not.
                std::uint64_t count = 0;
                for (const auto& artifact : player.Character().GetArtifacts()) {
                    if (artifact && artifact->GetLevel() > kArtifactLevelCounted)
                        ++count;
                }
                if (Below(p, count))
                    return true;
                break;
            }
            case kPointGodWordLv3: {
                // Counts the god words at level 3 or higher, in contrast to the GodWord case
                // above, which compares progress with the single highest level.
                std::uint64_t count = 0;
                for (std::uint32_t level : player.GodWordLevels()) {
                    if (level > kGodWordLevelCounted)
                        ++count;
                }
                if (Below(p, count))
                    return true;
                break;
            }
            // The remaining types have no measure to compare with, so an open task is reason
            // enough to report.
            default:
                return true;
        }
    }
    return false;
}

}  // namespace Orvex::Config
