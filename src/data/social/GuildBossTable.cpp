/*
 * Answers questions about guild boss rows: which key a row has, which key comes next, and which
 * stage or fight set-up sits at a difficulty index. Prepare has to run before GetId, because GetId
 * searches the pointer map built there. InstallLimitSource passes the table's keys on through a
 * callback.
 */
#include "data/social/GuildBossTable.h"

#include <stdexcept>
#include <string>

#include "data/core/SystemLimitManager.h"
#include "data/core/SystemLimitSources.h"
#include "platform/base/ArgumentOutOfRangeException.h"

namespace Orvex::Config {
namespace {

// The entry at index: past the end the row's own text, below 0 the list's index error.
template <class List>
const auto& AtDifficulty(const List& list, std::int32_t difficulty, const char* suffix) {
    // Indexes count from 0 but the message counts from 1: index 3 in a list of three throws with
    // the number 4. The sum is done in 64 bits so the largest 32-bit index cannot overflow.
    if (difficulty >= list.size())
        throw std::runtime_error("没有难度为" + std::to_string(std::int64_t{difficulty} + 1) +
                                 suffix);
    if (difficulty < 0)
        throw platform::ArgumentOutOfRangeException("index");
    return list.Get(difficulty);
}

}  // namespace

void GuildBossTable::Prepare() {
    _ids.clear();
    // Rows are identified by address, so GetId knows only references into this table; a copied row
    // gives 0.
    for (const auto& e : Contents())
        _ids[&e.value()] = e.key();
}

std::uint32_t GuildBossTable::MaxBossId() {
    return SystemLimitManager::GetMaxGuildBossId();
}

std::uint32_t GuildBossTable::GetNextID(std::uint32_t id) const {
    if (Contents().size() == 0)
        return 0;
    // With keys 1 to 5, id 5 equals the row count and wraps round to key 1, while id 3 gives 4.
    if (id == Contents().size())
        return Contents().begin()->key();
    return id + 1;
}

std::uint32_t GuildBossTable::GetId(const OneGuildBossConfig& row) const {
    const auto it = _ids.find(&row);
    return it == _ids.end() ? 0 : it->second;
}

const GuildBossTable::Difficulty& GuildBossTable::GetDifficultyConfig(const OneGuildBossConfig& row,
                                                                      std::int32_t difficulty) {
    return AtDifficulty(row.stagelevel(), difficulty, "的配置");
}

const GuildBossTable::BossSetup& GuildBossTable::GetBossDifficultyConfig(
    const OneGuildBossConfig& row, std::int32_t difficulty) {
    return AtDifficulty(row.boss(), difficulty, "的boss配置");
}

void GuildBossTable::InstallLimitSource() {
    SystemLimitSources::GuildBossKeys = []() -> SystemLimitSources::Values {
        // Fetched on every call and not captured, so the callback follows whichever instance is
        // current. Without one it answers nullopt, which stays distinct from the empty list of a
        // table that has no rows.
        const auto table = Instance();
        if (!table)
            return std::nullopt;
        std::vector<std::uint32_t> keys;
        for (const auto& e : table->Contents())
            keys.push_back(e.key());
        return keys;
    };
}

}  // namespace Orvex::Config
