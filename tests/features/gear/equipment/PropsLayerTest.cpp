// The props tab of the bag menu: which stacks it lists and in what order, cells that follow the
// counts, the empty bag, the panel each kind of stack opens and the mask around it, the checks
// made before any request, the vow draw's outcome, the blessing piece's way to its screen, and
// selling and opening bags through the local server.
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Configs/Item.pb.h"
#include "Messages/DrawMsg.pb.h"
#include "SampleGearScreenFixture.h"
#include "data/gear/BlessSuitConfigTable.h"
#include "data/shop/DrawProbNewYearTable.h"
#include "features/activities/ActivityFeature.h"
#include "features/gear/equipment/EquipMenuLogic.h"
#include "features/gear/equipment/EquipScreenSeams.h"
#include "features/gear/equipment/ItemPropInfo.h"
#include "features/gear/equipment/PropsLayer.h"
#include "features/social/guild/records/GuildRequests.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/io/Files.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiToggle.h"
#include "state/model/ItemData.h"
#include "support/CharacterRecords.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/widgets/NumSelect.h"

namespace Orvex::Equipment::Test {
namespace {

using platform::GameObject;

// A screen the bag opens by name, keeping what it was opened with.
class BagOpenedMenu : public UI::MenuBase {
public:
    // Declaring the copy constructor below suppresses the implicit default constructor, so it has
    // to be asked for here.
    BagOpenedMenu() = default;
    BagOpenedMenu(const BagOpenedMenu&) = default;
    PLATFORM_CLONABLE(BagOpenedMenu)
    platform::Routine Init(Param param) override {
        // The copy must come before the call below, which moves the parameters away and would
        // leave nothing to keep.
        Params = param;
        return MenuBase::Init(std::move(param));
    }
    Param Params;
};

// Index 2 is the props tab in both the tab buttons and the layers. The layer is looked up after
// three steps, and the result is null when it is not there.
PropsLayer* ShowPropsTab(EquipMenuLogic* menu) {
    menu->BtnTabs[2].Get(menu->GetGameObject())->Set(true);
    platform::ui::UiDriver::Step(3);
    GameObject* layer = menu->Layers[2].Get(menu->GetGameObject());
    return layer ? layer->GetComponentInChildren<PropsLayer>(true) : nullptr;
}

// The names come in the order of the page's cells, so comparing the list checks both which stacks
// are shown and how they are sorted.
std::vector<std::string> CellNames(const PropsLayer* page) {
    std::vector<std::string> names;
    for (const PropItem* cell : page->Cells())
        names.push_back(cell->GetGameObject()->Name());
    return names;
}

template <class T>
T* PartOf(const Flint::FlintBehaviour* owner, const platform::ui::ChildRef<T>& ref) {
    return ref.Get(owner->GetGameObject());
}

// The props tab of an open bag menu, with the screens the bag opens by name registered.
template <class Base>
class PropsTabFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        // Both names are registered to the recording screen above, so a test can see that the bag
        // opened it and with which parameters.
        ORVEX_MENU(PropsLayer::BlessSuitMenuName, BagOpenedMenu);
        ORVEX_MENU(PropsLayer::VowRewardMenuName, BagOpenedMenu);
        // The base is a template parameter, so its members need this-> to be found, and a member
        // template needs the template keyword before its arguments.
        this->tables.template LoadSample<Config::DrawProbNewYearTable>();
        this->tables.template LoadSample<Config::BlessSuitConfigTable>();
        // The sample table with the page, the guild reward, the box key and the wish tag.
        auto rows = Data::SchemaCodec::ParseJson<Config::Item>(platform::Files::ReadAllText(
            TestSupport::TableRows::SampleFile(Config::ItemTable::TableName())));
        // The rows are added to the parsed sample before the table is loaded, so the page finds
        // type, rank and name for these four ids. The types differ: 5 for the page, 0 for the
        // guild reward, 100 for the key and the tag.
        for (auto [id, type] : {std::pair{100005u, 5u}, std::pair{110001u, 0u},
                                std::pair{300001u, 100u}, std::pair{300004u, 100u}}) {
            auto* entry = rows.add_contents();
            entry->set_key(id);
            entry->mutable_value()->set_type(type);
            entry->mutable_value()->set_rank(2);
            entry->mutable_value()->set_name("Item_" + std::to_string(id));
        }
        this->tables.template Load<Config::ItemTable>(rows);
    }
    // Leaves the opened bag in menu for the helpers below. Null means that the bag or its tab did
    // not open, so the tests assert on the result before they use the page.
    PropsLayer* OpenTab() {
        menu = this->template Open<EquipMenuLogic>(this->Main, EquipMenuLogic::MenuName);
        this->Step(2);
        return menu ? ShowPropsTab(menu) : nullptr;
    }
    static std::shared_ptr<Data::ItemData> Hold(std::uint32_t id, std::int64_t count) {
        auto item = UserData::Instance().GetItemSafely(id);
        item->Count()->SetValue(count);
        return item;
    }
    // Null means that no cell shows the id, which some tests expect. A cell without item data is
    // passed over.
    PropItem* CellOf(const PropsLayer* page, std::uint32_t id) const {
        for (PropItem* cell : page->Cells())
            if (cell->ItemData && cell->ItemData->ID() == id)
                return cell;
        return nullptr;
    }
    // A failed ASSERT returns from this helper and not from the test, so the test goes on without
    // the tap.
    void Tap(const PropsLayer* page, std::uint32_t id) {
        PropItem* cell = CellOf(page, id);
        ASSERT_NE(cell, nullptr) << id;
        this->Click(cell->GetGameObject());
        this->Step();
    }
    static void Press(const ItemPropInfo* panel,
                      const platform::ui::ChildRef<platform::ui::UiButton>& button) {
        Base::Click(PartOf(panel, button)->GetGameObject());
        Base::Step();
    }
    // The screen opened by name, on whichever group took it.
    BagOpenedMenu* Opened() const {
        // this->Base is the fixture's UI group, not the template parameter of the same name. The
        // casts give the braced list a single element type, which the loop needs.
        for (UI::UIManager* m : {this->Base, static_cast<UI::UIManager*>(this->Main),
                                 static_cast<UI::UIManager*>(this->Global)})
            if (auto* found = m->template getMenu<BagOpenedMenu>())
                return found;
        return nullptr;
    }
    bool MaskShown() const { return this->Shown(menu->GetGameObject()->Find("mask")); }

