// The line-up's choices over the seven slots (a table of before, slot, choice and after), the
// selection menu's refusals and its bad parameter, the drag swap, the captain skills' locks and the
// tavern's third-slot lock by season card.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "CardFixture.h"
#include "data/gear/SupportTable.h"
#include "data/hero/CombatPointBatch.h"
#include "features/gear/supporters/PlayerBoxInTeam.h"
#include "features/gear/supporters/SelectTeamMemberMenu.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "features/gear/supporters/SupporterDragDrop.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiTools.h"
#include "ui/localization/TranslationManager.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Supporters::test {
namespace {

using Data::UserData;
using Choice = SelectTeamMemberMenu::Choice;
using Slot = SelectTeamMemberMenu::Slot;
using Ids = std::array<std::uint32_t, 7>;  // team 1 to 3, then assist 0 to 3

// Counts the batches and how deep they are nested at any time.
class CountingBatch final : public Data::CombatPointBatch {
public:
    // Both kinds of batch run their writes at once and differ here just in the counter they raise,
    // which lets a test tell a noticed change from a quiet one.
    void Run(const std::function<void()>& writes) override { Count(writes, runs); }
    void RunWithoutNotice(const std::function<void()>& writes) override { Count(writes, quiet); }
    int runs = 0;
    int quiet = 0;
    // Above zero while writes are running; a test that reads 0 afterwards knows that each batch it
    // entered was also left.
    int depth = 0;

private:
    // The counter is passed by reference, so one body serves both kinds. It is raised before the
    // writes, so a batch counts even if its writes change nothing.
    void Count(const std::function<void()>& writes, int& counter) {
        ++counter;
        ++depth;
        writes();
        --depth;
    }
};

// Owns 1001 to 1008: seven supporters can fill the seven slots and one is left over as the
// outsider. The helpers treat the line-up as one array, so a whole state can be set and compared
// in a single line.
class LineUpTest : public CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        for (std::uint32_t id = 1001; id <= 1008; ++id)
            Own(id);
        batch = std::make_shared<CountingBatch>();
        // The fixture keeps its own pointer to the installed batch in order to read the counts. A
        // new one is made for each test, so counts start at zero.
        Data::CombatPointBatch::Install(batch);
        RegisterTavernMenus();
    }
    void TearDown() override {
        // Taken out before the base teardown, so that writes made there no longer go through the
        // counter.
        Data::CombatPointBatch::Install(nullptr);
        CardFixture::TearDown();
    }

    // Turns an array index into a slot: 0 to 2 are team slots 1 to 3, and 3 to 6 are assist slots
    // 0 to 3. Index 4, for instance, is assist 1. The index must be below 7.
    static const Slot& SlotAt(std::size_t i) {
        UserData& user = UserData::Instance();
        return i < 3 ? user.Supporter(static_cast<int>(i) + 1)
                     : user.AssistSupporter(static_cast<int>(i) - 3);
    }
    // Writes the slots directly and one by one, past the line-up's rules, so any starting state
    // can be set up. An id of 0 stands for an empty slot.
    static void Set(const Ids& ids) {
        for (std::size_t i = 0; i < ids.size(); ++i)
            SlotAt(i)->SetValue(UserData::Instance().GetSupporter(ids[i]));
    }
    // The reverse of Set: an empty slot reads as 0, so a state that was set and not changed
    // compares equal.
    static Ids Get() {
        Ids ids{};
        for (std::size_t i = 0; i < ids.size(); ++i)
            ids[i] = SlotAt(i)->Value() ? SlotAt(i)->Value()->ID() : 0;
        return ids;
    }
    // Opens the menu as the game would, by name and with a parameter, then steps five frames. The
    // result stays null if the callback has not run by then.
    SelectTeamMemberMenu* OpenSelection(UI::MenuBase::Param param) {
        SelectTeamMemberMenu* opened = nullptr;
        Main->popMenu<SelectTeamMemberMenu>(
            "SelectTeamMemberMenu", [&](SelectTeamMemberMenu* m) { opened = m; }, true,
            std::move(param));
        Step(5);
        return opened;
    }
    static SupporterBoxTavern* CardOf(SelectTeamMemberMenu* menu, std::uint32_t id) {
        // Searches the menu's cards by supporter id rather than by position, so the sort order
        // does not matter; null if no card shows the id.
        for (auto* card : menu->GetGameObject()->GetComponentsInChildren<SupporterBoxTavern>()) {
            if (card->Id() == id)
                return card;
        }
        return nullptr;
    }

    std::shared_ptr<CountingBatch> batch;
};

