// The tavern cards and the supporter list's sort button: the short combat power, the special key,
// the filter that spares supporters in battle, surplus copies, the value of the main key, and the
// list order the detail view pages through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardFixture.h"
#include "features/gear/supporters/SortableSupporterMenu.h"
#include "features/gear/supporters/SuperfluousSupporterBoxTavern.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "state/records/SuperfluousSupporterData.h"
#include "ui/widgets/SorterAndFilter.h"

namespace Orvex::Supporters::test {
namespace {

using Data::SortType;
using Data::UserData;

// Builds tavern cards over records the test writes itself, then reads back their sort keys, marks,
// labels and visibility. Two setups are in use. Without MakeList the grid, sorter and menu
// pointers stay null, and Card hangs a lone card under Cards. After MakeList, later Card calls put
// the card under the grid, hand it the sorter and add it to the sortable menu, so MakeList has to
// come first. Records go in before the card that shows them, and Step runs wherever a drawing or
// the grid order needs frames to settle.
class TavernCardsTest : public CardFixture {
protected:
    // A list: grid, sorter and sort button.
    void MakeList() {
        platform::GameObject* list = platform::GameObject::Create("List", Cards);
        Grid = platform::GameObject::Create("Grid", list)->AddComponent<platform::ui::UiGrid>();
        Grid->SetCellSize(160, 230);
        Grid->SetMaxPerLine(4);
        Sorter = list->AddComponent<UI::SorterAndFilter>();
        Sorter->_targetGrid.Set(Grid);
        Menu = list->AddComponent<SortableSupporterMenu>();
        Menu->_sorter.Set(Sorter);
        auto* button = platform::GameObject::Create("btnSort", list);
        Menu->_btnSort.Set(button->AddComponent<platform::ui::UiButton>());
        Menu->_sortLabel.Set(
            platform::GameObject::Create("Label", button)->AddComponent<platform::ui::UiLabel>());
        Menu->Init();
    }
    // The may-be-empty flag is set before Init and SetDescription so that both run with it in
    // place. `current` is the list's current supporter, 0 when a test needs none. The menu
    // receives the card last, once it already describes a supporter.
    SupporterBoxTavern* Card(std::uint32_t id, bool canBeEmpty = false, std::uint32_t current = 0) {
        SupporterBoxTavern* card = SupporterCardLayouts::AddTavernCard(
            Grid ? Grid->GetGameObject() : Cards, "Card" + std::to_string(id));
        card->_canBeEmpty = canBeEmpty;
        card->Init(current, Sorter, 0);
        card->SetDescription(id, {});
        if (Menu)
            Menu->AddBox(card, false);
        return card;
    }
    // Reads the grid's own children, so it checks the laid-out order rather than what the menu
    // reports. A grid child without a SupporterBoxTavern would break the dereference.
    std::vector<std::uint32_t> GridOrder() const {
        std::vector<std::uint32_t> ids;
        for (platform::Transform* t : Grid->GetChildList())
            ids.push_back(t->GetGameObject()->GetComponent<SupporterBoxTavern>()->Id());
        return ids;
    }

