/*
 * Plays animations on a fighter's animator and remembers what was asked for, so that a new request
 * can be refused, dropped or forced. Requests by table row are weighed against the last accepted
 * row, and requests by state name against the last requested name; neither memory updates the
 * other. The forced fades read and write neither. A delayed switch runs as a coroutine on the
 * battle's routine host.
 */
#include "battle/actors/PersonAnimator.h"

#include <cmath>
#include <string>

#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "data/idle/AnimationTable.h"
#include "framework/FlintLog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineHost.h"

namespace Orvex::Data {

namespace {

// The state is a string of its own because the coroutine outlives the caller's view of it.
platform::Routine SwitchNearLoopEnd(platform::WeakRef<platform::Animator> animator,
                                    std::string state, int layer) {
    while (true) {
        // The animator may vanish between two frames, so the weak reference is resolved anew on
        // each pass.
        auto* anim = animator.Get();
        if (anim == nullptr)
            co_return;
        const auto info = anim->GetCurrentAnimatorStateInfo(layer);
        // Dropping the whole loops leaves the place within the current one: 2.93 gives 0.93 and
        // switches, 2.4 gives 0.4 and waits a frame.
        const float phase = info.normalizedTime - std::floor(info.normalizedTime);
        if (phase >= 0.9f) {
            anim->CrossFade(state, 0.1f, layer);
            co_return;
        }
        co_await platform::NextFrame{};
    }
}

}  // namespace

bool PersonAnimator::Play(std::uint32_t id) {
    if (id == 0)
        return false;
    const auto& row = Config::AnimationTable::Instance()->GetOneAnimationConfig(id);
    const Config::CombineRule::Record incoming{id, row.type(), row.rejecttype(), row.priority()};
    auto* anim = Animator();
    if (anim == nullptr)
        return false;
    bool stillPlaying = false;
    for (int layer = 0; layer < anim->layerCount() && !stillPlaying; ++layer)
        stillPlaying = anim->GetCurrentAnimatorStateInfo(layer).IsName(currentAnim);
    // The old record counts only while its state still shows on some layer; once it has ended, any
    // row gets in. A missing verdict lets the new row in as well.
    if (stillPlaying && currentState) {
        const auto verdict = Config::CombineRule::CombineTwo(*currentState, incoming);
        if (verdict && !verdict->incomingEnters) {
            Flint::FlintLog::LogFormat(
                "Can Not Play New Aimation, because old animation  {0} {1} {2}  reject  new effect "
                "id {3}",
                currentState->rejectType, currentState->sortType, currentState->Priority, id);
            return false;
        }
    }
    anim->Play(row.animation());
    // Stored only after acceptance, so a refused request leaves the old record to judge the next
    // one.
    currentState = incoming;
    currentAnim = row.animation();
    return true;
}

void PersonAnimator::CrossFade(std::string_view state, float transitionDuration) {
    CrossFade(state, transitionDuration, -1, platform::Animator::KeepTime);
}

void PersonAnimator::CrossFade(std::string_view stateName, float transitionDuration, int layer,
                               float normalizedTime) {
    auto* anim = Animator();
    if (anim == nullptr)
        return;
    if (stateName != _lastState) {
        anim->CrossFade(stateName, transitionDuration, layer, normalizedTime);
        _lastState = stateName;
        sameStateCount = 0;
        return;
    }
    // The first two repeats of a name are swallowed; from the third on, each restarts the state
    // outright instead of fading.
    if (++sameStateCount > 2)
        anim->Play(stateName);
}

void PersonAnimator::CrossFadeForce(std::string_view state, float transitionDuration) {
    if (auto* anim = Animator())
        anim->CrossFade(state, transitionDuration);
}

void PersonAnimator::CrossFadeForce(std::string_view stateName, float transitionDuration, int layer,
                                    float normalizedTime) {
    if (auto* anim = Animator())
        anim->CrossFade(stateName, transitionDuration, layer, normalizedTime);
}

void PersonAnimator::Play(std::string_view stateName, int layer) {
    auto* anim = Animator();
    if (anim == nullptr || stateName == _lastState)
        return;
    anim->Play(stateName, layer);
    _lastState = stateName;
}

void PersonAnimator::PlayWhenCurrentFinish(std::string_view state, int layer) {
    auto* anim = Animator();
    if (anim == nullptr || anim->GetCurrentAnimatorStateInfo(layer).IsName(state))
        return;
    auto* host = BattleServices::Roster().GameManager;
    if (host == nullptr)
        throw std::logic_error("BattleServices.Roster.GameManager is not installed");
    host->StartCoroutine(SwitchNearLoopEnd(PlayAnim, std::string(state), layer));
}

}  // namespace Orvex::Data