// The target is an index into Ids, not a slot number: 5 means assist 2, and 1 means team 2.
struct ChoiceCase {
    const char* name;
    Ids before;
    std::size_t target;
    std::uint32_t chosen;
    Choice result;
    Ids after;
};

TEST_F(LineUpTest, ChoicesMoveSwapRemoveAndRefuseByTheSlotsTheyTouch) {
    // Assist n travels with team slot n, for n from 1 to 3. In the first case 1001 leaves: 1002
    // and 1003 move up to slots 1 and 2, their assists 1006 and 1007 move up to assists 1 and 2,
    // and the captain's assist 1005 drops out. Assist 0, here 1004, keeps its place throughout the
    // table.
    const std::vector<ChoiceCase> cases{
        {"captain out, 2 and 3 filled: the team moves up with its assists",
         {1001, 1002, 1003, 1004, 1005, 1006, 1007},
         0,
         1001,
         Choice::Applied,
         {1002, 1003, 0, 1004, 1006, 1007, 0}},
        {"captain out, 2 empty: slot 3 and assist 3 move up, assist 2 stays",
         {1001, 0, 1003, 1004, 1005, 1006, 1007},
         0,
         1001,
         Choice::Applied,
         {1003, 0, 0, 1004, 1007, 1006, 0}},
        {"captain out, 2 and 3 empty: assist 3 becomes assist 1",
         {1001, 0, 0, 1004, 1005, 1006, 1007},
         0,
         1001,
         Choice::Applied,
         {0, 0, 0, 1004, 1007, 1006, 0}},
        {"an empty slot 2 never takes the captain",
         {1001, 0, 1003, 0, 0, 0, 0},
         1,
         1001,
         Choice::RefusedCaptain,
         {1001, 0, 1003, 0, 0, 0, 0}},
        {"an empty assist 2 never takes team 2's supporter",
         {1001, 1002, 0, 0, 0, 0, 0},
         5,
         1002,
         Choice::RefusedAssisted,
         {1001, 1002, 0, 0, 0, 0, 0}},
        {"team 2's supporter into an empty assist 3 empties team 2 and assist 2",
         {1001, 1002, 0, 0, 0, 1006, 0},
         6,
         1002,
         Choice::Applied,
         {1001, 0, 0, 0, 0, 0, 1002}},
        {"team 3 into an empty team 2 carries assist 3 along",
         {1001, 0, 1003, 0, 0, 0, 1007},
         1,
         1003,
         Choice::Applied,
         {1001, 1003, 0, 0, 0, 1007, 0}},
        {"team 2 and 3 swap with their assists",
         {1001, 1002, 1003, 0, 0, 1006, 1007},
         1,
         1003,
         Choice::Applied,
         {1001, 1003, 1002, 0, 0, 1007, 1006}},
        {"team 2 and assist 1 swap alone",
         {1001, 1002, 1003, 1004, 1005, 1006, 1007},
         4,
         1002,
         Choice::Applied,
         {1001, 1005, 1003, 1004, 1002, 1006, 1007}},
        {"an outsider replaces, the replaced leaves",
         {1001, 1002, 0, 0, 1005, 1006, 0},
         1,
         1008,
         Choice::Applied,
         {1001, 1008, 0, 0, 1005, 1006, 0}},
        {"team 2 out takes its assist along",
         {1001, 1002, 0, 0, 0, 1006, 0},
         1,
         1002,
         Choice::Applied,
         {1001, 0, 0, 0, 0, 0, 0}},
        {"an assist out alone",
         {1001, 0, 0, 1004, 1005, 0, 0},
         4,
         1005,
         Choice::Applied,
         {1001, 0, 0, 1004, 0, 0, 0}},
    };
    // Each case rewrites all seven slots first, so the cases do not depend on each other's outcome
    // or order.
    for (const ChoiceCase& c : cases) {
        Set(c.before);
        // Called without a menu, so these are the bare rules; the notice bar, the batch and the
        // closing are covered in the next test.
        const Choice result = SelectTeamMemberMenu::ApplyChoice(
            SlotAt(c.target), UserData::Instance().GetSupporter(c.chosen));
        EXPECT_EQ(result, c.result) << c.name;
        // Checked for refusals too: there the state after equals the state before, so a refused
        // choice may not leave a partial move behind.
        EXPECT_EQ(Get(), c.after) << c.name;
    }
}

