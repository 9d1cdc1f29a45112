// The charge gift page (price, red point, the buy button following the purchase record) and the
// plain activity layer (its dates and reward rows, rebuilt on every start).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/shop/ChargeGiftTable.h"
#include "data/shop/ChargeTable.h"
#include "data/core/ItemTable.h"
#include "features/activities/Activity21Logic.h"
#include "features/activities/ActivityMenuLogic.h"
#include "features/activities/ActivityWidgets.h"
#include "data/gear/GemTable.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/GiftData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/UIStyleHelper.h"
#include "ui/popups/LayoutParts.h"
#include "ui/popups/PopupFixture.h"
#include "ui/widgets/CaptionLooks.h"

namespace Orvex::Activities::test {
namespace {

using Data::UserData;
using platform::GameObject;
using namespace UI::LayoutParts;

// Builds small widget trees by hand, attaches the page logic or calls the cell functions on them,
// then steps frames and reads labels, sprites and active flags back. The three fixtures share the
// popup fixture's Root and Tables, and load the table rows their tests read before any widget is
// made. The charge gift tests also go through the UserData singleton, whose red points and gift
// records the page reacts to, so those are put in a known state first. The last test also writes a
// picture of the cells and captions.
class ChargeGiftPageTest : public UI::test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Key 21 has two rewards and key 22 has one, so with three slots on the page each key
        // leaves at least one slot that must stay hidden.
        Tables.Load<Config::ChargeGiftTable>(R"({"Contents":{
          "21":{"Reward":[{"Item":100001,"Num":500,"Type":1},{"Item":100003,"Num":60,"Type":1}]},
          "22":{"Reward":[{"Item":100002,"Num":7,"Type":1}]}}})");
        Tables.Load<Config::ChargeTable>(
            R"({"Contents":{"21":{"Price":600},"22":{"Price":1250}}})");
    }
    // A page of `key` with three hidden slots, the price and the buy button.
    Activity21Logic* Page(std::uint32_t key) {
        // The page is made hidden so that its key, set at the end of this method, is in place
        // before a test turns the page on with SetActive(true).
        GameObject* page = Hidden(Child(Root, "gift"));
        GameObject* slots = Child(page, "rewards");
        for (const char* n : {"1", "2", "3"}) {
            // Slots start hidden, so a visible slot in a test was turned on by the page and not by
            // this setup.
            GameObject* slot = Hidden(Child(slots, n));
            Sprite(slot, "icon", "", 84, 84, 0, 0);
            Label(slot, "desc", 100, 24, 0, 0, 18);
            Label(slot, "name", 100, 24, 0, 0, 18);
        }
        Label(page, "cost", 200, 36, 0, 0, 26);
        // The caption gets a style helper because LabelStyle reads the button's look from it.
        UI::UIStyleHelper* style = Button(page, "btnGet", "", "txt", 200, 68, 0, 0)
                                       ->GetGameObject()
                                       ->Find("txt")
                                       ->AddComponent<UI::UIStyleHelper>();
        (void)style;
        auto* logic = page->AddComponent<Activity21Logic>();
        logic->_key = key;
        return logic;
    }
    static GameObject* Find(Activity21Logic* page, const char* path) {
        return page->GetGameObject()->Find(path);
    }
    static bool Buyable(Activity21Logic* page) {
        return Find(page, "btnGet")->GetComponent<platform::ui::UiButton>()->IsEnabled();
    }
    static UI::UIStyleType LabelStyle(Activity21Logic* page) {
        return Find(page, "btnGet/txt")->GetComponent<UI::UIStyleHelper>()->Style();
    }
    // The returned pointer is shared with the gift list once added, so a test can change the
    // bought count later and watch the page follow.
    static std::shared_ptr<Data::GiftData> Gift(std::uint32_t id, std::int32_t bought) {
        auto gift = std::make_shared<Data::GiftData>();
        gift->SetID(id);
        gift->BoughtTime()->SetValue(bought);
        return gift;
    }
};

TEST_F(ChargeGiftPageTest, PricesReadAsShortDecimals) {
    struct Case {
        std::int32_t hundredths;
        const char* text;
    };
    // Trailing zeros and a bare point are dropped: 1250 hundredths read 12.5 and 600 read 6, while
    // 1299 keeps both digits. For 5 the zero after the point must stay, giving 0.05 and not 0.5.
    for (const Case& c :
         {Case{600, "6"}, Case{1250, "12.5"}, Case{1299, "12.99"}, Case{5, "0.05"}, Case{0, "0"}})
        EXPECT_EQ(Activity21Logic::PriceText(c.hundredths), c.text) << c.hundredths;
}

