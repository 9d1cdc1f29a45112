// The rank-up hint's counter (steps, bounded total time, the shortest step) and both hints' whole
// sequences to their self-destruction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CardFixture.h"
#include "data/gear/SupportEvolveTable.h"
#include "features/gear/supporters/SupporterHints.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/rx/Subject.h"
#include "platform/ui/UiLabel.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Supporters::test {
namespace {

// Plays the rank-up and level-up hints frame by frame with Step until they destroy themselves. The
// counter is run alone as a coroutine whose values and completion arrive through a subject; the
// whole hints are started with InitSupporter and watched through their labels. A weak reference
// tells when a hint is gone, and every wait has a frame limit, so a sequence that never ends fails
// an expectation instead of hanging the run.
class SupporterHintsTest : public CardFixture {
protected:
    // The values one count publishes, and the frames it took at 30 a second.
    std::vector<std::uint32_t> Count(SupporterUpgradeHint* hint, std::uint32_t start,
                                     std::uint32_t end) {
        auto sink = std::make_shared<platform::rx::Subject<std::uint32_t>>();
        std::vector<std::uint32_t> values;
        bool done = false;
        auto sub = sink->Subscribe([&](std::uint32_t v) { values.push_back(v); }, nullptr,
                                   [&] { done = true; });
        platform::RoutineRunner::Main().StartCoroutine(hint->GetCounter(start, end, sink));
        // The loop stops at completion or after 120 frames, about 4 seconds, and the expectation
        // below tells the two apart.
        for (int i = 0; i < 120 && !done; ++i)
            Step();
        EXPECT_TRUE(done);
        sub.Dispose();
        return values;
    }
};

TEST_F(SupporterHintsTest, TheCounterStepsWithinTheBoundedTime) {
    SupporterUpgradeHint* hint = SupporterUpgradeHint::Build(Cards);
    hint->TweenSeconds = 0.1f;
    hint->MaxTweenSeconds = 0.5f;
    EXPECT_FLOAT_EQ(hint->StepSeconds(4, 10), 0.5f / 6);  // 0.6 s wanted, 0.5 s allowed
    EXPECT_FLOAT_EQ(hint->StepSeconds(4, 6), 0.1f);
    // The end value is published once as the last step and once more on completion, hence the
    // second 10. With start equal to end only that closing value is left.
    EXPECT_EQ(Count(hint, 4, 10), (std::vector<std::uint32_t>{5, 6, 7, 8, 9, 10, 10}));
    EXPECT_EQ(Count(hint, 4, 4), (std::vector<std::uint32_t>{4}));
    hint->TweenSeconds = 0;
    // A step time of zero is raised to a sixtieth of a second.
    EXPECT_FLOAT_EQ(hint->StepSeconds(4, 6), 1.0f / 60);
}

TEST_F(SupporterHintsTest, ARankUpCountsOnItsLabelThenDestroysItselfAndCallsBack) {
    SupporterUpgradeHint* hint = SupporterUpgradeHint::Build(Cards);
    platform::WeakRef<SupporterUpgradeHint> ref = hint;
    auto* label = hint->GetGameObject()->Find("Rank")->GetComponent<platform::ui::UiLabel>();
    std::vector<std::string> shown;
    int called = 0;
    hint->InitSupporter(3, 4, 1001, [&] { ++called; });
    EXPECT_EQ(SupporterUpgradeHint::Me.Get(), hint);
    for (int i = 0; i < 150 && ref; ++i) {
        // The label belongs to the hint, so it is read before Step, while ref is known to be
        // alive; after the Step that destroys the hint it must not be touched.
        if (shown.empty() || shown.back() != label->Text())
            shown.push_back(label->Text());
        Step();
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(shown.back(), "4");
}

TEST_F(SupporterHintsTest, ALevelUpWithoutCallbackDestroysItselfAndCallsNothing) {
    SupporterLvUpHint* hint = SupporterLvUpHint::Build(Cards);
    platform::WeakRef<SupporterLvUpHint> ref = hint;
    auto* cap = hint->GetGameObject()->Find("MaxRank")->GetComponent<platform::ui::UiLabel>();
    hint->InitSupporter(1001, 2, {});
    const auto evolve = Config::SupportEvolveTable::Instance();
    EXPECT_EQ(cap->Text(),
              UI::TranslationManager::FormatById(
                  10561, evolve->GetMaxRankByLevel(evolve->GetSupporterEvolveConfigByID(1001), 2)));
    for (int i = 0; i < 150 && ref; ++i)
        Step();
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace Orvex::Supporters::test
