// The draw circle: the wait for a tap before the request, a tap that sends at once, the reply handed
// on once, a refusal that never reaches the success action, the fever fade, and the AR view's
// circle that hiding leaves visible. The summary cell: frame, name, marks and effects by result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawFixture.h"
#include "features/shop/draw/DrawCircle.h"
#include "features/shop/draw/DrawLayouts.h"
#include "features/shop/draw/DrawRewardBox.h"
#include "platform/engine/Animator.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"

namespace Orvex::Draw::test {
namespace {

using Message::DrawMsg;

// Tests the draw circle without a server. ShowCircle is given the operation made by Recorded,
// which only stores the pool id and the two callbacks in sent; the test then plays the server by
// calling Success or Failure itself. What the circle passes on is collected in handed, as the
// reply's total draw count, and in failures, as the message. Frames are stepped between these
// calls because the circle does its work over time. The last two tests build a summary cell on the
// same Screen instead.
class DrawCircleTest : public DrawUiTest {
protected:
    // One request the circle let out. The callbacks stay stored after use, so a test can answer
    // late, or answer again after a failure.
    struct Sent {
        std::uint32_t PoolId = 0;
        DrawSuccess Success;
        DrawFailure Failure;
    };

    void SetUp() override {
        DrawUiTest::SetUp();
        // The base SetUp has to run first, as it creates the Screen the circle is built on.
        circle = DrawLayouts::AddDrawCircle(Screen, "Circle");
    }
    // The operation returns without answering, so the circle stays unanswered until the test calls
    // one of the stored callbacks.
    DrawOperation Recorded() {
        return [this](std::uint32_t poolId, DrawSuccess success, DrawFailure failure) {
            sent.push_back({poolId, std::move(success), std::move(failure)});
        };
    }
    // Pool 7 only has to arrive unchanged in sent. The hide flag is what HideWhenCancel reports
    // afterwards.
    void Show(bool hide = true) {
        circle->ShowCircle(
            Recorded(), 7,
            [this](const DrawMsg& reply) { handed.push_back(reply.totaldrawcount()); },
            [this](const Net::RestException& e) { failures.emplace_back(e.what()); }, hide);
    }
    // The total draw count serves as a mark that tells the replies apart: 12, 1 and 3 in the tests
    // below.
    static DrawMsg Reply(std::int32_t totalDraws) {
        DrawMsg reply;
        reply.set_success(true);
        reply.set_totaldrawcount(totalDraws);
        return reply;
    }
    float Speed() const { return circle->_animator.Get(circle->GetGameObject())->speed(); }

    DrawCircle* circle = nullptr;
    std::vector<Sent> sent;
    std::vector<std::int32_t> handed;
    std::vector<std::string> failures;
};

TEST_F(DrawCircleTest, WithoutATapTheDrawLeavesAfterTheWaitAndItsReplyIsHandedOnOnce) {
    Show();
    EXPECT_TRUE(circle->CanClick());
    // The end of the wait is bracketed: nothing sent 0.1 s before it, exactly one request 0.1 s
    // after it.
    StepSeconds(DrawLayouts::AutoClickSeconds - 0.1f);
    EXPECT_TRUE(sent.empty());
    StepSeconds(0.2f);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].PoolId, 7u);
    EXPECT_FALSE(circle->CanClick());
    circle->OnClick();  // the wait is over: nothing

