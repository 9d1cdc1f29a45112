// ISorterAndFilter: the sorter of a sortable supporter or equipment list as the filter panel reaches
// it: it takes the chosen qualities, elements, professions and slots (true = shown). The list areas
// implement it.
#pragma once

#include <cstdint>
#include <map>

#include "data/gear/ElementType.h"
#include "data/gear/SupporterCareer.h"

namespace Orvex::UI {

class ISorterAndFilter {
public:
    virtual ~ISorterAndFilter() = default;
    virtual void SetFilterType(const std::map<std::uint32_t, bool>& quality,
                               const std::map<Config::ElementType, bool>& element,
                               const std::map<Config::SupporterCareer, bool>& profession,
                               const std::map<std::uint32_t, bool>& slot) = 0;
};

}  // namespace Orvex::UI
