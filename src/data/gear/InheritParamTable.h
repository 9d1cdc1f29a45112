// The inheritance parameters: per parameter type the value of each source quality (type 2: the
// experience given back), and from the rows keyed 10001 up the items that teach each skill.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Configs/InheritParam.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class InheritParamTable final : public ConfigSingleton<InheritParamTable, InheritParam> {
public:
    ORVEX_CONFIG_TABLE(InheritParamTable)
    static constexpr std::string_view kReadsTables[] = {"Item"};

    static constexpr std::uint32_t FirstSkillKey = 10001;
    static constexpr std::uint32_t ReturnedExpType = 2;

    // Builds each row's quality map (a quality listed twice fails), the item-to-skill map over every
    // row's values that the published item table holds (the last row listing an item wins; no item
    // table fails), and the item list of the skill rows.
    void Prepare() override;

    // The value of quality in the row of type; 0 when either is missing.
    std::int32_t GetValueByType(std::uint32_t type, std::int32_t quality) const;
    // The skill (row key) that the item teaches; 0 for none.
    std::uint32_t GetSkillByItem(std::uint32_t itemId) const;
    // The values of the skill rows in table order, repeats kept.
    const std::vector<std::uint32_t>& GetAllItems() const { return _allItems; }
    // OneInheritParamType.GetValueByQuality: 0 for a quality missing, or a row this table did not prepare.
    std::int32_t GetValueByQuality(const OneInheritParamType& row, std::int32_t quality) const;

private:
    std::unordered_map<const OneInheritParamType*, std::unordered_map<std::int32_t, std::int32_t>>
        _cachedValueByQuality;
    std::unordered_map<std::uint32_t, std::uint32_t> _cachedSkillByItem;
    std::vector<std::uint32_t> _allItems;
};

}  // namespace Orvex::Config
