// The map style table: a map style id to the scene a battle loads and the light, colour grading and
// fog applied once the map is up. Several ids may name one scene with different looks.
#pragma once

#include <cstdint>
#include <memory>

#include "Configs/MapStyleConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class MapStyleConfigTable final : public ConfigSingleton<MapStyleConfigTable, MapStyleConfig> {
public:
    ORVEX_CONFIG_TABLE(MapStyleConfigTable)

    const OneMapStyleConfig& GetScene(std::uint32_t id) const {
        return RowOrThrow(id, "没有id为", "的场景配置");
    }

    // The published table; a logic_error names the table while none is loaded.
    static std::shared_ptr<const MapStyleConfigTable> Published();
};

}  // namespace Orvex::Config
