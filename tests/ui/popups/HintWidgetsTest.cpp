// The input box and the small hint widgets: the text input panel, rotating hints, the info button.
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "PopupFixture.h"
#include "data/gear/SupportTable.h"
#include "data/modes/ChestConfigTable.h"
#include "platform/ui/UiPanel.h"
#include "DataStructs/UserData.pb.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/io/Paths.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/popups/CommonMenuWithInput.h"
#include "ui/menu/AutoDepth.h"
#include "ui/menu/AutoDepthLogic.h"
#include "ui/popups/CommonWaitableMenu.h"
#include "ui/widgets/HintWidgets.h"
#include "ui/widgets/KZExtensions.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::UI::test {
namespace {

using platform::GameObject;

// Builds the small widgets in code instead of loading them from prefabs, wires their references by
// hand and then taps them through the UI driver. The references are set before the first Step, so
// a component finds them in its first frame, and they are read back with Get on the component's
// own object. Widgets hang under Panel unless a test names another parent. The later tests leave
// taps aside and check depths, tweened hints and table lookups.
class HintWidgetsTest : public PopupFixture {
protected:
    // A touchable sprite under the root.
    GameObject* Button(const std::string& name, float x, GameObject* parent = nullptr) {
        auto* sprite =
            platform::ui::UiTools::AddWidget<platform::ui::UiSprite>(parent ? parent : Panel, name);
        sprite->SetDimensions(120, 60);
        // The height is the same for each button, so callers keep them apart by x. At 120 wide,
        // centres at -250, 0 and 250 leave 130 free between neighbours.
        sprite->GetTransform()->SetLocalPosition({x, -300, 0});
        platform::ui::UiTools::AddWidgetCollider(sprite->GetGameObject());
        return sprite->GetGameObject();
    }
    platform::ui::UiLabel* Text(const std::string& name, GameObject* parent = nullptr) {
        auto* label =
            platform::ui::UiTools::AddWidget<platform::ui::UiLabel>(parent ? parent : Panel, name);
        label->SetTrueTypeFont(PopupMenus::Font());
        label->SetDimensions(400, 80);
        return label;
    }
    void SetUp() override {
        // The base goes first because Root, which Panel is created under, comes from it.
        PopupFixture::SetUp();
        Panel = GameObject::Create("Panel", Root);
        Panel->AddComponent<platform::ui::UiPanel>();
    }
    GameObject* Panel = nullptr;
};

TEST_F(HintWidgetsTest, TheInputBoxKeepsItsLimitAndHandsTheTextOverBeforeClosing) {
    auto* menu = Global->popMenuImmediate<CommonMenuWithInput>("CommonMenuWithInput", true);
    ASSERT_NE(menu, nullptr);
    Step();
    // The box starts with "ab" and a limit of 5, so inserting "cdefg" has room for three more
    // characters and gives "abcde".
    menu->InitMenu("名字", "ab", 5);
    EXPECT_EQ(menu->Title->Text(), "名字");
    menu->InputText->Insert("cdefg");
    EXPECT_EQ(menu->InputText->Value(), "abcde");
    std::string got;
    // Stays -1 if the callback never runs. A 1 means that the box was still open when it handed
    // its text over.
    int openWhenCalled = -1;
    menu->OnOKClicked = [&](const std::string& text) {
        got = text;
        openWhenCalled = Global->getMenuCount();
    };
    Click(menu->BtnOK);
    // Thirty frames give the closing time to finish before the menu count is read again.
    Step(30);
    EXPECT_EQ(got, "abcde");
    EXPECT_EQ(openWhenCalled, 1);
    EXPECT_EQ(Global->getMenuCount(), 0);
}

TEST_F(HintWidgetsTest, TheInputPanelAnswersNoneOnCloseAndTheTextOnConfirm) {
    GameObject* go = GameObject::Create("Inputer", Panel);
    auto* inputer = go->AddComponent<StringInputer>();
    inputer->_btnConfirm.Set(Button("Confirm", 100, go));
    inputer->_btnClose.Set(Button("Close", -100, go));
    auto* field = Button("Field", 0, go)->AddComponent<platform::ui::UiInputField>();
    inputer->_input.Set(field);
    inputer->_title.Set(Text("Title", go));
    Step();

    // The second argument becomes the field's default text, not its value. The call also shows the
    // panel and leaves the task pending until one of the two buttons is tapped.
    platform::Task<std::optional<std::string>> first = inputer->WaitForInput("改名", "新名字");
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(field->DefaultText, "新名字");
    Click(inputer->_btnClose.Get(inputer->GetGameObject()));
    ASSERT_TRUE(first.IsCompleted());
    // Closing completes the task with no text, so a caller that awaits it goes on and can tell a
    // closed panel from the confirmed "Kyo" below.
    EXPECT_EQ(first.Result(), std::nullopt);
    EXPECT_FALSE(go->ActiveSelf());

    // The same component is used again after its first answer, so this wait needs a task of its
    // own.
    platform::Task<std::optional<std::string>> second = inputer->WaitForInput("改名", "");
    field->SetValue("Kyo");
    Click(inputer->_btnConfirm.Get(inputer->GetGameObject()));
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result(), std::optional<std::string>("Kyo"));
}

