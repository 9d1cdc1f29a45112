// The weekly treasure-map task state.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class SearchMapWeekTaskDefine final {
public:
#define ORVEX_SEARCH_MAP_WEEK_TASK_DEFINE_MEMBERS(X)

    SearchMapWeekTaskDefine();
    ORVEX_RECORD_MEMBERS(ORVEX_SEARCH_MAP_WEEK_TASK_DEFINE_MEMBERS)
};

}  // namespace Orvex::Data
