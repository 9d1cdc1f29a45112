// The floating bar, the reward lists and their merge, the message box, back navigation and the
// wait for a timeline.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <utility>

#include "DataStructs/UserData.pb.h"
#include "PopupFixture.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SleepTimeout.h"
#include "platform/i18n/LanguageSourceData.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "platform/engine/RoutineRunner.h"
#include "ui/popups/CommonMenuLogic.h"
#include "ui/popups/FloatingRewardHint.h"
#include "ui/popups/LayoutParts.h"
#include "ui/popups/IPlayableTime.h"

namespace Orvex::UI::test {
namespace {

using Data::ItemDesc;
using Data::ItemProto;

// Checks what the pop-ups say, where they stand and when they leave, by moving the test clock and
// reading labels, positions and depths back. Calls go in through KZExtensions or UIPopMenuManager,
// and the manager then hands out the bar or hint that is showing. Timed behaviour advances only
// with the steps, so the order of steps and reads matters. Two helpers further down measure
// whether a pop-up overlaps something on the screen. Menus opened by name need their prefab
// registered first.
ItemProto Item(std::uint32_t id, std::int64_t count) {
    ItemProto p;
    p.set_id(id);
    p.set_count(count);
    return p;
}

class PopupsTest : public PopupFixture {};

TEST_F(PopupsTest, ASecondBarReplacesTheFirstAndStays3Point5Seconds) {
    UIPopMenuManager& pops = UIPopMenuManager::Instance();
    EXPECT_FALSE(pops.IsPlaying());
    KZExtensions::PopFloatingBar("first");
    StepSeconds(1.0f);
    KZExtensions::PopFloatingBar("second");
    EXPECT_EQ(BarText(), "second");
    // It only tells: a finger on it presses what lies under it.
    EXPECT_TRUE(pops.FloatingBar()
                    ->GetGameObject()
                    ->GetComponentsInChildren<platform::ui::UiCollider>(true)
                    .empty());
    // This is 4.4 s after the first bar but 3.4 s after the second, so a bar still playing shows
    // that the time counts from the second. Another 0.2 s makes 3.6 s, past the 3.5.
    StepSeconds(3.4f);
    EXPECT_TRUE(pops.IsPlaying());
    StepSeconds(0.2f);
    EXPECT_FALSE(pops.IsPlaying());
    EXPECT_EQ(pops.FloatingBar()->GetTransform()->LocalPosition().x, 10000);  // parked
}

TEST_F(PopupsTest, RewardLinesShowDiamondsInFullAndOtherCountsShort) {
    // Diamonds and stones get the same count, 12345, so the difference between the full number and
    // 12.3K comes from the item alone.
    KZExtensions::PopReward("获得", std::vector<ItemProto>{Item(100003, 12345), Item(103001, 12345),
                                                           Item(0, 5), Item(999999, 1)});
    FloatingRewardHint* hint = UIPopMenuManager::Instance().RewardHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(TextOf(hint->GetGameObject(), "TitleLabel"), "获得");
    // The unknown item leaves its prefix alone; the id 0 is left out.
    EXPECT_EQ(TextOf(hint->GetGameObject(), "Content"),
              "获得[ff00ff]钻石[-]×12345\n获得[009209]强化石[-]×12.3K\n获得");
    EXPECT_TRUE(hint->IsPlaying());
}

TEST_F(PopupsTest, EveryRewardKindHasItsLine) {
    // The rank or quality in these rows picks the colour of the name: 2 gives 009209, 3 gives
    // 249bff, 4 gives ff00ff and 5 gives ff9d00.
    Tables.Load<Config::EquipTable>(R"({"Contents":{"11":{"Name":"长剑","Rank":3}}})");
    Tables.Load<Config::SupportTable>(R"({"Contents":{"1001":{"RealName":"艾拉","Quality":5}}})");
    Tables.Load<Config::SupportArtifactTable>(R"({"Contents":{"3001":{"Name":"圣杯","Rank":4}}})");
    // The row's key is 1 but its ID is 7, and the piece below is found by 7. The row has no rank,
    // and its line has no colour.
    Tables.Load<Config::ArtifactTable>(R"({"Contents":{"1":{"ID":7,"Name":"神弓"}}})");
    Tables.Load<Config::ShowTable>(R"({"Contents":{"70":{"Name":"礼服","Rank":2}}})");
    Data::EquipProto equip;
    equip.set_eid(11);
    Data::SupporterProto supporter;
    supporter.set_id(1001);
    Data::SuperfluousSupporterProto surplus;
    surplus.set_id(1001);
    surplus.set_count(4);  // the count is not shown
    Data::SupporterArtifactProto piece;
    // The id belongs to the piece itself; the eid is the one that leads to the table row.
    piece.set_id(31);
    piece.set_eid(3001);
    Data::ArtifactProto artifact;
    artifact.set_id(7);
    Data::FashionProto fashion;
    fashion.set_id(70);
    using H = FloatingRewardHint;
    // Each list goes through its own overload. The default entries added to the equipment and
    // fashion lists have id 0 and must leave no line, not even a bare prefix.
    const std::pair<std::string, std::string> cases[] = {
        {H::ChangeToText(std::vector{equip, Data::EquipProto()}), "\n获得[249bff]长剑[-]"},
        {H::ChangeToText(std::vector{supporter}), "\n获得英雄[ff9d00]艾拉[-]"},
        {H::ChangeToText(std::vector{surplus}), "\n获得英雄[ff9d00]艾拉[-]"},
        {H::ChangeToText(std::vector{piece}), "\n获得[ff00ff]圣杯[-]"},
        {H::ChangeToText(std::vector{artifact}), "\n获得神弓"},
        {H::ChangeToText(std::vector{fashion, Data::FashionProto()}), "\n获得[009209]礼服[-]"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);

    // Idle gold: 700 a minute times the count, as the amount's own text when not short.
    EXPECT_EQ(H::ToString(100010, 3, true, false), "[009209]挂机金币[-]×2100");
    // 700 x 100000 is 70000000, which the plain form writes with an exponent and the short form,
    // chosen by the last argument, as 70M.
    EXPECT_EQ(H::ToString(100010, 100000, true, false), "[009209]挂机金币[-]×7E+07");
    EXPECT_EQ(H::ToString(100010, 100000, true, true), "[009209]挂机金币[-]×70M");
}

TEST_F(PopupsTest, TheMergedListCountsSupportersAndKeepsItsOrder) {
    // The items of type 36 and 37 must drop out of the merge, which leaves the stone as the first
    // entry.
    std::vector<ItemProto> items{Item(103001, 2), Item(200036, 1), Item(200037, 1)};
    std::vector<Data::SupporterProto> supporters(2);
    supporters[0].set_id(1001);
    supporters[1].set_id(1001);
    std::vector<Data::SuperfluousSupporterProto> extra(1);
    extra[0].set_id(1001);
    // This 5 is not added up: a surplus entry counts once, so the two supporters and this entry
    // give 1001 a count of 3.
    extra[0].set_count(5);
    std::vector<Data::FashionProto> fashions(1);
    fashions[0].set_id(7);
    // Lists are passed by pointer, and a null stands for a kind that was not rewarded.
    const std::vector<ItemDesc> merged =
        KZExtensions::MergeRewards(&items, &supporters, &extra, nullptr, &fashions);
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0].id(), 103001u);
    // The merged entry's type tells the kinds apart: 1 for an item, 4 for a fashion and 2 for a
    // supporter.
    EXPECT_EQ(merged[0].type(), 1);
    EXPECT_EQ(merged[1].id(), 7u);  // the fashion after the items, before the supporters
    EXPECT_EQ(merged[1].type(), 4);
    EXPECT_EQ(merged[2].id(), 1001u);
    EXPECT_EQ(merged[2].count(), 3);
    EXPECT_EQ(merged[2].type(), 2);

