// What the tour reads off the screen against what the snapshot draws, and what --strict makes of
// it: one small scene per fault a person would see in the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "debug/client/StrictCauses.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/FixedGlyphSource.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiLocalization.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiSprite.h"
#include "ui/menu/MenuBase.h"
#include "ui/widgets/UIShowPopUpItem.h"
#include "ui/widgets/UIShowPopUpList.h"
#include "debug/client/VisibleTexts.h"

namespace Orvex::App::test {
namespace {

using platform::GameObject;
using platform::Vector3;
using platform::ui::UiLabel;
using platform::ui::UiSprite;

// Fixed glyphs, but no glyph for the emoji block.
class NoEmoji : public platform::ui::FixedGlyphSource {
public:
    bool Lacks(char32_t c) override { return c >= 0x1F300 && c <= 0x1FAFF; }
};

class VisibleTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        platform::EngineLog::SetSink({});
        platform::Screen::SetDisplay({720, 1280, 60}, 320.0f);
        platform::ui::UiCamera::ResetInputState();
        platform::ui::UiLocalization::SetProvider({});
        UiLabel::SetTextLayout(nullptr);
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
        platform::Time::SetTimeScale(1.0f);
        Root = GameObject::Create("UI Root");
        Root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1280);
        Camera = GameObject::Create("Camera", Root)->AddComponent<platform::ui::UiCamera>();
        Font = std::make_shared<platform::ui::DynamicFont>("NoEmoji", std::make_shared<NoEmoji>());
    }
    void TearDown() override { platform::Engine::Instance().Reset(); }

    // A menu object with its own panel at `depth`.
    GameObject* Menu(const std::string& name, int depth, bool fullScreen = false) {
        GameObject* menu = GameObject::Create(name, Root);
        menu->AddComponent<platform::ui::UiPanel>()->SetDepth(depth);
        menu->AddComponent<UI::MenuBase>()->IsFullScreenMenu = fullScreen;
        return menu;
    }
    UiLabel* Label(GameObject* parent, const std::string& name, const std::string& text,
                   Vector3 at = {}, int width = 300, int depth = 10) {
        GameObject* o = GameObject::Create(name, parent);
        o->GetTransform()->SetLocalPosition(at);
        auto* label = o->AddComponent<UiLabel>();
        label->SetDimensions(width, 40);
        label->SetTrueTypeFont(Font);
        label->SetFontSize(20);
        label->SetText(text);
        label->SetDepth(depth);
        return label;
    }
    UiSprite* Picture(GameObject* parent, const std::string& name, int w, int h, Vector3 at = {},
                      int depth = 0, bool tappable = false) {
        GameObject* o = GameObject::Create(name, parent);
        o->GetTransform()->SetLocalPosition(at);
        auto* sprite = o->AddComponent<UiSprite>();
        sprite->SetSpriteName(name);
        sprite->SetDimensions(w, h);
        sprite->SetDepth(depth);
        if (tappable) {
            o->AddComponent<platform::ui::UiCollider>()->SetSize(
                Vector3(static_cast<float>(w), static_cast<float>(h), 0));
        }
        return sprite;
    }

    VisibleTexts::Screen Read() {
        platform::ui::UiDriver::Step(1);
        return VisibleTexts::Read(*Camera, true);
    }
    // The strict causes of the screen now.
    std::vector<std::string> Causes() {
        StrictCauses strict;
        strict.Judge(Read());
        return strict.Lines(false);
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& part) {
        return std::any_of(lines.begin(), lines.end(), [&part](const std::string& l) {
            return l.find(part) != std::string::npos;
        });
    }
    static const VisibleText* Find(const VisibleTexts::Screen& screen, const std::string& text) {
        return screen.Find(text);
    }

    GameObject* Root = nullptr;
    platform::ui::UiCamera* Camera = nullptr;
    std::shared_ptr<platform::ui::DynamicFont> Font;
};

// A full-screen menu without a backdrop shows the town's label through it, and strict fails on
// that; with its backdrop the label is hidden, as the snapshot draws it.
TEST_F(VisibleTextsTest, AFullScreenMenuOverTheTownFailsWhileATownLabelShowsThrough) {
    GameObject* town = Menu("MainMenu", 0);
    Label(town, "Tavern", "酒馆", {0, 300, 0});
    GameObject* draw = Menu("LuckyDrawMenu", 1, true);
    Label(draw, "Pool", "英雄召唤", {0, -300, 0});

    const auto lines = Causes();
    EXPECT_TRUE(Has(lines,
                    "shows through: MainMenu/Tavern \"酒馆\", drawn before the full-screen "
                    "menu LuckyDrawMenu"))
        << testing::PrintToString(lines);
    EXPECT_FALSE(Has(lines, "LuckyDrawMenu/Pool"));

    Picture(draw, "bg_draw", 720, 1280);
    const VisibleTexts::Screen screen = Read();
    EXPECT_EQ(Find(screen, "酒馆"), nullptr);
    ASSERT_NE(Find(screen, "英雄召唤"), nullptr);
    EXPECT_TRUE(screen.Covers(town));
    EXPECT_TRUE(Causes().empty());
}

