// The god-word screens: the vault page's pages, selection and paging, the creation panel's cost,
// the entry panel's slots, detail and source panel, the evolution panel's views and condition, the
// detail menu's parameter, and the supporter god-word list.
#include <algorithm>

#include <gtest/gtest.h>

#include "Configs/Words.pb.h"
#include "data/gear/GodWordRecord.h"
#include "GodWordFixture.h"
#include "data/progression/SystemUnlockType.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/gear/artifacts/VaultMenuLogic.h"
#include "features/gear/godwords/EquipSupporterGodWordMenu.h"
#include "features/gear/godwords/GodWordBox.h"
#include "features/gear/godwords/GodWordEntry.h"
#include "features/gear/godwords/GodWordMenu.h"
#include "features/gear/godwords/ShowGodWordEvolve.h"
#include "framework/FlintLog.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/BuildingData.h"
#include "state/records/GuildData.h"
#include "state/sinks/StoreAppliers.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/ItemInfoLogic.h"
#include "ui/widgets/RaidBox.h"
#include "platform/ui/UiEventListener.h"
#include "ui/widgets/UIPageRespring.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::GodWords::Test {
namespace {

using platform::GameObject;

// Owned god words 11, 12, ... of suit `eid` at the given levels.
void Own(CharacterDataProto& r, const std::vector<std::uint32_t>& levels, std::uint32_t eid = 1) {
    // Clearing comes first because the sample record already holds god word 5; left in place it
    // would add a card and shift the counts the tests expect.
    r.clear_godwords();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        auto* w = r.add_godwords();
        // Ids follow the position in `levels`: {2, 1, 3, 1} gives 11 at level 2, 12 at level 1, 13
        // at level 3 and 14 at level 1.
        w->set_id(11 + static_cast<std::uint32_t>(i));
        w->set_eid(eid);
        w->set_level(levels[i]);
    }
    // The sample's supporter 1001 names god word 5, which has just been removed. Setting the ids
    // to 0 keeps the record from naming a god word it no longer holds.
    for (auto& s : *r.mutable_supporters())
        s.set_godwordid(0);
}

// Builds a record to hand straight to the store. `inserted` is a count, not a slot: 2 fills slots
// 0 and 1 and leaves the other four empty, 6 fills a whole level.
Data::GodWordProto Proto(std::uint32_t id, std::uint32_t eid, std::uint32_t level,
                         int inserted = 0) {
    Data::GodWordProto p;
    p.set_id(id);
    p.set_eid(eid);
    p.set_level(level);
    for (int i = 0; i < inserted; ++i)
        Data::GodWordRecord::SetInserted(p, i, true);
    return p;
}

// A null object counts as inactive, so a false result does not prove that the object exists. It
// reads the object's own flag and ignores its parents.
bool Active(const GameObject* go) {
    return go && go->ActiveSelf();
}

// Base of the screen tests. A test signs in with a seeded record, opens the god-word page through
// the vault as a player does, then either touches the page or writes to the store and checks what
// the page made of it.
class GodWordScreensTest : public GodWordFixture {
protected:
    // Returns null when the vault does not open or its part is not a `GodWordMenu`, so callers
    // assert the result before using it. The player must be signed in already, since the page is
    // built from the store.
    GodWordMenu* OpenTab() {
        vault = Open<Artifacts::VaultMenuLogic>(Main, Artifacts::VaultMenuLogic::MenuName);
        if (!vault)
            return nullptr;
        Click(vault->TabGodWord.Get(vault->GetGameObject())->GetGameObject());
        Step();
        return dynamic_cast<GodWordMenu*>(vault->_godWord.Get(vault->GetGameObject()));
    }
    // Like `Go`, but returns the part itself instead of its object, for reading texts, buttons and
    // data. `owner` must not be null.
    template <class T>
    static T* Part(const Flint::FlintBehaviour* owner, const platform::ui::ChildRef<T>& ref) {
        return ref.Get(owner->GetGameObject());
    }

    // Set anew by each `OpenTab`. Tests that open the page several times call `Return` on it
    // before signing in again.
    Artifacts::VaultMenuLogic* vault = nullptr;
};

