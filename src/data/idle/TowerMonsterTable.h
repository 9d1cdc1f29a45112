// The buff ids every ordinary tower monster and every tower boss receive, at the current floor as
// buff level. Only row 1 is read.
#pragma once

#include <cstdint>

#include "Configs/TowerMonster.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class TowerMonsterTable final : public ConfigSingleton<TowerMonsterTable, TowerMonster> {
public:
    ORVEX_CONFIG_TABLE(TowerMonsterTable)

    using BuffIds = google::protobuf::RepeatedField<std::uint32_t>;

    // Row 1's own lists; a missing row 1 throws the map's key-not-found error on every call.
    const BuffIds& GetMonsterProperty() const { return Contents().At(1).monsterproperty(); }
    const BuffIds& GetBossProperty() const { return Contents().At(1).bossproperty(); }
};

}  // namespace Orvex::Config
