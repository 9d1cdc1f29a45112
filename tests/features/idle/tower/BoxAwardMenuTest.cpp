// The box award menu, the role layer and the weekly task and blessing layers. Against the running
// local server: a tower character with a skill box, a supporter box and an undefined rune box takes
// a skill into slot 2, declines the supporters, defines and takes the rune box, and the role layer
// started then shows the new slots. On a tower character held by the client alone: which layer a box
// gets, the slot an offered entry goes to, the question before replacing an owned skill, the offer
// position kept across openings; the role layer's widgets; the task rows and the blessing marks.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/TowerLoginMsg.pb.h"
#include "data/core/ItemTable.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/RuneUnlockTable.h"
#include "data/hero/SkillTable.h"
#include "data/idle/TowerExpTable.h"
#include "data/idle/TowerHeroUpgradeTable.h"
#include "data/idle/TowerStageTable.h"
#include "data/idle/TowerWeeklyBuffTable.h"
#include "data/idle/TowerWeeklyTaskTable.h"
#include "battle/flow/BattleTowerTargets.h"
#include "devserver/DevServer.h"
#include "features/gear/artifacts/ArtifactBox.h"
#include "features/hero/RuneBox.h"
#include "features/hero/SkillBox.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "features/idle/tower/BoxAwardMenu.h"
#include "features/idle/tower/TowerBoxRequests.h"
#include "features/idle/tower/TowerLayouts.h"
#include "features/idle/tower/TowerRequests.h"
#include "features/idle/tower/TowerTabLayers.h"
#include "features/idle/tower/TowerTabLayouts.h"
#include "framework/ClientTime.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "platform/base/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiSprite.h"
#include "state/model/SkillData.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/ArtifactData.h"
#include "state/records/SupporterData.h"
#include "state/tower/TowerRecords.h"
#include "state/tower/TowerUserData.h"
#include "support/LocalServerSession.h"
#include "ui/localization/TranslationManager.h"
#include "debug/client/VisibleTexts.h"
#include "ui/popups/PopupFixture.h"

namespace Orvex::Tower {
namespace {

using Data::TowerBoxProto;
using Data::TowerCharacterDataProto;

// Runs the box award menu in the battle menu group against a local server with one signed-in
// character. A test either logs in to the tower, so that requests are answered, or builds a
// character with Character() and works on client state alone.
class BoxAwardMenuTest : public UI::test::PopupFixture {
protected:
    // The order matters: the server must run before the session signs in, and the rest client
    // below needs the address of the one and the token of the other.
    void SetUp() override {
        PopupFixture::SetUp();
        server.Start();
        TestSupport::LocalServerSession session(server);
        const auto created = session.SignInAndCreate("64", R"({"Name":"Boxes","Gender":true})");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // character.
        ASSERT_TRUE(created.success()) << created.message();
        Tables.LoadSample<Config::SkillTable>();
        Tables.LoadSample<Config::SupportTable>();
        Tables.LoadSample<Config::ArtifactTable>();
        Tables.LoadSample<Config::RuneUnlockTable>();
        Tables.LoadSample<Config::TowerStageTable>();
        Tables.LoadSample<Config::TowerExpTable>();
        Tables.LoadSample<Config::TowerHeroUpgradeTable>();
        Tables.LoadSample<Config::TowerWeeklyBuffTable>();
        Tables.LoadSample<Config::TowerWeeklyTaskTable>();
        Tables.LoadSample<Config::BattlePointTable>();
        Tables.LoadSample<Config::BuffsPropertyTable>();
        // A single item, written out here because the task rows are checked against its exact
        // name.
        Tables.Load<Config::ItemTable>(R"({"Contents": {
          "108002": {"Name": "单抽券", "Ani": "icon_ticket2", "Type": 6, "Rank": 3}}})");
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
        Flint::ClientTime::setTime(platform::DateTime::UtcNow());
        // The tower character is a process-wide instance; one left from an earlier test would be
        // taken for this one's.
        Data::TowerUserData::SetInstance(nullptr);
        // Must run before OpenMenu(), which asks for the menu by name.
        TowerLayouts::RegisterMenus();
    }
    // The menus go first and the server last, so it is still there while the interface is taken
    // down. The token is static and is cleared for the next test.
    void TearDown() override {
        Data::TowerUserData::SetInstance(nullptr);
        PopupFixture::TearDown();
        server.Stop();
        Net::OXTCPManager::Token.clear();
    }

