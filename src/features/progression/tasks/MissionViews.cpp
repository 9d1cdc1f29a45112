/*
 * Small stateless helpers that switch buttons on and off and turn ids and numbers into display
 * text.
 */
#include "features/progression/tasks/MissionViews.h"

#include <cmath>

#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiLabel.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Tasks::MissionViews {

// Switches the collider along with the button, so that Enabled, which wants both on, reads back
// the same state. A null button is ignored.
void Enable(platform::ui::UiButton* button, bool enabled) {
    if (!button)
        return;
    button->SetEnabled(enabled);
    if (auto* collider = button->GetGameObject()->GetComponent<platform::ui::UiCollider>())
        collider->SetEnabled(enabled);
}

bool Enabled(const platform::ui::UiButton* button) {
    if (!button)
        return false;
    // A button without a collider is judged by its own state alone.
    const auto* collider = button->GetGameObject()->GetComponent<platform::ui::UiCollider>();
    return button->Enabled() && (!collider || collider->Enabled());
}

std::string Text(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

std::string CareerName(std::uint32_t career) {
    static constexpr const char* kNames[] = {"Warrior", "Assassin", "Mage",
                                             "Archer",  "Oracle",   "General"};
    // Careers count from 1, so 1 gives Warrior and 6 gives General, while 0 or 7 comes back as its
    // digits.
    return career >= 1 && career <= 6 ? kNames[career - 1] : std::to_string(career);
}

// For values between whole numbers, as the moving bar has: 79.4 shows as 79% and 79.5 as 80%.
std::string Percent(float percent) {
    // The whole percent, rounded as the formatter rounds (half away from zero).
    return std::to_string(static_cast<long long>(std::round(percent))) + "%";
}

std::string Percent(std::int32_t percent) {
    return std::to_string(percent) + "%";
}

}  // namespace Orvex::Tasks::MissionViews