TEST_F(GodWordScreensTest, PagesHoldFourCardsWithTheAddCardLast) {
    struct Case {
        // `pages` is a count, while `addPage` is a zero-based index. `selected` is 0 when there is
        // no god word to select.
        std::vector<std::uint32_t> levels;
        int pages;
        int addPage;
        std::uint32_t selected;
    };
    // With nothing owned the add card is alone on page 0. Four god words and the add card make
    // five cards, so the fifth starts a second page at index 1. The best god word, 13 at level 3,
    // is selected.
    for (const Case& c : {Case{{}, 1, 0, 0}, Case{{2, 1, 3, 1}, 2, 1, 13}}) {
        SignIn([&](CharacterDataProto& r) { Own(r, c.levels); });
        GodWordMenu* tab = OpenTab();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->PageCount(), c.pages);
        EXPECT_EQ(tab->SortedGodWords().size(), c.levels.size() + 1);
        // Id 0 stands for the add card in the sorted list, in `PageOf` and in `Box`.
        EXPECT_EQ(tab->SortedGodWords().back(), 0u);
        EXPECT_EQ(tab->PageOf(0), c.addPage);
        EXPECT_EQ(tab->LastSelectedId(), c.selected);
        EXPECT_EQ(Active(Go(tab, tab->_noGodWord)), c.levels.empty());
        EXPECT_EQ(Active(Go(tab, tab->_haveGodWord)), !c.levels.empty());
        // The guides find the add card's button on the vault.
        EXPECT_EQ(vault->godWordBox_1.Get(), tab->Box(0)->BtnArrange());
        // Equal levels keep the store order: 12 before 14.
        if (!c.levels.empty()) {
            // Levels 2, 1, 3, 1 for ids 11 to 14 sort downwards to 13, 11, 12, 14. The add card's
            // 0 closes the list although it has no level to compare.
            EXPECT_EQ(tab->SortedGodWords(), (std::vector<std::uint32_t>{13, 11, 12, 14, 0}));
        }
        // The vault is left, and given frames to go, before the next case signs in with another
        // record.
        vault->Return();
        Step(30);
    }
}

TEST_F(GodWordScreensTest, AReopenedTabStartsFromAnEmptyPage) {
    SignIn([](CharacterDataProto& r) { Own(r, {1, 1, 1, 1}); });
    GodWordMenu* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    // The second `Init` runs on a page that already holds cards. If it did not drop them first,
    // the four god words and the add card would appear twice.
    tab->Init();  // as a kept vault opened again
    EXPECT_EQ(tab->PageCount(), 2);
    EXPECT_EQ(tab->SortedGodWords().size(), 5u);
    // Cards are counted in the object tree and not only in the sorted list, because a leftover
    // card object could remain on a page after the list was rebuilt correctly.
    GameObject* view = Part(tab, tab->_gridView);
    int cards = 0;
    for (int i = 0; i < view->GetTransform()->ChildCount(); ++i) {
        auto* page = view->GetTransform()->GetChild(i);
        cards += page->ChildCount();
    }
    EXPECT_EQ(cards, 5);
}

TEST_F(GodWordScreensTest, AnAdditionGetsACardAPageAtFourAndTheSelection) {
    // Three god words and the add card fill the single page exactly, so the next god word must
    // open a second one.
    SignIn([](CharacterDataProto& r) { Own(r, {1, 1, 1}); });
    GodWordMenu* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->PageCount(), 1);
    // Writes to the store without a request. The checks follow with no frame in between, so the
    // page has to react within this call.
    Data::StoreAppliers::SetLocalGodWord(Proto(20, 3, 1));
    EXPECT_NE(tab->Box(20), nullptr);
    EXPECT_EQ(tab->PageCount(), 2);
    EXPECT_EQ(tab->LastSelectedId(), 20u);
    EXPECT_TRUE(tab->Box(20)->Selected());
    // The add card was the fourth card on page 0. The new god word sorts before it and pushes it
    // to page 1.
    EXPECT_EQ(tab->PageOf(0), 1);
    // The same id again is the same card.
    Data::StoreAppliers::SetLocalGodWord(Proto(20, 3, 1, 1));
    // Five is the three seeded god words, id 20 and the add card. A sixth entry would mean the
    // second write had been taken for an addition.
    EXPECT_EQ(tab->SortedGodWords().size(), 5u);
}

