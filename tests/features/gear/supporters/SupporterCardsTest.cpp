// The card base and the line-up card: the empty and not-owned views, stars, the config texts, the
// captain frame, talent sockets, a slot that changes supporter, the captain rule of a click, and
// the backgrounds of an emptied card.
#include <gtest/gtest.h>

#include <any>
#include <initializer_list>
#include <string>
#include <vector>

#include "CardFixture.h"
#include "features/gear/artifacts/SupporterArtifactBox.h"
#include "features/gear/supporters/SupporterAnchor.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "features/gear/supporters/TalentSocket.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/widgets/CardSeams.h"

namespace Orvex::Supporters::test {
namespace {

using Data::UserData;

// A star is held as a reference that has to be resolved against the card's own object. The names
// come back in the card's star order, so a test can tell which stars are lit and not only how
// many.
std::vector<std::string> StarSprites(SupporterBoxBase* card) {
    std::vector<std::string> names;
    for (const auto& star : card->_stars)
        names.push_back(star.Get(card->GetGameObject())->SpriteName());
    return names;
}

// The look of five unlit stars; a lit one carries imgStar_1 instead.
const std::vector<std::string> kNoStars(5, "imgStar_2");

// The member selection: keeps the slot it was opened for.
class SelectionMenu : public UI::MenuBase {
public:
    // The copy constructor is spelled out next to PLATFORM_CLONABLE because cloning the menu needs
    // a copy, and Slot is copied along with the rest.
    SelectionMenu() = default;
    SelectionMenu(const SelectionMenu&) = default;
    PLATFORM_CLONABLE(SelectionMenu)
    platform::Routine Init(Param param) override {
        // Without parameters Slot keeps its default value. The cast needs exactly the type
        // TeamSupporterBox::Slot and throws std::bad_any_cast on another one. It has to come
        // before the return, which moves param away.
        if (!param.empty())
            Slot = std::any_cast<TeamSupporterBox::Slot>(param[0]);
        return MenuBase::Init(std::move(param));
    }
    TeamSupporterBox::Slot Slot;
};

class SupporterCardsTest : public CardFixture {};

TEST_F(SupporterCardsTest, AnEmptyCardAndASupporterNotOwned) {
    SupporterBox* card = SupporterCardLayouts::AddSupporterBox(Cards, "Card");
    // A null supporter selects the empty view: the Unemployed part is shown, rank and level are
    // blank, no star is lit and the quality sprite is hidden.
    card->SetDescription(nullptr);
    EXPECT_TRUE(Shown(card, card->Unemployed));
    EXPECT_FALSE(Shown(card, card->Employed));
    EXPECT_EQ(TextOf(card, card->Rank), "");
    EXPECT_EQ(TextOf(card, card->Level), "");
    EXPECT_EQ(StarSprites(card), kNoStars);
    EXPECT_FALSE(Shown(card, card->_skillFullEffect));
    EXPECT_FALSE(Shown(card, card->Legend));
    EXPECT_FALSE(Part(card, card->_qualitySprite)->GetGameObject()->ActiveSelf());

    // A supporter that is not owned keeps the Unemployed view, blank rank and dark stars, but its
    // name, legend mark and quality are still shown, as they do not depend on owning it.
    card->SetDescription(1004u, {});  // legendary, not owned
    EXPECT_EQ(card->Id(), 1004u);
    EXPECT_TRUE(Shown(card, card->Unemployed));
    EXPECT_EQ(TextOf(card, card->Rank), "");
    EXPECT_EQ(StarSprites(card), kNoStars);
    EXPECT_EQ(TextOf(card, card->Name), "暗影刺客·Supporter_Name_1004");
    EXPECT_TRUE(Shown(card, card->Legend));
    EXPECT_TRUE(Part(card, card->_qualitySprite)->GetGameObject()->ActiveSelf());
    // The quality picture is a texture, whose name is read only after two steps. Sprite names,
    // such as those of the stars, are checked at once.
    Step(2);
    EXPECT_EQ(Part(card, card->_qualitySprite)->TextureName(), "quality_5");
}

TEST_F(SupporterCardsTest, StarsLightUpToTheSkillLevel) {
    SupporterBox* card = SupporterCardLayouts::AddSupporterBox(Cards, "Card");
    // The second argument is the skill level: 5 lights all five stars and turns on the full-skill
    // effect.
    card->SetDescription(Own(1001, 5, 120));
    EXPECT_EQ(StarSprites(card), std::vector<std::string>(5, "imgStar_1"));
    EXPECT_TRUE(Shown(card, card->_skillFullEffect));
    EXPECT_EQ(TextOf(card, card->Rank), "等级 2");
    // The same card is reused, so going from level 5 to 3 must also put out the last two stars and
    // switch the effect off again.
    card->SetDescription(Own(1003, 3));
    EXPECT_EQ(StarSprites(card), (std::vector<std::string>{"imgStar_1", "imgStar_1", "imgStar_1",
                                                           "imgStar_2", "imgStar_2"}));
    EXPECT_FALSE(Shown(card, card->_skillFullEffect));
    EXPECT_TRUE(Shown(card, card->Employed));
    EXPECT_EQ(TextOf(card, card->_skillLevel), "Lv.3");
}

TEST_F(SupporterCardsTest, ConfigTextsOfTheRow) {
    struct Case {
        std::uint32_t id;
        const char* unlockDes;
        const char* atkType;
        const char* frame;
    };
    SupporterBox* card = SupporterCardLayouts::AddSupporterBox(Cards, "Card");
    // One card takes the three supporters in turn, so each row must overwrite what the row before
    // left: the frame goes from 0_3 to 0_4 and back to 0_3. The number background is Frame_7
    // throughout, unlike the legendary's Frame_6 in the next test.
    for (const Case& c : {Case{1001, "", "物理", "0_3"}, Case{1002, "", "魔法", "0_4"},
                          Case{1003, "酒馆招募", "魔法", "0_3"}}) {
        card->SetDescription(c.id, {});
        EXPECT_EQ(TextOf(card, card->_unlockDes), c.unlockDes) << c.id;
        EXPECT_EQ(TextOf(card, card->_atkType), c.atkType) << c.id;
        EXPECT_EQ(Part(card, card->Frame)->SpriteName(), c.frame) << c.id;
        EXPECT_EQ(Part(card, card->_numberBg)->SpriteName(), "Frame_7") << c.id;
    }
}

TEST_F(SupporterCardsTest, ALegendaryCaptainFrameAndAnUnknownIdThatChangesNothing) {
    TeamSupporterBox* card = SupporterCardLayouts::AddTeamCard(Cards, "Card");
    Own(1004);
    card->SetDescription(1004u, {});
    EXPECT_EQ(Part(card, card->Frame)->SpriteName(), "0_8");
    EXPECT_EQ(Part(card, card->_numberBg)->SpriteName(), "Frame_6");
    EXPECT_TRUE(Shown(card, card->Legend));

    // Cleared so that the count below covers the unknown id alone. That call must leave the id and
    // frame of 1004 in place and log a single error that names the id.
    Errors.clear();
    card->SetDescription(424242u, {});
    EXPECT_EQ(card->Id(), 1004u);
    EXPECT_EQ(Part(card, card->Frame)->SpriteName(), "0_8");
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find("424242"), std::string::npos) << Errors[0];
}

// Drawn at full size in the tavern and the details: the card's own prints (its slots' artifact and
// god word cells aside) are readable, and a locked line-up slot shows its condition, not the
// supporter it holds, over which the condition would print.
TEST_F(SupporterCardsTest, AFullSizeCardPrintsReadablyAndALockedSlotShowsItsConditionAlone) {
    const auto owned = Own(1001);
    TeamSupporterBox* team = SupporterCardLayouts::AddTeamCard(Cards, "Team");
    SupporterBoxTavern* tavern = SupporterCardLayouts::AddTavernCard(Cards, "Tavern");
    // The two cards have different types, so the list has to name their common base; a plain
    // braced list would not deduce one.
    for (SupporterBoxBase* card : std::initializer_list<SupporterBoxBase*>{team, tavern}) {
        card->SetDescription(1001u, {});
        // The argument true takes in inactive labels as well, so texts that are hidden at the
        // moment are measured too.
        for (auto* label :
             card->GetGameObject()->GetComponentsInChildren<platform::ui::UiLabel>(true)) {
            std::string path;
            // Walks up to the root and puts each name in front, giving a path such as
            // Team/Artifacts/Label/. Searching with a slash on both sides matches a whole object
            // name, not just part of one.
            for (auto* t = label->GetTransform(); t; t = t->Parent())
                path = t->GetGameObject()->Name() + "/" + path;
            if (path.find("/Artifacts/") != std::string::npos ||
                path.find("/GodWord/") != std::string::npos)
                continue;
            EXPECT_GE(label->FontSize(), 16) << path;
        }
    }

    // Looks at the whole parent chain, so a label counts as hidden when only an object above it is
    // switched off. A missing label counts as not on screen.
    auto onScreen = [](platform::ui::UiLabel* label) {
        return label && label->GetGameObject()->ActiveInHierarchy();
    };
    // Only shown, the card offers neither a change nor a tap; bound to its line-up slot it offers
    // the change, locked or not.
    EXPECT_FALSE(Part(team, team->_btnChange)->GetGameObject()->ActiveSelf());
    // The tap area is tested through the collider, which is absent until Init binds the card to a
    // slot. The slot is filled before that, so the bound card shows the same supporter as before.
    EXPECT_EQ(Part(team, team->btnArrange)->GetComponent<platform::ui::UiCollider>(), nullptr);
    UserData::Instance().Supporter(1)->SetValue(owned);
    team->Init(UserData::Instance().Supporter(1));
    EXPECT_NE(Part(team, team->btnArrange)->GetComponent<platform::ui::UiCollider>(), nullptr);
    team->SetLockDescription(true, "英雄达到12级");
    EXPECT_TRUE(onScreen(Part(team, team->_lockedDes)));
    for (auto* label : {Part(team, team->Name), Part(team, team->_drawer), Part(team, team->Rank),
                        Part(team, team->_skillLevel)})
        EXPECT_FALSE(onScreen(label)) << label->GetGameObject()->Name();
    EXPECT_TRUE(Part(team, team->_btnChange)->GetGameObject()->ActiveInHierarchy());
    // Unlocking must bring back the covered name unchanged; the tavern card, which was given the
    // same id and never locked, serves as the reference.
    team->SetLockDescription(false, "");
    EXPECT_TRUE(onScreen(Part(team, team->Name)));
    EXPECT_EQ(TextOf(team, team->Name), Part(tavern, tavern->Name)->Text());
    EXPECT_FALSE(onScreen(Part(team, team->_lockedDes)));
}

TEST_F(SupporterCardsTest, TalentSocketsShowTheSkillLevelsGem) {
    TeamSupporterBox* card = SupporterCardLayouts::AddTeamCard(Cards, "Card");
    TalentSocket* socket = Part(card, card->_passiveSockets[0]);
    struct Case {
        std::uint32_t skill;
        bool locked;
        const char* icon;  // none: no icon shown
    };
    // One socket takes the rows in turn, so skill 0 must switch off the icon left by 2214. In the
    // last row the lock wins: 2211 had a gem in the first row, but a locked socket shows none.
    for (const Case& c :
         {Case{2211, false, "Gem5"}, Case{2212, false, "Gem4"}, Case{2210, false, "Gem3"},
          Case{2214, false, "Gem3"}, Case{0, false, nullptr}, Case{2211, true, nullptr}}) {
        socket->SetDescription(c.skill, c.locked);
        auto* icon = socket->_icon.Get(socket->GetGameObject());
        EXPECT_EQ(icon->GetGameObject()->ActiveSelf(), c.icon != nullptr) << c.skill;
        if (c.icon) {
            EXPECT_EQ(icon->SpriteName(), c.icon) << c.skill;
        }
        EXPECT_EQ(socket->_bgLocked.Get(socket->GetGameObject())->ActiveSelf(), c.locked);
    }
}

TEST_F(SupporterCardsTest, ARareSupporterAtSkillLevelThreeOnSixSockets) {
    TeamSupporterBox* card = SupporterCardLayouts::AddTeamCard(Cards, "Card");
    auto sd = Own(1001, 3);
    // Added before the card is described, so the first drawing already has one skill to show.
    sd->PassiveSkills()->Add(2211);
    card->SetDescription(sd, {});
    std::vector<bool> shown, locked;
    for (const auto& ref : card->_passiveSockets) {
        TalentSocket* s = Part(card, ref);
        shown.push_back(s->GetGameObject()->ActiveSelf());
        locked.push_back(s->_bgLocked.Get(s->GetGameObject())->ActiveSelf());
    }
    // Of six sockets three are visible: the first holds 2211, the second is open but empty, the
    // third is locked. Lock states are compared for these three alone, as the others are hidden.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(std::vector<bool>(locked.begin(), locked.begin() + 3),
              (std::vector<bool>{false, false, true}));
    // A new passive skill redraws the sockets.
    auto* second = Part(card, card->_passiveSockets[1]);
    EXPECT_FALSE(second->_icon.Get(second->GetGameObject())->GetGameObject()->ActiveSelf());
    // The list is changed after the card was drawn, with no new SetDescription and no step, so the
    // card itself has to be listening to the list.
    sd->PassiveSkills()->Add(3212);
    EXPECT_EQ(second->_icon.Get(second->GetGameObject())->SpriteName(), "Gem4");
}