TEST_F(ChargeGiftPageTest, ThePageShowsItsRewardsAndPriceAndClearsItsOwnDot) {
    auto& points = UserData::Instance().RedPointSubjects();
    for (auto condition :
         {Data::RedPointCondition::Activity_Xinshou, Data::RedPointCondition::Activity_Haohua}) {
        // The map can lack the entry or hold a null pointer, and both would break the SetValue
        // below. An existing subject is kept, so whoever already listens to it is not cut off.
        if (points.find(condition) == points.end() || !points[condition])
            points[condition] = std::make_shared<platform::rx::ReactiveProperty<bool>>(false);
        // Both dots are lit first, so the test can tell which one a page turns off.
        points[condition]->SetValue(true);
    }
    Activity21Logic* page = Page(22);
    page->GetGameObject()->SetActive(true);
    Step();
    EXPECT_FALSE(points[Data::RedPointCondition::Activity_Haohua]->Value());
    // Showing key 22 clears only its own dot; this one stays lit until the page of key 21 is shown
    // further down.
    EXPECT_TRUE(points[Data::RedPointCondition::Activity_Xinshou]->Value());
    EXPECT_EQ(Find(page, "cost")->GetComponent<platform::ui::UiLabel>()->Text(), "￥ 12.5");
    EXPECT_TRUE(Find(page, "rewards/1")->ActiveSelf());
    // Key 22 has a single reward, so the second slot keeps the hidden state it was built with.
    EXPECT_FALSE(Find(page, "rewards/2")->ActiveSelf());
    EXPECT_EQ(Find(page, "rewards/1/desc")->GetComponent<platform::ui::UiLabel>()->Text(), "x7");
    EXPECT_EQ(Find(page, "rewards/1/icon")->GetComponent<platform::ui::UiSprite>()->SpriteName(),
              "icon_coin");
    const auto items = Config::ItemTable::Instance();
    EXPECT_EQ(Find(page, "rewards/1/name")->GetComponent<platform::ui::UiLabel>()->Text(),
              items->GetName(items->GetItemById(100002)));

    // Both pages are named "gift" under the same Root, so every lookup starts from the page's own
    // object and not from Root.
    Activity21Logic* green = Page(21);
    green->GetGameObject()->SetActive(true);
    Step();
    EXPECT_FALSE(points[Data::RedPointCondition::Activity_Xinshou]->Value());
    EXPECT_EQ(Find(green, "cost")->GetComponent<platform::ui::UiLabel>()->Text(), "￥ 6");
    EXPECT_TRUE(Find(green, "rewards/2")->ActiveSelf());
    EXPECT_FALSE(Find(green, "rewards/3")->ActiveSelf());
}

TEST_F(ChargeGiftPageTest, TheButtonFollowsTheGiftsPurchaseRecord) {
    auto& gifts = UserData::Instance().Gifts();
    // Bought before the page opened: grey at once.
    gifts->Add(Gift(22, 1));
    Activity21Logic* bought = Page(22);
    bought->GetGameObject()->SetActive(true);
    Step();
    EXPECT_FALSE(Buyable(bought));
    EXPECT_EQ(LabelStyle(bought), UI::UIStyleType::GrayButtonLabel);

    // No record yet: the template's look until the payment's push adds the record.
    Activity21Logic* open = Page(21);
    open->GetGameObject()->SetActive(true);
    Step();
    EXPECT_TRUE(Buyable(open));
    gifts->Add(Gift(23, 1));  // another gift's record changes nothing
    EXPECT_TRUE(Buyable(open));
    // A count of 0 means the record exists but nothing was bought, so adding it must leave the
    // button enabled.
    auto record = Gift(21, 0);
    gifts->Add(record);
    EXPECT_TRUE(Buyable(open));
    EXPECT_EQ(LabelStyle(open), UI::UIStyleType::BigButton);
    // The same record object now goes from 0 to 1 with no Step before the checks, so the page has
    // to react to the value itself within this call, not only to a record being added.
    record->BoughtTime()->SetValue(1);
    EXPECT_FALSE(Buyable(open));
    EXPECT_EQ(LabelStyle(open), UI::UIStyleType::GrayButtonLabel);
}

