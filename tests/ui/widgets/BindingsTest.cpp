// Reactive bindings of widgets and the typed event entries of their change lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/FlintLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/Subject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiToggle.h"
#include "ui/widgets/EventDelegate.h"
#include "ui/widgets/EventMethodRegistry.h"
#include "ui/widgets/UIComponentExtensions.h"
#include "ui/widgets/UIEventExtensions.h"

namespace Orvex::UI::test {

// A component whose methods are bound by name.
class Receiver : public platform::Behaviour {
public:
    // The three methods leave traces that cannot be confused in Got, so one comparison of the
    // vector shows which of them ran, in what order and with what arguments.
    void OnOne(float value) { Got.push_back(value); }
    // Weighting the second argument by ten makes the argument order visible: (1, 2) records 21,
    // while (2, 1) would record 12.
    void OnTwo(float a, float b) { Got.push_back(a + b * 10); }
    // There is no argument to record, so a fixed -1 stands for the call; no value the test passes
    // to the other methods yields it.
    void OnNone() { Got.push_back(-1); }
    std::vector<float> Got;
};

// The names given here are the ones the last test passes as strings to D::Callback::Method, so
// renaming a method means changing both places.
ORVEX_EVENT_METHOD(Receiver, OnOne);
ORVEX_EVENT_METHOD(Receiver, OnTwo);
ORVEX_EVENT_METHOD(Receiver, OnNone);

// Gives each test a fresh engine with one object, and gathers what is logged in Problems so that a
// test can count the complaints as well as read them.
class BindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        // The lambda captures this, so the sink must not outlive the fixture; TearDown replaces it
        // with an empty one.
        Flint::FlintLog::SetSink(
            [this](platform::LogType level, std::string_view line, const platform::EngineObject*) {
                // Plain Log lines are dropped, which lets a test demand an exact number of
                // problems without counting ordinary output.
                if (level != platform::LogType::Log)
                    Problems.emplace_back(line);
            });
        // A static switch, so it would carry over into later tests if TearDown did not turn it off
        // again.
        Flint::FlintLog::LogWarnings = true;
        Object = platform::GameObject::Create("Widgets");
    }
    void TearDown() override {
        // The engine is reset while the sink is still installed, so a message logged during the
        // reset still lands in a living Problems.
        platform::Engine::Instance().Reset();
        Flint::FlintLog::SetSink({});
        Flint::FlintLog::LogWarnings = false;
    }
    // Never deleted here: SetUp creates it after the engine reset, and TearDown's reset ends the
    // test's use of it.
    platform::GameObject* Object = nullptr;
    std::vector<std::string> Problems;
};

