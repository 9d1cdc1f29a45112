// The battle's outcomes on the broker: heard or not, one listener a kind, ended by the reset.
#include <gtest/gtest.h>

#include <vector>

#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleOutcomes.h"
#include "framework/SeamRegistry.h"

namespace Orvex::Data {
namespace {

// Checks that announcing an outcome reaches at most one listener of its kind and returns whether
// it was heard. Listen fills the kind's slot in the seam registry, Announce calls the listener
// there, and BattleFlowSeams::Reset clears it.
class BattleOutcomesTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so no listener holding references to a finished test's
    // locals is left for the next one.
    void TearDown() override { BattleFlowSeams::Reset(); }
};

TEST_F(BattleOutcomesTest, OneListenerAnswersEachKindUntilTheReset) {
    const Flint::SeamRegistry::Slot* slot =
        Flint::SeamRegistry::Find("BattleOutcomes.BranchTaskWon");
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->Installed());
    EXPECT_FALSE(BattleOutcomes::Announce(BranchTaskWon{})) << "nobody listens: the caller decides";

    std::vector<int> heard;
    BattleOutcomes::Listen<BranchTaskWon>([&](const BranchTaskWon& won) {
        heard.push_back(1);
        won.answered();
    });
    BattleOutcomes::Listen<BranchTaskWon>([&](const BranchTaskWon& won) {
        heard.push_back(2);
        won.answered();
    });
    EXPECT_TRUE(slot->Installed());
    int answers = 0;
    // The count rises only because the listener calls answered(), which runs before Announce
    // returns.
    EXPECT_TRUE(BattleOutcomes::Announce(BranchTaskWon{[&] { ++answers; }}));
    EXPECT_EQ(heard, std::vector<int>{2}) << "the second listener took the first one's place";
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(BattleOutcomes::Announce(BranchItemFound{})) << "another kind has its own";

    BattleFlowSeams::Reset();
    EXPECT_FALSE(slot->Installed());
    // With the listener gone the callback isn't run, so the count stays at 1 and the caller must
    // act on the false.
    EXPECT_FALSE(BattleOutcomes::Announce(BranchTaskWon{[&] { ++answers; }}));
    EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace Orvex::Data
