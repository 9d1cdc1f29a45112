// The gold-cost rows of the supporter-artifact building draw: per artifact grade, how many extra
// draws an amount of gold buys (the Index-th root of gold over Coefficient).
#pragma once

#include <cstdint>

#include "Configs/GoldCostForSupportArtifact.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class GoldCostForSupportArtifactTable final
    : public ConfigSingleton<GoldCostForSupportArtifactTable, GoldCostForSupportArtifact> {
public:
    ORVEX_CONFIG_TABLE(GoldCostForSupportArtifactTable)

    // The most extra draws any amount of gold buys: the draws run on the main thread in one frame.
    static constexpr std::int32_t MaxExtraRandomTime = 100;

    // trunc(pow(float(gold) / float(Coefficient), 1 / Index)) for grade's row, in those precisions;
    // 0 for a grade without a row, for a row whose Coefficient or Index is not positive, and for a
    // result that is not a number; a larger result than MaxExtraRandomTime gives MaxExtraRandomTime.
    std::int32_t GetExtraRandomTime(std::int32_t grade, std::int64_t gold) const;
};

}  // namespace Orvex::Config
