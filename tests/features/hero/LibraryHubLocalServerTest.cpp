// The library opened from the town's building page on the local server: a skill learned for pages
// spent on the server, raised, chosen into slot 3 and dragged into slot 2, the assignment sent on
// close; a rune researched and finished by the tick with one request, another finished early for
// coins.
#include <gtest/gtest.h>

#include <string>

#include "../progression/hub/HubFixture.h"
#include "CountedFinish.h"
#include "data/hero/RuneUnlockTable.h"
#include "data/hero/SkillTable.h"
#include "features/hero/AllotSkillBox.h"
#include "features/hero/HeroFeature.h"
#include "features/hero/LibraryMenuLogic.h"
#include "features/hero/RuneBox.h"
#include "features/hero/SkillLearnBox.h"
#include "features/progression/hub/BuildingUpgradeMenu.h"
#include "platform/base/TimeSpan.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiEventListener.h"
#include "ui/widgets/UITab.h"
#include "devserver/state/DevCharacterRecord.h"
#include "state/model/SkillData.h"
#include "state/records/RuneData.h"

namespace Orvex::Hero::test {
namespace {

using Data::CharacterDataProto;
using Data::UserData;
using platform::ui::UiDriver;

class LibraryFromTheTown : public Hub::Test::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        HeroFeature::Install();
        tables.LoadSample<Config::SkillTable>();
        tables.LoadSample<Config::RuneUnlockTable>();
        Data::StateTargets::Install(finish);
    }
    void TearDown() override {
        Data::StateTargets::Install(nullptr);
        HubFixture::TearDown();
    }
    // Skills 501 and 503 in slots 1 and 2, slot 3 empty; runes open; 3000 pages, 1000 coins and
    // 600 diamonds.
    void SignInWithSkills() {
        SignIn([](CharacterDataProto& r) {
            for (std::uint32_t id : {501u, 503u}) {
                auto* skill = r.add_skills();
                skill->set_id(id);
                skill->set_level(1);
            }
            r.set_skill1(501);
            r.set_skill2(503);
            r.set_page(3000);
            r.set_coin(1000);
            r.set_diamond(600);
            r.set_systemunlock(r.systemunlock() |
                               static_cast<std::int64_t>(Config::SystemUnlockType::Rune));
        });
    }
    LibraryMenuLogic* OpenLibrary() {
        Main->popMenu<Hub::BuildingUpgradeMenu>(Hub::BuildingUpgradeMenu::MenuName, {}, true,
                                                {std::uint32_t{5}});
        for (int i = 0; i < 60 && !LibraryMenuLogic::Open(); ++i)
            UiDriver::Step(1);
        UiDriver::Step(5);
        return LibraryMenuLogic::Open();
    }
    // A tap on a shown widget, as its collider hands it on.
    static void Click(platform::GameObject* go) {
        ASSERT_NE(go, nullptr);
        ASSERT_TRUE(go->ActiveInHierarchy()) << go->Name();
        platform::ui::UiEventListener::Get(go)->OnClick();
        UiDriver::Step(2);
    }
    static platform::GameObject* ButtonOf(SkillBox* box) {
        return box->Button.Get(box->GetGameObject())->GetGameObject();
    }
    static std::uint32_t SlotId(int k) {
        const auto& held = UserData::Instance().Skill(k)->Value();
        return held ? held->ID() : 0;
    }
    CharacterDataProto Stored() { return HubFixture::Stored(); }

    std::shared_ptr<CountedFinish> finish = std::make_shared<CountedFinish>();
};