TEST_F(SupporterCardsTest, ARebindedSlotFollowsTheNewSupporterOnly) {
    UserData& user = UserData::Instance();
    auto first = Own(1001);
    auto second = Own(1002);
    user.Supporter(1)->SetValue(first);
    TeamSupporterBox* card = SupporterCardLayouts::AddTeamCard(Cards, "Card");
    card->Init(user.Supporter(1));
    EXPECT_EQ(card->Id(), 1001u);
    // Replacing the slot's value must also end the card's interest in the first supporter, not
    // only redraw it for the second.
    user.Supporter(1)->SetValue(second);
    EXPECT_EQ(card->Id(), 1002u);
    // If the card still followed the first supporter, it would print 4 here; it must keep the 1 of
    // the second, and only the change to 3 below may reach it.
    first->Level()->SetValue(4);
    EXPECT_EQ(TextOf(card, card->Level), "1");
    EXPECT_EQ(card->Id(), 1002u);
    second->Level()->SetValue(3);
    EXPECT_EQ(TextOf(card, card->Level), "3");
}

TEST_F(SupporterCardsTest, AnAssistSlotClickedWithoutACaptainAsksForTheCaptainFirst) {
    ORVEX_MENU("SelectTeamMemberMenu", SelectionMenu);
    UserData& user = UserData::Instance();
    // Only the assist slot is filled. Supporter(1), the captain's slot, stays empty, which is what
    // triggers the rule.
    user.AssistSupporter(2)->SetValue(Own(1002));
    TeamSupporterBox* card = SupporterCardLayouts::AddTeamCard(Cards, "Assist2");
    card->Init(user.AssistSupporter(2));
    Part(card, card->btnArrange)->OnClickList.Execute();
    Step(3);
    EXPECT_EQ(BarText(), "当前没有队长，请先选择队长");
    auto* selection = Main->getMenu<SelectionMenu>();
    ASSERT_NE(selection, nullptr);
    // The selection opens for the captain's slot and not for the assist slot that was clicked.
    EXPECT_EQ(selection->Slot, user.Supporter(1));
}

