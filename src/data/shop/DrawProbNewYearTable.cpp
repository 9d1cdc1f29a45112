/*
 * Serves the whole table as one draw pool: Prepare collects row pointers and the weight sum, and a
 * draw hands those pointers to the shared DrawFrom.
 */
#include "data/shop/DrawProbNewYearTable.h"

#include "data/shop/Weights.h"

namespace Orvex::Config {

void DrawProbNewYearTable::Prepare() {
    // Starting from 0 keeps a repeated Prepare from counting the weights twice.
    _totalProb = 0;
    _rows.clear();
    for (const auto& e : Contents()) {
        _rows.push_back(&e.value());
        _totalProb = Weights::CheckedAdd(_totalProb, e.value().prob());
    }
}

const OneDrawTypeConfig& DrawProbNewYearTable::GetOneDrawTypeConfig(DrawType type) const {
    const auto* entry = Contents().Find(static_cast<std::uint32_t>(type));
    if (entry == nullptr)
        ThrowMissingType(type);
    return entry->value();
}

const OneDrawTypeConfig& DrawProbNewYearTable::RandomDrawType(
    const std::vector<DrawType>& specialTypes, Data::RandomSource& random) const {
    return DrawFrom(_rows, specialTypes, random);
}

}  // namespace Orvex::Config
