// The encounter feature on the client: the one encounter scheduler over the running battle,
// installed as the battle manager's encounter seams (Init at each main-battle start, Clear at quit
// and reset, the floor-boss fight) and as the source of the HUD's met player; the met player's
// card ("SimpleUserInfo"), the encounter battle menu ("EncounterMenu") and the name tag.
#pragma once

#include <memory>

namespace Orvex::Data {
class EncounterManager;
}

namespace Orvex::Encounters {

struct EncounterFeature {
    // Once per process.
    static void Install();
    // The scheduler, made by the first call.
    static std::shared_ptr<Data::EncounterManager> Manager();
    // Registers the card's and the menu's resources.
    static void RegisterLayouts();
};

}  // namespace Orvex::Encounters
