// The chat input's length hold and emoji picker (selector size, locked and unlocked icons) and the
// emoji pool's queues.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ChatTestViews.h"
#include "data/gear/SupportTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "data/social/ChatText.h"
#include "data/social/EmojiTables.h"
#include "features/social/chat/ChatEmoj.h"
#include "features/social/chat/ChatInputer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/FontSymbol.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiWidget.h"
#include "ui/popups/PopupFixture.h"

namespace {

using Orvex::Chat::ChatEmoj;
using Orvex::Chat::ChatEmojPool;
using Orvex::Chat::ChatInputer;
using platform::GameObject;

// Repeats whole strings, not bytes, so a multi-byte character such as "字" stays intact. A count of
// zero or less gives an empty string.
std::string Repeat(const std::string& unit, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += unit;
    return s;
}

// Sets up a picker with one open icon, "#1", and one locked icon, "#22", fed by a real pool. The
// pool must be ready before the inputer starts, because the selector takes its icons from it.
class ChatInputerPickerTest : public Orvex::UI::test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // This name is what fills the {0} in the unlock condition below, which is how the locked
        // icon's message comes to mention it.
        Tables.Load<Orvex::Config::SupportTable>(
            R"({"Contents":{"1001":{"RealName":"艾拉","Quality":5}}})");
        Tables.Load<Orvex::Config::UnlockConditionsTable>(
            R"({"Contents":{"3000":{"Relation":0,"Description":"拥有{0}"}}})");
        // Each Ani matches a template name. Unlock 0 leaves the first icon open, while the second
        // points to condition 3000 with support 1001 as its parameter.
        Tables.Load<Orvex::Config::ImageFaceTable>(R"({"Contents":{
            "1":{"Ani":"smile","Unlock":0},"2":{"Ani":"hero","Unlock":3000,"Param":1001}}})");
        templates = platform::GameObject::Create("Templates");
        // The templates sit below an inactive object, so they are not active in the scene
        // themselves.
        templates->SetActive(false);
        poolGo = platform::GameObject::Create("EmojPool");
        pool = poolGo->AddComponent<ChatEmojPool>();
        pool->EmojPoolGo = poolGo;
        // The third template repeats the code "#1", so the pool has to end up with two distinct
        // templates, not three.
        pool->EmojPrefabs = {Template("smile", "#1"), Template("hero", "#22"),
                             Template("smile2", "#1")};
        pool->Init();

        platform::GameObject* root = platform::GameObject::Create("ChatInput");
        // The inputer gets no reference to these children, so it has to find them in the
        // hierarchy; keep their names and nesting when changing this setup.
        input = platform::GameObject::Create("InputField", root)
                    ->AddComponent<platform::ui::UiInputField>();
        platform::GameObject* select = platform::GameObject::Create("SelectEmoj", root);
        grid =
            platform::GameObject::Create("EmojGrid", select)->AddComponent<platform::ui::UiGrid>();
        grid->SetMaxPerLine(8);
        // The fractions are deliberate: the selector's size is expected to use 60 and 70, not
        // rounded values.
        grid->SetCellSize(60.5f, 70.9f);
        platform::GameObject::Create("EmojBg", select)->AddComponent<platform::ui::UiWidget>();
        inputer = root->AddComponent<ChatInputer>();
        // No centre is passed, so this inputer serves the tests that fill the field or click
        // icons, not the one that submits.
        inputer->Init(&menu, nullptr);
    }
    void TearDown() override {
        // The set of emoji codes is static state, so the defaults go back for the tests that
        // follow.
        Orvex::Chat::ChatText::InitEmojFormat(Orvex::Chat::ChatText::DefaultEmojCodes());
        PopupFixture::TearDown();
    }

    // The width of 40 differs from the 80 the selector gives its icons, so the resize can be seen.
    // The object belongs to the inactive parent; only a weak reference is returned.
    platform::WeakRef<ChatEmoj> Template(const std::string& name, const std::string& code) {
        platform::GameObject* go = platform::GameObject::Create(name, templates);
        go->AddComponent<platform::ui::UiWidget>()->SetWidth(40);
        go->AddComponent<platform::ui::UiCollider>();
        platform::GameObject::Create("Mask", go);
        auto* icon = go->AddComponent<ChatEmoj>();
        icon->FaceCode = code;
        return platform::WeakRef<ChatEmoj>(icon);
    }
    // Returns the first icon with this code, or null when there is none. It expects every child of
    // the grid to carry a ChatEmoj.
    ChatEmoj* IconInGrid(const std::string& code) {
        for (auto* t : grid->GetChildList())
            if (auto* icon = t->GetGameObject()->GetComponent<ChatEmoj>(); icon->FaceCode == code)
                return icon;
        return nullptr;
    }

    platform::GameObject* templates = nullptr;
    platform::GameObject* poolGo = nullptr;
    ChatEmojPool* pool = nullptr;
    platform::ui::UiInputField* input = nullptr;
    platform::ui::UiGrid* grid = nullptr;
    ChatInputer* inputer = nullptr;
    Orvex::Chat::test::ChatTestMenu menu;
};

