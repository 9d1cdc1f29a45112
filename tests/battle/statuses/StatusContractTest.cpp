// What the status classes share: icons shown only for a real name, one end per status, the
// look-ups by class (derived classes match; of two, the first with one error), the last damage
// handler deciding, and bad parameters or rows refused with one error and nothing changed.
#include <cmath>
#include <limits>

#include "StatusFixture.h"
#include "battle/statuses/Status2401.h"
#include "battle/statuses/Status400.h"
#include "battle/statuses/Status402.h"

namespace Orvex::Data::Test {
namespace {

class StatusContractTest : public StatusFixture {
protected:
    // Rows 1, 2 and 3 share class 2401 and differ in the last column, the icon name: "0" and an
    // empty name count as no icon, while a name with a path in it gets the row refused.
    void SetUp() override {
        StatusFixture::SetUp();
        StatusRows({{2401, 2401, 84, 3},
                    {2800, 2800, 94, 3},
                    {400, 400, 90, 3},
                    {402, 402, 91, 3},
                    {1, 2401, 84, 3, 0, 0, 0, "0"},
                    {2, 2401, 84, 3, 0, 0, 0, ""},
                    {3, 2401, 84, 3, 0, 0, 0, "../icons/x"}});
    }
    // Parameters in order: damage, seconds, the actor it comes from, and a flag. The types must
    // match exactly, so the actor is passed as a pointer.
    static std::vector<std::any> Dot(Person* who, float damage = 10) {
        return {std::any(damage), std::any(3.0f), std::any(who), std::any(false)};
    }
};

TEST_F(StatusContractTest, IconsShowOnlyForARealNameAndEachStatusEndsOnce) {
    auto& shows = Record<MessageParamShowStatus>();
    auto& removed = Record<MessageParamStatusRemove>();
    auto* a = Actor("A");
    auto* who = Actor("Who");
    for (std::uint32_t key : {1u, 2u}) {
        // Admission succeeds although no icon message is sent, so a row without an icon is valid.
        ASSERT_TRUE(a->TryAddEffect(key, Dot(who)));
        a->RemoveAllStatus();
    }
    EXPECT_TRUE(shows.empty());

    ASSERT_TRUE(a->TryAddEffect(2401, Dot(who)));
    auto* status = a->AllStatus().front().get();
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_TRUE(shows[0].data.isBuff);
    // The first call ends the status and returns true. A repeat returns false and announces
    // nothing more, so callers may end a status without knowing whether it has already ended.
    EXPECT_TRUE(status->Destroy());
    EXPECT_FALSE(status->Destroy());
    a->RemoveAllStatus();
    // Two from the loop above and one from this status. The second Destroy and the final
    // RemoveAllStatus add none.
    EXPECT_EQ(removed.size(), 3u);  // one per status
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_FALSE(shows[1].isShow);
}

TEST_F(StatusContractTest, LookUpsMatchDerivedClassesAndNameASecondMatch) {
    auto* a = Actor("A");
    auto* who = Actor("Who");
    // The first value is an int here, where row 400 takes a float. A float in this place is
    // refused, as the case with 2.5 below shows.
    const std::vector<std::any> count{std::any(2), std::any(5.0f), std::any(0.0f),
                                      std::any(std::string())};
    ASSERT_TRUE(a->TryAddEffect(402, count));
    // Asking for the base class finds the derived 402, so code looking for a Status400 must be
    // ready to get either.
    auto* shield = a->GetStatus<Status400>();
    EXPECT_NE(dynamic_cast<Status402*>(shield), nullptr);
    EXPECT_TRUE(a->IsStatusAdded<Status400>());
    EXPECT_EQ(a->GetStatus<Status2401>(), nullptr);
    EXPECT_TRUE(errors.empty());

    ASSERT_TRUE(a->TryAddEffect(
        400, {std::any(50.0f), std::any(5.0f), std::any(0.0f), std::any(std::string())}));
    // With two matches the earlier one is returned, and a single error names the actor and the
    // class asked for.
    EXPECT_EQ(a->GetStatus<Status400>(), shield);  // the first listed
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("A"), std::string::npos);
    EXPECT_NE(errors[0].find("Status400"), std::string::npos);
    // Matching runs one way: a plain Status400 is no Status402, so it survives this call.
    a->DestroyStatus<Status402>();
    EXPECT_EQ(Ids(a), (std::vector<std::uint32_t>{400}));
    (void)who;
}

TEST_F(StatusContractTest, TheLastDamageHandlerDecides) {
    auto* a = Actor("A");
    auto* who = Actor("Who");
    ASSERT_TRUE(a->TryAddEffect(
        400, {std::any(100.0f), std::any(5.0f), std::any(0.0f), std::any(std::string())}));
    // The shield takes the whole 30 and reports 0 left over, which brings it from 100 down to 70.
    EXPECT_FLOAT_EQ(*a->OnHurt.Invoke(30, who), 0);
    // Stored damage passes the damage on unchanged, and as the later handler it wins.
    ASSERT_TRUE(
        a->TryAddEffect(2800, {std::any(0.5f), std::any(5.0f), std::any(who), std::any(false)}));
    EXPECT_FLOAT_EQ(*a->OnHurt.Invoke(30, who), 30);
    // The shield's handler still ran and paid another 30, from 70 to 40, even though its answer of
    // 0 was overruled. The order of admission thus decides the damage taken but does not spare the
    // shield.
    EXPECT_FLOAT_EQ(a->GetStatus<Status400>()->DefendHp, 40);
}

TEST_F(StatusContractTest, BadParametersAndRowsAreRefusedWithOneErrorAndNothingChanged) {
    auto* who = Actor("Who");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::uint32_t key;
        std::vector<std::any> param;
        // Matched as a substring, so it may name the parameter's position, counted from zero, the
        // type that was found or the row key.
        std::string error;  // part of the one error line
    };
    const std::vector<Case> cases = {
        {2401, {std::any(10.0f), std::any(3.0f), std::any(true), std::any(false)}, "parameter 2"},
        {2401, {std::any(10.0f), std::any(3.0f), std::any(who)}, "parameter 3"},
        {2401, {std::any(nan), std::any(3.0f), std::any(who), std::any(false)}, "parameter 0"},
        {2401, {std::any(10.0f), std::any(inf), std::any(who), std::any(false)}, "parameter 1"},
        {2401, {std::any(10.0), std::any(3.0f), std::any(who), std::any(false)}, "double"},
        {400,
         {std::any(inf), std::any(5.0f), std::any(0.0f), std::any(std::string())},
         "parameter 0"},
        {400,
         {std::any(10.0f), std::any(5.0f), std::any(0.0f), std::any(std::string("/etc/x"))},
         "parameter 3"},
        {402,
         {std::any(2.5f), std::any(5.0f), std::any(0.0f), std::any(std::string())},
         "parameter 0"},
        {3, Dot(who), "no plain name"},
        {77, Dot(who), "77"},
    };
    for (const auto& c : cases) {
        auto& shows = Record<MessageParamShowStatus>();
        // A new actor for each case, so one refusal cannot hide what an earlier one left behind.
        auto* a = Actor("A");
        const float hp = a->HP();
        errors.clear();
        EXPECT_FALSE(a->TryAddEffect(c.key, c.param)) << c.error;
        ASSERT_EQ(errors.size(), 1u) << c.error;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_EQ(a->StatusCount(), 0u);
        EXPECT_TRUE(a->OnHurt.Empty());
        EXPECT_TRUE(shows.empty()) << c.error;
        // Runs a few steps after the refusal, so that a status left half attached would have a
        // chance to change HP.
        Steps(3);
        EXPECT_FLOAT_EQ(a->HP(), hp) << c.error;
    }
}

}  // namespace
}  // namespace Orvex::Data::Test
