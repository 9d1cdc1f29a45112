// Number pickers: digit buttons within bounds, typed digits that stay in bounds, press-and-hold
// repetition that speeds up.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "ui/widgets/DigitAdjustor.h"
#include "ui/widgets/NumberAdjustor.h"
#include "ui/widgets/NumSelect.h"

namespace Orvex::UI::test {

// The tests drive two kinds of number picker and check both the number and the widgets that show
// it. A NumberAdjustor spreads one shared value over DigitAdjustors, and a change of that value
// reaches labels and buttons with no frame in between. A NumSelect takes typed text or a held
// button, and is given one frame after Init before it is used. The frame length is a static
// setting, so TearDown puts it back to 1/30 s.
class PickersTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        // Frames of 0.01 s let the hold test measure repeat intervals to within about one frame.
        platform::ui::UiDriver::SetFrameSeconds(0.01f);
    }
    void TearDown() override {
        platform::Engine::Instance().Reset();
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
    }
    NumberAdjustor* Adjustor(int digits) {
        auto* adjustor = platform::GameObject::Create("Amount")->AddComponent<NumberAdjustor>();
        for (int i = 0; i < digits; ++i) {
            platform::GameObject* d = platform::GameObject::Create("Digit" + std::to_string(i),
                                                                   adjustor->GetGameObject());
            auto* digit = d->AddComponent<DigitAdjustor>();
            for (const char* name : {"Up", "Down"}) {
                platform::GameObject* b = platform::GameObject::Create(name, d);
                b->AddComponent<
                    platform::ui::UiCollider>();  // a button is enabled through its collider
                (std::string(name) == "Up" ? digit->_btnUp : digit->_btnDown) =
                    b->AddComponent<platform::ui::UiButton>();
            }
            digit->_digit = d->AddComponent<platform::ui::UiLabel>();
            // Index 0 is the ones digit, so digit i steps by 10 to the power i.
            adjustor->_digits.emplace_back(digit);
        }
        return adjustor;
    }
};

TEST_F(PickersTest, DigitButtonsAllowOnlyStepsThatStayWithinTheBounds) {
    auto* adjustor = Adjustor(3);
    auto source = std::make_shared<platform::rx::ReactiveProperty<std::int64_t>>(0);
    adjustor->Init(source, 100, 500);
    source->SetValue(105);
    DigitAdjustor* ones = adjustor->_digits[0].Get();
    DigitAdjustor* tens = adjustor->_digits[1].Get();
    DigitAdjustor* hundreds = adjustor->_digits[2].Get();
    EXPECT_FALSE(tens->_btnDown->IsEnabled());  // 0 tens and 95 < 100
    EXPECT_TRUE(ones->_btnDown->IsEnabled());
    EXPECT_EQ(ones->_digit->Text(), "5");
    source->SetValue(150);
    EXPECT_TRUE(tens->_btnDown->IsEnabled());
    // 150 - 100 = 50 is below the minimum, yet the button is enabled, and the click still moves
    // the value, to 100. At 100 another click would change nothing, and the button is disabled.
    EXPECT_TRUE(hundreds->_btnDown->IsEnabled());
    hundreds->DigitDown();
    EXPECT_EQ(source->Value(), 100);  // through the clamp
    EXPECT_FALSE(hundreds->_btnDown->IsEnabled());

    auto* four = Adjustor(4);
    four->Init(std::make_shared<platform::rx::ReactiveProperty<std::int64_t>>(0), 0,
               std::numeric_limits<std::int64_t>::max());
    // Four digits can show no more than 10^4 - 1, so Init lowers the maximum to 9999.
    EXPECT_EQ(four->MaxValue, 9999);
}

// A screen's copy of a picker laid out by child names: the copy's digits and buttons are its own,
// not the template's.
TEST_F(PickersTest, ACopiedPickerDrivesItsOwnDigits) {
    platform::GameObject* templ = platform::GameObject::Create("Amount");
    templ->AddComponent<NumberAdjustor>();
    for (int i = 0; i < 2; ++i) {
        platform::GameObject* d = platform::GameObject::Create("Digit" + std::to_string(i), templ);
        d->AddComponent<DigitAdjustor>();
        // No field is assigned here, so these names and those of the digits are what links the
        // parts.
        for (const char* name : {"BtnUp", "BtnDown"}) {
            platform::GameObject* b = platform::GameObject::Create(name, d);
            b->AddComponent<platform::ui::UiCollider>();
            b->AddComponent<platform::ui::UiButton>();
        }
        platform::GameObject::Create("Digit", d)->AddComponent<platform::ui::UiLabel>();
    }
    platform::GameObject* copy = platform::GameObject::Instantiate(templ);
    auto source = std::make_shared<platform::rx::ReactiveProperty<std::int64_t>>(12);
    // Only the copy gets Init, so text on the template's labels could only have come from the
    // copy.
    copy->GetComponent<NumberAdjustor>()->Init(source, 0, 99);
    const auto label = [](platform::GameObject* root, const char* path) {
        return root->Find(path)->GetComponent<platform::ui::UiLabel>()->Text();
    };
    EXPECT_EQ(label(copy, "Digit1/Digit"), "1");
    EXPECT_EQ(label(copy, "Digit0/Digit"), "2");
    // Digit1 is the tens digit, so one click adds 10: 12 becomes 22.
    copy->Find("Digit1/BtnUp")->GetComponent<platform::ui::UiButton>()->OnClick();
    EXPECT_EQ(source->Value(), 22);
    EXPECT_EQ(label(copy, "Digit1/Digit"), "2");
    EXPECT_EQ(label(templ, "Digit1/Digit"), "");
}

