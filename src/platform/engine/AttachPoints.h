// The named bones of a model that effects, weapons and labels attach to ("ViewRootBone",
// "WeaponRootBone", "LeftHand", "RightHand", "Neck", "Body", "WeaponHolder"): child transforms found
// by name anywhere below the model root.
#pragma once

#include <string_view>

namespace platform {

class Transform;

class AttachPoints {
public:
    static constexpr std::string_view ViewRootBone = "ViewRootBone";
    static constexpr std::string_view WeaponRootBone = "WeaponRootBone";
    static constexpr std::string_view LeftHand = "LeftHand";
    static constexpr std::string_view RightHand = "RightHand";
    static constexpr std::string_view Neck = "Neck";
    static constexpr std::string_view Body = "Body";
    static constexpr std::string_view WeaponHolder = "WeaponHolder";

    // The first transform named `bone` below `model` depth first (inactive ones included), or a slash
    // path below it ("Bip001/Bip001 Pelvis"); nullptr when there is none.
    static Transform* Find(Transform& model, std::string_view bone);
    // The bone, created as a direct child at the model's origin when it is missing.
    static Transform& FindOrCreate(Transform& model, std::string_view bone);
};

}  // namespace platform
