// The tavern opened from its code-built layout: the assist tab's gate and closed-tab hint, the guide
// of the assist team, the slot locks by season card, the assist blocks (their values, which block a
// change redraws, their row counts) and the all-supporter list (its cards, new supporters, in-battle
// marks, the order handed to the detail view).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CardFixture.h"
#include "data/hero/BattlePointRules.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/gear/supporters/SortableSupporterMenu.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "features/gear/supporters/TavernMenuLogic.h"
#include "features/gear/supporters/TavernPanels.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "features/progression/hub/HubFeature.h"
#include "features/progression/hub/UpperBarLogic.h"
#include "framework/ChildRefList.h"
#include "framework/ClientTime.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/SpriteFrame.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/widgets/AttributeEntry.h"
#include "ui/widgets/SorterAndFilter.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Supporters::test {
namespace {

using Config::SystemUnlockType;
using Data::UserData;
using Rules = Config::BattlePointRules;

// Opens the real tavern menu over sample tables and hand-written user records, then changes slots,
// unlock flags or ranks and checks what the tabs, assist blocks and supporter list show. The usual
// path is to write the records, call OpenTavern, read through Assist, Team or All, and end with
// CloseTavern before another opening. Those accessors go through the shared `tavern` pointer, so
// they work only between the two calls. Guide and detail calls land in `triggered` and
// `detailOrders` through replaced seams. Expected numbers are computed with the same battle point
// rules and row widget the game uses.
class TavernMenuTest : public CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        Tables.LoadSample<Config::SystemUnlockConfigTable>();
        Tables.LoadSample<Config::HeroUpgradeTable>();
        // Descriptions naming their parameter, so each unlock flag has its own hint.
        Tables.Load<Config::UnlockConditionsTable>(R"({"Contents": {
          "1000": {"Description": "段位 {0}", "Relation": 4, "GuideToMenu": 1, "System": 0},
          "1160": {"Description": "楼层 {0}", "Relation": 4, "GuideToMenu": 2, "System": 1}}})");
        RegisterTavernMenus();
        ORVEX_MENU("SupporterDetailMenu", UI::test::TestMenu);
        auto& seams = SupporterCardSeams::Current();
        // Only guide 2180 can read as finished, and only while the test's flag is set. Any other
        // id answers unfinished.
        seams.IsGuideFinished = [this](std::int32_t id) { return id == 2180 && guideFinished; };
        seams.TriggerGuide = [this](std::int32_t id) { triggered.push_back(id); };
        // Keeps the order a detail view would page through, so a test can compare it without a
        // real detail menu. The name SupporterDetailMenu is registered to a plain TestMenu for the
        // same reason.
        seams.InitDetailOrderWith = [this](UI::MenuBase*, const std::vector<std::uint32_t>& order) {
            detailOrders.push_back(order);
        };
        UserData::Instance().CurrentLevel()->SetValue(1);  // a rank's first level, as a record has
        // Six supporters, 1001 to 1006, are owned from the start. Tests rely on 1008 being unowned
        // and on the count of six.
        for (std::uint32_t id = 1001; id <= 1006; ++id)
            Own(id);
    }

    // Joins the flags into one bit mask and overwrites the stored value, so a flag left out of the
    // list is locked again, even if an earlier call had unlocked it.
    static void Unlock(const std::vector<SystemUnlockType>& types) {
        std::int64_t value = 0;
        for (SystemUnlockType type : types)
            value |= static_cast<std::int64_t>(type);
        UserData::Instance().SystemUnlock()->SetValue(value);
    }
    // A card counts as valid while its cut-off lies ahead of the client clock: three days ahead
    // for true, the lowest date for false.
    static void SeasonCard(bool valid) {
        UserData::Instance().SetSeasonCardCutOff(valid ? Flint::ClientTime::Now() +
                                                             platform::TimeSpan::FromDays(3)
                                                       : platform::DateTime::MinValue());
    }
    // Serves team and assist slots alike. The supporter is looked up in the user's records, so it
    // must be owned before it is put into a slot.
    template <class Slot>
    static void Put(const Slot& slot, std::uint32_t id) {
        slot->SetValue(UserData::Instance().GetSupporter(id));
    }

    TavernMenuLogic* OpenTavern() {
        tavern = Open<TavernMenuLogic>(Main, "TavernMenu");
        Step(3);
        return tavern;
    }
    void CloseTavern() {
        // A weak reference taken before closing tells whether the menu object was really
        // destroyed. `tavern` is cleared at the end so that no accessor reaches the closed one.
        platform::WeakRef<TavernMenuLogic> closed = tavern;
        if (tavern)
            tavern->unpopMe();
        // Closing takes several frames. Checking sooner could find the menu still alive.
        Step(30);
        EXPECT_FALSE(closed) << "a closed tavern stays";
        tavern = nullptr;
    }
    AssistTeamMenu* Assist() const { return tavern->_assist.Get(); }
    SupporterTeamMenu* Team() const { return tavern->_teamMenu.Get(); }
    AllSupporterMenu* All() const { return tavern->SupporterMenu(); }
    TeamSupporterBox* AssistCard(int k) const {
        // `k` is the assist slot, 0 to 3, and is not range-checked. The array maps it to the
        // menu's four separate fields.
        const std::array refs{&Assist()->_assistSupporter0, &Assist()->_assistSupporter1,
                              &Assist()->_assistSupporter2, &Assist()->_assistSupporter3};
        return refs[static_cast<std::size_t>(k)]->Get(Assist()->GetGameObject());
    }
    std::vector<UI::AttributeEntry*> Block(int k) const {
        // Block `k` belongs to assist slot `k`. Block 0 pairs that assist with the hero, and
        // blocks 1 to 3 pair theirs with team slots 1 to 3.
        const std::array blocks{&Assist()->_attr0, &Assist()->_attr1, &Assist()->_attr2,
                                &Assist()->_attr3};
        return Flint::ChildRefList<UI::AttributeEntry>::Live(*blocks[static_cast<std::size_t>(k)],
                                                             Assist()->GetGameObject());
    }
    static std::vector<std::string> Numbers(const std::vector<UI::AttributeEntry*>& rows) {
        std::vector<std::string> texts;
        for (UI::AttributeEntry* row : rows)
            texts.push_back(row->_num.Get(row->GetGameObject())->Text());
        return texts;
    }
    // The three numbers a block shows for these attack, magic and life values.
    std::vector<std::string> Expected(float attack, float magic, float life) {
        // Formats the values through a real AttributeEntry, so the tests compare texts without
        // repeating the widget's rounding or number format.
        platform::GameObject* go = platform::GameObject::Create("Reference", Cards);
        auto* entry = go->AddComponent<UI::AttributeEntry>();
        entry->_des.Set(platform::ui::UiTools::AddWidget<platform::ui::UiLabel>(go, "Des"));
        entry->_num.Set(platform::ui::UiTools::AddWidget<platform::ui::UiLabel>(go, "Num"));
        std::vector<std::string> texts;
        // Attack, magic, life is the row order of a block, and the texts must come out in that
        // order to match Numbers.
        const std::array<std::pair<std::uint32_t, float>, 3> shown{
            {{AssistTeamMenu::kAttack, attack},
             {AssistTeamMenu::kMagic, magic},
             {AssistTeamMenu::kLife, life}}};
        for (const auto& buff : shown) {
            // The one entry is reused, so its text has to be copied before the next value
            // overwrites it.
            entry->SetDescription(buff);
            texts.push_back(entry->_num.Get(go)->Text());
        }
        // The reference row hangs under Cards and is removed again, so that it can't turn up among
        // the objects a test looks at.
        platform::GameObject::Destroy(go);
        return texts;
    }
    std::vector<std::string> Expected(const Rules::BuffDictionary& a,
                                      const Rules::BuffDictionary& b = {}) {
        // Adds both sides per attribute before formatting. Adding two formatted texts could differ
        // by rounding. `b` defaults to empty for a block with no assist.
        auto sum = [&](std::uint32_t id) {
            return Rules::GetValue(&a, id) + Rules::GetValue(&b, id);
        };
        return Expected(sum(AssistTeamMenu::kAttack), sum(AssistTeamMenu::kMagic),
                        sum(AssistTeamMenu::kLife));
    }
    // What an assist lends is taken as AddAssistSupporterBuffs gives it, without the ProcessBuffs
    // and PreCalBuffs steps a team member goes through.
    static Rules::BuffDictionary Lent(std::uint32_t id) {
        Rules::BuffDictionary buffs;
        Rules::AddAssistSupporterBuffs(UserData::Instance(), id, &buffs);
        return buffs;
    }
    // Team buffs go in first, then the supporter's own, and only then are they processed, so the
    // processing sees both. The result depends on the line-up at the moment of the call, so
    // calling it before or after a slot change can give different numbers.
    static Rules::BuffDictionary Member(std::uint32_t id) {
        Rules::BuffDictionary buffs;
        Rules::AddTeamBuff(UserData::Instance(), buffs);
        Rules::AddSupporterBuffs(UserData::Instance(), id, &buffs);
        Rules::ProcessBuffs(&buffs);
        Rules::PreCalBuffs(&buffs, true);
        return buffs;
    }

    // Each object under a card with what it shows: activity, place, texts, pictures, colours and
    // panel depths.
    static std::vector<std::string> Look(const platform::GameObject* go,
                                         const std::string& path = {}) {
        // `path` names the ancestors only. A card root reads "/Card on", and its label, called
        // with path "/Card", reads "/Card/Label on".
        std::string line = path + "/" + go->Name() + (go->ActiveSelf() ? " on" : " off");
        const platform::Vector3 p = go->GetTransform()->LocalPosition();
        line += " @" + std::to_string(p.x) + "," + std::to_string(p.y);
        auto colour = [](const platform::ui::UiWidget* w) {
            const platform::Color c = w->GetColor();
            return " " + std::to_string(c.r) + "/" + std::to_string(c.g) + "/" +
                   std::to_string(c.b) + "/" + std::to_string(c.a);
        };
        if (const auto* label = go->GetComponent<platform::ui::UiLabel>())
            line += " text=" + label->Text() + colour(label);
        if (const auto* sprite = go->GetComponent<platform::ui::UiSprite>())
            line += " sprite=" + sprite->SpriteName() + colour(sprite);
        // A picture component without a sprite is written as "-", so a missing picture differs
        // both from a loaded one and from having no such component.
        if (const auto* picture = go->GetComponent<platform::ui::Ui2DSprite>())
            line += " picture=" + (picture->Sprite2D() ? picture->Sprite2D()->Name : "-");
        if (const auto* panel = go->GetComponent<platform::ui::UiPanel>())
            line += " depth=" + std::to_string(panel->Depth());
        std::vector<std::string> lines{line};
        // Children are appended in sibling order beneath their parent's line, so a changed order
        // or an extra child makes two looks differ, not just changed values.
        for (const platform::Transform* child : go->GetTransform()->Children()) {
            const auto below = Look(child->GetGameObject(), path + "/" + go->Name());
            lines.insert(lines.end(), below.begin(), below.end());
        }
        return lines;
    }
    // `objects` tells whether a card is the same object as before, while `cards` tells whether it
    // looks the same. Both are keyed by supporter id. `inBattle` runs parallel to `order`, and
    // `hero1` is 0 when there is no such card.
    struct ListLook {
        std::map<std::uint32_t, int> objects;  // card instance ids
        std::map<std::uint32_t, std::vector<std::string>> cards;
        std::vector<std::uint32_t> order;
        std::vector<bool> inBattle;
        int hero1 = 0;
    };
    ListLook LookAtList() {
        Step(10);  // pictures and figures arrive
        ListLook look;
        for (const auto& [id, card] : All()->Boxes()) {
            look.objects[id] = card->GetGameObject()->InstanceId();
            look.cards[id] = Look(card->GetGameObject());
        }
        look.order = All()->GetOrderedId();
        // The flags are gathered in list order, so entry i belongs to order[i].
        for (std::uint32_t id : look.order)
            look.inBattle.push_back(All()->Boxes().at(id)->IsInBattle());
        look.hero1 = tavern->Hero1 ? tavern->Hero1->GetGameObject()->InstanceId() : 0;
        return look;
    }

    TavernMenuLogic* tavern = nullptr;
    bool guideFinished = false;
    std::vector<std::int32_t> triggered;
    std::vector<std::vector<std::uint32_t>> detailOrders;
};

