// The supporters' sample resources for headless battles and tests, registered by path:
//   "Client/Characters/Support/support_1001"  melee (PlayerSupportMelee), quality 3's ring
//   "Client/Characters/Support/support_1002"  ranged (PlayerSupport), arrows from "Quiver"
//   "Client/Characters/Support/support_1003"  ranged (PlayerSupport), arrows from "Quiver"
//   "Client/Characters/Support/GroundEffectBlue", "...Purple", "...Orange"  the quality rings
//   "Client/Characters/Materials/supportGhost<id>"                         the ghost looks
// Each supporter has a character controller, seeker and smoothing on its root (layer "Support"),
// its model under "viewHolder/view" on the supporter controller ("Animators/Supporter") with its
// own attack marks, and the template fields of its component. Person, PersonAttack and
// AutoMoveHero are added by PlayerSupport::Init per instance.
#pragma once

namespace Orvex::Data {

class SampleSupporters {
public:
    // Registers the resources and the transparent shader; again replaces them.
    static void Register();
};

}  // namespace Orvex::Data
