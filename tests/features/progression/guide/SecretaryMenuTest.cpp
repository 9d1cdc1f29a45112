// The secretary menu: its pages and categories, the boxes made one per frame by the latest display
// only, the locked and guild entries, and its picture when the route opens it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "GuideTriggerFixture.h"
#include "data/progression/SecretaryTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/progression/guide/SecretaryMenuLogic.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSnapshot.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Guide::test {
namespace {

// Opens the secretary menu through its route and compares the boxes it shows with the rows behind
// them. SetUp loads the unlock tables and registers the menu, and each test loads the secretary
// rows itself before opening: these short ones for exact titles, or the sample for the picture.
// The tests then select pages and categories, step frames and read the boxes, which the menu hides
// and fills again instead of making new ones. Changes to the player's unlocks or guild are
// therefore checked after selecting the category once more.
constexpr const char* kRows = R"({"Contents": {
  "1": {"Secretary": [
    {"Order": 1, "Detail": [
      {"Title": "t11", "Des": "d11", "Jump": 3},
      {"Title": "t12", "Des": "d12", "Jump": 40, "System": 5}]},
    {"Order": 2, "Detail": [
      {"Title": "t21", "Des": "d21", "Jump": 151},
      {"Title": "t22", "Des": "d22", "UnlockId": 1000, "Param": 30},
      {"Title": "t23", "Des": "d23"}, {"Title": "t24", "Des": "d24"},
      {"Title": "t25", "Des": "d25"}]}]},
  "2": {"Secretary": [{"Order": 1, "Detail": [{"Title": "r11", "Des": "rd11"}]}]}
}})";

std::string Text(const platform::ui::UiLabel* label) {
    return label ? label->Text() : "<none>";
}

class SecretaryMenuTest : public GuideWorld {
protected:
    void SetUp() override {
        GuideWorld::SetUp();
        rows.LoadSample<Config::UnlockConditionsTable>();
        rows.LoadSample<Config::SystemUnlockConfigTable>();
        SecretaryMenuLogic::Register();
    }
    // The route may need several frames to open the menu, so up to 30 are stepped, and one more
    // lets the menu start up. If it has not opened by then the result is null, which the callers
    // assert on.
    SecretaryMenuLogic* OpenByRoute() {
        UI::MenuBaseExtensions::ToMenu(SecretaryMenuLogic::RouteId);
        for (int i = 0; i < 30 && !Main->getMenu<SecretaryMenuLogic>(); ++i)
            Step();
        Step();
        return Main->getMenu<SecretaryMenuLogic>();
    }
    // The shown boxes' titles in grid order.
    static std::vector<std::string> Shown(const SecretaryMenuLogic& menu) {
        // Boxes that are hidden or not yet made are left out, so this can be shorter than the
        // menu's own list of boxes.
        std::vector<std::string> titles;
        for (const auto& box : menu.Boxes())
            if (box && box->GetGameObject()->ActiveSelf())
                titles.push_back(Text(box->Title()));
        return titles;
    }
    // The result is a box and not an entry: after another selection the same pointer may show a
    // different title. An entry whose box has not been made yet gives null.
    static SecretaryEntryBox* Box(const SecretaryMenuLogic& menu, const std::string& title) {
        for (const auto& box : menu.Boxes())
            if (box && box->GetGameObject()->ActiveSelf() && Text(box->Title()) == title)
                return box.Get();
        return nullptr;
    }
    // The expected text is put together from the same translation and condition table, so a
    // changed wording does not break the tests.
    static std::string Locked(std::uint32_t condition, std::int64_t param) {
        return UI::TranslationManager::GetTransResultById(SecretaryEntryBox::UnlockConditionText) +
               Config::UnlockConditionsTable::Instance()->GetUnlockDescription(condition, param);
    }
};