TEST_F(ChatInputerPickerTest, TheFieldHoldsTwentyFiveChatUnits) {
    const std::string wide = Repeat("字", 25);
    input->SetValue(wide);
    EXPECT_EQ(input->Value(), wide);
    EXPECT_TRUE(menu.hints.empty());
    // The twenty-sixth character is over the limit: the field ends with the twenty-five it held
    // before, and one hint is shown.
    input->SetValue(wide + "字");
    EXPECT_EQ(input->Value(), wide);
    EXPECT_EQ(menu.hints, std::vector<std::string>{"最长25个汉字"});

    input->SetValue(std::string());
    // Fifty halves make exactly 25 units and are accepted; the next try, with 51, would be 25.5
    // and leaves the field at fifty.
    input->SetValue(Repeat("a", 50));  // half a unit each
    EXPECT_EQ(input->Value(), Repeat("a", 50));
    input->SetValue(Repeat("a", 51));
    EXPECT_EQ(input->Value(), Repeat("a", 50));
}

TEST_F(ChatInputerPickerTest, TheSelectorIsSizedByRowsAndColumns) {
    struct Case {
        // Rows are the count divided by the line length, rounded up; columns are the smaller of
        // the two. Eight icons still fit one row, and the ninth starts a second.
        int n, perLine, rows, columns;
    } const cases[] = {{12, 8, 2, 8}, {5, 8, 1, 5}, {8, 8, 1, 8}, {9, 8, 2, 8}};
    for (const Case& c : cases) {
        const auto size = ChatInputer::MeasureSelector(c.n, c.perLine, 60.5f, 70.9f);
        EXPECT_EQ(size.rows, c.rows) << c.n;
        EXPECT_EQ(size.columns, c.columns) << c.n;
        // The cell size loses its fraction first. For 12 icons this gives 8 * 60 + 20 = 500 wide
        // and 2 * 70 + 10 = 150 high.
        EXPECT_EQ(size.width, c.columns * 60 + 20) << c.n;
        EXPECT_EQ(size.height, c.rows * 70 + 10) << c.n;
    }
    // The two distinct codes of the pool, each at 80 by 80.
    EXPECT_EQ(inputer->EmojBg()->Width(), 2 * 60 + 20);
    EXPECT_EQ(inputer->EmojBg()->Height(), 70 + 10);
    ASSERT_EQ(grid->GetChildList().size(), 2u);
    EXPECT_EQ(IconInGrid("#1")->GetGameObject()->GetComponent<platform::ui::UiWidget>()->Width(),
              80);
}

TEST_F(ChatInputerPickerTest, ALockedIconAddsNothingAndShowsItsCondition) {
    ChatEmoj* smile = IconInGrid("#1");
    ChatEmoj* hero = IconInGrid("#22");
    // Stops the test here if an icon is missing, before the lines below dereference it.
    ASSERT_TRUE(smile && hero);
    EXPECT_TRUE(smile->Unlocked());
    // Nothing in the fixture gives the player support 1001, so condition 3000 is not met.
    EXPECT_FALSE(hero->Unlocked());
    EXPECT_TRUE(hero->GetGameObject()->Find("Mask")->ActiveSelf());
    input->SetValue("hi");
    smile->Click();
    // A click appends the icon's code to what is already typed.
    EXPECT_EQ(input->Value(), "hi#1");
    hero->Click();
    EXPECT_EQ(input->Value(), "hi#1");
    const std::string bar = BarText();
    EXPECT_NE(bar.find("艾拉"), std::string::npos) << bar;
}

