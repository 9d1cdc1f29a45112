// The skill widgets on a small skill table: the id form adds hold handlers while the click and the
// pop-up handlers are replaced, the hold window keeps the row it shows, containers show their first
// passive, level-up texts mark only the numbers that change, the replace lines, the selectable box
// without a record, the opponent box, and a broken placeholder kept as written.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/hero/RuneUnlockTable.h"
#include "data/hero/SkillTable.h"
#include "features/hero/SkillBox.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/SkillData.h"
#include "support/TableRows.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Hero::test {
namespace {

using platform::GameObject;
using platform::ui::UiLabel;

// Skill 7: "{0}" 120 then 130, "{1}" 3 at both levels; 8 a rune of 7; 9 a container of 7; 10 a
// description with an unclosed brace.
constexpr const char* kSkills = R"({"Contents":{
  "7":{"SkillId":7,"Icon":"icon7","Name":"Strike","Description":"deal {0} for {1} s","CoolDown":8,
       "Properties":[{"SkillLevel":1,"SkillValue":[{"Order":1,"Value":[120],"StaticValue":[3]}]},
                     {"SkillLevel":2,"SkillValue":[{"Order":1,"Value":[130],"StaticValue":[3]}]},
                     {"SkillLevel":5,"SkillValue":[{"Order":1,"Value":[170],"StaticValue":[3]}]}]},
  "8":{"SkillId":8,"Icon":"icon8","Name":"Flame strike","Description":"burn {0}",
       "Properties":[{"SkillLevel":1,"SkillValue":[{"Order":1,"Value":[9]}]}]},
  "9":{"SkillId":100000,"Icon":"icon9","Name":"Box","Description":"box",
       "SkillContainer":[{"ActiveSkill":8,"PassiveSkill":[7]}],
       "Properties":[{"SkillLevel":1,"SkillValue":[{"Order":1,"Value":[1]}]}]},
  "10":{"SkillId":10,"Icon":"icon10","Name":"Odd","Description":"hits {0} and {x",
       "Properties":[{"SkillLevel":1,"SkillValue":[{"Order":1,"Value":[4]}]},
                     {"SkillLevel":2,"SkillValue":[{"Order":1,"Value":[5]}]}]}}})";

// The widgets are put together by hand on bare game objects and their child references set
// directly, so no layout is needed. The tests delete nothing they create; the engine reset before
// and after each test clears it away.
class SkillWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        rows.Load<Config::SkillTable>(kSkills);
        // Makes skill 8 a rune of skill 7. The window's rune and the opponent box both depend on
        // this row.
        rows.Load<Config::RuneUnlockTable>(
            R"({"Contents":{"1":{"SkillID":8,"RelatedSkill":7,"ResearchTime":1}}})");
    }
    void TearDown() override { platform::Engine::Instance().Reset(); }

    // A template, so that the derived boxes get the same children as the plain one. The hold
    // window is added on request, as a child of the box.
    template <class Box = SkillBox>
    static Box* MakeBox(bool withWindow = false) {
        GameObject* go = GameObject::Create("Box");
        auto* box = go->AddComponent<Box>();
        box->SkillName.Set(Label(go, "Name"));
        box->SkillDescription.Set(Label(go, "Description"));
        box->SkillLevel.Set(Label(go, "Level"));
        box->SkillIcon.Set(GameObject::Create("Icon", go)->AddComponent<platform::ui::UiSprite>());
        box->Button.Set(GameObject::Create("Button", go)->AddComponent<platform::ui::UiButton>());
        if (withWindow)
            box->CommonSkillWindow.Set(MakeWindow(go));
        return box;
    }
    // Without a parent the window stands on its own, for the tests that drive it directly and not
    // through a box.
    static CommonSkillWindow* MakeWindow(GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create("Window", parent);
        auto* window = go->AddComponent<CommonSkillWindow>();
        window->Name.Set(Label(go, "Name"));
        window->Description.Set(Label(go, "Description"));
        window->Level.Set(Label(go, "Level"));
        window->Icon.Set(GameObject::Create("Icon", go)->AddComponent<platform::ui::UiSprite>());
        return window;
    }
    static UiLabel* Label(GameObject* parent, const char* name) {
        return GameObject::Create(name, parent)->AddComponent<UiLabel>();
    }
    // A child reference is resolved against its owner, so the owner passed must be the object the
    // reference belongs to. The label has to exist.
    static std::string Text(const platform::ui::ChildRef<UiLabel>& ref, const GameObject* owner) {
        return ref.Get(owner)->Text();
    }
    // The tests raise presses and clicks by calling the listener themselves and count the handlers
    // bound to it.
    static platform::ui::UiEventListener* Listener(GameObject* go) {
        return platform::ui::UiEventListener::Get(go);
    }
    // Rune 0 means that the skill carries none.
    static std::shared_ptr<Data::SkillData> Record(std::uint32_t id, std::uint32_t level,
                                                   std::uint32_t rune = 0) {
        auto sd = std::make_shared<Data::SkillData>();
        sd->SetID(id);
        sd->Level()->SetValue(level);
        sd->Rune()->SetValue(rune);
        return sd;
    }

    TestSupport::TableRows rows;
};

