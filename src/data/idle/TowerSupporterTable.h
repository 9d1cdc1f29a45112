// The buff ids a tower supporter receives at its tower rank, by supporter quality.
#pragma once

#include <cstdint>

#include "Configs/TowerSupporter.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class TowerSupporterTable final : public ConfigSingleton<TowerSupporterTable, TowerSupporter> {
public:
    ORVEX_CONFIG_TABLE(TowerSupporterTable)

    using BuffIds = google::protobuf::RepeatedField<std::uint32_t>;

    // The quality's own list, or an empty one for a quality without a row (read-only, so one shared
    // empty list serves every such call).
    const BuffIds& GetSupporterProperties(std::uint32_t quality) const {
        static const BuffIds none;
        const auto* e = Contents().Find(quality);
        return e == nullptr ? none : e->value().property();
    }
};

}  // namespace Orvex::Config
