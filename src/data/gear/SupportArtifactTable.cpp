#include "data/gear/SupportArtifactTable.h"

namespace Orvex::Config {

void SupportArtifactTable::Prepare() {
  _cachedArtifactsByRank.clear();
  _id.clear();
  for (const auto& e : Contents()) {
    _id[&e.value()] = e.key();
    _cachedArtifactsByRank[static_cast<std::uint32_t>(e.value().rank())].push_back(&e.value());
  }
}

const SupportArtifactTable::Rows& SupportArtifactTable::GetAllArtifactsByRank(std::uint32_t rank) const {
  static const Rows none;
  auto it = _cachedArtifactsByRank.find(rank);
  return it == _cachedArtifactsByRank.end() ? none : it->second;
}

std::uint32_t SupportArtifactTable::EID(const OneSupporterArtifactConfig& row) const {
  auto it = _id.find(&row);
  return it == _id.end() ? 0 : it->second;
}

}  // namespace Orvex::Config
