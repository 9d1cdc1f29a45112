// ISortable: a list cell that a SorterAndFilter orders: its key for each sort type (larger keys come
// first) and the list's main key, which a cell may show.
#pragma once

#include <cstdint>

#include "state/model/SortType.h"

namespace Orvex::UI {

class ISortable {
public:
    virtual ~ISortable() = default;
    virtual std::int32_t GetSortOrder(Data::SortType type) const = 0;
    virtual void SetMainSortType(Data::SortType type) = 0;
};

}  // namespace Orvex::UI