    // With nothing but a dropped type the result is an empty list, not an error.
    std::vector<ItemProto> only36{Item(200036, 1)};
    EXPECT_TRUE(KZExtensions::MergeRewards(&only36, nullptr, nullptr, nullptr, nullptr).empty());
    // An id without a row throws here, unlike in the reward hint, which keeps the bare prefix for
    // it.
    std::vector<ItemProto> unknown{Item(999999, 1)};
    EXPECT_THROW(KZExtensions::MergeRewards(&unknown, nullptr, nullptr, nullptr, nullptr),
                 std::exception);
}

TEST_F(PopupsTest, TheChangeListWaitsAtMostSixTimesAndSizesItsBackground) {
    // This bar plays for 3.5 s, longer than the list is willing to wait, so the list has to come
    // up beside it.
    KZExtensions::PopFloatingBar("busy");
    int hidden = 0;
    // The count serves as the sign that the list has gone up: still 0 at 0.5 s and 1 at 0.7 s,
    // after six waits of 0.1 s.
    PopupSeams::Current().HideArtFontBurst = [&] { ++hidden; };
    std::vector<KZExtensions::BattlePointChange> three{
        {true, "物攻", "+5"}, {false, "物防", "-2"}, {true, "生命值", "+30"}};
    KZExtensions::AddBattlePointChangeToPop("战力", three);
    StepSeconds(0.5f);
    EXPECT_EQ(hidden, 0);
    StepSeconds(0.2f);  // the sixth wait of 0.1 s has passed
    EXPECT_EQ(hidden, 1);
    FloatingRewardHint* topHint = UIPopMenuManager::Instance().BattlePointHint();
    platform::GameObject* top = topHint ? topHint->GetGameObject() : nullptr;
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Find("Bg")->GetComponent<platform::ui::UiWidget>()->Height(), 260);
    EXPECT_EQ(top->Find("Grid")->GetTransform()->ChildCount(), 3);
    // Child 1 is the second change, the one marked false, so it must carry the minus arrow and
    // hide the other.
    platform::GameObject* fall = top->Find("Grid")->GetTransform()->GetChild(1)->GetGameObject();
    EXPECT_EQ(TextOf(fall, "NameLabel"), "物防");
    EXPECT_EQ(TextOf(fall, "ChangeLabel"), "-2");
    EXPECT_FALSE(fall->Find("AddArrow")->ActiveSelf());
    EXPECT_TRUE(fall->Find("MinusArrow")->ActiveSelf());

