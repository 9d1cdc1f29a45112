/*
 * Builds an index from each page's address to its key and its categories by order, which the
 * lookups then read. Pages must therefore be passed as references to this table's own rows; a copy
 * has another address and is not found.
 */
#include "data/progression/SecretaryTable.h"

namespace Orvex::Config {

void SecretaryTable::Prepare() {
    _pages.clear();
    for (const auto& e : Contents())
        Preprae(e.value(), e.key());
}

void SecretaryTable::Preprae(const SecretaryConfig& page, std::uint32_t key) {
    Page prepared;
    prepared.Id = key;
    for (const SecretaryCategory& category : page.secretary())
        prepared.Categories[category.order()] = &category;
    _pages[&page] = std::move(prepared);
}

std::uint32_t SecretaryTable::Id(const SecretaryConfig& page) const {
    auto it = _pages.find(&page);
    return it == _pages.end() ? 0 : it->second.Id;
}

const SecretaryCategory* SecretaryTable::GetSecretaryCategoryConfig(const SecretaryConfig& page,
                                                                    std::int32_t order) const {
    auto it = _pages.find(&page);
    if (it == _pages.end())
        return nullptr;
    auto found = it->second.Categories.find(order);
    return found == it->second.Categories.end() ? nullptr : found->second;
}

}  // namespace Orvex::Config
