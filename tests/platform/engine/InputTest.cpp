// Injected input as behaviours see it in Update, frame by frame.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputInjector.h"

namespace platform::test {
namespace {

// Writes what Input shows in each Update.
class InputProbe : public Behaviour {
public:
    std::vector<std::string> Seen;
    // Runs at the end of each Update, after that frame's line is stored, so a test can inject
    // input in the middle of a frame.
    std::function<void()> OnUpdate;

    void Update() override {
        std::string line;
        if (Input::GetKeyDown(KeyCode::Escape))
            line += "back-down ";
        if (Input::GetKey(KeyCode::Escape))
            line += "back-held ";
        if (Input::GetKeyUp(KeyCode::Escape))
            line += "back-up ";
        if (Input::GetMouseButtonDown(0))
            line += "mouse-down ";
        if (Input::GetMouseButtonUp(0))
            line += "mouse-up ";
        for (const Touch& t : Input::Touches()) {
            // Indexed by the numeric value of the phase, so the order of these names must match
            // the enum.
            static const char* Phases[] = {"began", "moved", "stationary", "ended", "canceled"};
            line += "touch" + std::to_string(t.FingerId) + ":" + Phases[static_cast<int>(t.Phase)] +
                    "@" + std::to_string(static_cast<int>(t.Position.x)) + "," +
                    std::to_string(static_cast<int>(t.Position.y)) + " ";
        }
        // Each Update adds exactly one entry, "-" when nothing happened, so the position in Seen
        // is the frame number. The cut removes the trailing blank.
        Seen.push_back(line.empty() ? "-" : line.substr(0, line.size() - 1));
        if (OnUpdate)
            OnUpdate();
    }
};

class InputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        probe = GameObject::Create("Probe")->AddComponent<InputProbe>();
        // The first step gets the probe's startup out of the way. Clearing afterwards makes entry
        // 0 the first frame of the test itself.
        Step();
        probe->Seen.clear();
    }
    InputProbe* probe = nullptr;
};

TEST_F(InputTest, ABackKeyPressIsDownThenUpInSuccessiveFrames) {
    // One call queues both the press and the release, and they are spread over two frames. On the
    // release frame the key is up and no longer held.
    InputInjector::PressBack();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));  // not before the next frame
    Steps(3);
    EXPECT_EQ(probe->Seen, (std::vector<std::string>{"back-down back-held", "back-up", "-"}));
    EXPECT_EQ(InputInjector::PendingCount(), 0u);
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    // Events of one finger are played one per frame, while different fingers advance side by side.
    // Finger 1 therefore begins in frame 1 although it was queued after finger 0's move. Finger 0
    // ends in frame 3 and is gone in frame 4.
    InputInjector::TouchBegin(0, {100, 200});
    InputInjector::TouchMove(0, {130, 200});
    InputInjector::TouchBegin(1, {5, 5});
    InputInjector::TouchEnd(0, {130, 210});
    Steps(5);
    EXPECT_EQ(probe->Seen, (std::vector<std::string>{
                               "touch0:began@100,200 touch1:began@5,5",
                               "touch0:moved@130,200 touch1:stationary@5,5",
                               "touch0:ended@130,210 touch1:stationary@5,5",
                               "touch1:stationary@5,5",
                               "touch1:stationary@5,5",
                           }));
    InputInjector::TouchMove(1, {9, 5});
    Step();
    // GetTouch takes a position in the current list, not a finger id: finger 1 is now at index 0,
    // and index 1 is out of range. Its delta is 9 - 5 = 4.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition.x, 4.0f);
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
}

TEST_F(InputTest, ClicksAndTapsAreNeverLostInOneFrame) {
    // Press and release get a frame each, so code polling once per frame sees both. Mouse and
    // touch don't wait for each other, and the mouse position stays after the release.
    InputInjector::Click(0, {10, 20});
    InputInjector::Tap(3, {1, 2});
    Steps(3);
    EXPECT_EQ(probe->Seen, (std::vector<std::string>{"mouse-down touch3:began@1,2",
                                                     "mouse-up touch3:ended@1,2", "-"}));
    EXPECT_EQ(Input::MousePosition().x, 10.0f);
    EXPECT_EQ(Input::MousePosition().y, 20.0f);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, InputInjectedDuringAFrameShowsInTheNextOne) {
    bool injected = false;
    probe->OnUpdate = [&] {
        // Without the flag a new key press would be queued in every Update.
        if (!injected) {
            injected = true;
            InputInjector::KeyDown(KeyCode::Escape);
        }
    };
    Steps(2);
    EXPECT_EQ(probe->Seen, (std::vector<std::string>{"-", "back-down back-held"}));
}

TEST_F(InputTest, EngineResetDropsHeldAndPendingInput) {
    InputInjector::KeyDown(KeyCode::Escape);
    Step();
    // The key has already been played and is held, while this touch is still waiting in the queue,
    // so the reset meets both kinds of state.
    InputInjector::TouchBegin(0, {1, 1});
    Engine::Instance().Reset();
    EXPECT_EQ(InputInjector::PendingCount(), 0u);
    // The step would play anything left in the queue. The checks ask Input directly because the
    // reset also clears away the probe's object.
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
}  // namespace platform::test