    EquipMenuLogic* menu = nullptr;
};

// The two bag seams are replaced by counters, so these tests see whether a reward or a draw was
// asked for while nothing is spent.
class PropsTabTest : public PropsTabFixture<EquipScreensFixture> {
protected:
    void SetUp() override {
        PropsTabFixture::SetUp();
        Data::StateTargets::Install(targets);
        EquipScreenSeams::Current().Bag.TreasureBoxReward = [this] { ++boxRewards; };
        EquipScreenSeams::Current().Bag.NewYearDraw = [this](auto) { ++vowDraws; };
    }
    void TearDown() override {
        // The recording targets are taken out before the base fixture is torn down, the reverse of
        // the order in SetUp.
        Data::StateTargets::Install(nullptr);
        PropsTabFixture::TearDown();
    }
    // Calling back() on an empty vector is undefined, so a missing bar gives a text that simply
    // fails the comparison.
    std::string LastBar() const { return targets->bars.empty() ? "<none>" : targets->bars.back(); }

    std::shared_ptr<RecordedTargets> targets = std::make_shared<RecordedTargets>();
    int boxRewards = 0;
    int vowDraws = 0;
};

TEST_F(PropsTabTest, ListsTheOtherStacksPriorOnesFirstAndFollowsTheirCounts) {
    // These ids are held in plenty and must still get no cell: three from the 100001 range and one
    // gem.
    for (std::uint32_t hidden : {100001u, 100002u, 100003u, 102001u})
        Hold(hidden, 50);
    // The stacks are added out of order, so the order checked below has to come from the page's
    // own sorting.
    Hold(105002, 1);
    Hold(101001, 5);
    Hold(110001, 1);
    Hold(102103, 2);
    Hold(300000, 1);
    Hold(999999, 3);  // no Item row
    Hold(105003, 0);
    // The pages are a count of their own, not a stack in the bag; the tab shows them as a cell
    // with id 100005.
    UserData::Instance().Page()->SetValue(12);
    PropsLayer* page = OpenTab();
    ASSERT_NE(page, nullptr);
    // The prior group (the bags, the guild reward, type 100) before all others, whatever the ids.
    EXPECT_EQ(CellNames(page), (std::vector<std::string>{"100102103", "100110001", "100300000",
                                                         "500100005", "500101001", "500105002"}));
    EXPECT_TRUE(Logged("ID为999999的物品在Item表中没有配置"));
    EXPECT_EQ(Text(PartOf(CellOf(page, 100005), CellOf(page, 100005)->Count)), "x12");
    EXPECT_TRUE(Shown(CellOf(page, 102103)->GetGameObject()->Find("redPoint")));
    EXPECT_FALSE(Shown(CellOf(page, 101001)->GetGameObject()->Find("redPoint")));
    EXPECT_FALSE(Shown(page->NoPropSprite.Get(page->GetGameObject())));

    // Pages spent: gone. A gem gained: never listed. A stack back above zero, or a new one: its
    // cell in its place.
    UserData::Instance().Page()->SetValue(0);
    Hold(102005, 1);
    Hold(105003, 2);
    Hold(103010, 1);
    Step();
    // New cells go into their places and not to the end: 103010 joins the prior group between
    // 102103 and 110001, and 105003 follows 105002. The page's cell is gone and gem 102005 is
    // absent.
    EXPECT_EQ(CellNames(page),
              (std::vector<std::string>{"100102103", "100103010", "100110001", "100300000",
                                        "500101001", "500105002", "500105003"}));
}