TEST_F(PickersTest, TypedDigitsMustKeepTheCountWithinItsBounds) {
    platform::GameObject* go = platform::GameObject::Create("Picker");
    auto* picker = go->AddComponent<NumSelect>();
    auto* input =
        platform::GameObject::Create("Input", go)->AddComponent<platform::ui::UiInputField>();
    picker->_input = input;
    // The maximum comes first, then the minimum, at which the count starts.
    picker->Init(50, 1);
    platform::ui::UiDriver::Step(1);
    ASSERT_TRUE(input->OnValidate);
    EXPECT_EQ(input->Value(), "1");
    // OnValidate returns the character to accept it and 0 to refuse it. It judges the number that
    // would result: "5" followed by 1 is 51, past the maximum of 50.
    EXPECT_EQ(input->OnValidate("", 0, U'0'), 0u);  // 0 < 1
    EXPECT_EQ(input->OnValidate("", 0, U'5'), U'5');
    EXPECT_EQ(input->OnValidate("5", 1, U'1'), 0u);  // 51 > 50
    EXPECT_EQ(input->OnValidate("4", 1, U'a'), 0u);
    EXPECT_EQ(input->OnValidate("999999999", 9, U'9'), 0u);  // beyond 32 bits
    // Empty text counts as 0 although the minimum is 1.
    input->SetValue("");
    EXPECT_EQ(picker->Current.Value(), 0);
    // A count of 7 is set first, so that the 0 expected next comes from the oversized text and is
    // not left over from the empty one. Calling OnChange directly bypasses OnValidate.
    input->SetValue("7");
    input->OnChange.Execute(std::string("99999999999999999999999"));  // beyond 64 bits
    EXPECT_EQ(picker->Current.Value(), 0);
    input->SetValue("40");
    EXPECT_EQ(picker->Current.Value(), 40);
}

TEST_F(PickersTest, HoldingPlusRepeatsFasterAndStopsAtTheMaximum) {
    platform::GameObject* go = platform::GameObject::Create("Picker");
    auto* picker = go->AddComponent<NumSelect>();
    platform::GameObject* plus = platform::GameObject::Create("Plus", go);
    picker->_btnAdd = plus->AddComponent<platform::ui::UiCollider>();
    picker->Init(20, 0);
    platform::ui::UiDriver::Step(1);
    std::vector<float> times;
    // Skipping the current value leaves one entry per change, so 20 entries stand for the steps
    // from 0 to 20.
    auto sub = picker->Current.SkipLatestValueOnSubscribe().Subscribe(
        [&](std::int64_t) { times.push_back(platform::Time::time()); });
    const float start = platform::Time::time();
    // No release follows, so the button stays down for all 600 frames, 6 seconds, and the
    // repetition has to end at the maximum by itself.
    platform::ui::UiEventListener::Get(plus)->OnPress(true);
    platform::ui::UiDriver::Step(600);
    // Stops the test before times[19] is read from a shorter list.
    ASSERT_EQ(times.size(), 20u);
    EXPECT_EQ(picker->Current.Value(), 20);
    // The first step comes after 0.5 s; the next gaps are 0.19 and 0.18, each 0.01 shorter.
    EXPECT_NEAR(times[0] - start, 0.5f, 0.011f);
    EXPECT_NEAR(times[1] - times[0], 0.19f, 0.011f);
    EXPECT_NEAR(times[2] - times[1], 0.18f, 0.011f);
    // Eighteen more cuts of 0.01 after 0.19 would leave 0.01, so the shrinking stops at a lower
    // limit near 0.06.
    EXPECT_NEAR(times[19] - times[18], 0.06f, 0.011f);
}

}  // namespace Orvex::UI::test
