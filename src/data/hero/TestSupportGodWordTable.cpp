/*
 * Builds two indexes over the loaded rows, key to row and row address back to key, and answers the
 * lookups from them. Prepare fills both in one pass, and they hold pointers into Contents(), so
 * they are good only while those rows stay where they are.
 */
#include "data/hero/TestSupportGodWordTable.h"

#include <stdexcept>

#include "platform/base/StringFormat.h"

namespace Orvex::Config {

void TestSupportGodWordTable::Prepare() {
    _cachedConfigs.clear();
    ids_.clear();
    for (const auto& entry : Contents()) {
        // Identity is the address, not the content: Id gives 0 for an equal copy of a row.
        ids_[&entry.value()] = entry.key();
        _cachedConfigs[entry.key()] = &entry.value();
    }
}

const OneTestSupporter& TestSupportGodWordTable::GetTestSupporter(std::uint32_t id) const {
    auto it = _cachedConfigs.find(id);
    if (it == _cachedConfigs.end())
        throw std::runtime_error(platform::Format("没有id为{0}的模拟器支援者神语配置", id));
    return *it->second;
}

std::uint32_t TestSupportGodWordTable::Id(const OneTestSupporter& row) const {
    auto it = ids_.find(&row);
    return it == ids_.end() ? 0 : it->second;
}

std::uint32_t TestSupportGodWordTable::GetArtifactIdByQuality(const OneTestSupporter& row,
                                                              std::uint32_t quality) {
    switch (quality) {
        case 3:
            return row.blueweapon();
        case 4:
            return row.purpleweapon();
        case 5:
            return row.goldweapon();
        default:
            return 0;
    }
}

}  // namespace Orvex::Config