// `unlocked` is the state before opening. `gate` is the flag the tavern is expected to ask for,
// and `open` whether that flag is among the unlocked ones.
struct GateCase {
    const char* name;  // the test's name: a printed vector would put a heap address in it
    bool season;
    std::vector<SystemUnlockType> unlocked;
    SystemUnlockType gate;
    bool open;
};

class TavernGateTest : public TavernMenuTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(TavernGateTest, TheAssistTabFollowsItsGateAndAClosedTabOnlyShowsTheFirstCondition) {
    const GateCase& c = GetParam();
    // Both gates need different hint texts. With equal ones, the later check of the shown hint
    // would pass for the wrong gate as well.
    ASSERT_NE(FirstUnlockHint(SystemUnlockType::ThirdHero),
              FirstUnlockHint(SystemUnlockType::FirstAssist));
    SeasonCard(c.season);
    Unlock(c.unlocked);
    ASSERT_NE(OpenTavern(), nullptr);
    EXPECT_EQ(tavern->AssistGate(), static_cast<std::int64_t>(c.gate));
    UI::UITab* assistTab = tavern->TabFunction2.Get();
    platform::GameObject* button = assistTab->GetGameObject()->Find("Button");
    auto* sprite = button->GetComponent<platform::ui::UiSprite>();
    // The red channel alone tells the tint: 1 for an open tab, 0 for a closed one.
    EXPECT_EQ(sprite->GetColor().r, c.open ? 1.0f : 0.0f);
    // Only the tab whose page shows wears the selected look: the line-up's on opening.
    const auto selected = [](UI::UITab* tab) {
        const platform::GameObject* look = tab->GetGameObject()->Find("Selected");
        // Asks for activity in the whole hierarchy, so a look that is switched on under a hidden
        // parent doesn't count. A tab without such a child counts as not selected.
        return look != nullptr && look->ActiveInHierarchy();
    };
    EXPECT_TRUE(selected(tavern->TabFunction.Get()));
    EXPECT_TRUE(tavern->_teamMenu->GetGameObject()->ActiveInHierarchy());
    for (UI::UITab* other : {tavern->TabDescribe.Get(), assistTab, tavern->TabFunction3.Get()})
        EXPECT_FALSE(selected(other)) << other->GetGameObject()->Name();

