// The draw pools by pool id: per pool its draw types (by ID, in list order) with their weights and
// goods, and its pity rules; the ticket yield of a spare supporter.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Configs/DrawProb.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/shop/IDrawPool.h"

namespace Orvex::Config {

// One prepared pool of the table.
class PreparedDrawPool final : public IDrawPool {
public:
    // Draw types by ID (an ID twice fails), their weights summed (past int32 fails), the types
    // ranked above 3.
    PreparedDrawPool(std::uint32_t id, const DrawPool& pool);

    std::uint32_t PoolId() const { return _poolId; }
    const DrawPool& Pool() const { return *_pool; }
    std::int32_t TotalProb() const override { return _totalProb; }
    const OneDrawTypeConfig& GetOneDrawTypeConfig(DrawType type) const override;
    const OneDrawTypeConfig& RandomDrawType(
        const std::vector<DrawType>& specialTypes,
        Data::RandomSource& random = Data::RandomSource::Flint()) const override;
    // The good ids of the type's row in order; empty without such a row.
    std::vector<std::uint32_t> GetGoodsByType(DrawType type) const;
    const std::vector<DrawType>& GetDrawTypesBeyondEpic() const { return _typesBeyondEpic; }

private:
    std::uint32_t _poolId = 0;
    const DrawPool* _pool = nullptr;
    std::int32_t _totalProb = 0;
    std::vector<const OneDrawTypeConfig*> _rows;
    std::unordered_map<std::uint32_t, const OneDrawTypeConfig*> _byId;
    std::vector<DrawType> _typesBeyondEpic;
};

class DrawProbTable final : public ConfigSingleton<DrawProbTable, DrawProb> {
public:
    ORVEX_CONFIG_TABLE(DrawProbTable)

    void Prepare() override;

    // "没有ID为<id>的卡池" without such a pool.
    const PreparedDrawPool& GetPoolById(std::uint32_t id) const;
    // Tickets per spare supporter of a quality: 4 → 1, 5 → 2, any other → 0.
    static std::int32_t GetDrawTicketCount(std::int32_t quality) {
        return quality == 4 ? 1 : quality == 5 ? 2 : 0;
    }

private:
    std::unordered_map<std::uint32_t, std::unique_ptr<PreparedDrawPool>> _pools;
};

}  // namespace Orvex::Config
