// The supporter-artifact screens on the local server with the sample gear: the name rule and the
// list cell, the detail's duplicate choice, upgrade, lock and take-off, the equip screen's list
// order and choices, and a PNG of the equip screen.
#include <gtest/gtest.h>

#include "ArtifactFixture.h"
#include "data/gear/EquipSupporterArtifactMsg.h"
#include "data/gear/SupporterRecord.h"
#include "framework/ChildRefList.h"
#include "features/gear/artifacts/EquipSupporterArtifactMenu.h"
#include "features/gear/artifacts/SupporterArtifactBoxTavern.h"
#include "features/gear/artifacts/SupporterArtifactDetail.h"
#include "features/gear/artifacts/SupporterArtifactLayouts.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSprite.h"
#include "state/records/SupporterArtifactData.h"
#include "state/records/SupporterArtifactDataForUI.h"
#include "state/records/SupporterData.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/SupporterCardSeams.h"

namespace Orvex::Artifacts::Test {
namespace {

using Data::SupporterArtifactDataForUI;
using platform::GameObject;

// Opens the detail and equip menus in a running UI and checks what a player's choices do to the
// widgets, the user data and the server's record. Tests that need gear sign in first, then open a
// menu through OpenDetail or OpenEquip, and mostly press buttons by calling their click handlers
// directly. Effects due at once are checked without a step, while effects of a reply are awaited
// with Arrived. The equip messages published on the default broker collect in one list, which
// SetUp starts to fill and TearDown stops filling.
class SupporterArtifactScreensTest : public ArtifactFixture {
protected:
    void SetUp() override {
        ArtifactFixture::SetUp();
        Supporters::SupporterCardSeams::Reset();
        SupporterArtifactLayouts::Install();
        // The callback holds this, so the subscription must not outlive the fixture: a later
        // publish would write into a destroyed vector.
        watch = platform::rx::MessageBroker::Default()
                    .Receive<Data::EquipSupporterArtifactMsg>()
                    .Subscribe([this](const auto& m) { messages.push_back(m); });
    }
    void TearDown() override {
        // Disposed before the base teardown, so nothing published while that runs reaches the
        // list.
        watch.Dispose();
        Supporters::SupporterCardSeams::Reset();
        ArtifactFixture::TearDown();
    }
    // Uses find, so an unknown id gives null and leaves the cache as it was.
    static std::shared_ptr<SupporterArtifactDataForUI> Wrapper(std::uint32_t id) {
        const auto& cache = UserData::Instance().CachedSupporterArtifacts();
        const auto found = cache.find(id);
        return found == cache.end() ? nullptr : found->second;
    }
    // Answers the open question: yes is its right button, no the back key.
    void Answer(bool yes) {
        // The question must already be open, which is why callers step after the click. A failed
        // ASSERT here leaves only this helper, and the calling test goes on.
        auto* question = Main->getMenu<UI::WhetherMenu>();
        ASSERT_NE(question, nullptr);
        Click(yes ? question->GetTransform()->Find("btnRight")->GetGameObject()
                  : UI::UIManager::CurrentBackButton());
        Settle();
    }
    SupporterArtifactDetailMenu* OpenDetail(UI::MenuBase::Param param) {
        // The menu arrives through a callback, perhaps some steps later. The result sits in a
        // shared pointer that the callback also owns, so a call after the loop has given up still
        // writes to live memory.
        auto opened = std::make_shared<SupporterArtifactDetailMenu*>(nullptr);
        Main->popMenu<SupporterArtifactDetailMenu>(
            SupporterArtifactDetailMenu::MenuName,
            [opened](SupporterArtifactDetailMenu* m) { *opened = m; }, true, std::move(param));
        // Waits at most 60 steps. If the menu has not come by then the result is null, so callers
        // assert on it before use.
        for (int i = 0; i < 60 && !*opened; ++i)
            Step();
        Step();
        return *opened;
    }
    EquipSupporterArtifactMenu* OpenEquip(std::uint32_t supporter, std::uint32_t slot) {
        auto* menu = Open<EquipSupporterArtifactMenu>(Main, EquipSupporterArtifactMenu::MenuName);
        if (!menu)
            return nullptr;
        // Opening alone does not fill the screen: Init gives it the supporter and the slot, and
        // the list may be read only once Built has completed. Null means that the menu did not
        // open or was not built in time.
        menu->Init(UserData::Instance().GetSupporter(supporter), slot);
        if (!Arrived([&] { return menu->Built().IsCompleted(); }))
            return nullptr;
        return menu;
    }
    // Reads the view's data list, not its cells, so the ids come in list order.
    static std::vector<std::uint32_t> Ids(const EquipSupporterArtifactMenu& menu) {
        std::vector<std::uint32_t> ids;
        for (const auto& w : menu._view.Get(menu.GetGameObject())->Listed())
            ids.push_back(w->Data()->ID());
        return ids;
    }