    Click(button);
    Step(3);
    // A press on a closed tab must leave the line-up page in place and put the first condition in
    // the message bar. An open tab switches the page and shows no message.
    EXPECT_EQ(assistTab->Active(), c.open);
    EXPECT_EQ(tavern->TabFunction->Active(), !c.open);
    EXPECT_EQ(selected(assistTab), c.open);
    EXPECT_EQ(selected(tavern->TabFunction.Get()), !c.open);
    EXPECT_EQ(BarText(), c.open ? "<none>" : FirstUnlockHint(c.gate));

    // The tint follows later unlocks while the tavern is open, and a press does not bring back the
    // tint the button had when it started.
    Unlock({c.gate});
    // Read with no Step in between, so the tint has to follow the change of the unlock value
    // itself. Unlock replaced the mask, which leaves the gate's flag as the only one set.
    EXPECT_EQ(sprite->GetColor().r, 1.0f);
    Click(button);
    // Gives the press time to play out. A tint remembered from the start of the press would be
    // back by then.
    Step(30);
    EXPECT_EQ(sprite->GetColor().r, 1.0f);
}

// Without a season card the gate is FirstAssist, with one it is ThirdHero. The second and fourth
// cases unlock just the other gate's flag and must stay closed, which shows that the gate really
// depends on the card.
INSTANTIATE_TEST_SUITE_P(
    Gates, TavernGateTest,
    ::testing::Values(
        GateCase{"NoCardNothingOpen", false, {}, SystemUnlockType::FirstAssist, false},
        GateCase{"NoCardThirdHeroOnly",
                 false,
                 {SystemUnlockType::ThirdHero},
                 SystemUnlockType::FirstAssist,
                 false},
        GateCase{"NoCardFirstAssist",
                 false,
                 {SystemUnlockType::FirstAssist},
                 SystemUnlockType::FirstAssist,
                 true},
        GateCase{"CardFirstAssistOnly",
                 true,
                 {SystemUnlockType::FirstAssist},
                 SystemUnlockType::ThirdHero,
                 false},
        GateCase{"CardThirdHero",
                 true,
                 {SystemUnlockType::ThirdHero},
                 SystemUnlockType::ThirdHero,
                 true}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

// The tavern, as every screen opened after the upper bar, draws over it: the bar's parts all lie
// above the tavern's back, and the return button wholly below them, clear of its avatar and VIP
// badge, so both read and take their taps.
TEST_F(TavernMenuTest, TheTavernDrawsOverTheUpperBarAndHidesNoneOfItsParts) {
    // The bar is opened before the tavern, as the depth comparison needs. The feature is
    // uninstalled at the end so that later tests start without it.
    Hub::HubFeature::Install();
    auto* bar = Open<UI::MenuBase>(Global, Hub::UpperBarLogic::MenuName);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(OpenTavern(), nullptr);
    const auto box = [](const platform::GameObject* go) {
        // Corner 0 gives the lower edge and corner 2, diagonally opposite, the upper one. The
        // comparisons below use only their y.
        return go->GetComponent<platform::ui::UiWidget>()->WorldCorners();  // [0] bottom left
    };
    EXPECT_GT(tavern->GetGameObject()->GetComponent<platform::ui::UiPanel>()->Depth(),
              bar->GetGameObject()->GetComponent<platform::ui::UiPanel>()->Depth());
    const float backTop = box(tavern->GetGameObject()->Find("Back"))[2].y;
    for (const auto* widget :
         bar->GetGameObject()->GetComponentsInChildren<platform::ui::UiWidget>(false)) {
        // The raid news line lies below the bar, over the town, unseen until news come.
        if (widget->GetGameObject()->Name() == Hub::UpperBarLogic::RaidHint)
            continue;
        SCOPED_TRACE(widget->GetGameObject()->Name());
        // The small allowance absorbs float error where a part's lower edge touches the top of the
        // back exactly.
        EXPECT_GE(widget->WorldCorners()[0].y, backTop - 1e-4f);
    }
    const platform::GameObject* back = tavern->GetGameObject()->Find("btnReturn");
    ASSERT_NE(back, nullptr);
    for (const char* part : {"Bg", Hub::UpperBarLogic::AvatarButton, Hub::UpperBarLogic::Vip}) {
        SCOPED_TRACE(part);
        const platform::GameObject* go = bar->GetGameObject()->FindDescendant(part);
        ASSERT_NE(go, nullptr);
        // The button's top may not pass the lower edge of these parts, and the check below keeps
        // its bottom above the tab row, so it has to fit the strip between them.
        EXPECT_LE(box(back)[2].y, box(go)[0].y);
    }
    // Nor does it reach down over the tab row under the title.
    const platform::GameObject* tab = tavern->GetGameObject()->Find("TabDescribe")->Find("Button");
    ASSERT_NE(tab, nullptr);
    EXPECT_GE(box(back)[0].y, box(tab)[2].y);
    Hub::HubFeature::Uninstall();
}

TEST_F(TavernMenuTest, EachOpeningTintsTheAssistTabByTheGateItFinds) {
    SeasonCard(false);
    // Closed, open, closed again: the third round would fail if the tint of an open tab survived
    // into the next opening.
    for (const bool open : {false, true, false}) {
        Unlock(open ? std::vector<SystemUnlockType>{SystemUnlockType::FirstAssist}
                    : std::vector<SystemUnlockType>{});
        ASSERT_NE(OpenTavern(), nullptr);
        platform::GameObject* button = tavern->TabFunction2->GetGameObject()->Find("Button");
        EXPECT_EQ(button->GetComponent<platform::ui::UiSprite>()->GetColor().r, open ? 1.0f : 0.0f)
            << open;
        // A press and release leaves the tint as the gate set it.
        Click(button);
        Step(30);
        EXPECT_EQ(button->GetComponent<platform::ui::UiSprite>()->GetColor().r, open ? 1.0f : 0.0f)
            << open;
        CloseTavern();
    }
}

TEST_F(TavernMenuTest, TheAssistGuideRunsOnOpeningOnlyWhileUnfinishedAndTheTabOpen) {
    struct GuideCase {
        bool finished;
        bool open;
        bool triggers;
    };
    // One case triggers. The other two change a single condition each, first the finished guide
    // and then the closed tab, so either alone has to stop it.
    for (const GuideCase c : {GuideCase{false, true, true}, GuideCase{true, true, false},
                              GuideCase{false, false, false}}) {
        // The recorder keeps growing over the openings. Cleared here, it also shows that one
        // opening triggers the guide exactly once.
        triggered.clear();
        guideFinished = c.finished;
        SeasonCard(false);
        Unlock(c.open ? std::vector<SystemUnlockType>{SystemUnlockType::FirstAssist}
                      : std::vector<SystemUnlockType>{});
        OpenTavern();
        EXPECT_EQ(triggered,
                  c.triggers ? std::vector<std::int32_t>{2180} : std::vector<std::int32_t>{})
            << c.finished << c.open;
        CloseTavern();
    }

    // Without the guide seam the tavern opens all the same and says what it skipped.
    SupporterCardSeams::Current().TriggerGuide = nullptr;
    // The state is still that of the last case, guide unfinished and tab closed, and the missing
    // seam is expected in the log even so.
    ASSERT_NE(OpenTavern(), nullptr);
    EXPECT_TRUE(Logged("supporter card seam not installed: TriggerGuide"));
}

TEST_F(TavernMenuTest, SlotLocksFollowTheSeasonCard) {
    // `assists` lists the flag expected for assist slots 0 to 3, and `third` the one for the third
    // team slot.
    struct LockCase {
        bool season;
        std::array<SystemUnlockType, 4> assists;
        SystemUnlockType third;
    };
    // With the season card the assist flags move along by one: slot 0 asks for ThirdHero, slot 1
    // for FirstAssist and so on, and the third team slot asks for FakeThirdHero instead.
    const std::vector<LockCase> cases{
        {false,
         {SystemUnlockType::FirstAssist, SystemUnlockType::SecondAssist,
          SystemUnlockType::ThirdAssist, SystemUnlockType::FourthAssist},
         SystemUnlockType::ThirdHero},
        {true,
         {SystemUnlockType::ThirdHero, SystemUnlockType::FirstAssist,
          SystemUnlockType::SecondAssist, SystemUnlockType::ThirdAssist},
         SystemUnlockType::FakeThirdHero},
    };
    for (const LockCase& c : cases) {
        SeasonCard(c.season);
        // Only the flag of assist slot 1 and the third team slot's flag are unlocked.
        Unlock({c.assists[1], c.third});
        OpenTavern();
        for (int k = 0; k < 4; ++k) {
            TeamSupporterBox* card = AssistCard(k);
            const auto type = c.assists[static_cast<std::size_t>(k)];
            // Only the flag of slot 1 was unlocked, so a slot tied to the wrong flag shows up
            // here. Without the card that flag is SecondAssist, with it FirstAssist.
            EXPECT_EQ(card->Locked(), k != 1) << c.season << " assist " << k;
            // The hint is filled in on unlocked cards too, so slot 1 is compared like the others.
            EXPECT_EQ(TextOf(card, card->_lockedDes), FirstUnlockHint(type))
                << c.season << " assist " << k;
        }
        TeamSupporterBox* third = Team()->_supporter3.Get(Team()->GetGameObject());
        EXPECT_FALSE(third->Locked()) << c.season;
        EXPECT_EQ(TextOf(third, third->_lockedDes), FirstUnlockHint(c.third)) << c.season;
        CloseTavern();
    }
}

TEST_F(TavernMenuTest, EachAssistBlockSumsItsMemberAndTheAssistPairedWithIt) {
    UserData& user = UserData::Instance();
    Put(user.Supporter(1), 1001);
    Put(user.Supporter(3), 1003);
    Put(user.AssistSupporter(3), 1004);
    Put(user.AssistSupporter(2), 1005);  // team slot 2 stays empty
    // The hero's values are computed before the tavern opens and while assist slot 0 is empty, so
    // they match what the menu works out on opening.
    Rules::BuffDictionary hero;
    Rules::CalculateBattlePoint(user, &hero);
    Rules::PreCalBuffs(&hero, true);
    OpenTavern();
    ASSERT_NE(Assist(), nullptr);

    EXPECT_EQ(Numbers(Block(0)), Expected(hero));
    EXPECT_EQ(Numbers(Block(1)), Expected(Member(1001)));
    // Team slot 2 is empty, so the block shows what the assist lends and nothing more.
    EXPECT_EQ(Numbers(Block(2)), Expected(Lent(1005)));
    const Rules::BuffDictionary member = Member(1003);
    const Rules::BuffDictionary lent = Lent(1004);
    // If 1004 lent no attack, the sum below could not be told from the member's value alone.
    ASSERT_GT(Rules::GetValue(&lent, AssistTeamMenu::kAttack), 0.0f);
    EXPECT_EQ(Numbers(Block(3)), Expected(member, lent));

    // Assist 0 joins the hero's values from the opening; an empty pair shows zeros.
    Put(user.AssistSupporter(0), 1006);
    // `hero` is still the dictionary from before 1006 took the slot. The block must add the lent
    // values to it, not compute the hero anew.
    EXPECT_EQ(Numbers(Block(0)), Expected(hero, Lent(1006)));
    user.AssistSupporter(2)->SetValue(nullptr);
    // With member and assist both gone, the rows must go back to zeros instead of keeping the last
    // numbers.
    EXPECT_EQ(Numbers(Block(2)), Expected(0, 0, 0));
}

TEST_F(TavernMenuTest, ASlotChangeRedrawsItsOwnBlockAndShowingTheTabRedrawsAll) {
    UserData& user = UserData::Instance();
    Put(user.Supporter(1), 1001);
    Put(user.Supporter(2), 1002);
    Put(user.Supporter(3), 1003);
    OpenTavern();
    // A marker no redraw would write. Blocks 1 and 3 still showing "kept" proves that they were
    // left alone.
    for (int k : {1, 3}) {
        for (UI::AttributeEntry* row : Block(k))
            row->_num.Get(row->GetGameObject())->SetText("kept");
    }
    // Slot 2's own values keep the team buffs they were computed with; the lent ones include 1005's.
    const Rules::BuffDictionary member = Member(1002);
    Put(user.AssistSupporter(2), 1005);
    EXPECT_EQ(Numbers(Block(2)), Expected(member, Lent(1005)));
    EXPECT_EQ(Numbers(Block(1)), std::vector<std::string>(3, "kept"));
    EXPECT_EQ(Numbers(Block(3)), std::vector<std::string>(3, "kept"));

    // Switching the page off and on stands in for showing the tab. Blocks 1 and 3 must then lose
    // their markers, with values computed for the line-up that now includes 1005.
    Assist()->GetGameObject()->SetActive(false);
    Assist()->GetGameObject()->SetActive(true);
    EXPECT_EQ(Numbers(Block(1)), Expected(Member(1001)));
    EXPECT_EQ(Numbers(Block(3)), Expected(Member(1003)));
}

TEST_F(TavernMenuTest, ABlockUsesItsFirstThreeRowsOnly) {
    OpenTavern();
    // Makes a block with any number of rows, each with the two labels an entry needs, because the
    // test wants sizes other than three.
    auto rows = [&](int count) {
        platform::GameObject* block = platform::GameObject::Create("Block", Cards);
        std::vector<PanelRef<UI::AttributeEntry>> refs;
        for (int i = 0; i < count; ++i) {
            platform::GameObject* go =
                platform::GameObject::Create("Row" + std::to_string(i), block);
            auto* entry = go->AddComponent<UI::AttributeEntry>();
            entry->_des.Set(platform::ui::UiTools::AddWidget<platform::ui::UiLabel>(go, "Des"));
            entry->_num.Set(platform::ui::UiTools::AddWidget<platform::ui::UiLabel>(go, "Num"));
            PanelRef<UI::AttributeEntry> ref;
            ref.Set(entry);
            refs.push_back(ref);
        }
        return refs;
    };
    const std::optional<Rules::BuffDictionary> member = Member(1001);
    const auto four = rows(4);
    // The nullopt stands for no assist, so the rows show the member's values unaltered.
    Assist()->ShowMainBuff(four, member, std::nullopt);
    const auto shownFour = Flint::ChildRefList<UI::AttributeEntry>::Live(four, nullptr);
    ASSERT_EQ(shownFour.size(), 4u);
    // A row beyond the third has no value to show and is switched off, not left with its old text.
    EXPECT_FALSE(shownFour[3]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Numbers({shownFour[0], shownFour[1], shownFour[2]}), Expected(*member));

    const auto two = rows(2);
    Assist()->ShowMainBuff(two, member, std::nullopt);
    const auto shownTwo = Flint::ChildRefList<UI::AttributeEntry>::Live(two, nullptr);
    auto expected = Expected(*member);
    // Two rows have no place for life, the last of the three expected texts. The call must stop at
    // the rows there are.
    expected.pop_back();
    EXPECT_EQ(Numbers(shownTwo), expected);  // attack and magic
}

TEST_F(TavernMenuTest, TheListHoldsOneCardPerSupporterAndReusesItForANewOne) {
    OpenTavern();
    const auto table = Config::SupportTable::Instance();
    std::vector<std::uint32_t> keys;
    for (const auto& row : table->Contents())
        keys.push_back(row.key());
    // Both lists are sorted before comparing, since only membership matters here. Equality then
    // means one entry per table key, with none missing or doubled.
    std::sort(keys.begin(), keys.end());
    ASSERT_EQ(All()->Boxes().size(), keys.size());
    auto ordered = All()->GetOrderedId();
    std::sort(ordered.begin(), ordered.end());
    EXPECT_EQ(ordered, keys);
    ASSERT_NE(tavern->Hero1.Get(), nullptr);
    // Counted with inactive cards included, so a spare card made when 1008 joins could not hide by
    // being switched off.
    const std::size_t cards =
        tavern->GetGameObject()->GetComponentsInChildren<SupporterBoxTavern>(true).size();

    // 1008 is not owned: it trails the owned cards until it joins, then takes its card back.
    auto position = [&](std::uint32_t id) {
        const auto order = All()->GetOrderedId();
        return std::find(order.begin(), order.end(), id) - order.begin();
    };
    // The six owned cards take positions 0 to 5, so an unowned one can stand at 6 at the earliest.
    EXPECT_GE(position(1008), 6);
    SupporterBoxTavern* card = All()->Boxes().at(1008).Get();
    EXPECT_EQ(card->Data(), nullptr);
    const auto joined = Own(1008, 5);
    Step(3);
    EXPECT_EQ(card->Data(), joined);
    // The same object must now carry the new supporter's data. Together with the unchanged count,
    // this rules out a replacement card.
    EXPECT_EQ(All()->Boxes().at(1008).Get(), card);
    EXPECT_EQ(tavern->GetGameObject()->GetComponentsInChildren<SupporterBoxTavern>(true).size(),
              cards);
    // Seven cards are owned now, at positions 0 to 6. Being below 6 means that 1008 has not merely
    // joined them but passed at least one.
    EXPECT_LT(position(1008), 6);
}

TEST_F(TavernMenuTest, TeamSlotsMarkTheirCardsInBattleAndAssistsWaitForATeamChange) {
    UserData& user = UserData::Instance();
    OpenTavern();
    const auto& boxes = All()->Boxes();
    Put(user.Supporter(2), 1002);
    EXPECT_TRUE(boxes.at(1002)->IsInBattle());
    Put(user.AssistSupporter(1), 1005);
    // A change in an assist slot does not refresh the marks by itself. The next change of a team
    // slot does so for the whole list, which is when 1005 gets its mark.
    EXPECT_FALSE(boxes.at(1005)->IsInBattle());
    Put(user.Supporter(1), 1001);
    EXPECT_TRUE(boxes.at(1005)->IsInBattle());
    EXPECT_TRUE(boxes.at(1001)->IsInBattle());
    user.Supporter(2)->SetValue(nullptr);
    EXPECT_FALSE(boxes.at(1002)->IsInBattle());
}

TEST_F(TavernMenuTest, TheDetailTakesTheListOrderWithFilteredCards) {
    OpenTavern();
    const auto& boxes = All()->Boxes();
    for (const auto& [id, card] : boxes)
        card->ApplyFilter({{3, false}}, {}, {});  // hides the quality-3 cards
    Step(3);
    const std::vector<std::uint32_t> before = All()->GetOrderedId();
    // Hidden cards still count in the order. Without this check, comparing the two orders below
    // would also pass if both had dropped them.
    ASSERT_EQ(before.size(), boxes.size());

    All()->OnBoxClick(boxes.at(1002).Get());
    Step(10);
    ASSERT_EQ(detailOrders.size(), 1u);
    // The detail view gets the order as it stood before the click, filtered cards included, and
    // gets it once.
    EXPECT_EQ(detailOrders[0], before);
    auto* detail = Main->getMenu<UI::test::TestMenu>();
    ASSERT_NE(detail, nullptr);
}

TEST_F(TavernMenuTest, AReopenedListTakesUpTheLastListsUnshownCardsAndReadsAsAFreshOne) {
    UserData& user = UserData::Instance();
    OpenTavern();
    // Taken while the list has not been shown, as its cards are kept for the next opening only in
    // that case.
    const ListLook first = LookAtList();
    // A card the filter hid is not kept.
    All()->Boxes().at(1004)->ApplyFilter({{3, false}, {4, false}, {5, false}}, {}, {});
    CloseTavern();

    // Between the openings: a supporter joins (its card was the not-owned one), a team slot and a
    // rank change.
    Own(1008, 2);
    Put(user.Supporter(2), 1002);
    user.GetSupporter(1003)->Rank()->SetValue(4);
    OpenTavern();
    const ListLook reopened = LookAtList();
    ASSERT_EQ(reopened.objects.size(), first.objects.size());
    for (const auto& [id, object] : reopened.objects) {
        // Two cards must be new objects: 1004, hidden by the filter when the tavern closed, and
        // 1008, whose old card was the unowned one. The others must be the very objects of the
        // first opening.
        const bool fresh = id == 1004 || id == 1008;
        EXPECT_EQ(object == first.objects.at(id), !fresh) << id;
    }
    CloseTavern();

    // The same state opened on fresh copies only.
    AllSupporterMenu::DropParkedCards();
    // Lets a frame pass so that the dropped cards are gone before the next opening builds its own.
    Step(1);
    OpenTavern();
    const ListLook fresh = LookAtList();
    for (const auto& [id, object] : fresh.objects)
        EXPECT_NE(object, reopened.objects.at(id)) << id;
    // Reused and newly made cards must match line by line, so no text, colour, position or depth
    // may linger from the earlier opening. The rank set on 1003 and the slot given to 1002 in
    // between make stale values visible.
    EXPECT_EQ(reopened.cards, fresh.cards);
    EXPECT_EQ(reopened.order, fresh.order);
    EXPECT_EQ(reopened.inBattle, fresh.inBattle);
    EXPECT_NE(reopened.hero1, 0);
    EXPECT_EQ(reopened.order.front(), fresh.order.front());

    // A kept card follows its supporter again once taken up.
    SupporterBoxTavern* card = All()->Boxes().at(1003).Get();
    // The label is read straight after the write, with no Step, so the card has to be listening to
    // the rank. Rank is still the main key, which is why Lv. is shown.
    user.GetSupporter(1003)->Rank()->SetValue(5);
    EXPECT_EQ(TextOf(card, card->_sortAttr), "Lv.5");
}

TEST_F(TavernMenuTest, TheCardsOfAShownListGoWithTheirTavern) {
    OpenTavern();
    Click(tavern->TabFunction3->GetGameObject()->Find("Button"));
    Step(3);
    // Makes sure that the click really brought the list up. Otherwise its cards would be kept for
    // reuse and the comparison below would test the wrong case.
    ASSERT_TRUE(All()->GetGameObject()->ActiveInHierarchy());
    const ListLook shown = LookAtList();
    CloseTavern();
    OpenTavern();
    // After a list has been shown, no supporter may get its former card object back, in contrast
    // to the unshown list of the test above.
    for (const auto& [id, object] : LookAtList().objects)
        EXPECT_NE(object, shown.objects.at(id)) << id;
}

}  // namespace
}  // namespace Orvex::Supporters::test