TEST_F(LineUpTest, TheMenuRefusesInOneBatchAndKeepsOpenAndAcceptsByClosing) {
    // Slot 2 is empty between two filled ones, so the same open menu can first refuse the captain
    // and then accept an outsider.
    Set({1001, 0, 1003, 0, 0, 0, 0});
    SelectTeamMemberMenu* menu = OpenSelection({UserData::Instance().Supporter(2)});
    ASSERT_NE(menu, nullptr);
    // One card for each owned supporter, those already in the line-up included.
    EXPECT_EQ(menu->GetGameObject()->GetComponentsInChildren<SupporterBoxTavern>().size(), 8u);
    ASSERT_NE(menu->btnArrange_1.Get(), nullptr);

    menu->OnBoxClick(CardOf(menu, 1001));  // the captain into an empty slot
    // A refusal also counts as a run: the batch is opened around the choice, before its outcome is
    // known.
    EXPECT_EQ(batch->runs, 1);
    EXPECT_EQ(batch->depth, 0);
    EXPECT_EQ(BarText(), UI::TranslationManager::GetTransResultById(10797));
    EXPECT_EQ(Get(), (Ids{1001, 0, 1003, 0, 0, 0, 0}));
    // Gives a close time to take effect, so that finding the menu still open means something.
    Step(5);
    EXPECT_EQ(Main->getMenu<SelectTeamMemberMenu>(), menu);

    menu->OnBoxClick(CardOf(menu, 1005));
    // The second click adds exactly one more batch, so a choice is not split over several.
    EXPECT_EQ(batch->runs, 2);
    EXPECT_EQ(batch->depth, 0);
    EXPECT_EQ(Get(), (Ids{1001, 1005, 1003, 0, 0, 0, 0}));
    // Closing takes some frames; the menu pointer is not used after this.
    Step(30);
    EXPECT_EQ(Main->getMenu<SelectTeamMemberMenu>(), nullptr);
}

TEST_F(LineUpTest, AParameterThatIsNoSlotClosesTheMenuWithAnError) {
    // Three ways to be wrong: no value at all, a value of another type, and the right type with no
    // slot in it.
    for (UI::MenuBase::Param param :
         {UI::MenuBase::Param{}, UI::MenuBase::Param{42}, UI::MenuBase::Param{Slot()}}) {
        // Cleared for each parameter, so that an error left by an earlier one cannot satisfy the
        // check.
        Errors.clear();
        OpenSelection(std::move(param));
        Step(30);
        EXPECT_EQ(Main->getMenu<SelectTeamMemberMenu>(), nullptr);
        EXPECT_TRUE(std::any_of(Errors.begin(), Errors.end(), [](const std::string& e) {
            return e.find("no line-up slot") != std::string::npos;
        }));
    }
}