    KZExtensions::PopRewardBox(Item(103001, 4), 1);
    FloatingBarMenu* boxHint = UIPopMenuManager::Instance().BoxRewardHint();
    platform::GameObject* box = boxHint ? boxHint->GetGameObject() : nullptr;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box, "Content"), "恭喜你，非常幸运的获得了");
    EXPECT_EQ(TextOf(box, "Name"), "强化石x4");

    // In English the count stands apart from the name, as the sheet writes it (the fixture's item
    // has no English name).
    auto sheet = std::make_shared<platform::LanguageSourceData>();
    // The key is the pattern for name and count. Its English column has a space before the x, and
    // that space is the only difference the test looks for.
    sheet->ImportCsv({},
                     "Key,Type,Desc,Chinese(Simplified),English(United States)\n"
                     "{0}x{1},Text,,{0}x{1},{0} x{1}\n",
                     platform::SpreadsheetUpdateMode::Replace);
    platform::Localization::AddSource(sheet);
    platform::Localization::SetCurrentLanguage("English(United States)");
    KZExtensions::PopRewardBox(Item(103001, 4), 1);
    // The text is kept and checked only after the language and the source are put back. Both are
    // global, and other tests should not inherit them.
    const std::string english = TextOf(box, "Name");
    platform::Localization::SetCurrentLanguage("");
    platform::Localization::RemoveSource(sheet);
    EXPECT_EQ(english, "强化石 x4");
}

// The height a widget spans in the world, or its label's printed text where that reaches past its
// box.
struct ScreenBox {
    float MinY = 0, MaxY = 0;
    // Compares heights only and ignores x. Boxes that merely touch do not meet: 0 to 10 and 10 to
    // 20 give 10 > 10, which is false.
    bool Meets(const ScreenBox& o) const { return std::min(MaxY, o.MaxY) > std::max(MinY, o.MinY); }
};