    sent[0].Success(Reply(12));
    Step(2);
    EXPECT_EQ(handed, std::vector<std::int32_t>{12});
    // Five idle frames more: a reply that stayed pending would be handed on again here and make
    // the size 2.
    Step(5);
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(DrawCircleTest, ATapSendsAtOnceASecondDoesNothingAndAnOldTapNeverShortensTheNextWait) {
    Show();
    Step(3);
    circle->OnClick();
    Step(2);
    ASSERT_EQ(sent.size(), 1u);
    // This tap falls while the first request is still unanswered, when a second request would mean
    // a second draw.
    circle->OnClick();
    Step(2);
    EXPECT_EQ(sent.size(), 1u);
    sent[0].Success(Reply(1));
    Step(2);

    // The second round uses the same circle, and sent keeps counting. Were the first round's tap
    // still in force, the size would be 2 before the wait is over instead of staying 1.
    Show();
    StepSeconds(DrawLayouts::AutoClickSeconds - 0.1f);
    EXPECT_EQ(sent.size(), 1u);
    StepSeconds(0.2f);
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(DrawCircleTest, ARefusalReachesOnlyTheFailureAndHidingTheCircleEndsItsTurning) {
    Show();
    circle->OnClick();
    Step(2);
    ASSERT_EQ(sent.size(), 1u);
    sent[0].Failure(Net::RestException("钻石不足"));
    Step(5);
    EXPECT_EQ(failures, std::vector<std::string>{"钻石不足"});
    EXPECT_TRUE(handed.empty());
    circle->Hide();  // the menu's failure action
    EXPECT_FALSE(circle->GetGameObject()->ActiveSelf());
    sent[0].Success(Reply(3));  // a stray reply after that is never handed on
    // Made active again so that the empty check does not pass merely because the circle is hidden.
    circle->GetGameObject()->SetActive(true);
    Step(3);
    EXPECT_TRUE(handed.empty());
}

// The menu's circle hides on cancel; the AR view's (hide false) stays; the fade ends the same way.
TEST_F(DrawCircleTest, OnlyACircleThatHidesOnCancelGoesAwayOnHideCancelAndTheFadesEnd) {
    // One circle serves both rounds, so the second also shows that Show(false) replaces the
    // setting left by Show(true).
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "menu circle" : "AR circle");
        Show(hide);
        EXPECT_EQ(circle->HideWhenCancel(), hide);
        circle->Hide();
        EXPECT_EQ(circle->GetGameObject()->ActiveSelf(), !hide);
        // ResetState makes the circle visible again after Hide. Without it, the first round would
        // try OnCancel on a circle that is already hidden and prove nothing.
        circle->ResetState();
        circle->OnCancel();
        EXPECT_EQ(circle->GetGameObject()->ActiveSelf(), !hide);

        // Hidden by hand so that the next check proves Fade itself shows the circle, and does so
        // as it starts, before a frame has passed.
        circle->GetGameObject()->SetActive(false);
        platform::RoutineRunner::Main().StartCoroutine(circle->Fade());
        EXPECT_TRUE(circle->GetGameObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(Speed(), DrawLayouts::FeverSpeed);
        StepSeconds(DrawLayouts::FeverSeconds - 0.1f);
        EXPECT_TRUE(circle->GetGameObject()->ActiveSelf());
        StepSeconds(0.2f);
        // In the first round the circle is gone once the fade is over, in the second it stays.
        // ResetState then has to bring both back to normal speed and to view.
        EXPECT_EQ(circle->GetGameObject()->ActiveSelf(), !hide);
        circle->ResetState();
        EXPECT_FLOAT_EQ(Speed(), 1.0f);
        EXPECT_TRUE(circle->GetGameObject()->ActiveSelf());
    }
}

TEST_F(DrawCircleTest, TheSummaryCellShowsEachKindOfResult) {
    DrawRewardBox* cell = DrawLayouts::AddRewardBox(Screen, "Cell");
    auto* root = cell->GetGameObject();
    struct Case {
        const char* Name;
        Message::DrawRewardMsg Reward;
        const char* Frame;
        std::string Text;
        bool New, Epic, Legendary;
    };
    // The bracketed codes in the expected texts are the label's colour markup, closed by [-];
    // artifact names are expected without it.
    const Case cases[] = {
        // 1004 is legendary: a copy of it has the effect, and no new mark.
        {"surplus legendary", Surplus(1004, 2), "0_5", "[ff9d00]Supporter_Name_1004[-]", false,
         false, true},
        {"new epic", NewSupporter(1002), "0_4", "[FD87FF]Supporter_Name_1002[-]", true, true,
         false},
        {"new artifact", Artifact(40, 4001, true), "0_4", "圣光斩武具", true, false, false},
        {"artifact seen before", Artifact(41, 3001, false), "0_3", "圣光突袭武具", false, false,
         false},
        // The amount drawn, not the new total, in the top colour whatever the item's rank (2).
        {"item drawn 3", ItemResult(105001, 40, 3), "0_2", "[ff9d00]Item_ExpPotion1\nx3[-]", false,
         false, false},
    };
    // The rows go through one cell in turn, so each also checks that the row before leaves nothing
    // behind: "new epic" must switch off the legendary effect of "surplus legendary".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        cell->SetDescription(c.Reward);
        EXPECT_EQ(cell->_qualityFrame.Get(root)->SpriteName(), c.Frame);
        EXPECT_EQ(cell->_name.Get(root)->Text(), c.Text);
        EXPECT_EQ(Shown(cell->_newHint.Get(root)), c.New);
        EXPECT_EQ(Shown(cell->_epicSupporterEffect.Get(root)), c.Epic);
        EXPECT_EQ(Shown(cell->_legendarySupporterEffect.Get(root)), c.Legendary);
    }
}

TEST_F(DrawCircleTest, AnIconNameThatIsNoPlainNameIsRefusedAndShowsNothing) {
    // The sample rows are edited as JSON and loaded again, so supporter 1003's Ani is the one
    // value that differs from the sample.
    auto rows = nlohmann::json::parse(
        platform::Files::ReadAllText(TestSupport::TableRows::SampleFile("Support")));
    rows["Contents"]["1003"]["Ani"] = "../../Config/Secret";
    Tables.Load<Config::SupportTable>(rows.dump());
    DrawRewardBox* cell = DrawLayouts::AddRewardBox(Screen, "Cell");
    // A valid result comes first, so the empty sprite name after 1003 means the earlier icon was
    // cleared and not left standing.
    cell->SetDescription(NewSupporter(1002));
    cell->SetDescription(NewSupporter(1003));
    EXPECT_EQ(cell->_icon.Get(cell->GetGameObject())->SpriteName(), "");
    EXPECT_TRUE(Logged("refused resource name"));
}

}  // namespace
}  // namespace Orvex::Draw::test
