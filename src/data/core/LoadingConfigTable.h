// The loading screen table: supporter drawings and tips for the map loading screen, flattened at
// preparation into one pool of drawings and one of tips, from which a draw takes one entry with
// equal chances (an entry standing twice is twice as likely), whatever group it came from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Configs/LoadingConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/idle/RandomSource.h"

namespace Orvex::Config {

class LoadingConfigTable final : public ConfigSingleton<LoadingConfigTable, LoadingConfig> {
public:
    ORVEX_CONFIG_TABLE(LoadingConfigTable)

    using SupporterDrawConfig = LoadingEntry::SupporterDrawConfig;

    // One drawing of the pool, drawn with random.Next(n) (the shared generator unless the caller
    // passes a stream of its own). An empty pool fails with std::out_of_range (after the draw), so
    // the table must hold one drawing and one tip.
    const SupporterDrawConfig* RandomSupporterDraw(
        Data::RandomSource& random = Data::RandomSource::Flint()) const;
    // One tip of the pool, drawn the same way.
    const std::string& RandomTips(Data::RandomSource& random = Data::RandomSource::Flint()) const;

    // The pools in draw order: every row's entries in file order.
    const std::vector<const SupporterDrawConfig*>& SupporterDraws() const {
        return _cachedSupporterDraws;
    }
    const std::vector<const std::string*>& Tips() const { return _cachedTips; }

    void Prepare() override;

private:
    std::vector<const SupporterDrawConfig*> _cachedSupporterDraws;  // every drawing of every row
    std::vector<const std::string*> _cachedTips;                    // every tip of every row
};

}  // namespace Orvex::Config
