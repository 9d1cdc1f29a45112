// SupporterAnchor: the placements a supporter's full drawing carries, so that each screen puts the
// drawing where it wants it (tavern cards, story dialogues, loading screens, the centre of detail
// views). Sits on the drawing's root.
#pragma once

#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/ui/ChildRef.h"

namespace Orvex::UI {
class MeshWidget;
}

namespace Orvex::Supporters {

class SupporterAnchor : public Flint::FlintBehaviour {
public:
    SupporterAnchor() = default;
    SupporterAnchor(const SupporterAnchor& other);
    PLATFORM_CLONABLE(SupporterAnchor)

    platform::ui::ChildRef<platform::Transform> _tavernAnchor;
    platform::ui::ChildRef<platform::Transform> _storyAnchor;
    platform::ui::ChildRef<platform::Transform> _loadingAnchor;
    platform::ui::ChildRef<platform::Transform> _detailCenterAnchor;
    platform::ui::ChildRef<platform::Transform> _ui2DSprite;  // the drawing itself
    platform::ui::ChildRef<platform::GameObject> _uiEffect;
    std::vector<platform::ui::ChildRef<UI::MeshWidget>> _mesh;  // 3D parts drawn in the UI order

    platform::Transform* ShowSprite() const { return _ui2DSprite.Get(GetGameObject()); }

    // Hides the effect; the drawing takes the target's local position and scale (no target: it
    // stays where it is).
    void ApplyAnchor(platform::Transform* target);
    void UseTavernAnchor() { ApplyAnchor(_tavernAnchor.Get(GetGameObject())); }
    void UseStoryAnchor() { ApplyAnchor(_storyAnchor.Get(GetGameObject())); }
    void UseLoadingAnchor() { ApplyAnchor(_loadingAnchor.Get(GetGameObject())); }
    void UseDetailCenterAnchor() { ApplyAnchor(_detailCenterAnchor.Get(GetGameObject())); }

    void Start() override;
};

}  // namespace Orvex::Supporters
