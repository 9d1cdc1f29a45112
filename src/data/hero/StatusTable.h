// The status table: every timed status that skills put on battle actors, by status id. Rows are
// handed out as stored; the table keeps no caches.
#pragma once

#include <cstdint>

#include "Configs/Status.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class StatusTable final : public ConfigSingleton<StatusTable, Status> {
public:
    ORVEX_CONFIG_TABLE(StatusTable)

    // The row of status id; throws "没有id为<id>的status配置信息".
    const OneStatus& GetOneStatusById(std::uint32_t id) const {
        return RowOrThrow(id, "没有id为", "的status配置信息");
    }
};

}  // namespace Orvex::Config
