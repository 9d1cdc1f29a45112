/*
 * Plays cloud animations over the battle and closes the menu after a delay. PlayOnce starts its
 * own closing timer, while the two Ulmarch animations stay up until FinishUlmarch sets the
 * animator's "finish" flag and starts one.
 */
#include "battle/results/BattleMaskMenu.h"

#include "platform/engine/Animator.h"
#include "platform/engine/WaitForSeconds.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Data {

void BattleMaskMenu::OnAwake() {
    UI::MenuBase::OnAwake();
    // Both references come from the same object: one switches it on, the other drives its
    // animator.
    UI::FindPart(GetGameObject(), _cloudMask, "CloudMask");
    UI::FindPart(GetGameObject(), _cloudAnim, "CloudMask");
}

void BattleMaskMenu::Play(const char* state) {
    if (_cloudMask)
        _cloudMask->SetActive(true);
    if (_cloudAnim)
        _cloudAnim->Play(state, 0);
}

void BattleMaskMenu::PlayOnce() {
    Play("Normal");
    AutoUnpop(OnceSeconds);
}

void BattleMaskMenu::PlayUlmarchUp() {
    Play("UlmarchUp");
}

void BattleMaskMenu::PlayUlmarchDown() {
    Play("UlmarchDown");
}

void BattleMaskMenu::FinishUlmarch() {
    if (_cloudAnim)
        _cloudAnim->SetBool("finish", true);
    AutoUnpop(FinishSeconds);
}

void BattleMaskMenu::AutoUnpop(float time) {
    // Only _timer keeps the token alive once this method returns, so replacing it makes an earlier
    // timer's weak reference expire.
    auto token = std::make_shared<int>(0);
    _timer = token;
    platform::WeakRef<BattleMaskMenu> self = this;
    // The state is passed as parameters, not captured: parameters are copied into the coroutine's
    // frame, whereas captures would vanish with this local lambda before the wait ends.
    auto close = [](platform::WeakRef<BattleMaskMenu> mask, std::weak_ptr<int> mine,
                    float wait) -> platform::Routine {
        co_await platform::WaitForSeconds{wait};
        // A later timer took over, or the mask is gone: nothing to close here.
        if (mask && !mine.expired() && mask->_timer == mine.lock())
            mask->unpopMe();
    };
    if (auto* battle = UI::BattleMenuUIGroupManager::Instance())
        battle->StartCoroutine(close(self, token, time));
    else
        StartCoroutine(close(self, token, time));
}

}  // namespace Orvex::Data
