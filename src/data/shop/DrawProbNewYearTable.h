// The New-Year vow's draw types, keyed by draw type; itself a pool to draw from.
#pragma once

#include <cstdint>
#include <vector>

#include "Configs/DrawProbNewYear.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/shop/IDrawPool.h"

namespace Orvex::Config {

class DrawProbNewYearTable final : public ConfigSingleton<DrawProbNewYearTable, DrawProbNewYear>,
                                   public IDrawPool {
public:
    ORVEX_CONFIG_TABLE(DrawProbNewYearTable)

    // The rows' weights summed in stored order; a sum past int32 fails (OverflowException).
    void Prepare() override;

    std::int32_t TotalProb() const override { return _totalProb; }
    // By the map key.
    const OneDrawTypeConfig& GetOneDrawTypeConfig(DrawType type) const override;
    const OneDrawTypeConfig& RandomDrawType(
        const std::vector<DrawType>& specialTypes,
        Data::RandomSource& random = Data::RandomSource::Flint()) const override;

private:
    std::int32_t _totalProb = 0;
    std::vector<const OneDrawTypeConfig*> _rows;
};

}  // namespace Orvex::Config
