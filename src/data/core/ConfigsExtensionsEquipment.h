// What the config extensions read of the equipment tables: the slot and rank of an equipment row
// (Equip) and the attribute formulas of a slot at a promotion level (EquipBasic), evaluated at a
// level. The equipment data area implements it over its tables and installs it with
// ConfigsExtensions::SetEquipment; each read fails as the table it stands for fails.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex::Config {

class ConfigsExtensionsEquipment {
 public:
  // The fields of a OneEquip row that the attribute lists read.
  struct EquipRow {
    std::uint32_t Slot = 0;  // GetSlot(): 1 to 8
    std::uint32_t Rank = 0;  // GetRank()
  };
  // The three formula lists of an AttributeInfo.
  enum class AttributeList { Intrinsic, Upgrade, Special };
  using Values = std::vector<std::pair<std::uint32_t, float>>;  // (Type, Calculate(level)) in config order

  virtual ~ConfigsExtensionsEquipment() = default;

  // Equip.GetEquipConfigById(eid); its error "未找到id为<id>的装备配置信息 " for an unknown id.
  virtual EquipRow GetEquipConfigById(std::uint32_t eid) const = 0;
  // Every formula of one list of EquipBasic.GetEquipAttributeEntryByLevel(basicLevel)
  // .GetAttributeInfoBySlot(slot), evaluated at level; the table's errors for a missing level or slot.
  virtual Values CalculateAttributes(std::uint32_t basicLevel, std::uint32_t slot, AttributeList list,
                                     std::uint32_t level) const = 0;
};

}  // namespace Orvex::Config