TEST_F(PropsTabTest, TheLastCellGoingShowsTheEmptyBag) {
    auto stack = Hold(105002, 1);
    PropsLayer* page = OpenTab();
    ASSERT_NE(page, nullptr);
    const GameObject* self = page->GetGameObject();
    ASSERT_EQ(page->Cells().size(), 1u);
    stack->Count()->SetValue(0);
    Step();
    EXPECT_TRUE(page->Cells().empty());
    EXPECT_TRUE(Shown(page->NoPropSprite.Get(self)));
    EXPECT_EQ(Text(page->NoPropLabel.Get(self)), Says(PropsLayer::NoPropTextId));
    // The page still follows a stack whose cell it has removed, so raising the count brings the
    // cell back and hides the empty-bag picture.
    stack->Count()->SetValue(4);
    Step();
    ASSERT_EQ(page->Cells().size(), 1u);
    EXPECT_FALSE(Shown(page->NoPropSprite.Get(self)));
}

TEST_F(PropsTabTest, EachKindOpensItsPanelUnderTheMaskAndClosingGivesTheMaskBack) {
    struct Case {
        std::uint32_t id;
        // A pointer to the member names the panel, so one loop can check all nine kinds against
        // the same page.
        platform::ui::ChildRef<ItemPropInfo> PropsLayer::*panel;
    };
    const Case cases[] = {
        {700011, &PropsLayer::blesspropinfo},    {106010, &PropsLayer::GodWordInfo},
        {109001, &PropsLayer::SkillBookBagInfo}, {104000, &PropsLayer::BuildMaterialInfo},
        {300004, &PropsLayer::VowInfo},          {300000, &PropsLayer::BoxInfo},
        {103010, &PropsLayer::ElementPropInfo},  {102103, &PropsLayer::GemPropInfo},
        {105002, &PropsLayer::itempropinfo},
    };
    for (const Case& c : cases)
        Hold(c.id, 2);
    PropsLayer* page = OpenTab();
    ASSERT_NE(page, nullptr);
    // The mask is put up first, so the loop can see it go when a panel opens and come back when
    // the panel closes.
    menu->ShowMask(true);
    // Collects every visible panel and not just the expected one, so a second panel opened by the
    // same tap fails the comparison.
    const auto panelsShown = [&] {
        std::vector<std::uint32_t> shown;
        for (const Case& c : cases)
            if (Shown((page->*c.panel).Get(page->GetGameObject())->GetGameObject()))
                shown.push_back(c.id);
        return shown;
    };
    // Every panel, the three bag panels too, starts hidden.
    EXPECT_TRUE(panelsShown().empty());
    for (const Case& c : cases) {
        Tap(page, c.id);
        EXPECT_EQ(panelsShown(), std::vector<std::uint32_t>{c.id}) << c.id;
        EXPECT_FALSE(MaskShown()) << c.id;
        const ItemPropInfo* panel = (page->*c.panel).Get(page->GetGameObject());
        Press(panel, panel->BtnClose);
        EXPECT_TRUE(panelsShown().empty()) << c.id;
        EXPECT_TRUE(MaskShown()) << c.id;
    }
}

