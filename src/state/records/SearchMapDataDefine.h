// The treasure-map exploration state the board and its menu watch: floor, action points with the
// countdown to full, the 25 tiles (type, detail, packed remaining count total x 16 + current), the
// opened mask with its per-tile view, the two prop counts, the tile whose battle runs and the
// supporter artifact of the last tile battle not shown yet. The reply rules work on the plain
// board value; Write hands their result on, so only what changed notifies.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/rx/CompositeDisposable.h"
#include "state/model/ModelMembers.h"

namespace google::protobuf {
class Message;
}

namespace Orvex::Data {

class SupporterArtifactProto;
struct SearchMapBoard;

class SearchMapDataDefine final {
public:
    using IntList = std::vector<Reactive<std::int32_t>>;
    using LongList = std::vector<Reactive<std::int64_t>>;
    static constexpr int kTiles = 25;
    static constexpr int kProps = 2;
    static constexpr std::int32_t OpennedObservable_Open = 1;
    static constexpr std::int32_t OpennedObservable_NotOpen = 0;

    static IntList TileList();

#define ORVEX_SEARCH_MAP_DATA_DEFINE_MEMBERS(X)                       \
    X(R, std::int32_t, Floor, 0)                                      \
    X(R, std::int32_t, ActionPoint, 0)                                \
    X(V, platform::DateTime, ActionPointTime, )                       \
    X(L, IntList, TileTypeDatas, )                                    \
    X(L, IntList, TileDetailDatas, )                                  \
    X(R, std::int32_t, Openned, 0)                                    \
    X(L, LongList, Props, )                                           \
    X(L, IntList, Remainning, )                                       \
    X(R, platform::TimeSpan, ActionPointTimeObservable, )             \
    X(L, IntList, OpennedObservable, SearchMapDataDefine::TileList()) \
    X(L, std::vector<std::int32_t>, RemainningTotal,                  \
      std::vector<std::int32_t>(SearchMapDataDefine::kTiles))         \
    X(L, IntList, RemainningCurrent, SearchMapDataDefine::TileList()) \
    X(V, std::int32_t, InMonsterGame, -1)                             \
    X(P, SupporterArtifactProto, MonsterArtifactProto, )

    SearchMapDataDefine();
    ORVEX_RECORD_MEMBERS(ORVEX_SEARCH_MAP_DATA_DEFINE_MEMBERS)

    // After the login fill by name: a record that carries fewer tiles or props than the board has
    // (a character that never opened the map) gets the missing ones as 0, so every index is there.
    void FilledFrom(const google::protobuf::Message& source);

    // The derived per-tile values follow Openned and Remainning from now on (at once included).
    void SubscribeDataChange(platform::rx::CompositeDisposable& keep);
    // Every tile's counter, detail and type to 0, in that order.
    void Reset();
    // The running tile battle's result: a win leaves a chest of one, a loss an empty tile.
    void MarkBattleResult(bool win);

    // The plain value the reply rules apply to, and back. Write sets the props, then per tile the
    // counter, detail and type, then floor, opened mask, action points and the battle tile. The
    // reference moment stays: replies restart the store's countdown instead.
    SearchMapBoard Board() const;
    void Write(const SearchMapBoard& board);

    std::int32_t TileType(int tile) const;
    std::int32_t TileDetail(int tile) const;
    bool IsOpened(int tile) const;
};

}  // namespace Orvex::Data