TEST_F(HintWidgetsTest, HintsCycleOnTapsWithLineBreaksAndInfoShowsWhileHeld) {
    GameObject* go = GameObject::Create("Hints", Panel);
    auto* hints = go->AddComponent<SeveralHint>();
    // The double backslash puts a backslash and an n into the text, not a line break; the widget
    // has to turn the pair into a real one. With the empty entry dropped, that hint moves from
    // index 2 to index 1.
    hints->_hints = {"一", "", "二\\n行", "三"};
    hints->_label.Set(Text("Label", go));
    hints->_trigger.Set(Button("Next", 0, go));
    Step();
    EXPECT_EQ(hints->Hints().size(), 3u);  // the empty entry dropped
    hints->Init();
    // The start is read instead of taken as 0, and the expected order is counted from it: a start
    // of 2 gives 0, 1 and 2 again.
    const std::int32_t start = hints->_index;
    std::vector<std::int32_t> seen;
    for (int i = 0; i < 3; ++i) {
        Click(hints->_trigger.Get(hints->GetGameObject()));
        Step();
        seen.push_back(hints->_index);
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{(start + 1) % 3, (start + 2) % 3, start}));
    // The cycle has three entries, so two picks at most reach index 1, the hint with the line
    // break.
    while (hints->_index != 1) {
        hints->PickNext();
        Step();
    }
    EXPECT_EQ(hints->_label.Get(hints->GetGameObject())->Text(), "二\n行");

    auto* empty = GameObject::Create("NoHints", Panel)->AddComponent<SeveralHint>();
    empty->_label.Set(Text("Label", empty->GetGameObject()));
    Step();
    // With no hints to show, Init hides the label.
    empty->Init();
    EXPECT_FALSE(empty->_label.Get(empty->GetGameObject())->GetGameObject()->ActiveSelf());

    auto* info = GameObject::Create("Info", Panel)->AddComponent<UIInfomation>();
    info->_pressMode = true;
    info->_btnInfo.Set(Button("BtnInfo", 200));
    info->_infoGo.Set(GameObject::Create("InfoPanel", Panel));
    info->_infoGo.Get(info->GetGameObject())->SetActive(false);
    Step();
    // Press and release are sent apart, with a frame after each, because in press mode the panel
    // shows only between the two. A plain click would leave no moment to look at it.
    platform::ui::UiDriver::Press(PathOf(info->_btnInfo.Get(info->GetGameObject())));
    Step();
    EXPECT_TRUE(info->_infoGo.Get(info->GetGameObject())->ActiveSelf());
    platform::ui::UiDriver::Release();
    Step();
    EXPECT_FALSE(info->_infoGo.Get(info->GetGameObject())->ActiveSelf());

    // A clone of a template wires its own button to its own panel.
    GameObject* templ = GameObject::Create("InfoTemplate", Panel);
    auto* clickInfo = templ->AddComponent<UIInfomation>();
    // Button and panel are children of the template, so a clone has its own pair. A reference that
    // still led to the original would open the template's panel, which the last check rules out.
    clickInfo->_btnInfo.Set(Button("BtnInfo", -200, templ));
    clickInfo->_infoGo.Set(GameObject::Create("InfoPanel", templ));
    clickInfo->_infoGo.Get(templ)->SetActive(false);
    // The template is hidden before it is copied, hence the copy is switched on by hand.
    templ->SetActive(false);
    GameObject* copy = GameObject::Instantiate(templ, Panel);
    copy->SetActive(true);
    Step();
    Click(copy->Find("BtnInfo"));
    EXPECT_TRUE(copy->Find("InfoPanel")->ActiveSelf());
    EXPECT_FALSE(templ->Find("InfoPanel")->ActiveSelf());
}