TEST_F(GodWordScreensTest, EvolvingReordersAndKeepsTheSelection) {
    SignIn([](CharacterDataProto& r) { Own(r, {2, 1}); });
    GodWordMenu* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    // Selects the lower card on purpose: 12 is at level 1 behind 11 at level 2, so its evolution
    // has to move the selected card.
    tab->SwitchToBoxById(12);
    EXPECT_EQ(tab->SortedGodWords(), (std::vector<std::uint32_t>{11, 12, 0}));
    // Level 3 puts 12 ahead of 11. The selection is held by id, so it travels with the card
    // instead of staying at the second position.
    Data::StoreAppliers::SetLocalGodWord(Proto(12, 1, 3));
    EXPECT_EQ(tab->SortedGodWords(), (std::vector<std::uint32_t>{12, 11, 0}));
    EXPECT_EQ(tab->LastSelectedId(), 12u);
    EXPECT_TRUE(tab->Box(12)->Selected());
    EXPECT_FALSE(tab->Box(11)->Selected());
    // A slot counts after level and career.
    Data::StoreAppliers::SetLocalGodWord(Proto(11, 1, 3, 2));
    // Both are now level 3 of suit 1, and the two filled slots of 11 decide the order. The
    // selected 12 drops to second place and stays selected.
    EXPECT_EQ(tab->SortedGodWords(), (std::vector<std::uint32_t>{11, 12, 0}));
    EXPECT_EQ(tab->LastSelectedId(), 12u);
}

TEST_F(GodWordScreensTest, DragsPageByFourAndTheAddCardNeverTakesTheSelection) {
    // Cards 11 to 14 fill the first page, which leaves the add card alone on the second.
    SignIn([](CharacterDataProto& r) { Own(r, {1, 1, 1, 1}); });
    GodWordMenu* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    tab->SwitchToBoxById(13);
    // The drag to the left turns to the next page. `OnDragEnd` has to follow, as the tests read
    // the page and the selection after the drag is over.
    tab->OnDrag(nullptr, {-80, 5});
    tab->OnDragEnd(nullptr);
    // `CurrentPage` counts from 1, unlike `PageOf`: this 2 is the page that `PageOf` calls 1.
    EXPECT_EQ(tab->PageSpring()->CurrentPage.Value(), 2);
    // Turning a page normally moves the selection to a card there, but this page has just the add
    // card, so 13 keeps it.
    EXPECT_EQ(tab->LastSelectedId(), 13u);
    // No horizontal movement: the first card of the selection's page.
    tab->OnDrag(nullptr, {0, 40});
    tab->OnDragEnd(nullptr);
    // The selection 13 lies on the first page, whose first card is 11. The view returns to that
    // page from the second one as well.
    EXPECT_EQ(tab->LastSelectedId(), 11u);
    EXPECT_EQ(tab->PageSpring()->CurrentPage.Value(), 1);
    // The add card opens the creation panel.
    Press(tab->Box(0)->BtnArrange());
    EXPECT_TRUE(Active(Go(tab, tab->_create)));
}

TEST_F(GodWordScreensTest, TheCreationCostIsFreeOnlyBeforeTheFirstGodWord) {
    // Owning nothing gives a cost of 0; a single level 1 god word is enough to bring the cost of
    // 200.
    for (const auto& [levels, cost] : {std::pair{std::vector<std::uint32_t>{}, 0},
                                       std::pair{std::vector<std::uint32_t>{1}, 200}}) {
        SignIn([&](CharacterDataProto& r) { Own(r, levels); });
        GodWordMenu* tab = OpenTab();
        ASSERT_NE(tab, nullptr);
        CreateGodWord* create = Part(tab, tab->_create);
        create->Show();
        Step();
        // The panel's cards are previews: the first one carries data for suit 1 at level 1
        // although the player may own no god word at all.
        GodWordBox* first = Part(create, create->_godWords[0]);
        ASSERT_TRUE(first->Data());
        EXPECT_EQ(first->Data()->Eid(), 1u);
        EXPECT_EQ(first->Data()->GetLevel(), 1u);
        UI::ItemBox* box = Part(first, first->_cost);
        ASSERT_TRUE(box && box->Count);
        // Compares two truth values: the text must contain "200" when the cost is 200 and must not
        // contain it when creation is free. The exact text of the free case is left open.
        EXPECT_EQ(box->Count->Text().find("200") != std::string::npos, cost == 200) << cost;
        // Choosing a suit sends nothing.
        const std::size_t sent = server.Requests().size();
        // The request count is taken before the press and compared after three frames, so a
        // request sent a little later than the press is noticed too.
        Press(first->BtnArrange());
        Step(3);
        EXPECT_EQ(server.Requests().size(), sent);
        vault->Return();
        Step(30);
    }
}