// --ui-text and the snapshot agree: a label a later picture covers whole is not listed, one it
// covers in part is, and each listed box is where the snapshot draws the glyphs.
TEST_F(VisibleTextsTest, ListedTextsAreTheOnesTheSnapshotDrawsWithTheirDrawnBoxes) {
    GameObject* menu = Menu("BagMenu", 0);
    Label(menu, "Hidden", "AB", {0, 200, 0}, 300, 0);
    Picture(menu, "cover", 200, 100, {0, 200, 0}, 5);
    Label(menu, "Half", "CDEF", {0, -200, 0}, 300, 0);
    Picture(menu, "half_cover", 10, 100, {-5, -200, 0}, 5);  // over its second glyph
    const VisibleTexts::Screen screen = Read();
    EXPECT_EQ(Find(screen, "AB"), nullptr);
    const VisibleText* half = Find(screen, "CDEF");
    ASSERT_NE(half, nullptr);
    // Four fixed glyphs of 10 x 20 points (20 x 16 with the font's size 20 and line), centred.
    const platform::RgbaImage image = platform::ui::UiSnapshot::Render();
    const auto white = [&image](int x, int y) {
        const std::uint8_t* p = &image.Pixels[(static_cast<size_t>(y) * image.Width + x) * 4];
        return p[0] == 255 && p[1] == 255 && p[2] == 255;
    };
    const int left = static_cast<int>(half->Box.X), top = static_cast<int>(half->Box.Y);
    const int right = static_cast<int>(half->Box.X + half->Box.W) - 1;
    EXPECT_TRUE(white(left + 2, top + 4));    // its first glyph, left of the cover
    EXPECT_TRUE(white(right - 2, top + 4));   // its last one, right of it
    EXPECT_FALSE(white(left - 3, top + 4));   // nothing left of the box
    EXPECT_FALSE(white(right + 3, top + 4));  // nor right of it
    EXPECT_FALSE(white(360 - 20, top + 4));   // the cover over its middle
    EXPECT_EQ(half->Line().substr(0, half->Line().rfind('\t')), "BagMenu/Half\tCDEF");
    EXPECT_EQ(half->Line().substr(half->Line().rfind('\t') + 1), half->Box.Text());
}

// A picture drawn after a text over part of its glyphs fails, naming both, and the listed box is
// what still shows; so does one of the text's own part wholly over it (a selection frame over a
// card's name: the text is not listed). The text's own button drawn before it, a picture that only
// touches its glyphs, a faded or hidden one and a panel the screen opens over it (a picture of
// another holder) do not fail.
TEST_F(VisibleTextsTest, ATextAPictureDrawnAfterItHidesInPartFails) {
    GameObject* draw = Menu("LuckyDrawMenu", 0);
    // Six glyphs of 10 points from x 330 to 390; the cost icon's left edge at x 370.
    Label(draw, "Countdown", "235940", {0, 300, 0}, 300, 0);
    Picture(draw, "icon_cost", 60, 60, {40, 300, 0}, 5);
    Label(Picture(draw, "btn_draw", 200, 60, {0, 150, 0}, 0)->GetGameObject(), "Caption", "召唤",
          {}, 300, 5);
    Label(draw, "Touched", "钻石", {0, 0, 0}, 300, 0);
    Picture(draw, "frame", 100, 100, {-69, 0, 0}, 5);  // 1 point into its first glyph
    Label(draw, "Faded", "免费", {0, -150, 0}, 300, 0);
    Picture(draw, "shine", 60, 60, {0, -150, 0}, 5)->SetAlpha(0.5f);
    Label(draw, "UnderHidden", "十连", {0, -300, 0}, 300, 0);
    Picture(draw, "lock", 60, 60, {0, -300, 0}, 5)->GetGameObject()->SetActive(false);
    Label(draw, "Gone", "概率", {0, -450, 0}, 300, 0);
    Picture(draw, "panel", 300, 100, {0, -450, 0}, 5);
    Label(draw, "UnderPage", "规则", {0, -600, 0}, 300, 0);
    GameObject* page = GameObject::Create("Page", draw);
    Picture(page, "page_bg", 300, 100, {0, -600, 0}, 5);

    const VisibleTexts::Screen screen = Read();
    const VisibleText* countdown = Find(screen, "235940");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->CoveredBy, "LuckyDrawMenu/icon_cost");
    EXPECT_NEAR(countdown->Box.X + countdown->Box.W, 370.0f, 0.5f);
    EXPECT_EQ(Find(screen, "概率"), nullptr);
    EXPECT_EQ(Find(screen, "规则"), nullptr);
    const auto lines = Causes();
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "strict: text covered: LuckyDrawMenu/Countdown \"235940\" under "
                  "LuckyDrawMenu/icon_cost",
                  "strict: text covered: LuckyDrawMenu/Gone \"概率\" under LuckyDrawMenu/panel"}));
}

