/*
 * Derives each charge row's id and first-purchase diamonds once in Prepare and looks them up by
 * the row's address afterwards. Id and FirstChargeDouble therefore need a row of this table, not a
 * copy; TotalDiamond and PriceText read the row itself and need no preparation.
 */
#include "data/shop/ChargeTable.h"

#include "data/modes/PreparedPart.h"
#include "platform/base/NumberFormat.h"

namespace Orvex::Config {

namespace {

// 32-bit signed arithmetic that wraps as the product's does.
std::int32_t Wrap(std::int64_t value) {
    // Keeps the low 32 bits: basic diamonds of 1500000000 double to 3000000000, which comes back
    // as -1294967296.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

void ChargeTable::Prepare() {
    _cachedAllConfigs.clear();
    _rows.clear();
    for (const auto& e : Contents()) {
        _rows[&e.value()] = RowCache{e.key(), Wrap(std::int64_t{e.value().basicdiamond()} * 2)};
        _cachedAllConfigs.push_back(&e.value());
    }
}

std::uint32_t ChargeTable::Id(const OneChargeEntry& row) const {
    return PreparedPart(_rows, row, "Charge row").Id;
}

std::int32_t ChargeTable::TotalDiamond(const OneChargeEntry& row) {
    return Wrap(std::int64_t{row.basicdiamond()} + row.extradiamond());
}

std::int32_t ChargeTable::FirstChargeDouble(const OneChargeEntry& row) const {
    return PreparedPart(_rows, row, "Charge row").FirstChargeDouble;
}

std::string ChargeTable::PriceText(const OneChargeEntry& row) {
    return platform::NumberFormat::Format(static_cast<double>(row.price()) / 100.0);
}

}  // namespace Orvex::Config
