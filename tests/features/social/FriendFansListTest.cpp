// The recycled fans list over the store's prepared friend entries: only fans are listed, each cell
// shows its record, a follow from a cell marks the friends and follows pages, and a parked cell
// offers "关注" again.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/SimpleUserData.pb.h"
#include "battle/flow/GameManager.h"
#include "features/social/friends/FriendDataReuseScrollView.h"
#include "features/social/friends/FriendMenuLayer.h"
#include "framework/ClientTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/FriendDataForUI.h"

namespace Orvex::Social::test {
namespace {

using Data::FriendData;
using Data::UserData;
using Friends::FriendDataItemForUI;
using Friends::FriendDataReuseScrollView;
using Friends::FriendMenuLayer;
using platform::GameObject;

// Sets up a clipped scroll panel, a cell template and the recycling list in place of a full menu.
// Entry fills the store, Refresh takes the fans from it, a driver step brings the cells up, and
// Cells returns what is shown. The store, the friend cache and the page flags are shared statics,
// so they are cleared around each test.
class FriendFansList : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        platform::Screen::SetDisplay({720, 1280, 60}, 320.0f);
        Flint::ClientTime::setTime(
            platform::DateTime(2026, 3, 10, 12, 0, 0, platform::DateTimeKind::Utc));
        FriendMenuLayer::ClearSharedState();
        GameObject* root = GameObject::Create("UI Root");
        root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1280);
        GameObject::Create("Camera", root)->AddComponent<platform::ui::UiCamera>();
        GameObject* listObject = GameObject::Create("Fans", root);
        auto* panel = listObject->AddComponent<platform::ui::UiPanel>();
        panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
        // The visible area is 600 high and a cell is 100, so the one or two rows of these tests
        // fit without scrolling and each row has a cell of its own.
        panel->SetBaseClipRegion({300, -300, 600, 600});
        listObject->AddComponent<platform::ui::UiScrollView>();
        GameObject* cell = GameObject::Create("FanCell", root);
        cell->AddComponent<platform::ui::UiSprite>()->SetDimensions(600, 100);
        GameObject::Create("name", cell)->AddComponent<platform::ui::UiLabel>();
        GameObject* follow = GameObject::Create(Friends::FriendMenuItem::BTNFOLLOW, cell);
        follow->AddComponent<platform::ui::UiSprite>();
        // The follow button's collider is what the parked cell test switches off and expects to
        // find enabled again.
        platform::ui::UiTools::AddWidgetCollider(follow);
        GameObject::Create("txt", follow)->AddComponent<platform::ui::UiLabel>();
        cell->AddComponent<FriendDataItemForUI>();
        // The template itself must not show up as a row; a cell in use is expected to be active.
        cell->SetActive(false);
        list = listObject->AddComponent<FriendDataReuseScrollView>();
        list->_targetPanel = panel;
        list->_itemTemplate = cell;
        // Matches the height of the template's sprite, so rows neither overlap nor leave gaps.
        list->_cellHeight = 100;
    }
    void TearDown() override {
        UserData::Instance().Clear();
        // The prepared entries get their own clear next to that of the user data, so no row from
        // one test is listed in the next.
        UserData::Instance().CachedFriendDataForUIs().clear();
        Data::GameManager::AllFriendData().clear();
        FriendMenuLayer::ClearSharedState();
        platform::Engine::Instance().Reset();
    }

    // A prepared entry of the store with a cached summary named "p<id>"; `record` false leaves
    // the entry without its record.
    static void Entry(std::uint32_t id, std::uint32_t relation, bool record = true) {
        auto f = std::make_shared<FriendData>();
        f->SetID(id);
        f->SetRelation(relation);
        auto summary = std::make_shared<Data::SimpleUserData>();
        summary->set_id(id);
        summary->set_name("p" + std::to_string(id));
        Data::GameManager::AllFriendData()[id] = summary;
        // Without a record the entry still exists in the store but holds null, which the list has
        // to skip rather than read.
        UserData::Instance().CachedFriendDataForUIs()[id] =
            std::make_shared<Data::FriendDataForUI>(record ? f : nullptr);
    }
    std::vector<FriendDataItemForUI*> Cells() const {
        std::vector<FriendDataItemForUI*> cells;
        // The cast gives null for an item of another type, so tests check each pointer before they
        // use it.
        for (const auto& [index, item] : list->ShowedList())
            cells.push_back(dynamic_cast<FriendDataItemForUI*>(item));
        return cells;
    }
    static std::string Text(GameObject* go, const char* child) {
        return go->Find(child)->GetComponent<platform::ui::UiLabel>()->Text();
    }

    FriendDataReuseScrollView* list = nullptr;
};

