// The wings of one winged monster: its skill 3200 opens them (first parameter above 0) and closes
// them, the wing animator's "Open" following and the opened-wing effect shown while they are open.
// Both parts are set in the template.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"

namespace platform {
class Animator;
}

namespace Orvex::Data {

struct MessageParamSkillInterface;

class Monster24Wing final : public Flint::FlintBehaviour {
public:
    Monster24Wing() = default;
    Monster24Wing(const Monster24Wing& other);
    ~Monster24Wing() override;
    PLATFORM_CLONABLE(Monster24Wing)

    void OnSkill3200Active(const MessageParamSkillInterface& e);

    platform::ui::ChildRef<platform::Animator> _wingAnim;
    platform::ui::ChildRef<platform::GameObject> _wingActivedEffect;

protected:
    void Start() override;

private:
    platform::rx::Disposable _sub;
};

}  // namespace Orvex::Data
