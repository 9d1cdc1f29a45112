// ISortable: a list cell that a SorterAndFilter orders: its key for each sort type (larger keys come
// first) and the list's main key, which a cell may show.
#pragma once

#include <cstddef>
#include <cstdint>

#include "state/model/SortType.h"

namespace Orvex::UI {

class ISortable {
public:
    virtual ~ISortable() = default;
    virtual std::int32_t GetSortOrder(Data::SortType type) const = 0;
    virtual void SetMainSortType(Data::SortType type) = 0;
    // The keys of `count` types into `keys`, in order: one call a cell when a whole list sorts.
    virtual void GetSortOrders(const Data::SortType* types, std::size_t count,
                               std::int32_t* keys) const {
        for (std::size_t i = 0; i < count; ++i)
            keys[i] = GetSortOrder(types[i]);
    }
};

}  // namespace Orvex::UI
