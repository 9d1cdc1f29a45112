// The treasure-map exploration state.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

// Hands the record macro a member list with no entries, so no model field is declared through it.
class SearchMapDataDefine final {
public:
#define ORVEX_SEARCH_MAP_DATA_DEFINE_MEMBERS(X)

    SearchMapDataDefine();
    ORVEX_RECORD_MEMBERS(ORVEX_SEARCH_MAP_DATA_DEFINE_MEMBERS)
};

}  // namespace Orvex::Data