TEST_F(GodWordScreensTest, MissingRowsLeaveTheCardsPartlyFilledWithALoggedError) {
    std::vector<std::string> errors;
    // `SetSink` returns the sink it replaces. The lambda writes into the local `errors`, so it
    // must not stay installed once this test has returned.
    const auto previous = Flint::FlintLog::SetSink(
        [&](platform::LogType level, std::string_view line, const platform::EngineObject*) {
            if (level == platform::LogType::Error)
                errors.emplace_back(line);
        });
    // 11: a suit the table lacks; 12: a level suit 1 has no row for.
    SignIn([](CharacterDataProto& r) {
        // `Own` gives both records suit 1, then the first one is moved to suit 99. That yields two
        // different gaps: a missing suit for 11 and a missing level for 12.
        Own(r, {1, 7});
        r.mutable_godwords(0)->set_eid(99);
    });
    GodWordMenu* tab = OpenTab();
    // The old sink goes back before the first `ASSERT`, since a failing one returns at once and
    // would leave the logger writing to a dead vector.
    Flint::FlintLog::SetSink(previous);
    ASSERT_NE(tab, nullptr);
    // Both incomplete god words keep their cards; with the add card that makes three.
    EXPECT_EQ(tab->SortedGodWords().size(), 3u);
    // Counts the logged errors that contain both "god word card" and `text`, so errors from other
    // parts of the screen do not disturb the numbers.
    const auto count = [&](std::string_view text) {
        return std::count_if(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find("god word card") != std::string::npos &&
                   e.find(text) != std::string::npos;
        });
    };
    EXPECT_EQ(count("没有Id为99的神语"), 1);
    ASSERT_NE(tab->Box(11), nullptr);
    // The card of the unknown suit still shows its filled view, not the one for an empty card.
    EXPECT_TRUE(Active(Go(tab->Box(11), tab->Box(11)->_haveDataGo)));
    // The card of 12 shows its level; its attribute rows log the missing level row once.
    ASSERT_NE(tab->Box(12), nullptr);
    // The level comes from the record and needs no table row, so 7 is shown as stored.
    EXPECT_EQ(Part(tab->Box(12), tab->Box(12)->_level)->Text(), "7");
    // The message names level 4, the first one past suit 1's top level of 3, although the card
    // itself is at level 7.
    EXPECT_EQ(count("Id为1的神语没有第4级的配置"), 1);
}

// Opens the entry panel on god word 5 of the sample gear. Seeds change the items, slots or unlocks
// around it and must leave that god word in the record, because it is selected by id.
class EntryPanelTest : public GodWordScreensTest {
protected:
    ShowGodWordEntry* OpenEntry(const std::function<void(CharacterDataProto&)>& seed) {
        SignIn(seed);
        GodWordMenu* tab = OpenTab();
        if (!tab)
            return nullptr;
        tab->SwitchToBoxById(kSample);
        return Part(tab, tab->_entry);
    }
};

TEST_F(EntryPanelTest, TheAddMarkShowsForAnEmptySlotWhoseEntryIsHeld) {
    ShowGodWordEntry* entry = OpenEntry([](CharacterDataProto& r) {
        // All six counts are set to 0 first, so that the two raised afterwards are the only
        // entries held.
        HoldEntries(r, 0);
        Hold(r, kFirstEntry, 1);      // slot 0: empty, held
        Hold(r, kFirstEntry + 1, 1);  // slot 1: inserted, held
        for (auto& w : *r.mutable_godwords())
            w.set_inserted2(true);
    });
    ASSERT_NE(entry, nullptr);
    // Slot 0 is empty and its entry held, so it is marked. Slot 1 also has its entry but is filled
    // already, and the entries of slots 2 to 5 are missing. The field `inserted2` is slot 1, as
    // the fields count from 1.
    const std::vector<bool> marks{true, false, false, false, false, false};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(Active(Go(entry, entry->_entries[i])->Find("Add")), marks[i]) << i;
    // Gaining the entry of slot 2 shows its mark; inserting slot 0 hides its.
    Data::Rewards::SetLocalItemData(kFirstEntry + 2, 1, true, "默认");
    EXPECT_TRUE(Active(Go(entry, entry->_entries[2])->Find("Add")));
    // The record carries no item counts, so the mark of slot 0 disappears because the slot is
    // filled and not because its entry was spent.
    Data::StoreAppliers::SetLocalGodWord(Proto(kSample, 1, 2, 1));
    EXPECT_FALSE(Active(Go(entry, entry->_entries[0])->Find("Add")));
}

