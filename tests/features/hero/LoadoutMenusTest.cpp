// The loadout editor and choosers on the running local server: the buy entry and where a bought
// loadout lands, the edit buttons, the gem cells and the blocks below them, the artifact level,
// another player's set-up in view mode (its names escaped, an unknown artifact shown as none), and
// the chooser's rows, placeholder, confirm and close.
#include <gtest/gtest.h>

#include "HeroScreenFixture.h"
#include "data/hero/SkillTable.h"
#include "features/hero/ConfigEditorMenu.h"
#include "features/hero/ConfigSelectMenu.h"
#include "features/hero/ConfigSelector.h"
#include "features/hero/HeroFeature.h"
#include "features/hero/SkillBox.h"
#include "features/hero/UIShowOneBattleConfig.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/CommonMenuLogic.h"
#include "ui/popups/CommonMenuWithInput.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/UIShowPopUpItem.h"
#include "ui/widgets/UIShowPopUpList.h"

namespace Orvex::Hero::Test {
namespace {

// Repeated across sockets by the counting tests; the run of distinct ids in the cell test starts
// at 102003 and so never meets it.
constexpr std::uint32_t kGem = 102001;

// Each test first shapes the character record inside SignIn, then opens a menu and drives its
// members directly, and at last compares labels, the client's loadouts and the server's record.
// Store and Gems only edit the record they are handed, so they have to be called from the SignIn
// callback to reach the player.
class LoadoutMenusTest : public HeroScreenFixture {
protected:
    void SetUp() override {
        HeroScreenFixture::SetUp();
        HeroFeature::Install();
    }
    // `count` stored loadouts with ids from 1, each a copy of the record's set-up.
    static void Store(CharacterDataProto& r, int count) {
        // Clearing first makes the number exact: a count of 0 leaves no loadout at all, and entry
        // 0 of the field has id 1.
        r.clear_battleconfig();
        for (int i = 1; i <= count; ++i) {
            auto* loadout = r.add_battleconfig();
            loadout->set_id(static_cast<std::uint32_t>(i));
            loadout->set_name("L" + std::to_string(i));
            // Only the first skill and the artifact are copied; the other fields of the loadout
            // keep their proto defaults.
            loadout->set_skill1(r.skill1());
            loadout->set_artifact(r.artifact());
        }
        // Enough for any single purchase made here: the seventh slot at 700 leaves 4300.
        r.set_diamond(5000);
    }
    // Writes all 24 sockets, not just the listed ones, so an empty list takes off whatever gems
    // the sample record wears. The first entry goes to Gem1: {kGem, 0, kGem} fills Gem1 and Gem3
    // and zeroes the other 22.
    static void Gems(CharacterDataProto& r, const std::vector<std::uint32_t>& sockets) {
        for (int n = 1; n <= 24; ++n) {
            // The sockets are separate numbered fields, so they are looked up by name at run time.
            // Renaming one in the proto would still compile, but the lookup would return null
            // here.
            const auto* field =
                CharacterDataProto::descriptor()->FindFieldByName("Gem" + std::to_string(n));
            r.GetReflection()->SetUInt32(&r, field,
                                         n <= static_cast<int>(sockets.size())
                                             ? sockets[static_cast<std::size_t>(n - 1)]
                                             : 0);
        }
    }
    // An empty param opens the editor on the signed-in player; a param holding another UserData
    // opens it in view mode. The menu arrives through the callback, with the steps giving it time
    // to run; if it has not, the result is null, hence the callers' ASSERT_NE.
    ConfigEditorMenu* OpenEditor(UI::MenuBase::Param param = {}) {
        ConfigEditorMenu* editor = nullptr;
        Main->popMenu<ConfigEditorMenu>(
            ConfigEditorMenu::MenuName, [&editor](ConfigEditorMenu* m) { editor = m; }, true,
            std::move(param));
        Step(5);
        return editor;
    }
    // Walks the list until ItemAt gives null, so the result has the order of the entries as well
    // as their ids. Id 0 is the current set-up, 1 to 7 are stored loadouts and 8 is the buy entry.
    static std::vector<std::int32_t> EntryIds(const ConfigEditorMenu& editor) {
        std::vector<std::int32_t> ids;
        for (int i = 0; editor._popUpList->ItemAt(i); ++i)
            ids.push_back(editor._popUpList->ItemAt(i)->Id);
        return ids;
    }
    static std::vector<platform::GameObject*> GemCells(const ConfigEditorMenu& editor) {
        std::vector<platform::GameObject*> cells;
        for (platform::Transform* t : editor._gemGrid->GetChildList())
            cells.push_back(t->GetGameObject());
        return cells;
    }
    // Goes the player's way: choosing the buy entry brings up a confirm dialog in the Global
    // layer, and its OK button sends the request. A failed ASSERT leaves only this helper, so the
    // calling test still runs on to its own checks.
    void BuyInEditor(ConfigEditorMenu& editor) {
        editor.OnItemSelectd(editor._popUpItemBuy.Get());
        Step(2);
        auto* dialog = Global->getMenu<UI::CommonMenuLogic>();
        ASSERT_NE(dialog, nullptr);
        dialog->BtnOKClicked(nullptr);
        ASSERT_TRUE(Replied("/BattleConfig/BuyOneSlot"));
        Step(3);
    }
    // The chooser comes back without an InitMenu call; each test makes that call itself, with the
    // start id and callbacks it needs.
    ConfigSelectMenu* OpenChooser() {
        auto* chooser = Open<ConfigSelectMenu>(Main, ConfigSelectMenu::MenuName);
        Step(2);
        return chooser;
    }
};

// The price grows by 100 with each slot: with six stored the next is the seventh, 7 * 100 = 700,
// and 5000 - 700 leaves 4300 on the server.
TEST_F(LoadoutMenusTest, TheSeventhSlotIsBoughtAtItsPriceAndTheBuyEntryGoes) {
    SignIn([](CharacterDataProto& r) { Store(r, 6); });
    ConfigEditorMenu* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(EntryIds(*editor), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 8}));
    EXPECT_EQ(editor->_popUpItemBuy->DescriptionText, "X700");
    EXPECT_FALSE(editor->EditButtonsShown());  // the current set-up is chosen at the start

