// FloatingBarMenu: the floating text bar: shown by Play for 3.5 s (0.5 s in, then its move and fade
// tweens, then 3 s), then parked out of sight (managed) or hidden; a new Play replaces the text and
// starts the time again. The sequence runs on the base menu manager, so it goes on while parked.
#pragma once

#include <string>

#include "platform/engine/Coroutine.h"
#include "ui/menu/MenuBase.h"

namespace platform {
class Animator;
}
namespace platform::ui {
class UiLabel;
class TweenAlpha;
class TweenPosition;
}  // namespace platform::ui

namespace Orvex::UI {

class FloatingBarMenu : public MenuBase {
public:
    FloatingBarMenu() = default;
    FloatingBarMenu(const FloatingBarMenu& other)
        : MenuBase(other), Managed(other.Managed), ClearOfTaps(other.ClearOfTaps) {}
    PLATFORM_CLONABLE(FloatingBarMenu)

    bool IsPlaying() const { return _isPlaying; }
    FloatingBarMenu* setText(const std::string& text);
    void Play();
    virtual void InitMenu();
    void GetMeFromCache();
    void CacheMe();
    void OnAwake() override;

    // Found by name when the pop-up is created: the label "Content", the tweens on the root.
    platform::ui::UiLabel* contentLabel = nullptr;
    platform::ui::TweenAlpha* destroyBar = nullptr;
    platform::ui::TweenPosition* moveBar = nullptr;
    bool Managed = true;
    // Shown where its back lies over no button of the screens under it (the first such of a few
    // heights), not over what a finger is about to press.
    bool ClearOfTaps = false;

protected:
    platform::Animator* _anim = nullptr;

private:
    void StandClearOfTaps();
    std::size_t TapsUnderBack();
    // Whether the colliders under the back changed since it was last asked.
    bool UnderBackChanged();
    static platform::Routine PlaySequence(platform::WeakRef<FloatingBarMenu> self);

    bool _isPlaying = false;
    std::size_t _underBack = 0;  // CollidersUnder when last asked
    platform::Coroutine _destroyMe;
};

}  // namespace Orvex::UI