TEST_F(EntryPanelTest, ADroppedEntryListsItsSourcesWhichOpenTheirMenus) {
    // `GoToRaid` further down opens menus by these names, so both must be registered before it
    // runs.
    for (const char* name : {"RaidMenu", "GuildBossMenu"})
        ORVEX_MENU(name, UI::test::TestMenu);
    // The guild boss is unlocked and the raids are not.
    ShowGodWordEntry* entry = OpenEntry([](CharacterDataProto& r) {
        HoldEntries(r, 0);
        // The OR sets the guild boss bit, then the AND with the inverted mask clears the raid bit.
        // All other bits keep the sample's values.
        r.set_systemunlock(
            (r.systemunlock() | static_cast<std::int64_t>(Config::SystemUnlockType::GuildBoss)) &
            ~static_cast<std::int64_t>(Config::SystemUnlockType::Raid));
    });
    ASSERT_NE(entry, nullptr);
    GodWordEntryApproach* approach = Part(entry, entry->_approach);
    approach->Show(kFirstEntry + 3);  // 310004: no materials
    EXPECT_TRUE(Active(Go(approach, approach->_approachGo)));
    EXPECT_FALSE(Active(Go(approach, approach->_compoundGo)));
    const auto& entryRow = Config::WordsTable::Instance()->GetEntryConfig(kFirstEntry + 3);
    // Asserted before the sources are read by index: source 0 is the raid and source 1 the guild
    // boss, in the cells as well as in the row.
    ASSERT_EQ(entryRow.dropout_size(), 2);

    // One cell per source: the raid's is shut; the guild boss's opens with a promoted guild only.
    std::vector<UI::RaidBox*> cells;
    for (auto* cell : Part(approach, approach->_raidGrid)
                          ->GetGameObject()
                          ->GetComponentsInChildren<UI::RaidBox>(true)) {
        // The search also reaches cells that are switched off. They are skipped so that the number
        // of cells matches the sources shown.
        if (cell->GetGameObject()->ActiveSelf())
            cells.push_back(cell);
    }
    ASSERT_EQ(cells.size(), 2u);
    // Reads the button anew at each call. It can be used again after the second `Show` because
    // that one fills the same cells in the same order.
    const auto go = [&](std::size_t i) { return Part(cells[i], cells[i]->_btnGo)->IsEnabled(); };
    EXPECT_EQ(Part(cells[0], cells[0]->_name)->Text(),
              UI::TranslationManager::GetTransResultById(10786));
    EXPECT_EQ(Part(cells[1], cells[1]->_name)->Text(),
              UI::TranslationManager::GetTransResultById(10787));
    EXPECT_FALSE(go(0));
    // The guild boss is unlocked, yet its button stays off as long as the guild is not promoted.
    EXPECT_FALSE(go(1));
    // A static hook, so it outlives this test and is set back to null below. `Show` has to run
    // again for the cells to ask it.
    UI::RaidBox::GuildPromoted = [] { return true; };
    approach->Show(kFirstEntry + 3);
    // The promotion concerns the guild boss alone; the raid's button still follows its missing
    // unlock.
    EXPECT_FALSE(go(0));
    EXPECT_TRUE(go(1));
    UI::RaidBox::GuildPromoted = nullptr;
    // A material without its own entry row keeps the path and logs.
    approach->Show(100004);
    EXPECT_EQ(approach->Path().back(), 100004u);
    // Going there leaves the vault for the raids or, for a guild's member, the guild boss.
    auto own = std::make_shared<Data::GuildData>();
    own->ID()->SetValue(7);
    Data::UserData::Instance().GuildData()->SetValue(own);
    Config::GodWordDropOut unknown;
    // A system the page does not know must leave the current menu alone. That is why this source
    // comes last in the list: it expects the `GuildBossMenu` opened by the source before it.
    unknown.set_system(999);
    for (const auto& [drop, menu] :
         {std::pair{&entryRow.dropout(0), "RaidMenu"},
          std::pair{&entryRow.dropout(1), "GuildBossMenu"},
          std::pair{static_cast<const Config::GodWordDropOut*>(&unknown), "GuildBossMenu"}}) {
        GodWordEntryApproach::GoToRaid(*drop);
        Step(10);
        ASSERT_NE(Main->CurrentMenu(), nullptr) << menu;
        // Looks for the menu's name inside the object's name, which may hold more than that.
        EXPECT_NE(Main->CurrentMenu()->GetGameObject()->Name().find(menu), std::string::npos)
            << Main->CurrentMenu()->GetGameObject()->Name();
    }
    Data::UserData::Instance().GuildData()->SetValue(nullptr);
}