TEST_F(SecretaryMenuTest, MissingEntriesFollowOnePerFrameAndAMissingOrderEmptiesThePage) {
    rows.Load<Config::SecretaryTable>(kRows);
    SecretaryMenuLogic* menu = OpenByRoute();
    ASSERT_TRUE(menu);
    Step(2);
    EXPECT_EQ(Shown(*menu), (std::vector<std::string>{"t11", "t12"}));

    // Five entries: the two boxes at once, then one more per frame.
    menu->BattlePointCategories()[1]->Select();
    // The two boxes left from the first category are refilled within the selection. Entries 3, 4
    // and 5 have no box yet and take one frame each, which the loop counts.
    EXPECT_EQ(Shown(*menu), (std::vector<std::string>{"t21", "t22"}));
    for (std::size_t n = 3; n <= 5; ++n) {
        Step();
        EXPECT_EQ(Shown(*menu).size(), n);
    }
    EXPECT_EQ(Shown(*menu), (std::vector<std::string>{"t21", "t22", "t23", "t24", "t25"}));

    // Index 2 stands for order 3, which page 1 does not have. The page goes empty, but its five
    // boxes are kept for later use.
    menu->BattlePointCategories()[2]->Select();
    EXPECT_TRUE(Shown(*menu).empty());
    EXPECT_EQ(menu->Boxes().size(), 5u);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(SecretaryMenuTest, SwitchingQuicklyLeavesNoBoxOfTheEarlierCategory) {
    rows.Load<Config::SecretaryTable>(kRows);
    SecretaryMenuLogic* menu = OpenByRoute();
    ASSERT_TRUE(menu);
    Step(2);
    // Both selections fall in the same frame, while the first still has three boxes to make. Five
    // frames would be enough for those, so a count of two shows that the later display stopped the
    // earlier one.
    menu->BattlePointCategories()[1]->Select();
    menu->BattlePointCategories()[0]->Select();
    Step(5);
    EXPECT_EQ(menu->Boxes().size(), 2u);
    EXPECT_EQ(Shown(*menu), (std::vector<std::string>{"t11", "t12"}));

    // Another page and back: each page shows its own selection again.
    menu->BattlePointCategories()[1]->Select();
    Step(4);
    // The other page has its own selection and shows its single entry, r11. Coming back shows the
    // five entries of the second category, not the first category's two.
    menu->TabResource()->SetState(true, false);
    Step(2);
    EXPECT_EQ(Shown(*menu), std::vector<std::string>{"r11"});
    menu->TabBattlePoint()->SetState(true, false);
    Step(4);
    EXPECT_EQ(Shown(*menu), (std::vector<std::string>{"t21", "t22", "t23", "t24", "t25"}));
}

TEST_F(SecretaryMenuTest, LockedEntriesShowTheirConditionWithTheJumpOff) {
    rows.Load<Config::SecretaryTable>(kRows);
    SecretaryMenuLogic* menu = OpenByRoute();
    ASSERT_TRUE(menu);
    Step(2);
    SecretaryEntryBox* smithy = Box(*menu, "t12");
    ASSERT_TRUE(smithy);
    // The box is expected to name the first condition of the system, so the expected text is built
    // from the front of the list.
    const auto& pair = Config::SystemUnlockConfigTable::Instance()
                           ->GetUnlockConditions(Config::SystemUnlockType::Smithy)
                           .front();
    EXPECT_EQ(Text(smithy->Description()), Locked(pair.first, pair.second));
    // A locked entry with a jump keeps its button visible but disabled; an entry without a jump,
    // checked at the end, has no visible button at all.
    EXPECT_TRUE(smithy->BtnGo()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(smithy->BtnGo()->IsEnabled());

    // Open with no condition; its jump is outside the route table and does nothing.
    SecretaryEntryBox* open = Box(*menu, "t11");
    ASSERT_TRUE(open);
    EXPECT_EQ(Text(open->Description()), "d11");
    EXPECT_TRUE(open->BtnGo()->IsEnabled());
    // The number of open menus is taken before the click, so a menu opened by the jump would show
    // as a difference after the three frames.
    const int opened = Main->getMenuCount();
    open->BtnGo()->OnClick();
    Step(3);
    EXPECT_EQ(Main->getMenuCount(), opened);

    // Unlocked now: re-selecting the category shows the state of the moment.
    UserData::Instance().SystemUnlock()->SetValue(
        static_cast<std::int64_t>(Config::SystemUnlockType::Smithy));
    menu->BattlePointCategories()[0]->Select();
    // The pointer from before still serves, because selecting the category again fills the same
    // boxes in the same order.
    EXPECT_EQ(Text(smithy->Description()), "d12");
    EXPECT_TRUE(smithy->BtnGo()->IsEnabled());

    // A condition of its own, and no jump: no button.
    menu->BattlePointCategories()[1]->Select();
    // The second entry needs no frame, as two boxes exist already. Its row gives condition 1000
    // with parameter 30, which the lock text has to reflect.
    SecretaryEntryBox* rank = Box(*menu, "t22");
    ASSERT_TRUE(rank);
    EXPECT_EQ(Text(rank->Description()), Locked(1000, 30));
    EXPECT_FALSE(rank->BtnGo()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Errors.empty());
}

TEST_F(SecretaryMenuTest, AGuildJumpIsOpenOnlyInAGuild) {
    rows.Load<Config::SecretaryTable>(kRows);
    SecretaryMenuLogic* menu = OpenByRoute();
    ASSERT_TRUE(menu);
    menu->BattlePointCategories()[1]->Select();
    SecretaryEntryBox* guild = Box(*menu, "t21");
    ASSERT_TRUE(guild);
    // This row names neither a system nor a condition, so its lock comes from the jump 151 alone
    // and shows a text of its own.
    EXPECT_EQ(Text(guild->Description()),
              UI::TranslationManager::GetTransResultById(SecretaryEntryBox::JoinGuildText));
    EXPECT_FALSE(guild->BtnGo()->IsEnabled());

    auto member = std::make_shared<Data::GuildData>();
    member->ID()->SetValue(7);
    UserData::Instance().GuildData()->SetValue(member);
    // Joining is followed by a new selection, which fills the box again; the text is then the
    // row's description and the button works.
    menu->BattlePointCategories()[1]->Select();
    EXPECT_EQ(Text(guild->Description()), "d21");
    EXPECT_TRUE(guild->BtnGo()->IsEnabled());
}

TEST_F(SecretaryMenuTest, TheRoutesMenuIsDrawnWithItsLockedEntry) {
    rows.LoadSample<Config::SecretaryTable>();
    SecretaryMenuLogic* menu = OpenByRoute();
    ASSERT_TRUE(menu);
    // The sample's first category has three entries, and the four frames leave time for each to
    // get its box.
    Step(4);
    ASSERT_EQ(Shown(*menu).size(), 3u);
    menu->BattlePointCategories()[1]->Select();
    Step(2);
    SecretaryEntryBox* locked = Box(*menu, "打造装备");
    ASSERT_TRUE(locked);
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // prefix and leaves the condition after it open.
    EXPECT_EQ(Text(locked->Description())
                  .rfind(UI::TranslationManager::GetTransResultById(
                             SecretaryEntryBox::UnlockConditionText),
                         0),
              0u);

    // The process id in the name keeps test runs going on at the same time from writing over each
    // other's picture.
    const auto path = std::filesystem::temp_directory_path() /
                      ("secretary_" + std::to_string(::getpid()) + ".png");
    platform::ui::UiSnapshot::Options shot;
    shot.Camera = Camera;
    platform::ui::UiSnapshot::WritePng(path.string(), platform::ui::UiSnapshot::Render(shot));
    // The picture is read into memory and decoded before the file is removed, so the size checks
    // no longer need the file.
    const auto picture = platform::Png::Decode(platform::Files::ReadAllBytes(path));
    std::filesystem::remove(path);
    EXPECT_EQ(picture.Width, 720u);
    EXPECT_EQ(picture.Height, 1280u);
}

}  // namespace
}  // namespace Orvex::Guide::test