ScreenBox BoxOf(const platform::ui::UiWidget& w, float printedHeight = 0) {
    const auto corners = w.WorldCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the middle and their difference
    // the full height. The printed height is local and is scaled to world size first: a box 0 high
    // with 24 of print at a scale of 0.5 reaches 6 either way. The default of 0 leaves the
    // widget's box alone to decide.
    const float middle = (corners[0].y + corners[2].y) / 2;
    const float half = std::max(std::abs(corners[2].y - corners[0].y),
                                printedHeight * w.GetTransform()->LossyScale().y) /
                       2;
    return {middle - half, middle + half};
}

TEST_F(PopupsTest, TheChangeListDrawsOverTheMenusAndMovesOffATextThatShowsUnderIt) {
    for (const char* name : {"UI/NoteScreen", "UI/LaterScreen"})
        platform::Resources::RegisterPrefab(
            name, [](platform::GameObject& root) { root.AddComponent<TestMenu>(); });
    TestMenu* screen = Open(Main, "NoteScreen");
    ASSERT_NE(screen, nullptr);
    // A note raised later on a panel of its own at a fixed depth, in a box 0 high (its text prints
    // past the box), where the change list first stands.
    platform::GameObject* notePanel = platform::GameObject::Create("Hint", screen->GetGameObject());
    notePanel->AddComponent<platform::ui::UiPanel>()->SetDepth(100);
    platform::ui::UiLabel* note = LayoutParts::Label(notePanel, "Label", 500, 0, 0, 360, 22);
    note->SetText("没有指定接收消息的好友");
    // Hidden while the list comes up, so that the list takes its usual place and not one already
    // clear of the note.
    notePanel->SetActive(false);

    UIPopMenuManager::Instance().PopFloatingRewardMenuTop({{true, "生命值", "+67"}}, "+34");
    FloatingRewardHint* hint = UIPopMenuManager::Instance().BattlePointHint();
    ASSERT_NE(hint, nullptr);
    Step(2);
    const auto* back = hint->GetGameObject()->Find("Bg")->GetComponent<platform::ui::UiWidget>();
    // Makes sure that the two would really overlap. Without it the check after the note appears
    // could pass although the list never had to move.
    ASSERT_TRUE(BoxOf(*back).Meets(BoxOf(*note, note->PrintedSize().y)));  // its own place

    notePanel->SetActive(true);
    Step(2);
    EXPECT_FALSE(BoxOf(*back).Meets(BoxOf(*note, note->PrintedSize().y)));
    // The note sits at a fixed depth of 100, so the list has to draw above that and not just above
    // the menus.
    EXPECT_GT(hint->GetGameObject()->GetComponent<platform::ui::UiPanel>()->Depth(), 100);
    // A menu opened while it shows lies under it too.
    TestMenu* later = Open(Main, "LaterScreen");
    ASSERT_NE(later, nullptr);
    EXPECT_LT(later->GetGameObject()->GetComponent<platform::ui::UiPanel>()->Depth(),
              hint->GetGameObject()->GetComponent<platform::ui::UiPanel>()->Depth());
}

TEST_F(PopupsTest, ABarStandsBelowItsPlaceWhenButtonsFillTheScreenFromThereUp) {
    platform::Resources::RegisterPrefab(
        "UI/CardScreen", [](platform::GameObject& root) { root.AddComponent<TestMenu>(); });
    TestMenu* screen = Open(Main, "CardScreen");
    ASSERT_NE(screen, nullptr);
    // Cards from a little under the bar's own place up to the top, as the draw's pools lie.
    std::vector<platform::ui::UiWidget*> cards;
    // At 150 high these cards leave gaps of at most 100 between them: the one at -250 ends at -175
    // and the one at 0 starts at -75. The lowest reaches down to -445.
    for (const float y : {-370.0f, -250.0f, 0.0f, 250.0f, 450.0f}) {
        auto* card =
            LayoutParts::Sprite(screen->GetGameObject(), "Card", "card_bg", 640, 150, 0, y);
        // The collider is what makes a card touchable, and so something a bar should not cover.
        platform::ui::UiTools::AddWidgetCollider(card->GetGameObject());
        cards.push_back(card);
    }
    Step();
    KZExtensions::PopFloatingBar("兑换成功！");
    Step();
    const auto* back = UIPopMenuManager::Instance()
                           .FloatingBar()
                           ->GetGameObject()
                           ->Find("Bg")
                           ->GetComponent<platform::ui::UiWidget>();
    for (const platform::ui::UiWidget* card : cards)
        EXPECT_FALSE(BoxOf(*back).Meets(BoxOf(*card))) << card->GetTransform()->LocalPosition().y;
}

