// The buff table: every buff entry that gear, levels, supporters, god words, fashion and the tower
// grant, by entry id: the attribute it raises, its value per level of the granting source and its
// description text, with the value look-ups (strict and safe) and the finished description texts.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "Configs/BuffsProperty.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/base/OrderedMap.h"

namespace Orvex::Config {

class BuffsPropertyTable final : public ConfigSingleton<BuffsPropertyTable, BuffsProperty> {
public:
    ORVEX_CONFIG_TABLE(BuffsPropertyTable)

    // A row's values by level, in the order of its BuffValue list.
    using BuffValues = platform::OrderedMap<std::uint32_t, float>;

    // Prepares every row with its own key, in file order; a level listed twice in a row fails.
    void Prepare() override;

    // The entry of key id; throws "找不到ID为<id>的buff信息".
    const OneBuff& GetOneBuffConfigById(std::uint32_t id) const;
    // The description of the attribute buffId: the first entry (file order) that raises it, its
    // leading name translated; cached per attribute on first use. Throws "没有buffid为<id>的Buff".
    std::string GetBuffDescriptionByBuffId(std::uint32_t buffId) const;
    // A description whose line starts with one to six CJK ideographs: those translated as a key of
    // their own, the blank after them dropped, the rest of that line kept; any other text unchanged.
    std::string GetBuffsTranslation(const std::string& des) const;
    // The description of entry id filled with its safe value at level times ratio (single precision).
    std::string GetDescriptionByIdAndLevel(std::uint32_t id, std::uint32_t level,
                                           float ratio) const;

    // Row operations.
    static std::uint32_t GetBuffId(const OneBuff& row) { return row.buffid(); }
    // Description through the table's translation hook.
    std::string GetDescription(const OneBuff& row) const {
        return GetTranslation(row.description());
    }
    // The row's prepared map, not a copy.
    const BuffValues& GetBuffValues(const OneBuff& row) const;
    // The value at exactly buffLevel; throws "Id为<key>,BuffId为<buff>的buff没有等级为<level>的buff信息".
    float GetBuffValueByBuffLevel(const OneBuff& row, std::uint32_t buffLevel) const;
    // The value at buffLevel, else the last listed value when buffLevel lies above the last listed
    // level, else the first listed value; a row without values fails.
    float GetBuffValueByBuffLevelSafely(const OneBuff& row, std::uint32_t buffLevel) const;

private:
    struct PreparedRow {
        std::uint32_t id = 0;  // the row's key (_id)
        BuffValues values;     // _cachedBuffValues
    };
    const PreparedRow& Prepared(const OneBuff& row) const;

    std::unordered_map<const OneBuff*, PreparedRow> rows_;
    // _cachedBuffDescription: filled on demand (main thread), never cleared while the table lives.
    mutable std::unordered_map<std::uint32_t, std::string> _cachedBuffDescription;
};

}  // namespace Orvex::Config