TEST_F(FriendFansList, ListsTheFansAmongThePreparedEntriesEachCellShowingItsRecord) {
    // Of the five entries only 1 and 3 qualify. Entry 3 is fan and follow at once, so the fan
    // relation is tested as a flag and not by equality; entry 5 is a fan but has no record to
    // show.
    Entry(1, FriendData::Fans);
    Entry(2, FriendData::Follow);
    Entry(3, FriendData::Fans | FriendData::Follow);
    Entry(4, FriendData::Friend);
    Entry(5, FriendData::Fans, false);
    list->Refresh();
    list->Refresh();  // a second refresh sets up nothing again
    platform::ui::UiDriver::Step(1);

    std::vector<std::uint32_t> ids;
    for (const auto& row : FriendDataReuseScrollView::FanRows())
        ids.push_back(row->Data().ID());
    // The store promises no particular order, so membership is checked on a sorted copy. The
    // unsorted ids stay as they are, because the cells are compared with them position by
    // position.
    std::vector<std::uint32_t> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::uint32_t>{1, 3}));

    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 2u);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        ASSERT_NE(cells[i], nullptr);
        ASSERT_NE(cells[i]->UIData(), nullptr);
        EXPECT_EQ(cells[i]->UIData()->Data().ID(), ids[i]) << "the store's order";
        EXPECT_EQ(cells[i]->FriendID(), ids[i]);
        EXPECT_EQ(Text(cells[i]->GetGameObject(), "name"), "p" + std::to_string(ids[i]));
        EXPECT_TRUE(cells[i]->GetGameObject()->ActiveSelf());
        EXPECT_EQ(cells[i]->Widget(),
                  cells[i]->GetGameObject()->GetComponent<platform::ui::UiWidget>());
    }

    // A follow from a cell marks the friends and follows pages only.
    ASSERT_TRUE(cells[0]->BtnFollowClickedEvent);
    cells[0]->BtnFollowClickedEvent(cells[0]);
    // The flags were cleared in SetUp, so the two that are set come from this follow. Following
    // someone does not change who follows the player, and the fans page stays unmarked.
    EXPECT_TRUE(FriendMenuLayer::_isNeedRefreshGrid[FriendMenuLayer::FRIENDS]);
    EXPECT_TRUE(FriendMenuLayer::_isNeedRefreshGrid[FriendMenuLayer::FOLLOWERS]);
    EXPECT_FALSE(FriendMenuLayer::_isNeedRefreshGrid[FriendMenuLayer::FANS]);
}

TEST_F(FriendFansList, AParkedCellForgetsItsRowAndOffersFollowAgain) {
    Entry(1, FriendData::Fans);
    list->Refresh();
    platform::ui::UiDriver::Step(1);
    ASSERT_EQ(Cells().size(), 1u);
    FriendDataItemForUI* cell = Cells()[0];
    GameObject* follow = cell->GetGameObject()->Find(Friends::FriendMenuItem::BTNFOLLOW);
    // Puts the button by hand into the state it has after a follow, disabled and reading "已关注", so
    // that parking has something to undo. Otherwise the next row to use this cell would inherit
    // it.
    follow->GetComponent<platform::ui::UiCollider>()->SetEnabled(false);
    follow->Find("txt")->GetComponent<platform::ui::UiLabel>()->SetText("已关注");

    cell->OnReuse();
    EXPECT_EQ(cell->UIData(), nullptr);
    EXPECT_FALSE(cell->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(follow->GetComponent<platform::ui::UiCollider>()->Enabled());
    EXPECT_EQ(Text(follow, "txt"), "关注");

    // The same record handed to the parked cell is drawn again.
    cell->GetGameObject()->Find("name")->GetComponent<platform::ui::UiLabel>()->SetText("");
    cell->Init(FriendDataReuseScrollView::FanRows().at(0));
    EXPECT_EQ(Text(cell->GetGameObject(), "name"), "p1");

    // A row of another kind is refused and logged; the cell keeps what it shows.
    struct OtherRow : UI::IReusableData<FriendData> {
        FriendData record;
        const FriendData& Data() const override { return record; }
    };
    // The refused row must not clear the cell first: the old row, its id of 1 and the drawn name
    // all remain.
    cell->Init(std::make_shared<OtherRow>());
    ASSERT_NE(cell->UIData(), nullptr);
    EXPECT_EQ(cell->UIData()->Data().ID(), 1u);
    EXPECT_EQ(Text(cell->GetGameObject(), "name"), "p1");
}

}  // namespace
}  // namespace Orvex::Social::test