TEST_F(SkillWidgetsTest, TheIdFormAddsHoldHandlersWhileClickAndPopupAreReplaced) {
    SkillBox* box = MakeBox(true);
    box->ShowSkillInfo = true;
    GameObject* button = box->Button.Get(box->GetGameObject())->GetGameObject();
    int clicks = 0;
    // The two handlers add 1 and 10, so the sum after a single click tells which of them ran: 10
    // means the second alone, 11 would mean both.
    box->SetDescription(
        7, [&] { ++clicks; }, 1);
    box->SetDescription(
        7, [&] { clicks += 10; }, 1);
    // Setting the description twice leaves two hold handlers on the button but one click handler.
    // The pop-up handler sits on the box object itself and is replaced as well.
    EXPECT_EQ(Listener(button)->onPress.Count(), 2u);
    EXPECT_EQ(Listener(button)->onClick.Count(), 1u);
    EXPECT_EQ(Listener(box->GetGameObject())->onPress.Count(), 1u);
    Listener(button)->OnClick();
    EXPECT_EQ(clicks, 10);

    CommonSkillWindow* window = box->CommonSkillWindow.Get(box->GetGameObject());
    // Both hold handlers run on this press and again on the release; the window still ends up open
    // after the first and closed after the second.
    Listener(button)->OnPress(true);
    EXPECT_TRUE(window->Active());
    EXPECT_EQ(Text(window->Name, window->GetGameObject()), "Strike");
    Listener(button)->OnPress(false);
    EXPECT_FALSE(window->Active());
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
}

// The window is driven in both of its forms, by skill id with a level and by a whole record.
TEST_F(SkillWidgetsTest, TheWindowKeepsItsRowForAnotherLevelAndShowsARecordsRune) {
    CommonSkillWindow* window = MakeWindow();
    window->SetDescription(7, 1);
    // The same skill at another level changes the level label alone. The description keeps the 120
    // of level 1, although the table has 170 for level 5.
    window->SetDescription(7, 5);
    EXPECT_EQ(Text(window->Description, window->GetGameObject()), "deal 120 for 3 s");
    EXPECT_EQ(Text(window->Level, window->GetGameObject()), "5");

    // A record replaces the row shown. Its rune 8 takes the place of skill 7 in the name, while
    // the level is that of the record.
    window->SetDescription(Record(7, 1, 8));
    EXPECT_EQ(Text(window->Name, window->GetGameObject()), "Flame strike");
    EXPECT_EQ(Text(window->Level, window->GetGameObject()), "1");
}

TEST_F(SkillWidgetsTest, AContainerShowsItsFirstPassive) {
    SkillBox* box = MakeBox();
    // Skill 9 holds active skill 8 and passive skill 7. Name and icon come from the passive 7, yet
    // SkillId() keeps the container's own id, so whoever asks the box still gets 9.
    box->SetDescription(9, {}, 1);
    EXPECT_EQ(Text(box->SkillName, box->GetGameObject()), "Strike");
    EXPECT_EQ(box->SkillIcon.Get(box->GetGameObject())->SpriteName(), "icon7");
    EXPECT_EQ(box->SkillId(), 9u);
    CommonSkillWindow* window = MakeWindow();
    // The window follows the container in the same way when no level is given.
    window->SetDescription(9u);
    EXPECT_EQ(Text(window->Name, window->GetGameObject()), "Strike");
}

TEST_F(SkillWidgetsTest, LevelUpTextsMarkOnlyChangingNumbers) {
    const auto table = Config::SkillTable::Instance();
    struct Case {
        std::uint32_t Id, From, To;
        const char* Text;
    };
    // From level 1 to 2 the first number changes, 120 to 130, and is printed with an arrow; the
    // second is 3 at both levels and is printed once. With equal levels nothing is marked. In
    // skill 10 the unclosed "{x" is copied through while {0} before it is still filled in.
    for (const Case& c : {Case{7, 1, 2, "deal 120→130 for 3 s"}, Case{7, 2, 2, "deal 130 for 3 s"},
                          Case{10, 1, 2, "hits 4→5 and {x"}}) {
        // A new box for each case, so a text left by the case before cannot make a comparison
        // pass.
        SkillBox* box = MakeBox();
        box->SetLevelUpDescription(&table->GetSkillInfoById(c.Id), c.From, c.To);
        EXPECT_EQ(Text(box->SkillDescription, box->GetGameObject()), c.Text) << c.Id << c.From;
    }
    // A broken placeholder stays as written in the coloured form too.
    SkillBox* coloured = MakeBox();
    // Each channel of the colour becomes two hex digits, so {1, 0, 0} gives ff0000. The colour
    // wraps the inserted number and not the text around it.
    coloured->_useColorNumber = true;
    coloured->_numberColor = {1, 0, 0, 1};
    coloured->SetDescription(10, {}, 1);
    EXPECT_EQ(Text(coloured->SkillDescription, coloured->GetGameObject()),
              "hits [ff0000]4[-] and {x");
}