    std::vector<Data::EquipSupporterArtifactMsg> messages;
    platform::rx::Disposable watch;
};

// The second case drops the space before the mark. The third holds two marks: Ⅰ is the one taken
// and already ends the name, so nothing changes, whereas moving the leftmost one, Ⅱ, would give
// SwordⅠⅡ.
TEST_F(SupporterArtifactScreensTest, NameRuleMovesTheFirstMarkInTableOrder) {
    struct Case {
        const char* name;
        const char* shown;
    } cases[] = {
        {"Plain", "Plain"},
        {"Sword Ⅲ", "SwordⅢ"},
        {"ⅡSwordⅠ", "ⅡSwordⅠ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SupporterArtifactBox::GetNameTranslation(c.name), c.shown) << c.name;
}

TEST_F(SupporterArtifactScreensTest, CellStarsRankAndStaticLevelEvents) {
    SignIn();
    GameObject* root = platform::GameObject::Create("CellRoot");
    SupporterArtifactBoxTavern* cell = SupporterArtifactLayouts::BuildCell(*root);
    int events = 0;
    auto heard = cell->OnArtifactLevelChange.Subscribe([&](std::uint32_t) { ++events; });
    const auto piece = UserData::Instance().GetSupporterArtifact(43);  // needs rank 5
    cell->SetDescription(piece, {});
    // Supporter 1001 has rank 2, below the 5 that piece 43 needs, so the rank label shows and the
    // arrange button is disabled.
    cell->SetEquipLevel(*UserData::Instance().GetSupporter(1001));
    auto* rank = cell->_equipLevel.Get(root);
    EXPECT_TRUE(rank->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(cell->_btnArrange.Get(root)->IsEnabled());
    const auto stars = Flint::ChildRefList<platform::ui::UiSprite>::Live(cell->_stars, root);
    // Star i is lit when i is below the level: level 0 lights none, and level 9 lights the first
    // nine, or all of them if the cell has fewer.
    for (std::uint32_t level : {0u, 9u}) {
        piece->Level()->SetValue(level);
        for (std::size_t i = 0; i < stars.size(); ++i)
            EXPECT_EQ(stars[i]->SpriteName(), i < level ? "imgStar_1" : "imgStar_2") << level;
    }
    // One event for each of the two levels set; describing the piece adds none.
    EXPECT_EQ(events, 2);
    // Two per-level effects: reaching level 3 replays only the general one.
    GameObject* general = cell->_upgradeSkillEffect.Get(root);
    std::vector<GameObject*> perLevel{GameObject::Create("Level1", root),
                                      GameObject::Create("Level2", root)};
    cell->_upgradeSkillEffects = Flint::ChildRefList<GameObject>::Of(perLevel);
    cell->SetDescription(piece, {});
    // All three are switched off first, so one found active afterwards was switched on by the
    // level change.
    for (GameObject* go : {general, perLevel[0], perLevel[1]})
        go->SetActive(false);
    piece->Level()->SetValue(3);
    EXPECT_TRUE(general->ActiveSelf());
    EXPECT_FALSE(perLevel[0]->ActiveSelf() || perLevel[1]->ActiveSelf());
    // The per-level effect is picked by level minus one: level 2 plays index 1, while level 3
    // would need index 2, which a list of two does not have.
    piece->Level()->SetValue(2);
    EXPECT_TRUE(perLevel[1]->ActiveSelf());
    cell->_static = true;
    cell->SetDescription(piece, {});
    piece->Level()->SetValue(4);
    // Levels 3 and 2 brought the count from 2 to 4. Level 4 was set with the cell static and adds
    // nothing.
    EXPECT_EQ(events, 4);
    // A preview hides the lost tag; a piece with ID 0 shows it.
    cell->SetDescription(SupporterArtifactDataForUI::Preview(3001)->Data(), {});
    EXPECT_FALSE(cell->_lostTag.Get(root)->ActiveSelf());
    auto lost = std::make_shared<Data::SupporterArtifactData>();
    lost->SetEID(3001);
    cell->SetDescription(lost, {});
    EXPECT_TRUE(cell->_lostTag.Get(root)->ActiveSelf());
    // The callback refers to the local counter, so it is released before the counter goes out of
    // scope.
    heard.Dispose();
}

TEST_F(SupporterArtifactScreensTest, DetailUpgradesWithTheSmallestFreeDuplicateAndLocks) {
    SignIn([](CharacterDataProto& r) {
        // A second free duplicate with a larger id, a locked one and a level-2 one.
        for (auto [id, level, locked] :
             {std::tuple{60u, 1u, false}, std::tuple{61u, 1u, true}, std::tuple{62u, 2u, false}}) {
            auto* p = r.add_supporterartifacts();
            p->set_id(id);
            p->set_eid(3101);
            p->set_level(level);
            p->set_locked(locked);
        }
    });
    auto* menu = OpenDetail({Wrapper(31)});
    ASSERT_NE(menu, nullptr);
    SupporterArtifactDetail* detail = menu->_detail.Get(menu->GetGameObject());
    ASSERT_EQ(detail->Shown(), Wrapper(31));
    // Pieces 42 and 60 are both free, and the smaller id wins.
    EXPECT_EQ(detail->SelectedArtifactId(), 42u);
    // Two usable duplicates against the one an upgrade takes. Piece 61 is left out because it is
    // locked, and 62 because it is level 2.
    EXPECT_EQ(detail->_artifactCount.Get(detail->GetGameObject())->Text(), "2/1");

    detail->_btnUpgrade.Get(detail->GetGameObject())->OnClick();
    ASSERT_TRUE(
        Arrived([] { return UserData::Instance().GetSupporterArtifact(31)->GetLevel() == 3; }));
    // The upgrade used up the selected duplicate, so the selection moves on to 60.
    EXPECT_FALSE(UserData::Instance().GetSupporterArtifact(42));
    EXPECT_EQ(detail->SelectedArtifactId(), 60u);

    detail->_btnLock.Get(detail->GetGameObject())->OnClick();
    ASSERT_TRUE(
        Arrived([] { return UserData::Instance().GetSupporterArtifact(31)->Locked()->Value(); }));
    EXPECT_TRUE(detail->_locked.Get(detail->GetGameObject())->ActiveSelf());

    // A reused panel on another piece no longer follows the first.
    detail->Init(Wrapper(34));
    // Level 5 hides the upgrade part, as the check on 34 below shows. If the panel still listened
    // to 31, this line would hide it too early.
    UserData::Instance().GetSupporterArtifact(31)->Level()->SetValue(5);
    EXPECT_TRUE(detail->_skillUpgrade.Get(detail->GetGameObject())->ActiveSelf());
    UserData::Instance().GetSupporterArtifact(34)->Level()->SetValue(5);
    EXPECT_FALSE(detail->_skillUpgrade.Get(detail->GetGameObject())->ActiveSelf());
}

TEST_F(SupporterArtifactScreensTest, TakeOffClosesAndPublishesBeforeTheReply) {
    SignIn();
    auto* menu = OpenDetail({Wrapper(41)});  // worn by 1002 in slot 2
    ASSERT_NE(menu, nullptr);
    SupporterArtifactDetail* detail = menu->_detail.Get(menu->GetGameObject());
    detail->_btnUnequip.Get(detail->GetGameObject())->OnClick();
    // No step has run since the click, so this message cannot come from the reply. Artifact id 0
    // stands for an emptied slot.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].supporterId, 1002u);
    EXPECT_EQ(messages[0].artifactId, 0u);
    EXPECT_EQ(Main->getMenu<SupporterArtifactDetailMenu>(), nullptr);
    // The second message comes later, and by then the supporter's slot in the user data is empty.
    ASSERT_TRUE(Arrived([&] { return messages.size() == 2; }));
    EXPECT_EQ(UserData::Instance().GetSupporter(1002)->GetArtifactBySlot(2), 0u);
}

TEST_F(SupporterArtifactScreensTest, DetailOfAPreviewCountsOwnedDuplicatesAndBadInputOpensEmpty) {
    SignIn();
    auto* menu = OpenDetail({SupporterArtifactDataForUI::Preview(3101)});
    ASSERT_NE(menu, nullptr);
    menu->ShowAsFirstGain();
    SupporterArtifactDetail* detail = menu->_detail.Get(menu->GetGameObject());
    EXPECT_EQ(detail->SelectedArtifactId(), 42u);
    // Checked in the hierarchy, so the button also counts as hidden when a parent is what is
    // switched off.
    EXPECT_FALSE(
        detail->_btnLock.Get(detail->GetGameObject())->GetGameObject()->ActiveInHierarchy());
    // The first detail is closed and given two steps, so the next OpenDetail does not meet it
    // still open.
    menu->unpopMe();
    Step(2);

    // The parameter holds a string where the detail expects a wrapper. The menu still opens, but
    // shows no piece and logs the reason.
    auto* empty = OpenDetail({std::string("31")});
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->_detail.Get(empty->GetGameObject())->Shown(), nullptr);
    EXPECT_TRUE(Logged("no supporter artifact wrapper"));
}

TEST_F(SupporterArtifactScreensTest, EquipScreenListsOrdersAndMovesAfterTheQuestion) {
    SignIn();
    // 1001 (Warrior, rank 2), slot 2: no Mage piece and no slot-1 one; its own 34 first, then the
    // other piece it can wear (41, worn by 1002), then 43 (rank 5).
    auto* menu = OpenEquip(1001, 2);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Ids(*menu), (std::vector<std::uint32_t>{34, 41, 43}));
    EXPECT_EQ(menu->_view.Get(menu->GetGameObject())->Current(), 34u);

    // Choosing 41 asks 10733; no sends nothing and keeps the menu.
    SupporterArtifactBoxTavern* cell = nullptr;
    // The click handler takes a cell, not an id, so the cell showing 41 is looked up among the
    // displayed ones; items of another type or without data are passed over.
    for (const auto& [index, item] : menu->_view.Get(menu->GetGameObject())->ShowedList()) {
        auto* c = dynamic_cast<SupporterArtifactBoxTavern*>(item);
        if (c && c->Data() && c->Data()->ID() == 41)
            cell = c;
    }
    ASSERT_NE(cell, nullptr);
    menu->OnClick(cell);
    Step(2);
    // Taken with the question open, as the baseline that answering no must leave unchanged.
    const std::size_t before = Requests("/Tavern/EquipSupporterArtifact");
    Answer(false);
    EXPECT_EQ(Requests("/Tavern/EquipSupporterArtifact"), before);
    EXPECT_NE(Main->getMenu<EquipSupporterArtifactMenu>(), nullptr);

    // The menu stayed open after the no, so the same cell can be clicked again.
    menu->OnClick(cell);
    Step(2);
    Answer(true);
    ASSERT_TRUE(Arrived([&] { return messages.size() == 1; }));
    // Reads the server's own record, so the move is proved beyond the client's data; entry 0 is
    // supporter 1001.
    CharacterDataProto stored = Stored();
    EXPECT_EQ(Data::SupporterRecord::GetArtifactBySlot(stored.supporters(0), 2), 41u);
    EXPECT_EQ(Main->getMenu<EquipSupporterArtifactMenu>(), nullptr);
}

TEST_F(SupporterArtifactScreensTest, EquipScreenMarksTheCurrentPieceAndSendsAFreeOneAtOnce) {
    SignIn();
    // 1002 (Mage, rank 2) wears 41 in slot 2: it comes first and its cell is current.
    auto* menu = OpenEquip(1002, 2);
    ASSERT_NE(menu, nullptr);
    auto* view = menu->_view.Get(menu->GetGameObject());
    EXPECT_EQ(view->Current(), 41u);
    const auto ids = Ids(*menu);
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids[0], 41u);
    SupporterArtifactBoxTavern* free = nullptr;
    for (const auto& [index, item] : view->ShowedList()) {
        auto* c = dynamic_cast<SupporterArtifactBoxTavern*>(item);
        // Checks every displayed cell, so a second cell marked as current would fail as well as a
        // missing mark.
        EXPECT_EQ(c->IsCurrent(), c->Data()->ID() == 41) << c->Data()->ID();
        if (c->Data()->ID() == 44)
            free = c;
    }
    ASSERT_NE(free, nullptr);
    // Nobody wears 44, so no question comes up: the menu is already gone on the next line, before
    // any step, and the message follows.
    menu->OnClick(free);
    EXPECT_EQ(Main->getMenu<EquipSupporterArtifactMenu>(), nullptr);
    ASSERT_TRUE(Arrived([&] { return messages.size() == 1; }));
    EXPECT_EQ(messages[0].artifactId, 44u);
    EXPECT_EQ(messages[0].slot, 2u);
    EXPECT_EQ(Data::SupporterRecord::GetArtifactBySlot(Stored().supporters(1), 2), 44u);
}

}  // namespace
}  // namespace Orvex::Artifacts::Test