    // Tests the condition before every frame, so one that already holds costs none. The frame
    // limit turns a reply that does not come into a false result and not a hang. The condition is
    // evaluated once more at the end and must therefore bear repeating.
    template <class Cond>
    static bool StepUntil(Cond cond) {
        for (int frame = 0; frame < 200000 && !cond(); ++frame)
            Step();
        return cond();
    }
    // For a game object only its own flag counts, whatever its parents are.
    static bool Shown(const platform::GameObject* go) { return go != nullptr && go->ActiveSelf(); }
    // For a component the whole chain of parents has to be active, so a widget on a hidden layer
    // is not shown. In both forms null counts as not shown.
    template <class T>
    static bool Shown(const T* c) {
        return c != nullptr && c->GetGameObject()->ActiveInHierarchy();
    }
    // Writes a picture to look at; no expectation depends on it. The folder is created when it is
    // not there yet.
    static void Snapshot(const char* name) {
        std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
        platform::ui::UiSnapshot::WritePng(std::string(ULMARCH_UI_SNAPSHOTS) + "/" + name,
                                           platform::ui::UiSnapshot::Render());
    }

    // A tower character held by the client: the default weapon, skills 1 and 3; `change` adds to it.
    static const std::shared_ptr<Data::TowerUserData>& Character(
        const std::function<void(TowerCharacterDataProto&)>& change = {}) {
        // Slot 2 is left free on purpose: the cases differ in whether a skill slot is open.
        TowerCharacterDataProto r;
        r.set_id(1);
        r.set_currentlevel(1);
        r.set_floor(1);
        r.set_bestfloor(1);
        // This id is the default weapon, which the menu treats like holding no artifact: an
        // artifact box then gets the layer without a replacement.
        r.mutable_artifact()->set_id(1000);
        r.mutable_artifact()->set_level(1);
        r.mutable_skill1()->set_id(1);
        r.mutable_skill1()->set_level(1);
        r.mutable_skill3()->set_id(3);
        r.mutable_skill3()->set_level(1);
        // Runs after the defaults, so it can clear or override them as well as add to them.
        if (change)
            change(r);
        // Every call puts a new character in place of the last one, so a test may call this again
        // in mid-course.
        auto tower = std::make_shared<Data::TowerUserData>();
        Data::TowerUserData::SetInstance(tower);
        tower->InitWithProto(r);
        return Data::TowerUserData::Instance();
    }
    // The reward type decides which list the entries go to: 1 artifacts, 2 skills at level 1, 3
    // runes, and supporters for the rest. Without entries all the lists stay empty, whatever the
    // type.
    static TowerBoxProto Box(std::uint32_t id, std::int32_t type,
                             std::initializer_list<std::uint32_t> entries = {}) {
        TowerBoxProto box;
        box.set_id(id);
        box.set_rewardtype(type);
        for (std::uint32_t entry : entries) {
            switch (type) {
                case 1:
                    box.add_artifacts()->set_id(entry);
                    break;
                case 2: {
                    auto* skill = box.add_skills();
                    skill->set_id(entry);
                    skill->set_level(1);
                    break;
                }
                case 3:
                    // Runes are stored as bare ids, while the other three kinds are messages with
                    // an id field.
                    box.add_runes(entry);
                    break;
                default:
                    box.add_supporters()->set_id(entry);
            }
        }
        return box;
    }
    // Returns null when the menu does not come up within the frame limit, so callers assert on the
    // result before using it.
    BoxAwardMenuLogic* OpenMenu() {
        Battle->popMenu(BoxAwardMenuLogic::MenuName);
        BoxAwardMenuLogic* menu = nullptr;
        StepUntil([&] {
            // The menu can be found before it has finished setting itself up, so its presence
            // alone is not enough.
            menu = Battle->getMenu<BoxAwardMenuLogic>();
            return menu != nullptr && menu->Initialized;
        });
        Step(2);  // a cached menu is initialised from before: let this opening run
        return menu;
    }
    // Asks the menu group and not the object: a closed menu is kept for the next opening and still
    // exists then.
    bool Closed() const { return Battle->getMenu<BoxAwardMenuLogic>() == nullptr; }
    // Steps until the open menu has closed after a reply.
    bool AnsweredAndClosed() {
        // Waits for the open requests as well as for the closing, so that the client and server
        // state read next already include the reply.
        return StepUntil([&] { return Closed() && rest->NotReturnRpcCount() == 0; });
    }
    // The stored record of the signed-in character.
    Data::CharacterDataProto Stored() {
        // Parses the server's data anew at each call. The result is a copy: a change to it reaches
        // the server only through SetCharacterData.
        Data::CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(1)->Data);
        return record;
    }

    devserver::DevServer server;
    // Set in SetUp. The component belongs to its game object, so the fixture does not delete it.
    Net::OXRestClient* rest = nullptr;
};