TEST_F(SupporterCardsTest, AnEmptiedCardTakesItsDetailBackgroundFromTheSupporterBefore) {
    UserData& user = UserData::Instance();
    TeamSupporterBox* fresh = SupporterCardLayouts::AddTeamCard(Cards, "Fresh");
    // Bound to a slot that is empty from the start, this card is the contrast: with no earlier
    // supporter to take a detail background from, its texture name stays empty.
    fresh->Init(user.Supporter(3));  // never showed anyone
    TeamSupporterBox* card = SupporterCardLayouts::AddTeamCard(Cards, "Card");
    user.Supporter(2)->SetValue(Own(1002));
    card->Init(user.Supporter(2));
    Step(2);
    EXPECT_EQ(Part(card, card->_detailBG)->TextureName(), "DetailBg_4");
    // Emptying the slot hides the avatar and sets the frame background to Frame_3, but the detail
    // background keeps the DetailBg_4 of supporter 1002.
    user.Supporter(2)->SetValue(nullptr);
    Step(2);
    EXPECT_EQ(Part(card, card->_detailBG)->TextureName(), "DetailBg_4");
    EXPECT_EQ(Part(card, card->_frameBG)->TextureName(), "Frame_3");
    EXPECT_FALSE(Part(card, card->Avatar)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Part(fresh, fresh->_detailBG)->TextureName(), "");  // the layout's own
    EXPECT_EQ(Part(fresh, fresh->_frameBG)->TextureName(), "Frame_3");
}

