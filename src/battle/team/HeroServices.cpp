/*
 * Connects menus and battle code to the hero classes by filling in callbacks and service objects.
 * Each menu callback finds or adds the MakePlayer on the model it is given and forwards to it, so
 * the model itself carries the state between calls. Install has to run before those callbacks are
 * used.
 */
#include "battle/team/HeroServices.h"

#include <memory>

#include "DataStructs/SimpleUserData.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/team/MakePlayer.h"
#include "battle/team/PlayerSupport.h"
#include "battle/team/PlayerView.h"
#include "battle/team/SampleHero.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "state/model/UserDataIncludes.h"
#include "state/tutorial/IHeroAttributes.h"
#include "ui/menu/MenuSeams.h"

namespace Orvex::Data {

namespace {

using platform::GameObject;

// The model's builder; a model made without one dresses its own object.
MakePlayer& Maker(GameObject& model) {
    return *model.GetOrAddComponent<MakePlayer>();
}

// A part change on a copy of the summary (the builder writes the weapon model into it).
template <void (MakePlayer::*Change)(SimpleUserData&)>
void ChangePart(GameObject& model, const SimpleUserData& summary) {
    // The caller's summary is const, while the builder takes a mutable one. Whatever the builder
    // writes, such as a derived weapon model name, ends with this copy.
    SimpleUserData copy = summary;
    (Maker(model).*Change)(copy);
}

class SignedInHeroAttributes final : public IHeroAttributes {
public:
    void SetSkillCountDownReduceRation(float ratio) override {
        auto* attr = dynamic_cast<PersonAttribute*>(UserData::Instance().PersonAttr().Get());
        // The cast gives null both when no attributes are set and when they are of another type;
        // either way the ratio is dropped with a log entry.
        if (attr == nullptr) {
            Flint::FlintLog::LogError("the signed-in player has no hero in battle");
            return;
        }
        attr->SkillCountDownReduceRation.SetValue(ratio);
    }
};

}  // namespace

void HeroServices::Install() {
    auto& seams = UI::MenuSeams::Current();
    seams.InitSkin = [](GameObject& model, const SimpleUserData& summary, float haloOffset) {
        SimpleUserData copy = summary;
        // The single offset becomes the vertical part of the halo offset: 1.5 is passed as {0,
        // 1.5, 0}.
        Maker(model).InitSkin(copy, {0, haloOffset, 0});
    };
    seams.ChangeBody = ChangePart<&MakePlayer::ChangeBody>;
    seams.ChangeWing = ChangePart<&MakePlayer::ChangeWing>;
    seams.ChangeHat = ChangePart<&MakePlayer::ChangeHat>;
    seams.ChangeWeapon = ChangePart<&MakePlayer::ChangeWeapon>;
    seams.ChangeEffectScale = [](GameObject& model, const platform::Vector3& scale) {
        Maker(model).ChangeEffectScale(scale);
    };
    seams.BeBRDF = [](GameObject& model) { Maker(model).BeBRDF(); };
    seams.SetWeaponTrail = [](GameObject& model, bool enabled) {
        Maker(model).ActiveWeaponEffect(enabled);
    };
    seams.ModelView = [](GameObject& model) -> GameObject* {
        // The builder may have no body yet, for example after a failed load, so callers must
        // expect null.
        auto* view = Maker(model).CurrentView();
        return view != nullptr ? view->GetGameObject() : nullptr;
    };
    IHeroAttributes::Install(std::make_shared<SignedInHeroAttributes>());
    BattleServices::InstallSharedHpPlayer(&PlayerSupport::SharedHpPlayer);
    SampleHero::Register();
}

}  // namespace Orvex::Data