// Logs in, writes three boxes into the stored record and logs in again, so that the boxes reach
// the client by way of the login reply. They are stored as 23, 21, 22 and offered by rising id.
TEST_F(BoxAwardMenuTest, BoxesOfASignedInTowerCharacterAreTakenDeclinedAndDefined) {
    bool logged = false;
    Tower::TowerLogin(*rest, [&](const Message::TowerLoginMsg&) { logged = true; }, {});
    ASSERT_TRUE(StepUntil([&] { return logged; }));
    auto record = Stored();
    *record.mutable_towerdata()->add_towerboxes() = Box(23, 3);
    // Box 23 carries no runes yet; the flag makes the menu have it defined by the server first.
    record.mutable_towerdata()->mutable_towerboxes(0)->set_undefined(true);
    *record.mutable_towerdata()->add_towerboxes() = Box(21, 2, {501, 502, 503});
    *record.mutable_towerdata()->add_towerboxes() = Box(22, 4, {1003, 1004, 1005});
    server.State().SetCharacterData(1, record.SerializeAsString());
    // Drops the character of the first login, so what is checked below can only come from the
    // second.
    Data::TowerUserData::SetInstance(nullptr);
    // Must go back to false, or the wait below would end at once on the first login's answer.
    logged = false;
    Tower::TowerLogin(*rest, [&](const Message::TowerLoginMsg&) { logged = true; }, {});
    ASSERT_TRUE(StepUntil([&] { return logged; }));
    const auto& tower = Data::TowerUserData::Instance();

    // The smallest box first: skills, with slot 2 free.
    BoxAwardMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->_currentData->Id(), 21u);
    BoxSkillLayer* skills = menu->_unreplacableSkill;
    ASSERT_TRUE(Shown(skills));
    // The target slot counts from 0 here while Skill() counts from 1: index 1 is Skill(2).
    EXPECT_EQ(skills->_lastSelectedIndex2, 1);
    // Picks the second offer, 502. In these layers _btnSureReplace takes the chosen entry and
    // _btnSure declines the box.
    skills->SwitchTo(1);
    Click(skills->_btnSureReplace->GetGameObject());
    ASSERT_TRUE(AnsweredAndClosed());
    // Asserted before the next line reads the id through it.
    ASSERT_TRUE(tower->Skill(2)->Value());
    EXPECT_EQ(tower->Skill(2)->Value()->ID(), 502u);
    EXPECT_EQ(Stored().towerdata().skill2().id(), 502u);

    // The supporters declined: experience instead.
    const double exp = tower->Exp()->Value();
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->_currentData->Id(), 22u);
    ASSERT_TRUE(Shown(menu->_unreplacableRole));
    Click(menu->_unreplacableRole->_btnSure->GetGameObject());
    ASSERT_TRUE(AnsweredAndClosed());
    EXPECT_GT(tower->Exp()->Value(), exp);
    EXPECT_DOUBLE_EQ(Stored().towerdata().exp(), tower->Exp()->Value());
    // The decline has given experience and no supporter.
    EXPECT_FALSE(tower->Supporter(1)->Value());

    // The rune box is defined first, then its runes are offered once each.
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // The layer appears only after the server has defined the box, so it has to be waited for.
    ASSERT_TRUE(StepUntil([&] { return Shown(menu->_runeLayer); }));
    // Compared again after the box has been taken and dropped from the cache, hence a copy kept in
    // the test.
    const auto runes = menu->_currentData->Runes();
    ASSERT_EQ(runes.size(), 3u);
    for (std::size_t i = 0; i < runes.size(); ++i)
        EXPECT_EQ(menu->_runeLayer->_offers[i]->SkillId(), runes[i]);
    Click(menu->_runeLayer->_btnSureReplace->GetGameObject());
    ASSERT_TRUE(AnsweredAndClosed());
    EXPECT_TRUE(tower->CachedTowerBoxes().empty());
    const auto stored = Stored().towerdata();
    // One slot has received the rune and the others have 0, so the sum is the rune's id whichever
    // slot it went to.
    EXPECT_EQ(stored.skill1().rune() + stored.skill2().rune() + stored.skill3().rune(), runes[0]);

    // A role layer started now shows the new slots.
    platform::GameObject* layer = platform::GameObject::Create("RoleLayer", Main->GetGameObject());
    TowerTabLayouts::BuildRoleLayer(*layer);
    // Gives the new layer its start, in which it reads the slots.
    Step(2);
    auto* role = layer->GetComponent<TowerMenuRoleLayer>();
    ASSERT_TRUE(Shown(role->_skBox[1]));
    EXPECT_EQ(role->_skBox[1]->SkillId(), 502u);
    EXPECT_FALSE(Shown(role->_supBox[0]));

    // With three skills held a skill box is shown replaceable.
    const TowerBoxProto replaceable = Box(24, 2, {503, 1, 504});
    // Puts the box into the client's state without the server. That is enough here, since the menu
    // is only looked at and nothing is sent.
    Tower::SetLocalTowerBoxData(&replaceable, false);
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Shown(menu->_replacableSkill));
    EXPECT_TRUE(Shown(menu->_tip));
    Snapshot("tower-box-skill-replace.png");
}