// A drop-down's list, open, lies over the text under it by design: no cause; closed again (its
// entries faded out) nothing covers; a plain picture there still does.
TEST_F(VisibleTextsTest, AnOpenDropDownsListOverATextIsNoCover) {
    GameObject* editor = Menu("ConfigEditorMenu", 0);
    // The list opens downward, a row a step: the second row lands over the text's right part.
    Label(editor, "_noGem", "未镶嵌", {-150, -60, 0}, 300, 0);
    GameObject* drop = GameObject::Create("_popUpList", editor);
    auto* list = drop->AddComponent<UI::UIShowPopUpList>();
    list->_dropDownHolder = GameObject::Create("_dropDownHolder", drop);
    std::vector<UI::UIShowPopUpItem*> entries;
    for (int i = 0; i < 2; ++i) {
        UiSprite* face = Picture(drop, "entry" + std::to_string(i), 300, 60, {}, 5, true);
        auto* item = face->GetGameObject()->AddComponent<UI::UIShowPopUpItem>();
        item->Id = i;
        entries.push_back(item);
    }
    list->Init(entries, 0, {});
    list->Show();
    for (int f = 0; f < 30; ++f)
        platform::Engine::Instance().Step(0.02f);
    ASSERT_TRUE(list->IsPopup());
    EXPECT_TRUE(Causes().empty()) << Causes().front();
    Picture(editor, "frame", 300, 60, {0, -60, 0}, 6);
    EXPECT_EQ(Causes(), (std::vector<std::string>{
                            "strict: text covered: ConfigEditorMenu/_noGem \"未镶嵌\" under "
                            "ConfigEditorMenu/frame"}));
}

// Another menu's picture over part of a text fails when that menu is a screen: it takes taps or
// lays a backdrop, whether it reaches the screen's edges or floats clear of them (a large menu over
// the town's notice). A toast that takes no tap and lays no backdrop, and a picture over a veil that
// dims the text, are pop-ups over it, as meant.
TEST_F(VisibleTextsTest, AnotherScreensPictureOverATextFailsAndAToastsDoesNot) {
    GameObject* town = Menu("MainMenu", 0);
    Label(town, "Notice", "公告栏", {0, 560, 0});
    Label(town, "Tavern", "酒馆", {0, 0, 0});
    Label(town, "Vault", "宝库", {0, -300, 0});
    Label(town, "Shop", "商店", {0, -500, 0});
    Label(town, "Library", "图书馆", {0, 300, 0});
    GameObject* tower = Menu("TestTowerMenu", 1);
    Picture(tower, "tower_top", 720, 80, {0, 600, 0}, 0, true);  // its lower edge over the notice
    GameObject* dialog = Menu("FirstCharge", 2);
    Picture(dialog, "dialog_back", 600, 200, {0, 100, 0}, 0, true);  // floats, over 酒馆's top
    GameObject* backed = Menu("BoxAwardMenu", 3);
    Picture(backed, "mask_corner", 100, 100, {0, -620, 0});  // a backdrop, no tap
    Picture(backed, "award_back", 600, 40, {0, 320, 0});     // floats, over 图书馆's top
    GameObject* toast = Menu("CombatPowerRise", 4);
    Picture(toast, "note_bg", 600, 40, {0, -280, 0});  // floats over 宝库's top, no tap
    GameObject* modal = Menu("VitalityMenu", 5);
    Picture(modal, "mask_full", 720, 1280, {}, 0, true);
    Picture(modal, "vitality_back", 720, 40, {0, -490, 0}, 1, true);  // over 商店, past the veil
    EXPECT_EQ(Causes(),
              (std::vector<std::string>{
                  "strict: text covered: MainMenu/Notice \"公告栏\" under TestTowerMenu/tower_top",
                  "strict: text covered: MainMenu/Tavern \"酒馆\" under FirstCharge/dialog_back",
                  "strict: text covered: MainMenu/Library \"图书馆\" under "
                  "BoxAwardMenu/award_back"}));
}

TEST_F(VisibleTextsTest, TextsWhoseGlyphsOverlapFailAndTextsSideBySideDoNot) {
    GameObject* menu = Menu("TavernMenu", 0);
    Label(menu, "Name", "西蒙", {0, 0, 0});
    Label(menu, "Drawer", "画师", {10, 5, 0});
    Label(menu, "Level", "Lv.1", {0, -100, 0});
    Label(menu, "Rank", "3", {0, -150, 0});
    const auto lines = Causes();
    EXPECT_TRUE(
        Has(lines, "texts overlap: TavernMenu/Name \"西蒙\" and TavernMenu/Drawer \"画师\""))
        << testing::PrintToString(lines);
    EXPECT_FALSE(Has(lines, "Level"));
}