TEST_F(PopupsTest, ABarMovesOffAButtonThatComesUnderItWhileItShows) {
    platform::Resources::RegisterPrefab(
        "UI/LateButtons", [](platform::GameObject& root) { root.AddComponent<TestMenu>(); });
    TestMenu* screen = Open(Main, "LateButtons");
    ASSERT_NE(screen, nullptr);
    KZExtensions::PopFloatingBar("兑换成功！");
    Step();
    const platform::GameObject* bar = UIPopMenuManager::Instance().FloatingBar()->GetGameObject();
    const auto* back = bar->Find("Bg")->GetComponent<platform::ui::UiWidget>();
    const float first = bar->GetTransform()->LocalPosition().y;
    StepSeconds(1.0f);
    // Keeps the bar from wandering by itself, since the later checks read a change of height as a
    // reaction to a button.
    EXPECT_EQ(bar->GetTransform()->LocalPosition().y, first);  // nothing came under it

    // A button shown under the bar's place a second later, a list's row scrolled there later.
    auto* button = LayoutParts::Sprite(screen->GetGameObject(), "Late", "btn2", 640, 150, 0, 0)
                       ->GetGameObject();
    // The button is hidden while it gets its collider and is moved to the bar's place, so to the
    // bar it appears there all at once.
    button->SetActive(false);
    platform::ui::UiTools::AddWidgetCollider(button);
    button->GetTransform()->SetPosition(back->GetTransform()->Position());
    button->SetActive(true);
    StepSeconds(0.5f);
    EXPECT_FALSE(BoxOf(*back).Meets(BoxOf(*button->GetComponent<platform::ui::UiWidget>())));
    const float clear = bar->GetTransform()->LocalPosition().y;
    // The bar itself must have moved; the button was placed once and stays where it is.
    EXPECT_NE(clear, first);

    auto* row = LayoutParts::Sprite(screen->GetGameObject(), "Row", "btn2", 640, 150, 0, -600)
                    ->GetGameObject();
    platform::ui::UiTools::AddWidgetCollider(row);
    StepSeconds(0.5f);
    EXPECT_EQ(bar->GetTransform()->LocalPosition().y, clear);  // the row lies elsewhere
    // This row was active all along and only changes place, so the bar has to follow positions and
    // not just objects being switched on.
    row->GetTransform()->SetPosition(back->GetTransform()->Position());
    // The waits add up to 1.0 + 0.5 + 0.5 + 0.5 = 2.5 s, short of the 3.5 s a bar stays, so it is
    // still showing at the last check.
    StepSeconds(0.5f);
    EXPECT_FALSE(BoxOf(*back).Meets(BoxOf(*row->GetComponent<platform::ui::UiWidget>())));
}

TEST_F(PopupsTest, TheMessageBoxCountsAMaskTapAsCancel) {
    // A list, not a flag, so that a second call or a call of both callbacks would show up as well.
    std::vector<std::string> calls;
    CommonMenuLogic* box = KZExtensions::PopCommonMenu(
        "确定吗？", [&] { calls.push_back("ok"); }, false, [&] { calls.push_back("cancel"); });
    ASSERT_NE(box, nullptr);
    // With the close button hidden, the tap on the mask below is what stands for a cancel.
    EXPECT_FALSE(box->BtnClose->ActiveSelf());
    // The mask takes the whole tall screen's taps: a shorter one left the battle's skill bar
    // tappable under the question.
    const auto* mask = box->ClickMask->GetComponent<platform::ui::UiWidget>();
    ASSERT_NE(mask, nullptr);
    EXPECT_GE(mask->Height(), 1560);
    EXPECT_GE(mask->Width(), 720);
    Step();
    Click(box->ClickMask);
    Step();
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
    EXPECT_EQ(Global->getMenu<CommonMenuLogic>(), nullptr);
}