// A craft's plain material (no part row of its own) is not followed: tapping it keeps the path and
// logs nothing; holding it shows the material's tip, gone as the finger lifts.
TEST_F(EntryPanelTest, APlainMaterialOfACraftShowsItsTipAndTakesNoStep) {
    std::vector<std::string> errors;
    const auto previous = Flint::FlintLog::SetSink(
        [&](platform::LogType level, std::string_view line, const platform::EngineObject*) {
            // Keeps just the errors that mention a god word, so unrelated messages during sign-in
            // and loading do not fail the test.
            if (level == platform::LogType::Error && line.find("god word") != std::string::npos)
                errors.emplace_back(line);
        });
    ShowGodWordEntry* entry = OpenEntry([](CharacterDataProto& r) { HoldEntries(r, 0); });
    ASSERT_NE(entry, nullptr);
    GodWordEntryApproach* approach = Part(entry, entry->_approach);
    // Entry 310001 is crafted from materials, so the panel shows its craft view, unlike 310004,
    // which has no materials and lists sources.
    approach->Show(kFirstEntry);
    ASSERT_TRUE(Active(Go(approach, approach->_compoundGo)));
    const auto& row = Config::WordsTable::Instance()->GetEntryConfig(kFirstEntry);
    ASSERT_GT(row.compound_size(), 0);
    const std::uint32_t material = row.compound(0).item();
    UI::ItemBox* cell = Part(approach, approach->_sources[0]);
    ASSERT_NE(cell, nullptr);
    Click(cell->GetGameObject());
    Step();
    // The path still holds nothing but the entry it was opened with; a followed material would
    // have been added behind it.
    EXPECT_EQ(approach->Path(), std::vector<std::uint32_t>{kFirstEntry});
    EXPECT_TRUE(Active(Go(approach, approach->_compoundGo)));
    auto* listener = platform::ui::UiEventListener::Get(cell->GetGameObject());
    // Press and release are sent separately, with frames after each, so the tip can be examined
    // while the finger is down.
    listener->OnPress(true);
    Step(3);
    UI::ItemInfoLogic* tip = UI::ItemInfoLogic::Instance();
    ASSERT_NE(tip, nullptr);
    // `ActiveInHierarchy` takes the parents into account, so the tip must really be on show and
    // not merely switched on under a hidden parent.
    EXPECT_TRUE(tip->GetGameObject()->ActiveInHierarchy());
    listener->OnPress(false);
    Step(3);
    EXPECT_FALSE(tip->GetGameObject()->ActiveInHierarchy());
    Flint::FlintLog::SetSink(previous);
    // The streamed part is evaluated only when the check fails, so `front()` is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front() << " (material " << material << ")";
}