// Which layer a box gets, and the experience tip with it.
TEST_F(BoxAwardMenuTest, TheLayerFollowsTheKindAndTheSlotsHeld) {
    struct Case {
        const char* what;
        std::function<void(TowerCharacterDataProto&)> character;
        TowerBoxProto box;
        std::function<BoxLayer*(BoxAwardMenuLogic&)> layer;  // none: no layer
        // Expected with the three layers that replace something and with the rune layer.
        bool tip;
    };
    const std::vector<Case> cases = {
        {"the default weapon",
         {},
         Box(1, 1, {2, 3, 7}),
         [](BoxAwardMenuLogic& m) { return m._unreplacableAtf; },
         false},
        {"no artifact record", [](TowerCharacterDataProto& r) { r.clear_artifact(); },
         Box(1, 1, {2, 3, 7}), [](BoxAwardMenuLogic& m) { return m._unreplacableAtf; }, false},
        {"a real artifact", [](TowerCharacterDataProto& r) { r.mutable_artifact()->set_id(2); },
         Box(1, 1, {3, 7, 8}), [](BoxAwardMenuLogic& m) { return m._replacableAtf; }, true},
        {"a free skill slot",
         {},
         Box(1, 2, {501, 502, 503}),
         [](BoxAwardMenuLogic& m) { return m._unreplacableSkill; },
         false},
        {"three skills", [](TowerCharacterDataProto& r) { r.mutable_skill2()->set_id(501); },
         Box(1, 2, {502, 503, 504}), [](BoxAwardMenuLogic& m) { return m._replacableSkill; }, true},
        {"three supporters",
         [](TowerCharacterDataProto& r) {
             r.mutable_supporter1()->set_id(1001);
             r.mutable_supporter2()->set_id(1002);
             r.mutable_supporter3()->set_id(1003);
         },
         Box(1, 4, {1004, 1005, 1006}), [](BoxAwardMenuLogic& m) { return m._replacableRole; },
         true},
        {"a defined rune box",
         {},
         Box(1, 3, {1202, 1305, 1306}),
         [](BoxAwardMenuLogic& m) { return m._runeLayer; },
         true},
        {"reward type 5", {}, Box(1, 5), {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Character(c.character);
        Tower::SetLocalTowerBoxData(&c.box, false);
        BoxAwardMenuLogic* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        BoxLayer* expected = c.layer ? c.layer(*menu) : nullptr;
        // Each layer is to be shown exactly when it is the expected one. With reward type 5
        // nothing is expected and all seven must be hidden.
        for (BoxLayer* layer : std::initializer_list<BoxLayer*>{
                 menu->_replacableAtf, menu->_unreplacableAtf, menu->_replacableSkill,
                 menu->_unreplacableSkill, menu->_replacableRole, menu->_unreplacableRole,
                 menu->_runeLayer}) {
            EXPECT_EQ(Shown(layer), layer == expected);
        }
        // With no layer expected the tip is not looked at, so the value in that row is a filler.
        if (expected != nullptr) {
            EXPECT_EQ(Shown(menu->_tip), c.tip);
        }
        // Closed before the next case, so that OpenMenu() brings up the new box and does not find
        // the old menu still open.
        menu->unpopMe(true);
        Step(2);
    }
}

// The held artifact under its caption, its level mark printed straight after its name (the name's
// upgrade, not a count of its own).
TEST_F(BoxAwardMenuTest, TheHeldArtifactReadsAsTheOneReplacedWithItsLevelAfterItsName) {
    Character([](TowerCharacterDataProto& r) {
        // Any artifact other than the default weapon counts as held, so the box gets the layer
        // with a replacement.
        r.mutable_artifact()->set_id(2);
        r.mutable_artifact()->set_level(2);
    });
    const TowerBoxProto box = Box(1, 1, {3, 7, 8});
    Tower::SetLocalTowerBoxData(&box, false);
    BoxAwardMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Shown(menu->_replacableAtf));
    Step(2);
    // Reads the texts as the camera shows them, with their boxes on the screen. The pointers found
    // below point into this result, so it has to outlive them.
    const App::VisibleTexts::Screen screen = App::VisibleTexts::Read(*Camera);
    const auto at = [&](const std::string& path) -> const App::VisibleText* {
        for (const auto& text : screen.Texts)
            if (text.Path == "Layers/ReplacableAtf/" + path)
                return &text;
        return nullptr;
    };
    const App::VisibleText* caption = at("CurrentCaption");
    const App::VisibleText* name = at("Current/Name");
    const App::VisibleText* level = at("Current/Level");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Text, "当前神器");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(level, nullptr);
    // The mark is the level minus one: level 2 reads "+1".
    EXPECT_EQ(level->Text, "+1");
    // Y grows downwards, so the caption's lower edge lying above the name's top means that the two
    // do not overlap.
    EXPECT_LT(caption->Box.Y + caption->Box.H, name->Box.Y) << caption->Line();
    const float gap = level->Box.X - (name->Box.X + name->Box.W);
    // A gap below 0 would mean that the mark overlaps the name; above 8 it would no longer read as
    // part of it. The lower edges may differ by 2 at most.
    EXPECT_GE(gap, 0.0f) << name->Line() << " / " << level->Line();
    EXPECT_LE(gap, 8.0f) << name->Line() << " / " << level->Line();
    EXPECT_NEAR(level->Box.Y + level->Box.H, name->Box.Y + name->Box.H, 2.0f);
    // Only shown: no tap is bound to the held artifact, so nothing on it looks tappable.
    platform::GameObject* current = menu->GetGameObject()->Find("Layers/ReplacableAtf/Current");
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->GetComponentsInChildren<platform::ui::UiCollider>(true).size(), 0u);
}