TEST_F(SupporterCardsTest, EveryArtifactSlotOfAnEmptyCardAsksForASupporterFirst) {
    // A stand-alone test menu takes the picker's name, so a picker opened by mistake would be
    // found by the lookup in the loop.
    ORVEX_MENU("EquipSupporterArtifactMenu", UI::test::TestMenu);
    UserData& user = UserData::Instance();
    TeamSupporterBox* fresh = SupporterCardLayouts::AddTeamCard(Cards, "Fresh");
    fresh->Init(user.Supporter(3));  // never showed anyone
    user.Supporter(2)->SetValue(Own(1002));
    TeamSupporterBox* emptied = SupporterCardLayouts::AddTeamCard(Cards, "Emptied");
    emptied->Init(user.Supporter(2));
    user.Supporter(2)->SetValue(nullptr);
    Step(2);
    // Each slot answers, and none opens the picker of the supporter the card showed before.
    for (TeamSupporterBox* card : {fresh, emptied}) {
        for (auto* slot : {Part(card, card->_artifact), Part(card, card->_artifact2),
                           Part(card, card->_artifact3), Part(card, card->_artifact4)}) {
            SCOPED_TRACE(card->GetGameObject()->Name() + "/" + slot->GetGameObject()->Name());
            // Blanks the message of the previous click; otherwise the old text would satisfy the
            // check even if this slot did not answer. The bar may not exist yet, hence the test
            // for null.
            if (UI::FloatingBarMenu* bar = UI::UIPopMenuManager::Instance().FloatingBar())
                bar->GetGameObject()
                    ->Find("Content")
                    ->GetComponent<platform::ui::UiLabel>()
                    ->SetText("");
            slot->_btnArrange.Get(slot->GetGameObject())->OnClickList.Execute();
            // Gives a wrongly requested picker time to open, so that finding none afterwards means
            // something.
            Step(30);
            EXPECT_EQ(BarText(), "请先选择英雄");
            EXPECT_EQ(Main->getMenu<UI::test::TestMenu>(), nullptr);
        }
    }
}