class PlainActivityLayerTest : public UI::test::PopupFixture {
protected:
    // The layer with its picture, dates label, row grid and row template.
    ActivityMenuLayer* Layer() {
        GameObject* root = Child(Root, "layer");
        auto* layer = root->AddComponent<ActivityMenuLayer>();
        // No field of the layer points to this label, unlike the picture, the grid and the row
        // template, so its name "time" is what ties it to the layer.
        Label(root, "time", 300, 30, 0, 0, 20);
        layer->Img = Child(root, "img")->AddComponent<platform::ui::Ui2DSprite>();
        layer->Grid = Child(root, "grid")->AddComponent<platform::ui::UiGrid>();
        GameObject* row = Child(root, "row");
        Label(row, "name", 200, 30, 0, 0, 20);
        Sprite(Child(row, "iconBg"), "icon", "", 84, 84, 0, 0);
        Child(row, "grid")->AddComponent<platform::ui::UiGrid>();
        // The cell template is hidden while the test expects its copy to be active, so the layer
        // must switch each copy on.
        GameObject* cell = Hidden(Label(row, "rewardPref", 80, 24, 0, 0, 18)->GetGameObject());
        Child(cell, "num");
        layer->TaskItemPref = row;
        return layer;
    }
    static std::shared_ptr<Config::OneActivity::InnerActivity> Inner(
        const std::vector<std::pair<std::uint32_t, std::int64_t>>& rewards) {
        auto inner = std::make_shared<Config::OneActivity::InnerActivity>();
        inner->set_img("spring");
        // One date has no time part and the other has one; both must come out as a plain day, such
        // as 2026/03/30 for the end.
        inner->set_starttime("2026-03-01");
        inner->set_endtime("2026-03-30 12:00:00");
        for (const auto& [item, num] : rewards) {
            auto* reward = inner->add_rewards();
            reward->set_item(item);
            reward->set_num(num);
            // The text carries the item id, so a row's name label shows which reward filled it:
            // item 100003 gives "m100003".
            reward->set_mission("m" + std::to_string(item));
        }
        return inner;
    }
    static std::vector<std::string> RowNames(ActivityMenuLayer* layer) {
        std::vector<std::string> names;
        platform::Transform* grid = layer->Grid->GetGameObject()->GetTransform();
        // Names are collected in child order, so comparing the list checks the order of the rows
        // as well as their number.
        for (int i = 0; i < grid->ChildCount(); ++i)
            names.push_back(grid->GetChild(i)->GetGameObject()->Name());
        return names;
    }
};

TEST_F(PlainActivityLayerTest, RowsShowEachRewardAndASecondStartReplacesThem) {
    ActivityMenuLayer* layer = Layer();
    layer->OneConfig = Inner({{100001, 500}, {100003, 60}});
    layer->ManulStart();
    Step();
    EXPECT_FALSE(layer->TaskItemPref->ActiveSelf());
    EXPECT_EQ(layer->GetGameObject()->Find("time")->GetComponent<platform::ui::UiLabel>()->Text(),
              "2026/03/01 ~ 2026/03/30");
    // Rows are named from 1000 upwards by their position: the first reward is "1000" and the
    // second "1001". A rebuild starts at 1000 again.
    ASSERT_EQ(RowNames(layer), (std::vector<std::string>{"1000", "1001"}));
    GameObject* second = layer->Grid->GetGameObject()->Find("1001");
    EXPECT_EQ(second->Find("name")->GetComponent<platform::ui::UiLabel>()->Text(), "m100003");
    EXPECT_EQ(second->Find("iconBg/icon")->GetComponent<platform::ui::UiSprite>()->SpriteName(),
              "icon_diamond");
    GameObject* cell = second->Find("grid/rewardPref");
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->ActiveSelf());
    EXPECT_FALSE(cell->Find("num")->ActiveSelf());
    EXPECT_EQ(cell->GetComponent<platform::ui::UiLabel>()->Text(), "x60");
    // The stored pair at index 1 belongs to row "1001", so row name minus 1000 gives the index of
    // the reward.
    EXPECT_EQ(layer->_rewards.at(1), (std::pair<std::uint32_t, std::int64_t>{100003, 60}));

    // The old rows go at once; the new ones come a frame later.
    layer->OneConfig = Inner({{100002, 7}});
    layer->ManulStart();
    EXPECT_TRUE(RowNames(layer).empty());
    Step();
    ASSERT_EQ(RowNames(layer), (std::vector<std::string>{"1000"}));
    EXPECT_EQ(layer->Grid->GetGameObject()
                  ->Find("1000/name")
                  ->GetComponent<platform::ui::UiLabel>()
                  ->Text(),
              "m100002");
    EXPECT_EQ(layer->_rewards.size(), 1u);

    // No rewards: an empty list with its dates.
    layer->OneConfig = Inner({});
    layer->ManulStart();
    Step();
    EXPECT_TRUE(RowNames(layer).empty());
    EXPECT_TRUE(layer->_rewards.empty());
}

