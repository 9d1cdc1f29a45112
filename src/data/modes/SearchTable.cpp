/*
 * Draws treasure-map tiles and rewards by the weights in the tile type table. Prepare caches the
 * weight sums and a pointer to each row; the draws take a random number below such a sum and walk
 * the candidates until a weight covers it. Keys below 100 and keys from 100 up have separate sums,
 * the latter serving the unlocked system. Randomness comes from the caller's source, so the order
 * and number of draws decide the result for a given sequence.
 */
#include "data/modes/SearchTable.h"

#include <stdexcept>

#include "data/idle/RandomSource.h"
#include "data/modes/PreparedPart.h"
#include "platform/base/ArgumentOutOfRangeException.h"

namespace Orvex::Config {

namespace {

[[noreturn]] void NullReference() {
    throw std::logic_error("Object reference not set to an instance of an object.");
}

// Rejects a bad index with an exception before the repeated field is read, which does not reliably
// check bounds itself.
const TileContent& ContentAt(const OneTileType& row, std::int32_t index) {
    if (index < 0 || index >= row.reward_size())
        throw platform::ArgumentOutOfRangeException("index");
    return row.reward(index);
}

// NumMin..NumMax inclusive.
std::int64_t Amount(const TileContent& content, Data::RandomSource& random) {
    // The upper bound is exclusive, hence the + 1: 3 and 5 become a draw from 3 up to but not
    // including 6.
    return random.NextLong(content.nummin(), content.nummax() + 1);
}

// The weighted walk: the first candidate whose weight is above what is left of r, or null.
template <class Candidates, class Weight>
auto Walk(const Candidates& candidates, std::int32_t r, Weight weight)
    -> decltype(&*std::begin(candidates)) {
    // With weights 10, 0 and 30, r = 9 takes the first; r = 10 leaves 0, which weight 0 does not
    // exceed, so the third is taken. A candidate of weight 0 is never picked. The result points
    // into candidates, which must outlive it.
    for (const auto& candidate : candidates) {
        const std::int32_t w = weight(candidate);
        if (w > r)
            return &candidate;
        r -= w;
    }
    return nullptr;
}

}  // namespace

void SearchTable::Prepare() {
    // The sums are built by adding, so without this reset a second Prepare would count the old
    // weights again.
    _totalProb = {};
    _cachedTypes.clear();
    _rows.clear();
    for (const auto& entry : Contents()) {
        const OneTileType& row = entry.value();
        _rows[&row] = Preprae(entry.key(), row);
        _totalProb[entry.key() < 100 ? 0 : 1] += row.prob();
        _cachedTypes[static_cast<std::int32_t>(entry.key())] = &row;
    }
    // Needs the finished sums, so it follows the loop. Taking out the end point rows 6 and 106
    // gives NextPointWithoutEndPoint a range without their weight.
    _totalProbWithoutEndPoint[0] = _totalProb[0] - Contents().At(6u).prob();
    _totalProbWithoutEndPoint[1] = _totalProb[1] - Contents().At(106u).prob();
}

SearchTable::RowCache SearchTable::Preprae(std::uint32_t key, const OneTileType& row) {
    RowCache cache;
    cache.Type = static_cast<TileType>(key);
    for (const auto& content : row.reward())
        cache.TotalProb += content.detailprob();
    return cache;
}

// Answers null for a type without a row, where Row throws instead.
const OneTileType* SearchTable::GetOneTileConfig(TileType type) const {
    auto it = _cachedTypes.find(static_cast<std::int32_t>(type));
    return it == _cachedTypes.end() ? nullptr : it->second;
}

TileType SearchTable::Type(const OneTileType& row) const {
    return PreparedPart(_rows, row, "OneTileType").Type;
}

std::int32_t SearchTable::TotalProb(const OneTileType& row) const {
    return PreparedPart(_rows, row, "OneTileType").TotalProb;
}

const OneTileType& SearchTable::Row(std::int32_t type) const {
    const OneTileType* row = GetOneTileConfig(static_cast<TileType>(type));
    if (row == nullptr)
        NullReference();
    return *row;
}

const OneTileType& SearchTable::RandomType(std::span<const TileType> types,
                                           Data::RandomSource& random) const {
    // Given types are weighted by their own rows, and a type listed twice counts twice. Should the
    // walk find nothing, the last one is used. An empty list draws over the table with the sum of
    // keys below 100.
    if (!types.empty()) {
        std::int32_t total = 0;
        for (TileType t : types)
            total += Row(static_cast<std::int32_t>(t)).prob();
        const auto weight = [this](TileType t) { return Row(static_cast<std::int32_t>(t)).prob(); };
        const TileType* picked = Walk(types, random.Next(total), weight);
        return Row(static_cast<std::int32_t>(picked ? *picked : types.back()));
    }
    if (Contents().empty())
        NullReference();
    const auto* picked = Walk(Contents(), random.Next(_totalProb[0]),
                              [](const auto& entry) { return entry.value().prob(); });
    return picked ? picked->value() : Contents().EntryAt(Contents().size() - 1).value();
}

SearchTable::PlacedTile SearchTable::NextPointWithoutEndPoint(bool systemUnlocked,
                                                              Data::RandomSource& random) const {
    // The same base types serve both sets: with the system unlocked, type 7 is looked up as 107
    // and the second sum applies.
    const std::int32_t offset = systemUnlocked ? 100 : 0;
    std::int32_t r = random.Next(_totalProbWithoutEndPoint[systemUnlocked ? 1 : 0]);
    for (TileType t : _allTypesWithoutEndPoint) {
        const std::int32_t type = offset + static_cast<std::int32_t>(t);
        const OneTileType& row = Row(type);
        if (row.prob() > r) {
            PlacedTile tile;
            tile.Type = type;
            // The detail is drawn evenly among the row's rewards, without detailprob. A row with
            // no rewards has no index that ContentAt accepts.
            tile.DetailIndex = random.Next(row.reward_size());
            const TileContent& content = ContentAt(row, tile.DetailIndex);
            // The + 1 makes countmax itself reachable.
            tile.Remainning = random.Next(content.countmin(), content.countmax() + 1);
            return tile;
        }
        r -= row.prob();
    }
    // Reached when the listed types' weights do not cover the number drawn; the result is an empty
    // tile of the chosen set with detail 0 and count 1.
    return PlacedTile{offset + static_cast<std::int32_t>(TileType::Empty), 0, 1};
}

Data::ItemProto SearchTable::RandomReward(TileType type, std::int32_t detailIndex,
                                          bool isdoubletime, Data::RandomSource& random) const {
    const TileContent& content = ContentAt(Row(static_cast<std::int32_t>(type)), detailIndex);
    // Only resource and block tiles of either set double. The factor applies after the draw, so a
    // range of 3 to 5 yields 6, 8 or 10.
    const bool doubled = isdoubletime && (type == TileType::Resource || type == TileType::Block ||
                                          type == TileType::Resource_ || type == TileType::Block_);
    Data::ItemProto item;
    item.set_id(content.itemid());
    item.set_count(Amount(content, random) * (doubled ? 2 : 1));
    return item;
}

// Weighted by detailprob, but only the item id is returned; no amount is drawn.
std::uint32_t SearchTable::RandomFullCompleteReward(Data::RandomSource& random) const {
    const OneTileType& row = Row(static_cast<std::int32_t>(kFullCompleteKey));
    if (row.reward().empty())
        throw platform::ArgumentOutOfRangeException("index");
    std::int32_t total = 0;
    for (const auto& content : row.reward())
        total += content.detailprob();
    const auto* picked =
        Walk(row.reward(), random.Next(total), [](const TileContent& c) { return c.detailprob(); });
    return picked ? picked->itemid() : row.reward(row.reward_size() - 1).itemid();
}

// Tiles other than the start stay 0. The start index goes out through startPoint, and its tile is
// already empty, as ApplyProcess in the search map rules also sets it.
std::array<std::int32_t, SearchTable::TOTALCOUNT> SearchTable::NewMap(std::int32_t& startPoint,
                                                                      Data::RandomSource& random) {
    startPoint = random.Next(TOTALCOUNT);
    std::array<std::int32_t, TOTALCOUNT> board{};
    board[static_cast<std::size_t>(startPoint)] = static_cast<std::int32_t>(TileType::Empty);
    return board;
}

Data::ItemProto SearchTable::RandomReward(const OneTileType& row,
                                          Data::RandomSource& random) const {
    if (row.reward().empty())
        NullReference();
    // TotalProb looks the row up by address, so row must come from this table.
    const auto* picked = Walk(row.reward(), random.Next(TotalProb(row)),
                              [](const TileContent& c) { return c.detailprob(); });
    // The last reward stands in when the walk finds none. The amount is a second draw, made after
    // the reward is chosen.
    const TileContent& content = picked ? *picked : row.reward(row.reward_size() - 1);
    Data::ItemProto item;
    item.set_id(content.itemid());
    item.set_count(Amount(content, random));
    return item;
}

}  // namespace Orvex::Config