// Evolution panel tests with a level condition of their own. The building ids are static data, so
// they are saved before the change and restored afterwards, or later tests in the same run would
// see them.
class EvolvePanelTest : public GodWordScreensTest {
protected:
    void SetUp() override {
        // The base runs first because it loads the sample limit table, which the `Load` below then
        // replaces.
        GodWordScreensTest::SetUp();
        saved = Config::UnlockConditionsTable::BuildingIds;
        Config::UnlockConditionsTable::BuildingIds[0] = 6;  // condition 1300 reads the vault
        // Level 3 asks for the vault at level 2.
        tables.Load<Config::GodWordsLimitTable>(R"({"Contents":{"1":{},"2":{},
            "3":{"Unlock":1300,"UnlockParam":2}}})");
    }
    void TearDown() override {
        Config::UnlockConditionsTable::BuildingIds = saved;
        GodWordScreensTest::TearDown();
    }
    // Returns the panel for the god word the page selects on opening; null if the page did not
    // open.
    ShowGodWordEvolve* Panel() {
        GodWordMenu* tab = OpenTab();
        return tab ? Part(tab, tab->_evolve) : nullptr;
    }
    std::array<std::uint32_t, 6> saved{};
};

TEST_F(EvolvePanelTest, TheViewsFollowTheLevelTheSlotsAndTheVault) {
    SignIn([](CharacterDataProto& r) { Own(r, {2}); });
    ShowGodWordEvolve* panel = Panel();
    ASSERT_NE(panel, nullptr);
    auto* evolve = Part(panel, panel->_btnEvolve);
    auto* condition = Go(panel, panel->_evolveCondition);
    EXPECT_TRUE(Active(Go(panel, panel->_evolveGo)));
    // The six slots are examined before the vault. While one is empty the button is off and the
    // vault condition is not mentioned, although it is not met either.
    EXPECT_FALSE(evolve->IsEnabled());  // a slot is empty
    EXPECT_FALSE(Active(condition));

    // Six filled slots leave the vault as the one obstacle: the button stays off, and the
    // condition now appears with its text.
    Data::StoreAppliers::SetLocalGodWord(Proto(11, 1, 2, 6));
    EXPECT_FALSE(evolve->IsEnabled());
    EXPECT_TRUE(Active(condition));
    EXPECT_FALSE(Part(panel, panel->_evolveCondition)->Text().empty());
    // Building 6 is the one that condition 1300 was pointed at in `SetUp`.
    const auto vault = Data::FindFirst(UserData::Instance().Buildings(),
                                       [](const Data::BuildingData& b) { return b.ID() == 6; });
    ASSERT_TRUE(vault);
    // Reaching level 2 meets `UnlockParam` 2. The panel watches the vault's level, so the button
    // comes on without the panel being opened again.
    vault->Level()->SetValue(2);
    EXPECT_TRUE(evolve->IsEnabled());
    EXPECT_FALSE(Active(condition));

    // The new level starts empty: later vault changes leave the button off.
    Data::StoreAppliers::SetLocalGodWord(Proto(11, 1, 3));
    EXPECT_TRUE(Active(Go(panel, panel->_fullLevelGo)));  // 3 is the top
    EXPECT_FALSE(Active(Go(panel, panel->_evolveGo)));
}

TEST_F(EvolvePanelTest, LevelOneWithoutSlotsShowsOnlyTheSuitsProperty) {
    SignIn([](CharacterDataProto& r) { Own(r, {1}); });
    ShowGodWordEvolve* panel = Panel();
    ASSERT_NE(panel, nullptr);
    auto* grid = Part(panel, panel->_grid);
    int rows = 0;
    // Counts active rows only, since the grid may keep unused ones switched off. A level 1 god
    // word without filled slots has no further bonus to list.
    for (int i = 0; i < grid->GetTransform()->ChildCount(); ++i)
        rows += grid->GetTransform()->GetChild(i)->GetGameObject()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(rows, 1);  // suit 1's Property is buff 1
    EXPECT_NE(Part(panel, panel->_title)->Text().find("1"), std::string::npos);
}

TEST_F(GodWordScreensTest, TheDetailMenuShowsOnlyAGodWordParameter) {
    SignIn();
    // No parameter, a number and a god word: the menu has to check the type of what it receives
    // and stay empty for the first two instead of failing.
    for (const auto& [param, filled] :
         {std::pair{UI::MenuBase::Param{}, false}, std::pair{UI::MenuBase::Param{42}, false},
          std::pair{UI::MenuBase::Param{Word(kSample)}, true}}) {
        GodWordDetailMenu* menu = nullptr;
        Main->popMenu<GodWordDetailMenu>(
            GodWordDetailMenu::MenuName, [&](GodWordDetailMenu* m) { menu = m; }, true, param);
        // The menu arrives through the callback, possibly some frames later, so the test waits for
        // the pointer before reading any part.
        ASSERT_TRUE(Arrived([&] { return menu != nullptr; }));
        Step();
        // The evolution panel's title serves as the sign of a filled menu: it has text just when a
        // god word was passed.
        EXPECT_EQ(
            !Part(Part(menu, menu->_evolve), Part(menu, menu->_evolve)->_title)->Text().empty(),
            filled);
        menu->unpopMe();
        Step(30);
    }
}

