// The chat strip's slots over game time (show, slide, hide, re-enable) and its fold-away control's
// slide times and end state.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "features/social/chat/ChatPanelMsg.h"
#include "features/social/chat/SimpleChatMsgView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"

namespace {

using Orvex::Chat::ChatPanelMsg;
using Orvex::Chat::SimpleChatMenu;
using Orvex::Chat::SimpleChatMsgView;

// The id is the same for all lines, so the tests tell them apart by text alone.
std::shared_ptr<ChatPanelMsg> StripLine(const std::string& text) {
    Orvex::Message::ChatMsg line;
    line.set_id(7);
    line.set_message(text);
    return std::make_shared<ChatPanelMsg>(line);
}

// Sets up the strip with its three slots and drives it by game time, so waits of ten seconds cost
// no real time.
class SimpleChatStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        platform::GameObject* root = platform::GameObject::Create("SimpleChat");
        // The slots end up at y = 30, 0 and -30, with Current in the middle. The slide test reads
        // its start positions against these.
        float y = 30.0f;
        for (const char* slot : {"Previous", "Current", "Next"}) {
            platform::GameObject* go = platform::GameObject::Create(slot, root);
            go->AddComponent<platform::ui::UiLabel>();
            go->GetTransform()->SetLocalPosition({0.0f, y, 0.0f});
            y -= 30.0f;
        }
        view = root->AddComponent<SimpleChatMsgView>();
        view->Init();
        Run(0.1f);
    }
    void TearDown() override { platform::Engine::Instance().Reset(); }

    // Advances in frames of 0.05 s. The small slack keeps rounding in the summed t from adding a
    // frame: 0.2 s gives four steps, not five.
    static void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
            platform::Engine::Instance().Step(0.05f);
    }
    // Reads the slot's own flag, which stays independent of whether the strip above it is active.
    static bool Shown(platform::ui::UiLabel* label) { return label->GetGameObject()->ActiveSelf(); }
    // The text of the current slot, or "" while it is hidden.
    std::string Current() const {
        return Shown(view->CurrentLabel()) ? view->CurrentLabel()->Text() : std::string();
    }

    SimpleChatMsgView* view = nullptr;
};

TEST_F(SimpleChatStripTest, TheFirstLineShowsAtOnceAndGoesAfterTenSeconds) {
    view->AddMsg(StripLine("hello"));
    EXPECT_EQ(Current(), "hello");
    EXPECT_FALSE(Shown(view->PreviousLabel()));
    EXPECT_FALSE(Shown(view->NextLabel()));
    // The two runs check at 9.8 s and 10.2 s, four frames either side of the ten-second limit.
    Run(9.8f);
    EXPECT_EQ(Current(), "hello");
    Run(0.4f);
    EXPECT_EQ(Current(), "");
}

TEST_F(SimpleChatStripTest, ASecondLineSlidesTheFirstOutAndRestartsTheWait) {
    view->AddMsg(StripLine("one"));
    Run(6.0f);
    view->AddMsg(StripLine("two"), 3);
    // During a slide the Current slot is hidden and the other two do the moving. Previous takes
    // over the old text at y = 0, where Current stood, so the text does not jump, while the new
    // text starts one slot below at -30.
    EXPECT_EQ(Current(), "");
    ASSERT_TRUE(Shown(view->PreviousLabel()));
    EXPECT_EQ(view->PreviousLabel()->Text(), "one");
    EXPECT_FLOAT_EQ(view->PreviousLabel()->GetTransform()->LocalPosition().y, 0.0f);
    EXPECT_EQ(view->NextLabel()->Text(), "two");
    EXPECT_FLOAT_EQ(view->NextLabel()->GetTransform()->LocalPosition().y, -30.0f);
    // Checks at 0.4 s and 0.6 s bracket the end of the slide.
    Run(0.4f);
    EXPECT_EQ(Current(), "");
    Run(0.2f);
    EXPECT_EQ(Current(), "two");
    EXPECT_FALSE(Shown(view->PreviousLabel()));
    EXPECT_FALSE(Shown(view->NextLabel()));
    // The first line's wait would have ended here; the second's runs ten seconds from its show.
    Run(9.0f);
    EXPECT_EQ(Current(), "two");
    // The second line took the Current slot 6.4 to 6.6 s into the test, so its ten seconds end by
    // 16.6 s. The checks fall at 15.6 s and 16.8 s.
    Run(1.2f);
    EXPECT_EQ(Current(), "");
}