TEST_F(PopupsTest, BackNavigationFollowsTheRoute) {
    // With nothing queued there is no menu to go back to: the call returns null and writes no log
    // line.
    EXPECT_EQ(KZExtensions::DoBack(*Main), nullptr);
    EXPECT_FALSE(Logged("DoBack"));
    for (const char* name : {"A", "B", "C"})
        platform::Resources::RegisterPrefab(
            std::string("UI/") + name,
            [](platform::GameObject& root) { root.AddComponent<TestMenu>(); });
    KZExtensions::QueueMenus({"A", "B", "C"});
    // Coming from B, the next entry of the route is C, so A and B are passed over and the pending
    // queue ends up empty.
    MenuBase* reopened = KZExtensions::DoBack(*Main, std::string("B"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetGameObject()->Name(), "C");
    EXPECT_TRUE(KZExtensions::PendingMenus().empty());
    EXPECT_TRUE(Logged("DoBack:C"));

    KZExtensions::QueueMenus({"A"});  // route A, B, C, A; queue A
    // C is followed by the A that was queued last, since the route keeps the earlier names as
    // well.
    EXPECT_EQ(KZExtensions::DoBack(*Main, std::string("C"))->GetGameObject()->Name(), "A");
    KZExtensions::QueueMenus({"B"});
    // Z is not on the route, so the name gives no position and the menu still waiting in the
    // queue, B, is opened.
    EXPECT_EQ(KZExtensions::DoBack(*Main, std::string("Z"))->GetGameObject()->Name(), "B");
}

// A timeline whose position moves only when a test sets Time, with a fixed length of 2 s. It lets
// the two ways a wait can end be tried one at a time.
struct StillPlayer : IPlayableTime {
    double Time = 0;
    double time() const override { return Time; }
    double duration() const override { return 2.0; }
};

TEST_F(PopupsTest, WaitingForATimelineEndsByItsPositionOrItsLength) {
    StillPlayer player;
    bool done = false;
    // The player and the flag are taken by reference, so they must outlive the coroutine; both are
    // locals of the test. The flag is set only once WaitFinish has returned.
    auto wait = [](const StillPlayer& p, bool& flag) -> platform::Routine {
        platform::Routine inner = KZExtensions::WaitFinish(p);
        co_await std::move(inner);
        flag = true;
    };
    platform::RoutineRunner::Main().StartCoroutine(wait(player, done));
    // 1.9 s is short of the 2.0 s length and the next 0.2 s passes it, while the position stays at
    // 0 throughout.
    StepSeconds(1.9f);
    EXPECT_FALSE(done);
    StepSeconds(0.2f);
    EXPECT_TRUE(done);  // never played: its length on the game clock

    done = false;
    platform::RoutineRunner::Main().StartCoroutine(wait(player, done));
    Step();
    // 1.85 lies past 2.0 - 0.2 = 1.8. Only a few frames have gone by, so the length on the clock
    // cannot be what ends this wait.
    player.Time = 1.85;
    Step(2);
    EXPECT_TRUE(done);  // 0.2 s before the end
}

TEST_F(PopupsTest, LoadingTheMainMenuKeepsTheScreenOn) {
    // The timeout belongs to the whole process, so it is saved here and put back at the end for
    // the tests that follow.
    const int before = platform::Screen::SleepTimeout();
    KZExtensions::LoadMainMenuUI("MainMenu", "");
    EXPECT_EQ(platform::Screen::SleepTimeout(), platform::SleepTimeout::NeverSleep);
    platform::Screen::SetSleepTimeout(before);
}

}  // namespace
}  // namespace Orvex::UI::test