TEST_F(VisibleTextsTest, ATextCutByItsLabelOrTheScreensEdgeFails) {
    GameObject* menu = Menu("TrialMenu", 0);
    Label(menu, "Clamped", "1胜可领取3胜可领取5胜可领取", {0, 0, 0}, 60)
        ->SetOverflowMethod(UiLabel::Overflow::ClampContent);
    Label(menu, "Shrunk", "1胜可领取3胜可领取5胜可领取", {0, 100, 0}, 60);  // shrinks to fit
    Label(menu, "Edge", "边上的字", {340, -200, 0}, 100)
        ->SetOverflowMethod(UiLabel::Overflow::ResizeFreely);
    const auto lines = Causes();
    EXPECT_TRUE(Has(lines, "text cut by its label: TrialMenu/Clamped"))
        << testing::PrintToString(lines);
    EXPECT_FALSE(Has(lines, "TrialMenu/Shrunk"));
    EXPECT_TRUE(Has(lines, "text cut by the screen: TrialMenu/Edge"));
}

// A wrapped text whose closing mark is left alone on its last line fails; the same text in a wider
// label, a mark that wraps with the word before it, and a one-line text ending in its mark do not.
TEST_F(VisibleTextsTest, AClosingMarkAloneOnItsLastLineFails) {
    GameObject* menu = Menu("BigActivityMenu5", 0);
    struct Case {
        const char* name;
        const char* text;
        int width;
        bool fails;
    };
    const Case cases[] = {
        // The layout takes the character before the mark down with it.
        {"Narrow", "桃林深处的宝藏苏醒了。", 200, false},
        {"Break", "桃林深处的宝藏苏醒了\n。", 240, true},
        {"Wide", "桃林深处的宝藏苏醒了。", 240, false},
        {"Word", "桃林深处的宝藏苏醒了啊。", 200, false},
        {"OneLine", "苏醒了。", 200, false},
    };
    float y = 400;
    for (const Case& c : cases) {
        UiLabel* label = Label(menu, c.name, c.text, {0, y, 0}, c.width);
        label->SetDimensions(c.width, 80);
        label->SetOverflowMethod(UiLabel::Overflow::ResizeHeight);
        y -= 150;
    }
    const auto lines = Causes();
    for (const Case& c : cases)
        EXPECT_EQ(Has(lines, std::string("closing mark alone on its line: BigActivityMenu5/") +
                                 c.name + " "),
                  c.fails)
            << c.name << testing::PrintToString(lines);
}

TEST_F(VisibleTextsTest, ACaptionThatIsAPicturesNameFails) {
    GameObject* menu = Menu("BuildingUpgradeMenu", 0);
    GameObject* button = Picture(menu, "btn2", 220, 72, {}, 0, true)->GetGameObject();
    button->AddComponent<platform::ui::UiButton>();
    Label(button, "Caption", "btn2", {}, 200, 5);
    const auto lines = Causes();
    EXPECT_TRUE(Has(lines, "picture name as text BuildingUpgradeMenu/btn2/Caption \"btn2\""))
        << testing::PrintToString(lines);
}

// A check mark moving from one row to another of the same name reads as a change (the rows'
// paths are the same; where the mark draws is not), and a faded mark draws nothing.
TEST_F(VisibleTextsTest, APictureIsNamedByItsPathAndWhereItDraws) {
    GameObject* menu = Menu("ConfigSelectMenu", 0);
    UiSprite* marks[2] = {};
    for (int i = 0; i < 2; ++i) {
        GameObject* row = GameObject::Create("Row", menu);
        row->GetTransform()->SetLocalPosition({0, 100.0f - 200.0f * static_cast<float>(i), 0});
        marks[i] = Picture(row, "Checked", 40, 40);
    }
    marks[1]->SetAlpha(0);
    const std::vector<std::string> first = Read().PicturesAt;
    ASSERT_EQ(first.size(), 1u) << testing::PrintToString(first);
    EXPECT_TRUE(first[0].starts_with("ConfigSelectMenu/Row/Checked\tChecked\t"));
    marks[0]->SetAlpha(0);
    marks[1]->SetAlpha(1);
    const std::vector<std::string> moved = Read().PicturesAt;
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NE(moved[0], first[0]);
}

TEST_F(VisibleTextsTest, ACharacterTheFontHasNoGlyphForFails) {
    GameObject* menu = Menu("FriendMenu", 0);
    Label(menu, "Name", "阿尔达\xF0\x9F\x98\x80", {0, 0, 0});
    Label(menu, "Other", "布琳", {0, 100, 0});
    const VisibleTexts::Screen screen = Read();
    ASSERT_NE(Find(screen, "阿尔达"), nullptr);
    EXPECT_EQ(Find(screen, "阿尔达")->Missing, "\xF0\x9F\x98\x80");
    EXPECT_EQ(Find(screen, "布琳")->Missing, "");
    EXPECT_TRUE(Has(Causes(), "no glyph for \"\xF0\x9F\x98\x80\": FriendMenu/Name"));
}

