// The battle's outcome hooks: answered or not, one answer a kind, taken out by the reset.
#include <gtest/gtest.h>

#include <vector>

#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleAnswers.h"
#include "framework/SeamRegistry.h"

namespace Orvex::Data {
namespace {

// Checks that asking a question of one kind reaches at most one installed answer and reports
// whether there was one. Answer fills the kind's slot in the seam registry, Ask calls what is
// there, and BattleFlowSeams::Reset empties it.
class BattleAnswerHooksTest : public ::testing::Test {
protected:
    // The hooks are static and the handlers capture a test's locals by reference, so they must not
    // outlast it, even when an ASSERT ends it early.
    void TearDown() override { BattleFlowSeams::Reset(); }
};

TEST_F(BattleAnswerHooksTest, OneAnswerTakesEachKindUntilTheReset) {
    const Flint::SeamRegistry::Slot* slot =
        Flint::SeamRegistry::Find("BattleAnswers.BranchTaskWon");
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->Installed());
    EXPECT_FALSE(BattleAnswers::Ask(BranchTaskWon{})) << "nobody listens: the caller decides";

    std::vector<int> heard;
    BattleAnswers::Answer<BranchTaskWon>([&](const BranchTaskWon& won) {
        heard.push_back(1);
        won.answered();
    });
    BattleAnswers::Answer<BranchTaskWon>([&](const BranchTaskWon& won) {
        heard.push_back(2);
        won.answered();
    });
    EXPECT_TRUE(slot->Installed());
    int answers = 0;
    EXPECT_TRUE(BattleAnswers::Ask(BranchTaskWon{[&] { ++answers; }}));
    EXPECT_EQ(heard, std::vector<int>{2}) << "the second answer took the first one's place";
    EXPECT_EQ(answers, 1);
    // BranchTaskWon is still answered here, so false shows that kinds don't share a slot.
    EXPECT_FALSE(BattleAnswers::Ask(BranchItemFound{})) << "another kind has its own";

    BattleFlowSeams::Reset();
    // The slot found at the start is read again: the reset empties it but leaves it registered.
    EXPECT_FALSE(slot->Installed());
    EXPECT_FALSE(BattleAnswers::Ask(BranchTaskWon{[&] { ++answers; }}));
    EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace Orvex::Data
