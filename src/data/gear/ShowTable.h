// The fashion table: every fashion by id, the rows grouped by slot kind (kinds ascending, rows in
// table order), and the look-up that answers a missing fashion with no row.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Configs/Show.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/gear/FashionType.h"

namespace Orvex::Config {

class ShowTable final : public ConfigSingleton<ShowTable, Show> {
public:
    ORVEX_CONFIG_TABLE(ShowTable)

    using ByType = std::map<FashionType, std::vector<const OneShowConfig*>>;

    // Gives every row its key and groups the rows by kind; no kind is refused.
    void Prepare() override;

    // The row of id, or null.
    const OneShowConfig* GetShowConfig(std::uint32_t id) const {
        const auto* e = Contents().Find(id);
        return e == nullptr ? nullptr : &e->value();
    }
    const ByType& GetAllKindsOfShowConfig() const { return _cachedConfigsByType; }

    // Row operations.
    std::uint32_t ID(const OneShowConfig& row) const;  // 0 for a row this table did not prepare
    static FashionType GetFashionType(const OneShowConfig& row) {
        return static_cast<FashionType>(row.type());
    }
    std::string GetName(const OneShowConfig& row) const { return GetTranslation(row.name()); }

private:
    ByType _cachedConfigsByType;
    std::unordered_map<const OneShowConfig*, std::uint32_t> _id;
};

}  // namespace Orvex::Config
