#include "data/gear/EquipTable.h"

namespace Orvex::Config {

void EquipTable::Prepare() {
  for (const auto& e : Contents()) {
    CachedEquipsByRank[e.value().rank()].push_back(&e.value());
    _id[&e.value()] = e.key();
  }
}

const OneEquip* EquipTable::RandomEquipByRank(std::uint32_t rank, Data::RandomSource& random) const {
  auto it = CachedEquipsByRank.find(rank);
  if (it == CachedEquipsByRank.end() || it->second.empty()) return nullptr;
  return it->second[static_cast<std::size_t>(random.Next(static_cast<std::int32_t>(it->second.size())))];
}

const OneEquip* EquipTable::RandomEquipByRankAndSlot(std::uint32_t rank, std::uint32_t slot,
                                                     Data::RandomSource& random) const {
  auto it = CachedEquipsByRank.find(rank);
  if (it == CachedEquipsByRank.end()) return nullptr;
  std::vector<const OneEquip*> matching;
  for (const OneEquip* row : it->second) {
    if (row->type() == slot) matching.push_back(row);
  }
  if (matching.empty()) return nullptr;
  return matching[static_cast<std::size_t>(random.Next(static_cast<std::int32_t>(matching.size())))];
}

std::uint32_t EquipTable::ID(const OneEquip& row) const {
  auto it = _id.find(&row);
  return it == _id.end() ? 0 : it->second;
}

}  // namespace Orvex::Config