// The top line marks the chosen box and the bottom line the box to be replaced. Left and Right are
// the connecting pieces between columns 0 and 1 and between 1 and 2.
TEST_F(SkillWidgetsTest, TheReplaceLinesFollowBothIndices) {
    GameObject* root = GameObject::Create("Lines");
    auto* lines = root->AddComponent<SelectReplacableLineLogic>();
    const auto child = [root](const char* name, float x) {
        GameObject* go = GameObject::Create(name, root);
        // All children start at height 7, which makes it visible if a selection moves more than x.
        go->GetTransform()->SetLocalPosition({x, 7, 0});
        platform::ui::ChildRef<GameObject> ref;
        ref.Set(go);
        return ref;
    };
    lines->_selectLineTop = child("Top", 0);
    lines->_selectLineBottom = child("Bottom", 0);
    lines->_selectLineLeft = child("Left", 0);
    lines->_selectLineRight = child("Right", 0);
    // The two rows are spaced differently, 100 against 200, so a line placed by the wrong row
    // would land on another x.
    for (int i = 0; i < 3; ++i) {
        lines->_box.push_back(child("Box", 100.0f * i));
        lines->_boxToReplace.push_back(child("Old", 200.0f * i));
    }
    struct Case {
        int Top, Bottom;
        bool Left, Right;
    };
    // A connecting piece shows when the two indices lie on either side of it: 0 and 2 need both, 0
    // and 1 the left, 1 and 2 the right, equal indices neither. All cases run on the same object,
    // so pieces shown for one must also be hidden again for the next, as from {2, 0} to {0, 0}.
    for (const Case& c : {Case{1, 1, false, false}, Case{0, 2, true, true}, Case{2, 0, true, true},
                          Case{0, 0, false, false}, Case{0, 1, true, false},
                          Case{2, 2, false, false}, Case{1, 2, false, true}}) {
        lines->Select(c.Top, c.Bottom);
        EXPECT_EQ(lines->_selectLineLeft.Get(root)->ActiveSelf(), c.Left) << c.Top << c.Bottom;
        EXPECT_EQ(lines->_selectLineRight.Get(root)->ActiveSelf(), c.Right) << c.Top << c.Bottom;
        const auto top = lines->_selectLineTop.Get(root)->GetTransform()->LocalPosition();
        EXPECT_EQ(top.x, 100.0f * c.Top);
        EXPECT_EQ(top.y, 7.0f);
        EXPECT_EQ(lines->_selectLineBottom.Get(root)->GetTransform()->LocalPosition().x,
                  200.0f * c.Bottom);
    }
}

TEST_F(SkillWidgetsTest, SelectableAndOpponentBoxes) {
    auto* selectable = MakeBox<SelectableSkillBox>();
    // Without a record this box hides itself, and the next record has to bring it back.
    selectable->SetDescription(std::shared_ptr<Data::SkillData>(), {});
    EXPECT_FALSE(selectable->GetGameObject()->ActiveSelf());
    selectable->SetDescription(Record(7, 2), {});
    EXPECT_TRUE(selectable->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Text(selectable->SkillLevel, selectable->GetGameObject()), "Lv.2");

    // The opponent box has a name and an icon for the rune in addition to the common children, so
    // these are attached here.
    auto* opponent = MakeBox<OpponentSkillBox>();
    opponent->RuneName.Set(Label(opponent->GetGameObject(), "RuneName"));
    opponent->RuneIcon.Set(GameObject::Create("RuneIcon", opponent->GetGameObject())
                               ->AddComponent<platform::ui::UiSprite>());
    // A record naming the rune itself shows the rune's skill with that rune.
    opponent->SetDescription(Record(8, 1), {});
    EXPECT_EQ(Text(opponent->SkillName, opponent->GetGameObject()), "Strike");
    EXPECT_EQ(Text(opponent->RuneName, opponent->GetGameObject()), "Flame strike");
    EXPECT_EQ(opponent->RuneIcon.Get(opponent->GetGameObject())->SpriteName(), "icon8");
    // Skill 7 without a rune follows a skill with one: the rune's name gives way to the text for
    // an empty rune, and icon8 must be cleared and not left standing.
    opponent->SetDescription(Record(7, 1), {});
    EXPECT_EQ(Text(opponent->RuneName, opponent->GetGameObject()),
              UI::TranslationManager::GetTransResultById(OpponentSkillBox::kEmptyRuneText));
    EXPECT_EQ(opponent->RuneIcon.Get(opponent->GetGameObject())->SpriteName(), "");
    // An opponent's empty slot is named with a text of its own, where the selectable box would
    // hide.
    opponent->SetDescription(std::shared_ptr<Data::SkillData>(), {});
    EXPECT_EQ(Text(opponent->SkillName, opponent->GetGameObject()),
              UI::TranslationManager::GetTransResultById(SkillBox::kNoneText));
}

}  // namespace
}  // namespace Orvex::Hero::test
