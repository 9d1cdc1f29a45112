/*
 * Wraps each configured pool in a prepared object that indexes its draw types, and hands these out
 * by pool id. Draws use the row list in stored order, lookups by type use the id map.
 */
#include "data/shop/DrawProbTable.h"

#include "data/idle/UniqueKey.h"
#include "data/shop/Weights.h"

namespace Orvex::Config {

// Keeps pointers into the message instead of copies, so `pool` must outlive this object.
PreparedDrawPool::PreparedDrawPool(std::uint32_t id, const DrawPool& pool)
    : _poolId(id), _pool(&pool) {
    for (const OneDrawTypeConfig& row : pool.pool()) {
        UniqueKey::Add(_byId, row.id(), &row);
        _rows.push_back(&row);
    }
    for (const OneDrawTypeConfig* row : _rows) {
        _totalProb = Weights::CheckedAdd(_totalProb, row->prob());
        // Rank 4 goes in, rank 3 stays out; the list keeps row order.
        if (row->rank() > 3)
            _typesBeyondEpic.push_back(static_cast<DrawType>(row->id()));
    }
}

const OneDrawTypeConfig& PreparedDrawPool::GetOneDrawTypeConfig(DrawType type) const {
    const auto it = _byId.find(static_cast<std::uint32_t>(type));
    if (it == _byId.end())
        ThrowMissingType(type);
    return *it->second;
}

const OneDrawTypeConfig& PreparedDrawPool::RandomDrawType(const std::vector<DrawType>& specialTypes,
                                                          Data::RandomSource& random) const {
    return DrawFrom(_rows, specialTypes, random);
}

std::vector<std::uint32_t> PreparedDrawPool::GetGoodsByType(DrawType type) const {
    std::vector<std::uint32_t> ids;
    // Searches the map itself because GetOneDrawTypeConfig fails on an unknown type.
    const auto it = _byId.find(static_cast<std::uint32_t>(type));
    if (it != _byId.end()) {
        for (const DrawRewardConfig& good : it->second->goods())
            ids.push_back(good.id());
    }
    return ids;
}

void DrawProbTable::Prepare() {
    // Destroys the earlier pools, so references from GetPoolById end here.
    _pools.clear();
    for (const auto& e : Contents())
        _pools[e.key()] = std::make_unique<PreparedDrawPool>(e.key(), e.value());
}

const PreparedDrawPool& DrawProbTable::GetPoolById(std::uint32_t id) const {
    const auto it = _pools.find(id);
    if (it == _pools.end())
        ThrowMissing(id, "没有ID为", "的卡池");
    return *it->second;
}

}  // namespace Orvex::Config