// A button's caption its screen filled that now says nothing fails; a label its screen empties on
// purpose (a countdown that ended) and an icon button's empty caption do not.
TEST_F(VisibleTextsTest, AButtonCaptionItsScreenFilledThatDrawsEmptyFails) {
    GameObject* menu = Menu("VaultMenu", 0);
    GameObject* button = Picture(menu, "btn_get", 200, 60, {0, 0, 0}, 0, true)->GetGameObject();
    button->AddComponent<platform::ui::UiButton>();
    Label(button, "Caption", "领取", {}, 180, 5);
    GameObject* icon = Picture(menu, "btn_back", 60, 60, {0, 200, 0}, 0, true)->GetGameObject();
    icon->AddComponent<platform::ui::UiButton>();
    Label(icon, "Caption", "", {}, 50, 5);
    UiLabel* countdown = Label(menu, "TimeLeft", "0:10", {0, -200, 0});
    EXPECT_TRUE(Read().EmptyLabels.empty());

    button->GetTransform()->Find("Caption")->GetGameObject()->GetComponent<UiLabel>()->SetText("");
    countdown->SetText("");
    const VisibleTexts::Screen screen = Read();
    EXPECT_EQ(screen.EmptyLabels, std::vector<std::string>{"VaultMenu/btn_get/Caption"});
    EXPECT_TRUE(Has(Causes(), "empty label: VaultMenu/btn_get/Caption"));
}

// A description its box holds at no size draws nothing: strict names it with the text it holds; the
// same text in a box that holds it, and a label emptied on purpose, are no cause.
TEST_F(VisibleTextsTest, ALabelWithATextThatDrawsNoGlyphFails) {
    GameObject* library = Menu("LibraryMenu", 0);
    UiLabel* description = Label(library, "Desc", "射出一支风之箭", {0, 0, 0});
    description->SetOverflowMethod(UiLabel::Overflow::ClampContent);
    Label(library, "Name", "疾风箭", {0, 200, 0});
    Label(library, "Cooldown", "", {0, -200, 0});
    EXPECT_FALSE(Has(Causes(), "prints nothing"));

    description->SetDimensions(300, 10);  // less than a line of 20
    const auto lines = Causes();
    EXPECT_TRUE(Has(lines, "text prints nothing: LibraryMenu/Desc \"射出一支风之箭\""))
        << testing::PrintToString(lines);
    EXPECT_FALSE(Has(lines, "LibraryMenu/Name"));
    EXPECT_FALSE(Has(lines, "LibraryMenu/Cooldown"));
}

TEST_F(VisibleTextsTest, ATappableWidgetWhoseCentreAnotherOneTakesFails) {
    GameObject* role = Menu("RoleMenu", 0);
    Picture(role, "gem_socket", 80, 80, {-300, 0, 0}, 0, true);
    Picture(role, "gem_socket2", 60, 60, {0, 0, 0}, 0, true);
    Picture(role, "arrow_left", 40, 40, {-300, 0, 0}, 5, true);  // over the first one's centre
    const VisibleTexts::Screen screen = Read();
    ASSERT_EQ(screen.CoveredTaps.size(), 1u);
    EXPECT_EQ(screen.CoveredTaps[0].first, "RoleMenu/gem_socket");
    EXPECT_EQ(screen.CoveredTaps[0].second, "RoleMenu/arrow_left");
    EXPECT_TRUE(Has(Causes(), "tap covered: RoleMenu/gem_socket lies under RoleMenu/arrow_left"));

    // Under a modal mask that takes the taps the socket is no tap target: the mask's menu's button
    // over it covers nothing a finger could reach.
    GameObject* side = Menu("SideMenu", 1);
    Picture(side, "mask", 720, 1280, {}, 0, true);
    Picture(side, "btn_rank", 60, 60, {0, 0, 0}, 5, true);
    EXPECT_TRUE(Read().CoveredTaps.empty());
}

// A list's last row shows its top above the view's foot while its centre, cut away by the view, lies
// where the button below the list is: no finger taps the row there, so nothing fails.
TEST_F(VisibleTextsTest, ARowWhoseCentreItsListCutsAwayIsNoCoveredTap) {
    GameObject* tavern = Menu("TavernMenu", 0);
    GameObject* view = GameObject::Create("View", tavern);
    auto* clip = view->AddComponent<platform::ui::UiPanel>();
    clip->SetDepth(1);
    clip->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    clip->SetBaseClipRegion({0, 0, 600, 400});
    Picture(view, "card", 150, 200, {0, -260, 0}, 0, true);  // its top 40 points inside the view
    GameObject* sell = GameObject::Create("Sell", tavern);
    sell->AddComponent<platform::ui::UiPanel>()->SetDepth(2);
    Picture(sell, "btn_sell", 120, 48, {0, -260, 0}, 0, true);
    EXPECT_TRUE(Read().CoveredTaps.empty());

    // Inside the view the same row's centre under the button fails.
    view->GetTransform()->Find("card")->SetLocalPosition({0, -150, 0});
    sell->GetTransform()->Find("btn_sell")->SetLocalPosition({0, -150, 0});
    EXPECT_EQ(Read().CoveredTaps.size(), 1u);
}