TEST_F(GodWordScreensTest, TheSupporterListShowsItsCareersSuitsAndGodWords) {
    SignIn([](CharacterDataProto& r) {
        // Ids 11 to 14 get levels 1, 3, 3, 2. Moving 11 to suit 5 gives it to the mage, and one
        // filled slot lifts 13 above 12, which has the same level.
        Own(r, {1, 3, 3, 2});
        r.mutable_godwords(0)->set_eid(5);  // a mage's suit
        Data::GodWordRecord::SetInserted(*r.mutable_godwords(2), 0, true);
    });
    struct Case {
        std::uint32_t supporter;
        std::uint32_t samples[2];
        std::vector<std::uint32_t> listed;
    };
    // Supporter 1001 lists 13, 12, 14 and supporter 1002 just 11. The first case is repeated at
    // the end to show that nothing from the other supporter's list remains.
    for (const Case& c : {Case{1001, {1, 2}, {13, 12, 14}}, Case{1002, {5, 6}, {11}},
                          Case{1001, {1, 2}, {13, 12, 14}}}) {
        EquipSupporterGodWordMenu* menu = nullptr;
        Main->popMenu<EquipSupporterGodWordMenu>(
            EquipSupporterGodWordMenu::MenuName, [&](EquipSupporterGodWordMenu* m) { menu = m; },
            true, UI::MenuBase::Param{UserData::Instance().GetSupporter(c.supporter)});
        ASSERT_TRUE(Arrived([&] { return menu != nullptr; }));
        Step();
        // The two boxes show the supporter's first and second suit, whatever the boxes are called:
        // 1 and 2 for supporter 1001, 5 and 6 for 1002.
        EXPECT_EQ(Part(menu, menu->_physicalBox)->Data()->Eid(), c.samples[0]);
        EXPECT_EQ(Part(menu, menu->_magicBox)->Data()->Eid(), c.samples[1]);
        std::vector<std::uint32_t> listed;
        for (const auto& w : menu->Listed())
            listed.push_back(w->Id());
        EXPECT_EQ(listed, c.listed) << c.supporter;
        // Inactive children count as well, so a spare or leftover row in the grid would fail here.
        EXPECT_EQ(Part(menu, menu->_grid)->GetTransform()->ChildCount(),
                  static_cast<int>(c.listed.size()));
        EXPECT_FALSE(Active(Go(menu, menu->_noItemSprite)));
        menu->unpopMe();
        Step(30);
    }
}

TEST_F(GodWordScreensTest, ACareerWithoutOwnedGodWordsOrASecondSuit) {
    SignIn([](CharacterDataProto& r) { Own(r, {}); });
    // A table whose Warrior has one suit: the second card hides.
    tables.Load<Config::GodWordsTable>(R"({"Contents":{"1":{"Career":1,"GodWords":[{"Level":1,
        "Compound1":310001,"Compound2":310002,"Compound3":310003,"Compound4":310004,
        "Compound5":310005,"Compound6":310006}]}}})");
    EquipSupporterGodWordMenu* menu = nullptr;
    Main->popMenu<EquipSupporterGodWordMenu>(
        EquipSupporterGodWordMenu::MenuName, [&](EquipSupporterGodWordMenu* m) { menu = m; }, true,
        UI::MenuBase::Param{UserData::Instance().GetSupporter(1001)});
    ASSERT_TRUE(Arrived([&] { return menu != nullptr; }));
    Step();
    EXPECT_TRUE(Active(Go(menu, menu->_noItemSprite)));
    // Owning no god word empties the list but not the suit cards: the first still shows its suit,
    // and the second is hidden because there is no suit for it.
    EXPECT_TRUE(Active(Go(menu, menu->_physicalBox)));
    EXPECT_FALSE(Active(Go(menu, menu->_magicBox)));
}

}  // namespace
}  // namespace Orvex::GodWords::Test