TEST_F(BoxAwardMenuTest, AnOwnedSkillIsReplacedInItsOwnSlot) {
    // Skills 1 and 2 held: an offered skill 1 goes to slot 0 after a question.
    Character([](TowerCharacterDataProto& r) {
        // Leaves skills 1 and 501 in the first two slots and the third free, which is where the
        // target stands at opening.
        r.clear_skill3();
        r.mutable_skill2()->set_id(501);
    });
    const TowerBoxProto offer = Box(5, 2, {502, 1, 503});
    Tower::SetLocalTowerBoxData(&offer, false);
    BoxAwardMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    BoxSkillLayer* layer = menu->_unreplacableSkill;
    EXPECT_EQ(layer->_lastSelectedIndex2, 2);
    EXPECT_FALSE(layer->_isShowReplaceTip);
    // The second offer is skill 1, already held in the first slot. The target leaves the free slot
    // for index 0, since taking the offer there replaces the owned skill.
    layer->SwitchTo(1);
    EXPECT_EQ(layer->_lastSelectedIndex2, 0);
    EXPECT_TRUE(layer->_isShowReplaceTip);
    // Counted before the click, so that a request sent ahead of the player's answer would show.
    const auto sentBefore = server.Requests().size();
    Click(layer->_btnSureReplace->GetGameObject());
    UI::WhetherMenu* question = nullptr;
    ASSERT_TRUE(
        StepUntil([&] { return (question = Battle->getMenu<UI::WhetherMenu>()) != nullptr; }));
    EXPECT_EQ(server.Requests().size(), sentBefore);  // nothing sent before the answer
    // Both menus are closed without an answer, so nothing is taken and the second half can begin
    // with a new character.
    menu->unpopMe(true);
    question->unpopMe();
    Step(2);

    // Three held: choosing the skill in slot 2 moves the target and the line there, no question.
    Character([](TowerCharacterDataProto& r) { r.mutable_skill2()->set_id(501); });
    const TowerBoxProto full = Box(6, 2, {502, 501, 503});
    Tower::SetLocalTowerBoxData(&full, false);
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    BoxSkillLayer* replace = menu->_replacableSkill;
    ASSERT_TRUE(Shown(replace));
    platform::GameObject* bottom = replace->GetGameObject()->Find("Lines/Bottom");
    ASSERT_NE(bottom, nullptr);
    // The bottom line is compared with the place of the slot widget itself, so the check holds
    // when the layout is moved.
    const auto targetX = [&](int k) {
        return replace->_targets[static_cast<std::size_t>(k)]
            ->GetGameObject()
            ->GetTransform()
            ->LocalPosition()
            .x;
    };
    // Puts the target on the third slot first, so that the next move of the line can only come
    // from choosing the offer.
    replace->SwitchToSlot(2);
    EXPECT_FLOAT_EQ(bottom->GetTransform()->LocalPosition().x, targetX(2));
    // The second offer is 501, held in slot 2, so the target goes to index 1 and the mark moves
    // with it.
    replace->SwitchTo(1);
    EXPECT_EQ(replace->_lastSelectedIndex2, 1);
    EXPECT_FALSE(replace->_isShowReplaceTip);
    EXPECT_TRUE(replace->_targets[1]->Seleted());
    EXPECT_FALSE(replace->_targets[0]->Seleted());
    EXPECT_FLOAT_EQ(bottom->GetTransform()->LocalPosition().x, targetX(1));
}

