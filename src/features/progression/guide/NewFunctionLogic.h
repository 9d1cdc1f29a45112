// NewFunctionLogic ("NewPlayMenu"): the notice of a newly opened system. It shows the system's icon
// and name for 3 seconds, then flies the icon onto the button where the system is entered over
// 0.5 seconds and closes. The town layout flies a copy of its icon; the battle layout flies its
// icon frame, scaled to the target button's width.
#pragma once

#include <string>

#include "data/progression/SystemUnlockType.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/ChildRef.h"
#include "ui/menu/MenuBase.h"

namespace platform {
class Transform;
namespace ui {
class Ui2DSprite;
class UiLabel;
class UiSprite;
}  // namespace ui
}  // namespace platform

namespace Orvex::Guide {

class NewFunctionLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "NewPlayMenu";
    static constexpr float DisplaySeconds = 3.0f;
    static constexpr float FlySeconds = 0.5f;
    static constexpr float TownFlyScale = 0.5f;

    template <class T>
    using Ref = platform::ui::ChildRef<T>;

    NewFunctionLogic() = default;
    NewFunctionLogic(const NewFunctionLogic& other);
    PLATFORM_CLONABLE(NewFunctionLogic)

    void InitAsMain(const std::string& unlockName, platform::Transform* flyTarget);
    void InitAsBattle(const std::string& lockName, platform::Transform* flyTarget,
                      Config::SystemUnlockType flag);
    // Moves and scales `obj` to the target (its position in this menu's space) over `flyTime`;
    // without a target it only waits.
    platform::Routine Fly(platform::GameObject* obj, platform::Transform* targetTrans,
                          float flyTime, float targetScale);
    void unpopMe(bool cached) override;
    using UI::MenuBase::unpopMe;
    // Set once the menu has closed.
    bool IsUnpoped() const { return _isUnpoped; }
    static std::string GetIconNameByType(Config::SystemUnlockType flag);

    // Set by the template.
    Ref<platform::GameObject> _holderMain;
    Ref<platform::GameObject> _holderBattle;
    Ref<platform::ui::Ui2DSprite> _spriteMain;
    Ref<platform::ui::UiLabel> _nameMain;
    Ref<platform::ui::UiSprite> _spriteBattle;
    Ref<platform::ui::UiLabel> _nameBattle;
    // The parts of this copy (null when absent).
    platform::GameObject* HolderMain() const;
    platform::GameObject* HolderBattle() const;
    platform::ui::Ui2DSprite* SpriteMain() const;
    platform::ui::UiLabel* NameMain() const;
    platform::ui::UiSprite* SpriteBattle() const;
    platform::ui::UiLabel* NameBattle() const;

    // Builds and registers the menu template.
    static void Register();

private:
    // The flights run on the client's own routine runner, not on the menu: a full-screen menu that
    // hides the others meanwhile would end them, leaving the notice up for good once shown again.
    static platform::Routine TownFlight(platform::WeakRef<NewFunctionLogic> self,
                                        platform::WeakRef<platform::Transform> target);
    static platform::Routine BattleFlight(platform::WeakRef<NewFunctionLogic> self,
                                          platform::WeakRef<platform::Transform> target);
    // A copy of `source` under this menu, unscaled and unrotated, at the source's world position.
    platform::GameObject* CopyHere(platform::GameObject* source);

    bool _isUnpoped = false;
};

}  // namespace Orvex::Guide
