/*
 * Copies a hero body view so that its bone references follow the clone, and finds the body's
 * renderer through one of those references.
 */
#include "battle/team/PlayerView.h"

#include <initializer_list>
#include <utility>

#include "platform/engine/MeshRenderers.h"

namespace Orvex::Data {

PlayerView::PlayerView(const PlayerView& other)
    : Flint::FlintBehaviour(other), NormalMat(other.NormalMat) {
    const auto* owner = other.GetGameObject();
    using Pair = std::pair<Bone*, const Bone*>;
    // A bone missing from this list would stay default-constructed in the clone, so a new bone
    // member must be added here too. NormalMat is shared with the original, not duplicated.
    for (auto [to, from] :
         std::initializer_list<Pair>{{&BodyTrans, &other.BodyTrans},
                                     {&WeaponRootBone, &other.WeaponRootBone},
                                     {&CloakRootBone, &other.CloakRootBone},
                                     {&CloakRootBoneBattle, &other.CloakRootBoneBattle},
                                     {&HatRootBone, &other.HatRootBone},
                                     {&FeetRootBone, &other.FeetRootBone},
                                     {&RootBone, &other.RootBone},
                                     {&WingRootBone, &other.WingRootBone}})
        to->CopyFrom(*from, owner);
}

platform::SkinnedMeshRenderer* PlayerView::BodyRenderer() const {
    auto* body = Get(BodyTrans);
    return body != nullptr ? body->GetGameObject()->GetComponent<platform::SkinnedMeshRenderer>()
                           : nullptr;
}

}  // namespace Orvex::Data