TEST_F(HintWidgetsTest, ARewardCellShowsAChestByItsQualityAndFailsForAnUnknownChest) {
    // One chest row with id 3. ShowItem is given an id and a count, so {3, 12} shows chest_gold
    // and "12", while id 9 has no row and must raise the error that names it.
    Tables.Load<Config::ChestConfigTable>(R"({"Contents":{"3":{"ChestQuality":"chest_gold"}}})");
    auto* box = GameObject::Create("Box", Panel)->AddComponent<CommonRewardBox>();
    box->RewardIcon.Set(platform::ui::UiTools::AddWidget<platform::ui::UiSprite>(Panel, "Icon"));
    box->RewardCount.Set(Text("Count"));
    box->ShowItem({3, 12}, true);
    EXPECT_EQ(box->RewardIcon.Get(box->GetGameObject())->SpriteName(), "chest_gold");
    EXPECT_EQ(box->RewardCount.Get(box->GetGameObject())->Text(), "12");
    try {
        box->ShowItem({9, 1}, true);
        // Reached only if ShowItem did not throw; without it a missing error would pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "没有Id为9的宝箱");
    }
}

TEST_F(HintWidgetsTest, ANoticeReusesItsPagePanelAndIsMarkedShownOnceOnConfirm) {
    std::vector<std::string> addresses;
    // The seam records the address in place of showing a page. The fixture resets the seams in
    // TearDown, so the reference to this local list does not outlast the test for long.
    PopupSeams::Current().SetWebPageUrl = [&](GameObject*, const std::string& url) {
        addresses.push_back(url);
    };
    GameObject* page = GameObject::Create("Page", Panel);
    // At 125 the back button fits between Confirm at 0 and Url1 at 250: counted from the centres
    // it spans 65 to 185, with 5 free on either side.
    Button("btnBack", 125, page);
    page->SetActive(false);

    GameObject* go = GameObject::Create("Notice(Clone)", Panel);
    auto* notice = go->AddComponent<CommonWaitableMenu>();
    notice->_webView.Set(page);
    notice->_url = {"https://example.org/a", "https://example.org/b"};
    notice->_btnURL.resize(2);
    notice->_btnURL[0].Set(Button("Url0", -250, go));
    notice->_btnURL[1].Set(Button("Url1", 250, go));
    notice->_btnConfirm.Set(Button("Confirm", 0, go));
    notice->_isShowOnce = true;
    Step();
    Click(notice->_btnURL[1].Get(notice->GetGameObject()));
    // The same link again while its panel is open must not ask for the page a second time.
    Click(notice->_btnURL[1].Get(notice->GetGameObject()));
    EXPECT_EQ(addresses, std::vector<std::string>{"https://example.org/b"});  // one panel
    // The panel made from the page template lies under the notice, and its name ends in the index
    // of the link that was tapped, here 1.
    GameObject* shown = go->Find("webView1");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->ActiveSelf());
    Click(shown->Find("btnBack"));
    Step();
    EXPECT_EQ(go->Find("webView1"), nullptr);
    Click(notice->_btnURL[1].Get(notice->GetGameObject()));
    EXPECT_EQ(addresses.size(), 2u);  // a new panel after the old one went

    // The process id in the name keeps test processes that run side by side out of each other's
    // preferences.
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / ("ui_notice_" + std::to_string(::getpid()));
    std::filesystem::create_directories(prefs);
    platform::Paths::SetPersistentDataPath(prefs);
    Click(notice->_btnConfirm.Get(notice->GetGameObject()));
    EXPECT_EQ(platform::PlayerPrefs::GetInt("NoticeShowOnce"), 1);
    // The key is deleted while the path still points at the temporary folder. The path is given
    // back next, and the folder goes last, when nothing points at it.
    platform::PlayerPrefs::DeleteKey("NoticeShowOnce");
    platform::Paths::SetPersistentDataPath({});
    std::filesystem::remove_all(prefs);

    // Without confirm and cancel it closes itself after 5 s.
    platform::WeakRef<GameObject> bare = GameObject::Create("Bare", Panel);
    bare->AddComponent<CommonWaitableMenu>();
    StepSeconds(4.8f);
    EXPECT_TRUE(bare);
    // 4.8 s plus 0.5 s makes 5.3 s, just past the limit; the frames after it let the closing
    // finish. The weak reference then turns false, which shows that the object is gone and not
    // merely hidden.
    StepSeconds(0.5f);
    Step(30);
    EXPECT_FALSE(bare);
}

