// RaidBox: one drop source of a god-word entry item: where it drops (the raids or the guild boss),
// the item's source text, and a go button that is open while the player can enter that system.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/FlintBehaviour.h"
#include "platform/base/DateTime.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::Config {
class GodWordDropOut;
}

namespace Orvex::UI {

class RaidBox : public Flint::FlintBehaviour {
public:
    using Click = std::function<void(const Config::GodWordDropOut&)>;

    RaidBox() = default;
    RaidBox(const RaidBox& other);
    PLATFORM_CLONABLE(RaidBox)

    // Set in the layout; each may be absent.
    platform::ui::ChildRef<platform::ui::UiLabel> _name;
    platform::ui::ChildRef<platform::ui::UiLabel> _des;
    platform::ui::ChildRef<platform::ui::UiButton> _btnGo;

    // `dropOut` must outlive the cell (a row of the published table). The go button calls onClick.
    void SetDescription(const Config::GodWordDropOut& dropOut, Click onClick);

    // Whether the system that the drop row names is open: the raids, or the guild boss once the
    // player's guild has been promoted.
    static bool IsOpen(const Config::GodWordDropOut& dropOut);

    // Whether the raid series is open today (server clock; RaidSeriesDays).
    static bool IsCorrectDay(std::uint32_t series);
    static bool IsCorrectDay(std::uint32_t series, platform::DayOfWeek day);

    // Whether the player's current guild has been promoted; the store carries no such flag (the
    // guild level follows activity, not promotion), so the guild screens install it. Unset: not.
    static inline std::function<bool()> GuildPromoted;
};

}  // namespace Orvex::UI
