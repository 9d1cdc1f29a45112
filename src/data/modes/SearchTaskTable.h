// The treasure-map week tasks: per task its text key, target count and reward; the player's progress
// is the server's record.
#pragma once

#include <cstdint>

#include "Configs/SearchTask.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class SearchTaskTable final : public ConfigSingleton<SearchTaskTable, SearchTask> {
public:
    ORVEX_CONFIG_TABLE(SearchTaskTable)
    static constexpr std::string_view kTableName = "SearchTask";

    static constexpr std::int32_t FLOOR = 1;
    static constexpr std::int32_t FULL = 2;
    static constexpr std::int32_t MONSTER = 3;
    static constexpr std::int32_t BLOCK = 4;
    static constexpr std::int32_t CHEST = 5;

    // The task of id, or null.
    const OneSearchTask* GetOneTaskConfig(std::uint32_t id) const {
        const auto* entry = Contents().Find(id);
        return entry ? &entry->value() : nullptr;
    }
    // The task's id: its key in Contents.
    std::uint32_t Id(const OneSearchTask& task) const;
};

}  // namespace Orvex::Config
