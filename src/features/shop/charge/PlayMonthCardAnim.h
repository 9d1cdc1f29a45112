// PlayMonthCardAnim: the card-get animation of the card page. The panel plays "container", the head
// fades in, the card's effect plays "get" and at its points the card holds, dips and flies onto the
// head; then the panel plays "container1", the cards go home, and after a second the head fades out
// and the panel plays "container2". Each widget may be absent.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Routine.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"

namespace platform {
class Animator;
}

namespace Orvex::UI {
class RoleAvatar;
}

namespace Orvex::Charge {

class PlayMonthCardAnim : public Flint::FlintBehaviour {
public:
    // The effect's normalized points of the hold, the dip and the flight's end.
    static constexpr float kPoints[] = {0.7258065f, 0.7580645f, 0.99f};

    PlayMonthCardAnim() = default;
    PlayMonthCardAnim(const PlayMonthCardAnim& other);
    PLATFORM_CLONABLE(PlayMonthCardAnim)
    ~PlayMonthCardAnim() override;

    platform::ui::ChildRef<platform::Animator> _container;
    platform::ui::ChildRef<platform::Animator> _monthCardEffect;
    platform::ui::ChildRef<platform::Animator> _permanentCardEffect;
    platform::ui::ChildRef<platform::GameObject> _head;
    platform::ui::ChildRef<platform::GameObject> _monthCardGo;
    platform::ui::ChildRef<platform::GameObject> _permanentCardGo;
    platform::Vector3 _monthCardGoOriginPosition;
    platform::Vector3 _permanentCardGoOriginPosition;

    platform::GameObject* Head() const;
    // The head's avatar widget: the head becomes one at Init when its layout made it a plain object.
    UI::RoleAvatar* HeadAvatar() const;
    // Binds the head to the player's record and remembers where the two cards start.
    void Init();
    void PlayMonthCardGetAnim();
    void PlayPermanentCardGetAnim();
    platform::Routine AfterCardFlyAnim();

    void OnDestroy() override;

private:
    void Play(platform::Animator* effect, platform::GameObject* card);
    void RunStage(int stage, platform::Animator* effect, platform::GameObject* card);

    platform::rx::Disposable _dis;
};

}  // namespace Orvex::Charge