TEST_F(PlainActivityLayerTest, TheTipButtonShowsItsBar) {
    ActivityMenuLayer* layer = Layer();
    // The button is assigned before ManulStart so that the start can hook it up. The rows test
    // leaves it unset, so a layer without this button must start too.
    layer->BtnTip =
        Button(layer->GetGameObject(), "btnTip", "", "txt", 60, 60, 0, 0)->GetGameObject();
    layer->OneConfig = Inner({});
    layer->ManulStart();
    Step();
    Click(layer->BtnTip.Get());
    Step();
    EXPECT_EQ(BarText(), "btnTip Clicked");
}

// The shared reward cell and the caption looks of the activity pages.
class RewardCellTest : public UI::test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        Tables.LoadSample<Config::GemTable>();
        // Only fashion 60 exists here, which makes 61 a sure miss. Its rank 3 shows up in the
        // frame name "0_3", and its Ani value is the picture's sprite name.
        Tables.Load<Config::ShowTable>(R"({"Contents":{"60":{"Ani":"fa_60","Rank":3}}})");
    }
    // A cell of the list rows' shape: "iconBg", "fashionIconBg" with "icon", "desc".
    GameObject* Cell() {
        GameObject* cell = Child(Root, "cell");
        Sprite(cell, "iconBg", "icon_bg", 84, 84, 0, 0);
        GameObject* fashion =
            Hidden(Sprite(cell, "fashionIconBg", "", 84, 84, 0, 0)->GetGameObject());
        Sprite(fashion, "icon", "", 80, 80, 0, 0);
        // The preset text and the "icon_bg" sprite let a test see that a cell was left untouched,
        // as with kind 7.
        Label(cell, "desc", 100, 24, 0, -50, 18)->SetText("unchanged");
        return cell;
    }
    static std::string SpriteOf(GameObject* cell, const char* path) {
        return cell->Find(path)->GetComponent<platform::ui::UiSprite>()->SpriteName();
    }
};

TEST_F(RewardCellTest, EachKindFillsItsPartsAndOthersLeaveTheCell) {
    struct Case {
        std::int32_t kind;
        std::uint32_t id;
        std::int64_t num;
        std::string desc, icon;
    };
    // A gem bundle of 9 level-1 gems is one level-3 gem; 10 stay ten.
    for (const Case& c :
         {Case{1, 100003, 5, "x5", "icon_diamond"}, Case{1, 102100, 9, "x1", "gem0"},
          Case{1, 102100, 10, "x10", "gem0"}, Case{7, 100003, 5, "unchanged", "icon_bg"}}) {
        GameObject* cell = Cell();
        ShowType4Reward(c.kind, c.id, c.num, cell);
        EXPECT_EQ(TextOf(cell, "desc"), c.desc) << c.kind << "/" << c.num;
        EXPECT_EQ(SpriteOf(cell, "iconBg"), c.icon) << c.kind << "/" << c.num;
        // The cell is removed at once, because the next round builds another one with the same
        // name under the same Root.
        GameObject::DestroyImmediate(cell);
    }
    // A fashion: the frame of its rank and its picture instead of the icon.
    GameObject* cell = Cell();
    ShowType4Reward(4, 60, 1, cell);
    EXPECT_FALSE(cell->Find("iconBg")->ActiveSelf());
    EXPECT_TRUE(cell->Find("fashionIconBg")->ActiveSelf());
    EXPECT_EQ(SpriteOf(cell, "fashionIconBg"), "0_3");
    EXPECT_EQ(SpriteOf(cell, "fashionIconBg/icon"), "fa_60");
    EXPECT_EQ(TextOf(cell, "desc"), "x1");
    // An unknown fashion is logged and leaves the cell.
    GameObject* unknown = Cell();
    ShowType4Reward(4, 61, 1, unknown);
    EXPECT_TRUE(unknown->Find("iconBg")->ActiveSelf());
    EXPECT_TRUE(Logged("reward cell: no fashion 61"));
}