// A dialog opened over a shop: its button drawn over a good's centre takes the tap there, as the
// picture shows, so nothing fails; the same button of the town, which lies under every other menu,
// fails.
TEST_F(VisibleTextsTest, APopUpsButtonDrawnOverAWidgetTakesItsTapAsMeant) {
    GameObject* shop = Menu("SuperMarket", 0);
    Picture(shop, "good", 190, 250, {0, 0, 0}, 0, true);
    GameObject* dialog = Menu("WhetherMenu", 1);
    Picture(dialog, "dialog_bg", 300, 120, {0, 0, 0}, 0);  // the good shows above and below it
    Picture(dialog, "btn_ok", 200, 70, {0, 0, 0}, 1, true);
    EXPECT_TRUE(Read().CoveredTaps.empty());

    dialog->SetName("MainMenu");
    const VisibleTexts::Screen screen = Read();
    ASSERT_EQ(screen.CoveredTaps.size(), 1u);
    EXPECT_EQ(screen.CoveredTaps[0].first, "SuperMarket/good");
}

// A dialog's backdrop that takes no tap over a town building's centre: the finger on the backdrop
// presses the building beneath it. A note that takes no tap is no screen; once the dialog's veil
// takes the taps that land on it nothing fails.
TEST_F(VisibleTextsTest, AWidgetTakingTheTapsOnAnotherScreensPictureFails) {
    GameObject* town = Menu("MainMenu", 0);
    Picture(town, "Smithy", 200, 200, {0, 400, 0}, 0, true);  // its top shows above the backdrop
    GameObject* note = Menu("TipsMenu", 1);
    Picture(note, "tips_bg", 300, 80, {0, -300, 0});
    Picture(town, "Tavern", 200, 200, {0, -300, 0}, 0, true);
    EXPECT_TRUE(Read().TapsThrough.empty());

    GameObject* dialog = Menu("FirstChargeMenu", 2);
    Picture(dialog, "dialog_bg", 500, 500, {0, 200, 0});
    Picture(dialog, "btn_buy", 200, 70, {0, 0, 0}, 1, true);
    const VisibleTexts::Screen screen = Read();
    ASSERT_EQ(screen.TapsThrough.size(), 1u) << testing::PrintToString(screen.TapsThrough);
    EXPECT_EQ(screen.TapsThrough[0], std::make_pair(std::string("MainMenu/Smithy"),
                                                    std::string("FirstChargeMenu/dialog_bg")));
    EXPECT_TRUE(Has(Causes(),
                    "tap through: MainMenu/Smithy takes the taps on "
                    "FirstChargeMenu/dialog_bg"));

    Picture(dialog, "Mask", 720, 1280, {}, -1, true);
    const auto lines = Causes();
    EXPECT_FALSE(Has(lines, "tap")) << testing::PrintToString(lines);
}

// The town lies under every other menu: its label drawn over another menu's picture fails.
TEST_F(VisibleTextsTest, ATownLabelDrawnOverAnotherMenuFails) {
    GameObject* pools = Menu("SelectPoolMenu", 0);
    Picture(pools, "pool_card", 600, 150, {0, 300, 0});
    GameObject* town = Menu("MainMenu", 1);
    Label(town, "Smithy", "铁匠铺", {0, 300, 0});
    Label(town, "Notice", "公告", {0, -400, 0});
    const auto lines = Causes();
    EXPECT_TRUE(Has(lines,
                    "shows through: MainMenu/Smithy \"铁匠铺\", the town drawn over "
                    "SelectPoolMenu/pool_card"))
        << testing::PrintToString(lines);
    EXPECT_FALSE(Has(lines, "Notice"));
}

// Two side buttons whose centres are clear but whose rectangles overlap: a finger at the edge of one
// takes the other. Buttons that only touch, a button drawn on its own tappable card and a dialog
// whose back hides where they meet do not fail.
TEST_F(VisibleTextsTest, TappableWidgetsWhoseRectanglesOverlapFail) {
    GameObject* hud = Menu("BattleMenu", 0);
    Picture(hud, "btn_back_town", 96, 96, {300, 520, 0}, 0, true);
    Picture(hud, "btn_search_map", 72, 72, {300, 450, 0}, 1, true);  // 26 points into it
    Picture(hud, "btn_fast", 72, 72, {300, 374, 0}, 1, true);        // 4 points into the map's
    Picture(hud, "card", 200, 260, {-200, 0, 0}, 0, true);
    Picture(hud, "btn_detail", 60, 40, {-200, -90, 0}, 2, true);  // on the card
    VisibleTexts::Screen screen = Read();
    ASSERT_EQ(screen.OverlappingTaps.size(), 1u) << testing::PrintToString(screen.OverlappingTaps);
    EXPECT_EQ(screen.OverlappingTaps[0], std::make_pair(std::string("BattleMenu/btn_back_town"),
                                                        std::string("BattleMenu/btn_search_map")));
    EXPECT_TRUE(
        Has(Causes(), "taps overlap: BattleMenu/btn_back_town and BattleMenu/btn_search_map"));

    // A dialog's back drawn over where the two meet: neither shows there.
    GameObject* dialog = Menu("CommonMenu", 1);
    Picture(dialog, "dialog_bg", 300, 120, {300, 480, 0}, 0);
    EXPECT_TRUE(Read().OverlappingTaps.empty());
}

