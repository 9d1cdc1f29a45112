// The random-name table: name parts in five independent columns, gathered into pools, from which a
// proposed character name is drawn (first, middle and last part).
#pragma once

#include <string>
#include <vector>

#include "Configs/RandomName.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class RandomNameTable final : public ConfigSingleton<RandomNameTable, RandomName> {
public:
    ORVEX_CONFIG_TABLE(RandomNameTable)

    // Appends every cell that is neither empty nor exactly "Null" to its column's pool, in file order;
    // repeats stay (a part listed twice is drawn twice as often).
    void Prepare() override;

    // One part of the gender's first pool, one of the middle pool, one of the gender's last pool,
    // joined without separator; an empty pool gives an empty part and draws nothing.
    std::string GetRandomName(bool male) const;

    const std::vector<std::string>& FirstMaleList() const { return firstMale_; }
    const std::vector<std::string>& FirstFemaleList() const { return firstFemale_; }
    const std::vector<std::string>& SecondList() const { return second_; }
    const std::vector<std::string>& ThirdMaleList() const { return thirdMale_; }
    const std::vector<std::string>& ThirdFemaleList() const { return thirdFemale_; }

private:
    std::vector<std::string> firstMale_;
    std::vector<std::string> firstFemale_;
    std::vector<std::string> second_;
    std::vector<std::string> thirdMale_;
    std::vector<std::string> thirdFemale_;
};

}  // namespace Orvex::Config