TEST_F(BoxAwardMenuTest, ADeclineSendsMinusOneAndSlotOneAndTheNextOpeningKeepsTheOffer) {
    bool logged = false;
    // A real login, because this test sends its answer and reads the request back from the server.
    Tower::TowerLogin(*rest, [&](const Message::TowerLoginMsg&) { logged = true; }, {});
    ASSERT_TRUE(StepUntil([&] { return logged; }));
    const TowerBoxProto first = Box(30, 2, {501, 502, 503});
    // The box exists on the client alone; the server knows nothing of box 30 and turns the answer
    // down.
    Tower::SetLocalTowerBoxData(&first, false);
    BoxAwardMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Moves the choice off the first offer. This shows that a decline sends -1 in spite of a
    // chosen entry, and it gives the next opening a position to keep that differs from the start.
    menu->_unreplacableSkill->SwitchTo(2);
    Click(menu->_unreplacableSkill->_btnSure->GetGameObject());
    ASSERT_TRUE(AnsweredAndClosed());
    const auto sent = server.LastRequest();
    ASSERT_TRUE(sent);
    EXPECT_NE(sent->Body.find("boxIndex=-1"), std::string::npos) << sent->Body;
    EXPECT_NE(sent->Body.find("skillIndex=1"), std::string::npos) << sent->Body;
    EXPECT_TRUE(Data::TowerUserData::Instance()->CachedTowerBoxes().empty());  // refused, dropped

    // The same layer keeps the offer position chosen last time.
    const TowerBoxProto next = Box(31, 2, {501, 502, 503});
    Tower::SetLocalTowerBoxData(&next, false);
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // The index and the marks on the widgets are checked apart, as a kept index alone would not
    // show that the new offers are drawn with it.
    EXPECT_EQ(menu->_unreplacableSkill->_lastSelectedIndex, 2);
    EXPECT_TRUE(menu->_unreplacableSkill->_offers[2]->Seleted());
    EXPECT_FALSE(menu->_unreplacableSkill->_offers[0]->Seleted());
}