TEST_F(SupporterCardsTest, AFigureNameThatIsNoPlainNameLoadsNothing) {
    TeamSupporterBox* card = SupporterCardLayouts::AddTeamCard(Cards, "Card");
    Own(1005);
    // Cleared after Own, so the one error counted below stems from showing the card. No child
    // under _drawGo means that no figure was created.
    Errors.clear();
    card->SetDescription(1005u, {});
    Step(2);
    EXPECT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Part(card, card->_drawGo)->GetTransform()->ChildCount(), 0);
}

TEST_F(SupporterCardsTest, TheArtifactEquipMenuIsSetUpThroughItsSeamOnceInstalled) {
    ORVEX_MENU("EquipSupporterArtifactMenu", UI::test::TestMenu);
    TeamSupporterBox* card = SupporterCardLayouts::AddTeamCard(Cards, "Card");
    auto sd = Own(1001);
    card->SetDescription(sd, {});
    auto* slot2 = Part(card, card->_artifact2);
    // Runs the click handlers, then steps until the menu is up, 60 times at most, so a menu that
    // never opens fails a check and does not hang the test. The extra step lets work that follows
    // the opening run.
    auto press = [&] {
        slot2->_btnArrange.Get(slot2->GetGameObject())->OnClickList.Execute();
        for (int i = 0; i < 60 && !Main->getMenu<UI::test::TestMenu>(); ++i)
            Step();
        Step();
    };
    // An empty slot hides its piece's look and keeps its button, whose click asks for the equip
    // menu.
    EXPECT_TRUE(slot2->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(slot2->_pieceGo.Get(slot2->GetGameObject())->ActiveSelf());
    press();
    // With no seam installed the menu still opens; what is missing is its setup, and the log names
    // the seam.
    EXPECT_NE(Main->getMenu<UI::test::TestMenu>(), nullptr);
    EXPECT_TRUE(Logged("supporter card seam not installed: EquipSupporterArtifactMenuInit"));

    std::vector<std::pair<std::uint32_t, std::uint32_t>> asked;
    // Installed only after the first press, so asked records later openings alone.
    SupporterCardSeams::Current().EquipSupporterArtifactMenuInit =
        [&](UI::MenuBase*, std::shared_ptr<Data::SupporterData> s, std::uint32_t k) {
            asked.emplace_back(s->ID(), k);
        };
    // The first menu has to be gone before the next press, whose waiting loop would otherwise find
    // it and stop at once.
    Main->getMenu<UI::test::TestMenu>()->unpopMe();
    Step(20);
    press();
    // One call is expected, with the supporter's id and the number of the slot pressed: _artifact2
    // passes 2.
    EXPECT_EQ(asked, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{1001, 2}}));
}

