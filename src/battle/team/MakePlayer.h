// The model builder of a hero: dresses the visible model from a player summary (body, weapon, wing
// and hat, each an instance hung on a bone of the body), swaps single parts when the summary changes,
// lets the weapon fall and takes it back, moves the model to a render layer, and gives it the lit
// look of menus, the x-ray look of the battle hero and the ghost look of ghost copies. A body or
// weapon resource that is missing logs its path and leaves the model as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/ChildRef.h"

namespace platform {
class WeaponTrail;
}

namespace Orvex::Data {

class PlayerView;
class SimpleUserData;

class MakePlayer final : public Flint::FlintBehaviour {
public:
    static constexpr const char* Player_Dir = "Client/Characters/Model/";
    static constexpr const char* Mat_Dir = "Client/Characters/Materials/";
    static constexpr const char* Show_Dir = "Client/Characters/Show/";
    static constexpr const char* Weapon_Dir = "Client/Weapon/";
    // The shader that draws the battle hero through walls, found by name.
    static constexpr const char* XRayShader = "Custom/Unlit-Depth-LightProb-Rim-XRay";

    MakePlayer();
    MakePlayer(const MakePlayer& other);  // the view holder only
    ~MakePlayer() override;
    PLATFORM_CLONABLE(MakePlayer)

    // Keeps the summary, then builds body, weapon, wing and hat. An empty ArtifactModel is filled
    // from the summary's artifact (written back into `summary`).
    void InitSkin(SimpleUserData& summary, const platform::Vector3& haloOffset);
    void ChangeBody(SimpleUserData& summary);
    void ChangeWeapon(SimpleUserData& summary);
    void ChangeWing(SimpleUserData& summary);
    void ChangeHat(SimpleUserData& summary);
    void ChangeHalo(SimpleUserData& summary);
    void InitByOtherView(PlayerView* view, platform::GameObject* weapon,
                         platform::GameObject* wing);
    // The weapon leaves the body where it is; HoldWeapon hangs it on the weapon bone again.
    void DropWeapon();
    void HoldWeapon();
    void SetViewLayer(std::string_view layer);
    // The local scale of every particle system (inactive ones too) of weapon, wing and hat.
    void ChangeEffectScale(const platform::Vector3& scale);
    void ActiveWeaponEffect(bool active);
    void BeBRDF();
    void BeXray();
    void BeGhost();
    // Gives everything back before the hero's object returns to its pool.
    void OnReuse();

    PlayerView* CurrentView() const { return _currentView.Get(); }
    platform::GameObject* WeaponGo() const { return _currentWeapon.Get(); }
    platform::GameObject* CurrentWing() const { return _currentWing.Get(); }
    platform::GameObject* CurrentHat() const { return _currentHat.Get(); }
    // The summary last used; null before the first build.
    const SimpleUserData* CurrentData() const { return _currentData.get(); }
    const std::string& UseModel() const { return _useModel; }
    const std::string& UseWeapon() const { return _useWeapon; }
    // Where the body hangs: ViewHolder, else this object.
    platform::Transform* Holder() const;

    platform::ui::ChildRef<platform::Transform> ViewHolder;

private:
    SimpleUserData& Keep(const SimpleUserData& summary);
    void skinBody();
    void skinWeapon();
    void SkinWing();
    void SkinHat();
    void SkinPart(std::uint32_t fashion, bool wing, platform::WeakRef<platform::GameObject>& part,
                  const char* errorHead);
    void Attach(platform::GameObject* part, platform::Transform* bone) const;

    platform::WeakRef<PlayerView> _currentView;
    platform::WeakRef<platform::GameObject> _currentWeapon;
    platform::WeakRef<platform::GameObject> _currentWing;
    platform::WeakRef<platform::GameObject> _currentHat;
    platform::WeakRef<platform::GameObject>
        _currentHalo;  // made by no operation; kept when present
    std::unique_ptr<SimpleUserData> _currentData;
    platform::Vector3 _haloOffset;
    std::string _useModel;   // resource path of the body shown
    std::string _useWeapon;  // resource path of the weapon shown
    platform::WeakRef<platform::WeaponTrail> _xweaponTrail;
};

}  // namespace Orvex::Data
