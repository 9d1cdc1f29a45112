// The effects on an actor: competition by the Effect rows, parking and coming back under the
// actor, repeated PriorityNo ids, parked ids destroyed, the clearing, and rows that show nothing.
#include "StatusFixture.h"

namespace Orvex::Data::Test {
namespace {

class PersonEffectTest : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        EffectRows({
            {1, 1, 1, 10, "Fx/Low"},
            {2, 1, 1, 20, "Fx/High"},
            {4, 3, 3, 0, "Fx/Mark"},
            {6, 4, 1, 0, "../Outside"},
        });
        // Timed statuses showing effects 1, 2, 4 (twice), 6 and 9 (no row).
        StatusRows({
            {301, 104, 1, 3, 0, 0, 1},
            {302, 105, 2, 3, 0, 0, 2},
            {303, 119, 3, 3, 0, 0, 4},
            {304, 120, 4, 3, 0, 0, 4},
            {305, 116, 5, 3, 0, 0, 6},
            {306, 117, 6, 3, 0, 0, 9},
        });
        a = Actor("A");
    }
    bool Add(std::uint32_t key) { return a->TryAddEffect(key, {std::any(0.1f), std::any(5.0f)}); }
    StatusBase* Status(std::uint32_t id) {
        for (const auto& s : a->AllStatus()) {
            if (s->id == id)
                return s.get();
        }
        return nullptr;
    }
    PersonEffect& Effects() { return *a->personEffect(); }

    Person* a = nullptr;
};

TEST_F(PersonEffectTest, TheHigherOfATypeShowsAndItsEndBringsTheOtherBackUnderTheActor) {
    ASSERT_TRUE(Add(302));
    ASSERT_TRUE(Add(301));  // the status is admitted; its effect loses and is parked
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].name, "Client/Characters/Fx/High");
    EXPECT_EQ(played[0].parent, a->GetTransform());
    EXPECT_EQ(Effects().ShownCount(), 1u);
    EXPECT_EQ(Effects().StandByCount(), 1u);
    EXPECT_TRUE(
        Logged("Can Not Add New Effect, because effect  Client/Characters/Fx/High  "
               "reject  new effect id 1"));

    Status(105)->Destroy();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].name, "Client/Characters/Fx/Low");
    EXPECT_EQ(played[1].parent, a->GetTransform());
    EXPECT_EQ(ended, (std::vector<platform::GameObject*>{played[0].effect}));
    Status(104)->Destroy();
    EXPECT_EQ(Effects().ShownCount(), 0u);
    EXPECT_EQ(Effects().StandByCount(), 0u);

    // The other way round, the higher newcomer displaces the shown one, which is parked.
    ASSERT_TRUE(Add(301));
    ASSERT_TRUE(Add(302));
    EXPECT_EQ(Effects().ShownId(played.back().effect), 2u);
    EXPECT_EQ(ended.back(), played[2].effect);
    EXPECT_EQ(Effects().StandByCount(), 1u);
}

TEST_F(PersonEffectTest, ARepeatedPriorityNoIdParksTheFirstAndEndsInOrder) {
    ASSERT_TRUE(Add(303));
    ASSERT_TRUE(Add(304));
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(ended, (std::vector<platform::GameObject*>{played[0].effect}));
    EXPECT_EQ(Effects().StandByCount(), 1u);
    Status(119)->Destroy();  // takes the parked record; the second instance stays
    EXPECT_EQ(Effects().StandByCount(), 0u);
    EXPECT_EQ(Effects().ShownId(played[1].effect), 4u);
    Status(120)->Destroy();
    EXPECT_EQ(Effects().ShownCount(), 0u);
    EXPECT_EQ(played.size(), 2u);
}

TEST_F(PersonEffectTest, ARefusedEffectIsParkedWithItsOffsetAndParkedIdsEndQuietly) {
    auto* high = Effects().PlayEffectAtParent(2, a->GetTransform(), {0, 0, 0});
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(Effects().PlayEffectAtParent(1, nullptr, {0, 2, 0}), nullptr);
    Effects().DestroyEffect(2, true);
    EXPECT_EQ(endedAtOnce, (std::vector<platform::GameObject*>{high}));
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].name, "Client/Characters/Fx/Low");
    EXPECT_EQ(played[1].parent, a->GetTransform());
    EXPECT_EQ(played[1].offset, (platform::Vector3{0, 2, 0}));

    // A parked id destroyed: only the parked entry goes, nothing comes back.
    Effects().PlayEffectAtParent(2, a->GetTransform(), {0, 0, 0});
    ASSERT_EQ(Effects().StandByCount(), 1u);
    Effects().DestroyEffect(1, false);
    EXPECT_EQ(Effects().StandByCount(), 0u);
    EXPECT_EQ(Effects().ShownCount(), 1u);
    EXPECT_EQ(played.size(), 3u);
    Effects().DestroyEffect(7, false);  // neither shown nor parked
    EXPECT_EQ(Effects().ShownCount(), 1u);
}

TEST_F(PersonEffectTest, ClearingEndsEverythingAndTheUndoStepsFindNothing) {
    ASSERT_TRUE(Add(302));
    ASSERT_TRUE(Add(301));
    ASSERT_TRUE(Add(303));
    a->RemoveAllStatus();
    EXPECT_EQ(Effects().ShownCount(), 0u);
    EXPECT_EQ(Effects().StandByCount(), 0u);
    EXPECT_EQ(ended.size(), 2u);  // the two shown, once each
    EXPECT_EQ(played.size(), 2u);
}

TEST_F(PersonEffectTest, RowsThatCannotShowAreLoggedAndChangeNothing) {
    ASSERT_TRUE(Add(302));
    ASSERT_TRUE(Add(305));  // unsafe resource name
    ASSERT_TRUE(Add(306));  // no Effect row
    EXPECT_EQ(played.size(), 1u);
    EXPECT_EQ(Effects().ShownCount(), 1u);
    EXPECT_EQ(Effects().StandByCount(), 0u);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(EndsWith(errors[0], "effect 6 not shown: unsafe resource name \"../Outside\""))
        << errors[0];
    EXPECT_TRUE(EndsWith(errors[1], "没有id为9的特效配置")) << errors[1];
    Status(116)->Destroy();
    Status(117)->Destroy();
    EXPECT_EQ(Effects().ShownCount(), 1u);
}

}  // namespace
}  // namespace Orvex::Data::Test