TEST_F(PropsTabTest, ThePlainPanelOffersSureOnlyForTheGuildReward) {
    Hold(105002, 1);
    Hold(110001, 1);
    PropsLayer* page = OpenTab();
    ASSERT_NE(page, nullptr);
    const ItemPropInfo* plain = page->itempropinfo.Get(page->GetGameObject());
    // The guild reward goes first because both items share this panel: the sure button it shows
    // must be hidden again for the plain item.
    Tap(page, 110001);
    EXPECT_TRUE(Shown(PartOf(plain, plain->BtnSure)->GetGameObject()));
    Press(plain, plain->BtnClose);
    Tap(page, 105002);
    EXPECT_FALSE(Shown(PartOf(plain, plain->BtnSure)->GetGameObject()));
}

TEST_F(PropsTabTest, MissingBoxKeyOrWishTagIsRefusedBeforeAnyRequest) {
    struct Case {
        const char* name;
        std::int64_t boxes, keys;
        std::int32_t bar;  // 0: the reward is asked for
    };
    // Two boxes without a key give the key message, three keys without a box give the box message,
    // and one of each asks for the reward once.
    for (const Case& c :
         {Case{"two boxes, no key", 2, 0, PropsLayer::NoKeyTextId},
          Case{"a key, no box", 0, 3, PropsLayer::NoBoxTextId}, Case{"box and key", 1, 1, 0}}) {
        // The cases share one test body, so the user data and the counter are cleared before each
        // of them.
        UserData::Instance().Clear();
        boxRewards = 0;
        // The box starts at 1 whatever the case says, since a stack at 0 has no cell to tap. The
        // case's own count is set once the panel is open.
        auto box = Hold(300000, 1);
        Hold(300001, c.keys);
        PropsLayer* page = OpenTab();
        ASSERT_NE(page, nullptr) << c.name;
        Tap(page, 300000);
        box->Count()->SetValue(c.boxes);  // what is held at the click counts
        const ItemPropInfo* panel = page->BoxInfo.Get(page->GetGameObject());
        Press(panel, panel->BtnSure);
        EXPECT_EQ(boxRewards, c.bar == 0 ? 1 : 0) << c.name;
        if (c.bar != 0) {
            EXPECT_EQ(LastBar(), Says(c.bar)) << c.name;
        }
        // Closes this bag and lets 30 frames pass before the next case opens another one.
        menu->unpopMe(false);
        Step(30);
    }

    UserData::Instance().Clear();
    auto tags = Hold(300004, 1);
    PropsLayer* page = OpenTab();
    ASSERT_NE(page, nullptr);
    const ItemPropInfo* vow = page->VowInfo.Get(page->GetGameObject());
    Tap(page, 300004);
    Press(vow, vow->BtnSure);
    // The replaced draw spends nothing, so the tag is still held and its cell can be tapped a
    // second time.
    EXPECT_EQ(vowDraws, 1);
    Tap(page, 300004);
    // The tag goes to 0 after the tap, because its cell would be gone before it. The check at the
    // click must then refuse, so the counter stays at 1.
    tags->Count()->SetValue(0);
    Press(vow, vow->BtnSure);
    EXPECT_EQ(vowDraws, 1);
    EXPECT_EQ(LastBar(), Says(PropsLayer::NoVowTextId));
}

