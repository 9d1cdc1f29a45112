/*
 * Builds buttons, toggles, a slider, an input and a drop-down list under Root, works them through
 * UiDriver's simulated touches and typing, and compares what they report and show. A test sets its
 * control up completely, then calls Step before the first input. Reports come through event lists
 * that hand listeners a std::any, so a listener must cast to the exact type sent: bool from
 * toggles, float from sliders, std::string from inputs and lists. Listeners append to local
 * vectors captured by reference, which makes the order of reports part of what is checked.
 */
#include <any>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/EventList.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLocalize.h"
#include "platform/ui/UiPopupList.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiToggle.h"

namespace platform::ui::test {
namespace {

class ControlsTest : public UiFixture {
protected:
    // The final true gives the widget the collider that touches hit; without it a driver click
    // would find nothing here.
    UiButton* Button(const std::string& name, Vector3 at) {
        UiWidget* w = Add<UiWidget>(Root, name, 200, 80, at, true);
        return w->GetGameObject()->AddComponent<UiButton>();
    }
};

TEST_F(ControlsTest, EventListsDropOneShotsAndSurviveEntriesThatRemoveThemselves) {
    EventList list;
    std::vector<std::string> calls;
    list.Add([&] { calls.push_back("once"); }, true);
    // Declared ahead of the entry because the lambda captures it by reference and reads it when
    // Execute runs, after Add has returned. It also keeps a share in the entry once the list has
    // dropped it.
    std::shared_ptr<EventEntry> self;
    self = list.Add([&] {
        calls.push_back("self");
        // Removal happens while Execute is still going through the list; the entry added next must
        // be neither skipped nor run twice.
        list.Remove(self);
    });
    list.Add([&] { calls.push_back("after"); });
    // Value entries receive Execute's argument. The 7 travels as an int, and any_cast to another
    // type, even long, would throw.
    list.AddValue([&](const std::any& v) {
        calls.push_back("value " + std::to_string(std::any_cast<int>(v)));
    });
    // The exception ends up as one logged message and does not leave Execute. The entry itself
    // stays in the list: of five added, "after", the value entry and this one make the three
    // counted below.
    list.Add([&] { throw std::runtime_error("entry failed"); });
    list.Execute(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "self", "after", "value 7"}));
    EXPECT_EQ(list.Count(), 3);  // the one-shot and the self-removing entry left
    EXPECT_EQ(Logged.size(), 1u);
    EventList copy = list;  // copies hold their own entries
    copy.Clear();
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(ControlsTest, ButtonsClickWhileEnabledShowTheDisabledLookAndShrinkWhilePressed) {
    UiButton* ok = Button("BtnOk", {});
    ok->ScaleOnPress = true;
    int clicks = 0;
    UiButton* seen = nullptr;
    ok->SetOnClick([&] {
        ++clicks;
        // Current names the button while its click handler runs and is null again afterwards, so a
        // handler that needs the sender later must store it, as here.
        seen = UiButton::Current();
    });
    Step();
    UiDriver::Press("UI Root/BtnOk");
    // The scale is compared exactly, so enough steps must pass for the shrink to finish; the same
    // holds for the growth after release and the colour changes below.
    Step(10);
    EXPECT_EQ(ok->GetTransform()->LocalScale(), Vector3(0.9f, 0.9f, 0.9f));
    UiDriver::Release();
    Step(10);
    EXPECT_EQ(ok->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen, ok);
    EXPECT_EQ(UiButton::Current(), nullptr);

    ok->SetIsEnabled(false);
    Step(10);
    EXPECT_FALSE(ok->IsEnabled());
    EXPECT_EQ(ok->GetComponent<UiWidget>()->GetColor(), ok->DisabledColor);
    EXPECT_EQ(UiDriver::Click("UI Root/BtnOk"), nullptr);  // its collider is off: nothing is hit
    EXPECT_EQ(clicks, 1);
    ok->SetIsEnabled(true);
    Step(10);
    EXPECT_EQ(ok->GetComponent<UiWidget>()->GetColor(), Color::White());
    UiDriver::Click("UI Root/BtnOk");
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, TogglesOfAGroupKeepOneOnAndReportChanges) {
    std::vector<std::string> changes;
    std::vector<UiToggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        UiWidget* w = Add<UiWidget>(Root, "Tab" + std::to_string(i), 100, 50,
                                    {static_cast<float>(i * 120), 0, 0}, true);
        auto* t = w->GetGameObject()->AddComponent<UiToggle>();
        t->Group = 13;
        // Tab0 alone starts on. The first Step applies this and reports "0 on", while the tabs
        // that start off report nothing.
        t->StartsActive = i == 0;
        UiWidget* mark = Add<UiWidget>(w->GetGameObject(), "Mark", 20, 20);
        t->SetActiveSprite(mark);
        // The index is captured by value, since the loop variable is gone by the time a change is
        // reported.
        t->OnChange.AddValue([&changes, i](const std::any& v) {
            changes.push_back(std::to_string(i) + (std::any_cast<bool>(v) ? " on" : " off"));
        });
        toggles.push_back(t);
    }
    Step();
    EXPECT_EQ(changes, (std::vector<std::string>{"0 on"}));
    EXPECT_EQ(UiToggle::GetActiveToggle(13), toggles[0]);
    changes.clear();
    UiDriver::Click("UI Root/Tab2");
    // The toggle that loses its place reports before the one that takes it, so a listener sees a
    // moment with none on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0 off", "2 on"}));
    EXPECT_FLOAT_EQ(toggles[0]->ActiveSprite()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(toggles[2]->ActiveSprite()->Alpha(), 1.0f);
    changes.clear();
    UiDriver::Click("UI Root/Tab2");  // the one that is on stays on
    EXPECT_TRUE(changes.empty());
    // With this set, clicking the active toggle turns it off, and the group may then have no
    // active toggle at all.
    toggles[2]->OptionCanBeNone = true;
    UiDriver::Click("UI Root/Tab2");
    EXPECT_EQ(changes, (std::vector<std::string>{"2 off"}));
    EXPECT_EQ(UiToggle::GetActiveToggle(13), nullptr);
}

TEST_F(ControlsTest, SlidersFollowTheFingerAndProgressBarsDrawTheirShare) {
    UiWidget* track = Add<UiWidget>(Root, "Volume", 400, 40, {}, true);
    auto* slider = track->GetGameObject()->AddComponent<UiSlider>();
    UiWidget* fill = Add<UiWidget>(track->GetGameObject(), "Fill", 400, 40);
    slider->SetBackground(track);
    slider->SetForeground(fill);
    std::vector<float> values;
    slider->OnChange.AddValue(
        [&](const std::any& v) { values.push_back(std::any_cast<float>(v)); });
    Step();
    // The track is centred at x = 360 and runs from 160 to 560, so 260 gives (260 - 160) / 400 =
    // 0.25.
    UiDriver::PressScreen({260, 640});  // 100 px into the 400 px track
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_EQ(fill->DrawRegion(), Vector4(0, 0, 0.25f, 1));
    UiDriver::MoveTo({460, 640});
    UiDriver::MoveTo({800, 640});  // past the end
    UiDriver::Release();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    EXPECT_EQ(values.front(), 0.25f);
    EXPECT_EQ(values.back(), 1.0f);
    // Five steps include both ends: 0, 0.25, 0.5, 0.75 and 1. A value of 0.3 lies nearest to 0.25.
    slider->SetNumberOfSteps(5);
    slider->SetFillDirection(UiProgressBar::FillDirection::RightToLeft);
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    // The region holds left, bottom, right and top as shares of the widget; filling from the
    // right, a quarter covers 0.75 to 1.
    EXPECT_EQ(fill->DrawRegion(), Vector4(0.75f, 0, 1, 1));
    const size_t before = values.size();
    slider->SetValue(0.26f);  // snaps to the same step: no change
    EXPECT_EQ(values.size(), before);
}

TEST_F(ControlsTest, InputsValidateCountUtf16UnitsAndShowThePlaceholder) {
    UiWidget* box = Add<UiWidget>(Root, "Name", 300, 50, {}, true);
    auto* input = box->GetGameObject()->AddComponent<UiInputField>();
    // The text the label holds when the input takes it over becomes the placeholder, shown
    // whenever the value is empty.
    UiLabel* text = AddLabel(box->GetGameObject(), "Text", "Enter a name");
    text->SetColor({0.9f, 0.9f, 0.9f, 1});
    input->SetLabel(text);
    input->CharacterLimit = 7;
    std::vector<std::string> changes;
    input->OnChange.AddValue(
        [&](const std::any& v) { changes.push_back(std::any_cast<std::string>(v)); });
    std::string submitted;
    input->OnSubmit.AddValue([&](const std::any& v) { submitted = std::any_cast<std::string>(v); });
    int firstSelects = 0;
    input->OnFirstSelect.Subscribe([&] { ++firstSelects; });
    Step();
    EXPECT_EQ(text->Text(), "Enter a name");
    EXPECT_EQ(text->GetColor(), input->DefaultColor);

    UiDriver::Type("typed before selection");
    EXPECT_TRUE(input->Value().empty());
    UiDriver::Click("UI Root/Name");
    EXPECT_TRUE(input->IsSelected());
    // The literal is split because a hex escape takes in every hex digit that follows, and c and d
    // are hex digits.
    UiDriver::Type(
        "ab\xF0\x9F\x98\x80"
        "cd");  // an emoji takes two UTF-16 units
    EXPECT_EQ(input->Value(),
              "ab\xF0\x9F\x98\x80"
              "cd");
    // Six units are in use (a, b, two for the emoji, c, d), so of these three characters just the
    // e fits under the limit of 7.
    UiDriver::Type("efg");
    EXPECT_EQ(input->Value(),
              "ab\xF0\x9F\x98\x80"
              "cde");  // 7 units
    UiDriver::Key(UiKey::Backspace);
    UiDriver::Key(UiKey::Return);
    EXPECT_EQ(submitted,
              "ab\xF0\x9F\x98\x80"
              "cd");
    EXPECT_EQ(text->Text(), input->Value());
    EXPECT_EQ(changes.size(), 3u);  // one per typed text that changed the value, one per erase

    // A per-character validator in the way of a number picker: digits up to 50 only.
    input->SetValue("");
    input->OnValidate = [](const std::string& so, int, char32_t c) -> char32_t {
        // The digit test must come before stoi, which stops at the first non-digit: "5x" would
        // parse as 5 and let the x through.
        if (c < U'0' || c > U'9')
            return 0;
        // The check sees the text accepted so far plus the new character. For "5x1" the 5 passes,
        // the x is refused, and the 1 would make 51, so it is refused too.
        return std::stoi(so + static_cast<char>(c)) > 50 ? 0 : c;
    };
    UiDriver::Type("5x1");
    EXPECT_EQ(input->Value(), "5");
    UiDriver::TapScreen({10, 10});  // elsewhere: deselects
    EXPECT_FALSE(input->IsSelected());
    input->SetValue("");
    EXPECT_EQ(text->Text(), "Enter a name");
    UiDriver::Click("UI Root/Name");
    // The input has been selected twice by now, but the event fires for the first selection alone.
    EXPECT_EQ(firstSelects, 1);
}

TEST_F(ControlsTest, DropDownListsOpenSelectAndTranslateWhenLocalized) {
    UiLocalization::SetProvider([](std::string_view key) -> std::optional<std::string> {
        if (key == "lang_en")
            return std::string("English");
        if (key == "lang_zh")
            return std::string("中文");
        return std::nullopt;
    });
    UiWidget* box = Add<UiWidget>(Root, "Language", 200, 40, {0, 200, 0}, true);
    auto* list = box->GetGameObject()->AddComponent<UiPopupList>();
    UiLabel* label = AddLabel(box->GetGameObject(), "Label", "");
    list->SetTextLabel(label);
    list->IsLocalized = true;
    list->AddItem("lang_en", 1);
    list->AddItem("lang_zh", 2);
    std::vector<std::string> chosen;
    list->OnChange.AddValue(
        [&](const std::any& v) { chosen.push_back(std::any_cast<std::string>(v)); });
    Step();
    UiDriver::Click("UI Root/Language");
    ASSERT_TRUE(list->IsOpen());
    // Rows are named by their item key and show the translation, so paths keep working in any
    // language.
    EXPECT_EQ(
        UiDriver::Find("UI Root/Language/Drop-down List/lang_zh")->GetComponent<UiLabel>()->Text(),
        "中文");
    UiDriver::Click("UI Root/Language/Drop-down List/lang_zh");
    EXPECT_FALSE(list->IsOpen());
    // Value and change reports carry the key, never the translated text; the label alone shows the
    // translation.
    EXPECT_EQ(list->Value(), "lang_zh");
    EXPECT_EQ(std::any_cast<int>(list->Data()), 2);
    EXPECT_EQ(label->Text(), "中文");
    EXPECT_EQ(chosen, (std::vector<std::string>{"lang_zh"}));
    // A value that is not among the items is refused with an exception and the current choice
    // stays.
    EXPECT_THROW(list->SetValue("lang_fr"), std::invalid_argument);
    EXPECT_EQ(list->Value(), "lang_zh");

    // Localized labels follow a language switch.
    auto* title = AddLabel(Root, "Title", "");
    title->GetGameObject()->AddComponent<UiLocalize>()->SetKey("lang_en");
    EXPECT_EQ(title->Text(), "English");
    UiLocalization::SetProvider([](std::string_view key) -> std::optional<std::string> {
        return key == "lang_en" ? std::optional<std::string>("英语") : std::nullopt;
    });
    // Labels already on screen look their key up again on this call.
    UiLocalization::NotifyChanged();
    EXPECT_EQ(title->Text(), "英语");
    // A key the provider does not know comes back unchanged.
    EXPECT_EQ(UiLocalization::Get("unknown_key"), "unknown_key");
}

}  // namespace
}  // namespace platform::ui::test