// A text fails when its font draws a line under the smallest height the game's texts use, as the
// size it was shrunk to and its label's scale make it.
TEST_F(VisibleTextsTest, ATextDrawnTooSmallToReadFails) {
    struct Case {
        const char* name;
        int fontSize;
        float scale;
        bool fails;
    };
    const Case cases[] = {
        {"Caption", 20, 1.0f, false},   {"Eleven", 11, 1.0f, false},
        {"FinePrint", 10, 1.0f, true},  {"Tiny", 7, 1.0f, true},
        {"ScaledCard", 20, 0.3f, true}, {"ThreeFifthsCard", 20, 0.6f, false},
        {"HalfCard", 20, 0.5f, true},
    };
    GameObject* menu = Menu("TestTowerMenu", 0);
    float y = 500;
    for (const Case& c : cases) {
        UiLabel* label = Label(menu, c.name, "钢铁卫士", {0, y, 0});
        label->SetFontSize(c.fontSize);
        label->GetTransform()->SetLocalScale({c.scale, c.scale, 1});
        y -= 100;
    }
    // Shrunk to fit a narrow label: the size it draws at counts.
    std::string longName;
    for (int i = 0; i < 10; ++i)
        longName += "钢铁卫士";
    Label(menu, "Shrunk", longName, {0, y, 0}, 60);
    const auto lines = Causes();
    for (const Case& c : cases)
        EXPECT_EQ(Has(lines, std::string("too small to read: TestTowerMenu/") + c.name + " "),
                  c.fails)
            << c.name << testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, "too small to read: TestTowerMenu/Shrunk"))
        << testing::PrintToString(lines);
    EXPECT_NEAR(Find(Read(), "钢铁卫士")->Height, 20.0f, 0.5f);
}

// A floating bar that takes taps, flown up over another screen's button, keeps the finger from it;
// one that takes none lets the tap through to the button and fails nothing. A button it leaves
// clear, and the bar's own parts, never fail.
TEST_F(VisibleTextsTest, AFloatingBarOverAnotherScreensButtonFailsWhereItTakesTheTap) {
    for (const bool barTakesTaps : {true, false}) {
        SCOPED_TRACE(barTakesTaps ? "a bar that takes taps" : "a bar that takes none");
        GameObject* mail = Menu("MailMenu", 0);
        Picture(mail, "btn_get", 200, 72, {0, 0, 0}, 0, true);
        Picture(mail, "btn_delete", 200, 72, {0, -300, 0}, 0, true);
        GameObject* bar = Menu("FloatingBar", 5);
        Picture(bar, "bar_bg", 600, 60, {0, 10, 0}, 0, barTakesTaps);
        Label(bar, "Text", "兑换成功！", {0, 10, 0}, 300, 1);
        const VisibleTexts::Screen screen = Read();
        if (barTakesTaps) {
            ASSERT_EQ(screen.BarsOverTaps.size(), 1u)
                << testing::PrintToString(screen.BarsOverTaps);
            EXPECT_EQ(screen.BarsOverTaps[0].second, "MailMenu/btn_get");
            EXPECT_TRUE(Has(Causes(), "floating bar over a tap: FloatingBar/"));
        } else {
            EXPECT_TRUE(screen.BarsOverTaps.empty()) << testing::PrintToString(screen.BarsOverTaps);
            EXPECT_FALSE(Has(Causes(), "floating bar over a tap"));
        }
        GameObject::DestroyImmediate(mail);
        GameObject::DestroyImmediate(bar);
    }
}

