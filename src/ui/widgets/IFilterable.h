// IFilterable: a list cell that the filter pop-up's choice reaches: true in a map lets that value
// show, and a value a map lacks may show.
#pragma once

#include <cstdint>
#include <map>

#include "data/gear/ElementType.h"
#include "data/gear/SupporterCareer.h"

namespace Orvex::UI {

class IFilterable {
public:
    using QualityFilter = std::map<std::uint32_t, bool>;
    using ElementFilter = std::map<Config::ElementType, bool>;
    using CareerFilter = std::map<Config::SupporterCareer, bool>;

    virtual ~IFilterable() = default;
    // Whether the cell passed the last filter.
    virtual bool IsMatch() const = 0;
    virtual void ApplyFilter(const QualityFilter& quality, const ElementFilter& element,
                             const CareerFilter& career) = 0;
};

}  // namespace Orvex::UI
