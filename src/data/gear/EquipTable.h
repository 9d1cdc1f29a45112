// Every kind of hero equipment by equipment id. Preparation groups the rows by rank (table order
// within a rank) for the random picks of drops, and notes each row's own key.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Configs/Equip.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/idle/RandomSource.h"

namespace Orvex::Config {

class EquipTable final : public ConfigSingleton<EquipTable, Equip> {
 public:
  ORVEX_CONFIG_TABLE(EquipTable)

  void Prepare() override;

  // The row of id; throws "未找到id为<id>的装备配置信息 " (with its trailing blank).
  const OneEquip& GetEquipConfigById(std::uint32_t id) const { return RowOrThrow(id, "未找到id为", "的装备配置信息 "); }
  // A uniform pick, one draw of Next(count), among the rows of rank; null, and no draw, when the
  // rank has none.
  const OneEquip* RandomEquipByRank(std::uint32_t rank, Data::RandomSource& random = Data::RandomSource::Flint()) const;
  // The same among the rows of rank worn in slot; null, and no draw, when none is.
  const OneEquip* RandomEquipByRankAndSlot(std::uint32_t rank, std::uint32_t slot,
                                           Data::RandomSource& random = Data::RandomSource::Flint()) const;
  // The key of one of this table's rows (ID); 0 for a row from elsewhere, as an unprepared row reads.
  std::uint32_t ID(const OneEquip& row) const;
  static std::uint32_t GetSlot(const OneEquip& row) { return row.type(); }
  static std::uint32_t GetRank(const OneEquip& row) { return row.rank(); }

 private:
  std::unordered_map<std::uint32_t, std::vector<const OneEquip*>> CachedEquipsByRank;
  std::unordered_map<const OneEquip*, std::uint32_t> _id;  // row -> its key
};

}  // namespace Orvex::Config
