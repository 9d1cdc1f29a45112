// The crawler's rules on what a screen shows about a tap that changed nothing, on small scenes read
// as the crawl reads them.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "debug/client/CrawlJudgment.h"
#include "debug/client/VisibleTexts.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/AudioPlayLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/FixedGlyphSource.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiLocalization.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "ui/menu/MenuBase.h"
#include "ui/widgets/UISlide.h"
#include "ui/widgets/UITab.h"

namespace Orvex::App::test {
namespace {

using platform::GameObject;
using platform::Vector3;
using platform::ui::UiLabel;

class CrawlJudgmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        platform::EngineLog::SetSink({});
        platform::Screen::SetDisplay({720, 1280, 60}, 320.0f);
        platform::ui::UiCamera::ResetInputState();
        platform::ui::UiLocalization::SetProvider({});
        UiLabel::SetTextLayout(nullptr);
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
        Root = GameObject::Create("UI Root");
        Root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1280);
        Camera = GameObject::Create("Camera", Root)->AddComponent<platform::ui::UiCamera>();
        Font = std::make_shared<platform::ui::DynamicFont>(
            "Fixed", std::make_shared<platform::ui::FixedGlyphSource>());
        Shop = GameObject::Create("ShopMenu", Root);
        Shop->AddComponent<platform::ui::UiPanel>()->SetDepth(10);
        Shop->AddComponent<UI::MenuBase>();
    }
    void TearDown() override { platform::Engine::Instance().Reset(); }

    GameObject* Row(const std::string& name, Vector3 at, GameObject* parent = nullptr) {
        GameObject* row = GameObject::Create(name, parent != nullptr ? parent : Shop);
        row->GetTransform()->SetLocalPosition(at);
        return row;
    }
    GameObject* Button(GameObject* parent, const std::string& name, Vector3 at = {}) {
        GameObject* o = GameObject::Create(name, parent);
        o->GetTransform()->SetLocalPosition(at);
        auto* face = o->AddComponent<platform::ui::UiSprite>();
        face->SetSpriteName("btn");
        face->SetDimensions(60, 40);
        o->AddComponent<platform::ui::UiCollider>()->SetSize(Vector3(60, 40, 0));
        o->AddComponent<platform::ui::UiButton>()->SetIsEnabled(false);
        return o;
    }
    void Label(GameObject* parent, const std::string& name, const std::string& text,
               Vector3 at = {}) {
        GameObject* o = GameObject::Create(name, parent);
        o->GetTransform()->SetLocalPosition(at);
        auto* label = o->AddComponent<UiLabel>();
        label->SetDimensions(160, 30);
        label->SetTrueTypeFont(Font);
        label->SetFontSize(20);
        label->SetText(text);
    }
    std::vector<VisibleText> Texts() {
        platform::ui::UiDriver::Step(1);
        return VisibleTexts::Read(*Camera->GetGameObject()->GetComponent<platform::ui::UiCamera>(),
                                  false)
            .Texts;
    }
    // The widget's centre on the screen, as the crawler reads it.
    static platform::Vector2 At(GameObject* widget) {
        return platform::ui::UiDriver::ScreenPointOf(widget);
    }

    GameObject* Root = nullptr;
    GameObject* Shop = nullptr;
    platform::ui::UiCamera* Camera = nullptr;
    std::shared_ptr<platform::ui::DynamicFont> Font;
};

