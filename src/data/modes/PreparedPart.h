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

namespace Orvex::Config {

// The key under which a table's Contents holds row (a row of that table; a copy is a usage error).
template <class Contents, class Row>
auto KeyOfRow(const Contents& contents, const Row& row, const char* what) {
    for (const auto& entry : contents) {
        if (&entry.value() == &row)
            return entry.key();
    }
    throw std::logic_error(std::string(what) + " is not a prepared part of this table");
}

}  // namespace Orvex::Config
