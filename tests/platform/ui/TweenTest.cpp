/*
 * Runs tweens and a typewriter on live engine objects and checks where they stand after a known
 * number of frames. A test creates an object, starts a tween on it, steps the engine by 0.1 or 0.2
 * s at a time, then compares the transform, widget or text with a value worked out from elapsed
 * time over duration. Finish callbacks are checked both as plain functions and as operations that
 * Waiter offers by name. The engine and its time scale are shared by all tests, so each one relies
 * on the fixture to reset them.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/engine/OperationTable.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenColor.h"
#include "platform/ui/TweenHeight.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UiTable.h"
#include "platform/ui/UiTypewriter.h"

namespace platform::ui::test {
namespace {

class TweenTest : public UiFixture {
protected:
    // Frames of 0.1 s until the tween stops running (at most 100).
    static int FramesUntilDone(const UiTweener& tween) {
        int frames = 0;
        // The cap ends the loop for a tween that never stops, such as a ping-pong one, so a result
        // of 100 means it may still be running. The engine is stepped directly because the
        // fixture's own Step goes through the driver, which is set to frames of 1/30 s.
        while (tween.IsPlaying() && frames < 100) {
            Engine::Instance().Step(0.1f);
            ++frames;
        }
        return frames;
    }
};

TEST_F(TweenTest, PositionArrivesAfterItsDurationOnTheGameClockUnderTimeScale) {
    struct Case {
        float timeScale;
        bool ignoreTimeScale;
        int frames;
    };
    for (const Case c : {Case{1.0f, false, 10}, Case{0.5f, false, 20}, Case{2.0f, false, 5},
                         Case{0.5f, true, 10}}) {
        GameObject* o = GameObject::Create("Moving", Root);
        Time::SetTimeScale(c.timeScale);
        auto* tween = TweenPosition::Begin(o, 1.0f, {100, 0, 0});
        tween->SetIgnoreTimeScale(c.ignoreTimeScale);
        // Puts the tween back at its start once the clock choice is made, so that the first step
        // below counts from zero.
        tween->ResetToBeginning();
        Engine::Instance().Step(0.1f);
        EXPECT_NEAR(o->GetTransform()->LocalPosition().x,
                    10.0f * (c.ignoreTimeScale ? 1.0f : c.timeScale), 0.01f);
        // The 1 is the frame already stepped above for the check of the first move.
        EXPECT_EQ(1 + FramesUntilDone(*tween), c.frames) << "time scale " << c.timeScale;
        EXPECT_EQ(o->GetTransform()->LocalPosition(), Vector3(100, 0, 0));
        GameObject::DestroyImmediate(o);
    }
}

TEST_F(TweenTest, DelayWaitsAndTimeScaleZeroFreezesTheGameClock) {
    GameObject* o = GameObject::Create("Moving", Root);
    auto* tween = TweenPosition::Begin(o, 0.5f, {50, 0, 0});
    tween->SetDelay(0.3f);
    tween->ResetToBeginning();
    Engine::Instance().Step(0.2f);
    EXPECT_FLOAT_EQ(o->GetTransform()->LocalPosition().x, 0.0f);
    Engine::Instance().Step(0.2f);  // 0.1 s past the delay
    // Two steps make 0.4 s, less the 0.3 s delay: 0.1 s of a 0.5 s tween is a fifth of the way to
    // 50.
    EXPECT_NEAR(o->GetTransform()->LocalPosition().x, 10.0f, 0.01f);
    Time::SetTimeScale(0.0f);
    Engine::Instance().Step(0.2f);
    EXPECT_NEAR(o->GetTransform()->LocalPosition().x, 10.0f, 0.01f);
    Time::SetTimeScale(1.0f);
    // The frozen step added nothing, so 0.4 s of the tween is still to run, which these two steps
    // cover exactly.
    Engine::Instance().Step(0.2f);
    Engine::Instance().Step(0.2f);
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_FLOAT_EQ(o->GetTransform()->LocalPosition().x, 50.0f);
}

TEST_F(TweenTest, FinishedListRunsOnceWithCurrentAndCanReplayBackwards) {
    GameObject* o = GameObject::Create("Scaled", Root);
    auto* tween = TweenScale::Begin(o, 0.2f, {2, 2, 2});
    std::vector<std::string> journal;
    // The callback notes what it sees from inside: the tween is the current one and has already
    // stopped, so a callback can start it again.
    tween->SetOnFinished([&] {
        journal.push_back(UiTweener::Current() == tween ? "finished with current" : "finished");
        journal.push_back(tween->IsPlaying() ? "still playing" : "stopped");
    });
    EXPECT_EQ(FramesUntilDone(*tween), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"finished with current", "stopped"}));
    EXPECT_EQ(UiTweener::Current(), nullptr);
    tween->PlayReverse();
    EXPECT_EQ(FramesUntilDone(*tween), 2);
    EXPECT_EQ(o->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    // The callback stays subscribed after a run, so the reverse run adds its own two entries to
    // the first two.
    EXPECT_EQ(journal.size(), 4u);
    // A longer duration set while running slows the rest of the way.
    tween->PlayForward();
    Engine::Instance().Step(0.1f);
    tween->SetDuration(1.0f);
    // One frame of the 0.2 s duration covered half the way. The tween keeps that share when its
    // duration changes, so half of 1 s remains, which is 5 frames.
    EXPECT_EQ(FramesUntilDone(*tween), 5);
}

TEST_F(TweenTest, PingPongAndLoopKeepRunning) {
    GameObject* o = GameObject::Create("Fading", Root);
    auto* widget = o->AddComponent<UiWidget>();
    auto* tween = TweenAlpha::Begin(o, 0.4f, 0.0f);
    tween->SetStyle(UiTweener::Style::PingPong);
    std::vector<float> alphas;
    for (int i = 0; i < 8; ++i) {
        Engine::Instance().Step(0.1f);
        alphas.push_back(widget->Alpha());
    }
    // A frame covers 0.1 / 0.4, a quarter of the way, so alpha reaches 0 on the fourth frame,
    // turns, and is back at 1 on the eighth.
    const std::vector<float> expected{0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(alphas[i], expected[i], 0.001f) << i;
    EXPECT_TRUE(tween->IsPlaying());
}

TEST_F(TweenTest, ColourEaseAndHeightTweensUpdateTheirWidgetAndTable) {
    GameObject* t = GameObject::Create("Table", Root);
    auto* table = t->AddComponent<UiTable>();
    table->SetColumns(1);
    UiWidget* first = Add<UiWidget>(t, "A", 100, 20);
    UiWidget* second = Add<UiWidget>(t, "B", 100, 20);
    table->Reposition();
    auto* height = TweenHeight::Begin(first->GetGameObject(), 0.2f, 60);
    // Has the tween lay out the table as the height changes; without it the second widget would
    // stay where Reposition put it, below a first row 20 high.
    height->UpdateTable = true;
    FramesUntilDone(*height);
    EXPECT_EQ(first->Height(), 60);
    // Position plus the top corner's offset gives the second widget's top edge, whatever its
    // pivot. It must lie 60 below the table's origin, right under the grown first widget.
    EXPECT_FLOAT_EQ(second->GetTransform()->LocalPosition().y + second->LocalCorners()[1].y,
                    -60.0f);

    auto* colour = TweenColor::Begin(second->GetGameObject(), 0.4f, Color(0, 0, 0, 1));
    colour->SetMethod(UiTweener::Method::EaseIn);
    Engine::Instance().Step(0.2f);
    EXPECT_GT(second->GetColor().r, 0.5f);  // easing in: less than half the way at half the time
    FramesUntilDone(*colour);
    EXPECT_EQ(second->GetColor(), Color(0, 0, 0, 1));
}

// Counts calls of its operation "tweenFinished", reached by name from a finished list.
class Waiter : public Behaviour {
public:
    int Finished = 0;
    void TweenFinished() { ++Finished; }
    const OperationTable* Operations() const override {
        // Starts from Behaviour's operations and adds one. The table is static because its address
        // is returned: it is built on the first call and outlives it.
        static const OperationTable table =
            OperationTable(Behaviour::Operations()).Add("tweenFinished", &Waiter::TweenFinished);
        return &table;
    }
};

TEST_F(TweenTest, FinishedEntriesReachOperationsByNameOnTheirTarget) {
    GameObject* o = GameObject::Create("Moving", Root);
    auto* waiter = o->AddComponent<Waiter>();
    auto* tween = TweenPosition::Begin(o, 0.2f, {10, 0, 0});
    tween->OnFinished.Add(std::make_shared<EventEntry>(waiter, "tweenFinished"));
    // A name the target doesn't offer is passed over: the count below is 1, and stepping goes on
    // undisturbed.
    tween->OnFinished.Add(std::make_shared<EventEntry>(waiter, "noSuchOperation"));
    FramesUntilDone(*tween);
    EXPECT_EQ(waiter->Finished, 1);
    tween->SetEventReceiver(o, "tweenFinished");  // the receiver's components by name, too
    tween->PlayReverse();
    FramesUntilDone(*tween);
    // The reverse run adds two calls to the first one: the list entry fires again, and so does the
    // receiver set above.
    EXPECT_EQ(waiter->Finished, 3);
}

TEST_F(TweenTest, TypewriterRevealsCharactersKeepingTagsWhole) {
    UiLabel* label = AddLabel(Root, "Line", "Hi [ff0000]you[-]!");
    auto* typer = label->GetGameObject()->AddComponent<UiTypewriter>();
    typer->CharsPerSecond = 10;
    int finished = 0;
    typer->OnFinished.Add([&] { ++finished; });
    Engine::Instance().Step(0.1f);  // starts with nothing shown, then one character
    std::vector<std::string> shown{label->Text()};
    for (int i = 0; i < 6; ++i) {
        Engine::Instance().Step(0.1f);
        shown.push_back(label->Text());
    }
    // At 10 characters a second each 0.1 s frame shows one more. Tags cost no time and come with
    // the character before them: the third frame shows the space and the opening tag, the sixth
    // "u" and the closing one. Seven visible characters therefore take seven frames.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"H", "Hi", "Hi [ff0000]", "Hi [ff0000]y", "Hi [ff0000]yo",
                                        "Hi [ff0000]you[-]", "Hi [ff0000]you[-]!"}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(typer->IsActive());
    label->SetText("Again");
    typer->ResetToBeginning();
    // Shows the whole text and runs the finished list at once, with no frame stepped in between.
    typer->Finish();
    EXPECT_EQ(label->Text(), "Again");
    EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace platform::ui::test