    BuyInEditor(*editor);
    EXPECT_EQ(Stored().diamond(), 4300);
    EXPECT_EQ(EntryIds(*editor), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    // The editor keeps its pointer to the buy entry after the last purchase; the object is only
    // switched off and dropped from the list.
    EXPECT_FALSE(editor->_popUpItemBuy->GetGameObject()->ActiveSelf());
    ASSERT_NE(editor->ActiveItem(), nullptr);
    // A purchase also chooses the new loadout, which is what brings up the edit buttons.
    EXPECT_EQ(editor->ActiveItem()->Id, 7);
    EXPECT_TRUE(editor->EditButtonsShown());
}

// The lower end of the price range: the first slot costs 100, and once it is bought the buy entry
// must be relabelled for the second at 200. The new entry goes between the current set-up and the
// buy entry.
TEST_F(LoadoutMenusTest, WithNoneStoredTheBoughtLoadoutFollowsTheCurrentSetUp) {
    SignIn([](CharacterDataProto& r) { Store(r, 0); });
    ConfigEditorMenu* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(EntryIds(*editor), (std::vector<std::int32_t>{0, 8}));
    EXPECT_EQ(editor->_popUpItemBuy->DescriptionText, "X100");
    BuyInEditor(*editor);
    EXPECT_EQ(EntryIds(*editor), (std::vector<std::int32_t>{0, 1, 8}));
    EXPECT_EQ(editor->_popUpItemBuy->DescriptionText, "X200");
    EXPECT_TRUE(editor->EditButtonsShown());
    // Choosing the current set-up hides the edit buttons again.
    editor->OnItemSelectd(editor->_popUpList->ItemAt(0));
    EXPECT_FALSE(editor->EditButtonsShown());
    EXPECT_EQ(editor->ActiveItem()->Id, 0);
}

TEST_F(LoadoutMenusTest, TheEditButtonsRenameSaveAndApplyTheChosenLoadout) {
    SignIn([](CharacterDataProto& r) { Store(r, 1); });
    ConfigEditorMenu* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    // List positions are one ahead of the stored ones, as the current set-up takes position 0:
    // ItemAt(1) is the loadout that Loadout(0) and battleconfig(0) return.
    editor->OnItemSelectd(editor->_popUpList->ItemAt(1));
    ASSERT_TRUE(editor->EditButtonsShown());

    // The input keeps 5 characters; the name goes out as typed and shows escaped.
    Click(editor->_btnChangeName.Get());
    Step(2);
    auto* input = Global->getMenu<UI::CommonMenuWithInput>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->InputText->Value(), "L1");
    input->InputText->SetValue("[b]Tank1");
    // The limit counts markup too: of the eight characters set, the five kept are the three of the
    // tag and two of the name.
    EXPECT_EQ(input->InputText->Value(), "[b]Ta");
    input->BtnOKClicked(nullptr);
    ASSERT_TRUE(Replied("/BattleConfig/ModifyName"));
    EXPECT_EQ(Stored().battleconfig(0).name(), "[b]Ta");
    EXPECT_EQ(Loadout(0)->name(), "[b]Ta");
    // The editor's active item and the list's own are both checked, so a rename that reaches only
    // one of them fails here.
    for (UI::UIShowPopUpItem* shown : {editor->ActiveItem(), editor->_popUpList->ActiveItem()}) {
        auto* label =
            shown->GetGameObject()->Find("DescriptionText")->GetComponent<platform::ui::UiLabel>();
        EXPECT_EQ(Text(label), UI::NewUIText::EscapeMarkup("[b]Ta"));
    }

