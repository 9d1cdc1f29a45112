/*
 * Implements the lookups and unlock rules shared by the group and solo raid tables. Prepare
 * indexes the loaded rows by address, and SeriesId, Index and GetMonstersCountConfig answer from
 * those caches, so they need Prepare to have run and a row that belongs to this table. The other
 * functions read only the row passed in and the tables or player data they consult. Difficulties
 * are addressed by their zero-based position in a series, which also fixes the player level they
 * require.
 */
#include "data/modes/RaidStageTable.h"

#include "DataStructs/SimpleUserData.pb.h"
#include "data/core/ICharacterData.h"
#include "data/core/SystemLimitManager.h"
#include "data/hero/IUnlockConditions.h"
#include "data/idle/UniqueKey.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/PreparedPart.h"
#include "data/modes/TeamWorkSoloTable.h"
#include "data/modes/TeamWorkTable.h"

namespace Orvex::Config {

namespace {

// The row at index, or null outside the list.
const DifficultyConfig* RowAt(const OneRaidStageConfig& row, std::int32_t index) {
    return index < 0 || index >= row.degree_size() ? nullptr : &row.degree(index);
}

// Every three difficulties raise the required level by one, starting at 2: positions 0 to 2 need
// level 2 and 3 to 5 need level 3. The index must not be negative, since the cast would make it
// huge; the callers here rule that out beforehand.
std::uint32_t LevelOf(std::int32_t index) {
    return static_cast<std::uint32_t>(index) / 3 + 2;
}

std::string TranslatedByGroupTable(const std::string& text) {
    const auto table = TeamWorkTable::Instance();
    // Both raid tables take their translations from the group table. Until that one is available
    // the text is returned as it stands in the row.
    return table ? table->GetTranslation(text) : text;
}

}  // namespace

template <class T, class Msg>
void RaidStageTable<T, Msg>::Prepare() {
    // The caches point into the table's contents, so entries of an earlier load have to go before
    // the new rows are added. Replacing the contents calls for another Prepare.
    _series.clear();
    _difficulties.clear();
    for (const auto& e : this->Contents()) {
        _series[&e.value()] = e.key();
        std::int32_t index = 0;
        for (const DifficultyConfig& row : e.value().degree()) {
            DifficultyCache& cache = _difficulties[&row];
            cache.Index = index++;
            cache.SeriesId = e.key();
            // Waves are stored as pointers under their group id, which is the key
            // GetMonstersCountConfig searches by.
            for (const MonsterInfo& wave : row.monsters())
                UniqueKey::Add(cache.Monsters, wave.groupid(), &wave);
        }
    }
}

template <class T, class Msg>
std::uint32_t RaidStageTable<T, Msg>::SeriesId(const OneRaidStageConfig& row) const {
    return PreparedPart(_series, row, "raid series row");
}

template <class T, class Msg>
OneMapStyleConfig RaidStageTable<T, Msg>::GetScene(const OneRaidStageConfig& row) {
    // The published map style table is dereferenced without a check, so it has to be in place
    // before a scene is asked for.
    return MapStyleConfigTable::Published()->GetScene(row.map());
}

template <class T, class Msg>
std::string RaidStageTable<T, Msg>::GetName(const OneRaidStageConfig& row) {
    return TranslatedByGroupTable(row.mapname());
}

template <class T, class Msg>
std::string RaidStageTable<T, Msg>::GetDescription(const OneRaidStageConfig& row) {
    return TranslatedByGroupTable(row.description());
}

template <class T, class Msg>
const DifficultyConfig& RaidStageTable<T, Msg>::GetMonsterConfigByDifficulty(
    const OneRaidStageConfig& row, std::int32_t index) {
    const DifficultyConfig* found = RowAt(row, index);
    if (found == nullptr) {
        // The message counts from one, so index 4 is reported as 5. ThrowMissing must not return,
        // because found is dereferenced right after this block.
        T::ThrowMissing(static_cast<std::int64_t>(index) + 1, "没有难度为", "的配置信息");
    }
    return *found;
}

template <class T, class Msg>
bool RaidStageTable<T, Msg>::CanUnlock(const OneRaidStageConfig& row, std::int32_t index,
                                       const Data::ICharacterData& player,
                                       const Data::IUnlockConditions& conditions) {
    const DifficultyConfig* found = RowAt(row, index);
    if (found == nullptr)
        return false;
    const std::uint32_t level = player.GetLevel()[0];
    const std::uint32_t required = LevelOf(index);
    // The level alone decides unless it is exactly the required one. Position 4 needs level 3:
    // level 4 opens it, level 2 does not, and at level 3 the row's unlock condition has the say.
    if (level != required)
        return level > required;
    return conditions.CanUnlock(
        player, found->unlock().unlockid(),
        Data::UnlockParam{static_cast<std::int64_t>(found->unlock().param())});
}

template <class T, class Msg>
bool RaidStageTable<T, Msg>::CanUnlock(const OneRaidStageConfig& row, std::int32_t index,
                                       const Data::SimpleUserData& summary) {
    const DifficultyConfig* found = RowAt(row, index);
    if (found == nullptr)
        return false;
    const std::uint32_t required = LevelOf(index);
    if (summary.level() != required)
        return summary.level() > required;
    // A summary is judged without the condition service: at the required level its rank is
    // compared directly with the parameter, and the unlock id is not consulted.
    return summary.rank() >= found->unlock().param();
}

template <class T, class Msg>
const DifficultyConfig* RaidStageTable<T, Msg>::GetMostDifficult(
    const OneRaidStageConfig& row, const Data::ICharacterData& player,
    const Data::IUnlockConditions& conditions) {
    const DifficultyConfig* hardest = nullptr;
    const std::uint32_t maxLevel = SystemLimitManager::GetMaxPlayerLevel();
    // The loop runs to the end and keeps the last match, so a locked difficulty in between does
    // not hide a later open one. Rows above the level cap are passed over even if unlocked: with a
    // cap of 3, nothing beyond position 5 is chosen. The result is null when no row qualifies.
    for (std::int32_t i = 0; i < row.degree_size(); ++i) {
        if (CanUnlock(row, i, player, conditions) && LevelOf(i) <= maxLevel)
            hardest = &row.degree(i);
    }
    return hardest;
}

template <class T, class Msg>
std::int32_t RaidStageTable<T, Msg>::Index(const DifficultyConfig& row) const {
    // Rows are recognised by address, so a copied row raises a logic_error even if its contents
    // are equal.
    return PreparedPart(_difficulties, row, "raid difficulty row").Index;
}

template <class T, class Msg>
std::uint32_t RaidStageTable<T, Msg>::SeriesId(const DifficultyConfig& row) const {
    return PreparedPart(_difficulties, row, "raid difficulty row").SeriesId;
}

template <class T, class Msg>
const MonsterInfo& RaidStageTable<T, Msg>::GetMonstersCountConfig(const DifficultyConfig& row,
                                                                  std::int32_t group) const {
    const auto& monsters = PreparedPart(_difficulties, row, "raid difficulty row").Monsters;
    auto it = monsters.find(group);
    if (it == monsters.end())
        T::ThrowMissing(group, "没有第", "波怪物配置");
    return *it->second;
}

// The template bodies live in this source file, so other sources can link only against the
// instantiations listed here. A further table type built on this template needs its own line.
template class RaidStageTable<TeamWorkTable, TeamWork>;
template class RaidStageTable<TeamWorkSoloTable, TeamWorkSolo>;

}  // namespace Orvex::Config