    platform::ui::UiGrid* Grid = nullptr;
    UI::SorterAndFilter* Sorter = nullptr;
    SortableSupporterMenu* Menu = nullptr;
};

TEST_F(TavernCardsTest, CombatPowerInShortForm) {
    // The figure is cut, never rounded: 1234567 gives 1234K and 12345678 gives 12M. K starts at
    // 10000, not 1000, and M at 10000000, so 9999999 still reads 9999K.
    for (auto [power, text] : std::vector<std::pair<std::uint32_t, std::string>>{{9999, "9999"},
                                                                                 {10000, "10K"},
                                                                                 {1234567, "1234K"},
                                                                                 {9999999, "9999K"},
                                                                                 {10000000, "10M"},
                                                                                 {12345678, "12M"}})
        EXPECT_EQ(SupporterBoxTavern::CombatPointToString(power), text) << power;
}

TEST_F(TavernCardsTest, TheSpecialKeyOfTheCurrentInBattleAndOtherSupporters) {
    UserData& user = UserData::Instance();
    Own(1001);
    // 1002 stands in team slot 1 and 1003 in assist slot 3, while 1001 is owned but in no slot. An
    // assist counts as in battle just as a team member does.
    user.Supporter(1)->SetValue(Own(1002));
    user.AssistSupporter(3)->SetValue(Own(1003));
    // `special` is the expected first sort key. On a plain card it is 2 for the current supporter,
    // 1 for another in battle and 0 otherwise. On a may-be-empty card it is 2 for the current one,
    // 1 for an owned one out of battle and 0 for one not owned, so 1001 gives 0 or 1 by the flag
    // alone.
    struct Case {
        std::uint32_t id;
        bool canBeEmpty;
        std::int32_t special;
        bool inBattleMark;
        bool currentMark;
    };
    // The list's current supporter is 1002; 1004 is not owned, so in no slot, whatever the list's
    // current supporter: its card shows neither mark.
    for (const Case& c : {Case{1002, false, 2, true, true}, Case{1003, false, 1, true, false},
                          Case{1001, false, 0, false, false}, Case{1002, true, 2, true, true},
                          Case{1001, true, 1, false, false}, Case{1004, true, 0, false, false}}) {
        SupporterBoxTavern* card = Card(c.id, c.canBeEmpty, 1002);
        const std::string what = std::to_string(c.id) + (c.canBeEmpty ? " may be empty" : "");
        EXPECT_EQ(card->GetSortOrder(SortType::Special), c.special) << what;
        const platform::GameObject* go = card->GetGameObject();
        EXPECT_EQ(card->_inBattleGo.Get(go)->ActiveSelf(), c.inBattleMark) << what;
        EXPECT_EQ(card->_currentGo.Get(go)->ActiveSelf(), c.currentMark) << what;
    }
    // Here the list's current supporter is the unowned 1004 itself, and still neither mark may
    // show. Its sort keys are 0, the ID key included, although Id() goes on answering 1004.
    SupporterBoxTavern* notOwned = Card(1004, true, 1004);
    EXPECT_FALSE(notOwned->_inBattleGo.Get(notOwned->GetGameObject())->ActiveSelf());
    EXPECT_FALSE(notOwned->_currentGo.Get(notOwned->GetGameObject())->ActiveSelf());
    for (SortType type : {SortType::Rank, SortType::Quality, SortType::ID, SortType::CombatPoint})
        EXPECT_EQ(notOwned->GetSortOrder(type), 0);
    EXPECT_EQ(notOwned->Id(), 1004u);
}

TEST_F(TavernCardsTest, AFilterOfQualityFiveSparesTheCardsInBattle) {
    UserData& user = UserData::Instance();
    user.Supporter(1)->SetValue(Own(1004));  // legendary, in battle
    Own(1007);                               // legendary
    Own(1001);
    SupporterBoxTavern* inBattle = Card(1004);
    SupporterBoxTavern* legendary = Card(1007);
    SupporterBoxTavern* rare = Card(1001);
    // This card shows the same owned, in-battle 1004 as `inBattle`. Only the may-be-empty flag
    // differs, and that flag takes away the exemption from the filter.
    SupporterBoxTavern* unowned = Card(1004, true);
    for (SupporterBoxTavern* card : {inBattle, legendary, rare, unowned})
        card->ApplyFilter({{5, false}, {3, true}}, {}, {});
    EXPECT_TRUE(inBattle->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(inBattle->IsMatch());
    EXPECT_FALSE(legendary->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(legendary->IsMatch());
    EXPECT_TRUE(rare->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(unowned->GetGameObject()->ActiveSelf());  // a may-be-empty card is filtered
}

TEST_F(TavernCardsTest, SurplusCopiesShowWhileHeldAndAFixedCountKeepsTheLook) {
    auto copies = std::make_shared<Data::SuperfluousSupporterData>();
    copies->SetID(1002);
    // The card is given the record, not a number, so it follows this count: the later write of 0
    // hides it with no new SetDescription.
    copies->Count()->SetValue(2);
    UserData::Instance().SuperfluousSupporters()->Add(copies);
    SuperfluousSupporterBoxTavern* surplus = SupporterCardLayouts::AddSurplusCard(Cards, "Copies");
    surplus->SetDescription(copies, {});
    EXPECT_TRUE(surplus->GetGameObject()->ActiveSelf());
    EXPECT_EQ(TextOf(surplus, surplus->_countLabel), "x2");
    EXPECT_EQ(surplus->GetSortOrder(SortType::Special), 2);
    // The quality key is negated, 4 becoming -4, which puts lower qualities first wherever higher
    // keys lead.
    EXPECT_EQ(surplus->GetSortOrder(SortType::Quality), -4);
    copies->Count()->SetValue(0);
    EXPECT_FALSE(surplus->GetGameObject()->ActiveSelf());

    // A new description replaces the drawing shown.
    platform::Resources::RegisterPrefab("PrefabsForUI/support_1002_Card",
                                        [](platform::GameObject&) {});
    // The drawing needs frames to arrive, hence a Step after both calls. Were the first one left
    // in place, the holder would end with two children instead of one.
    surplus->SetDescription(1002u, 1);
    Step(2);
    surplus->SetDescription(1002u, 1);
    Step(2);
    EXPECT_EQ(Part(surplus, surplus->_drawGo)->GetTransform()->ChildCount(), 1);

    SuperfluousSupporterBoxTavern* fixed = SupporterCardLayouts::AddSurplusCard(Cards, "Fixed");
    // Switched off beforehand, because a fixed count may set the label but must leave the card's
    // activity alone, unlike the count taken from a record.
    fixed->GetGameObject()->SetActive(false);
    fixed->SetDescription(1001u, 3);
    EXPECT_EQ(TextOf(fixed, fixed->_countLabel), "x3");
    EXPECT_FALSE(fixed->GetGameObject()->ActiveSelf());
}

TEST_F(TavernCardsTest, TheMainKeysValueAndARankRiseWhileSortingBySkillLevel) {
    MakeList();
    // The third argument is experience: 120 puts 1001 at rank 2, which the label shows as Lv.2
    // while rank is the main key. The second is the skill level, read further down as 技5.
    auto sd = Own(1001, 5, 120);
    SupporterBoxTavern* card = Card(1001);
    EXPECT_EQ(TextOf(card, card->_sortAttr), "Lv.2");
    Menu->ChangeSortType();  // combat power
    const std::uint32_t power = card->CombatPoint();
    EXPECT_GT(power, 0u);
    EXPECT_EQ(TextOf(card, card->_sortAttr), "战" + SupporterBoxTavern::CombatPointToString(power));
    Menu->ChangeSortType();  // skill level: 5 is full
    EXPECT_EQ(TextOf(card, card->_sortAttr), "技5");
    EXPECT_EQ(Part(card, card->_sortAttr)->GetColor(), card->_colorFull);

    // The key changes above may have asked for a new layout. Letting frames pass and clearing the
    // flag by hand means that a flag set afterwards can come only from the rise in experience.
    Step(3);
    Grid->RepositionNow = false;
    // Rank and combat power both grow, but neither is the main key now, so the label keeps the
    // skill level and the grid is not asked to lay out again.
    sd->Exp()->SetValue(4000);  // a few ranks up
    EXPECT_GT(card->CombatPoint(), power);
    EXPECT_EQ(TextOf(card, card->_sortAttr), "技5");
    EXPECT_FALSE(Grid->RepositionNow);
}

TEST_F(TavernCardsTest, TheSortButtonCyclesTheMainKeyOfTheChain) {
    MakeList();
    auto label = [&] { return Menu->_sortLabel.Get(Menu->GetGameObject())->Text(); };
    EXPECT_EQ(label(), "等级排序");
    // Special stays in front and the button replaces only the entry at index 1. Quality and ID
    // remain behind it as tie-breakers.
    EXPECT_EQ(Sorter->SortOrder(), (std::vector<SortType>{SortType::Special, SortType::Rank,
                                                          SortType::Quality, SortType::ID}));
    for (auto [text, key] :
         std::vector<std::pair<std::string, SortType>>{{"战力排序", SortType::CombatPoint},
                                                       {"技能排序", SortType::SkillLevel},
                                                       {"等级排序", SortType::Rank}}) {
        // Runs the button's click list instead of calling ChangeSortType, so the connection made
        // by the menu's Init is tested too. The third click returns to rank, closing the cycle.
        Menu->_btnSort.Get(Menu->GetGameObject())->OnClickList.Execute();
        EXPECT_EQ(label(), text);
        EXPECT_EQ(Sorter->SortOrder()[1], key);
    }
}

TEST_F(TavernCardsTest, TiesGoByQualityThenTheHigherIdAndTheListOrderKeepsEveryCard) {
    MakeList();
    for (std::uint32_t id : {1001u, 1002u, 1003u, 1006u})
        Own(id);  // all rank 1 and out of battle
    // Added in a mixed order, so that the expected result can't come from the order of adding.
    // 1005 and 1008 are not owned.
    for (std::uint32_t id : {1006u, 1001u, 1008u, 1002u, 1005u, 1003u})
        Card(id, true);
    Sorter->MarkDirty();
    Step(2);
    // The owned cards lead with special key 1 against 0. Among them 1002 wins by quality 4, then
    // 1006, 1003 and 1001 follow by falling id. The unowned 1008 and 1005 tie on keys of 0 and
    // stand in the order they were added.
    EXPECT_EQ(GridOrder(), (std::vector<std::uint32_t>{1002, 1006, 1003, 1001, 1008, 1005}));

    Menu->OnSetFilter({{4, false}}, {}, {});  // hides 1002 and 1005
    // Boxes() keeps the order of adding, so index 3 is 1002, the fourth id of the loop above.
    EXPECT_FALSE(Menu->Boxes()[3]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Menu->GetOrderedId(),
              (std::vector<std::uint32_t>{1002, 1006, 1003, 1001, 1008, 1005}));
}

}  // namespace
}  // namespace Orvex::Supporters::test
