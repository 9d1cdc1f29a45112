// ArtifactBox: the list cell of one hero artifact: icon, big picture, name, description, feature
// text, level mark and upgrade red point. Shows an owned record (following its level and the
// vault's level, which caps upgrades) or a table row alone. The vault, tavern, tower and record
// views use it; every widget is optional.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/FlintBehaviour.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class Ui2DSprite;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneArtifact;
}
namespace Orvex::Data {
class ArtifactData;
}

namespace Orvex::Artifacts {

class ArtifactBox : public Flint::FlintBehaviour {
public:
    ArtifactBox() = default;
    // A copy refers to its own widgets and shows nothing yet.
    ArtifactBox(const ArtifactBox& other);
    PLATFORM_CLONABLE(ArtifactBox)
    ~ArtifactBox() override;

    // Set in the template; each may be absent.
    platform::ui::ChildRef<platform::ui::UiSprite> Icon;
    platform::ui::ChildRef<platform::ui::Ui2DSprite> BigIcon;
    platform::ui::ChildRef<platform::ui::UiLabel> Name;
    platform::ui::ChildRef<platform::ui::UiLabel> Description;
    platform::ui::ChildRef<platform::ui::UiLabel> Level;
    platform::ui::ChildRef<platform::ui::UiLabel> Features;
    platform::ui::ChildRef<platform::GameObject> SelectedFrame;
    platform::ui::ChildRef<platform::GameObject> RedPoint;
    platform::ui::ChildRef<platform::GameObject> BtnDetail;  // with a collider

    // An owned artifact, followed by its level; none hides the box.
    virtual void SetDescription(std::shared_ptr<Data::ArtifactData> artifact);
    // A table row without ownership; none hides the box.
    virtual void SetDescription(const Config::OneArtifact* cfg);
    // Redraws the level mark and the red point; a level the artifact no longer has is ignored.
    void OnLevelChange(std::uint32_t level);

    bool Selected() const { return _selected; }
    void SetSelected(bool selected);
    std::uint32_t ID() const { return _id; }
    const std::shared_ptr<Data::ArtifactData>& ArtifactData() const { return _artifact; }

    void OnDestroy() override;

protected:
    template <class T>
    T* Part(const platform::ui::ChildRef<T>& ref) const {
        return ref.Get(GetGameObject());
    }

    bool _selected = false;
    std::uint32_t _id = 0;                          // the shown row's id
    std::shared_ptr<Data::ArtifactData> _artifact;  // none when only a row is shown
    platform::rx::Disposable _levelDis;             // the artifact's level
    platform::rx::Disposable _vaultLevelDis;        // the vault's level
    platform::rx::Disposable _materialDis;          // the red point's material count
    platform::rx::Disposable _pictureDis;           // the big picture's load
};

}  // namespace Orvex::Artifacts