TEST_F(SimpleChatStripTest, ALineAfterTheHideSlidesTheHiddenTextOutOnce) {
    view->AddMsg(StripLine("old"));
    Run(10.5f);
    ASSERT_EQ(Current(), "");
    view->AddMsg(StripLine("new"));
    // Hiding after the wait keeps the text, so the next line still has something to slide out. The
    // line after that must push out "new", not "old" again.
    EXPECT_EQ(view->PreviousLabel()->Text(), "old");
    EXPECT_TRUE(Shown(view->PreviousLabel()));
    Run(0.6f);
    EXPECT_EQ(Current(), "new");
    view->AddMsg(StripLine("newer"));
    EXPECT_EQ(view->PreviousLabel()->Text(), "new");
}

TEST_F(SimpleChatStripTest, ALineWhileInactiveShowsOnActivationOnlyOnce) {
    view->GetGameObject()->SetActive(false);
    view->AddMsg(StripLine("later"));
    view->GetGameObject()->SetActive(true);
    EXPECT_EQ(Current(), "later");
    // Enabling again forgets the line already shown rather than bringing it back.
    view->GetGameObject()->SetActive(false);
    view->GetGameObject()->SetActive(true);
    EXPECT_EQ(Current(), "");
    // Unlike the timed hide, enabling again leaves no earlier text, so this line shows at once
    // like a first one, without a slide.
    view->AddMsg(StripLine("fresh"));
    EXPECT_EQ(Current(), "fresh");
    EXPECT_FALSE(Shown(view->PreviousLabel()));
}

// The time is 0.5 s times distance over width, held between 0.3 and 0.4 s. With a width of 200, a
// distance of 150 gives 0.375 and stays as it is, while 70 gives 0.175 and is raised to 0.3.
TEST(SimpleChatMenuSlide, SlideTimeIsHalfASecondPerWidthWithinBounds) {
    struct Case {
        float destination, current, expected;
    } const cases[] = {
        {200.0f, 0.0f, 0.4f},    // fully out to folded: 0.5 s clamped
        {0.0f, 200.0f, 0.4f},    // fully folded back out
        {0.0f, 100.0f, 0.3f},    // reversed half-way: 0.25 s raised
        {200.0f, 130.0f, 0.3f},  // a short rest
        {0.0f, 150.0f, 0.375f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SimpleChatMenu::SlideSeconds(c.destination, c.current, 200.0f), c.expected)
            << c.destination << " from " << c.current;
}

TEST_F(SimpleChatStripTest, FoldingSlidesTheStripRightAndSwapsTheButtonsAtTheEnd) {
    platform::GameObject* root = platform::GameObject::Create("SimpleChatMenu");
    platform::GameObject::Create("Target", root)->AddComponent<platform::ui::UiWidget>();
    auto* hide =
        platform::GameObject::Create("BtnHide", root)->AddComponent<platform::ui::UiButton>();
    auto* show =
        platform::GameObject::Create("BtnShow", root)->AddComponent<platform::ui::UiButton>();
    auto* strip =
        platform::GameObject::Create("Strip", root)->AddComponent<platform::ui::UiWidget>();
    // The width is also the folding distance: the strip travels from x = 0 to x = 200.
    strip->SetWidth(200);
    auto* menu = root->AddComponent<SimpleChatMenu>();
    menu->Init();
    menu->SetIsShow(true);  // out, from its origin
    Run(0.5f);
    EXPECT_TRUE(hide->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(show->GetGameObject()->ActiveSelf());

    hide->OnClick();
    auto* tween = strip->GetGameObject()->GetComponent<platform::ui::TweenPosition>();
    // The full distance would take 0.5 s and is cut to 0.4 s.
    EXPECT_FLOAT_EQ(tween->Duration(), 0.4f);
    EXPECT_FLOAT_EQ(tween->To.x, 200.0f);
    hide->OnClick();  // already folding: nothing new
    EXPECT_FALSE(menu->IsShow());
    Run(0.2f);
    EXPECT_TRUE(strip->GetGameObject()->ActiveSelf());  // still moving
    menu->SetIsShow(true);                              // reverse half-way
    // About half the way back would take 0.25 s. Any distance up to 120 of 200 gives the lower
    // bound of 0.3 s, so the exact position does not matter here.
    EXPECT_FLOAT_EQ(tween->Duration(), 0.3f);
    menu->SetIsShow(false);
    // Longer than the longest slide of 0.4 s, so the fold has ended. Only then is the strip
    // switched off and BtnShow put in place of BtnHide.
    Run(0.5f);
    EXPECT_FALSE(strip->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(show->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(hide->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(strip->GetTransform()->LocalPosition().x, 200.0f);
}

}  // namespace