TEST_F(LibraryFromTheTown, LearnRaiseDragCloseResearchAndFinish) {
    SignInWithSkills();
    LibraryMenuLogic* library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    UserData& user = UserData::Instance();

    // Learning: 502's cell learns it for 100 pages; the cell goes.
    Click(library->TabFunction2->GetGameObject());
    ASSERT_TRUE(library->ShowedSkills().count(502));
    SkillLearnBox* cell = library->ShowedSkills().at(502).Get();
    Click(ButtonOf(cell));
    ASSERT_TRUE(Arrived([&] { return user.GetSkill(502) != nullptr; }));
    UiDriver::Step(2);
    EXPECT_EQ(Stored().page(), 2900);
    EXPECT_EQ(user.Page()->Value(), 2900);
    EXPECT_FALSE(library->ShowedSkills().count(502));

    // Slots: 502 chosen into slot 3, raised there for 50 pages.
    Click(library->TabFunction->GetGameObject());
    AllotSkillBox* slot3 = library->Slot(3);
    Click(slot3->BtnSelect()->GetGameObject());
    AllotSkillMenu* window = library->ChooseSkillWindow.Get(library->GetGameObject());
    ASSERT_TRUE(window->GetGameObject()->ActiveInHierarchy());
    Click(ButtonOf(window->Row(502)));
    EXPECT_EQ(SlotId(3), 502u);
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
    Click(ButtonOf(slot3));
    ASSERT_TRUE(Arrived([&] { return user.GetSkill(502)->Level()->Value() == 2; }));
    EXPECT_EQ(Stored().page(), 2850);

    // Slot 3's handle dragged onto slot 2: the two swap here; the server hears it on close.
    auto* drag = slot3->DragDrop.Get(slot3->GetGameObject())->GetComponent<SkillDragDrop>();
    ASSERT_NE(drag, nullptr);
    drag->OnDragDropStart();
    drag->OnDrag({0, 180});
    drag->OnDragDropRelease(library->Slot(2)->DragDrop.Get(library->Slot(2)->GetGameObject()));
    UiDriver::Step(2);
    EXPECT_EQ(drag->GetTransform()->Parent()->GetGameObject(), slot3->GetGameObject());
    EXPECT_EQ(SlotId(2), 502u);
    EXPECT_EQ(SlotId(3), 503u);
    EXPECT_EQ(Stored().skill2(), 503u);

    // Runes: 501's first rune, 1201, for 200 pages.
    Click(library->TabFunction3->GetGameObject());
    Click(ButtonOf(library->PageCell(501)));
    EXPECT_EQ(library->CurrentSelectedRune(), 501u);
    RuneBox* first = library->ResearchCell(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->SkillId(), 1201u);
    EXPECT_TRUE(first->Selected());
    Click(library->btnResearch.Get(library->GetGameObject())->GetGameObject());
    ASSERT_TRUE(Arrived([&] { return user.ResearchingRune()->Value() != nullptr; }));
    EXPECT_EQ(user.ResearchingRune()->Value()->ID(), 1201u);
    EXPECT_EQ(Stored().page(), 2650);
    UiDriver::Step(2);
    EXPECT_TRUE(library->btnFinish.Get(library->GetGameObject())->GetGameObject()->ActiveSelf());
    // 8 hours: 16 half hours, 17 while this clock is a moment behind the server's start.
    EXPECT_TRUE(library->DiamondCost() == 480 || library->DiamondCost() == 510)
        << library->DiamondCost();

    // Its time over on both sides, the tick asks once and the reply ends it.
    CharacterDataProto record = Stored();
    for (auto& rune : *record.mutable_runes())
        if (rune.id() == 1201)
            devserver::SetTimestamp(rune.mutable_starttime(), platform::DateTime::UtcNow() -
                                                                  platform::TimeSpan::FromHours(9));
    server.State().SetCharacterData(characterId, record.SerializeAsString());
    user.ResearchingRune()->Value()->SetStartTime(Flint::ClientTime::Now() -
                                                  platform::TimeSpan::FromHours(9));
    user.UserdataPostProcess();
    for (int i = 0; i < 40; ++i)
        UiDriver::Step(1);
    ASSERT_TRUE(Arrived([&] { return user.ResearchingRune()->Value() == nullptr; }));
    UiDriver::Step(40);
    EXPECT_EQ(finish->asked, 1);
    EXPECT_TRUE(user.GetRune(1201)->IsDone());

    // 502's rune 1203, then finished at once: 8 hours left cost 480 coins.
    Click(ButtonOf(library->PageCell(502)));
    ASSERT_EQ(library->ResearchCell(0)->SkillId(), 1203u);
    Click(library->btnResearch.Get(library->GetGameObject())->GetGameObject());
    ASSERT_TRUE(Arrived([&] { return user.ResearchingRune()->Value() != nullptr; }));
    UiDriver::Step(2);
    auto* finishButton = library->btnFinish.Get(library->GetGameObject());
    EXPECT_TRUE(finishButton->IsEnabled());  // 600 diamonds cover the price shown
    Click(finishButton->GetGameObject());
    ASSERT_TRUE(Arrived([&] { return user.ResearchingRune()->Value() == nullptr; }));
    EXPECT_EQ(Stored().coin(), 1000 - 480);
    EXPECT_EQ(user.Coin()->Value(), 1000 - 480);
    EXPECT_TRUE(user.GetRune(1203)->IsDone());

    // Closing sends the three slots.
    library->unpopMe();
    ASSERT_TRUE(Arrived([&] { return Stored().skill2() == 502; }));
    EXPECT_EQ(Stored().skill1(), 501u);
    EXPECT_EQ(Stored().skill3(), 503u);
}

TEST_F(LibraryFromTheTown, ALearnedSkillRedrawsTheBuildingPageTheLibrarySitsIn) {
    SignInWithSkills();
    LibraryMenuLogic* library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    auto* page = Main->getMenu<Hub::BuildingUpgradeMenu>();
    ASSERT_NE(page, nullptr);
    platform::GameObject* time = page->GetGameObject()->FindDescendant("_upgradeTime");
    ASSERT_NE(time, nullptr);
    auto* label = time->GetComponent<platform::ui::UiLabel>();
    const std::string drawn = label->Text();
    label->SetText("stale");

    Click(library->TabFunction2->GetGameObject());
    Click(ButtonOf(library->ShowedSkills().at(502).Get()));
    ASSERT_TRUE(Arrived([] { return UserData::Instance().GetSkill(502) != nullptr; }));
    UiDriver::Step(2);
    EXPECT_EQ(label->Text(), drawn);
}

}  // namespace
}  // namespace Orvex::Hero::test
