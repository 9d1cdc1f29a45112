// FilterMenuLayout: the filter pop-up of a sortable list, built in code: one row of toggle buttons
// per value group the list filters by (each with its caption and a check mark, all checked), a
// confirm and a close button; hidden until the list's filter button shows it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class GameObject;
}
namespace Orvex::Config {
enum class ElementType : std::int32_t;
enum class SupporterCareer : std::int32_t;
}  // namespace Orvex::Config

namespace Orvex::UI {

class FilterMenu;

struct FilterMenuValues {
    template <class K>
    using Captioned = std::vector<std::pair<K, std::string>>;

    Captioned<std::uint32_t> Qualities;
    Captioned<Config::ElementType> Elements;
    Captioned<Config::SupporterCareer> Careers;
    Captioned<std::uint32_t> Slots;
};

// The pop-up "FilterMenu" under `parent`, centred on the screen at `depth`.
FilterMenu* BuildFilterMenu(platform::GameObject* parent, const FilterMenuValues& values,
                            int depth);

}  // namespace Orvex::UI
