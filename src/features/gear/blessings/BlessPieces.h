// BlessPieces: what the blessing screens read of a suit piece (its quality, its table entry) and the
// small widget steps they share.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::Config {
class OneBlessSuitEntry;
}

namespace Orvex::Blessings {

// The conversion pool: held pieces with their counts, in the order they were added.
class SuitPool {
public:
    using Entry = std::pair<std::uint32_t, std::int32_t>;
    // The count of a piece, added with 0 when missing.
    std::int32_t& operator[](std::uint32_t id);
    const std::vector<Entry>& Entries() const { return _entries; }
    bool Contains(std::uint32_t id) const;

private:
    std::vector<Entry> _entries;
};

}  // namespace Orvex::Blessings

namespace Orvex::Blessings::BlessPieces {

constexpr std::uint32_t RareRank = 3;
constexpr std::uint32_t EpicRank = 4;
constexpr std::uint32_t MeltingId = 100004;

// The item rank of a piece; 0 for no piece or an id the item table lacks.
std::uint32_t Rank(std::uint32_t suitId);
// The table entry (the table's error for an id it lacks, or when it is not loaded).
const Config::OneBlessSuitEntry& Entry(std::uint32_t suitId);
// Text of an id in the current language.
std::string Says(std::int32_t textId);

template <class Part>
platform::GameObject* GameObjectOf(Part* part) {
    return part ? part->GetGameObject() : nullptr;
}
void Enable(platform::ui::UiButton* button, bool enabled);

}  // namespace Orvex::Blessings::BlessPieces