TEST_F(BoxAwardMenuTest, WithoutABoxTheMenuSaysSoAndCloses) {
    Character();
    // Opened directly and not through OpenMenu(), which waits for a menu that stays; this one
    // closes by itself.
    Battle->popMenu(BoxAwardMenuLogic::MenuName);
    ASSERT_TRUE(StepUntil([&] { return BarText() != "<none>"; }));
    EXPECT_TRUE(StepUntil([&] { return Closed(); }));
}

TEST_F(BoxAwardMenuTest, TheRoleLayerShowsTheSlotsAsTheyWereWhenItStarted) {
    // Slot 1 has a skill with a rune, slot 2 a skill without one and slot 3 nothing. Of the
    // supporters only the first is there.
    const auto& tower = Character([](TowerCharacterDataProto& r) {
        r.mutable_skill1()->set_rune(1201);
        r.mutable_skill2()->set_id(501);
        r.clear_skill3();
        r.mutable_supporter1()->set_id(1001);
    });
    platform::GameObject* layer = platform::GameObject::Create("RoleLayer", Main->GetGameObject());
    TowerTabLayouts::BuildRoleLayer(*layer);
    Step(2);
    auto* role = layer->GetComponent<TowerMenuRoleLayer>();
    auto* icon = role->_atfBox->Icon.Get(role->_atfBox->GetGameObject());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->SpriteName(), "sartifact1_1");
    EXPECT_TRUE(Shown(role->_rBox[0]));
    EXPECT_TRUE(Shown(role->_skBox[1]));
    EXPECT_FALSE(Shown(role->_rBox[1]));  // skill 2 has no rune
    EXPECT_FALSE(Shown(role->_skBox[2]));
    EXPECT_TRUE(Shown(role->_rBox[2]));  // an empty slot leaves its rune widget alone
    EXPECT_TRUE(Shown(role->_supBox[0]));
    // Confirms that the slot really is empty, so the hidden widget checked next has its reason in
    // the state.
    EXPECT_FALSE(tower->Supporter(2)->Value());
    EXPECT_FALSE(Shown(role->_supBox[1]));

    role->ShowDetail();
    EXPECT_TRUE(StepUntil([&] { return BarText() != "<none>"; }));

    // No redraw while the layer lives.
    Data::SkillProto other;
    other.set_id(503);
    // The state now holds another skill, yet the widget must still show 501: the layer reads the
    // slots once, at its start.
    tower->StateSink().ReplaceSkill(1, &other);
    Step(2);
    EXPECT_EQ(role->_skBox[1]->SkillId(), 501u);
}

