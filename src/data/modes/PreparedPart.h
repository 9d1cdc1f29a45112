// The cache a table's Prepare built for one of its rows (or nested parts), keyed by the part's
// address: a part that is not one of the table's prepared ones (a copy) is a usage error.
#pragma once

#include <stdexcept>
#include <string>

namespace Orvex::Config {

template <class Caches, class Part>
const auto& PreparedPart(const Caches& caches, const Part& part, const char* what) {
    auto it = caches.find(&part);
    if (it == caches.end())
        throw std::logic_error(std::string(what) + " is not a prepared part of this table");
    return it->second;
}

}  // namespace Orvex::Config
