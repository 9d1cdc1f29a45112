// BattleMaskMenu ("BattleMaskMenu"): the cloud cover on the battle group that hides a floor change
// made without a loading screen. The caller opens it and plays one animation; the mask closes itself
// 3 s after PlayOnce or 2 s after FinishUlmarch. The timers run on the battle group's object, and a
// later timer replaces an earlier one, so the mask closes once.
#pragma once

#include <memory>

#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform {
class Animator;
}

namespace Orvex::Data {

class BattleMaskMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "BattleMaskMenu";
    static constexpr float OnceSeconds = 3;
    static constexpr float FinishSeconds = 2;

    BattleMaskMenu() = default;
    BattleMaskMenu(const BattleMaskMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(BattleMaskMenu)

    void OnAwake() override;

    void PlayOnce();
    void PlayUlmarchUp();
    void PlayUlmarchDown();
    void FinishUlmarch();
    void AutoUnpop(float time);

    platform::WeakRef<platform::GameObject> _cloudMask;
    platform::WeakRef<platform::Animator> _cloudAnim;

private:
    void Play(const char* state);
    // The running timer's token: a new timer drops the old one's.
    std::shared_ptr<int> _timer;
};

}  // namespace Orvex::Data
