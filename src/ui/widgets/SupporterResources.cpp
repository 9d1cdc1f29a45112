/*
 * Turns config values into the names and paths used to load resources. Known enumerators map to
 * fixed text and other values to their number, while a path is built only after its variable part
 * has passed the name check.
 */
#include "ui/widgets/SupporterResources.h"

#include "framework/FlintLog.h"
#include "platform/io/SafeName.h"

namespace Orvex::Supporters {

std::string SpriteName(Config::ElementType element) {
    using Config::ElementType;
    // There is no default case, so a compiler that checks switches can point out an enumerator
    // added later. A value that matches no case, say 42, drops out of the switch and gives "42".
    switch (element) {
        case ElementType::None:
            return "None";
        case ElementType::Fire:
            return "Fire";
        case ElementType::Water:
            return "Water";
        case ElementType::Wood:
            return "Wood";
        case ElementType::Light:
            return "Light";
        case ElementType::Dark:
            return "Dark";
    }
    return std::to_string(static_cast<std::int32_t>(element));
}

std::string SpriteName(Config::SupporterCareer career) {
    using Config::SupporterCareer;
    switch (career) {
        case SupporterCareer::Warrior:
            return "Warrior";
        case SupporterCareer::Assassin:
            return "Assassin";
        case SupporterCareer::Mage:
            return "Mage";
        case SupporterCareer::Archer:
            return "Archer";
        case SupporterCareer::Oracle:
            return "Oracle";
        case SupporterCareer::General:
            return "General";
    }
    return std::to_string(static_cast<std::int32_t>(career));
}

std::optional<std::string> ResourcePath(std::string_view prefix, std::string_view name,
                                        std::string_view suffix, std::string_view what) {
    // Only the middle part is checked; prefix and suffix are used as given and may hold slashes.
    // "PrefabsForUI/", "Fox" and "_Card" give "PrefabsForUI/Fox_Card". Callers must test the
    // result before using it.
    if (!platform::SafeName::IsPlainName(name)) {
        Flint::FlintLog::LogError(std::string(what) + ": refused resource name \"" +
                                  std::string(name) + "\"");
        return std::nullopt;
    }
    std::string path(prefix);
    path += name;
    path += suffix;
    return path;
}

}  // namespace Orvex::Supporters
