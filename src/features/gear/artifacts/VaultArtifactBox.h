// VaultArtifactBox: the artifact box of the vault's artifact tab: an owned artifact with its
// equipped mark, effect and detail button (which opens the artifact screen); a locked one with
// how it is gained (the timed unlock's countdown for artifact 1, the plot for the others) and, from
// floor 90, the button to the plot book.
#pragma once

#include <cstdint>

#include "features/gear/artifacts/ArtifactBox.h"

namespace Orvex::UI {
class MeshWidget;
}

namespace Orvex::Artifacts {

class VaultArtifactBox : public ArtifactBox {
public:
    static constexpr std::uint32_t PlotFloor = 90;         // the plot button's floor
    static constexpr std::int32_t CountDownText = 10866;   // "{0}后获得"
    static constexpr std::int32_t PlotUnlockText = 10867;  // "85层剧情解锁"
    static constexpr std::int32_t StoryUnlockText = 10868;

    VaultArtifactBox() = default;
    VaultArtifactBox(const VaultArtifactBox& other);
    PLATFORM_CLONABLE(VaultArtifactBox)
    ~VaultArtifactBox() override;

    // Set in the template; each may be absent.
    platform::ui::ChildRef<platform::GameObject> _inBattleGo;  // the equipped mark
    platform::ui::ChildRef<UI::MeshWidget> _effectParent;      // holds the box's effect
    platform::ui::ChildRef<platform::GameObject> _btnPlot;     // with a collider
    platform::ui::ChildRef<platform::ui::UiLabel> _unlockHint;

    // Artifact `id`, owned or not; `effectPrefab` (may be none) is the box's effect when owned.
    void SetDescription(std::uint32_t id, const platform::GameObject* effectPrefab);
    using ArtifactBox::SetDescription;

    bool InBattle() const { return _inBattle; }
    void SetInBattle(bool inBattle);

    void OnDestroy() override;

private:
    void ShowOwned(std::uint32_t id, const platform::GameObject* effectPrefab);
    void ShowLocked(const Config::OneArtifact& row);

    bool _inBattle = false;
    platform::rx::Disposable _inBattleSub;  // the equipped artifact
    platform::rx::Disposable _timer;        // the countdown text's second tick
};

}  // namespace Orvex::Artifacts
