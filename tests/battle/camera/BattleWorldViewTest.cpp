// The battle view keeps what it found of the scene between pictures: a fighter made after a
// picture shows in the next, one turned off or ended leaves it, one turned on again comes back.
#include <gtest/gtest.h>

#include <cstdint>

#include "battle/actors/BattleFixture.h"
#include "battle/actors/Person.h"
#include "battle/camera/BattleWorldView.h"
#include "battle/team/PlayerView.h"
#include "data/hero/BuffData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/WorldRenderer.h"

namespace Orvex::Data::Test {
namespace {

class BattleWorldViewTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        platform::Screen::SetResolution(200, 400, true);
        auto* eye = platform::GameObject::Create("Camera");
        eye->GetTransform()->SetPosition({0, 10, -10});
        eye->GetTransform()->SetEulerAngles({45, 0, 0});
        camera = eye->AddComponent<platform::Camera>();
        picture.Width = 200;
        picture.Height = 400;
    }
    // The red (or another channel) of the picture where the fighter's middle lands, on a black
    // frame.
    int RedAtMiddle(int channel = 0) {
        picture.Pixels.assign(200u * 400u * 4u, 0);
        renderer.Begin(*camera, picture);
        BattleWorldView::Draw(renderer, *camera);
        float x = 0, y = 0;
        EXPECT_TRUE(renderer.Project({0, 0.75f, 0}, x, y));
        return picture
            .Pixels[(static_cast<std::size_t>(y) * 200 + static_cast<std::size_t>(x)) * 4 +
                    static_cast<std::size_t>(channel)];
    }
    Person* Monster() {
        Person* person = Fighter("Goblin", buffs);
        person->IsMonster = true;
        return person;
    }

    std::vector<BuffData> buffs{{100, 10}, {102, 1}};
    platform::Camera* camera = nullptr;
    platform::RgbaImage picture;
    platform::WorldRenderer renderer;
};

TEST_F(BattleWorldViewTest, FightersMadeTurnedOffOrEndedBetweenPicturesShowAsTheyAreNow) {
    EXPECT_EQ(RedAtMiddle(), 0);
    Person* goblin = Monster();
    Step();
    EXPECT_GT(RedAtMiddle(), 120);
    goblin->GetGameObject()->SetActive(false);
    EXPECT_EQ(RedAtMiddle(), 0);
    goblin->GetGameObject()->SetActive(true);
    EXPECT_GT(RedAtMiddle(), 120);
    platform::GameObject::Destroy(goblin->GetGameObject());
    Step();
    EXPECT_EQ(RedAtMiddle(), 0);
    // A new one where the old one stood, off when it is first looked at.
    Person* next = Monster();
    next->GetGameObject()->SetActive(false);
    EXPECT_EQ(RedAtMiddle(), 0);
    next->GetGameObject()->SetActive(true);
    EXPECT_GT(RedAtMiddle(), 120);
}

// A story scene's figure of the hero, worn by no fighter, is drawn as the hero; the figure a hero
// fighter wears is drawn once, as that fighter.
TEST_F(BattleWorldViewTest, AStoryFigureOfTheHeroIsDrawnAsTheHero) {
    auto* holder = platform::GameObject::Create("ViewHolder");
    platform::GameObject* figure = platform::GameObject::Create("Figure", holder);
    figure->AddComponent<PlayerView>();
    Step();
    EXPECT_GT(RedAtMiddle(2), 150);  // the hero's blue
    EXPECT_LT(RedAtMiddle(0), 120);
    figure->SetActive(false);
    EXPECT_EQ(RedAtMiddle(2), 0);

    Person* goblin = Monster();
    platform::GameObject::Create("View", goblin->GetGameObject())->AddComponent<PlayerView>();
    Step();
    EXPECT_GT(RedAtMiddle(0), 120);  // the monster's red, not covered by a hero's body
}

}  // namespace
}  // namespace Orvex::Data::Test