// A greyed button is explained by a count beside it at the bound the button would pass: 0 for
// any, the least for one that steps back, the last place for one that steps on. A count elsewhere,
// or inside its bounds, explains nothing.
TEST_F(CrawlJudgmentTest, ACountBesideAGreyedButtonAtItsBoundIsItsWhy) {
    struct Case {
        const char* button;
        const char* count;
        bool inRow;  // in the button's row, else on the menu at the same height
        bool nearby;
        std::string expected;
    };
    const Case cases[] = {
        {"BtnDown", "0", true, true, "0"},        {"btnUse", "x0", true, true, "x0"},
        {"btnUpgrade", "0/1", true, true, "0/1"}, {"btnUse", "3", true, true, ""},
        {"BtnMinus", "1", false, true, "1"},      {"BtnMinus", "1", false, false, ""},
        {"BtnMinus", "2", false, true, ""},       {"btnPre", "1/6", false, true, "1/6"},
        {"btnNext", "6/6", false, true, "6/6"},   {"btnNext", "1/6", false, true, ""},
        {"btnUse", "Lv.0", true, true, ""},       {"ViewCollider", "0", false, true, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        GameObject* parent = c.inRow ? Row("Potion1", {0, 200, 0}) : Shop;
        GameObject* button = Button(parent, c.button, {-150, c.inRow ? 0.0f : 200.0f, 0});
        if (c.inRow)
            Label(parent, "Count", c.count, {0, 0, 0});
        else
            Label(Shop, "Count", c.count, {0, c.nearby ? 200.0f : -300.0f, 0});
        const std::vector<VisibleText> texts = Texts();
        EXPECT_EQ(CrawlJudgment::CountWhy(*button, texts, At(button)), c.expected)
            << c.button << " beside " << c.count;
        TearDown();
    }
}

// What the row writes of its own state (done, not had, what unlocks it) says why; a name does not,
// nor a state written in another row or on another widget of the row (a sibling button's face).
TEST_F(CrawlJudgmentTest, AStateTheRowWritesIsItsWhy) {
    enum Where { OwnRow, OtherRow, SiblingButton };
    struct Case {
        const char* text;
        Where where;
        std::string expected;
    };
    const Case cases[] = {
        {"已研究", OwnRow, "已研究"},
        {"未购买", OwnRow, "未购买"},
        {"85层剧情解锁", OwnRow, "85层剧情解锁"},
        {"2天后获得", OwnRow, "2天后获得"},
        {"消费500钻石可领取", OwnRow, "消费500钻石可领取"},
        {"火球术", OwnRow, ""},
        {"已研究", OtherRow, ""},
        {"已领取", SiblingButton, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        GameObject* row = Row("Rune0", {0, 200, 0});
        GameObject* button = Button(row, "Button");
        GameObject* holder = c.where == OwnRow     ? row
                             : c.where == OtherRow ? Row("Rune1", {0, -200, 0})
                                                   : Button(row, "btnGet", {0, -80, 0});
        Label(holder, "State", c.text, {0, -40, 0});
        EXPECT_EQ(CrawlJudgment::StateWhy(*button, Texts()), c.expected) << c.text;
        TearDown();
    }
}

// A cost shown on a box that takes its own tap is no count of the row's: a sample card's "x0".
TEST_F(CrawlJudgmentTest, ACountOnAnotherWidgetOfTheRowIsNotTheWhy) {
    GameObject* card = Row("Sample0", {0, 0, 0});
    GameObject* arrange = Button(card, "btnArrange");
    GameObject* data = Row("HaveData", {0, 0, 0}, card);
    Label(Button(data, "Cost", {0, -60, 0}), "Count", "x0");
    EXPECT_EQ(CrawlJudgment::CountWhy(*arrange, Texts(), At(arrange)), "");
}

// The card chosen already says so by its shown selection mark, its own or its row's; hidden, the
// mark says nothing.
TEST_F(CrawlJudgmentTest, AShownSelectionMarkSaysTheEntryIsChosenAlready) {
    GameObject* cell = Row("501", {0, 0, 0});
    GameObject* button = Button(cell, "Button");
    GameObject* frame = Row("SelectedFrame", {0, 0, 0}, cell);
    EXPECT_EQ(CrawlJudgment::ChosenWhy(*button), "chosen already (SelectedFrame shows)");
    frame->SetActive(false);
    EXPECT_EQ(CrawlJudgment::ChosenWhy(*button), "");
}

// A greyed button on a card its mask greys out says why by the mask; a mask hidden, or one that
// takes taps (a pop-up's veil), does not.
TEST_F(CrawlJudgmentTest, ACardsShownMaskIsWhyItsButtonsAreGreyed) {
    GameObject* card = Row("FashionBox", {0, 0, 0});
    GameObject* buy = Button(card, "BtnBuy");
    GameObject* mask = Row("Mask", {0, 0, 0}, card);
    mask->AddComponent<platform::ui::UiSprite>()->SetDimensions(200, 300);
    EXPECT_EQ(CrawlJudgment::MaskedWhy(*buy), "its card is masked");
    mask->SetActive(false);
    EXPECT_EQ(CrawlJudgment::MaskedWhy(*buy), "");
    mask->SetActive(true);
    mask->AddComponent<platform::ui::UiCollider>()->SetSize(Vector3(200, 300, 0));
    EXPECT_EQ(CrawlJudgment::MaskedWhy(*buy), "");
}

// A tab drawn as the chosen one (its caption in the chosen colour with the chosen shadow) says its
// page shows already; the same colour without the shadow, another colour, or no caption does not.
TEST_F(CrawlJudgmentTest, ATabDrawnChosenSaysItsPageShowsAlready) {
    const platform::ui::Color chosen{1.0f, 0.93f, 0.7f}, shadow{0.3f, 0.16f, 0.04f};
    struct Case {
        const char* what;
        platform::ui::Color colour;
        bool shadowed;
        bool captioned;
        std::string expected;
    };
    const Case cases[] = {
        {"chosen", chosen, true, true, "its tab is chosen already"},
        {"chosen colour, no shadow", chosen, false, true, ""},
        {"unchosen colour", {0.68f, 0.62f, 0.55f}, true, true, ""},
        {"no caption", chosen, true, false, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        GameObject* tab = Button(Shop, "BtnEquip");
        if (c.captioned) {
            Label(tab, "Label", "装备");
            auto* caption = tab->Find("Label")->GetComponent<UiLabel>();
            caption->SetColor(c.colour);
            if (c.shadowed) {
                caption->SetEffectStyle(UiLabel::Effect::Shadow);
                caption->SetEffectColor(shadow);
            }
        }
        EXPECT_EQ(CrawlJudgment::ChosenTabWhy(*tab, chosen, shadow), c.expected) << c.what;
        TearDown();
    }
}

// A tab of a bar that takes no tap, its caption greyed, says it is locked; the chosen tab, a caption
// drawn white or in a colour, and a tab that takes its taps say nothing.
TEST_F(CrawlJudgmentTest, ATabGreyedWithItsCaptionSaysItIsLocked) {
    const platform::ui::Color grey{0.5f, 0.5f, 0.5f}, white = platform::ui::Color::White();
    struct Case {
        const char* what;
        platform::ui::Color caption;
        bool chosen, takesTaps;
        std::string expected;
    };
    const Case cases[] = {
        {"locked", grey, false, false, "its tab is locked (R3 greyed)"},
        {"chosen", grey, true, false, ""},
        {"white caption", white, false, false, ""},
        {"dim colour", {0.5f, 0.3f, 0.1f}, false, false, ""},
        {"takes taps", grey, false, true, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        GameObject* bar = Row("Levels", {0, -40, 0});
        GameObject* holder = GameObject::Create("1", bar);
        auto* tab = holder->AddComponent<UI::UITab>();
        GameObject* button = Button(holder, "Button");
        button->GetComponent<platform::ui::UiCollider>()->SetEnabled(c.takesTaps);
        button->GetComponent<platform::ui::UiButton>()->SetIsEnabled(c.takesTaps);
        Label(button, "Label", "R3");
        button->Find("Label")->GetComponent<UiLabel>()->SetColor(c.caption);
        if (c.chosen)
            tab->SetTabState(true);
        EXPECT_EQ(CrawlJudgment::LockedTabWhy(*button), c.expected) << c.what;
        TearDown();
    }
}

// A back button has nothing to go back to in the town itself; elsewhere, or another button in the
// town, is no such why.
TEST_F(CrawlJudgmentTest, ABackButtonInTheTownHasNothingToGoBackTo) {
    EXPECT_EQ(CrawlJudgment::BackAtHomeWhy(*Button(Shop, "BtnBack"), true),
              "the town itself: nothing to go back to");
    EXPECT_EQ(CrawlJudgment::BackAtHomeWhy(*Button(Shop, "BtnBack"), false), "");
    EXPECT_EQ(CrawlJudgment::BackAtHomeWhy(*Button(Shop, "btnBackpack"), true), "");
}

// A greyed button of an input switched off as a whole (its field takes no tap and is tinted) says
// so, whatever its own greyed face; a field still open, or one drawn as ever, does not.
TEST_F(CrawlJudgmentTest, AButtonOfAnInputSwitchedOffAsAWholeSaysSo) {
    const platform::ui::Color cyan{0, 1, 1, 1}, white = platform::ui::Color::White();
    struct Case {
        const char* what;
        bool fieldOff;
        platform::ui::Color field, button;
        std::string expected;
    };
    const Case cases[] = {
        {"all off, one tint", true, cyan, cyan, "its input is switched off"},
        {"field open", false, cyan, cyan, ""},
        {"button greyed its own way", true, cyan, white, "its input is switched off"},
        {"field untinted", true, white, cyan, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        GameObject* input = Row("ChatInput", {0, -300, 0});
        GameObject* field = GameObject::Create("InputField", input);
        auto* look = field->AddComponent<platform::ui::UiSprite>();
        look->SetDimensions(400, 56);
        look->SetColor(c.field);
        field->AddComponent<platform::ui::UiCollider>()->SetEnabled(!c.fieldOff);
        field->AddComponent<platform::ui::UiInputField>();
        GameObject* send = Button(input, "btnSend", {240, 0, 0});
        send->GetComponent<platform::ui::UiSprite>()->SetColor(c.button);
        EXPECT_EQ(CrawlJudgment::SwitchedOffWhy(*send), c.expected) << c.what;
        TearDown();
    }
}

// A slider's thumb and a handle that answers a drag alone are dragged; a button, or a handle that
// also takes a tap, is tapped. The thumb's drag moves its value, which is the drag's line.
TEST_F(CrawlJudgmentTest, ThumbsAndDragHandlesAreDraggedAndAThumbsLineIsItsValue) {
    GameObject* track = Row("MusicSlideTrack", {0, 0, 0});
    auto* trackFace = track->AddComponent<platform::ui::UiSprite>();
    trackFace->SetDimensions(400, 20);
    GameObject* thumb = GameObject::Create("MusicSlide", track);
    auto* thumbFace = thumb->AddComponent<platform::ui::UiSprite>();
    thumbFace->SetDimensions(40, 40);
    thumb->AddComponent<platform::ui::UiCollider>()->SetSize(Vector3(40, 40, 0));
    auto* slide = thumb->AddComponent<UI::UISlide>();
    slide->slider = thumbFace;
    slide->parentWidget = trackFace;
    slide->SetValueProperty(0.8f);
    EXPECT_TRUE(CrawlJudgment::DraggedNotTapped(*thumb));
    EXPECT_LT(CrawlJudgment::DragOf(*thumb).x, 0) << "toward the middle of the track";
    const CrawlJudgment::DragStart before = CrawlJudgment::BeforeDrag(*thumb);
    EXPECT_EQ(CrawlJudgment::DragResult(*thumb, before), "") << "a drag that moved nothing";
    slide->SetValueProperty(0.5f);
    EXPECT_EQ(CrawlJudgment::DragResult(*thumb, before), "dragged: value 0.8 to 0.5");

    GameObject* handle = Row("DragArea", {0, 300, 0});
    auto* listener = platform::ui::UiEventListener::Get(handle);
    listener->onDrag.Replace([](GameObject*, platform::Vector2) {});
    EXPECT_TRUE(CrawlJudgment::DraggedNotTapped(*handle));
    listener->onClick.Replace([](GameObject*) {});
    EXPECT_FALSE(CrawlJudgment::DraggedNotTapped(*handle)) << "it takes a tap too";
    EXPECT_FALSE(CrawlJudgment::DraggedNotTapped(*Button(Shop, "btnBuy")));
}

// A list dragged that does not move: its rows all fit its view, which the drag's line says; a
// list longer than its view that moved says so; one that did not move did nothing.
TEST_F(CrawlJudgmentTest, AListWhoseRowsFitItsViewSaysSoWhenDragged) {
    GameObject* view = Row("ScrollView", {0, 0, 0});
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 600, 400});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    for (int i = 0; i < 3; ++i)
        Label(view, "Row" + std::to_string(i), "任务", {0, 100.0f - 100.0f * i, 0});
    platform::ui::UiDriver::Step(1);
    EXPECT_EQ(CrawlJudgment::DragResult(*view, CrawlJudgment::BeforeDrag(*view)),
              "dragged: fits its view");
    for (int i = 3; i < 8; ++i)
        Label(view, "Row" + std::to_string(i), "任务", {0, 100.0f - 100.0f * i, 0});
    platform::ui::UiDriver::Step(1);
    const CrawlJudgment::DragStart start = CrawlJudgment::BeforeDrag(*view);
    EXPECT_EQ(CrawlJudgment::DragResult(*view, start), "") << "longer than its view, not moved";
    view->GetComponent<platform::ui::UiScrollView>()->MoveRelative({0, 200, 0});
    EXPECT_EQ(CrawlJudgment::DragResult(*view, start), "dragged: moved, its rows all show already");
}

// A model of the menu that leaves its idle for another animation is the tap's effect; nothing
// played, a model that ends its animation by itself, or one outside the menu (the battle's) is not.
TEST_F(CrawlJudgmentTest, AModelOfTheMenuLeavingItsIdleIsTheTapsEffect) {
    static constexpr const char* kModel = R"({
      "clips": [{"name": "Idle2", "length": 2.0, "loop": true}, {"name": "attack", "length": 0.6}],
      "layers": [{"name": "Base", "defaultState": "Idle2",
        "states": [{"name": "Idle2", "clip": "Idle2"}, {"name": "attack1", "clip": "attack"}],
        "transitions": [{"from": "attack1", "to": "Idle2", "duration": 0.1, "exitTime": 1.0}]}]})";
    enum Act { Nothing, Plays, EndsByItself, OutsideTheMenu };
    struct Case {
        const char* what;
        Act act;
        std::string expected;
    };
    const Case cases[] = {
        {"the tap plays attack1", Plays, "animation attack1"},
        {"nothing played", Nothing, ""},
        {"attack1 ends by itself", EndsByItself, ""},
        {"a model of no menu plays", OutsideTheMenu, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        GameObject* holder = c.act == OutsideTheMenu ? GameObject::Create("Battle") : Shop;
        auto* model = GameObject::Create("PlayerModel", holder)
                          ->AddComponent<platform::Animator>(
                              platform::AnimatorController::FromJson("Model", kModel));
        if (c.act == EndsByItself)
            model->Play("attack1");
        GameObject* view = Button(Shop, "ViewCollider");
        const CrawlJudgment::Poses before = CrawlJudgment::PosesOf(*view);
        if (c.act == Plays || c.act == OutsideTheMenu)
            model->Play("attack1");
        // The crawl reads the screen a few frames after its tap; an attack ends within a second.
        for (int f = 0; f < (c.act == EndsByItself ? 30 : 5); ++f)
            model->Advance(1.0f / 30);
        EXPECT_EQ(CrawlJudgment::AnimationSince(before), c.expected) << c.what;
        TearDown();
    }
}

// A sound started in the tap's frames (a voice line) is its effect; one before or after them is
// not the tap's, nor is a sound's end.
TEST_F(CrawlJudgmentTest, ASoundStartedInTheTapsFramesIsItsEffect) {
    platform::AudioPlayEntry entry;
    entry.Event = platform::AudioEvent::End;
    entry.Frame = 4;
    entry.Clip = "atk1";
    platform::AudioPlayLog::Add(entry);
    entry.Event = platform::AudioEvent::Play;
    entry.Frame = 5;
    entry.Clip = "vo_supporter_1";
    platform::AudioPlayLog::Add(entry);
    EXPECT_EQ(CrawlJudgment::SoundBetween(3, 9), "sound vo_supporter_1");
    EXPECT_EQ(CrawlJudgment::SoundBetween(6, 12), "");
    EXPECT_EQ(CrawlJudgment::SoundBetween(0, 4), "");
}

// A message is the tap's when its touch's handlers raised it (the finger down and up) or, once the
// tap sent a request, its reply did; the battle's, raised later or before, is not.
TEST_F(CrawlJudgmentTest, OnlyAMessageTheTouchOrItsReplyRaisedIsTheTaps) {
    struct Case {
        int frame;
        bool sent;
        bool taps;
    };
    const Case cases[] = {{101, false, true},  {103, false, true}, {100, false, false},
                          {105, false, false}, {150, true, true},  {99, true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(CrawlJudgment::RaisedByTap(c.frame, 100, 3, c.sent), c.taps)
            << c.frame << (c.sent ? " sent" : "");
}

// Once the answer's frame is known, what the battle raised while the request was out (a floor's
// bar before the reply) is not the tap's; what came with the answer or after it is.
TEST_F(CrawlJudgmentTest, AMessageBeforeTheAnswerToWhatTheTapSentIsNotTheTaps) {
    struct Case {
        int frame;
        int answer;
        bool taps;
    };
    const Case cases[] = {{102, -1, true},  {104, -1, false}, {110, 120, false}, {120, 120, true},
                          {150, 120, true}, {99, 90, false},  {103, 120, true}};
    for (const Case& c : cases)
        EXPECT_EQ(CrawlJudgment::RaisedByTapOrItsAnswer(c.frame, 100, 3, c.answer), c.taps)
            << c.frame << " answer " << c.answer;
}

// A text where the reward pop-up lay in one reading and not in the other came out from under it
// or went under it; one beside it, one of a menu drawn over it, or one the pop-up lies by in both
// readings changed by the tap.
TEST_F(CrawlJudgmentTest, ATextAPassingPopupUncoveredOrHidIsInDoubt) {
    const ScreenBox popup{100, 400, 520, 360};
    const auto text = [](const std::string& menu, const std::string& path, ScreenBox box) {
        VisibleText t;
        t.Menu = menu;
        t.Path = path;
        t.Text = "200";
        t.Box = box;
        return t;
    };
    const VisibleText under = text("BlessMenu", "Digit", {300, 500, 40, 30});
    const VisibleText beside = text("BlessMenu", "Title", {300, 100, 40, 30});
    const VisibleText over = text("ItemInfo", "Name", {300, 520, 40, 30});
    CrawlJudgment::Reading covered;
    covered.Popups = {popup};
    covered.Covered = {"BlessMenu"};
    covered.Texts = {};
    CrawlJudgment::Reading clear;
    clear.Texts = {under, beside, over};
    const std::set<std::string> came = CrawlJudgment::UnderPassingPopup(covered, clear);
    EXPECT_EQ(came, std::set<std::string>{under.Key()});
    const std::set<std::string> went = CrawlJudgment::UnderPassingPopup(clear, covered);
    EXPECT_EQ(went, std::set<std::string>{under.Key()});
    EXPECT_TRUE(CrawlJudgment::UnderPassingPopup(covered, covered).empty());
}

}  // namespace
}  // namespace Orvex::App::test