TEST_F(ChatInputerPickerTest, ThePoolKeepsAtMostOneIconOverItsCount) {
    EXPECT_EQ(ChatEmojPool::Templates().size(), 2u);  // "#1" once
    EXPECT_EQ(ChatEmojPool::IdleCount("#1"), 4u);     // one went to the selector
    // Takes more than the pool holds: four idle icons, then three new ones.
    std::vector<ChatEmoj*> taken;
    for (int i = 0; i < 7; ++i)
        taken.push_back(ChatEmojPool::GetEmoj("#1"));  // the last three made anew
    for (ChatEmoj* icon : taken)
        ChatEmojPool::ReuseEmoj(icon);
    // Seven icons come back and six stay. The pool began with five per code, four idle and one in
    // the selector, so one above that count is kept and the last is not.
    EXPECT_EQ(ChatEmojPool::IdleCount("#1"), 6u);
    // Asking directly for an unknown code throws, whereas PrintSymbol in the next test answers
    // null for one.
    EXPECT_THROW(ChatEmojPool::GetEmoj("#404"), std::runtime_error);
    pool->EmojPoolGo = nullptr;
    EXPECT_THROW(pool->Init(), std::runtime_error);
}

}  // namespace

namespace {

TEST_F(ChatInputerPickerTest, LabelsTakeIconsForKnownCodesAndNothingForOthers) {
    const platform::ui::FontSymbol known(u"#22", "hero"), unknown(u"#77", "x");
    // Read from the pool rather than written as a number, so the test does not depend on how many
    // icons the selector took.
    const std::size_t idle = ChatEmojPool::IdleCount("#22");
    platform::GameObject* icon = ChatEmojPool::PrintSymbol(known);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(ChatEmojPool::IdleCount("#22"), idle - 1);
    // Asked twice in a row, so that the first miss is shown to leave nothing behind that changes
    // the second answer.
    EXPECT_EQ(ChatEmojPool::PrintSymbol(unknown), nullptr);
    EXPECT_EQ(ChatEmojPool::PrintSymbol(unknown), nullptr);
    // The null stands for a symbol that got no icon; handing the list back has to skip it.
    std::vector<platform::GameObject*> printed{icon, nullptr};
    ChatEmojPool::ReuseSymbols(printed);
    EXPECT_EQ(ChatEmojPool::IdleCount("#22"), idle);
}

}  // namespace

#include <filesystem>
#include <unistd.h>

#include "features/social/chat/ChatCenter.h"
#include "app/chat/ChatClient.h"
#include "app/chat/ChatData.h"
#include "platform/io/Paths.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/storage/Storage.h"
#include "ui/localization/TranslationManager.h"

namespace {

// Runs a submitted line through a real centre, so this test needs a client, a login state and a
// data folder of its own on top of the fixture.
TEST_F(ChatInputerPickerTest, LineFeedsAndLockedCodesAloneReachTheCentreEmpty) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("chat_input_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    platform::Paths::SetPersistentDataPath(folder);
    Orvex::Chat::ChatData::Clear();
    auto* client = GameObject::Create("Chat")->AddComponent<Orvex::Chat::ChatClient>();
    // The centre's lambda refers to this local, so the engine reset at the end has to remove the
    // centre before the variable goes out of scope.
    platform::rx::ReactiveProperty<bool> gameLogin{true};
    auto* centre = GameObject::Create("Centre")->AddComponent<Orvex::Chat::ChatCenter>();
    centre->ChatMenu = &menu;
    centre->GameLogin = [&] { return platform::rx::Observable<bool>(gameLogin); };
    centre->Init();
    client->IsAuthed.SetValue(true);
    // Together with the flag above, this gets the line past the sign-in check, so the refusal
    // comes from the empty text.
    client->ChatLoginMsg = std::make_shared<Orvex::Message::ChatLoginMsg>();

    // A separate root gives this inputer its own field, apart from the fixture's inputer, which
    // has no centre.
    GameObject* root = GameObject::Create("SendInput");
    auto* field =
        GameObject::Create("InputField", root)->AddComponent<platform::ui::UiInputField>();
    auto* sender = root->AddComponent<ChatInputer>();
    sender->Init(&menu, centre);
    // Once the line feeds and the code of the locked icon are taken out, nothing is left to send.
    field->SetValue("\n#22\n");
    // Cleared after the field is filled, so only hints caused by submitting are compared.
    menu.hints.clear();
    sender->Submit();
    // The centre answers after a frame, not within Submit.
    for (int i = 0; i < 3; ++i)
        platform::Engine::Instance().Step(0.0f);
    EXPECT_EQ(menu.hints,
              std::vector<std::string>{Orvex::UI::TranslationManager::GetTransResultById(10704)});
    EXPECT_EQ(field->Value(), "\n#22\n");  // a refused line stays

    // The checks above do not end the test when they fail, so this cleanup is reached either way.
    // The engine is reset first so that the centre is gone before its storage closes and the
    // folder is deleted.
    platform::Engine::Instance().Reset();
    Orvex::Chat::ChatData::Clear();
    platform::Storage::CloseAll();
    platform::Paths::SetPersistentDataPath({});
    std::filesystem::remove_all(folder);
}

}  // namespace