TEST_F(BindingsTest, WidgetValuesStartWithTheCurrentOneAndDisposingDetaches) {
    auto* toggle = Object->AddComponent<platform::ui::UiToggle>();
    // Set before anything subscribes, so the first true in seen can only come from the act of
    // subscribing.
    toggle->Set(true, false);
    std::vector<bool> seen;
    auto sub = UIComponentExtensions::OnValueChangedAsObservable(toggle).Subscribe(
        [&](bool v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    toggle->Set(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    sub.Dispose();
    // Disposing must take the entry out of the toggle's own list, not merely silence it, hence the
    // check of the count.
    EXPECT_EQ(toggle->OnChange.Count(), 0);

    auto* bar = platform::GameObject::Create("Bar")->AddComponent<platform::ui::UiProgressBar>();
    std::vector<float> first;
    std::vector<float> second;
    auto s1 = UIComponentExtensions::OnValueChangedAsObservable(bar).Subscribe(
        [&](float v) { first.push_back(v); });
    auto s2 = UIComponentExtensions::OnValueChangedAsObservable(bar).Subscribe(
        [&](float v) { second.push_back(v); });
    // Each subscription adds an entry of its own, which is what allows s2 to be disposed of below
    // without cutting off s1.
    EXPECT_EQ(bar->OnChange.Count(), 2);
    s2.Dispose();
    bar->SetValue(0.5f);
    EXPECT_EQ(first.back(), 0.5f);
    // The one value is the starting one delivered on subscription; 0.5 was set after s2 was
    // disposed of and must not arrive.
    EXPECT_EQ(second.size(), 1u);

    auto* input = platform::GameObject::Create("Input")->AddComponent<platform::ui::UiInputField>();
    std::vector<std::string> typed;
    auto s3 = UIComponentExtensions::OnValueChangeAsObservable(input).Subscribe(
        [&](const std::string& v) { typed.push_back(v); });
    // An empty text is still a current value: it is delivered as one empty string, not skipped.
    EXPECT_EQ(typed, (std::vector<std::string>{""}));
}

TEST_F(BindingsTest, StreamsBindLabelsButtonsAndToggles) {
    auto* label = Object->AddComponent<platform::ui::UiLabel>();
    platform::rx::Subject<std::int64_t> gold;
    auto s1 = UIComponentExtensions::SubscribeToText<std::int64_t>(gold, label);
    gold.OnNext(-1234);
    EXPECT_EQ(label->Text(), "-1234");
    // s1 is not disposed of, so both subscriptions write to the same label. For 7 the first would
    // leave "7" and this one "x7"; the expected "x7" rests on the later subscription writing last.
    auto s2 = UIComponentExtensions::SubscribeToText<std::int32_t>(
        gold.Select([](std::int64_t v) { return static_cast<std::int32_t>(v); }), label,
        [](const std::int32_t& v) { return "x" + std::to_string(v); });
    gold.OnNext(7);
    EXPECT_EQ(label->Text(), "x7");

    auto* toggle = platform::GameObject::Create("Toggle")->AddComponent<platform::ui::UiToggle>();
    int changes = 0;
    // Added before the stream is bound, so it counts a change the stream makes exactly as it would
    // count a user's.
    toggle->OnChange.Add([&] { ++changes; });
    platform::rx::Subject<bool> on;
    auto s3 = UIComponentExtensions::SubscribeToInteractable(on, toggle);
    on.OnNext(true);
    EXPECT_TRUE(toggle->Value());
    EXPECT_EQ(changes, 1);  // through the toggle's own set, which runs its list
}

TEST_F(BindingsTest, ListsRunOneShotsOnceAndSurviveEntriesThatRemoveThemselves) {
    platform::ui::EventList list;
    std::vector<std::string> ran;
    using D = EventDelegate<float>;
    D::Add(&list, D::Callback([&](float) { ran.push_back("once"); }), true);
    // Declared first and assigned afterwards, because the lambda needs the finished callback to
    // remove itself. It captures the variable by reference, so the variable has to live as long as
    // the list may run it.
    D::Callback remover;
    remover = D::Callback([&](float) {
        ran.push_back("remover");
        D::Remove(&list, remover);
    });
    D::Add(&list, remover);
    // Placed behind the two entries that vanish during the run: if removal shifted the list under
    // the loop, this is the entry that would be skipped.
    D::Add(&list, D::Callback([&](float v) {
        ran.push_back("last " + std::to_string(static_cast<int>(v)));
    }));
    // The argument travels as std::any and holds a float, the same type as D's parameter.
    D::Execute(&list, std::any(2.0f));
    EXPECT_EQ(ran, (std::vector<std::string>{"once", "remover", "last 2"}));
    // Of three entries one is left: the one-shot went after its single run and the remover took
    // itself out.
    EXPECT_EQ(list.Count(), 1);
    ran.clear();
    D::Execute(&list, std::any(3.0f));
    EXPECT_EQ(ran, (std::vector<std::string>{"last 3"}));
}

TEST_F(BindingsTest, AddingACallbackTwiceKeepsOneEntryAndRemoveFindsIt) {
    platform::ui::EventList list;
    using D = EventDelegate<bool>;
    // Kept in a variable because both Adds and both Removes have to be given the same callback.
    D::Callback callback([](bool) {});
    auto first = D::Add(&list, callback);
    // A duplicate is not an error: Add hands back the entry that is already there.
    EXPECT_EQ(D::Add(&list, callback), first);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(D::IsValid(&list));
    EXPECT_TRUE(D::Remove(&list, callback));
    EXPECT_FALSE(D::Remove(&list, callback));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(D::IsValid(&list));
    EXPECT_EQ(D::Add(nullptr, callback), nullptr);
    // Only the add to a null list may have logged by now, so the repeated Add and the second,
    // unsuccessful Remove must have been silent.
    ASSERT_EQ(Problems.size(), 1u);
    EXPECT_NE(Problems[0].find("Attempting to add a callback to a list that's null"),
              std::string::npos);
    // An entry without a callback has nothing to run, and Execute says so by returning false.
    D empty;
    EXPECT_FALSE(empty.Execute(std::any(true)));
}

TEST_F(BindingsTest, MethodsBoundByNameGetTheValueOnlyWithOneParameter) {
    auto* receiver = Object->AddComponent<Receiver>();
    using D = EventDelegate<float>;
    platform::ui::EventList list;
    auto one = D::Add(&list, D::Callback::Method(receiver, "OnOne"));
    auto two = D::Add(&list, D::Callback::Method(receiver, "OnTwo"));
    auto none = D::Add(&list, D::Callback::Method(receiver, "OnNone"));
    // This callback is built anew, yet the same receiver and method name make it equal to the
    // first, so the list stays at three entries.
    EXPECT_EQ(D::Add(&list, D::Callback::Method(receiver, "OnOne")), one);
    ASSERT_TRUE(two->isValid());
    // A method with two parameters takes its arguments from here, not from Execute. With 1 and 2
    // stored, OnTwo records 1 + 2 * 10 = 21, while the 0.5 passed to Execute reaches OnOne alone.
    two->Parameters = {std::any(1.0f), std::any(2.0f)};
    D::Execute(&list, std::any(0.5f));
    EXPECT_EQ(receiver->Got, (std::vector<float>{0.5f, 21.0f, -1.0f}));
    (void)none;

    // Stored values of the wrong kind: the call is refused with the mismatch text, the rest run.
    two->Parameters = {std::any(std::string("a")), std::any(2.0f)};
    receiver->Got.clear();
    Problems.clear();
    D::Execute(&list, std::any(0.25f));
    // OnTwo leaves no trace, and OnNone, which comes after it in the list, still runs.
    EXPECT_EQ(receiver->Got, (std::vector<float>{0.25f, -1.0f}));
    ASSERT_EQ(Problems.size(), 1u);
    EXPECT_NE(Problems[0].find("Error calling "), std::string::npos);
    EXPECT_NE(Problems[0].find(".OnTwo: "), std::string::npos);
    EXPECT_NE(Problems[0].find("\n  Expected: "), std::string::npos);
    EXPECT_NE(Problems[0].find("\n  Received: "), std::string::npos);
}

}  // namespace Orvex::UI::test