TEST_F(RewardCellTest, CaptionLooksSetOnlyADirectTxt) {
    GameObject* button = Child(Root, "btn");
    auto* style =
        Label(button, "txt", 100, 40, 0, 0, 20)->GetGameObject()->AddComponent<UI::UIStyleHelper>();
    // The three looks are applied in turn to one caption, so each must replace the look before it.
    UI::Becolor(button);
    EXPECT_EQ(style->Style(), UI::UIStyleType::NormalButtonText);
    UI::BeBigBtn(button);
    EXPECT_EQ(style->Style(), UI::UIStyleType::BigButton);
    UI::Begray(button);
    EXPECT_EQ(style->Style(), UI::UIStyleType::GrayButtonLabel);
    // A "txt" deeper down is left alone.
    GameObject* other = Child(Root, "other");
    auto* nested = Label(Child(other, "inner"), "txt", 100, 40, 0, 0, 20)
                       ->GetGameObject()
                       ->AddComponent<UI::UIStyleHelper>();
    // The starting style is read and not assumed, so the check holds whatever look a fresh helper
    // has.
    const UI::UIStyleType before = nested->Style();
    UI::Begray(other);
    EXPECT_EQ(nested->Style(), before);
    GameObject* plain = Child(Root, "plain");
    Label(plain, "txt", 100, 40, 0, 0, 20);
    // Nothing is asserted afterwards; the call only has to get through a caption that has no
    // helper.
    UI::BeBigBtn(plain);  // no helper: the label takes the look itself
}

TEST_F(RewardCellTest, TheFourKindsAndThreeCaptionLooksSideBySide) {
    Tables.LoadSample<Config::SupportArtifactTable>();
    // The id comes from the sample's first entry, so the test is not tied to a fixed artifact id,
    // but the sample must hold at least one row.
    const auto artifact = Config::SupportArtifactTable::Instance()->Contents().EntryAt(0).key();
    struct Kind {
        std::int32_t kind;
        std::uint32_t id;
        std::int64_t num;
    };
    const Kind kinds[] = {{1, 100003, 5}, {2, 1002, 1}, {3, artifact, 2}, {4, 60, 1}};
    // Four cells 180 apart starting at -270 land on -270, -90, 90 and 270, centred on the root.
    float x = -270;
    for (const Kind& k : kinds) {
        GameObject* cell = Cell();
        cell->GetTransform()->SetLocalPosition({x, 200, 0});
        ShowType4Reward(k.kind, k.id, k.num, cell);
        EXPECT_EQ(TextOf(cell, "desc"), "x" + std::to_string(k.num)) << k.kind;
        x += 180;
    }
    // Three buttons 220 apart sit at -220, 0 and 220, leaving a gap of 20 between backgrounds 200
    // wide.
    x = -220;
    const std::vector<std::pair<void (*)(GameObject*), UI::UIStyleType>> looks{
        {&UI::Becolor, UI::UIStyleType::NormalButtonText},
        {&UI::BeBigBtn, UI::UIStyleType::BigButton},
        {&UI::Begray, UI::UIStyleType::GrayButtonLabel}};
    for (const auto& [look, style] : looks) {
        GameObject* button = Child(Root, "btn");
        button->GetTransform()->SetLocalPosition({x, -100, 0});
        Sprite(button, "bg", "btn_bg", 200, 70, 0, 0);
        auto* label = Label(button, "txt", 180, 40, 0, 0, 24);
        label->SetText("领取");
        auto* helper = label->GetGameObject()->AddComponent<UI::UIStyleHelper>();
        look(button);
        EXPECT_EQ(helper->Style(), style);
        x += 220;
    }
    Step();
    // Creating the folder is no error when it already exists, so the test can run repeatedly.
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/activity-reward-cells.png";
    platform::ui::UiSnapshot::WritePng(path, platform::ui::UiSnapshot::Render());
    // This proves only that a picture with some content was written; a missing file makes
    // file_size throw, which fails the test too. How the cells look is not compared.
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

}  // namespace
}  // namespace Orvex::Activities::test