    Click(editor->_btnSave.Get());
    ASSERT_TRUE(Replied("/BattleConfig/Update"));
    ASSERT_FALSE(hero->bars.empty());
    // The expected text means "saved successfully".
    EXPECT_EQ(hero->bars.back(), "保存成功");
    Click(editor->_btnApply.Get());
    ASSERT_TRUE(Replied("/BattleConfig/ApplyConfig"));
    // Choosing the current set-up leaves nothing to rename, save or apply.
    editor->OnItemSelectd(editor->_popUpList->ItemAt(0));
    // Called directly because the buttons are hidden by now. The steps give a wrongly sent request
    // time to arrive, and the count stays at the one from the click above.
    editor->ApplyConfig();
    Step(5);
    EXPECT_EQ(Requests("/BattleConfig/ApplyConfig"), 1u);
}

TEST_F(LoadoutMenusTest, RegainingTheFocusRedrawsOnlyAStoredLoadout) {
    SignIn([](CharacterDataProto& r) { Store(r, 1); });
    ConfigEditorMenu* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    auto skillName = [editor] {
        return Text(editor->_skill1->GetGameObject()
                        ->Find("SkillName")
                        ->GetComponent<platform::ui::UiLabel>());
    };
    const std::string current = skillName();
    // The current set-up is not redrawn: a changed skill slot shows only after choosing again.
    UserData::Instance().Skill(1)->SetValue(UserData::Instance().GetSkill(502));
    // Slot 1 now holds 502, yet the label keeps the old name, since entry 0 is the chosen one.
    editor->OnMenuFocusChange(true);
    EXPECT_EQ(skillName(), current);

    editor->OnItemSelectd(editor->_popUpList->ItemAt(1));
    EXPECT_EQ(skillName(), current);  // the stored copy still holds the first skill
    // Changes the client's copy of the loadout only, so nothing but a redraw can bring the new
    // name to the label. Losing the focus must not cause one; regaining it must.
    Loadout(0)->set_skill1(502);
    editor->OnMenuFocusChange(false);
    EXPECT_EQ(skillName(), current);
    editor->OnMenuFocusChange(true);
    EXPECT_NE(skillName(), current);
}

TEST_F(LoadoutMenusTest, SkillBoxesShowTheRuneOfASlotAndTheTextsOfAnEmptyOne) {
    SignIn([](CharacterDataProto& r) {
        for (auto& skill : *r.mutable_skills()) {
            // The rune belongs to the skill, not to the slot: slot 1 shows it because 501 is
            // assigned there below.
            if (skill.id() == 501)
                skill.set_rune(1201);
        }
        r.set_skill1(501);
        // A skill id of 0 empties the slot.
        r.set_skill3(0);
    });
    ConfigEditorMenu* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    auto text = [](OpponentSkillBox* box, const char* part) {
        return Text(box->GetGameObject()->Find(part)->GetComponent<platform::ui::UiLabel>());
    };
    const auto skills = Config::SkillTable::Instance();
    EXPECT_EQ(text(editor->_skill1.Get(), "SkillName"),
              skills->GetName(skills->GetSkillInfoById(501)));
    // Any text but the empty-rune one passes, so the check does not depend on the rune's name.
    EXPECT_NE(text(editor->_skill1.Get(), "RuneName"),
              UI::TranslationManager::GetTransResultById(OpponentSkillBox::kEmptyRuneText));
    EXPECT_TRUE(editor->_skill1->GetGameObject()->Find("RuneIcon")->ActiveSelf());
    EXPECT_EQ(text(editor->_skill3.Get(), "SkillName"),
              UI::TranslationManager::GetTransResultById(SkillBox::kNoneText));
    EXPECT_EQ(text(editor->_skill3.Get(), "RuneName"),
              UI::TranslationManager::GetTransResultById(OpponentSkillBox::kEmptyRuneText));
}

