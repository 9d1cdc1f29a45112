// AttributeBox: one attribute row of the artifact screen (icon, name, description, progress, the
// optional tip, lock mask and completed mark, and the effect of an upgrade that reaches it). The
// screen fills it; it has no behaviour of its own.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiLabel;
class UiSprite;
class UiWidget;
}  // namespace platform::ui

namespace Orvex::Artifacts {

class AttributeBox : public Flint::FlintBehaviour {
public:
    AttributeBox() = default;
    AttributeBox(const AttributeBox& other);
    PLATFORM_CLONABLE(AttributeBox)

    platform::ui::ChildRef<platform::ui::UiWidget> ContainerWidget;  // the row's height
    platform::ui::ChildRef<platform::ui::UiWidget> IconWidget;
    platform::ui::ChildRef<platform::ui::UiSprite> Icon;
    platform::ui::ChildRef<platform::ui::UiLabel> Name;
    platform::ui::ChildRef<platform::ui::UiLabel> Description;
    platform::ui::ChildRef<platform::ui::UiLabel> Progress;
    platform::ui::ChildRef<platform::ui::UiLabel> Tip;            // optional
    platform::ui::ChildRef<platform::GameObject> Mask;            // optional; covers a locked row
    platform::ui::ChildRef<platform::GameObject> LabelActivated;  // optional
    platform::ui::ChildRef<platform::GameObject> UpgradeEffect;

    template <class T>
    T* Part(const platform::ui::ChildRef<T>& ref) const {
        return ref.Get(GetGameObject());
    }
};

}  // namespace Orvex::Artifacts
