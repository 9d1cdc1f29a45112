// The treasure-map tile table: per tile type its placement weight and contents, and the server's
// board operations (a new board, the placement of one tile, the reward draws). The client itself only
// looks rows up; the boards it shows come from the server.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>

#include "Configs/Search.pb.h"
#include "DataStructs/UserData.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/modes/TileType.h"

namespace Orvex::Data {
class RandomSource;
}  // namespace Orvex::Data

namespace Orvex::Config {

class SearchTable final : public ConfigSingleton<SearchTable, Search> {
public:
    ORVEX_CONFIG_TABLE(SearchTable)
    static constexpr std::string_view kTableName = "Search";

    static constexpr std::int32_t TOTALCOUNT = 25;
    static constexpr std::int32_t ENDPOINTAPPEAR = 15;
    static constexpr std::int32_t MAXACTIONPIONT = 150;  // the cap of action points
    static constexpr std::int32_t APCD = 5;              // minutes per regenerated point
    static constexpr std::uint32_t kFullCompleteKey = 999;

    // One placed tile: its type value, detail index and remaining count.
    struct PlacedTile {
        std::int32_t Type = 0;
        std::int32_t DetailIndex = 0;
        std::int32_t Remainning = 0;
    };

    // Per row Preprae, the two weight totals (keys below 100; 100 and above, 999 included) and the
    // totals without the end points; a table without row 6 or 106 fails.
    void Prepare() override;

    // The row of type, or null (106 and 999 have rows too).
    const OneTileType* GetOneTileConfig(TileType type) const;
    TileType Type(const OneTileType& row) const;
    std::int32_t TotalProb(const OneTileType& row) const;

    // A row by Prob among types (in their order, the last as fallback) or, for none, a draw below the
    // base set's weight over every stored row (the last stored as fallback).
    const OneTileType& RandomType(std::span<const TileType> types,
                                  Data::RandomSource& random) const;
    // A tile of the base or, systemUnlocked, the unlocked set that is never an end point; a draw past
    // the six types' weights gives Empty (or Empty_) with detail 0 and remaining count 1.
    PlacedTile NextPointWithoutEndPoint(bool systemUnlocked, Data::RandomSource& random) const;
    // One yield of a tile: the content's item and an amount in NumMin..NumMax, doubled in a double
    // period for resource and block tiles of either set.
    Data::ItemProto RandomReward(TileType type, std::int32_t detailIndex, bool isdoubletime,
                                 Data::RandomSource& random) const;
    // The item of a content of row 999 drawn by DetailProb (the last content as fallback).
    std::uint32_t RandomFullCompleteReward(Data::RandomSource& random) const;
    // A fresh board: all Default but the start tile, which is Empty.
    static std::array<std::int32_t, TOTALCOUNT> NewMap(std::int32_t& startPoint,
                                                       Data::RandomSource& random);
    // A content of the row drawn by DetailProb (the last as fallback) with a random amount.
    Data::ItemProto RandomReward(const OneTileType& row, Data::RandomSource& random) const;

private:
    struct RowCache {
        TileType Type = TileType::Default;
        std::int32_t TotalProb = 0;
    };
    // A row's key as its type and the sum of its contents' DetailProb.
    static RowCache Preprae(std::uint32_t key, const OneTileType& row);
    const OneTileType& Row(std::int32_t type) const;  // null-reference error without one

    std::array<std::int32_t, 2> _totalProb{};
    std::array<std::int32_t, 2> _totalProbWithoutEndPoint{};
    std::unordered_map<std::int32_t, const OneTileType*> _cachedTypes;
    std::unordered_map<const OneTileType*, RowCache> _rows;
    static constexpr std::array<TileType, 6> _allTypesWithoutEndPoint{
        TileType::Resource, TileType::Block,   TileType::Prop,
        TileType::Chest,    TileType::Monster, TileType::Empty};
};

}  // namespace Orvex::Config