TEST_F(PropsTabTest, AVowDrawShowsItsSupporterOnlyWhenADrawRowOffersIt) {
    Message::DrawMsg none;
    PropsLayer::ShowVowReward(none);
    StepSeconds(3);
    EXPECT_EQ(Opened(), nullptr);
    EXPECT_TRUE(Logged("a draw without reward"));

    Message::DrawMsg stray;
    // The id of a duplicate is used when no new supporter is present, so this reward reaches the
    // table lookup and fails there: it is logged and no screen opens.
    stray.add_rewards()->mutable_superfluoussupporter()->set_id(1999);
    PropsLayer::ShowVowReward(stray);
    StepSeconds(3);
    EXPECT_EQ(Opened(), nullptr);
    EXPECT_TRUE(Logged("supporter 1999 is in no DrawProbNewYear row"));

    // The first reward counts: a supporter (else its duplicate's id), and the row's name.
    Message::DrawMsg drawn;
    // The second reward has an id the table lacks. Had it been used in place of the first, the
    // lookup would fail and no screen would open.
    drawn.add_rewards()->mutable_supporter()->set_id(1001);
    drawn.add_rewards()->mutable_supporter()->set_id(1999);
    PropsLayer::ShowVowReward(drawn);
    StepSeconds(3);
    BagOpenedMenu* reward = Opened();
    ASSERT_NE(reward, nullptr) << (Errors.empty() ? std::string() : Errors.back());
    ASSERT_EQ(reward->Params.size(), 2u);
    // any_cast needs the exact type and throws otherwise, so these lines also fix what the bag
    // passes: an unsigned 32-bit id, then a std::string.
    EXPECT_EQ(std::any_cast<std::uint32_t>(reward->Params[0]), 1001u);
    EXPECT_EQ(std::any_cast<std::string>(reward->Params[1]), "SSR");
}

TEST_F(PropsTabTest, ABlessingPieceLeadsToItsScreenAndTheBagCloses) {
    Hold(700011, 1);
    PropsLayer* page = OpenTab();
    ASSERT_NE(page, nullptr);
    // The bag closes itself during this test, so a weak reference is used to see it go; a plain
    // pointer could not tell.
    platform::WeakRef<EquipMenuLogic> bag = menu;
    Tap(page, 700011);
    const ItemPropInfo* bless = page->blesspropinfo.Get(page->GetGameObject());
    Press(bless, bless->BtnSure);
    StepSeconds(3);
    EXPECT_FALSE(bag);
    BagOpenedMenu* suit = Opened();
    ASSERT_NE(suit, nullptr) << (Errors.empty() ? std::string() : Errors.back());
    // A position of 0 means that the object's name begins with the menu's name; more text may
    // follow it.
    EXPECT_EQ(suit->GetGameObject()->Name().find(PropsLayer::BlessSuitMenuName), 0u);
}

class PropsTabLocalServerTest : public PropsTabFixture<SampleGearScreenFixture> {
protected:
    std::int64_t StoredCount(std::uint32_t id) {
        // The record is kept in a local because a loop directly over a part of the returned
        // temporary could outlive it. An item the record lacks counts as 0, the same as a spent
        // stack.
        const Data::CharacterDataProto record = Stored();
        for (const auto& item : record.items())
            if (item.id() == id)
                return item.count();
        return 0;
    }
    // Counts by a part of the path, so callers can give just the request's name.
    std::size_t RequestsTo(const std::string& path) {
        std::size_t n = 0;
        for (const auto& r : server.Requests())
            n += r.Path.find(path) != std::string::npos ? 1 : 0;
        return n;
    }
    // Calls the dialog's OK handler directly instead of clicking its button. The dialog is looked
    // up in the global group.
    void ConfirmDialog() {
        auto* dialog = Global->getMenu<UI::CommonMenuLogic>();
        ASSERT_NE(dialog, nullptr);
        dialog->BtnOKClicked(nullptr);
    }
};

TEST_F(PropsTabLocalServerTest, SellingMonsterMaterialsAsksForTheWholeStacksPrice) {
    // The stack is written to the stored record, since the server answers from its own copy and
    // not from what the client holds.
    Data::CharacterDataProto record = Stored();
    TestSupport::HoldItem(record, 101001, 5);
    Store(record);
    const std::int64_t gold = record.gold();
    PropsLayer* page = OpenTab();
    ASSERT_NE(page, nullptr);
    Tap(page, 101001);
    const ItemPropInfo* plain = page->itempropinfo.Get(page->GetGameObject());
    Press(plain, plain->BtnSell);
    // Five pieces at 200 each make 1000. The question names the number, the item and this total,
    // and the same 1000 is added to the gold below.
    EXPECT_NE(DialogText().find("1000"), std::string::npos) << DialogText();
    EXPECT_EQ(DialogText(), UI::TranslationManager::FormatById(
                                PropsLayer::SellAskTextId, 5,
                                Config::ItemTable::Instance()->GetName(
                                    Config::ItemTable::Instance()->GetItemById(101001)),
                                1000));
    ConfirmDialog();
    // The sale is finished once the client's count reaches 0; the step after it lets the page drop
    // the cell.
    ASSERT_TRUE(Arrived([&] { return UserData::Instance().GetItemCount(101001) == 0; }));
    Step();
    EXPECT_EQ(StoredCount(101001), 0);
    EXPECT_EQ(Stored().gold(), gold + 1000);
    EXPECT_EQ(UserData::Instance().Gold()->Value(), gold + 1000);
    EXPECT_FALSE(Shown(plain->GetGameObject()));
    EXPECT_EQ(CellOf(page, 101001), nullptr);
}

