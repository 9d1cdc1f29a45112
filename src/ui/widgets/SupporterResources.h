// The names supporter cards build from config rows: the sprite names of elements and careers, and
// resource paths made of a fixed part and a row's value ("PrefabsForUI/" + Ani, "{0}_Card"). A
// row's value must be one plain name; any other is refused with an error line and loads nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/gear/ElementType.h"
#include "data/gear/SupporterCareer.h"

namespace Orvex::Supporters {

// The value's name ("Fire", "Warrior"...), which is also its icon's sprite name; a value outside
// the enumeration gives its number.
std::string SpriteName(Config::ElementType element);
std::string SpriteName(Config::SupporterCareer career);

// prefix + name + suffix when name is a plain name; none (logged with `what`) otherwise.
std::optional<std::string> ResourcePath(std::string_view prefix, std::string_view name,
                                        std::string_view suffix, std::string_view what);

}  // namespace Orvex::Supporters