TEST_F(BoxAwardMenuTest, TheTaskRowsShowTheWeeksTargetsAndFollowTheBestFloor) {
    const auto& tower = Character([](TowerCharacterDataProto& r) { r.set_bestfloor(3); });
    platform::GameObject* go = platform::GameObject::Create("Tasks", Main->GetGameObject());
    TowerTabLayouts::BuildTasksLayer(*go);
    auto* layer = go->GetComponent<TestTowerTestLayer>();
    // Rows are named after their target floor. The result is null when the current week has no
    // such floor, and it has to be looked up again after Init().
    const auto row = [&](const char* floor) {
        platform::GameObject* r = go->Find(std::string("Grid/") + floor);
        return r ? r->GetComponent<TowerTaskItem>() : nullptr;
    };

    // A week the table lacks shows its last row (week 8: floors 5 and 10).
    tower->SetCurrentWeek(99);
    layer->Init();
    EXPECT_NE(row("5"), nullptr);
    EXPECT_NE(row("10"), nullptr);

    // Week 1: 3, 6 and 10.
    tower->SetCurrentWeek(1);
    layer->Init();
    Step();
    TowerTaskItem* first = row("3");
    TowerTaskItem* second = row("6");
    TowerTaskItem* last = row("10");
    ASSERT_TRUE(first && second && last);
    // Floor 5 belongs to the week shown before, so this proves that the old rows are gone.
    EXPECT_EQ(row("5"), nullptr);
    EXPECT_TRUE(Shown(first->_rightIconBg));  // the next blessing, 9101
    EXPECT_FALSE(first->_buffName->Text().empty());
    EXPECT_FALSE(Shown(second->_rightIconBg));
    EXPECT_EQ(second->_leftLabel->Text(), UI::TranslationManager::GetTransResultById(10579));
    EXPECT_TRUE(Shown(second->_leftIconBg));
    EXPECT_FALSE(Shown(last->_leftIconBg));
    EXPECT_TRUE(Shown(last->_leftSupBg));
    // The first row shows the ticket by its name from the item table; the last one offers a
    // supporter and must not carry that name.
    EXPECT_EQ(TextOf(first->GetGameObject(), "Left/Ticket/Name"), "单抽券");
    EXPECT_NE(TextOf(last->GetGameObject(), "Left/Ticket/Name"), "单抽券");
    // Reaching the floor is enough: a best floor of 3 finishes target 3 and leaves 6 open.
    EXPECT_TRUE(Shown(first->isFinishTask));
    EXPECT_FALSE(Shown(second->isFinishTask));

    // The best floor passing a target marks its row, the same row.
    tower->BestFloor()->SetValue(6);
    // The same pointer means that the row was updated in place. Were the rows built anew, `second`
    // would no longer be the one on show.
    EXPECT_EQ(row("6"), second);
    EXPECT_TRUE(Shown(second->isFinishTask));

    // Every blessing earned: no next one on the first row.
    tower->TowerWeeklyBuffProgress()->SetValue(3);
    layer->Init();
    Step();
    EXPECT_FALSE(Shown(row("3")->_rightIconBg));
}

TEST_F(BoxAwardMenuTest, TheBlessingRowsMarkWhatTheProgressHasEarned) {
    const auto& tower = Character();
    // A row is earned when its number does not exceed the progress: with 2, rows 1 and 2 are
    // marked and 3 is not.
    tower->TowerWeeklyBuffProgress()->SetValue(2);
    platform::GameObject* go = platform::GameObject::Create("Blessings", Main->GetGameObject());
    TowerTabLayouts::BuildEternalBlessing(*go);
    Step(2);
    for (const auto& [progress, earned] : {std::pair{"1", true}, {"2", true}, {"3", false}}) {
        SCOPED_TRACE(progress);
        platform::GameObject* r = go->Find(std::string("Grid/") + progress);
        ASSERT_NE(r, nullptr);
        // Both marks are checked, since exactly one of them has to be visible on a row.
        EXPECT_EQ(Shown(r->Find("IsGet")), earned);
        EXPECT_EQ(Shown(r->Find("NotGet")), !earned);
    }
    // The close button hides the layer and leaves the object alive, so it can still be asked here.
    Click(go->Find("btnClose"));
    EXPECT_FALSE(go->ActiveSelf());
}

TEST_F(BoxAwardMenuTest, TheBattleQuitTakesTheCachedMenuOutOfTheBattleGroup) {
    // Connects the menu to the battle's targets, through which the clearing below reaches it.
    BoxAwardMenuLogic::Install();
    // Goes the way the battle takes when it quits and does not call the menu directly.
    const auto clear = [] { Data::BattleTowerTargets::Current().ClearBoxAwardMenu(); };
    clear();  // never shown: nothing to take out
    Character();
    const TowerBoxProto offer = Box(5, 2, {502, 1, 503});
    Tower::SetLocalTowerBoxData(&offer, false);
    BoxAwardMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // A weak reference, so the test can see the object go without keeping it alive itself.
    const platform::WeakRef<platform::GameObject> first(menu->GetGameObject());
    // An ordinary close leaves the object in the cache, which the assertion below confirms;
    // without that, its absence after clear() would prove nothing.
    menu->unpopMe(true);
    Step(2);
    ASSERT_TRUE(first.Get() != nullptr);  // cached for the next opening
    clear();
    Step(2);
    EXPECT_EQ(first.Get(), nullptr);
    // The static instance must go with the object, or it would keep pointing at a destroyed menu.
    EXPECT_EQ(BoxAwardMenuLogic::Instance(), nullptr);
    // The next opening builds the menu anew.
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Shown(menu));
}

}  // namespace
}  // namespace Orvex::Tower
