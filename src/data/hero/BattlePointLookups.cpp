/*
 * Answers small queries over the equipment table and passes guild skill queries to a function
 * installed at run time. The equipment lookups keep no state, while the guild functions share one
 * replaceable source.
 */
#include "data/hero/BattlePointLookups.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "data/gear/EquipTable.h"

namespace Orvex::Config {
namespace {

// Built on the first call, so static initialisers elsewhere can reach it whatever their order.
std::function<std::vector<std::uint32_t>(std::uint32_t)>& GuildSource() {
  static std::function<std::vector<std::uint32_t>(std::uint32_t)> source;  // main thread
  return source;
}

}  // namespace

// An unknown id throws, so callers need no null check.
const OneEquip& GetEquipConfigById(const EquipTable& table, std::uint32_t id) {
  const auto* entry = table.Contents().Find(id);
  if (entry == nullptr) throw std::runtime_error("未找到id为" + std::to_string(id) + "的装备配置信息 ");
  return entry->value();
}

std::uint32_t GetSlot(const OneEquip& row) { return row.type(); }
std::uint32_t GetRank(const OneEquip& row) { return row.rank(); }

const OneEquip* RandomEquipByRankAndSlot(const EquipTable& table, std::uint32_t rank, std::uint32_t slot,
                                         Data::RandomSource& random) {
  std::vector<const OneEquip*> matching;
  for (const auto& e : table.Contents()) {
    if (e.value().rank() == rank && e.value().type() == slot) matching.push_back(&e.value());
  }
  // Leaves before `random` is drawn from, and keeps the index below off an empty vector.
  if (matching.empty()) return nullptr;
  return matching[static_cast<std::size_t>(random.Next(static_cast<std::int32_t>(matching.size())))];
}

// Until a source is set, the answer is an empty list.
std::vector<std::uint32_t> GuildSkillsByLevel(std::uint32_t guildLevel) {
  const auto& source = GuildSource();
  return source ? source(guildLevel) : std::vector<std::uint32_t>{};
}

void SetGuildSkillsSource(std::function<std::vector<std::uint32_t>(std::uint32_t)> source) {
  GuildSource() = std::move(source);
}

}  // namespace Orvex::Config