TEST_F(LineUpTest, DragSwapsTeamCardsQuietlyButNeverTheCaptainIntoAnEmptySlot) {
    UserData& user = UserData::Instance();
    // Assists 1 and 3 are filled as well, so a swap that forgot to carry them would show in the
    // comparison.
    Set({1001, 0, 1003, 0, 1005, 0, 1007});
    std::vector<TeamSupporterBox*> cards;
    std::vector<SupporterDragDrop*> items;
    for (int n = 1; n <= 3; ++n) {
        TeamSupporterBox* card =
            SupporterCardLayouts::AddTeamCard(Cards, "Team" + std::to_string(n));
        // The container sits on the card and the dragged item below it, so a drop can land on
        // either the card or something inside it.
        card->GetGameObject()->AddComponent<DragDropContainer>();
        card->Init(user.Supporter(n));
        platform::GameObject* drag = platform::GameObject::Create("Drag", card->GetGameObject());
        // An offset other than zero, so that going back to the start can be told from being reset
        // to the origin.
        drag->GetTransform()->SetLocalPosition({0, 10, 0});
        platform::GameObject::Create("Inner", drag)
            ->AddComponent<platform::ui::UiPanel>()
            ->SetDepth(7);
        items.push_back(drag->AddComponent<SupporterDragDrop>());
        cards.push_back(card);
    }
    Step(2);
    platform::ui::UiPanel* inner =
        items[0]->GetGameObject()->Find("Inner")->GetComponent<platform::ui::UiPanel>();

    // The captain onto the empty card 2: ignored, the item back where it was.
    items[0]->OnDragDropStart();
    // A panel inside the dragged item is raised by 100 for the drag, from 7 to 107, and has to
    // come back to 7 on release.
    EXPECT_EQ(inner->Depth(), 107);
    items[0]->GetTransform()->SetLocalPosition({300, 300, 0});
    // Dropped on card 2's item, a child of the card, whereas the next drop hits a card itself.
    items[0]->OnDragDropRelease(items[1]->GetGameObject());
    EXPECT_EQ(Get(), (Ids{1001, 0, 1003, 0, 1005, 0, 1007}));
    EXPECT_EQ(items[0]->GetTransform()->LocalPosition().y, 10.0f);
    EXPECT_EQ(inner->Depth(), 7);
    // The dragged object had no panel of its own before the drag, and none may remain after it.
    EXPECT_EQ(items[0]->GetGameObject()->GetComponent<platform::ui::UiPanel>(), nullptr);
    // The refusal comes before any batch is opened, unlike in the selection menu, where a refused
    // choice counts as a run.
    EXPECT_EQ(batch->quiet, 0);

    // Card 3 onto the captain: the slots and their assists swap, with no notice.
    items[2]->OnDragDropStart();
    items[2]->OnDragDropRelease(cards[0]->GetGameObject());
    // Slots 1 and 3 trade 1001 and 1003, and assists 1 and 3 trade 1005 and 1007; the empty slot 2
    // and its assist stay as they were.
    EXPECT_EQ(Get(), (Ids{1003, 0, 1001, 0, 1007, 0, 1005}));
    EXPECT_EQ(batch->quiet, 1);
    // The swap goes through the quiet kind of batch alone.
    EXPECT_EQ(batch->runs, 0);
    EXPECT_EQ(batch->depth, 0);

    // Onto its own card, or nothing: only restored.
    items[0]->OnDragDropStart();
    items[0]->OnDragDropRelease(cards[0]->GetGameObject());
    items[0]->OnDragDropStart();
    items[0]->OnDragDropRelease(nullptr);
    EXPECT_EQ(Get(), (Ids{1003, 0, 1001, 0, 1007, 0, 1005}));
    EXPECT_EQ(inner->Depth(), 7);
}