// A menu's hint draws over its menu and under the menus above it, and rises with its menu.
TEST_F(HintWidgetsTest, AMenusFloatingHintLiesBetweenItsMenuAndTheMenusAbove) {
    // The depth logic is reached through a static call, so it is set up afresh at both ends to
    // keep this test's menus apart from those of other tests.
    AutoDepthLogic::Init();
    // Makes a menu with a root panel and one nested panel, "Layer", so that a check can look at a
    // menu's base depth as well as at a panel inside it.
    auto menu = [this](const char* name) {
        GameObject* root = GameObject::Create(name, Root);
        root->AddComponent<platform::ui::UiPanel>();
        root->AddComponent<AutoDepth>()->IsMenuRoot = true;
        GameObject::Create("Layer", root)->AddComponent<platform::ui::UiPanel>();
        return root->AddComponent<AutoDepthLogic>();
    };
    auto depthOf = [](AutoDepthLogic* m, const char* panel) {
        return m->GetGameObject()->Find(panel)->GetComponent<platform::ui::UiPanel>()->Depth();
    };
    AutoDepthLogic* chat = menu("Chat");
    // The hint lies inside the chat's Layer, and the card is opened after the chat. The hint
    // therefore has to draw above that Layer yet below the card's root panel.
    GameObject* hint = GameObject::Create("Hint", chat->GetGameObject()->Find("Layer"));
    Text("Text", hint);
    hint->SetActive(false);
    AutoDepthLogic* card = menu("Card");
    MenuBaseExtensions::ShowFloatHint(nullptr, hint, "内容不能为空");
    auto* own = hint->GetComponent<platform::ui::UiPanel>();
    ASSERT_NE(own, nullptr);
    // Read before BringToTop, as the comparison further down needs the old depth.
    const int chatTop = chat->GetGameObject()->GetComponent<platform::ui::UiPanel>()->Depth();
    EXPECT_GT(own->Depth(), depthOf(chat, "Layer"));
    EXPECT_LT(own->Depth(), card->GetGameObject()->GetComponent<platform::ui::UiPanel>()->Depth());
    EXPECT_LT(own->Depth(), depthOf(card, "Layer"));
    chat->BringToTop();
    EXPECT_GT(chat->BaseDepth, chatTop);
    // The hint was not shown again after the chat rose, so its panel must have been lifted along
    // with the menu. It now passes the card's Layer, which it lay under before.
    EXPECT_GT(own->Depth(), depthOf(card, "Layer"));
    AutoDepthLogic::Init();
}

TEST_F(HintWidgetsTest, AFloatingHintRisesOnItsOwnPanelAndHidesAtTheEnd) {
    GameObject* hint = GameObject::Create("Hint", Panel);
    Text("Text", hint);
    hint->SetActive(false);
    auto* rise = hint->AddComponent<platform::ui::TweenPosition>();
    rise->SetDuration(1.0f);
    MenuBaseExtensions::ShowFloatHint(nullptr, hint, "已保存");
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_EQ(TextOf(hint, "Text"), "已保存");
    auto* own = hint->GetComponent<platform::ui::UiPanel>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Depth(), 1);  // in no menu: over the panel it lies in
    EXPECT_EQ(own->Alpha(), 1.0f);
    // 1.2 s runs past the tween's 1.0 s, so both the hiding and the alpha of 0 at its end have
    // taken place.
    StepSeconds(1.2f);
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_EQ(own->Alpha(), 0.0f);

    // A null argument must give zero edges and not fail.
    const auto none = MenuBaseExtensions::GetEdge(nullptr);
    EXPECT_EQ(none.Left + none.Right + none.Top + none.Bottom, 0);
    Data::DbSimpleUserData loadout;
    EXPECT_TRUE(KZExtensions::IsConfigDistantSupport(loadout));  // no supporter
    Tables.LoadSample<Config::SupportTable>();
    // The answer now depends on the supporter's row in the sample table: 1001 does not count as
    // distant, 1002 does.
    loadout.set_supporter1(1001);
    EXPECT_FALSE(KZExtensions::IsConfigDistantSupport(loadout));
    loadout.set_supporter1(1002);
    EXPECT_TRUE(KZExtensions::IsConfigDistantSupport(loadout));
}

}  // namespace
}  // namespace Orvex::UI::test
