// The filter panel: toggles kept between openings, handed to the sorter on confirm.
#include <gtest/gtest.h>

#include <map>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDriver.h"
#include "ui/widgets/FilterMenu.h"

namespace Orvex::UI::test {

// Presses the filter's buttons through their click lists and checks what reaches the sorter. Both
// tests fill the FilterMenu's fields by hand, call Init with the sorter and step one frame before
// the first press. A press flips one selection and its mark; confirm then passes the selections on
// as maps. The recording sorter keeps the last quality and element maps and counts the calls, so a
// test can tell one handover from several.
struct RecordingSorter : ISorterAndFilter {
    // The career and fourth maps are left unnamed because no test looks at them.
    void SetFilterType(const std::map<std::uint32_t, bool>& quality,
                       const std::map<Config::ElementType, bool>& element,
                       const std::map<Config::SupporterCareer, bool>&,
                       const std::map<std::uint32_t, bool>&) override {
        Quality = quality;
        Element = element;
        ++calls;
    }
    std::map<std::uint32_t, bool> Quality;
    std::map<Config::ElementType, bool> Element;
    int calls = 0;
};

TEST(FilterMenuTest, TogglesAreKeptAndHandedToTheSorterOnConfirm) {
    platform::Engine::Instance().Reset();
    platform::GameObject* panel = platform::GameObject::Create("Filter");
    auto* filter = panel->AddComponent<FilterMenu>();
    auto button = [&](const char* name) {
        return platform::GameObject::Create(name, panel)->AddComponent<platform::ui::UiButton>();
    };
    // Orders, buttons and toggles are matched by index: quality 3 belongs to button Q3 and Mark3,
    // quality 4 to Q4 and Mark4. The lists have to be kept in the same order.
    filter->_qualityOrder = {3, 4};
    filter->_qualityBtns = {button("Q3"), button("Q4")};
    platform::GameObject* mark = platform::GameObject::Create("Mark3", panel);
    filter->_qualityToggles = {mark, platform::GameObject::Create("Mark4", panel)};
    filter->_elementOrder = {Config::ElementType::Fire};
    // The element gets a button but no mark, and its selection must still reach the sorter.
    filter->_elementBtns = {button("Fire")};
    filter->_btnConfirm = button("Confirm");
    RecordingSorter sorter;
    filter->Init(&sorter);
    platform::ui::UiDriver::Step(1);

    // Selections start switched on, so the first press turns quality 3 off and hides its mark.
    filter->_qualityBtns[0]->OnClickList.Execute();
    EXPECT_FALSE(mark->ActiveSelf());
    filter->_btnConfirm->OnClickList.Execute();
    EXPECT_EQ(sorter.calls, 1);
    // Compares the whole map: 4, which was not pressed, must be present as true and no other key
    // may appear.
    EXPECT_EQ(sorter.Quality, (std::map<std::uint32_t, bool>{{3, false}, {4, true}}));
    EXPECT_TRUE(sorter.Element.at(Config::ElementType::Fire));
    EXPECT_FALSE(panel->ActiveSelf());

    panel->SetActive(true);  // the selection survives a new opening
    EXPECT_FALSE(filter->Quality().at(3));
    platform::Engine::Instance().Reset();
}

TEST(FilterMenuTest, ACopyTogglesItsOwnButtonsAndMarks) {
    platform::Engine::Instance().Reset();
    platform::GameObject* templ = platform::GameObject::Create("Filter");
    auto* original = templ->AddComponent<FilterMenu>();
    platform::GameObject* q3 = platform::GameObject::Create("Q3", templ);
    original->_qualityOrder = {3};
    original->_qualityBtns = {q3->AddComponent<platform::ui::UiButton>()};
    // The mark hangs under the button, which is why it is looked up as "Q3/Mark" further down.
    original->_qualityToggles = {platform::GameObject::Create("Mark", q3)};
    original->_btnConfirm =
        platform::GameObject::Create("Confirm", templ)->AddComponent<platform::ui::UiButton>();
    templ->SetActive(false);

    platform::GameObject* copy = platform::GameObject::Instantiate(templ);
    // The template was switched off before it was copied, so the copy is switched on explicitly
    // before its Init.
    copy->SetActive(true);
    auto* filter = copy->GetComponent<FilterMenu>();
    RecordingSorter sorter;
    filter->Init(&sorter);
    platform::ui::UiDriver::Step(1);

    // The copied fields must point into the copy's own tree. If they still led to the template,
    // the press below would flip the template's mark, so the test stops here.
    ASSERT_EQ(filter->_qualityBtns[0]->GetGameObject()->GetTransform()->Parent(),
              copy->GetTransform());
    filter->_qualityBtns[0]->OnClickList.Execute();
    EXPECT_FALSE(copy->Find("Q3/Mark")->ActiveSelf());
    // ActiveSelf is the mark's own flag, so it stays true although the template above it is
    // inactive.
    EXPECT_TRUE(templ->Find("Q3/Mark")->ActiveSelf());
    filter->_btnConfirm->OnClickList.Execute();
    EXPECT_EQ(sorter.calls, 1);
    EXPECT_EQ(sorter.Quality, (std::map<std::uint32_t, bool>{{3, false}}));
    platform::Engine::Instance().Reset();
}

}  // namespace Orvex::UI::test