TEST_F(LineUpTest, CaptainSkillsOpenByEvolutionLevelAndRank) {
    struct Shown {
        bool enabled;
        std::string hint;
    };
    std::map<platform::GameObject*, Shown> shown;
    // Replaces the default hook to record the last lock state and hint per box. It writes to a
    // local map, so it is meant for calls made within this test.
    SupporterCardSeams::Current().SkillBoxSetEnabled = [&](platform::GameObject* box, bool enabled,
                                                           const std::string& hint) {
        shown[box] = {enabled, hint};
    };
    auto* box = platform::GameObject::Create("Hero", Cards)->AddComponent<PlayerBoxInTeam>();
    for (int i = 0; i < 3; ++i) {
        platform::ui::ChildRef<platform::GameObject> ref;
        ref.Set(platform::GameObject::Create("Skill" + std::to_string(i), box->GetGameObject()));
        box->_captainSkills.push_back(ref);
    }
    auto captain = UserData::Instance().GetSupporter(1001);
    const auto* row = &Config::SupportTable::Instance()->GetSupporterConfigById(1001);
    // The first skill box is the one checked, so the row must have at least one leader skill to
    // put in it.
    ASSERT_GE(row->skill().leaderskill_size(), 1);
    platform::GameObject* first = box->_captainSkills[0].Get(box->GetGameObject());

    struct LevelCase {
        std::uint32_t level;
        std::uint32_t rank;
        bool enabled;
    };
    // Evolution level 2 needs rank 60, so 59 is locked and 60 opens. Level 3 opens the skill even
    // at rank 1.
    for (const LevelCase c :
         {LevelCase{2, 59, false}, LevelCase{2, 60, true}, LevelCase{3, 1, true}}) {
        // Level and rank are written directly, not reached through experience, so combinations
        // such as level 3 with rank 1 are possible.
        captain->Level()->SetValue(c.level);
        captain->Rank()->SetValue(c.rank);
        box->ShowCaptainSkill(captain);
        EXPECT_EQ(shown[first].enabled, c.enabled) << c.level << "/" << c.rank;
        EXPECT_EQ(shown[first].hint, c.enabled ? "" : "Lv.60\n晋升后\n解锁");
    }
    EXPECT_EQ(PlayerBoxInTeam::CaptainLockHint(2), "");  // no threshold past the two tables
    box->ShowCaptainSkill(nullptr);
    // With no captain the box is hidden, not merely locked.
    EXPECT_FALSE(first->ActiveSelf());
}

TEST_F(LineUpTest, TheHeroCardShowsTheNameAsWrittenAndFollowsThePlayer) {
    UserData& user = UserData::Instance();
    // The name looks like colour markup. The label must hold the escaped form, so the brackets
    // show as typed instead of colouring the text.
    user.Name()->SetValue(std::string("[ff0000]Ann[-]"));
    user.Level()->SetValue(3);
    user.CurrentLevel()->SetValue(7);
    auto* box = platform::GameObject::Create("Hero", Cards)->AddComponent<PlayerBoxInTeam>();
    platform::GameObject* go = box->GetGameObject();
    box->Name.Set(platform::ui::UiTools::AddWidget<platform::ui::UiLabel>(go, "Name"));
    box->Level.Set(platform::ui::UiTools::AddWidget<platform::ui::UiLabel>(go, "Level"));
    box->Rank.Set(platform::ui::UiTools::AddWidget<platform::ui::UiLabel>(go, "Rank"));
    box->Init(user);  // the other widgets are missing and skipped
    EXPECT_EQ(box->Name.Get(go)->Text(), UI::NewUIText::EscapeMarkup("[ff0000]Ann[-]"));
    // The two labels read different values: Level shows the user's level behind "R.", and Rank
    // shows the current level as a bare number.
    EXPECT_EQ(box->Level.Get(go)->Text(), "R.3");
    EXPECT_EQ(box->Rank.Get(go)->Text(), "7");

    // Changed after Init and with no second call to it, so the new texts can only come from the
    // card following the user's values.
    user.CurrentLevel()->SetValue(8);
    user.Name()->SetValue(std::string("Bo"));
    EXPECT_EQ(box->Rank.Get(go)->Text(), "8");
    EXPECT_EQ(box->Name.Get(go)->Text(), "Bo");
}

}  // namespace
}  // namespace Orvex::Supporters::test
