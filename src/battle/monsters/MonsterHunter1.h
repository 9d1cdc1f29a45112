// The runaway of a Rogue hunter wave, on every goblinsGreen monster: a portal opens in front of it;
// once the hero has come within 8 units a 7 s countdown runs, after which the monster escapes
// through the portal (hidden, untouchable, the escape published). Each change of its HP band sends
// it to a new portal and starts the countdown again; killed, it plays its death where it fell for
// 2 s and drops a box. One countdown runs at a time: starting one stops the one running.
#pragma once

#include <array>

#include "framework/FlintBehaviour.h"
#include "platform/base/HandlerList.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace Orvex::Data {

class Monster;
struct MessageParamDie;

class MonsterHunter1 final : public Flint::FlintBehaviour {
public:
    static constexpr const char* PORTAL = "Client/Monsters/Effect/portal";
    static constexpr const char* PORTAL_DISAPPEAR = "Client/Monsters/Effect/portalDisappear";
    static constexpr const char* MONSTER_APPEAR = "Client/Monsters/Effect/monsterHunterAppear";
    static constexpr const char* MONSTER_DISAPPEAR =
        "Client/Monsters/Effect/monsterHunterDisAppear";
    static constexpr const char* DROP_BOX = "Client/Monsters/Effect/Monster1000Drop";
    static constexpr float OPEN_TIME = 7.0f;
    static constexpr float NEAR_DISTANCE = 8.0f;
    static constexpr std::array<float, 3> CallPotalHp{0.75f, 0.5f, 0.25f};

    ~MonsterHunter1() override;

    void Init(Monster* monster);
    platform::Routine WaitForDisappear();
    platform::Routine Disappear(float time);
    void OnHpChange(float hp);
    int GetPortIndexByHp(float hp) const;
    platform::Routine ChangeAPortal();
    platform::Transform* FindNearestPointFromPostion(const platform::Vector3& pos, float distance);
    void OnDie(const MessageParamDie& e);
    void Destroy();

    platform::GameObject* Portal() const { return _portal.Get(); }
    int CurrentPortIndex() const { return _currentPortIndex; }
    bool IsCountingDown() const { return _countDown.IsRunning(); }
    platform::rx::ReactiveProperty<float> TimeUsePercent{0.0f};

private:
    // The one countdown: a running one is stopped first.
    void StartCountDown(float time);
    void HidePortalSlider(bool hide);
    static platform::Routine DealyDestroy(platform::WeakRef<Monster> monster,
                                          platform::Vector3 oldPos, platform::Quaternion oldRot,
                                          platform::Vector3 newPos);
    static platform::Routine PopBox(platform::Vector3 bossPos);

    platform::WeakRef<Monster> _monster;
    platform::WeakRef<platform::GameObject> _portal;
    platform::Coroutine _countDown;
    int _currentPortIndex = -1;
    platform::rx::Disposable _sub;
    platform::rx::Disposable _die;
    platform::SubscriptionToken _reuseToken = 0;
};

}  // namespace Orvex::Data
