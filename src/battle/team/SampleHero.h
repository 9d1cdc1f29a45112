// The hero's sample resources for headless battles and tests, registered by path:
//   "Client/Characters/Player"                 the hero's object: character controller, seeker and
//                                              smoothing, MakePlayer (body under "ViewHolder"),
//                                              "CameraLookAt", "SpeedUpEffect" (trail),
//                                              "MemberPoint1".."4" and a light; the menus'
//                                              hero preview "Client/Characters/PlayerUI" is
//                                              the same object
//   "Client/Characters/Model/PlayerModel_LV3"  the default bodies (and "_Girl"): PlayerView, the
//                                              hero animator, the bones
//   "Client/Weapon/Weapon1", "Client/Weapon/artifact_mod_<n>"   the sample artifacts' weapons
//   "Client/Characters/Show/show_<n>"          a model per sample fashion (bodies "_boy"/"_girl")
//   "Client/Characters/Materials/..."          the lit and ghost materials; shaders by name
// and the supporters' (SampleSupporters). The actor components (Person, PersonAttack,
// AutoMoveHero) are not on them: Player::Init adds them to each instance, since their hooks and
// events cannot be copied from a template.
#pragma once

namespace Orvex::Data {

class SampleHero {
public:
    // Registers the resources and shaders; again replaces them.
    static void Register();
};

}  // namespace Orvex::Data