TEST_F(LoadoutMenusTest, GemCellsCountEachIdOnceAndMoveTheBlocksBelowThem) {
    struct Case {
        std::vector<std::uint32_t> sockets;
        std::size_t cells;
        int rows;
    };
    std::vector<std::uint32_t> thirteen;
    // Gives 102003 to 102015, all different, so each needs a cell of its own.
    for (std::uint32_t i = 0; i < 13; ++i)
        thirteen.push_back(102003 + i);
    // Two sockets with one id make a single cell, thirteen ids fill three rows, and no gems still
    // take up the height of one row, where the no-gem note stands.
    for (const Case& c : {Case{{kGem, 0, kGem}, 1, 1}, Case{thirteen, 13, 3}, Case{{}, 0, 1}}) {
        SCOPED_TRACE(c.cells);
        SignIn([&c](CharacterDataProto& r) {
            Store(r, 0);
            Gems(r, c.sockets);
            // With the bag empty, the worn gems are the only ones the player can own.
            r.clear_items();
        });
        ConfigEditorMenu* editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        const auto cells = GemCells(*editor);
        ASSERT_EQ(cells.size(), c.cells);
        EXPECT_EQ(editor->_noGem->ActiveSelf(), c.cells == 0);
        const float height = editor->_gemGrid->CellHeight();
        // Both blocks move down by one cell height per row from fixed starts of -1 and -515, so
        // with three rows they sit at -1 - 3 * height and -515 - 3 * height, always 514 apart.
        EXPECT_FLOAT_EQ(editor->_inBattle->GetTransform()->LocalPosition().y,
                        -1.0f - static_cast<float>(c.rows) * height);
        EXPECT_FLOAT_EQ(editor->_inAssist->GetTransform()->LocalPosition().y,
                        -515.0f - static_cast<float>(c.rows) * height);
        if (c.cells == 1) {  // both worn, so both owned
            EXPECT_FALSE(cells[0]->Find("LostTag")->ActiveSelf());
        }
        // The editor is closed and given time to go before the next round signs in again and opens
        // its own.
        editor->unpopMe();
        Step(30);
    }
}

TEST_F(LoadoutMenusTest, TwoGemsOfOneIdShowTheShortageWhenThePlayerOwnsOne) {
    // Another player's set-up with two of one gem, against the gems the signed-in player owns.
    for (const auto& [held, lost] : {std::pair{1, true}, std::pair{2, false}}) {
        SCOPED_TRACE(held);
        // The init capture makes an ordinary variable of the structured binding, which lambdas
        // could not capture directly before C++20.
        SignIn([held = held](CharacterDataProto& r) {
            // Worn gems count as owned, so the player's sockets are emptied to leave exactly
            // `held` gems in the bag.
            Gems(r, {});
            r.clear_items();
            TestSupport::HoldItem(r, kGem, held);
        });
        auto other = std::make_shared<UserData>();
        // Two sockets apart from each other need two gems: one held leaves a shortage and shows
        // the tag, two held do not.
        other->Gem(1)->SetValue(kGem);
        other->Gem(5)->SetValue(kGem);
        ConfigEditorMenu* editor = OpenEditor({other});
        ASSERT_NE(editor, nullptr);
        const auto cells = GemCells(*editor);
        ASSERT_EQ(cells.size(), 1u);
        auto* count = cells[0]->Find("Count")->GetComponent<platform::ui::UiLabel>();
        EXPECT_EQ(Text(count), "x2");
        EXPECT_EQ(cells[0]->Find("LostTag")->ActiveSelf(), lost);
        editor->unpopMe();
        Step(30);
    }
}

