// What the hero area installs for a run: the menus' hero figure dressed by the model builder, and
// the tutorial preset's cool-down ratio written into the signed-in player's hero.
#include "DataStructs/SimpleUserData.pb.h"
#include "HeroFixture.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/team/HeroServices.h"
#include "battle/team/MakePlayer.h"
#include "battle/team/PlayerView.h"
#include "state/tutorial/IHeroAttributes.h"
#include "ui/menu/MenuSeams.h"

namespace Orvex::Data::Test {
namespace {

class HeroServicesTest : public HeroFixture {
protected:
    void TearDown() override {
        UI::MenuSeams::Reset();
        IHeroAttributes::Install(nullptr);
        HeroFixture::TearDown();
    }
};

TEST_F(HeroServicesTest, TheMenusHeroFigureIsDressedByTheModelBuilder) {
    HeroServices::Install();
    auto& seams = UI::MenuSeams::Current();
    auto* model = platform::GameObject::Create("PlayerUI");
    SimpleUserData summary;
    summary.set_fashion3(3);
    seams.InitSkin(*model, summary, 0.5f);
    auto* maker = model->GetComponent<MakePlayer>();
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(seams.ModelView(*model), maker->CurrentView()->GetGameObject());
    EXPECT_NE(maker->CurrentWing(), nullptr);
    EXPECT_TRUE(summary.artifactmodel().empty());  // the menus' summary stays as it was
    summary.set_fashion3(0);
    seams.ChangeWing(*model, summary);
    EXPECT_EQ(maker->CurrentWing(), nullptr);
}

TEST_F(HeroServicesTest, TheTutorialsCoolDownRatioReachesTheSignedInPlayersHero) {
    HeroServices::Install();
    IHeroAttributes::Current().SetSkillCountDownReduceRation(0.5f);  // no hero yet: logged
    EXPECT_EQ(errors.size(), 1u);
    auto signedIn = UserData::SharedInstance();
    *signedIn->AllBuff() = *Model()->AllBuff();
    auto* hero = Hero(signedIn);
    IHeroAttributes::Current().SetSkillCountDownReduceRation(0.5f);
    EXPECT_FLOAT_EQ(hero->person()->PersonAttr()->SkillCountDownReduceRation.Value(), 0.5f);
}

}  // namespace
}  // namespace Orvex::Data::Test
