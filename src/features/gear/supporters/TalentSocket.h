// TalentSocket: one passive-skill slot on a line-up card: locked, open and empty, or open with the
// skill's icon, whose gem sprite shows the skill's level.
#pragma once

#include <cstdint>
#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiSprite;
}

namespace Orvex::Supporters {

class TalentSocket : public Flint::FlintBehaviour {
public:
    TalentSocket() = default;
    TalentSocket(const TalentSocket& other);
    PLATFORM_CLONABLE(TalentSocket)

    platform::ui::ChildRef<platform::GameObject> _bgEmpty;
    platform::ui::ChildRef<platform::GameObject> _bgLocked;
    platform::ui::ChildRef<platform::ui::UiSprite> _icon;

    // A locked slot shows no icon whatever the id; an open one shows the icon of a skill (not 0).
    void SetDescription(std::uint32_t skillId, bool locked);
    // "Gem5" for a level-2 skill (last digit 1), "Gem4" for level 3 (last digit 2), else "Gem3".
    static std::string IconOf(std::uint32_t skillId);
};

}  // namespace Orvex::Supporters
