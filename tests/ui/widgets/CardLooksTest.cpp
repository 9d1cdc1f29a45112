// The looks and names every card shares: stars lit up to a level, a slot's locked or unlocked look
// with its explanation, element and career sprites, and resource paths only from plain names.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/gear/ElementType.h"
#include "data/gear/SupporterCareer.h"
#include "framework/FlintLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "ui/widgets/CardLooks.h"
#include "ui/widgets/SupporterResources.h"

namespace Orvex::Supporters::test {
namespace {

using platform::GameObject;

// A card's parts alone: five stars, the lock's explanation and its two looks.
class CardLooksTest : public ::testing::Test {
protected:
    // Builds the card's parts from scratch for each test; they hang under one "Card" object but
    // are reached through the fixture's fields, as the functions under test take them one by one.
    void SetUp() override {
        platform::Engine::Instance().Reset();
        Flint::FlintLog::SetSink(
            [this](platform::LogType level, std::string_view line, const platform::EngineObject*) {
                // Only errors are kept, so warnings cannot upset the tests that count them.
                if (level == platform::LogType::Error)
                    Errors.emplace_back(line);
            });
        GameObject* card = GameObject::Create("Card");
        // The stars are stored in the order of their creation, and the expected sprite lists below
        // rely on that order.
        for (int i = 0; i < 5; ++i)
            Stars.push_back(GameObject::Create("Star" + std::to_string(i), card)
                                ->AddComponent<platform::ui::UiSprite>());
        Des = GameObject::Create("lockedDes", card)->AddComponent<platform::ui::UiLabel>();
        Locked = GameObject::Create("locked", card);
        Unlocked = GameObject::Create("unlocked", card);
    }
    void TearDown() override {
        // The sink goes before the engine is reset: it captures this, and nothing logged by the
        // reset should reach Errors.
        Flint::FlintLog::SetSink({});
        platform::Engine::Instance().Reset();
    }
    // Returns the whole row in order, so a failed comparison prints all five sprites and shows
    // where the lit part ends.
    std::vector<std::string> Sprites() const {
        std::vector<std::string> names;
        for (const auto* star : Stars)
            names.push_back(star->SpriteName());
        return names;
    }

    std::vector<platform::ui::UiSprite*> Stars;
    platform::ui::UiLabel* Des = nullptr;
    GameObject* Locked = nullptr;
    GameObject* Unlocked = nullptr;
    std::vector<std::string> Errors;
};

TEST_F(CardLooksTest, StarsLightUpToTheLevelAndAHigherLevelLightsThemAll) {
    const std::string on = "imgStar_1", off = "imgStar_2";
    struct Case {
        std::uint32_t level;
        std::vector<std::string> sprites;
    };
    // The cases run on the same stars without a reset between them. Going from 3 to 0, and from 9
    // to 1, works only if unlit stars are written too: after level 9 all five are on, and level 1
    // has to turn four of them off. A level beyond the number of stars lights them all and must
    // not index past the end.
    for (const Case& c : {Case{3, {on, on, on, off, off}}, Case{0, {off, off, off, off, off}},
                          Case{5, {on, on, on, on, on}}, Case{9, {on, on, on, on, on}},
                          Case{1, {on, off, off, off, off}}}) {
        LightStars(Stars, c.level);
        EXPECT_EQ(Sprites(), c.sprites) << c.level;
    }
    LightStars({}, 3);  // a card without stars
}

TEST_F(CardLooksTest, ALockShowsOneOfItsTwoLooksWithItsExplanation) {
    ShowLock(true, "公会等级3解锁", Des, Locked, Unlocked);
    EXPECT_EQ(Des->Text(), "公会等级3解锁");
    EXPECT_TRUE(Locked->ActiveSelf());
    EXPECT_FALSE(Unlocked->ActiveSelf());

    // Runs on the state left by the call above, so both objects have to be switched the other way
    // and the empty text has to replace the old explanation.
    ShowLock(false, "", Des, Locked, Unlocked);
    EXPECT_EQ(Des->Text(), "");
    EXPECT_FALSE(Locked->ActiveSelf());
    EXPECT_TRUE(Unlocked->ActiveSelf());

    // A card that lacks a part still shows the ones it has.
    ShowLock(true, "x", nullptr, nullptr, Unlocked);
    // The previous call left it active, so it can only be off because this call hid it despite the
    // two null parts.
    EXPECT_FALSE(Unlocked->ActiveSelf());
    ShowLock(false, "y", Des, Locked, nullptr);
    // The text was empty before, so "y" shows that the label is written even when the unlocked
    // look is absent.
    EXPECT_EQ(Des->Text(), "y");
    EXPECT_FALSE(Locked->ActiveSelf());
}

TEST_F(CardLooksTest, ElementAndCareerSpritesAreTheirNamesAndAnUnknownValueItsNumber) {
    EXPECT_EQ(SpriteName(Config::ElementType::Fire), "Fire");
    EXPECT_EQ(SpriteName(Config::ElementType::None), "None");
    // A value without a name falls back to its number as text, so the result is not empty.
    EXPECT_EQ(SpriteName(static_cast<Config::ElementType>(42)), "42");
    EXPECT_EQ(SpriteName(Config::SupporterCareer::Oracle), "Oracle");
    EXPECT_EQ(SpriteName(static_cast<Config::SupporterCareer>(42)), "42");
}

// ResourcePath joins folder, name and suffix, and returns nullopt when the name is refused. The
// last argument does not enter the path; it labels the logged error.
TEST_F(CardLooksTest, AResourcePathIsMadeOnlyOfAPlainName) {
    EXPECT_EQ(ResourcePath("PrefabsForUI/", "support_1002", "_Card", "card"),
              "PrefabsForUI/support_1002_Card");
    EXPECT_TRUE(Errors.empty());
    // Covers a climb to parent folders, a separator of either kind, an empty name and the bare
    // parent folder. The last literal is a, one backslash, b.
    for (const char* name : {"../../Config/Secret", "a/b", "", "..", "a\\b"}) {
        // Emptied for each name, so the count below belongs to this refusal alone.
        Errors.clear();
        EXPECT_EQ(ResourcePath("PrefabsForUI/", name, "_Card", "card"), std::nullopt) << name;
        // An assertion that stops the test, because the next check reads Errors[0].
        ASSERT_EQ(Errors.size(), 1u) << name;
        // Only the end of the line is compared, which leaves room for whatever the log puts in
        // front. The refused name is quoted exactly as it was given.
        EXPECT_TRUE(
            Errors[0].ends_with(std::string("]:card: refused resource name \"") + name + "\""))
            << Errors[0];
    }
}

}  // namespace
}  // namespace Orvex::Supporters::test
