/*
 * Serves buff values and description texts from the loaded rows. Prepare copies each row's level
 * list into an ordered map found by the row's address, and the value lookups go through it, so
 * they accept only references to this table's own rows, after Prepare has run. Descriptions take
 * another path: they are found by attribute id, translated, cached on first use and then filled
 * with a value on request.
 */
#include "data/hero/BuffsPropertyTable.h"

#include <stdexcept>

#include "data/hero/ConfigTextFormat.h"
#include "data/idle/UniqueKey.h"
#include "platform/base/Regex.h"

namespace Orvex::Config {
namespace {

// spliter: a leading name of one to six ideographs, blanks, then the rest of that line.
const platform::Regex& Spliter() {
    // The name group is greedy: with seven leading ideographs, the first six become the name and
    // the seventh opens the rest.
    static const platform::Regex spliter("^([\\u4e00-\\u9fa5]{1,6})\\s*(.*)");
    return spliter;
}

}  // namespace

void BuffsPropertyTable::Prepare() {
    rows_.clear();
    for (const auto& entry : Contents()) {
        PreparedRow prepared;
        // Kept beside the values because the lookups receive only the row, while the error for a
        // missing level also names the entry's key.
        prepared.id = entry.key();
        prepared.values.reserve(static_cast<std::size_t>(entry.value().buffvalue_size()));
        for (const auto& v : entry.value().buffvalue())
            UniqueKey::Add(prepared.values, v.lv(), v.value());
        rows_[&entry.value()] = std::move(prepared);
    }
}

const OneBuff& BuffsPropertyTable::GetOneBuffConfigById(std::uint32_t id) const {
    return RowOrThrow(id, "找不到ID为", "的buff信息");
}

std::string BuffsPropertyTable::GetBuffDescriptionByBuffId(std::uint32_t buffId) const {
    if (auto cached = _cachedBuffDescription.find(buffId); cached != _cachedBuffDescription.end()) {
        return cached->second;
    }
    // The contents are keyed by entry id, so finding an attribute takes a scan; the cache limits
    // that to the first successful request. A failed search stores nothing and scans again next
    // time.
    for (const auto& entry : Contents()) {
        if (entry.value().buffid() != buffId)
            continue;
        std::string text = GetBuffsTranslation(GetDescription(entry.value()));
        _cachedBuffDescription.emplace(buffId, text);
        return text;
    }
    throw std::runtime_error("没有buffid为" + std::to_string(buffId) + "的Buff");
}

std::string BuffsPropertyTable::GetBuffsTranslation(const std::string& des) const {
    const platform::RegexMatch match = Spliter().Match(des);
    if (!match.Success())
        return des;
    return GetTranslation(match.Group(1).Value) + match.Group(2).Value;
}

std::string BuffsPropertyTable::GetDescriptionByIdAndLevel(std::uint32_t id, std::uint32_t level,
                                                           float ratio) const {
    const OneBuff& entry = GetOneBuffConfigById(id);
    // The text is found by attribute and may come from an earlier row with the same BuffId, while
    // the number filled in comes from the requested row.
    const std::string format = GetBuffDescriptionByBuffId(entry.buffid());
    const float value = GetBuffValueByBuffLevelSafely(entry, level) * ratio;
    const platform::FormatArg args[] = {platform::FormatArg(value)};
    return ConfigTextFormat::Fill(format, args);
}

const BuffsPropertyTable::PreparedRow& BuffsPropertyTable::Prepared(const OneBuff& row) const {
    auto it = rows_.find(&row);
    if (it == rows_.end())
        throw std::logic_error("buff row is not a prepared row of this table");
    return it->second;
}

const BuffsPropertyTable::BuffValues& BuffsPropertyTable::GetBuffValues(const OneBuff& row) const {
    return Prepared(row).values;
}

float BuffsPropertyTable::GetBuffValueByBuffLevel(const OneBuff& row,
                                                  std::uint32_t buffLevel) const {
    const PreparedRow& prepared = Prepared(row);
    if (auto it = prepared.values.find(buffLevel); it != prepared.values.end())
        return it->second;
    throw std::runtime_error("Id为" + std::to_string(prepared.id) + ",BuffId为" +
                             std::to_string(row.buffid()) + "的buff没有等级为" +
                             std::to_string(buffLevel) + "的buff信息");
}

float BuffsPropertyTable::GetBuffValueByBuffLevelSafely(const OneBuff& row,
                                                        std::uint32_t buffLevel) const {
    const BuffValues& values = Prepared(row).values;
    if (auto it = values.find(buffLevel); it != values.end())
        return it->second;
    // front() and back() below need at least one entry, so the empty case has to be ruled out
    // first.
    if (values.empty())
        throw std::runtime_error("Sequence contains no elements");
    // Last means last listed, not highest, which relies on the map keeping list order. With levels
    // 1, 2 and 5 listed in that order, 9 gets the value of 5, while 3 falls in a gap and gets the
    // value of 1, not of 2.
    const auto& last = values.back();
    if (last.first < buffLevel)
        return last.second;
    return values.front().second;
}

}  // namespace Orvex::Config
