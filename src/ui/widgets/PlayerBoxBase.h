// PlayerBoxBase: the common player card: the player's name, level, current level, combat power,
// guild name, avatar and level badge, filled from a summary or from a player model (and then
// following it), and a full-body drawing by gender under `_drawGo`. Every widget is optional. The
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
class SimpleUserData;
class UserData;
}  // namespace Orvex::Data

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
    Ref<platform::ui::UiSprite> Badge;  // "lv" and the level
    Ref<platform::GameObject> _drawGo;  // holder of the drawing
    std::uint32_t id = 0;

    static constexpr const char* MaleDrawing = "PrefabsForUI/draw001";
    static constexpr const char* FemaleDrawing = "PrefabsForUI/draw002";
    // The drawing of a gender: 0 is male.
    static const char* DrawingOf(std::uint32_t gender) {
        return gender != 0 ? FemaleDrawing : MaleDrawing;
    }

    // Fills the card once from a summary.
    virtual void Init(const Data::SimpleUserData& sud);
    // Fills the card from `user` and follows it until the next Init or the card's end.
    virtual void Init(Data::UserData& user);

    void OnDestroy() override;

protected:
    // Loads the drawing of `gender` and adds it under `_drawGo`; each call adds one.
    void AddDrawing(std::uint32_t gender);

    template <class T>
    T* Part(const Ref<T>& ref) const {
        return ref.Get(GetGameObject());
    }
    platform::rx::CompositeDisposable _userObservers;
    platform::rx::CompositeDisposable _drawLoads;  // for the box's lifetime
};

}  // namespace Orvex::UI
