/*
 * Copies an attribute row for cloning: after the base part, every widget reference is copied
 * together with the game object of the row it came from.
 */
#include "features/gear/artifacts/AttributeBox.h"

#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"

namespace Orvex::Artifacts {

// A reference added to the class needs its own line here, or clones get it default-constructed.
AttributeBox::AttributeBox(const AttributeBox& other) : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    ContainerWidget.CopyFrom(other.ContainerWidget, source);
    IconWidget.CopyFrom(other.IconWidget, source);
    Icon.CopyFrom(other.Icon, source);
    Name.CopyFrom(other.Name, source);
    Description.CopyFrom(other.Description, source);
    Progress.CopyFrom(other.Progress, source);
    Tip.CopyFrom(other.Tip, source);
    Mask.CopyFrom(other.Mask, source);
    LabelActivated.CopyFrom(other.LabelActivated, source);
    UpgradeEffect.CopyFrom(other.UpgradeEffect, source);
}

}  // namespace Orvex::Artifacts