TEST_F(PropsTabLocalServerTest, OpeningAllGodWordBagsSendsTheCountHeldAtTheClick) {
    Data::CharacterDataProto record = Stored();
    TestSupport::HoldItem(record, 106010, 5);
    Store(record);
    // The server has 5 bags while the client is set to 3 until the panel is open. Raising it to 5
    // then tells the two apart: a count kept from the opening would open 3 bags, not 5.
    UserData::Instance().GetItem(106010)->Count()->SetValue(3);
    PropsLayer* page = OpenTab();
    ASSERT_NE(page, nullptr);
    Tap(page, 106010);
    const ItemPropInfo* words = page->GodWordInfo.Get(page->GetGameObject());
    EXPECT_EQ(Text(PartOf(words, words->Count)), "3");
    UserData::Instance().GetItem(106010)->Count()->SetValue(5);
    EXPECT_EQ(Text(PartOf(words, words->Count)), "5");
    Press(words, words->BtnAll);
    // The stored record and the client are waited for separately, as the server can have saved the
    // result before its reply reaches the client.
    ASSERT_TRUE(Arrived([&] { return StoredCount(106011) == 5; }));
    EXPECT_EQ(StoredCount(106010), 0);
    ASSERT_TRUE(Arrived([&] { return UserData::Instance().GetItemCount(106010) == 0; }));
}

TEST_F(PropsTabLocalServerTest, AGemBagGivesTheChosenGemAndAnUnknownChoiceSendsNothing) {
    Data::CharacterDataProto record = Stored();
    TestSupport::HoldItem(record, 102103, 3);
    Store(record);
    PropsLayer* page = OpenTab();
    ASSERT_NE(page, nullptr);
    ItemPropInfo* bag = page->GemPropInfo.Get(page->GetGameObject());

    // A gem id the table lacks: refused with 10538, nothing sent.
    Tap(page, 102103);
    platform::ui::UiToggle* first = PartOf(bag, bag->GemToggles[0]);
    // The toggle's name is the id of the gem it gives. It is read before the name is overwritten,
    // so the second half of the test knows the real gem.
    const std::uint32_t gem =
        static_cast<std::uint32_t>(std::stoul(first->GetGameObject()->Name()));
    first->GetGameObject()->SetName("102099");
    first->Set(true);
    Step();
    // The earlier requests are dropped so that the count of 0 below speaks for this press alone.
    server.ClearRequests();
    Press(bag, bag->BtnSure);
    Step(5);
    ASSERT_FALSE(targets->bars.empty());
    EXPECT_EQ(targets->bars.back(), Says(PropsLayer::UnknownIdTextId));
    EXPECT_EQ(RequestsTo("OpenGemBag"), 0u);

    Tap(page, 102103);
    first = PartOf(bag, bag->GemToggles[0]);
    // Opening the panel again writes the real gem id back over the changed name.
    ASSERT_EQ(first->GetGameObject()->Name(), std::to_string(gem));
    first->Set(true);
    // Two of the three bags are opened, so the record gains 2 of the gem and keeps 1 bag.
    PartOf(bag, bag->NumSelect)->Current.SetValue(2);
    Step();
    Press(bag, bag->BtnSure);
    ASSERT_TRUE(Arrived([&] { return StoredCount(gem) == 2; }));
    EXPECT_EQ(StoredCount(102103), 1);
    ASSERT_TRUE(Arrived([&] { return UserData::Instance().GetItemCount(gem) == 2; }));
    EXPECT_EQ(UserData::Instance().GetItemCount(102103), 1);
}

