/*
 * Fills five pools of name parts from the table rows, then builds a name from one random draw in
 * each of three pools.
 */
#include "data/hero/RandomNameTable.h"

#include "data/core/FlintRandom.h"

namespace Orvex::Config {
namespace {

void AddPart(std::vector<std::string>& pool, const std::string& cell) {
    // The columns are independent, so a filler cell drops out of its own pool while the row's
    // other cells still count.
    if (!cell.empty() && cell != "Null")
        pool.push_back(cell);
}

std::string Draw(const std::vector<std::string>& pool) {
    if (pool.empty())
        return {};
    return pool[static_cast<std::size_t>(
        Data::FlintRandom::Next(static_cast<std::int32_t>(pool.size())))];
}

}  // namespace

void RandomNameTable::Prepare() {
    firstMale_.clear();
    firstFemale_.clear();
    second_.clear();
    thirdMale_.clear();
    thirdFemale_.clear();
    for (const auto& entry : Contents()) {
        const OneRandomName& row = entry.value();
        AddPart(firstMale_, row.firstmale());
        AddPart(firstFemale_, row.firstfemale());
        AddPart(second_, row.second());
        AddPart(thirdMale_, row.thirdmale());
        AddPart(thirdFemale_, row.thirdfemale());
    }
}

std::string RandomNameTable::GetRandomName(bool male) const {
    // Separate statements fix the draw order as first, middle, last; operands joined in one
    // expression could be evaluated in another order.
    std::string name = Draw(male ? firstMale_ : firstFemale_);
    name += Draw(second_);
    name += Draw(male ? thirdMale_ : thirdFemale_);
    return name;
}

}  // namespace Orvex::Config