// A number alone says nothing of what it counts: one with a caption or an icon beside it, or a
// unit in it, does not fail; a caption far off does not count as beside it.
TEST_F(VisibleTextsTest, ANumberWithNothingBesideItFails) {
    GameObject* menu = Menu("RankingListMenu", 0);
    Label(menu, "Far", "排名", {-300, 400, 0}, 80);
    Label(menu, "Score", "12500", {0, 400, 0}, 80);
    Label(menu, "PowerCaption", "战力", {-50, 200, 0}, 60);
    Label(menu, "Power", "8000", {20, 200, 0}, 80);
    Picture(menu, "icon_gold", 40, 40, {-40, 0, 0});
    Label(menu, "Gold", "250", {20, 0, 0}, 80);
    Label(menu, "Count", "x200", {0, -200, 0}, 80);
    Label(menu, "Plus", "+2", {0, -400, 0}, 80);
    const auto lines = Causes();
    for (const char* bare : {"Score", "Plus"})
        EXPECT_TRUE(Has(lines, std::string("number without caption: RankingListMenu/") + bare))
            << bare << testing::PrintToString(lines);
    std::string drawn;
    for (const VisibleText& text : Read().Texts)
        drawn += text.Line() + "\n";
    for (const char* told : {"Power", "Gold", "Count"})
        EXPECT_FALSE(Has(lines, std::string("number without caption: RankingListMenu/") + told))
            << told << "\n"
            << drawn;
}

// Digits that are also a text id: alone where a text belongs they are the id shown untranslated;
// after their caption they are the value the caption names (a hero's 10065 hit points).
TEST_F(VisibleTextsTest, DigitsThatAreATextIdAreAnIdAloneAndAValueBesideTheirCaption) {
    GameObject* menu = Menu("TavernMenu", 0);
    Label(menu, "Title", "10065", {0, 400, 0}, 120);
    Label(menu, "HpCaption", "生命值", {-60, 0, 0}, 80);
    Label(menu, "Hp", "10065", {20, 0, 0}, 80);
    StrictCauses strict([](std::int64_t id) { return id == 10065; });
    strict.Judge(Read());
    const auto lines = strict.Lines(false);
    EXPECT_TRUE(Has(lines, "untranslated TavernMenu/Title")) << testing::PrintToString(lines);
    EXPECT_FALSE(Has(lines, "TavernMenu/Hp ")) << testing::PrintToString(lines);
}

// A return or close button a player finds by its icon or caption; one that draws neither (nothing,
// or only a plain button face) fails.
TEST_F(VisibleTextsTest, AReturnButtonWithNoCaptionOrIconFails) {
    GameObject* menu = Menu("BagMenu", 0);
    Picture(menu, "btn_back", 80, 80, {-300, 500, 0}, 0, true)->GetGameObject()->SetName("btnBack");
    UiSprite* blank = Picture(menu, "btnClose", 80, 80, {300, 500, 0}, 0, true);
    blank->SetSpriteName("");
    UiSprite* plain = Picture(menu, "btnReturn", 160, 60, {0, -500, 0}, 0, true);
    plain->SetSpriteName("");
    Label(plain->GetGameObject(), "Label", "返回", {}, 120, 2);
    // A plain button face with its caption left empty shows where to tap, not what for.
    UiSprite* face = Picture(menu, "btn2", 160, 60, {0, -300, 0}, 0, true);
    face->GetGameObject()->SetName("BtnClose");
    Label(face->GetGameObject(), "txt", "", {}, 120, 2);
    const auto lines = Causes();
    EXPECT_TRUE(Has(lines, "back button without caption or icon: BagMenu/btnClose"))
        << testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, "back button without caption or icon: BagMenu/BtnClose"))
        << testing::PrintToString(lines);
    EXPECT_FALSE(Has(lines, "BagMenu/btnBack")) << testing::PrintToString(lines);
    EXPECT_FALSE(Has(lines, "BagMenu/btnReturn")) << testing::PrintToString(lines);
}

// An input field that shows no text, no placeholder and no caption beside it leaves the player
// guessing what to type; a placeholder or a caption beside it is enough.
TEST_F(VisibleTextsTest, AnInputWithNoPlaceholderOrCaptionFails) {
    GameObject* menu = Menu("FriendInfo", 0);
    const auto field = [&](const std::string& name, Vector3 at, const std::string& placeholder) {
        UiSprite* back = Picture(menu, "input_bg", 360, 60, at, 0, true);
        back->GetGameObject()->SetName(name);
        UiLabel* text = Label(back->GetGameObject(), "Label", "", {}, 340, 1);
        auto* input = back->GetGameObject()->AddComponent<platform::ui::UiInputField>();
        input->SetLabel(text);
        input->DefaultText = placeholder;
        text->SetText(placeholder);
    };
    field("Bare", {0, 300, 0}, "");
    field("Hinted", {0, 0, 0}, "请输入名字");
    field("Captioned", {100, -300, 0}, "");
    Label(menu, "Caption", "心情", {-150, -300, 0}, 60);
    const auto lines = Causes();
    EXPECT_TRUE(Has(lines, "input without placeholder or caption: FriendInfo/Bare"))
        << testing::PrintToString(lines);
    EXPECT_FALSE(Has(lines, "FriendInfo/Hinted")) << testing::PrintToString(lines);
    EXPECT_FALSE(Has(lines, "FriendInfo/Captioned")) << testing::PrintToString(lines);
}

}  // namespace
}  // namespace Orvex::App::test