TEST_F(LoadoutMenusTest, ViewModeShowsAnotherPlayersSetUpEscapedAndWithoutUnknownArtifacts) {
    SignIn();
    struct Case {
        std::uint32_t artifact, level;
        std::string levelText;
        bool logged;
    };
    // The label shows the levels gained above the first: level 4 gives +3 and level 1 gives
    // nothing. An id that is not in the artifact table gives no text whatever its level, and logs
    // an error.
    for (const Case& c :
         {Case{7, 4, "+3", false}, Case{7, 1, "", false}, Case{424242, 3, "", true}}) {
        SCOPED_TRACE(c.artifact);
        // Emptied each round, so that the check for a logged error cannot pass on one left from an
        // earlier round.
        Errors.clear();
        auto other = std::make_shared<UserData>();
        other->Name()->SetValue(std::string("[b]Rival[/b]"));
        auto artifact = std::make_shared<Data::ArtifactData>();
        artifact->SetID(c.artifact);
        artifact->Level()->SetValue(c.level);
        other->Artifact()->SetValue(artifact);
        ConfigEditorMenu* editor = OpenEditor({other});
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(Text(editor->_name.Get()), UI::NewUIText::EscapeMarkup("[b]Rival[/b]"));
        // Makes sure the escape really alters this name; otherwise the check above would also pass
        // for a raw one.
        EXPECT_NE(Text(editor->_name.Get()), "[b]Rival[/b]");
        EXPECT_TRUE(editor->_name->GetGameObject()->ActiveSelf());
        // In view mode the name stands in for the list of loadouts, which is hidden.
        EXPECT_FALSE(editor->_popUpList->GetGameObject()->ActiveSelf());
        EXPECT_EQ(Text(editor->_artifactLv.Get()), c.levelText);
        if (c.logged) {
            EXPECT_EQ(editor->_artifactSprite->SpriteName(), "");
            EXPECT_EQ(Text(editor->_artifactName.Get()), "");
            EXPECT_FALSE(Errors.empty());
        } else {
            EXPECT_NE(editor->_artifactSprite->SpriteName(), "");
        }
        editor->unpopMe();
        Step(30);
    }
}

TEST_F(LoadoutMenusTest, StoredNamesAreShownEscapedInTheList) {
    SignIn([](CharacterDataProto& r) {
        Store(r, 1);
        r.mutable_battleconfig(0)->set_name("[ff0000]x");
    });
    ConfigEditorMenu* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    auto* entry = editor->_popUpList->ItemAt(1);
    ASSERT_NE(entry, nullptr);
    // The entry keeps the raw name, and only the label gets the escaped form. Code that reads
    // DescriptionText back therefore gets what was stored.
    EXPECT_EQ(entry->DescriptionText, "[ff0000]x");
    auto* label =
        entry->GetGameObject()->Find("DescriptionText")->GetComponent<platform::ui::UiLabel>();
    EXPECT_EQ(Text(label), UI::NewUIText::EscapeMarkup("[ff0000]x"));
}

TEST_F(LoadoutMenusTest, TheChooserShowsAPlaceholderUntilSevenAreStored) {
    for (int stored : {6, 7}) {
        SCOPED_TRACE(stored);
        SignIn([stored](CharacterDataProto& r) { Store(r, stored); });
        ConfigSelectMenu* chooser = OpenChooser();
        ASSERT_NE(chooser, nullptr);
        chooser->InitMenu(2, {});
        // The extra row is the current set-up. The placeholder is not among the items: with six
        // stored there are seven rows and a placeholder beside them, with seven stored eight rows
        // and none.
        EXPECT_EQ(chooser->AllItems().size(), static_cast<std::size_t>(stored) + 1);
        platform::GameObject* placeholder = chooser->_grid->GetGameObject()->Find("NotBought");
        EXPECT_EQ(placeholder != nullptr, stored == 6);
        if (placeholder) {
            // The placeholder cannot be chosen, as its toggle is disabled.
            EXPECT_FALSE(placeholder->Find("SelectToggle")
                             ->GetComponent<platform::ui::UiToggle>()
                             ->Enabled());
        }
        Step(2);
        EXPECT_EQ(chooser->SelectId(), 2u);
        chooser->unpopMe();
        Step(30);
    }
}

