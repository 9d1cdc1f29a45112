// Look-ups of other areas' tables that combat power and the test presets need and those tables do
// not offer yet: equipment rows by id and by rank and slot, and the guild skills of a guild level
// (answered by a source the guild area installs).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/idle/RandomSource.h"

namespace Orvex::Config {

class EquipTable;
class OneEquip;

// Throws "未找到id为<id>的装备配置信息 " (with the trailing blank).
const OneEquip& GetEquipConfigById(const EquipTable& table, std::uint32_t id);
// The piece's slot (its Type) and rank.
std::uint32_t GetSlot(const OneEquip& row);
std::uint32_t GetRank(const OneEquip& row);
// A uniform pick, one draw of Next(count), among the rows of rank whose slot is slot, in table
// order; null, and no draw, when there is none.
const OneEquip* RandomEquipByRankAndSlot(const EquipTable& table, std::uint32_t rank, std::uint32_t slot,
                                         Data::RandomSource& random = Data::RandomSource::Flint());

// The guild skills of a guild level: the installed source's answer, none without a source.
std::vector<std::uint32_t> GuildSkillsByLevel(std::uint32_t guildLevel);
void SetGuildSkillsSource(std::function<std::vector<std::uint32_t>(std::uint32_t)> source);

}  // namespace Orvex::Config
