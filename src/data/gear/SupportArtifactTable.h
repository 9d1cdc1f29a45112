// The supporter artifact table: every artifact a supporter can carry, by id, with its rows grouped
// by quality and each row's own id (EID).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Configs/SupportArtifact.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/gear/SupporterCareer.h"

namespace Orvex::Config {

class SupportArtifactTable final : public ConfigSingleton<SupportArtifactTable, SupportArtifact> {
 public:
  ORVEX_CONFIG_TABLE(SupportArtifactTable)

  using Rows = std::vector<const OneSupporterArtifactConfig*>;

  static constexpr std::uint32_t MATERIAL_A_ID = 100014;
  static constexpr std::uint32_t MATERIAL_B_ID = 100015;
  static constexpr std::uint32_t MATERIAL_C_ID = 100016;
  static constexpr std::uint32_t MATERIAL_D_ID = 100017;
  static constexpr std::int32_t MIN_MATERIAL_COST = 100;

  // Gives every row its key and groups the rows by Rank, in table order.
  void Prepare() override;

  // Throws "没有id为<id>的支援者神器配置".
  const OneSupporterArtifactConfig& GetSupporterArtifactConfig(std::uint32_t id) const {
    return RowOrThrow(id, "没有id为", "的支援者神器配置");
  }
  // The cached rows of that Rank, or an empty list (read-only, shared by every such call).
  const Rows& GetAllArtifactsByRank(std::uint32_t rank) const;

  // Row operations.
  std::uint32_t EID(const OneSupporterArtifactConfig& row) const;  // 0 for a row this table did not prepare
  static SupporterCareer GetCareer(const OneSupporterArtifactConfig& row) {
    return static_cast<SupporterCareer>(row.type());
  }

 private:
  std::unordered_map<std::uint32_t, Rows> _cachedArtifactsByRank;
  std::unordered_map<const OneSupporterArtifactConfig*, std::uint32_t> _id;
};

}  // namespace Orvex::Config