TEST_F(LoadoutMenusTest, TheChooserAnswersTheConfirmedIdOrMinusOneOnClose) {
    SignIn([](CharacterDataProto& r) { Store(r, 2); });
    // Closed by its background: an awaiting caller gets -1.
    ConfigSelectMenu* chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    platform::Task<std::int32_t> answer = chooser->InitMenuAsync(1);
    Step(2);
    Click(chooser->_trigger.Get());
    Step(2);
    ASSERT_TRUE(answer.IsCompleted());
    // -1 keeps a closed chooser apart from a confirmed 0, which is a valid answer.
    EXPECT_EQ(answer.Result(), -1);
    Step(30);

    // After InitMenu a close calls nothing; an unmatched start confirms 0, a toggled row its id.
    chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    // Shared by the three choosers that follow and never cleared, so each check sees the earlier
    // answers too, and a callback fired by the last close would show as a third entry.
    std::vector<std::uint32_t> confirmed;
    chooser->InitMenu(
        99, [&confirmed](std::uint32_t id) { confirmed.push_back(id); },
        [](const Data::DbSimpleUserData& d) { return d.id() != 2; });
    Step(2);
    for (const auto& row : chooser->AllItems())
        EXPECT_EQ(row->SelectToggle()->Value(), false);
    // The predicate leaves loadout 2 cyan and untouchable.
    EXPECT_EQ(chooser->AllItems()[2]->DescriptionIcon()->GetColor(), (platform::Color{0, 1, 1, 1}));
    // The colour alone would not stop a click; the disabled collider does.
    EXPECT_FALSE(chooser->AllItems()[2]
                     ->SelectToggle()
                     ->GetGameObject()
                     ->GetComponent<platform::ui::UiCollider>()
                     ->Enabled());
    chooser->ClickConfirm();
    EXPECT_EQ(confirmed, (std::vector<std::uint32_t>{0}));
    Step(30);

    chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    chooser->InitMenu(0, [&confirmed](std::uint32_t id) { confirmed.push_back(id); });
    Step(2);
    // No predicate is passed this time, so loadout 2 may be chosen; its row index equals its id
    // because the current set-up is row 0.
    chooser->AllItems()[2]->SelectToggle()->SetValue(true);
    chooser->ClickConfirm();
    EXPECT_EQ(confirmed, (std::vector<std::uint32_t>{0, 2}));
    Step(30);

    chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    chooser->InitMenu(0, [&confirmed](std::uint32_t id) { confirmed.push_back(id); });
    Click(chooser->_trigger.Get());
    Step(30);
    EXPECT_EQ(confirmed.size(), 2u);
}

TEST_F(LoadoutMenusTest, TheCompactChooserStartsOnItsLoadoutAndFillsOnlyOnce) {
    SignIn([](CharacterDataProto& r) { Store(r, 2); });
    struct Case {
        std::uint32_t configId;
        std::int32_t reported;
    };
    // Id 2 is stored and is reported as chosen; 9 is not, so the selector falls back to the
    // current set-up, 0.
    for (const Case& c : {Case{2, 2}, Case{9, 0}}) {
        SCOPED_TRACE(c.configId);
        // The selector's object is built by hand, with the list, its holder and the entry prefab
        // in place before the selector component is added, so it finds them however early it
        // looks.
        platform::GameObject* go = platform::GameObject::Create("Selector", Root);
        platform::GameObject* list = platform::GameObject::Create("_popUpList", go);
        list->AddComponent<UI::UIShowPopUpList>();
        platform::GameObject::Create("_dropDownHolder", list);
        platform::GameObject* entry = platform::GameObject::Create("_popUpItemPrefab", go);
        entry->AddComponent<UI::UIShowPopUpItem>();
        auto* selector = go->AddComponent<ConfigSelector>();
        std::vector<std::int32_t> reported;
        auto onSelect = [&reported](UI::UIShowPopUpItem* item) { reported.push_back(item->Id); };
        selector->Init(onSelect, c.configId,
                       [](const Data::DbSimpleUserData& d) { return d.id() != 1; });
        // This second call asks for another loadout and gives no predicate, and both must be
        // ignored: one selection is reported in all, the list ends after entry 2 instead of being
        // filled twice, and entry 1 stays untouchable.
        selector->Init(onSelect, 1);
        EXPECT_EQ(reported, (std::vector<std::int32_t>{c.reported}));
        ASSERT_NE(selector->PopUpList()->ItemAt(2), nullptr);
        EXPECT_EQ(selector->PopUpList()->ItemAt(3), nullptr);
        EXPECT_FALSE(selector->PopUpList()
                         ->ItemAt(1)
                         ->GetGameObject()
                         ->GetComponent<platform::ui::UiCollider>()
                         ->Enabled());
        // Removed within the round, since its callback refers to this round's `reported`.
        platform::GameObject::Destroy(go);
        Step(1);
    }
}

}  // namespace
}  // namespace Orvex::Hero::Test
