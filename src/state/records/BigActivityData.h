// The treasure activity state: per key (such as "TreasureBox") whether it was taken today.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class IsTodayGetData final {
public:
// The key is a reactive text, the form the fill by name copies texts into.
#define ORVEX_IS_TODAY_GET_DATA_MEMBERS(X)  \
    X(R, std::optional<std::string>, Key, ) \
    X(R, bool, Value, false)

    IsTodayGetData();
    ORVEX_RECORD_MEMBERS(ORVEX_IS_TODAY_GET_DATA_MEMBERS)
};

class BigActivityData final {
public:
#define ORVEX_BIG_ACTIVITY_DATA_MEMBERS(X) X(C, std::shared_ptr<IsTodayGetData>, IsTodayGetDatas, )

    BigActivityData();
    ORVEX_RECORD_MEMBERS(ORVEX_BIG_ACTIVITY_DATA_MEMBERS)

    // The key's record; a missing key gets a new one (not taken).
    std::shared_ptr<IsTodayGetData> GetIsTodayGet(std::string_view key);
};

}  // namespace Orvex::Data