TEST_F(PropsTabLocalServerTest, TheGuildRewardIsClaimedOnlyWhileTheItemIsHeld) {
    // Connects the bag to the guild's own request, so the press below reaches the local server.
    Guild::InstallGuildRewardSeam();
    Data::CharacterDataProto record = Stored();
    TestSupport::HoldItem(record, PropsLayer::GuildRewardId, 2);
    Store(record);
    PropsLayer* page = OpenTab();
    ASSERT_NE(page, nullptr);
    const ItemPropInfo* plain = page->itempropinfo.Get(page->GetGameObject());
    Tap(page, PropsLayer::GuildRewardId);
    Press(plain, plain->BtnSure);
    ASSERT_TRUE(Arrived([&] { return StoredCount(PropsLayer::GuildRewardId) == 1; }));
    ASSERT_TRUE(
        Arrived([&] { return UserData::Instance().GetItemCount(PropsLayer::GuildRewardId) == 1; }));

    // Spent while the panel is open: sure sends nothing.
    Tap(page, PropsLayer::GuildRewardId);
    // The client's count is set to 0 while the server still holds 1. The check uses the client's
    // count, so nothing is sent and the stored 1 remains.
    UserData::Instance().GetItem(PropsLayer::GuildRewardId)->Count()->SetValue(0);
    // Taken after the first claim, so the comparison below covers the refused press alone.
    const std::size_t sent = RequestsTo("GetGuildReward");
    Press(plain, plain->BtnSure);
    Step(5);
    EXPECT_EQ(RequestsTo("GetGuildReward"), sent);
    EXPECT_EQ(StoredCount(PropsLayer::GuildRewardId), 1);
}

TEST_F(PropsTabLocalServerTest, ATreasureBoxAndAVowTagAreSpentThroughTheActivityRequests) {
    // Here the bag is connected to the activity requests instead of counters, so boxes, keys and
    // tags are really spent on the server.
    Activities::ActivityFeature::InstallBagSeams();
    Data::CharacterDataProto record = Stored();
    // Two boxes against one key: the first opening takes one of each and leaves a box that cannot
    // be opened.
    TestSupport::HoldItem(record, PropsLayer::BoxId, 2);
    TestSupport::HoldItem(record, PropsLayer::BoxKeyId, 1);
    TestSupport::HoldItem(record, PropsLayer::VowId, 1);
    Store(record);
    PropsLayer* page = OpenTab();
    ASSERT_NE(page, nullptr);

    const ItemPropInfo* box = page->BoxInfo.Get(page->GetGameObject());
    Tap(page, PropsLayer::BoxId);
    Press(box, box->BtnSure);
    ASSERT_TRUE(Arrived([&] { return StoredCount(PropsLayer::BoxKeyId) == 0; }));
    EXPECT_EQ(StoredCount(PropsLayer::BoxId), 1);
    ASSERT_TRUE(
        Arrived([&] { return UserData::Instance().GetItemCount(PropsLayer::BoxKeyId) == 0; }));
    EXPECT_EQ(UserData::Instance().GetItemCount(PropsLayer::BoxId), 1);
    // Without a key the second box is refused before any request.
    Tap(page, PropsLayer::BoxId);
    const std::size_t sent = RequestsTo("GetTreasureBoxReward");
    // The box is still held and its panel opens as before; the missing key alone stops the
    // request, so the request count and the stored box stay as they were.
    Press(box, box->BtnSure);
    Step(5);
    EXPECT_EQ(RequestsTo("GetTreasureBoxReward"), sent);
    EXPECT_EQ(StoredCount(PropsLayer::BoxId), 1);

    const ItemPropInfo* vow = page->VowInfo.Get(page->GetGameObject());
    Tap(page, PropsLayer::VowId);
    Press(vow, vow->BtnSure);
    ASSERT_TRUE(Arrived([&] { return StoredCount(PropsLayer::VowId) == 0; }));
    // The reply is applied: the ticket the draw spent goes from the store too.
    ASSERT_TRUE(Arrived([&] { return UserData::Instance().GetItemCount(PropsLayer::VowId) == 0; }));
}

}  // namespace
}  // namespace Orvex::Equipment::Test
