// PlayerBoxBase: the common player card: the player's name, level, current level, combat power,
// guild name and avatar, filled from a player model and following it. Every widget is optional. The
// name comes from the server and is shown escaped, so markup in it prints as written.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class UserData;
}

namespace Orvex::UI {

class PlayerBoxBase : public Flint::FlintBehaviour {
public:
    template <class T>
    using Ref = platform::ui::ChildRef<T>;

    PlayerBoxBase() = default;
    PlayerBoxBase(const PlayerBoxBase& other);
    PLATFORM_CLONABLE(PlayerBoxBase)

    Ref<platform::ui::UiLabel> Name;
    Ref<platform::ui::UiLabel> Level;  // "R." and the rank
    Ref<platform::ui::UiLabel> Rank;   // "Lv." and the level within the rank
    Ref<platform::ui::UiLabel> CombatPoint;
    Ref<platform::ui::UiLabel> GuildName;
    Ref<platform::ui::UiSprite> Avatar;

    // Fills the card from `user` and follows it until the next Init or the card's end.
    virtual void Init(Data::UserData& user);

    void OnDestroy() override;

protected:
    template <class T>
    T* Part(const Ref<T>& ref) const {
        return ref.Get(GetGameObject());
    }
    platform::rx::CompositeDisposable _userObservers;
};

}  // namespace Orvex::UI
