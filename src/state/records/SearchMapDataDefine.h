// The treasure-map exploration state: the action points, the time the next one counts from and the
// supporter artifact of the last tile battle not shown yet.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class SupporterArtifactProto;

class SearchMapDataDefine final {
public:
#define ORVEX_SEARCH_MAP_DATA_DEFINE_MEMBERS(X)           \
    X(R, std::int32_t, ActionPoint, 0)                    \
    X(V, platform::DateTime, ActionPointTime, )           \
    X(R, platform::TimeSpan, ActionPointTimeObservable, ) \
    X(P, SupporterArtifactProto, MonsterArtifactProto, )

    SearchMapDataDefine();
    ORVEX_RECORD_MEMBERS(ORVEX_SEARCH_MAP_DATA_DEFINE_MEMBERS)
};

}  // namespace Orvex::Data
