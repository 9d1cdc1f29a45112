/*
 * Rebuilds the id index from the table's rows, holding pointers into them, not copies.
 */
#include "data/progression/GuideEntryConfigTable.h"

#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

void GuideEntryConfigTable::Prepare() {
    _cachedGuides.clear();
    for (const auto& e : Contents())
        UniqueKey::Add(_cachedGuides, e.value().id(), &e.value());
}

}  // namespace Orvex::Config
