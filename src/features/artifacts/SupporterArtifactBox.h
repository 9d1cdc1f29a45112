// SupporterArtifactBox: the card of one supporter artifact in a supporter's artifact slot, on reward
// and handbook cards: the kind's icon, name, quality frame and career, its level (following the
// piece), the lost tag of a piece without an instance, and the locked look of a slot.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneSupporterArtifactConfig;
}
namespace Orvex::Data {
class SupporterArtifactData;
}

namespace Orvex::Artifacts {

class SupporterArtifactBox : public Flint::FlintBehaviour {
public:
    SupporterArtifactBox() = default;
    SupporterArtifactBox(const SupporterArtifactBox& other);
    PLATFORM_CLONABLE(SupporterArtifactBox)

    // Set in the card's layout; each may be absent.
    platform::ui::ChildRef<platform::ui::UiSprite> _icon;
    platform::ui::ChildRef<platform::ui::UiSprite> _qualityFrame;  // "0_" + the kind's Rank
    platform::ui::ChildRef<platform::ui::UiSprite> _profession;    // the career's name
    platform::ui::ChildRef<platform::ui::UiLabel> _name;
    platform::ui::ChildRef<platform::ui::UiLabel> _level;
    platform::ui::ChildRef<platform::ui::UiLabel> _lockedDes;
    platform::ui::ChildRef<platform::ui::UiButton> _btnArrange;
    std::vector<platform::ui::ChildRef<platform::ui::UiSprite>> _stars;
    platform::ui::ChildRef<platform::GameObject> _lockedGo;
    platform::ui::ChildRef<platform::GameObject> _unlockedGo;
    platform::ui::ChildRef<platform::GameObject> _lostTag;  // shown for a piece whose ID is 0

    // The piece shown, or none.
    const std::shared_ptr<Data::SupporterArtifactData>& Data() const { return _sad; }

    // `onButtonClick` runs when the card is pressed (none clears it). No piece, or one of kind 0,
    // hides the card; otherwise the kind's row is shown (an unknown kind throws the table's error)
    // and the card follows the piece's level.
    virtual void SetDescription(std::shared_ptr<Data::SupporterArtifactData> artifact,
                                std::function<void()> onButtonClick);
    virtual void SetDescription(const Config::OneSupporterArtifactConfig& cfg);
    virtual void OnLevelChange(std::uint32_t level);
    // The locked look of a slot with its explanation.
    void SetLocked(bool locked, const std::string& des);

    void OnDestroy() override;

protected:
    template <class T>
    T* Part(const platform::ui::ChildRef<T>& ref) const {
        return ref.Get(GetGameObject());
    }

private:
    std::shared_ptr<Data::SupporterArtifactData> _sad;
    platform::rx::CompositeDisposable _observers;  // the shown piece's watches
};

}  // namespace Orvex::Artifacts