TEST_F(SupporterCardsTest, ResultScreensMakeAndDescribeCardsThroughTheCardSeams) {
    // Starts from seams with nothing installed: making a card then yields null, and showing a
    // supporter hides the object and logs the seam's name.
    UI::CardSeams::Reset();
    platform::GameObject* holder = platform::GameObject::Create("Holder", Cards);
    EXPECT_EQ(
        UI::CardSeams::MakeCard("SupporterCard", UI::CardSeams::Current().SupporterCard, holder),
        nullptr);
    UI::CardSeams::Show(holder, Own(1002));
    EXPECT_FALSE(holder->ActiveSelf());
    EXPECT_TRUE(Logged("card seam not installed: ShowSupporter"));

    SupporterCardLayouts::Install();
    // Show switched the holder off above, so it is turned on again before a card is made under it.
    holder->SetActive(true);
    platform::GameObject* made =
        UI::CardSeams::MakeCard("SupporterCard", UI::CardSeams::Current().SupporterCard, holder);
    ASSERT_NE(made, nullptr);
    // Looks up the supporter that Own added earlier, so the card is described from the user data.
    UI::CardSeams::Show(made, Data::UserData::Instance().GetSupporter(1002));
    EXPECT_EQ(made->GetComponent<SupporterBoxBase>()->Id(), 1002u);
    // The seams are shared by the whole program, so the installed card functions are taken out
    // again for the tests that follow.
    UI::CardSeams::Reset();
}

TEST_F(SupporterCardsTest, AnAnchorPlacesTheDrawingAndAnEmptyTargetLeavesIt) {
    platform::GameObject* drawing = platform::GameObject::Create("Drawing", Cards);
    auto* anchor = drawing->AddComponent<SupporterAnchor>();
    platform::GameObject* sprite = platform::GameObject::Create("Sprite", drawing);
    platform::GameObject* effect = platform::GameObject::Create("Effect", drawing);
    platform::GameObject* tavern = platform::GameObject::Create("Tavern", drawing);
    // Position and scale differ from the defaults, so a copied value cannot be mistaken for an
    // untouched one. Sprite and anchor share a parent, which makes their local values comparable.
    tavern->GetTransform()->SetLocalPosition({10, 20, 0});
    tavern->GetTransform()->SetLocalScale({2, 2, 2});
    anchor->_ui2DSprite.Set(sprite->GetTransform());
    anchor->_uiEffect.Set(effect);
    anchor->_tavernAnchor.Set(tavern->GetTransform());
    // With no story target the sprite stays at the origin, yet the effect is still switched off.
    anchor->UseStoryAnchor();  // none set
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(sprite->GetTransform()->LocalPosition(), (platform::Vector3{0, 0, 0}));
    anchor->UseTavernAnchor();
    EXPECT_EQ(sprite->GetTransform()->LocalPosition(), (platform::Vector3{10, 20, 0}));
    EXPECT_EQ(sprite->GetTransform()->LocalScale(), (platform::Vector3{2, 2, 2}));
}

}  // namespace
}  // namespace Orvex::Supporters::test
