// BuildingAttribute: one row of the building menu's level description: a title with its value, or a
// description alone. Its labels are the children named below.
#pragma once

#include <string>

#include "framework/FlintBehaviour.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::Hub {

class BuildingAttribute final : public Flint::FlintBehaviour {
public:
    static constexpr const char* Function = "Function";
    static constexpr const char* FuncParam = "FuncParam";
    static constexpr const char* Description = "Description";

    BuildingAttribute() = default;
    BuildingAttribute(const BuildingAttribute& other) = default;
    PLATFORM_CLONABLE(BuildingAttribute)

    // Hides title and value, shows the description with `text`, shows the row.
    void ShowDescription(const std::string& text);
    // Shows title and value with the two texts, hides the description, shows the row.
    void ShowProduction(const std::string& title, const std::string& param);

private:
    platform::ui::UiLabel* Label(const char* name) const;
    void Show(const char* name, bool shown, const std::string* text);
};

}  // namespace Orvex::Hub
