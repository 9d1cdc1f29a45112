/*
 * Keeps the pool's counts in a small vector searched from the front, and wraps table, text and
 * button access so that missing data gives 0, an exception or no action.
 */
#include "features/gear/blessings/BlessPieces.h"

#include <stdexcept>

#include "data/core/ItemTable.h"
#include "data/gear/BlessSuitConfigTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Blessings {

std::int32_t& SuitPool::operator[](std::uint32_t id) {
    for (auto& [held, count] : _entries) {
        if (held == id)
            return count;
    }
    // Adding an id can reallocate the vector, so a reference returned earlier must not be used
    // after a new id has been added.
    return _entries.emplace_back(id, 0).second;
}

bool SuitPool::Contains(std::uint32_t id) const {
    for (const auto& entry : _entries) {
        if (entry.first == id)
            return true;
    }
    return false;
}

}  // namespace Orvex::Blessings

namespace Orvex::Blessings::BlessPieces {

std::uint32_t Rank(std::uint32_t suitId) {
    const auto items = Config::ItemTable::Instance();
    // The id is checked before GetItemById, and an unloaded item table also ranks as 0.
    if (suitId == 0 || !items || !items->ContainsItem(suitId))
        return 0;
    return Config::ItemTable::GetRank(items->GetItemById(suitId));
}

const Config::OneBlessSuitEntry& Entry(std::uint32_t suitId) {
    const auto suits = Config::BlessSuitConfigTable::Instance();
    // The return type is a reference, which cannot express "no entry", so a missing table has to
    // throw.
    if (!suits)
        throw std::runtime_error("the blessing suit table is not loaded");
    return suits->GetBlessSuitEntry(suitId);
}

std::string Says(std::int32_t textId) {
    return UI::TranslationManager::GetTransResultById(textId);
}

void Enable(platform::ui::UiButton* button, bool enabled) {
    if (button)
        button->SetIsEnabled(enabled);
}

}  // namespace Orvex::Blessings::BlessPieces
